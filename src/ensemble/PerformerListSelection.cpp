// PerformerListSingleton: the selection, hiding, following a performer and the standing height.
#include "ensemble/PerformerListSingleton.h"

#include <algorithm>

#include <wx/intl.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/EventState.h"
#include "ensemble/PerformerListDetail.h"
#include "ensemble/TimelineModel.h"
#include "foundation/BoundingExtents.h"
#include "foundation/WindowServices.h"
#include "models/props/PropBase.h"
#include "undo/UAHide.h"

// ---------------------------------------------------------------------------------------------
// Selection, hiding, following, standing height

PerformerGroup* PerformerListSingleton::GetSelection(bool force)
{
    // The pointer leads to the list's own group, so callers must not delete it. Without force an
    // empty selection comes back as null, which GetPerformanceEventTally takes to mean that no
    // choice was made.
    if (force || !selection.IsEmpty())
        return &selection;
    return nullptr;
}

bool PerformerListSingleton::AddToSelection(const std::string& name, bool clearFirst)
{
    // Clearing comes before the lookup, so an unknown name with clearFirst still leaves the
    // selection empty. The false result then means that nobody was added, not that nothing
    // changed.
    if (clearFirst)
        ClearSelection();
    std::shared_ptr<Performer> performer = GetPerformerByName(name);
    if (!performer || !selection.AddMember(performer))
        return false;
    prv_SelectionChanged();
    return true;
}

void PerformerListSingleton::AddGroupToSelection(Group* group, bool clearFirst)
{
    if (clearFirst)
        ClearSelection();
    if (!group)
        return;
    // Members are added straight to the group instead of through AddToSelection, so the widgets
    // and read-outs are refreshed once at the end and not per performer.
    for (int i = 0; i < group->GetSize(); ++i)
    {
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
            selection.AddMember(performer);
    }
    prv_SelectionChanged();
}

// The common last step of the selection changes made here. Code that edits the group directly has
// to call it afterwards, or the widgets, the count and the event rows go on showing the earlier
// selection.
void PerformerListSingleton::prv_SelectionChanged()
{
    UpdateSelectionWidgets(true, true);
    // The count follows every selection, wherever it was made (the field view, the print page, a
    // tool's list).
    prv_ShowSelectionCount();
    // The rotate or stretch read-out belonged to the selection as it was.
    DrillSetListSingleton* setList = DrillSetListSingleton::ExistingInstance();
    if (setList && !setList->GetStatusTexts().GetText(SetListStatusTexts::kPerformerInfo).empty())
        setList->SetPerformerInfoText(wxString());
    // The timeline's event rows tally the selected performers' events.
    if (setList)
        setList->GetTimelineModel().MarkEventRowsStale();
}

void PerformerListSingleton::prv_ShowSelectionCount()
{
    if (DrillSetListSingleton* setList = DrillSetListSingleton::ExistingInstance())
        setList->SetSelectionText(wxGetTranslation(wxS("# Selected: ")) +
                                  wxString::Format(wxS("%d"), selection.GetSize()));
}

void PerformerListSingleton::RemoveFromSelection(const std::string& name)
{
    if (selection.RemoveMemberByName(name))
        prv_SelectionChanged();
}

void PerformerListSingleton::ClearSelection()
{
    // The refresh runs even if the selection was already empty, and the remembered group name goes
    // too, since it described the members just dropped.
    selection.Clear();
    selectedGroupName.clear();
    prv_SelectionChanged();
}

void PerformerListSingleton::SelectAllVisible()
{
    // Adds to what is already selected, without clearing first; SelectPerformersWithEvents starts
    // from an empty selection instead.
    for (const auto& performer : performers)
    {
        if (performer->IsVisible())
            selection.AddMember(performer);
    }
    prv_SelectionChanged();
}

void PerformerListSingleton::SelectPerformersWithEvents()
{
    ClearSelection();
    for (const auto& performer : performers)
    {
        if (performer->GetCurrentEventCount() > 0)
            selection.AddMember(performer);
    }
    prv_SelectionChanged();
}

