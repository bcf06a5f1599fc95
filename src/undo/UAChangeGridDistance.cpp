/*
 * Exchanges the stored major line distance of one axis with the field's, which is read before it
 * is overwritten.
 */
#include "undo/UAChangeGridDistance.h"

#include "drill/FieldGeometry.h"

UAChangeGridDistance::UAChangeGridDistance(FieldGeometry* geometry, int axis) : field(geometry), axisId(axis)
{
    if (field != nullptr)
        distance = field->GetMajorGridDistance(Axis());
}

int UAChangeGridDistance::Axis() const
{
    return axisId == kDepthAxisId ? FieldGeometry::kDepth : FieldGeometry::kWidth;
}

void UAChangeGridDistance::HandleUndo()
{
    if (field == nullptr)
        return;
    const float current = field->GetMajorGridDistance(Axis());
    // The getter takes kDepth or kWidth, this setter the matching axis id, so axisId is mapped a
    // second time here.
    field->SetGridDistanceBetweenMajorLines(
        distance, axisId == kDepthAxisId ? FieldGeometry::kDepthAxisId : FieldGeometry::kWidthAxisId);
    distance = current;
}
