// The drum-set editor's panel: the shared General section over a working drum set (a copy loaded
// from the chosen drum set's file, written back into the Drums folder on Save or Accept) and the
// "Edit Drum" section, where a drum image is loaded for the chosen instrument. Texture edits and
// instrument choices go to the panel's private history as drum-set snapshots.
#pragma once

#include "models/DrumSet.h"
#include "tools/editors/ToolEquipmentPanelOf.h"

class DrumSetSingleton;
class EquipmentTexture;
class ToolDrumEditor;
class myPropertiesButton;
class wxChoice;

// The controls of ToolDEPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolDEPanelControls
{
    wxChoice* _instrumentChoice = nullptr;
    myPropertiesButton* _loadTextureButton = nullptr;
};

class ToolDEPanel : public ToolEquipmentPanelOf<DrumSet>, private ToolDEPanelControls
{
public:
    static constexpr int kFirstInstrument = 1801;

    ToolDEPanel(wxWindow* parent, ToolDrumEditor* editor);
    ~ToolDEPanel() override;

    void UpdateToolDisplay() override;
    void PopulateEquipmentChoice();
    // The listed drum set's file becomes the working drum set; false without "James" or when it
    // does not load.
    bool SelectDrumSet(DrumSet* profile);
    // The preview figure's drums take the set's textures, the boards its banner.
    bool SetDrumSetToModel(DrumSet* drumSet);
    // A snapshot of the working drum set's four drum images into the private history.
    void PushDrumSetUndo();

    void OnChoiceInstrument(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);

    DrumSet* GetWorkingDrumSet() const { return _working; }
    EquipmentTexture* GetCurrentEquipment() const { return _currentEquipment; }
    const ToolDEPanelControls& GetControls() const { return *this; }

protected:
    bool SaveWorking(const wxFileName& file) override;
    bool LoadWorking(const wxFileName& file) override;
    void ApplyWorkingToModel() override;
    int ListedCount() override;
    bool ListedNameAt(int index, wxString& name) override;
    bool ListedFile(const wxString& name, wxFileName& file) override;
    bool DefaultName(wxString& name) override;
    void AfterSave() override;
    void ReloadList() override;
    void RemoveListed(const wxString& name) override;
    void CreatePreviewModel() override;

private:
    static Texts prv_Texts();
    void prv_Bind();

    ToolDrumEditor* _editor = nullptr;
    DrumSetSingleton* _drumSets = nullptr;
    EquipmentTexture* _currentEquipment = nullptr;
    myStaticText* _instrumentLabel = nullptr;
};
