/*
 * Shows the current selection in its member order and lets the user change that order. The buttons
 * and the slider fetch the selection group from PerformerListSingleton, change it there and
 * refresh the panel and the drill view, so the order itself lives in the group and not in the
 * panel. UpdateToolDisplay rebuilds the list from the group each time and finds the marked row
 * again by its tag. The slider needs one piece of state between events, the last value it acted
 * on, because it turns movement into a rotation.
 */
#include "tools/performers/ToolOPanel.h"

#include <memory>

#include <wx/listbox.h>
#include <wx/slider.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "foundation/WindowServices.h"
#include "widgets/ZeqTextCtrl.h"
#include "platform/TextCodec.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/myStaticText.h"
#include "tools/performers/ToolOrdering.h"

ToolOPanel::ToolOPanel(wxWindow* parent)
    : ToolPanelOf(parent, false, true), performerList(PerformerListSingleton::Instance())
{
    CreateSection0(_("Selection Order"));
    wxBoxSizer* sizer = sectionSizer[0];
    const int labelFlags = wxTOP | wxBOTTOM | wxRIGHT;
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    sizer->Add(new myStaticText(this, wxID_ANY, _("Group Name:")), 0, labelFlags, 5);
    groupNameBox = new ZeqTextCtrl(this, wxID_ANY, _("if any"), wxDefaultPosition, wxSize(112, -1), wxTE_READONLY);
    sizer->Add(groupNameBox, 0, centred, 5);
    sizer->Add(new myStaticText(this, wxID_ANY, _("Current Selection:")), 0, labelFlags, 5);
    selectionList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(122, 120), 0, nullptr, wxLB_SINGLE);
    sizer->Add(selectionList, 0, centred, 5);
    sizer->Add(new myStaticText(this, wxID_ANY, _("Sort and Edit Order:")), 0, labelFlags, 5);
    moveUp = new myPropertiesButtonHalf(this, wxID_ANY, _("Move Up"));
    moveDown = new myPropertiesButtonHalf(this, wxID_ANY, _("Move Down"));
    remove = new myPropertiesButtonHalf(this, wxID_ANY, _("Remove"));
    sizer->Add(moveUp, 0, centred, 5);
    sizer->Add(moveDown, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    sizer->Add(remove, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    sortByForm = new myPropertiesButton(this, wxID_ANY, _("Sort by Form"));
    sortHorizontal = new myPropertiesButton(this, wxID_ANY, _("Sort Horizontal"));
    sortVertical = new myPropertiesButton(this, wxID_ANY, _("Sort Vertical"));
    reverse = new myPropertiesButton(this, wxID_ANY, _("Reverse Order"));
    abStraight = new myPropertiesButton(this, wxID_ANY, _("A-B Straight"));
    abLoop = new myPropertiesButton(this, wxID_ANY, _("A-B Loop"));
    for (myPropertiesButton* button : {sortByForm, sortHorizontal, sortVertical, reverse, abStraight, abLoop})
        sizer->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 5);
    sizer->Add(new myStaticText(this, wxID_ANY, _("Slide Order:")), 0, labelFlags, 5);
    // The range of 0 to 100 lasts until the first refresh with members selected, which replaces it
    // by 0 to the number of members.
    slideSlider = new mySkinSliderHorz(this, wxID_ANY, 0, 100, wxDefaultPosition, wxSize(130, 18), wxSL_HORIZONTAL);
    sizer->Add(slideSlider, 0, centred, 5);

    LayoutSections();
    // Fills the list and sets the button states before any handler is bound.
    UpdateToolDisplay();
    Layout();
    bound.Bind(selectionList, wxEVT_LISTBOX, &ToolOPanel::OnListBox, this);
    bound.Bind(moveUp, wxEVT_BUTTON, &ToolOPanel::OnButtonMoveUp, this);
    bound.Bind(moveDown, wxEVT_BUTTON, &ToolOPanel::OnButtonMoveDown, this);
    bound.Bind(remove, wxEVT_BUTTON, &ToolOPanel::OnButtonRemove, this);
    bound.Bind(sortByForm, wxEVT_BUTTON, &ToolOPanel::OnButtonSortByForm, this);
    bound.Bind(sortHorizontal, wxEVT_BUTTON, &ToolOPanel::OnButtonSortHorizontal, this);
    bound.Bind(sortVertical, wxEVT_BUTTON, &ToolOPanel::OnButtonSortVertical, this);
    bound.Bind(reverse, wxEVT_BUTTON, &ToolOPanel::OnButtonReverse, this);
    bound.Bind(abStraight, wxEVT_BUTTON, &ToolOPanel::OnButtonABStraight, this);
    bound.Bind(abLoop, wxEVT_BUTTON, &ToolOPanel::OnButtonABLoop, this);
    bound.Bind(slideSlider, wxEVT_SLIDER, &ToolOPanel::OnSliderSlideOrder, this);
}

