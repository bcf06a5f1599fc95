#include "forms/WidgetExpand.h"

WidgetExpand::WidgetExpand() = default;

WidgetExpand::~WidgetExpand() = default;

WidgetExpand& WidgetExpand::operator=(const WidgetExpand& other)
{
    first = other.first;
    second = other.second;
    return *this;
}

void WidgetExpand::SetFirstCorner(float x, float y)
{
    first.Set(x, y);
}

void WidgetExpand::SetFirstCornerPoint(const VECTOR3& point)
{
    first.Set(point.v[0], point.v[1]);
}

void WidgetExpand::SetSecondCorner(float x, float y)
{
    second.Set(x, y);
}

void WidgetExpand::SetSecondCornerPoint(const VECTOR3& point)
{
    second.Set(point.v[0], point.v[1]);
}

void WidgetExpand::GetCentre(VECTOR3& out) const
{
    const VECTOR2 centre = (first + second) * 0.5f;
    out = VECTOR3(centre.v[0], centre.v[1], 0.0f);
}

void WidgetExpand::GetFirstCorner(VECTOR3& out) const
{
    out = VECTOR3(first.v[0], first.v[1], 0.0f);
}
