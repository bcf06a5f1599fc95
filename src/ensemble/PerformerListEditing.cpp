// PerformerListSingleton: editing many performers at once: copying, switching, pasting and
// reverting places, and subset and form membership.
#include "ensemble/PerformerListSingleton.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListDetail.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "forms/FormLine.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoSingleton.h"
#include "undo/UAPerformerLabelFont.h"

// ---------------------------------------------------------------------------------------------
// Editing operations

namespace
{
// Each member's record of its form in the subsets of a switched range names the form (or, at set
// 1, subset 0, the bull-pen row) whose dot holds it there, and no other form of those subsets:
// the places went round on the dots, and the drill each member took over brings the record of the
// member it came from.
void SettleFormRecords(const std::vector<std::shared_ptr<Performer>>& members, int set, int subset, int finalSubset)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    for (int k = subset; k <= std::max(subset, finalSubset); ++k)
    {
        if (!sets->IsValidSubset(set, k))
            continue;
        std::map<std::string, std::string> standsOn;
        const auto read = [&standsOn](Form& form) {
            for (int d = 0; d < form.GetDotCount(); ++d)
                if (Dot* dot = form.GetDot(d); dot && !dot->GetStoredPerformerName().empty())
                    standsOn[dot->GetStoredPerformerName()] = form.GetName();
        };
        if (Subset* holder = sets->GetSubset(set, k))
            for (const auto& form : holder->GetForms())
                if (form)
                    read(*form);
        if (set == 1 && k == 0)
            if (std::shared_ptr<BullPen> pen = FieldBullPen())
                for (const auto& row : pen->GetRows())
                    if (row)
                        read(*row);
        for (const auto& member : members)
        {
            PerformerSetData* data = set <= member->GetNumberOfSets() ? member->GetSetData(set) : nullptr;
            if (!data)
                continue;
            const std::string recorded = data->GetFormName(k);
            const auto found = standsOn.find(member->GetName());
            if (found != standsOn.end())
            {
                if (recorded != found->second)
                    data->SetFormName(found->second, k);
                continue;
            }
            int formSet = 0;
            int formSubset = 0;
            if (!recorded.empty() && Form::ParseFormName(recorded, &formSet, &formSubset, nullptr) && formSet == set &&
                formSubset == k)
                data->SetFormName(std::string(), k);
        }
    }
}
} // namespace

void PerformerListSingleton::CopyPerformerPositions(PerformerGroup* group, int set, int subset)
{
    positionMap.clear();
    prv_ResolveLocation(set, subset);
    if (!group)
        return;
    for (const auto& performer : ExistingMembers(*this, group, "PLS::CopyPerformerPositions"))
    {
        CopiedPosition entry;
        entry.labelLength = performer->GetLabelLength(set, subset);
        entry.labelDirection = performer->GetLabelDirection(set, subset);
        entry.position = performer->GetPositionAtSubset(set, subset);
        positionMap[performer->GetName()] = entry;
    }
}

void PerformerListSingleton::CropSubsetToGroup(PerformerGroup* group, int set, int subset)
{
    if (!group)
        return;
    prv_ResolveLocation(set, subset);
    std::unique_ptr<PerformerGroup> others(CreateGroupOutside(*group));
    RemoveGroupFromSubset(others.get(), set, subset);
}

void PerformerListSingleton::FlipSelection(int axis)
{
    PerformerGroup* selected = GetSelection(false);
    if (!selected || axis < 0 || axis > 1)
        return;
    int subset = 0;
    const int set = prv_SetList()->GetCurrentSet(&subset);
    auto* action = new UAMovePerformer(set, subset, selected);
    PushUndo(action);
    const std::vector<PerformerRef> members = selected->GetMembers();
    DetachFromForms(members, set, subset);

    VECTOR2 centre2;
    rotateWidget.GetCentre(centre2);
    const VECTOR3 centre(centre2.v[0], centre2.v[1], 0.0f);
    for (const auto& performer : ExistingMembers(*this, selected, "PLS::FlipSelection"))
        performer->MirrorPosition(axis, centre, set, subset);
    UpdateSelectionWidgets(true, true);
    prv_TidyBullPen();
    // What the flip left (labels among it) is known now: a label turned since stays through undo.
    action->StepDone();
}

UndoAction* PerformerListSingleton::RecordSelectionForUndo()
{
    UAMovePerformer* action = prv_NewSelectionMove();
    if (action)
        PushUndo(action);
    return action;
}

