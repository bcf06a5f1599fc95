#include "undo/UndoAction.h"

UndoAction::UndoAction(const wxString& type) : type(type) {}

UndoAction::~UndoAction() = default;
