#include "undo/UAMovePerformer.h"

#include <vector>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "platform/Log.h"
#include "undo/SetRecordChange.h"
#include "undo/UAChangeForm.h"
#include "undo/UndoHelpers.h"

namespace
{
// The form the performer stands on at exactly that location. A performer in the bull pen reports
// its row for every set; one that also stands on a form of a later set (a switch can leave it so)
// would lose its place there on undo.
std::string FormAt(const Performer& performer, int set, int subset)
{
    const PerformerSetData* data = set >= 1 && set <= performer.GetNumberOfSets() ? performer.GetSetData(set) : nullptr;
    const std::string exact = data ? data->GetFormName(subset) : std::string();
    return exact.empty() ? performer.GetFormName(set, subset) : exact;
}
} // namespace

UAMovePerformer::UAMovePerformer() : UndoAction(wxS("UAMovePerformer")) {}

UAMovePerformer::UAMovePerformer(int set, int subset, PerformerGroup* group) : UndoAction(wxS("UAMovePerformer"))
{
    SetAll(set, subset, group);
}

UAMovePerformer::~UAMovePerformer() = default;

void UAMovePerformer::SetAddedSubset(int recordedSet, std::vector<std::string> names)
{
    addedSubset = std::move(names);
    withoutAddedSubset = std::make_unique<SetRecordChange>();
    if (addedSubset.empty())
        withoutAddedSubset.reset();
    else
        withoutAddedSubset->Begin(addedSubset, recordedSet, recordedSet, false);
}

void UAMovePerformer::TakeBackAddedSubset(int count)
{
    if (subset <= 0)
        return;
    StepDone();
    if (withoutAddedSubset)
        withoutAddedSubset->Leave();
    for (const std::string& name : addedSubset)
        if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name))
            performer->DeleteSubset(set, subset);
    if (withoutAddedSubset)
        withoutAddedSubset->Arrive();
    for (const std::string& name : addedSubset)
        if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name))
            performer->MoveToCount(set, count);
}

void UAMovePerformer::StepDone()
{
    if (edited)
    {
        bullPen.End();
        if (formAction)
            formAction->StepDone();
    }
    if (withoutAddedSubset && !withoutAddedSubset->IsEnded())
        withoutAddedSubset->End();
    if (labelsLeftKnown || !edited)
        return;
    for (auto& [name, data] : dots)
        if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name))
        {
            data.leftLabelDirection = performer->GetLabelDirection(set, subset);
            data.leftLabelLength = performer->GetLabelLength(set, subset);
        }
    labelsLeftKnown = true;
}

void UAMovePerformer::SetAll(int newSet, int newSubset, PerformerGroup* group)
{
    set = newSet;
    subset = newSubset;
    // The edit takes every member it works on out of the bull pen, in whatever set.
    std::vector<std::string> names;
    if (group)
        for (const PerformerRef& member : group->GetMembers())
            if (member.performer)
                names.push_back(member.performer->GetName());
    bullPen.Begin(std::move(names));
    if (!zeq::undo::FindSet(set))
    {
        ZLOG_ERROR("UAMovePerformer::SetAll", "drillSet '%i' doesn't exist", set);
        return;
    }
    if (!group)
        return;
    for (const PerformerRef& member : group->GetMembers())
    {
        const std::shared_ptr<Performer>& performer = member.performer;
        if (!performer || (subset != 0 && !performer->HasSubset(set, subset)))
            continue;
        PerformerDotData data;
        data.position = performer->GetPositionAtSubset(set, subset);
        data.formName = FormAt(*performer, set, subset);
        // The form is looked up in the recorded subset, which need not be the current one.
        if (std::shared_ptr<Form> form = zeq::undo::FindForm(set, subset, data.formName))
            data.dotIndex = form->GetDotIndexOfPerformer(performer->GetName());
        data.labelDirection = performer->GetLabelDirection(set, subset);
        data.labelLength = performer->GetLabelLength(set, subset);
        dots[performer->GetName()] = data;
    }
}

void UAMovePerformer::SetNewDotData(PerformerGroup* group)
{
    if (!group)
        return;
    const bool setExists = zeq::undo::FindSet(set) != nullptr;
    for (const PerformerRef& member : group->GetMembers())
    {
        const std::shared_ptr<Performer>& performer = member.performer;
        if (!performer)
            continue;
        auto found = dots.find(performer->GetName());
        if (found == dots.end())
            continue;
        PerformerDotData& data = found->second;
        data._newFormName = FormAt(*performer, set, subset);
        data.newDotIndex = -1;
        if (!setExists)
            continue;
        if (std::shared_ptr<Form> form = zeq::undo::FindForm(set, subset, data._newFormName))
            data.newDotIndex = form->GetDotIndexOfPerformer(performer->GetName());
        else
            ZLOG_WARNING("UAMovePerformer::SetNewDotData", "form doesn't exist");
    }
}

