/*
 * Runs a chain of pages inside the toolkit's wizard while the toolkit's own buttons stay hidden
 * but alive. A click on a page's Next, Back or Cancel arrives as a command event and is sent on as
 * a click of the matching hidden button, so the toolkit still does the paging, its veto events and
 * the end of the modal loop. The pages share one choices record, which is applied when the toolkit
 * reports the finish. Closing the window follows the Cancel path, and Return presses the current
 * page's default button.
 */
#include "frame/wizard/Wizard.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "frame/DrillFrame.h"
#include "frame/wizard/WizardCanvasSize.h"
#include "frame/wizard/WizardPerformerSections.h"
#include "frame/wizard/WizardProductionInfo.h"
#include "frame/wizard/WizardProductionSegments.h"
#include "frame/wizard/WizardStart.h"
#include "frame/wizard/WizardWardrobe.h"
#include "frame/wizard/myWizardPageSimple.h"
#include "widgets/CloseOnEscape.h"
#include "widgets/wxSkinButton.h"

wxBEGIN_EVENT_TABLE(Wizard, wxWizard)
    EVT_WIZARD_FINISHED(wxID_ANY, Wizard::OnWizardFinished)
    EVT_BUTTON(myWizardPageSimple::kNextId, Wizard::OnNavigateButton)
    EVT_BUTTON(myWizardPageSimple::kBackId, Wizard::OnNavigateButton)
    EVT_BUTTON(myWizardPageSimple::kCancelId, Wizard::OnCancelButton)
wxEND_EVENT_TABLE()

Wizard::Wizard(wxWindow* parent, bool withStartPage)
    : wxWizard(parent, wxID_ANY, _("New Drill Wizard"), wxNullBitmap, wxDefaultPosition, 0)
{
    // The record comes before the pages, so that it is there whenever a page asks the wizard for
    // it.
    EnsureSelections();
    prv_HideStandardChrome();

    wxWizardPageSimple* step1 = new WizardProductionInfo(this);
    wxWizardPageSimple* step2 = new WizardProductionSegments(this);
    wxWizardPageSimple* step3 = new WizardPerformerSections(this);
    wxWizardPageSimple* step4 = new WizardWardrobe(this);
    wxWizardPageSimple* step5 = new WizardCanvasSize(this);
    // Callers start from firstPage: the start page if there is one, otherwise step 1.
    firstPage = step1;
    if (withStartPage)
    {
        startPage = new WizardStart(this);
        wxWizardPageSimple::Chain(startPage, step1);
        firstPage = startPage;
    }
    wxWizardPageSimple::Chain(step1, step2);
    wxWizardPageSimple::Chain(step2, step3);
    wxWizardPageSimple::Chain(step3, step4);
    wxWizardPageSimple::Chain(step4, step5);

    SetMinSize(wxSize(kMinWidth, kMinHeight));
    // The toolkit sizes its page area from this page and those chained after it, so the chain has
    // to be complete by now.
    GetPageAreaSizer()->Add(firstPage);
    if (wxSizer* top = GetSizer())
    {
        top->Fit(this);
        top->Layout();
    }
    Bind(wxEVT_ACTIVATE, &Wizard::prv_OnActivate, this);
    Bind(wxEVT_CLOSE_WINDOW, &Wizard::prv_OnClose, this);
    Bind(wxEVT_WIZARD_PAGE_SHOWN, &Wizard::prv_OnPageShown, this);
    Bind(wxEVT_CHAR_HOOK, &Wizard::prv_OnCharHook, this);
    CloseOnEscape(*this);
}

// The choices record is a member and goes before the base class destroys the pages, so a page's
// destructor must not touch it.
Wizard::~Wizard()
{
    Unbind(wxEVT_ACTIVATE, &Wizard::prv_OnActivate, this);
    Unbind(wxEVT_CLOSE_WINDOW, &Wizard::prv_OnClose, this);
    Unbind(wxEVT_WIZARD_PAGE_SHOWN, &Wizard::prv_OnPageShown, this);
    Unbind(wxEVT_CHAR_HOOK, &Wizard::prv_OnCharHook, this);
}

void Wizard::prv_OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key != WXK_RETURN && key != WXK_NUMPAD_ENTER) || event.HasAnyModifiers())
    {
        event.Skip();
        return;
    }
    // A skinned button presses itself; lists, trees, choices, spin boxes and multi-line text use
    // Return as they do.
    wxWindow* focus = FindFocus();
    const auto* text = dynamic_cast<wxTextCtrl*>(focus);
    if (dynamic_cast<wxSkinButton*>(focus) != nullptr || dynamic_cast<wxTreeCtrl*>(focus) != nullptr ||
        dynamic_cast<wxListBox*>(focus) != nullptr || dynamic_cast<wxChoice*>(focus) != nullptr ||
        (text != nullptr && (text->IsMultiLine() || text->HasFlag(wxTE_PROCESS_ENTER))))
    {
        event.Skip();
        return;
    }
    // With no focus at all the casts above give null, and Return still reaches the page's button.
    auto* page = dynamic_cast<myWizardPageSimple*>(GetCurrentPage());
    wxSkinButton* button = page != nullptr ? page->GetDefaultButton() : nullptr;
    if (button == nullptr || !button->IsShownOnScreen() || !button->IsEnabled())
    {
        event.Skip();
        return;
    }
    // The event is not skipped here, so the toolkit does not act on the same key press as well.
    button->Press();
}

