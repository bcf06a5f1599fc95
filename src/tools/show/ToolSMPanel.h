// The show manager's panel, in three sections: "Show" (relink with a show file, the show's title,
// performing unit and notes, the number of productions and the last save), "Production Order"
// (the loaded production's number, the production list, Up and Down, Load, Add, Add External,
// Prefix and Delete) and "Production" (the selected production's name, writer, starting set,
// ensemble Load and Save, music, and the two boundary-set copies). The panel edits the main
// window's show record through a pointer and never owns it. Its operations live in files by
// concern: ToolSMPanelProductions.cpp (loading, adding, prefixing, deleting, reordering, the
// loaded production's fields), ToolSMPanelExternal.cpp (bringing a drill file into the show and
// the boundary-set copies) and ToolSMPanelShowFile.cpp (show-file relink, music, ensemble).
#pragma once

#include <optional>

#include <wx/string.h>

#include "widgets/BoundHandlers.h"
#include "widgets/ToolPanel.h"

class ToolHost;
class ProductionInfo;
class ToolShowManager;
class ZeqTextCtrl;
class mySpinCtrl;
class myStaticText;
class wxListBox;
class wxSpinEvent;

class ToolSMPanel : public ToolPanel
{
public:
    // The panel's control ids (3 is not used).
    enum
    {
        kShowTitle = 0,
        kPerformingUnit = 1,
        kNotes = 2,
        kLoadProduction = 4,
        kProductionName = 5,
        kWriter = 6,
        kStartingSet = 7,
        kMusicFile = 8,
        kLoadMusic = 9,
        kClearMusic = 10,
        kAddProduction = 11,
        kAddExternal = 12,
        kPrefixProduction = 13,
        kDeleteProduction = 14,
        kUpdateFirstSet = 15,
        kUpdateLastSet = 16,
        kFindZeq = 17
    };

    ToolSMPanel(wxWindow* parent, ToolShowManager* owner);

    void UpdateToolDisplay() override;
    void FillProductionList();
    // The title in the drill file's production record; nothing for a missing or unreadable file.
    std::optional<wxString> GetProductionName(const wxString& path);

    int GetSelectedProduction() const { return selectedProduction; }
    bool IsBuildingProduction() const { return isBuildingProduction; }
    ProductionInfo* GetProductionInfo() const { return productionInfo; }
    wxListBox* GetProductionList() const { return productionList; }
    wxWindow* GetUpButton() const { return upButton; }
    wxWindow* GetDownButton() const { return downButton; }
    wxWindow* GetEnsembleLoadButton() const { return ensembleLoadButton; }
    wxWindow* GetEnsembleSaveButton() const { return ensembleSaveButton; }
    myStaticText* GetSaveDateLabel() const { return saveDate; }
    myStaticText* GetLoadedNumberLabel() const { return loadedNumber; }

    // ---- Show fields (this file)
    void OnShowTitle(wxCommandEvent& event);
    void OnPerformingUnit(wxCommandEvent& event);
    void OnNotes(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    // ---- Productions (ToolSMPanelProductions.cpp)
    void OnProductionSelected(wxCommandEvent& event);
    void OnLoadProduction(wxCommandEvent& event);
    void OnAddProduction(wxCommandEvent& event);
    void OnPrefixProduction(wxCommandEvent& event);
    void OnDeleteProduction(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnSegmentName(wxCommandEvent& event);
    void OnWriter(wxCommandEvent& event);
    void OnStartingSet(wxSpinEvent& event);
    // Loads the drill of the selected production after the unsaved-changes question; true when
    // that production is the loaded one afterwards.
    bool LoadSelectedProduction();
    // Cuts the loaded drill down to the first drill of the new production at the selection and
    // asks where to save it.
    void BuildNewProduction();

    // ---- External productions and boundary sets (ToolSMPanelExternal.cpp)
    void OnAddExternalProduction(wxCommandEvent& event);
    // Asks for a drill file and loads it into the show; true when it was loaded.
    bool LoadExternalProduction();
    void OnUpdateFirstSet(wxCommandEvent& event);
    void OnUpdateLastSet(wxCommandEvent& event);

    // ---- Show file, music and ensemble (ToolSMPanelShowFile.cpp)
    void OnFindZeqFile(wxCommandEvent& event);
    void OnLoadMusic(wxCommandEvent& event);
    void OnClearMusic(wxCommandEvent& event);
    void OnButtonEnsembleLoad(wxCommandEvent& event);
    void OnButtonEnsembleSave(wxCommandEvent& event);

    // The caption of the panel's questions (with a colon) and of its failure messages (without).
    static wxString QuestionCaption();
    static wxString MessageCaption();

private:
    void prv_BuildShowSection();
    void prv_BuildOrderSection();
    void prv_BuildProductionSection();
    // Loads path as a production of the show (the loading flag set around DrillFrame::Load);
    // true when it was read. A failed read puts the show record back as it was (production aside,
    // when one was renamed for the read, titled asideTitle again) and reloads the production that
    // was loaded before, when its file is there.
    bool prv_LoadAsProduction(const wxString& path, int aside = -1, const wxString& asideTitle = wxString());
    // Loads the selected production's file; ask puts the unsaved-changes question first.
    bool prv_LoadSelected(bool ask);
    // The boundary-set copy from the neighbour at offset -1 (its last set into the first set) or
    // +1 (its first set into the last set).
    void prv_UpdateBoundarySet(int offset);
    // Re-lays the sections out where the panel is scrolled to now.
    void prv_Relayout();

    ToolShowManager* owner = nullptr;
    ToolHost* frame = nullptr;
    ProductionInfo* productionInfo = nullptr;
    int selectedProduction = 0;
    bool isBuildingProduction = false;

    ZeqTextCtrl* showTitle = nullptr;
    ZeqTextCtrl* performingUnit = nullptr;
    ZeqTextCtrl* notes = nullptr;
    myStaticText* productionCount = nullptr;
    myStaticText* saveDate = nullptr;
    myStaticText* loadedNumber = nullptr;
    wxListBox* productionList = nullptr;
    wxWindow* upButton = nullptr;
    wxWindow* downButton = nullptr;
    wxWindow* loadProductionButton = nullptr;
    wxWindow* addButton = nullptr;
    wxWindow* addExternalButton = nullptr;
    wxWindow* prefixButton = nullptr;
    wxWindow* deleteButton = nullptr;
    ZeqTextCtrl* productionName = nullptr;
    ZeqTextCtrl* writer = nullptr;
    mySpinCtrl* startingSet = nullptr;
    wxWindow* ensembleLoadButton = nullptr;
    wxWindow* ensembleSaveButton = nullptr;
    ZeqTextCtrl* musicFile = nullptr;
    wxWindow* loadMusicButton = nullptr;
    wxWindow* clearMusicButton = nullptr;
    wxWindow* updateFirstButton = nullptr;
    wxWindow* updateLastButton = nullptr;
    wxWindow* findZeqButton = nullptr;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
