// The type (straight or curve) of one segment of a Bezier path. A swap on every HandleUndo. The
// path is held by reference and must outlive the action.
#pragma once

#include "undo/UndoAction.h"

class Bezier;

class UABezierSegmentType : public UndoAction
{
public:
    UABezierSegmentType(Bezier* path, int segment);
    void HandleUndo() override;

private:
    Bezier* path;
    int segment;
    int segmentType = 0;
};
