// Small lookups that the undo actions share: performers by name, a group of the named performers
// that still exist, sets and forms found without clamping, the main window's view refresh.
#pragma once

#include <memory>
#include <string>
#include <vector>

class DrillSet;
class Form;
class Group;
class Performer;
class PerformerGroup;
class SetStructureRecord;
class Subset;
class UAMultipleUndos;

namespace zeq::undo
{
// The performer with that id, or empty: silently for a performer deleted since (the records of
// the history go on naming it), with a warning for any other missing one.
std::shared_ptr<Performer> FindPerformer(const std::string& name);
// The ids of every performer of the roster, in roster order.
std::vector<std::string> EveryPerformerName();
// A new unnamed group (the caller owns it) of the named performers that exist, in list order.
std::unique_ptr<PerformerGroup> GroupOfNames(const std::vector<std::string>& names);
// The names of the group's members, in group order.
std::vector<std::string> NamesOfGroup(const PerformerGroup* group);
// The set of that number, or null when it does not exist (no clamping to the first or last set).
DrillSet* FindSet(int set);
// The form of that name in that subset of the set; empty when the set, subset or form is missing.
std::shared_ptr<Form> FindForm(int set, int subset, const std::string& name);
// Redraws the main window's views when the window exists.
void RefreshDrillView();
// Redraws the print-layout page and places its text boxes again, then gives it the focus; the
// caller's name goes to the log.
void RefreshPrintPageTextBoxes(const char* where);
// Undoes the pending records and drops them; the drill's current set and count, which the undo
// moves to what the records restore, come back. Nothing happens without records.
void UndoPendingKeepingLocation(std::unique_ptr<UAMultipleUndos>& pending);
// Where sets a step split are joined again: the performers the structure record does not keep
// (added since the step) lose an empty count object at that count of the set, which the join
// leaves where the later set's count 0 was; they never stood in the sets apart.
void DropJoinObjectOfPerformersAddedSince(const SetStructureRecord& structure, int set, int count);
// A group or a subset's groups put back from a copy name only performers that are still in the
// roster: those deleted since the copy was made are left out.
void DropMembersGoneFromRoster(Group& group);
void DropGroupMembersGoneFromRoster(Subset& subset);
// A form put back from a copy: the dots of performers deleted since the copy was made are free, as
// deleting the performers left the live forms' dots.
void FreeDotsOfPerformersDeletedSince(Form& form);
} // namespace zeq::undo
