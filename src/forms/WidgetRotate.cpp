#include "forms/WidgetRotate.h"

#include <cmath>

#include <wx/app.h>
#include <wx/utils.h>

#include "foundation/Misc.h"

namespace
{
// Exactly Ctrl held, read only where a display exists.
bool WidgetRotateOnlyCtrl()
{
    if (wxTheApp == nullptr || !wxTheApp->IsGUI())
        return false;
    return wxGetKeyState(WXK_CONTROL) && !wxGetKeyState(WXK_SHIFT) && !wxGetKeyState(WXK_ALT);
}

void WidgetRotateTurn(VECTOR3& point, const VECTOR2& centre, double degrees)
{
    const VECTOR2 q = (VECTOR2(point.v[0], point.v[1]) - centre).Rotate(degrees) + centre;
    point.Set(q.v[0], q.v[1], 0.0f);
}
} // namespace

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

void WidgetRotate::MoveBy(const VECTOR3& delta)
{
    centre += VECTOR2(delta.v[0], delta.v[1]);
    SetAngle(angle);
}

double WidgetRotate::Drag(const VECTOR3& point, int handleName, std::vector<VECTOR3*>* points)
{
    return DragWithKeys(point, handleName, points, WidgetRotateOnlyCtrl());
}

double WidgetRotate::DragWithKeys(const VECTOR3& point, int handleName, std::vector<VECTOR3*>* points, bool onlyCtrl)
{
    const VECTOR2 p(point.v[0], point.v[1]);
    if (handleName == kHandleCentre)
    {
        if (points && !onlyCtrl)
        {
            const VECTOR2 shift = p - centre;
            for (VECTOR3* q : *points)
            {
                if (q)
                {
                    q->v[0] += shift.v[0];
                    q->v[1] += shift.v[1];
                }
            }
        }
        centre = p;
        SetAngle(angle);
        return 0.0;
    }
    return prv_DragRotateHandle(p, points, onlyCtrl);
}

double WidgetRotate::prv_DragRotateHandle(const VECTOR2& p, std::vector<VECTOR3*>* points, bool onlyCtrl)
{
    const VECTOR2 v = p - centre;
    // The pointer on the pivot has no direction: nothing turns.
    if (v.v[0] == 0.0f && v.v[1] == 0.0f)
        return 0.0;
    double a = 0.0;
    if (v.v[0] == 0.0f)
        a = v.v[1] > 0.0f ? 90.0 : -90.0;
    else
    {
        const float quotient = v.v[1] / v.v[0];
        a = zeq::misc::RadToDeg(std::atan(quotient));
        if (v.v[0] < 0.0f)
            a += v.v[1] >= 0.0f ? 180.0 : -180.0;
    }
    if (onlyCtrl)
    {
        for (double s = -180.0; s <= 180.0; s += 45.0)
        {
            if (std::fabs(a - s) < 22.5)
            {
                a = s;
                break;
            }
        }
    }
    const double delta = SetAngle(a + 90.0);
    if (points)
    {
        for (VECTOR3* q : *points)
        {
            if (q)
                WidgetRotateTurn(*q, centre, delta);
        }
    }
    return delta;
}

void WidgetRotate::RotateBy(double degrees, std::vector<VECTOR3*>* points)
{
    if (points)
    {
        for (VECTOR3* q : *points)
        {
            if (q)
                WidgetRotateTurn(*q, centre, degrees);
        }
    }
    SetAngle(angle + degrees);
}

void WidgetRotate::Flip(int axis, const VECTOR3* pivot)
{
    if (axis != 0 && axis != 1)
        return;
    const float c = pivot ? pivot->v[axis] : centre.v[axis];
    centre.v[axis] = 2.0f * c - centre.v[axis];
    handle.v[axis] = 2.0f * c - handle.v[axis];
    if (axis == 1)
        SetAngle(angle <= 180.0 ? 180.0 - angle : 540.0 - angle);
    else
        SetAngle(360.0 - angle);
}
