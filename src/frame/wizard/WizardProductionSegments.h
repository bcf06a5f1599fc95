// Step 2 of the new drill wizard: how many productions the show has, a title for each and, if
// wanted, its audio file. The count reaches the choices record at once; titles and audio files
// when the page is left, after a check that every title is present and distinct.
#pragma once

#include "frame/wizard/myWizardPageSimple.h"

class mySkinScrolledWindow;
class mySpinCtrl;
class wxFlexGridSizer;
class wxSpinEvent;
class wxTextCtrl;

class WizardProductionSegments : public myWizardPageSimple
{
public:
    static constexpr int kFirstRowId = 100;
    static constexpr int kBrowseId = 0;

    explicit WizardProductionSegments(wxWindow* parent);

    void AddProductionRow(int rowId);
    mySpinCtrl* GetCountSpin() const { return countSpin; }
    int GetRowCount() const;
    // Row k's title box and audio-file box; null for a row that does not exist.
    wxTextCtrl* GetTitleBox(int row) const;
    wxTextCtrl* GetAudioBox(int row) const;
    wxWindow* GetBrowseButton(int row) const;

    void OnSpinNumberOfProductions(wxSpinEvent& event);
    void OnButtonBrowse(wxCommandEvent& event);
    void OnWizardPageChanged(wxWizardEvent& event);
    void OnWizardPageChanging(wxWizardEvent& event);

private:
    wxWindow* prv_CellWindow(int cell) const;

    mySpinCtrl* countSpin = nullptr;
    mySkinScrolledWindow* rowsArea = nullptr;
    wxFlexGridSizer* grid = nullptr;

    wxDECLARE_EVENT_TABLE();
};
