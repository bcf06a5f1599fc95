// The wizard's launch page: start a new show (on to Step 1), open a drill file or a recently
// opened drill (the main window opens it and the wizard ends without applying anything), switch
// the automatic opening of the latest drill at start-up, visit the web site, or close the wizard.
#pragma once

#include <vector>

#include <wx/timer.h>

#include "frame/wizard/myWizardPageSimple.h"

class mySkinCheckBox;
class myTremolanButton;
class wxChoice;

class WizardStart : public myWizardPageSimple
{
public:
    static constexpr int kStartId = 0;
    static constexpr int kLoadId = 1;
    static constexpr int kLoadRecentId = 2;
    static constexpr int kVisitId = 5;
    static constexpr int kAutoOpenId = 7;

    explicit WizardStart(wxWindow* parent);
    ~WizardStart() override;

    const std::vector<wxString>& GetRecentPaths() const { return recentPaths; }
    wxChoice* GetRecentChoice() const { return recentChoice; }
    mySkinCheckBox* GetAutoOpenBox() const { return autoOpenBox; }
    // Repaints the skinned buttons and the page at once.
    void RepaintControls();
    // Return starts a new show.
    wxSkinButton* GetDefaultButton() const override;

    void OnButtonStartNewShow(wxCommandEvent& event);
    void OnButtonLoadProduction(wxCommandEvent& event);
    void OnButtonLoadSelected(wxCommandEvent& event);
    void OnButtonVisitOnline(wxCommandEvent& event);
    void OnCheckAutoOpen(wxCommandEvent& event);
    void OnWizardPageChanging(wxWizardEvent& event);
    void OnWizardPageChanged(wxWizardEvent& event);
    void OnWizardCancel(wxWizardEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnTimer(wxTimerEvent& event);

private:
    // Ends the wizard as its Cancel button would, applying nothing.
    void prv_EndWizard();
    // The recent drills that exist, newest first, and the choice's entries.
    void prv_BuildRecentList();

    std::vector<wxString> recentPaths;
    wxTimer* repaintTimer = nullptr;
    myTremolanButton* startButton = nullptr;
    myTremolanButton* loadButton = nullptr;
    myTremolanButton* loadRecentButton = nullptr;
    myTremolanButton* visitButton = nullptr;
    wxChoice* recentChoice = nullptr;
    mySkinCheckBox* autoOpenBox = nullptr;

    wxDECLARE_EVENT_TABLE();
};
