/*
 * Exchanges the stored minor divisions of one axis with the field's on each undo.
 */
#include "undo/UAChangeMinorGrid.h"

#include "drill/FieldGeometry.h"

UAChangeMinorGrid::UAChangeMinorGrid(FieldGeometry* geometry, int axis) : field(geometry), axisId(axis)
{
    if (field != nullptr)
        divisions = field->GetMinorGridDivisions(Axis());
}

int UAChangeMinorGrid::Axis() const
{
    // Id 16 gives width and 17 falls to depth. The mapping in HandleUndo must agree, or the value
    // read and the value written belong to different axes.
    return axisId == kWidthAxisId ? FieldGeometry::kWidth : FieldGeometry::kDepth;
}

void UAChangeMinorGrid::HandleUndo()
{
    if (field == nullptr)
        return;
    const int current = field->GetMinorGridDivisions(Axis());
    field->SerGridDivisionsBetweenMajorLines(
        divisions, axisId == kWidthAxisId ? FieldGeometry::kWidthAxisId : FieldGeometry::kDepthAxisId);
    divisions = current;
}
