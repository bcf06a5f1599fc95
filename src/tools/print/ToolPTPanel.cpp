/*
 * Turns the panel's buttons into changes to the text boxes of the print page. The handlers work
 * through the tool, which knows the selected box, and through its DrillPanel, which holds the
 * copied box and the style for new ones. Copy fills the page's copied box, and both paste handlers
 * do nothing until it is there. Which controls are usable is worked out in UpdateToolDisplay(), so
 * a handler that changes the selection or the copied box has to lead back to it. Changes to a box
 * are recorded for undo through the tool, except in the paste to all pages, which groups its own
 * records.
 */
#include "tools/print/ToolPTPanel.h"

#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/DrillTextCtrlObj.h"
#include "drill/Subset.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"
#include "print/DrillPanel.h"
#include "print/PageTextBoxEditor.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/print/ToolPrintTxtCtrl.h"
#include "undo/UADrillTextCtrl.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

// The handlers are tied to ids, so a new button needs its id here as well as in the constructor.
// Delete uses the stock wxID_DELETE instead of an id of the panel.
wxBEGIN_EVENT_TABLE(ToolPTPanel, ToolPanel)
    EVT_BUTTON(ToolPTPanel::kNewTextBox, ToolPTPanel::OnButtonNewTextBox)
    EVT_BUTTON(ToolPTPanel::kConfirm, ToolPTPanel::OnButtonConfirmUserText)
    EVT_BUTTON(ToolPTPanel::kChooseFont, ToolPTPanel::OnButtonChooseFont)
    EVT_BUTTON(wxID_DELETE, ToolPTPanel::OnButtonDelete)
    EVT_BUTTON(ToolPTPanel::kCopy, ToolPTPanel::OnButtonCopy)
    EVT_BUTTON(ToolPTPanel::kPasteNew, ToolPTPanel::OnButtonPasteNew)
    EVT_BUTTON(ToolPTPanel::kPasteToAll, ToolPTPanel::OnButtonPasteToAllPages)
wxEND_EVENT_TABLE()

ToolPTPanel::ToolPTPanel(wxWindow* parent) : ToolPanelOf(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    CreateSection0(_("Create + Edit"));
    CreateSection1(_("Settings"));
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    wxBoxSizer* edit = sectionSizer[0];
    newTextBox = new myPropertiesButton(this, kNewTextBox, _("New Text Box"));
    confirm = new myPropertiesButton(this, kConfirm, _("Confirm"));
    myPropertiesButton::SetSelected(confirm, true);
    chooseFont = new myPropertiesButton(this, kChooseFont, _("Choose Font"));
    deleteButton = new myPropertiesButton(this, wxID_DELETE, _("Delete"));
    for (wxWindow* button : {newTextBox, confirm, chooseFont, deleteButton})
        edit->Add(button, 0, centred, 5);

    wxBoxSizer* settings = sectionSizer[1];
    settings->Add(new myStaticText(this, wxID_ANY, _("Copy Current Settings")), 0, wxLEFT | wxTOP, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("(Size, Font, Location etc.):")), 0, wxLEFT | wxBOTTOM, 5);
    copy = new myPropertiesButton(this, kCopy, _("Copy"));
    settings->Add(copy, 0, centred, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("Include copied text")), 0, wxLEFT | wxTOP, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("in pasted text boxes:")), 0, wxLEFT, 5);
    withText = new mySkinCheckBox(this, kWithText, _("With Text"));
    withText->SetValue(true);
    settings->Add(withText, 0, centred, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("Paste New Text Box:")), 0, wxALL, 5);
    pasteNew = new myPropertiesButton(this, kPasteNew, _("Paste New"));
    settings->Add(pasteNew, 0, centred, 5);
    settings->Add(new myStaticText(this, wxID_ANY, _("Paste Text Box to All Pages:")), 0, wxALL, 5);
    pasteToAll = new myPropertiesButton(this, kPasteToAll, _("Paste to All Pages"));
    settings->Add(pasteToAll, 0, centred, 5);
    LayoutSections();
}

