// The new drill wizard: a modal toolkit wizard whose own title bar, separator and button row are
// hidden. Its pages (start, show information, productions, performer sections, wardrobe, canvas)
// draw their own background and carry their own skinned buttons, whose clicks the wizard turns into
// the toolkit's navigation. It owns the choices record and applies it when the last page finishes.
#pragma once

#include <memory>

#include <wx/wizard.h>

#include "frame/wizard/NewDrillWizardSelections.h"

class WizardStart;
class wxSizer;

class Wizard : public wxWizard
{
public:
    static constexpr int kMinWidth = 489;
    static constexpr int kMinHeight = 359;

    Wizard(wxWindow* parent, bool withStartPage);
    ~Wizard() override;

    // Runs modally from the page; true when the wizard ended by finishing.
    bool RunWizard(wxWizardPage* firstPage) override;
    wxWizardPage* GetFirstPage() const { return firstPage; }
    NewDrillWizardSelections* GetSelections() const { return selections.get(); }
    // Creates the record when there is none, with the wizard's parent as its main window.
    void EnsureSelections();

    void OnNavigateButton(wxCommandEvent& event);
    void OnCancelButton(wxCommandEvent& event);
    void OnWizardFinished(wxWizardEvent& event);

private:
    void prv_HideStandardChrome();
    // GTK activates only top-level windows: the start page repaints its controls on the wizard's.
    void prv_OnActivate(wxActivateEvent& event);
    void prv_RefreshFrame();
    // Closing the window (the window manager's close, Escape) ends the wizard as Cancel does.
    void prv_OnClose(wxCloseEvent& event);
    // Return presses the page's default button, unless the keyboard is in a control that takes
    // Return itself.
    void prv_OnCharHook(wxKeyEvent& event);
    // The page shown takes the keyboard (its first control), once the wizard is on screen.
    void prv_OnPageShown(wxWizardEvent& event);

    wxSizer* mainColumnSizer = nullptr;
    wxSizer* buttonRowSizer = nullptr;
    std::unique_ptr<NewDrillWizardSelections> selections;
    wxWizardPage* firstPage = nullptr;
    WizardStart* startPage = nullptr;

    wxDECLARE_EVENT_TABLE();
};
