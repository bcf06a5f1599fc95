#include "drill/FieldGeometry.h"

#include "drill/BullPen.h"
#include "platform/NotBuiltYet.h"

FieldGeometry::FieldGeometry() = default;

FieldGeometry::~FieldGeometry() = default;

float FieldGeometry::GetMajorGridDistance(int axis) const
{
    return prv_IsAxis(axis) ? majorDistance[axis] : 0.0f;
}

void FieldGeometry::SetMajorGridDistance(int axis, float feet)
{
    if (prv_IsAxis(axis))
        majorDistance[axis] = feet;
}

int FieldGeometry::GetMinorGridDivisions(int axis) const
{
    return prv_IsAxis(axis) ? minorDivisions[axis] : 0;
}

void FieldGeometry::SetMinorGridDivisions(int axis, int divisions)
{
    if (prv_IsAxis(axis))
        minorDivisions[axis] = divisions;
}

float FieldGeometry::GetMinorGridSpacing(int axis) const
{
    if (!prv_IsAxis(axis))
        return 0.0f;
    if (minorDivisions[axis] == 0)
        return majorDistance[axis];
    return majorDistance[axis] / static_cast<float>(minorDivisions[axis]);
}

VECTOR3 FieldGeometry::SnapToGrid(const VECTOR3&) const
{
    NOT_BUILT_YET("FieldGeometry::SnapToGrid");
}

void FieldGeometry::SetBullPen(std::shared_ptr<BullPen> pen)
{
    bullPen = std::move(pen);
}