UAMovePerformer* PerformerListSingleton::prv_NewSelectionMove()
{
    int subset = 0;
    const int set = prv_SetList()->GetCurrentSet(&subset);
    const int count = prv_SetList()->GetCurrentCount();
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
        return nullptr;
    auto* action = new UAMovePerformer();
    if (subset > 0)
        prv_AddSubsetFor(*action, set, subset, count, selected);
    action->SetAll(set, subset, selected);
    return action;
}

void PerformerListSingleton::prv_RecordPressForUndo()
{
    pressMove = prv_NewSelectionMove();
    if (!pressMove)
        return;
    if (UndoSingleton* undo = UndoSingleton::Instance())
        undo->AddTentativeUndo(pressMove);
    else
    {
        delete pressMove;
        pressMove = nullptr;
    }
}

void PerformerListSingleton::prv_WithdrawUnchangedPress()
{
    UAMovePerformer* action = pressMove;
    pressMove = nullptr;
    UndoSingleton* undo = UndoSingleton::Instance();
    if (action && (!undo || !undo->IsTentative(action) || !action->ChangesNothing()))
    {
        // The press made a step: the drag is over.
        action->StepDone();
        return;
    }
    if (!action)
        return;
    // The subsets the press gave are taken back, and the performers stand where the current
    // count puts them.
    action->TakeBackAddedSubset(prv_SetList()->GetCurrentCount());
    undo->WithdrawTentative(action);
}

void PerformerListSingleton::prv_AddSubsetFor(UAMovePerformer& action, int set, int subset, int count,
                                              PerformerGroup* group)
{
    std::vector<std::string> lacking;
    for (const auto& performer : ExistingMembers(*this, group, "PLS::AddGroupToSubset"))
        if (!performer->HasSubset(set, subset))
            lacking.push_back(performer->GetName());
    action.SetAddedSubset(set, std::move(lacking));
    AddGroupToSubset(set, subset, count, group);
}

void PerformerListSingleton::UpdateFormsUnderPoint(const VECTOR3& point)
{
    const int k = selection.GetSize();
    Subset* subset = prv_SetList()->GetDrillSetAt(-1)->GetSubset(-1);
    if (!subset)
        return;
    for (const std::shared_ptr<Form>& form : subset->GetForms())
    {
        if (!form)
            continue;
        VECTOR3 nearest;
        form->FindInsertRange(nearest, point, k);
        const float dx = point.v[0] - nearest.v[0];
        const float dy = point.v[1] - nearest.v[1];
        if (dx * dx + dy * dy < 0.03515625f)
        {
            if (!form->IsSelectingDots())
            {
                form->BeginDotSelection();
                break;
            }
        }
        else if (form->IsSelectingDots())
            form->EndDotSelection();
    }
}

void PerformerListSingleton::DeselectPerformers(const std::vector<PerformerRef>& references)
{
    bool removed = false;
    for (const PerformerRef& reference : references)
    {
        const std::string name = reference.performer ? reference.performer->GetName() : reference.name;
        removed = selection.RemoveMemberByName(name) || removed;
    }
    if (removed)
        prv_SelectionChanged();
}

void PerformerListSingleton::SelectPerformers(const std::vector<PerformerRef>& references)
{
    bool added = false;
    for (const PerformerRef& reference : references)
    {
        std::shared_ptr<Performer> performer =
            reference.performer ? reference.performer : GetPerformerByName(reference.name);
        added = (performer && selection.AddMember(performer)) || added;
    }
    if (added)
        prv_SelectionChanged();
}

// ---------------------------------------------------------------------------------------------
// Switching, pasting and reverting

