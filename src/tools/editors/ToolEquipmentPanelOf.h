// The equipment panel over a working design of one class (a drum set, a flag): the design's own
// name, creator, editable flag and file stand for the working object's, and the design's file is
// read into a fresh object that replaces the working one only when it loaded. A derived panel
// adds the writing of the design, the list and the preview. Design is a complete type wherever a
// derived panel is made (its header includes the design's).
#pragma once

#include "tools/editors/ToolEquipmentPanel.h"

template <class Design>
class ToolEquipmentPanelOf : public ToolEquipmentPanel
{
public:
    using ToolEquipmentPanel::ToolEquipmentPanel;
    // The working design goes after the derived panel's destructor (which releases the preview).
    ~ToolEquipmentPanelOf() override
    {
        if (_working != nullptr)
            _working->Unload();
        delete _working;
        _working = nullptr;
    }

protected:
    wxString WorkingName() const override { return _working->GetName(); }
    wxString WorkingCreator() const override { return _working->GetCreator(); }
    bool IsWorkingEditable() const override { return _working->IsEditable(); }
    void SetWorkingName(const wxString& name) override { _working->SetName(name); }
    void SetWorkingCreator(const wxString& creator) override { _working->SetCreator(creator); }
    void SetWorkingEditable(bool editable) override { _working->SetEditable(editable); }
    wxFileName WorkingFileName() const override { return _working->GetFileName(); }
    void SetWorkingFileName(const wxFileName& file) override { _working->SetFileName(file); }

    // Reads into a new design through load(design); the new design replaces the working one when
    // it loaded, otherwise it is dropped and the working design stays as it was.
    template <class Load> bool ReplaceWorkingBy(Load load)
    {
        auto* fresh = new Design();
        if (!load(*fresh))
        {
            fresh->Unload();
            delete fresh;
            return false;
        }
        _working->Unload();
        delete _working;
        _working = fresh;
        return true;
    }

    // The listed profile's name or file; false without a profile.
    static bool ProfileName(Design* profile, wxString& name)
    {
        if (profile == nullptr)
            return false;
        name = profile->GetName();
        return true;
    }
    static bool ProfileFile(Design* profile, wxFileName& file)
    {
        if (profile == nullptr)
            return false;
        file = profile->GetFileName();
        return true;
    }

    // The working design, owned by the panel.
    Design* _working = nullptr;
};
