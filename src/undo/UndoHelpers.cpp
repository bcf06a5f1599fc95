/*
 * Finds drill objects afresh by name or number and repairs objects put back from copies, so that
 * undo actions need not hold pointers across later edits. Missing things come back as null or are
 * passed over. The repair helpers compare against the live roster, so they belong after the copy
 * is back in place.
 */
#include "undo/UndoHelpers.h"

#include <unordered_set>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountObject.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/Form.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "undo/SetStructureRecord.h"
#include "undo/UAMultipleUndos.h"

namespace zeq::undo
{
std::shared_ptr<Performer> FindPerformer(const std::string& name)
{
    if (name.empty())
        return nullptr;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (std::shared_ptr<Performer> performer = roster->FindPerformerByName(name))
        return performer;
    // Performers deleted since a record was made are passed over without a word: their deletion
    // cannot be undone, so the records go on naming them.
    if (!roster->WasDeleted(name))
        ZLOG_WARNING("zeq::undo::FindPerformer", "performer %s doesn't exist", name.c_str());
    return nullptr;
}

std::vector<std::string> EveryPerformerName()
{
    std::vector<std::string> names;
    for (const auto& performer : PerformerListSingleton::GetPerformers())
        names.push_back(performer->GetName());
    return names;
}

std::unique_ptr<PerformerGroup> GroupOfNames(const std::vector<std::string>& names)
{
    auto group = std::make_unique<PerformerGroup>(std::string(), false, true);
    for (const std::string& name : names)
        if (std::shared_ptr<Performer> performer = FindPerformer(name))
            group->AddMember(performer);
    return group;
}

std::vector<std::string> NamesOfGroup(const PerformerGroup* group)
{
    std::vector<std::string> names;
    if (!group)
        return names;
    // A member whose performer is not linked still counts, by the name the reference holds.
    for (const PerformerRef& member : group->GetMembers())
        names.push_back(member.performer ? member.performer->GetName() : member.name);
    return names;
}

DrillSet* FindSet(int set)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (set < 1 || set > setList->GetNumberOfSets())
        return nullptr;
    return setList->GetDrillSetAt(set);
}

std::shared_ptr<Form> FindForm(int set, int subset, const std::string& name)
{
    DrillSet* drillSet = FindSet(set);
    // The subset is checked before GetSubset, so a record naming a subset that has since gone
    // yields an empty result.
    if (!drillSet || name.empty() || !drillSet->IsValidSubset(subset))
        return nullptr;
    Subset* target = drillSet->GetSubset(subset);
    return target ? target->GetFormByName(name) : nullptr;
}

void RefreshDrillView()
{
    GetWindowServices().RefreshDrillView();
}

void RefreshPrintPageTextBoxes(const char* where)
{
    WindowServices& windows = GetWindowServices();
    // Without a print page nothing happens, not even the log line.
    if (!windows.HasPrintPage())
        return;
    windows.RequestPrintPageRedraw();
    windows.PositionTextBoxes();
    ZLOG_STATUS(where, "%s SetFocus()", where);
    windows.FocusPrintPage();
}

void UndoPendingKeepingLocation(std::unique_ptr<UAMultipleUndos>& pending)
{
    if (!pending)
        return;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // Read before HandleUndo, which may move the current location; reading them afterwards would
    // keep the wrong place.
    const int set = sets->GetCurrentSet();
    const int count = sets->GetCurrentCount();
    pending->HandleUndo();
    pending.reset();
    sets->SetCurrentSetAndCount(set, count);
}
void DropJoinObjectOfPerformersAddedSince(const SetStructureRecord& structure, int set, int count)
{
    // Count 0 belongs to the set itself and is left alone.
    if (count <= 0)
        return;
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
    {
        // A performer may have fewer sets than the number asked for, so the set is checked against
        // the performer's own count before GetSetData.
        if (!performer || structure.Keeps(performer->GetName()) || set < 1 || set > performer->GetNumberOfSets())
            continue;
        CountControl& events = performer->GetSetData(set)->GetMotionControl()->GetCountControl();
        // Only an object without events goes. One that carries events is real data and stays.
        if (const CountObject* object = events.GetCountObject(count); object && !object->HasEvents())
            events.RemoveEvent(-1, count);
    }
}

namespace
{
// The set holds plain addresses, so it is good only while the roster stays unchanged. Callers
// build it and use it up within one call.
std::unordered_set<const GroupableObject*> RosterMembers()
{
    std::unordered_set<const GroupableObject*> roster;
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
        roster.insert(performer.get());
    return roster;
}

void DropMembersNotIn(Group& group, const std::unordered_set<const GroupableObject*>& roster)
{
    // Runs from the back, so that a removal does not shift the members still to be checked.
    for (int i = group.GetSize() - 1; i >= 0; --i)
    {
        const std::shared_ptr<GroupableObject> member = group.GetMemberAt(i);
        // Members of other kinds than performers stay. Performers are compared by address, not by
        // name, so an object that merely shares its name with a roster performer is dropped too.
        if (member && dynamic_cast<const Performer*>(member.get()) && !roster.count(member.get()))
            group.RemoveMemberByName(member->GetName());
    }
}
} // namespace

void DropMembersGoneFromRoster(Group& group)
{
    DropMembersNotIn(group, RosterMembers());
}

void DropGroupMembersGoneFromRoster(Subset& subset)
{
    // Built once and shared by all the groups, rather than once for each.
    const std::unordered_set<const GroupableObject*> roster = RosterMembers();
    for (Group* group : subset.GetPerformerGroups().GetGroupList())
        DropMembersNotIn(*group, roster);
}

void FreeDotsOfPerformersDeletedSince(Form& form)
{
    const PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // Only a recorded deletion frees a dot. A name that is missing from the roster for another
    // reason keeps its place.
    for (int d = 0; d < form.GetDotCount(); ++d)
        if (Dot* dot = form.GetDot(d); dot && !dot->GetStoredPerformerName().empty() &&
                                       roster->WasDeleted(dot->GetStoredPerformerName()))
            dot->SetPerformerName(std::string());
}
} // namespace zeq::undo
