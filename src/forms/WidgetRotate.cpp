/*
 * Keeps a pivot, an angle in degrees and a handle whose place is worked out from the other two.
 * Changes of the pivot or the angle end in SetAngle, which puts the handle back at a distance
 * suited to the current camera; Reset alone places it directly. A drag goes from Drag, which reads
 * the keyboard, to DragWithKeys, and there either shifts the points with the pivot or turns them
 * by the change that SetAngle returns.
 */
#include "forms/WidgetRotate.h"

#include <cmath>

#include <wx/brush.h>
#include <wx/dc.h>

#include "foundation/Misc.h"
#include "foundation/PrintPageMapping.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "platform/KeyState.h"

namespace
{
constexpr double kWidgetRotateBaseDistance = 0.75;

// Moves the centre to the origin, turns, and moves back: (2, 0) turned by 90 degrees about (1, 0)
// gives (1, 1).
void WidgetRotateTurn(VECTOR3& point, const VECTOR2& centre, double degrees)
{
    const VECTOR2 q = (VECTOR2(point.v[0], point.v[1]) - centre).Rotate(degrees) + centre;
    point.Set(q.v[0], q.v[1], 0.0f);
}
} // namespace

// The handle is not placed here; SetAngle does that, directly or through SetCentre, MoveBy or
// Draw.
WidgetRotate::WidgetRotate(double angle) : angle(angle) {}

WidgetRotate::~WidgetRotate() = default;

double WidgetRotate::HandleDistance(int viewType, float orthoZoom, float zoom)
{
    if (viewType == 702 || viewType == 703)
        return kWidgetRotateBaseDistance * orthoZoom * 65.0;
    // A zoom of 10 gives 0.75, the same distance that is used when there is no camera.
    return kWidgetRotateBaseDistance * (0.1 * zoom);
}

double WidgetRotate::prv_CurrentHandleDistance()
{
    CameraSummary camera;
    if (!GetWindowServices().GetCameraState(camera))
        return kWidgetRotateBaseDistance;
    return HandleDistance(camera.viewType, camera.orthoZoom, camera.zoom);
}

double WidgetRotate::SetAngle(double newAngle)
{
    const double d = prv_CurrentHandleDistance();
    // Taken before the old angle is overwritten. Angles are not wrapped, so the change can exceed
    // a full turn.
    const double change = newAngle - angle;
    angle = newAngle;
    // Angle 0 puts the handle straight below the centre and angle 90 to its right.
    handle = centre + VECTOR2(static_cast<float>(d), 0.0f).Rotate(angle - 90.0);
    return change;
}

void WidgetRotate::SetCentre(const VECTOR3& point)
{
    centre.Set(point.v[0], point.v[1]);
    // Setting the same angle again turns nothing; it brings the handle to the new centre.
    SetAngle(angle);
}

void WidgetRotate::MoveBy(const VECTOR3& delta)
{
    centre += VECTOR2(delta.v[0], delta.v[1]);
    SetAngle(angle);
}

double WidgetRotate::Drag(const VECTOR3& point, int handleName, std::vector<VECTOR3*>* points)
{
    return DragWithKeys(point, handleName, points, zeq::keystate::IsOnlyCtrlDown());
}