void PerformerListSingleton::SwitchPerformers(PerformerGroup* group, int shift, int set, int subset)
{
    if (!group || group->IsEmpty())
        return;
    int currentSubset = 0;
    const int currentSet = prv_SetList()->GetCurrentSet(&currentSubset);
    prv_ResolveLocation(set, subset);

    int s1 = currentSet, u1 = currentSubset, s2 = set, u2 = subset;
    if (set < currentSet || (set == currentSet && subset < currentSubset))
    {
        s1 = set;
        u1 = subset;
        s2 = currentSet;
        u2 = currentSubset;
    }
    auto firstCount = [this](int s, int u) { return prv_SetList()->GetSetCountForSubset(s, u, 0); };
    AddGroupToSubset(s1, u1, firstCount(s1, u1), group);
    AddGroupToSubset(s2, u2, firstCount(s2, u2), group);

    bool copyPath = true;
    int p = s2 - 1;
    int q = u2 - 1;
    if (s2 == s1 && u2 == u1)
    {
        p = s2;
        q = u2;
        copyPath = false;
    }
    else if (u2 == 0)
    {
        q = 0;
        for (int i = 0; i < group->GetSize(); ++i)
        {
            std::shared_ptr<Performer> member = group->GetPerformerAt(i);
            PerformerSetData* data = member && p >= 1 && p <= member->GetNumberOfSets() ? member->GetSetData(p) : nullptr;
            if (!data)
            {
                ZLOG_ERROR("PerformerListSingleton::SwitchPerformers",
                           "PLS::SwitchPerformers: PSD for performer %d for set %d doesn't exist", i, p);
                continue;
            }
            q = std::max(q, data->GetMotionControl()->GetLastSubset());
        }
    }
    // Q is the last subset of the last whole set before S2 when U2 is 0, else the last subset of S2
    // that is copied with its path; the members need that subset where it is copied.
    if (q > 0)
    {
        const int qSet = u2 == 0 ? p : s2;
        AddGroupToSubset(qSet, q, firstCount(qSet, q), group);
    }

    prv_SwitchPerformers(group, shift, s1, u1, s1 == s2 ? q : -1, copyPath);
    for (int s = s1 + 1; s <= p && s < s2; ++s)
        prv_SwitchPerformers(group, shift, s, 0, -1, true);
    if (u2 == 0 && s2 != s1)
        prv_SwitchPerformers(group, shift, s2, 0, 0, false);
    if (u2 > 0 && s2 > s1)
    {
        prv_SwitchPerformers(group, shift, s2, 0, q, true);
        prv_SwitchPerformers(group, shift, s2, u2, u2, false);
    }
    if (u2 > 0 && s2 == s1 && q < u2)
        prv_SwitchPerformers(group, shift, s2, u2, u2, false);

    const std::vector<std::shared_ptr<Performer>> members = ExistingMembers(*this, group, "PLS::SwitchPerformers");
    const int endCount = firstCount(s2, u2);
    for (const auto& member : members)
    {
        int s = s1;
        int u = u1;
        // Each step moves to a later subset, so the walk ends within the performer's subsets.
        for (int guard = member->GetTotalSubsetCount() + 1; guard > 0; --guard)
        {
            member->SetPositionFromVector(member->GetPositionAtCount(s, firstCount(s, u)), s, u);
            const bool endIsAfter = s2 > s || (s2 == s && u2 > u);
            int nextSet = s;
            int nextSubset = u;
            if (!endIsAfter || !member->GetNextSubset(s, u, &nextSet, &nextSubset))
                break;
            s = nextSet;
            u = nextSubset;
        }
    }
    for (const auto& member : members)
    {
        member->MoveToCount(s1, firstCount(s1, u1));
        member->RebuildStartingStates(s1, s2);
        member->RetallyPerformanceEvents(1, 0, s2, endCount);
    }
}

