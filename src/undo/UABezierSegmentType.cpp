/*
 * Reads a segment's type when constructed; each undo trades it with the path's own and
 * recalculates the path for the new type.
 */
#include "undo/UABezierSegmentType.h"

#include "foundation/Bezier.h"

UABezierSegmentType::UABezierSegmentType(Bezier* path, int segment) : path(path), segment(segment)
{
    if (path)
        segmentType = path->GetSegmentType(segment);
}

void UABezierSegmentType::HandleUndo()
{
    if (!path)
        return;
    const int current = path->GetSegmentType(segment);
    path->SetSegmentTypeAfter(segmentType, segment);
    path->RecalculatePath();
    segmentType = current;
}
