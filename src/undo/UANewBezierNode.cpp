/*
 * Takes a path node away or puts it back, depending on present, and recalculates the path after
 * either.
 */
#include "undo/UANewBezierNode.h"

#include "foundation/Bezier.h"
#include "foundation/BezierNode.h"

namespace
{
constexpr int kStraight = 2;
constexpr int kCurve = 3;
} // namespace

UANewBezierNode::UANewBezierNode(Bezier* path, bool present, int node) : path(path), node(node), present(present)
{
    // A node of -1 stands for the last one: on a path of 4 nodes it becomes 3.
    if (path && this->node == -1)
        this->node = path->GetNodeCount() - 1;
    // With present false the first HandleUndo adds the node, so its position and segment type are
    // needed from the start.
    if (path && !present)
    {
        segmentType = path->GetSegmentType(this->node - 1);
        if (const BezierNode* at = path->GetNode(this->node))
            position = at->position;
    }
}

void UANewBezierNode::HandleUndo()
{
    if (!path)
        return;
    if (present)
    {
        // Both are read before DeleteSegment, as the add branch rebuilds the node from them.
        segmentType = path->GetSegmentType(node - 1);
        if (const BezierNode* at = path->GetNode(node))
            position = at->position;
        path->DeleteSegment(node);
        // Toggling the type there and back recomputes the control points of the joined segment.
        for (int i = 0; i < 2; ++i)
            path->SetSegmentTypeAfter(path->GetSegmentType(node - 2) == kCurve ? kStraight : kCurve, node - 2);
    }
    else
    {
        path->AddNode(position, node - 1);
        path->SetSegmentTypeAfter(segmentType, node - 1);
    }
    path->RecalculatePath();
    present = !present;
}
