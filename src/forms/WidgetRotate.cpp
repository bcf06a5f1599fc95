#include "forms/WidgetRotate.h"

WidgetRotate::WidgetRotate(double angle) : angle(angle) {}

WidgetRotate::~WidgetRotate() = default;

double WidgetRotate::SetAngle(double newAngle)
{
    // Distance of the handle from the centre in field units.
    constexpr float kHandleDistance = 0.75f;
    const double change = newAngle - angle;
    angle = newAngle;
    handle = centre + VECTOR2(kHandleDistance, 0.0f).Rotate(angle - 90.0);
    return change;
}

void WidgetRotate::SetCentre(const VECTOR3& point)
{
    centre.Set(point.v[0], point.v[1]);
    SetAngle(angle);
}
