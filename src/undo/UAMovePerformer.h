// Records the dots of a group's performers at one set and subset; undoing puts them back.
#pragma once

#include "undo/UndoAction.h"

class PerformerGroup;

class UAMovePerformer : public UndoAction
{
public:
    UAMovePerformer(int set, int subset, PerformerGroup* group);
    void Undo() override;
    void Redo() override;
};
