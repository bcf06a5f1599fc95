#include "undo/UndoAction.h"

namespace undoaction_detail
{
// Actions are made on the GUI thread only.
std::uint64_t nextSerial = 1;
} // namespace undoaction_detail

UndoAction::UndoAction(const wxString& type) : type(type), serial(undoaction_detail::nextSerial++) {}

UndoAction::~UndoAction() = default;

std::uint64_t UndoAction::NextSerial()
{
    return undoaction_detail::nextSerial;
}