void UAMovePerformer::SetFormAction(const std::shared_ptr<Form>& form)
{
    formAction.reset();
    if (form)
        formAction = std::make_unique<UAChangeForm>(form);
}

bool UAMovePerformer::ChangesNothing() const
{
    if (!edited || formAction)
        return false;
    for (const auto& [name, data] : dots)
    {
        const std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        if (!performer || (subset != 0 && !performer->HasSubset(set, subset)))
            return false;
        if (!(performer->GetPositionAtSubset(set, subset) == data.position))
            return false;
        const std::string formName = FormAt(*performer, set, subset);
        if (formName != data.formName)
            return false;
        const std::shared_ptr<Form> form = zeq::undo::FindForm(set, subset, formName);
        if (form && form->GetDotIndexOfPerformer(name) != data.dotIndex)
            return false;
        if (!(performer->GetLabelDirection(set, subset) == data.labelDirection) ||
            performer->GetLabelLength(set, subset) != data.labelLength)
            return false;
    }
    return true;
}

void UAMovePerformer::HandleUndo()
{
    StepDone();
    // The records of the performers given the subset are merged back once the subset is taken from
    // them (undo) or given again (redo).
    const bool mergesAddedSubset = withoutAddedSubset && set >= 1 && subset > 0;
    if (mergesAddedSubset)
        withoutAddedSubset->Leave();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    setList->SetCurrentSetAndSubset(set, subset, 0);
    zeq::undo::RefreshDrillView();
    const int startCount = setList->GetSetCountForSubset(set, subset, 0);

    std::vector<std::string> names;
    for (const auto& entry : dots)
        names.push_back(entry.first);
    std::unique_ptr<PerformerGroup> group = zeq::undo::GroupOfNames(names);
    // The bull pen record seats them on or takes them off their rows (last, below).
    roster->DetachFromForms(group->GetMembers(), set, subset, false);

    if (formAction)
        formAction->HandleUndo();

    const bool setExists = zeq::undo::FindSet(set) != nullptr;
    for (auto& [name, data] : dots)
    {
        std::shared_ptr<Performer> performer = group->FindMemberPerformer(name);
        if (!performer)
            continue;
        performer->InsertSubset(set, subset, startCount);
        const VECTOR3 livePosition = performer->GetPositionAtSubset(set, subset);
        performer->SetPositionFromVector(data.position, set, subset);
        if (setExists)
        {
            std::shared_ptr<Form> form = zeq::undo::FindForm(set, subset, data.formName);
            // A form put back by the form action may already hold the performer on that dot; the
            // performer is then only told the form's name again.
            if (form && data.dotIndex >= 0 && form->GetDotIndexOfPerformer(name) == data.dotIndex)
                performer->SetForm(form->GetName());
            else if (form && data.dotIndex >= 0)
                form->PlacePerformerOnDot(name, data.dotIndex);
        }
        else
        {
            ZLOG_ERROR("UAMovePerformer::HandleUndo", "drill set does not exist: %i", set);
        }
        // A label changed since the edit (by the label tool, which records no step) stays.
        const VECTOR2 liveDirection = performer->GetLabelDirection(set, subset);
        const float liveLength = performer->GetLabelLength(set, subset);
        const bool changedSince = labelsLeftKnown && (!(liveDirection == data.leftLabelDirection) ||
                                                      liveLength != data.leftLabelLength);
        const VECTOR2 direction = changedSince ? liveDirection : data.labelDirection;
        const float length = changedSince ? liveLength : data.labelLength;
        performer->SetLabel(direction, length, set, subset);
        data.labelDirection = liveDirection;
        data.labelLength = liveLength;
        data.leftLabelDirection = direction;
        data.leftLabelLength = length;
        performer->MoveToCount(set, startCount);
        data.position = livePosition;
        std::swap(data.formName, data._newFormName);
        std::swap(data.dotIndex, data.newDotIndex);
    }

    // Undo takes the subset from the performers the edit gave it to (redo gave it back above).
    if (edited && set >= 1 && subset > 0)
        for (const std::string& name : addedSubset)
            if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name))
                performer->DeleteSubset(set, subset);
    if (mergesAddedSubset)
        withoutAddedSubset->Arrive();
    if (edited && set >= 1 && subset > 0)
        for (const std::string& name : addedSubset)
            if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name))
                performer->MoveToCount(set, startCount);
    // The bull pen last: the performers the edit took out of it (or seated in it) go back.
    if (edited)
        bullPen.Undo(*this);
    else
        bullPen.Redo(*this);
    edited = !edited;

    roster->UpdateSelectionWidgets(true, true);
    zeq::undo::RefreshDrillView();
}
