// Helpers shared by the source files of PerformerListSingleton; included by them alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ensemble/PerformerListSingleton.h"

class BullPen;
class Group;
class UndoAction;

namespace pls_detail
{
// The id as a number when the whole text is a decimal integer; false otherwise.
bool ParseWholeNumber(const std::string& text, long* out);
// The roster's performer of that id without logging; empty when there is none.
std::shared_ptr<Performer> FindQuietly(const PerformerListSingleton::PerformerList& performers,
                                       const std::vector<std::int32_t>& index, const std::string& name);
// The performer of a group member: its pointer, else the roster's performer of its id.
std::shared_ptr<Performer> MemberPerformer(PerformerListSingleton& roster, const PerformerRef& member);
// The existing performers of a group, in member order; missing ones are logged and skipped.
std::vector<std::shared_ptr<Performer>> ExistingMembers(PerformerListSingleton& roster, const Group* group,
                                                        const char* where);
// Adds the action to the undo history, or deletes it when there is none.
void PushUndo(UndoAction* action);
// The bull pen beside the field; empty when the field has none.
std::shared_ptr<BullPen> FieldBullPen();
} // namespace pls_detail

using namespace pls_detail;