double WidgetRotate::DragWithKeys(const VECTOR3& point, int handleName, std::vector<VECTOR3*>* points, bool onlyCtrl)
{
    const VECTOR2 p(point.v[0], point.v[1]);
    if (handleName == kHandleCentre)
    {
        if (points && !onlyCtrl)
        {
            // The shift has to be taken before the centre moves to the pointer, or it would be
            // zero.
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
    // A vertical direction is handled apart because the quotient below would divide by zero.
    if (v.v[0] == 0.0f)
        a = v.v[1] > 0.0f ? 90.0 : -90.0;
    else
    {
        const float quotient = v.v[1] / v.v[0];
        a = zeq::misc::RadToDeg(std::atan(quotient));
        // The arctangent covers only the right half plane, so the left half is brought in by half
        // a turn. For (-1, 1) it gives -45, which becomes 135; for (-1, -1) it gives 45, which
        // becomes -135.
        if (v.v[0] < 0.0f)
            a += v.v[1] >= 0.0f ? 180.0 : -180.0;
    }
    if (onlyCtrl)
        a = SnapDirection(a);
    // The 90 undoes the offset in SetAngle, so the handle points at the pointer. When the
    // direction crosses from 180 to -179 the angle goes from 270 to -89 and the change is -359,
    // which turns the points just as 1 degree would.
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

double WidgetRotate::SnapDirection(double direction)
{
    for (double s = -180.0; s <= 180.0; s += 45.0)
    {
        // A direction of 30 is 15 away from 45 and snaps to it, while 22.5 is not less than 22.5
        // away from either neighbour and is returned as it is.
        if (std::fabs(direction - s) < 22.5)
            return s;
    }
    return direction;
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
    // Without a pivot c is the centre's own coordinate, so the centre stays in place.
    centre.v[axis] = 2.0f * c - centre.v[axis];
    handle.v[axis] = 2.0f * c - handle.v[axis];
    if (axis == 1)
        SetAngle(angle <= 180.0 ? 180.0 - angle : 540.0 - angle);
    else
        SetAngle(360.0 - angle);
}

void WidgetRotate::GetAngleText(wxString& out) const
{
    out = wxString::Format("Rotate: %4.2f", angle);
}

void WidgetRotate::Reset()
{
    angle = 0.0;
    centre.Set(0.0f, 0.0f);
    // The fixed distance of one unit lasts until the next SetAngle, which measures it from the
    // camera.
    handle = centre + VECTOR2(1.0f, 0.0f).Rotate(-90.0);
}

void WidgetRotate::Draw(int glMode, bool withHandle)
{
    if (zeq::keystate::IsKeyDown('Z'))
        return;
    GlCalls& gl = GlCalls::Current();
    const bool onlyCtrl = zeq::keystate::IsOnlyCtrlDown();
    gl.PushMatrix();
    gl.Translatef(centre.v[0], centre.v[1], 0.0f);
    gl.PushName(kHandleCentre);
    gl.DrawMarble(onlyCtrl ? GlCalls::Marble::Widget : GlCalls::Marble::Pivot, centre.v[0], centre.v[1], 0.0f);
    gl.PopMatrix();
    if (withHandle)
    {
        // The handle follows the zoom.
        SetAngle(angle);
        // Replaces the pivot's name instead of pushing a second one, so one PopName is enough with
        // or without the handle.
        gl.LoadName(kHandleTurn);
        gl.PushMatrix();
        gl.Translatef(handle.v[0], handle.v[1], 0.0f);
        gl.DrawMarble(GlCalls::Marble::RotateHandle, handle.v[0], handle.v[1], 0.0f);
        gl.PopMatrix();
        // The joining line is left out of other modes, where it would carry the handle's name and
        // make its whole length count as the handle.
        if (glMode == GlCalls::kRenderMode)
        {
            gl.LineWidth(1.0f);
            gl.Begin(GlCalls::Primitive::Lines);
            gl.Vertex3f(centre.v[0], centre.v[1], 0.0f);
            gl.Vertex3f(handle.v[0], handle.v[1], 0.0f);
            gl.End();
        }
    }
    gl.PopName();
}

void WidgetRotate::DrawOnDC(wxDC& dc, const PrintPageMapping* page, bool withHandle) const
{
    if (page == nullptr)
        return;
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawRectangle(page->FieldToCanvasPoint(centre.v[0] - 0.2f, centre.v[1] + 0.2f), wxSize(40, 40));
    if (withHandle)
        dc.DrawRectangle(page->FieldToCanvasPoint(handle.v[0] - 0.2f, handle.v[1] + 0.2f), wxSize(40, 40));
}

bool WidgetRotate::HitTestOnDC(const wxPoint& devicePoint, int* handleOut, const PrintPageMapping* page,
                               bool withHandle) const
{
    int found = 0;
    if (page != nullptr)
    {
        const wxSize size = page->FieldToDeviceSize(0.4f, 0.4f);
        // The pivot is tested first and wins where the squares overlap. The handle is tested where
        // the last SetAngle left it, as this method does not place it anew.
        if (wxRect(page->FieldToDevicePoint(centre.v[0] - 0.2f, centre.v[1] + 0.2f), size).Contains(devicePoint))
            found = kHandleCentre;
        else if (withHandle &&
                 wxRect(page->FieldToDevicePoint(handle.v[0] - 0.2f, handle.v[1] + 0.2f), size).Contains(devicePoint))
            found = kHandleTurn;
    }
    if (handleOut)
        *handleOut = found;
    return found != 0;
}
