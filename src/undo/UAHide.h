// Records whether a group of performers was hidden or shown.
#pragma once

#include "undo/UndoAction.h"

class PerformerGroup;

class UAHide : public UndoAction
{
public:
    UAHide(PerformerGroup* group, bool hide);
    void Undo() override;
    void Redo() override;
};
