// A pivot with a rotation handle on a circle about it.
#pragma once

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

class WidgetRotate
{
public:
    explicit WidgetRotate(double angle = 0.0);
    WidgetRotate(const WidgetRotate& other) = default;
    WidgetRotate& operator=(const WidgetRotate& other) = default;
    virtual ~WidgetRotate();
    // Stores the angle, places the handle in the direction angle - 90 from the centre and returns
    // the change of angle.
    virtual double SetAngle(double newAngle);

    double GetAngle() const { return angle; }
    void GetCentre(VECTOR2& out) const { out = centre; }
    void SetCentre(const VECTOR3& point);

private:
    double angle;
    VECTOR2 centre;
    VECTOR2 handle;
};
