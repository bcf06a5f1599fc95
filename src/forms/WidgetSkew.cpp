/*
 * Keeps a four-cornered frame whose edges can be dragged, slanting or stretching a list of points
 * with it. Drag supplies the pointer place and the Shift state to DragWithAnchor, which turns the
 * points into places relative to the frame, moves the edge and turns them back. The last handle
 * and the anchor persist between calls, so the steps of one drag are measured from the same start.
 */
#include "forms/WidgetSkew.h"

#include "forms/WidgetSlant.h"
#include "platform/GlCalls.h"
#include "platform/KeyState.h"

WidgetSkew::WidgetSkew()
{
    // The order is top right, top left, bottom right, bottom left, and the edge table and the
    // relative mapping depend on it.
    corners[0].Set(1.0f, 1.0f);
    corners[1].Set(-1.0f, 1.0f);
    corners[2].Set(1.0f, -1.0f);
    corners[3].Set(-1.0f, -1.0f);
}

WidgetSkew::~WidgetSkew() = default;

double WidgetSkew::Drag(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points)
{
    const VECTOR2 pointer = handle == lastHandle ? anchor : zeq::widgets::LatestPointerPoint();
    return DragWithAnchor(point, handle, points, pointer, zeq::keystate::IsShiftDown());
}

double WidgetSkew::DragWithAnchor(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points,
                                  const VECTOR2& pointerPoint, bool shift)
{
    // Must be decided before lastHandle is overwritten. A new handle takes a new anchor; the same
    // one keeps it, so delta is the whole movement since then and not the last step.
    const bool same = handle == lastHandle;
    if (!same)
        anchor = pointerPoint;
    VECTOR2 delta = VECTOR2(point.v[0], point.v[1]) - anchor;
    lastHandle = handle;
    if (shift)
        delta = zeq::widgets::SnapToAxisOrDiagonal(delta);
    // The order matters: this reads the corners before the edge moves, and prv_FromRelative reads
    // them afterwards.
    prv_ToRelative(points);
    zeq::widgets::MoveEdge(handle, same, delta, corners, savedA, savedB);
    prv_FromRelative(points);
    return 0.0;
}

void WidgetSkew::prv_ToRelative(std::vector<VECTOR3*>* points) const
{
    // Three corners fix the mapping: corner 3 is the origin and the sides to corners 1 and 2 are
    // its axes. Corner 0 plays no part, so it has to complete the parallelogram, as (-1, 1) + (1,
    // -1) - (-1, -1) = (1, 1) does at the start.
    zeq::widgets::ToQuadRelative(points, corners[3], corners[1] - corners[3], corners[2] - corners[3]);
}

void WidgetSkew::prv_FromRelative(std::vector<VECTOR3*>* points) const
{
    zeq::widgets::FromQuadRelative(points, corners[3], corners[1] - corners[3], corners[2] - corners[3]);
}

void WidgetSkew::MoveBy(const VECTOR3& delta)
{
    const VECTOR2 d(delta.v[0], delta.v[1]);
    for (VECTOR2& c : corners)
        c += d;
}

void WidgetSkew::SetBox(const VECTOR3& a, const VECTOR3& b)
{
    // With a = (2, 1) and b = (0, 0) the corners are (2, 1), (0, 1), (2, 0) and (0, 0); a must be
    // the upper right point to keep the usual order.
    corners[0].Set(a.v[0], a.v[1]);
    corners[1].Set(b.v[0], a.v[1]);
    corners[2].Set(a.v[0], b.v[1]);
    corners[3].Set(b.v[0], b.v[1]);
}

void WidgetSkew::Draw(int)
{
    GlCalls& gl = GlCalls::Current();
    gl.Color4f(1.0f, 0.5f, 0.3f, 1.0f);
    // Corner pairs for top, bottom, left and right; the index is added to kEdgeTop to give the
    // edge's name.
    const int edges[4][2] = {{1, 0}, {3, 2}, {1, 3}, {2, 0}};
    for (int i = 0; i < 4; ++i)
    {
        if (i == 0)
            gl.PushName(WidgetSlant::kEdgeTop);
        else
            gl.LoadName(static_cast<unsigned>(WidgetSlant::kEdgeTop + i));
        gl.Begin(GlCalls::Primitive::Lines);
        gl.Vertex3f(corners[edges[i][0]].v[0], corners[edges[i][0]].v[1], 0.0f);
        gl.Vertex3f(corners[edges[i][1]].v[0], corners[edges[i][1]].v[1], 0.0f);
        gl.End();
    }
    gl.PopName();
}

void WidgetSkew::GetFirstPoint(VECTOR3& out) const
{
    out = VECTOR3(corners[0].v[0], corners[0].v[1], 0.0f);
}

double WidgetSkew::GetHeight() const
{
    // This is the length of the right edge, not the vertical extent: from (3, 1) to (1, -1) it is
    // about 2.83, though the frame is 2 high.
    return (corners[0] - corners[2]).Length();
}

double WidgetSkew::GetWidth() const
{
    return (corners[1] - corners[0]).Length();
}
