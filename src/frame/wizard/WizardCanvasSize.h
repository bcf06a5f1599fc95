// Step 5, the last page of the new drill wizard: the canvas the drill is performed on, as a
// preset (field type, size and grid), a saved canvas file, or custom values (size in feet, floor
// image or colour, major and minor grid divisions). When the wizard leaves the page, either way,
// the page checks its values and writes them into the choices record, or keeps the wizard here.
#pragma once

#include "frame/wizard/myWizardPageSimple.h"

class ZeqTextCtrl;
class wxChoice;
class wxColourPickerCtrl;

class WizardCanvasSize : public myWizardPageSimple
{
public:
    static constexpr int kLoadId = 1000;
    static constexpr int kBrowseId = 1001;

    explicit WizardCanvasSize(wxWindow* parent);

    void SetDimensionTexts(const wxString& sizeWide, const wxString& sizeDeep, const wxString& majorWide,
                           const wxString& majorDeep, const wxString& minorWide, const wxString& minorDeep);
    int GetFieldType() const { return fieldType; }

    wxChoice* GetPresetChoice() const { return presetChoice; }
    ZeqTextCtrl* GetCanvasFileText() const { return canvasFileText; }
    ZeqTextCtrl* GetSizeWide() const { return sizeWide; }
    ZeqTextCtrl* GetSizeDeep() const { return sizeDeep; }
    ZeqTextCtrl* GetFloorImageText() const { return floorImageText; }
    wxColourPickerCtrl* GetColourPicker() const { return colourPicker; }
    ZeqTextCtrl* GetMajorWide() const { return majorWide; }
    ZeqTextCtrl* GetMajorDeep() const { return majorDeep; }
    ZeqTextCtrl* GetMinorWide() const { return minorWide; }
    ZeqTextCtrl* GetMinorDeep() const { return minorDeep; }

    void OnWizardPageChanging(wxWizardEvent& event);
    void OnChoicePreset(wxCommandEvent& event);
    void OnButtonLoad(wxCommandEvent& event);
    void OnButtonBrowse(wxCommandEvent& event);

private:
    int fieldType = 417;
    wxChoice* presetChoice = nullptr;
    ZeqTextCtrl* canvasFileText = nullptr;
    ZeqTextCtrl* sizeWide = nullptr;
    ZeqTextCtrl* sizeDeep = nullptr;
    ZeqTextCtrl* floorImageText = nullptr;
    wxColourPickerCtrl* colourPicker = nullptr;
    ZeqTextCtrl* majorWide = nullptr;
    ZeqTextCtrl* majorDeep = nullptr;
    ZeqTextCtrl* minorWide = nullptr;
    ZeqTextCtrl* minorDeep = nullptr;

    wxDECLARE_EVENT_TABLE();
};
