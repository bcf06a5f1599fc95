#include "undo/UAChangeMinorGrid.h"

#include "drill/FieldGeometry.h"

UAChangeMinorGrid::UAChangeMinorGrid(FieldGeometry* geometry, int axis) : field(geometry), axisId(axis)
{
    if (field != nullptr)
        divisions = field->GetMinorGridDivisions(Axis());
}

int UAChangeMinorGrid::Axis() const
{
    return axisId == kWidthAxisId ? FieldGeometry::kWidth : FieldGeometry::kDepth;
}

void UAChangeMinorGrid::HandleUndo()
{
    if (field == nullptr)
        return;
    const int current = field->GetMinorGridDivisions(Axis());
    field->SetMinorGridDivisions(Axis(), divisions);
    divisions = current;
}