int ToolOPanel::SelectedRow() const
{
    const int row = selectionList->GetSelection();
    return row == wxNOT_FOUND ? -1 : row;
}

// Rebuilds the whole panel from the selection group. The marked row is carried over by tag rather
// than by index, so after a move the mark stays on the same performer and the button can be
// pressed again.
void ToolOPanel::UpdateToolDisplay()
{
    Freeze();
    PerformerGroup* selection = performerList->GetSelection(false);
    // ChangeValue sets the text without sending a text event, which SetValue would do.
    groupNameBox->ChangeValue(wxString::FromUTF8(performerList->GetSelectedGroupName()));
    myPropertiesButton* sorts[] = {sortByForm, sortHorizontal, sortVertical, reverse, abStraight, abLoop};
    if (selection && !selection->IsEmpty())
    {
        for (myPropertiesButton* button : sorts)
            button->Enable(true);
        const int value = slideSlider->GetValue();
        const int count = selection->GetSize();
        slideSlider->SetRange(0, count);
        // A position beyond the new range goes back to 0 and not to the end: with the slider at 10
        // and 6 members left it becomes 0, while 6 would stay.
        slideSlider->SetValue(value <= count ? value : 0);
        // Has to be read before Clear, which drops the marked row along with the strings.
        const wxString remembered = selectionList->GetStringSelection();
        selectionList->Clear();
        wxArrayString tags;
        for (int i = 0; i < count; ++i)
        {
            std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
            // A null member still gets a line, so that row numbers and member positions stay the
            // same; the move and remove handlers use the row as the position.
            tags.Add(performer ? zeq::codec::FromNarrow(performer->GetTag()) : wxString());
        }
        if (!tags.empty())
            selectionList->Append(tags);
        const int row = remembered.empty() ? wxNOT_FOUND : selectionList->FindString(remembered, true);
        if (row != wxNOT_FOUND)
        {
            selectionList->SetSelection(row);
            // The first row cannot go up and the last cannot go down. With 3 members row 0 gets
            // only Move Down, row 1 both and row 2 only Move Up; a single member gets neither.
            moveUp->Enable(row > 0);
            moveDown->Enable(row < count - 1);
            remove->Enable(true);
        }
        else
        {
            moveUp->Enable(false);
            moveDown->Enable(false);
            remove->Enable(false);
        }
    }
    else
    {
        // The slider keeps its range and value here; OnSliderSlideOrder ignores it while there are
        // no members.
        selectionList->Clear();
        moveUp->Enable(false);
        moveDown->Enable(false);
        remove->Enable(false);
        for (myPropertiesButton* button : sorts)
            button->Enable(false);
    }
    Thaw();
    Refresh();
    // Paints at once instead of waiting for the event loop to get to the paint event.
    Update();
}

// Shared path of the orderings that PerformerGroup does itself: the caller names the member
// function and it is run on the selection in place. Without a selection nothing is refreshed
// either.
void ToolOPanel::ReorderSelection(void (PerformerGroup::*reorder)())
{
    if (PerformerGroup* selection = performerList->GetSelection(false))
    {
        (selection->*reorder)();
        RefreshPanelAndViews();
    }
}