void PerformerListSingleton::prv_SwitchPerformers(PerformerGroup* group, int shift, int set, int subset,
                                                  int finalSubset, bool copyPath)
{
    ZLOG_STATUS("PerformerListSingleton::prv_SwitchPerformers",
                "PerformerListSingleton::prv_SwitchPerformers: set=%d, subset=%d,finalSubset=%d, copyPath=%d", set,
                subset, finalSubset, copyPath ? 1 : 0);
    if (set < 1 || set > prv_SetList()->GetNumberOfSets())
        return;
    const std::vector<std::shared_ptr<Performer>> members =
        ExistingMembers(*this, group, "PLS::prv_SwitchPerformers");
    const int n = static_cast<int>(members.size());
    if (n == 0)
        return;
    shift = ((shift % n) + n) % n;
    for (const auto& member : members)
    {
        if (!member->HasSubset(set, subset))
        {
            ZLOG_ERROR("PerformerListSingleton::prv_SwitchPerformers",
                       "PLS::prv_SwitchPerformers performer %s lacks subset %d of set %d", member->GetName().c_str(),
                       subset, set);
            return;
        }
    }

    DrillSet* drillSet = prv_SetList()->GetDrillSetAt(set);
    const int setCounts = prv_SetList()->GetCountsForSet(set);
    const int startCount = prv_SetList()->GetSetCountForSubset(set, subset, 0);
    int endCount = 0;
    if (finalSubset == -1)
    {
        finalSubset = drillSet->GetNumberOfSubsets() - 1;
        endCount = setCounts - 1;
    }
    else if (finalSubset > 0)
        endCount = prv_SetList()->GetSetCountForSubset(set, finalSubset, 0) - 1;

    std::vector<std::unique_ptr<PerformerSetData>> copies;
    std::vector<VECTOR3> starts;
    // The entries of the later subsets of the range go with the paths: a member takes the subsets
    // (and its places in them) that the drill it takes over has there, so that its entries and its
    // path name the same subsets.
    std::vector<std::vector<PerformerSubsetData>> laterEntries;
    SetListQuery* query = prv_SetList()->GetSetListQuery();
    for (int i = 0; i < n; ++i)
    {
        const Performer& source = *members[static_cast<size_t>((shift + i) % n)];
        const PerformerSetData& sourceData = *source.GetSetData(set);
        auto copy = std::make_unique<PerformerSetData>(query);
        MotionControl* motion = copy->GetMotionControl();
        if (!motion->GetMotionObjects().empty())
            motion->GetMotionObjects().front()->SetCounts(setCounts);
        if (finalSubset > 0)
        {
            int index = 0;
            for (int k = subset; k != -1 && k <= finalSubset; k = sourceData.GetMotionControl()->GetNextSubset(k, &index))
            {
                if (k > 0)
                    motion->AddSubsetAtCount(k, prv_SetList()->GetSetCountForSubset(set, k, 0));
            }
        }
        copy->CopyFrom(set, subset, startCount, sourceData, finalSubset, endCount, copyPath);
        copies.push_back(std::move(copy));
        starts.push_back(source.GetPositionAtSubset(set, subset));
        std::vector<PerformerSubsetData> entries;
        for (const PerformerSubsetData& entry : sourceData.GetSubsets())
            if (entry.GetSubset() > subset && entry.GetSubset() <= finalSubset)
                entries.push_back(entry);
        laterEntries.push_back(std::move(entries));
    }

    if (shift != 0)
        prv_SwitchFormPlaces(members, shift, set, subset, finalSubset);

    for (int m = 0; m < n; ++m)
    {
        Performer& member = *members[static_cast<size_t>(m)];
        PerformerSetData& data = *member.GetSetData(set);
        data.CopyFrom(set, subset, startCount, *copies[static_cast<size_t>(m)], finalSubset, endCount, copyPath);
        for (int k = subset + 1; k <= finalSubset; ++k)
            data.DeleteSubsetData(k);
        for (const PerformerSubsetData& entry : laterEntries[static_cast<size_t>(m)])
            *data.InsertSubset(entry.GetSubset()) = entry;
        member.SetPositionFromVector(starts[static_cast<size_t>(m)], set, subset);
    }
    SettleFormRecords(members, set, subset, finalSubset);
}

void PerformerListSingleton::prv_SwitchFormPlaces(const std::vector<std::shared_ptr<Performer>>& members, int shift,
                                                  int set, int subset, int finalSubset)
{
    // Member m takes the place that member (m + shift) mod n had: a dot that holds member p goes
    // to member (p - shift) mod n. The places are read from the dots, not from the members' records
    // of their forms: a member that has no entry for a subset of the range yet (it takes one over
    // with the drill it gets) would otherwise keep the place the exchange passed to it, and stand
    // on a dot while its record names no form. The records follow with the drill that each member
    // takes over.
    const int n = static_cast<int>(members.size());
    std::map<std::string, std::string> successor;
    for (int p = 0; p < n; ++p)
        successor[members[static_cast<size_t>(p)]->GetName()] =
            members[static_cast<size_t>((p - shift % n + 2 * n) % n)]->GetName();
    const auto passOn = [&successor](Form& form) {
        for (int d = 0; d < form.GetDotCount(); ++d)
            if (Dot* dot = form.GetDot(d))
                if (auto found = successor.find(dot->GetStoredPerformerName()); found != successor.end())
                    dot->SetPerformerName(found->second);
    };
    for (int k = subset; k <= std::max(subset, finalSubset); ++k)
    {
        if (!prv_SetList()->IsValidSubset(set, k))
            continue;
        if (Subset* holder = prv_SetList()->GetSubset(set, k))
            for (const auto& form : holder->GetForms())
                if (form)
                    passOn(*form);
        // At set 1, subset 0, where the bull pen's rows stand, a member taking over another's
        // place there takes its row.
        if (set == 1 && k == 0)
            if (std::shared_ptr<BullPen> pen = FieldBullPen())
                for (const auto& row : pen->GetRows())
                    if (row)
                        passOn(*row);
    }
}