void Wizard::prv_OnPageShown(wxWizardEvent& event)
{
    event.Skip();
    // The work waits for the event loop, and by then the page may be gone or replaced: the weak
    // reference turns null in the first case, and the comparison with the current page catches the
    // second.
    wxWeakRef<wxWindow> page(event.GetPage());
    CallAfter(
        [this, page]
        {
            auto* shown = dynamic_cast<myWizardPageSimple*>(page.get());
            if (shown == nullptr || shown != GetCurrentPage() || !IsShown())
                return;
            if (wxWindow* first = shown->GetFirstFocus(); first != nullptr && first->IsShownOnScreen())
                first->SetFocus();
        });
}

void Wizard::prv_OnClose(wxCloseEvent& event)
{
    if (!IsModal())
    {
        event.Skip();
        return;
    }
    wxCommandEvent cancel(wxEVT_BUTTON, myWizardPageSimple::kCancelId);
    OnCancelButton(cancel);
    // A handler may refuse the cancel; a close that cannot be vetoed ends the modal loop all the
    // same.
    if (IsModal() && !event.CanVeto())
        EndModal(wxID_CANCEL);
}

void Wizard::prv_HideStandardChrome()
{
    wxSizer* top = GetSizer();
    if (top && top->GetItemCount() > 0)
    {
        wxSizerItem* column = top->GetItem(static_cast<size_t>(0));
        column->SetBorder(0);
        mainColumnSizer = column->GetSizer();
    }
    if (mainColumnSizer)
    {
        // The page area stays; the separator, its spacers and the standard button row are hidden.
        const size_t count = mainColumnSizer->GetItemCount();
        for (size_t i = 1; i < count; ++i)
        {
            wxSizerItem* item = mainColumnSizer->GetItem(i);
            if (item->IsSizer() && buttonRowSizer == nullptr)
                buttonRowSizer = item->GetSizer();
            if (item->IsSizer())
                item->GetSizer()->ShowItems(false);
            item->Show(false);
        }
        mainColumnSizer->SetMinSize(wxSize(kMinWidth, kMinHeight));
    }
    // Whatever the layout held, the standard buttons and the line are found by id and kind.
    for (const int id : {wxID_FORWARD, wxID_BACKWARD, wxID_CANCEL, wxID_HELP})
        if (wxWindow* button = FindWindow(id); button && dynamic_cast<wxButton*>(button))
            button->Hide();
    for (wxWindow* child : GetChildren())
        if (dynamic_cast<wxStaticLine*>(child))
            child->Hide();
}

bool Wizard::RunWizard(wxWizardPage* page)
{
    // The toolkit accepts a border only before the wizard starts, so this precedes the base call.
    SetBorder(0);
    return wxWizard::RunWizard(page);
}

void Wizard::EnsureSelections()
{
    if (selections)
        return;
    selections = std::make_unique<NewDrillWizardSelections>();
    // The frame is null when the parent is not a DrillFrame.
    selections->SetFrame(dynamic_cast<DrillFrame*>(GetParent()));
}

void Wizard::OnNavigateButton(wxCommandEvent& event)
{
    const int target = event.GetId() == myWizardPageSimple::kNextId ? wxID_FORWARD : wxID_BACKWARD;
    wxWindow* button = FindWindow(target);
    if (button == nullptr)
        return;
    wxCommandEvent navigate(wxEVT_BUTTON, target);
    // The toolkit tells forward from back by the event's object, not by its id, so the hidden
    // button has to be named here.
    navigate.SetEventObject(button);
    GetEventHandler()->ProcessEvent(navigate);
}

void Wizard::OnCancelButton(wxCommandEvent&)
{
    if (wxWindow* button = FindWindow(wxID_CANCEL))
    {
        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        cancel.SetEventObject(button);
        GetEventHandler()->ProcessEvent(cancel);
    }
    prv_RefreshFrame();
}

void Wizard::OnWizardFinished(wxWizardEvent&)
{
    if (selections)
        selections->Apply();
    prv_RefreshFrame();
}

void Wizard::prv_OnActivate(wxActivateEvent& event)
{
    // Without a start page the pointer stays null and there is nothing to repaint.
    if (startPage && event.GetActive())
        startPage->RepaintControls();
    event.Skip();
}

void Wizard::prv_RefreshFrame()
{
    if (wxWindow* frame = GetParent())
        frame->Refresh(true);
}