void PerformerListSingleton::HideSelected()
{
    if (!selection.IsEmpty())
    {
        // The undo record is built while the selection still holds the performers; ClearSelection
        // below empties that same group. The flag true stands for hiding, and ShowAllHidden passes
        // false.
        PushUndo(new UAHide(&selection, true));
        for (const auto& performer : ExistingMembers(*this, &selection, "PLS::HideSelected"))
            performer->SetVisible(false);
        hasHiddenPerformers = true;
    }
    ClearSelection();
}

void PerformerListSingleton::ShowAllHidden()
{
    PerformerGroup shown;
    // A working group that lives until this function returns, so its members must not record its
    // name.
    shown.SetShouldPop(false);
    for (const auto& performer : performers)
    {
        if (!performer->IsVisible())
        {
            performer->SetVisible(true);
            shown.AddMember(performer);
        }
    }
    PushUndo(new UAHide(&shown, false));
    hasHiddenPerformers = false;
}

void PerformerListSingleton::UpdateSelectionWidgets(bool moveRotateCentre, bool updateSlant)
{
    BoundingExtents bounds(false);
    int added = 0;
    for (int i = 0; i < selection.GetSize(); ++i)
    {
        if (std::shared_ptr<Performer> performer = selection.GetPerformerAt(i))
        {
            bounds.AddPoint(performer->GetPosition());
            ++added;
        }
    }
    // With nobody to measure, the widgets keep their last place instead of jumping to the corners
    // of an empty box.
    if (added == 0)
        return;
    if (moveRotateCentre)
    {
        rotateWidget.SetCentre(prv_SetList()->GetFieldGeometry().SnapToGrid(bounds.GetCentre()));
        rotateWidget.SetAngle(0.0);
    }
    // A corner joins coordinates of two different performers. With performers at (1, 5) and (4,
    // 2), the top right corner is (4, 5) and the bottom left is (1, 2), though nobody stands on
    // either.
    const VECTOR3 topRight(bounds.GetRightMost().v[0], bounds.GetTopMost().v[1], 0.0f);
    const VECTOR3 bottomLeft(bounds.GetLeftMost().v[0], bounds.GetBottomMost().v[1], 0.0f);
    expandWidget.SetFirstCorner(topRight.v[0], topRight.v[1]);
    expandWidget.SetSecondCorner(bottomLeft.v[0], bottomLeft.v[1]);
    if (updateSlant)
        slantWidget.SetBox(topRight, bottomLeft);
}

bool PerformerListSingleton::SetFollowPerformer(bool on)
{
    // An empty roster turns following off even when it was asked for, which is why the resulting
    // state is returned. The followed name is kept, so switching on again resumes with the same
    // performer if the roster still has it.
    if (performers.empty() || !on)
    {
        followPerformer = false;
        GetWindowServices().SetCameraFollowing(false);
        return followPerformer;
    }
    followPerformer = true;
    if (!FindQuietly(performers, performerIndex, followedName))
    {
        // When the remembered performer is gone, the first selected one is taken, else the first
        // of the roster; front() is valid because an empty roster has returned above.
        std::shared_ptr<Performer> first = selection.IsEmpty() ? nullptr : selection.GetPerformerAt(0);
        followedName = first ? first->GetName() : performers.front()->GetName();
    }
    GetWindowServices().SetCameraFollowing(true);
    return followPerformer;
}

std::shared_ptr<Performer> PerformerListSingleton::GetFollowedPerformer()
{
    // The lookup is quiet because a followed performer may have been deleted meanwhile; the result
    // is then null. It does not depend on whether following is switched on.
    return FindQuietly(performers, performerIndex, followedName);
}

float PerformerListSingleton::GetStandingHeightAt(const VECTOR3& point)
{
    // Starting from zero makes the ground the lowest answer; where several performers offer a
    // height at the point, the highest wins.
    float height = 0.0f;
    for (const auto& performer : performers)
        height = std::max(height, performer->GetStandHeightAt(point));
    return height;
}