void PerformerListSingleton::SwitchPerformersForms(const std::shared_ptr<Performer>& a,
                                                   const std::shared_ptr<Performer>& b, int set, int subset)
{
    if (!a || !b || !prv_SetList()->IsValidSubset(set, subset))
        return;
    // The form each stands on at exactly that location: a performer in the bull pen reports its row
    // for every set, which would leave its place on a form of a later set unexchanged.
    const auto formAt = [set, subset](const Performer& performer) {
        const PerformerSetData* data =
            set >= 1 && set <= performer.GetNumberOfSets() ? performer.GetSetData(set) : nullptr;
        return data ? data->GetFormName(subset) : std::string();
    };
    const std::string nameA = formAt(*a);
    const std::string nameB = formAt(*b);
    Subset* holder = prv_SetList()->GetSubset(set, subset);
    if (!holder)
        return;
    // The forms of the location; at set 1, subset 0, where the bull pen's rows stand, a bull-pen
    // row is one of them, so that a performer taking over another's place there takes its row.
    std::shared_ptr<BullPen> pen = set == 1 && subset == 0 ? FieldBullPen() : nullptr;
    const auto formNamed = [holder, &pen](const std::string& name) -> std::shared_ptr<Form> {
        if (name.empty())
            return nullptr;
        if (pen && name.rfind("BullPen", 0) == 0)
            for (const auto& row : pen->GetRows())
                if (row && row->GetName() == name)
                    return row;
        return holder->GetFormByName(name);
    };
    std::shared_ptr<Form> formA = formNamed(nameA);
    if (formA && formA->SwapPerformerOnDot(a, b))
        return;
    std::shared_ptr<Form> formB = formNamed(nameB);
    if (formB && formB->SwapPerformerOnDot(b, a))
        ZLOG_ERROR("PerformerListSingleton::SwitchPerformersForms",
                   "PerformerListSingleton::SwitchPerformersForms: Performers on the same form and they shouldn't be: %s",
                   nameB.c_str());
}

void PerformerListSingleton::PastePerformerPositions(int set, int subset)
{
    prv_ResolveLocation(set, subset);
    prv_SetList()->SetCurrentSetAndSubset(set, subset, 0);
    WindowServices& windows = GetWindowServices();
    windows.RefreshDrillView();
    // The undo step records the selection and every performer the paste moves, so that undoing
    // it puts back all it changed.
    PerformerGroup moved;
    moved.SetShouldPop(false);
    if (PerformerGroup* selected = GetSelection(false))
        for (const auto& performer : ExistingMembers(*this, selected, "PLS::PastePerformerPositions"))
            moved.AddMember(performer);
    std::vector<std::shared_ptr<Performer>> pasted;
    for (const auto& [name, entry] : positionMap)
    {
        std::shared_ptr<Performer> performer = GetPerformerByName(name);
        if (!performer)
        {
            ZLOG_WARNING("PerformerListSingleton::PastePerformerPositions",
                         "PLS::PastePerformerPositions - performer doesn't exist: %s", name.c_str());
            continue;
        }
        pasted.push_back(performer);
        if (!moved.HasMember(name))
            moved.AddMember(performer);
    }
    UAMovePerformer* pasteStep = nullptr;
    if (!moved.IsEmpty())
    {
        auto* action = new UAMovePerformer();
        if (subset > 0)
            prv_AddSubsetFor(*action, set, subset, prv_SetList()->GetCurrentCount(), &moved);
        action->SetAll(set, subset, &moved);
        PushUndo(action);
        pasteStep = action;
    }
    for (const auto& performer : pasted)
    {
        const CopiedPosition& entry = positionMap[performer->GetName()];
        // A pasted performer leaves the form it stands on there; one in the bull pen leaves it.
        DetachFromForms({PerformerRef(performer)}, set, subset);
        performer->SetPositionFromVector(entry.position, set, subset);
        performer->SetLabel(entry.labelDirection, entry.labelLength, set, subset);
        performer->MoveToCount(set, 0);
    }
    prv_TidyBullPen();
    if (pasteStep)
        pasteStep->StepDone();
    UpdateSelectionWidgets(true, true);
    windows.RefreshDrillView();
}

