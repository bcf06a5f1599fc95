// The paths of a group of performers in every subset of a range, undone as one step.
#pragma once

#include "undo/UAMultipleUndos.h"

class DrillLocation;
class PerformerGroup;

class UASmoothPaths : public UndoAction
{
public:
    UASmoothPaths(const DrillLocation& first, const DrillLocation& end, PerformerGroup* group);
    void HandleUndo() override { children.HandleUndo(); }

    int GetCount() const { return children.GetCount(); }

private:
    UAMultipleUndos children;
};
