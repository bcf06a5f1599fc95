// A node added to a Bezier path. A flag action: present says that the node is in the path now.
// The path is held by reference and must outlive the action.
#pragma once

#include "foundation/VECTOR3.h"
#include "undo/UndoAction.h"

class Bezier;

class UANewBezierNode : public UndoAction
{
public:
    // node -1 is the last node.
    UANewBezierNode(Bezier* path, bool present, int node);
    void HandleUndo() override;

private:
    Bezier* path;
    int node;
    bool present;
    int segmentType = 0;
    VECTOR3 position;
};