void PerformerListSingleton::RevertSelectionTo(int set, int subset, bool range)
{
    int currentSubset = 0;
    const int currentSet = prv_SetList()->GetCurrentSet(&currentSubset);
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
    {
        ZLOG_DEBUG("PerformerListSingleton::RevertSelectionTo", "PLS::RevertSelectionTo: Selection is null");
        return;
    }
    if (set == currentSet && subset == currentSubset)
    {
        ZLOG_DEBUG("PerformerListSingleton::RevertSelectionTo",
                   "PLS::RevertSelectionTo: Reverting to current set, don't process");
        return;
    }
    AddGroupToSubset(currentSet, currentSubset,
                     prv_SetList()->GetSetCountForSubset(currentSet, currentSubset, 0), selected);
    const bool targetIsLater = currentSet < set || (currentSet == set && currentSubset < subset);
    const bool forward = !(range && targetIsLater);
    if (prv_SetList()->IsValidSubset(set, subset))
    {
        AddGroupToSubset(set, subset, prv_SetList()->GetSetCountForSubset(set, subset, 0), selected);
        for (const auto& performer : ExistingMembers(*this, selected, "PLS::RevertSelectionTo"))
            performer->Revert(set, subset, currentSet, currentSubset, range, forward);
    }
    prv_SetList()->GetDrillSetAt(currentSet)->RenumberForms(currentSet);
    UpdateSelectionWidgets(true, true);
}

// ---------------------------------------------------------------------------------------------
// Subset and form membership

void PerformerListSingleton::AddGroupToSubset(int set, int subset, int count, PerformerGroup* group)
{
    prv_ResolveLocation(set, subset);
    if (!group || group->IsEmpty())
        return;
    for (const auto& performer : ExistingMembers(*this, group, "PLS::AddGroupToSubset"))
    {
        if (!performer->HasSubset(set, subset))
            performer->InsertSubset(set, subset, count);
    }
}

void PerformerListSingleton::RemoveGroupFromSubset(PerformerGroup* group, int set, int subset)
{
    prv_ResolveLocation(set, subset);
    if (!group || subset <= 0)
        return;
    const int firstCount = prv_SetList()->GetSetCountForSubset(set, subset, 0);
    for (const auto& performer : ExistingMembers(*this, group, "PLS::RemoveGroupFromSubset"))
    {
        // A performer without the subset stands on none of its forms: its dot there is freed.
        if (performer->HasSubset(set, subset))
            prv_LeaveFormOf(*performer, set, subset);
        performer->DeleteSubset(set, subset);
        performer->MoveToCount(set, firstCount);
    }
}

void PerformerListSingleton::DetachFromForms(const std::vector<PerformerRef>& performerRefs, int set, int subset,
                                             bool leaveBullPen)
{
    prv_ResolveLocation(set, subset);
    for (const PerformerRef& reference : performerRefs)
    {
        std::shared_ptr<Performer> performer = MemberPerformer(*this, reference);
        if (!performer)
            continue;
        const std::string bullPenRow = performer->GetFormName(1, 0);
        if (bullPenRow.rfind("BullPen", 0) == 0)
        {
            if (std::shared_ptr<BullPen> pen = FieldBullPen(); pen && leaveBullPen)
                pen->RemovePerformersByName(bullPenRow, performer->GetName());
            // A switch over part of the drill can leave a performer of the bull pen on a form of a
            // later set: there it leaves that form as any performer does.
            const PerformerSetData* data =
                (set != 1 || subset != 0) && set <= performer->GetNumberOfSets() ? performer->GetSetData(set) : nullptr;
            const std::string formName = data ? data->GetFormName(subset) : std::string();
            if (!formName.empty())
            {
                prv_SetList()->RemovePerformerFromFormByName(formName, performer->GetName());
                performer->RemoveForm(set, subset);
            }
            continue;
        }
        prv_LeaveFormOf(*performer, set, subset);
    }
}