// Finds a button by its window id, or gives null for an id that is not in this list. The With Text
// check box is not in the list; it has its own getter.
wxWindow* ToolPTPanel::GetButton(int id) const
{
    for (wxWindow* button : {newTextBox, confirm, chooseFont, deleteButton, copy, pasteNew, pasteToAll})
        if (button->GetId() == id)
            return button;
    return nullptr;
}

// Brings the controls in line with the selection and the copied box. It can also drop the
// selection, so it is more than a repaint.
void ToolPTPanel::UpdateToolDisplay()
{
    if (tool == nullptr)
        return;
    wxWindowUpdateLocker freeze(this);
    DrillSetListSingleton* sets = tool->GetSets();
    if (tool->HasSelection())
    {
        // A selection belongs to one subset. When the user has moved to another one, it is dropped
        // here, so the buttons cannot act on a box of a page that is no longer current. Clearing
        // makes the tool's selection null, so a nested refresh would not enter this block again.
        int subset = 0;
        const int set = sets->GetCurrentSet(&subset);
        if (set != tool->GetSelectedSet() || subset != tool->GetSelectedSubset())
            tool->SetCurrentSelection(nullptr, 0);
    }
    if (tool->HasSelection())
    {
        EnableSection(0, true);
        EnableSection(1, true);
    }
    else
    {
        // The whole section goes off first and New Text Box is then switched back on, since it is
        // the one edit button that needs no selected box. The reverse order would leave it
        // disabled.
        EnableSection(0, false);
        newTextBox->Enable();
        copy->Disable();
    }
    // This comes after the sections, because enabling section 1 would otherwise leave the paste
    // controls on with nothing copied. Pasting needs a copied box but no selection.
    DrillPanel* page = tool->GetPage();
    const bool copied = page != nullptr && page->copiedTextCtrl.has_value();
    withText->Enable(copied);
    pasteNew->Enable(copied);
    pasteToAll->Enable(copied);
}

void ToolPTPanel::OnButtonNewTextBox(wxCommandEvent&)
{
    if (tool != nullptr)
        tool->Arm();
}

// Ends the typing: the focus goes to the page, and clearing the selection hides the box's editor.
void ToolPTPanel::OnButtonConfirmUserText(wxCommandEvent&)
{
    if (tool == nullptr)
        return;
    ZLOG_STATUS("ToolPTPanel::OnButtonConfirmUserText", "ToolPTPanel::OnButtonConfirmUserText SetFocus()");
    if (DrillPanel* page = tool->GetPage())
        page->SetFocus();
    if (tool->HasSelection())
        tool->SetCurrentSelection(nullptr, 0);
    WindowServices::Instance().RefreshDrillView();
}

// Changes the font in three places: the box, its live text control, and the page's style, which
// the tool copies into the next box drawn.
void ToolPTPanel::OnButtonChooseFont(wxCommandEvent&)
{
    DrillTextCtrlObj* box = tool != nullptr ? tool->GetSelected() : nullptr;
    if (box == nullptr)
        return;
    wxFont chosen;
    if (!PromptService::Instance().ChooseFont(box->GetFont(), chosen, this))
        return;
    // Recorded after the dialog is accepted and before the box changes, so cancelling leaves no
    // undo step.
    tool->PushTextCtrlUndo(false, false);
    box->SetFont(chosen);
    DrillPanel* page = tool->GetPage();
    // The chosen height is in pixels; the box also keeps it as a length on the field. Without a
    // page there is nothing to convert with, and the old field size stays.
    if (page != nullptr)
        box->SetFontFieldSize(page->DeviceToFieldLength(static_cast<float>(chosen.GetPixelSize().y)));
    if (wxTextCtrl* control = TextBoxControl(*box))
    {
        // The text is taken out and put back after the new default style is set, so that it is
        // inserted again in the new font. ChangeValue() is used because, unlike SetValue(), it
        // sends no text event.
        const wxString text = control->GetValue();
        control->ChangeValue(wxString());
        wxTextAttr style = control->GetDefaultStyle();
        style.SetFont(chosen);
        control->SetDefaultStyle(style);
        control->SetFont(chosen);
        control->ChangeValue(text);
    }
    if (page != nullptr)
        page->SetTextCtrlStyle(*box);
    WindowServices::Instance().RefreshDrillView();
}