void ToolOPanel::RefreshPanelAndViews()
{
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

// A click changes no order, so the drill view is left alone and only the row buttons are brought
// in line with the new row.
void ToolOPanel::OnListBox(wxCommandEvent&)
{
    UpdateToolDisplay();
}

void ToolOPanel::OnButtonMoveUp(wxCommandEvent&)
{
    if (PerformerGroup* selection = performerList->GetSelection(false))
    {
        // The refresh enables this button only from row 1 on, so there is normally a member above
        // to change places with.
        selection->MoveMemberUp(SelectedRow());
        RefreshPanelAndViews();
    }
}

void ToolOPanel::OnButtonMoveDown(wxCommandEvent&)
{
    if (PerformerGroup* selection = performerList->GetSelection(false))
    {
        selection->MoveMemberDown(SelectedRow());
        RefreshPanelAndViews();
    }
}

void ToolOPanel::OnButtonRemove(wxCommandEvent&)
{
    if (PerformerGroup* selection = performerList->GetSelection(false))
    {
        const int row = SelectedRow();
        // The row comes from the list and the size from the group, so the index is checked against
        // the group before it is used.
        if (row >= 0 && row < selection->GetSize())
            selection->RemoveMemberAt(row);
        RefreshPanelAndViews();
    }
}

// Moves members from the selection into a new group in the wanted order. With A, B, C, D selected
// and a form holding C then A, the form gives C, A, the selection is left with B, D, and the
// result is C, A, B, D. Performers are matched by name.
void ToolOPanel::SortByForm(PerformerGroup* selection)
{
    if (!selection)
        return;
    PerformerGroup ordered("NEW_SELECTION");
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // Without sets or a current subset the form pass is skipped, and the members keep the order
    // they had.
    if (sets->GetNumberOfSets() > 0)
        if (Subset* subset = sets->GetDrillSetAt(-1)->GetSubset(-1))
            for (const auto& form : subset->GetForms())
            {
                if (!form)
                    continue;
                // The group made by the form is owned here and freed after each form; it may be
                // null, which the loop condition tests.
                std::unique_ptr<PerformerGroup> onForm(form->CreatePerformerGroup());
                for (int i = 0; onForm && i < onForm->GetSize(); ++i)
                {
                    std::shared_ptr<Performer> performer = onForm->GetPerformerAt(i);
                    if (performer && selection->FindMemberPerformer(performer->GetName()))
                    {
                        ordered.AddMember(performer);
                        // Taking the performer out of the selection keeps one who stands on two
                        // forms from being added twice; the first form wins.
                        selection->RemoveMemberByName(performer->GetName());
                    }
                }
            }
    // What is left stands on none of the forms and follows in its old order.
    for (int i = 0; i < selection->GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = selection->GetPerformerAt(i))
            ordered.AddMember(performer);
    // The result goes to the singleton's selection and not into the argument, so the argument is
    // expected to be that selection, as in OnButtonSortByForm.
    PerformerListSingleton::Instance()->AddGroupToSelection(&ordered, true);
}

void ToolOPanel::OnButtonSortByForm(wxCommandEvent&)
{
    if (PerformerGroup* selection = performerList->GetSelection(false))
    {
        SortByForm(selection);
        RefreshPanelAndViews();
    }
}

void ToolOPanel::OnButtonSortHorizontal(wxCommandEvent&)
{
    ReorderSelection(&PerformerGroup::SortHorizontal);
}

void ToolOPanel::OnButtonSortVertical(wxCommandEvent&)
{
    ReorderSelection(&PerformerGroup::SortVertical);
}

void ToolOPanel::OnButtonReverse(wxCommandEvent&)
{
    if (PerformerGroup* selection = performerList->GetSelection(true))
        selection->Reverse();
    // Refreshes even when there was no selection to reverse.
    RefreshPanelAndViews();
}

void ToolOPanel::OnButtonABStraight(wxCommandEvent&)
{
    ReorderSelection(&PerformerGroup::OrderABStraight);
}

void ToolOPanel::OnButtonABLoop(wxCommandEvent&)
{
    ReorderSelection(&PerformerGroup::OrderABLoop);
}

// Rotates the order by the distance the slider moved since the last event, not by its position.
void ToolOPanel::OnSliderSlideOrder(wxCommandEvent& event)
{
    PerformerGroup* selection = performerList->GetSelection(false);
    // The test for members also protects the remainder below, where their number is the divisor.
    if (!selection || selection->IsEmpty())
        return;
    const int value = event.GetInt();
    const int delta = value - lastSlideValue;
    if (delta == 0)
        return;
    const int count = selection->GetSize();
    // The remainder of a negative number is negative in C++, so count is added and the remainder
    // taken again to land in 0 to count - 1. With 8 members, moving from 3 to 1 gives -2, then 6;
    // moving from 0 to 8 gives 0, a full turn.
    selection->RotateStart(((delta % count) + count) % count);
    // Stored only after a rotation was applied, so that the next event measures from here.
    lastSlideValue = value;
    GetWindowServices().RefreshDrillView();
    UpdateToolDisplay();
}