void PerformerListSingleton::prv_LeaveFormOf(Performer& performer, int set, int subset)
{
    // The performer's own entry at that subset: a performer of the bull pen reports its row for
    // every set, yet a switch over part of the drill can leave it on a form of a later set.
    const PerformerSetData* data = set >= 1 && set <= performer.GetNumberOfSets() ? performer.GetSetData(set) : nullptr;
    const std::string formName = data ? data->GetFormName(subset) : std::string();
    if (formName.empty() || formName.rfind("BullPen", 0) == 0)
        return;
    int formSet = 0;
    int formSubset = 0;
    if (Form::ParseFormName(formName, &formSet, &formSubset, nullptr) && formSet == set && formSubset == subset)
        prv_SetList()->RemovePerformerFromFormByName(formName, performer.GetName());
    performer.RemoveForm(set, subset);
}

void PerformerListSingleton::RemoveSubsetGroups()
{
    for (int i = 0; i < performerGroups.GetNumberOfGroups();)
    {
        Group* group = performerGroups.GetGroupAt(i);
        if (group && group->GetTransient())
            performerGroups.DeleteGroup(group->GetName(), false);
        else
            ++i;
    }
}

void PerformerListSingleton::SetSubsetCountForAll(int count, int set, int subset)
{
    prv_ResolveLocation(set, subset);
    for (const auto& performer : performers)
    {
        if (performer->HasSubset(set, subset))
            performer->SetSubsetStartCount(set, subset, count);
    }
}

void PerformerListSingleton::UpdatePropsThenPerformers()
{
    const int set = prv_SetList()->GetCurrentSet();
    const int count = prv_SetList()->GetCurrentCount();
    // The props are placed first; a performer then stands on the highest prop under it, asking
    // only the performers that carry a prop.
    placedProps.clear();
    for (const auto& performer : performers)
    {
        if (!performer->IsProp())
            continue;
        performer->MoveToCount(set, count);
        if (performer->GetProp())
            placedProps.push_back(performer.get());
    }
    for (const auto& performer : performers)
    {
        if (performer->IsProp())
            continue;
        VECTOR3 point = performer->GetPositionAtCount(set, count);
        point.v[2] = Performer::StandHeightOn(point, placedProps);
        performer->GetPosition() = point;
    }
}

void PerformerListSingleton::SetCurrentSetAndCountForAll(int set, int count)
{
    if (set <= 0 || count == -1)
    {
        // Each performer resolves its own set or the current count.
        for (const auto& performer : performers)
            performer->SetCurrentSetAndCount(set, count, IsPlaying());
        return;
    }
    const DrillCount at = prv_SetList()->GetDrillCountAt(set, count);
    for (const auto& performer : performers)
        performer->SetCurrentSetAndCount(at, IsPlaying());
}

void PerformerListSingleton::ApplyDrillCount(const DrillCount& at, bool incremental)
{
    placedProps.clear();
    for (const auto& performer : performers)
    {
        if (!performer->IsProp())
            continue;
        performer->ApplyDrillCount(at, incremental, {});
        if (performer->GetProp())
            placedProps.push_back(performer.get());
    }
    Performer::ApplyDrillCountToAll(playbackTable, performers, at, incremental, placedProps, true);
}

void PerformerListSingleton::RecalculatePercentsForSet(int set, int totalCounts)
{
    for (const auto& performer : performers)
        performer->RecalculatePercents(set, totalCounts);
}

bool PerformerListSingleton::IsSubsetHalted(int set, int subset)
{
    return std::all_of(performers.begin(), performers.end(), [set, subset](const std::shared_ptr<Performer>& p) {
        return p->IsStationaryInSubset(set, subset);
    });
}

void PerformerListSingleton::AddPerformersToGroup(const std::vector<std::string>& names, const std::string& groupName)
{
    for (const std::string& name : names)
    {
        if (std::shared_ptr<Performer> performer = GetPerformerByName(name))
            performerGroups.AddPerformerToGroup(performer, groupName);
    }
}

PerformerListSingleton::NameSet PerformerListSingleton::GetUniformNamesForModel(const wxString& modelName)
{
    NameSet names;
    for (const auto& performer : performers)
    {
        if (performer->GetModelName() != modelName)
            continue;
        names.insert(performer->GetBaseUniform());
        performer->CollectUniformNames(names);
    }
    return names;
}

void PerformerListSingleton::ChooseLabelFont()
{
    wxFont chosen;
    if (!PromptService::Instance().ChooseFont(labelFont, chosen))
        return;
    PushUndo(new UAPerformerLabelFont(labelFont));
    labelFont = chosen;
}