void ToolPTPanel::OnButtonCopy(wxCommandEvent&)
{
    DrillTextCtrlObj* box = tool != nullptr ? tool->GetSelected() : nullptr;
    DrillPanel* page = tool != nullptr ? tool->GetPage() : nullptr;
    if (box == nullptr || page == nullptr)
        return;
    // The location is kept with the copy so that the paste to all pages can skip the page it came
    // from. The refresh that follows enables the paste controls.
    page->CopyTextCtrl(*box, tool->GetSets()->GetCurrentLocation());
    UpdateToolDisplay();
}

void ToolPTPanel::OnButtonPasteNew(wxCommandEvent&)
{
    DrillPanel* page = tool != nullptr ? tool->GetPage() : nullptr;
    if (page == nullptr || !page->copiedTextCtrl)
        return;
    DrillTextCtrlObj box(true);
    box.CopyFrom(*page->copiedTextCtrl, withText->GetValue());
    tool->SetCurrentSelection(nullptr, 0);
    // A null location means the current subset. Because the new box is to be selected,
    // AddTextCtrl() also records the undo step.
    tool->AddTextCtrl(box, withText->GetValue(), nullptr, true);
    WindowServices::Instance().RefreshDrillView();
}

// Walks through the subsets from set 1 and adds a copy of the box to each except the one it was
// copied from. With 5 subsets visited, one of them the source, 4 boxes are added and a single undo
// step takes them all back.
void ToolPTPanel::OnButtonPasteToAllPages(wxCommandEvent&)
{
    DrillPanel* page = tool != nullptr ? tool->GetPage() : nullptr;
    if (page == nullptr || !page->copiedTextCtrl)
        return;
    tool->SetCurrentSelection(nullptr, 0);
    DrillSetListSingleton* sets = tool->GetSets();
    auto* all = new UAMultipleUndos();
    DrillLocation at(1, 0, 0);
    const DrillLocation& from = page->copiedTextCtrlLocation;
    const int subsets = sets->GetTotalNumberOfSubsets();
    for (int i = 0; i < subsets; ++i)
    {
        // The page the copy was taken from is known by its set and subset.
        if (at.GetSet() != from.GetSet() || at.GetSubset() != from.GetSubset())
        {
            DrillTextCtrlObj box(true);
            box.CopyFrom(*page->copiedTextCtrl, withText->GetValue());
            // The box is added without selecting it, so AddTextCtrl() records nothing and the
            // record is made here. The flags true and false are the ones the tool uses for a newly
            // created box.
            if (DrillTextCtrlObj* stored = tool->AddTextCtrl(box, withText->GetValue(), &at, false))
                all->Add(new UADrillTextCtrl(*stored, at, true, false));
        }
        // The location moves on for the skipped page too; otherwise the loop would stay on the
        // source page until it ended.
        sets->MoveLocationToNextSubset(at);
    }
    // The undo list takes over the group. Without one, nobody else would own it, so it is deleted
    // here.
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->AddUndo(all);
    else
        delete all;
    WindowServices::Instance().RefreshDrillView();
}

void ToolPTPanel::OnButtonDelete(wxCommandEvent&)
{
    if (tool == nullptr || !tool->HasSelection())
        return;
    // Read before the selection is cleared, because SetCurrentSelection() drops the box pointer
    // and sets the tool's set and subset to the current ones.
    const int set = tool->GetSelectedSet();
    const int subsetIndex = tool->GetSelectedSubset();
    const int id = tool->GetSelected()->GetId();
    // The box is where the selection says, so the deletion is recorded only when it happens.
    tool->PushTextCtrlUndo(true, true);
    // Clearing comes before the removal, while the box still exists, because it reaches through
    // the box to hide its editor.
    tool->SetCurrentSelection(nullptr, 0);
    Subset* subset = tool->GetSets()->GetSubset(set, subsetIndex);
    if (subset == nullptr || !subset->RemoveTextCtrl(id))
    {
        ZLOG_WARNING("ToolPTPanel::OnButtonDelete", "ToolPTPanel::OnButtonDelete: Could not delete textCtrl");
        return;
    }
    if (DrillPanel* page = tool->GetPage())
        page->Refresh(true);
    UpdateToolDisplay();
    WindowServices::Instance().RefreshDrillView();
}
