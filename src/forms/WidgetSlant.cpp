/*
 * Reshapes a quadrilateral one edge at a time and takes a list of points along with it. A drag
 * turns each point's x and y into a pair relative to the corners, moves two corners, then turns
 * the pairs back into positions with the corners as they now stand; z is never touched. The
 * functions in zeq::widgets keep no state of their own and work on corners and saved positions
 * that the caller owns. The anchor, the saved corners and the last handle together describe the
 * drag in progress, and they are only valid as a set. A second, exact mapping for quadrilaterals
 * solves a quadratic in double precision and stands apart from dragging.
 */
#include "forms/WidgetSlant.h"

#include <algorithm>
#include <cmath>

#include "ensemble/PerformerListSingleton.h"
#include "platform/GlCalls.h"
#include "platform/KeyState.h"

namespace zeq::widgets
{
// Rounds the angle to the nearest multiple of 45 degrees, then zeroes one component or makes both
// equally long. At 70 degrees q is 1.56, so k becomes 90 and x is dropped; at 50 degrees q is
// 1.11, so k stays 45 and the delta goes to the diagonal.
VECTOR2 SnapToAxisOrDiagonal(const VECTOR2& delta)
{
    const double g = delta.GetAngle();
    const double q = g / 45.0;
    // Truncation goes toward zero, so the fraction carries the sign of the angle and both signs
    // need a test. For -70 degrees whole is -1 and fraction -0.56, which takes k from -45 to -90.
    const double whole = std::trunc(q);
    const double fraction = q - whole;
    int k = static_cast<int>(whole) * 45;
    if (fraction > 0.5)
        k += 45;
    else if (fraction < -0.5)
        k -= 45;
    VECTOR2 out = delta;
    if (k == 90 || k == -90)
        out.v[0] = 0.0f;
    else if (k == 0 || k == 180 || k == -180)
        out.v[1] = 0.0f;
    else
    {
        // The shorter component grows to the length of the longer and each keeps its own sign: (3,
        // -5) becomes (5, -5).
        const float ax = std::fabs(out.v[0]);
        const float ay = std::fabs(out.v[1]);
        if (ax < ay)
            out.v[0] = out.v[0] < 0.0f ? -ay : ay;
        else
            out.v[1] = out.v[1] < 0.0f ? -ax : ax;
    }
    return out;
}

// Draws a line through v parallel to each side and finds where it meets the other side: x is where
// the parallel to A meets B, y where the parallel to B meets A. Dividing by B's x and A's y gives
// the fractions. With A (2, 2), B (2, 0) and v (2, 1), c1 is -1 and c2 is 1, so x and y are 1 and
// the pair is (0.5, 0.5).
VECTOR2 ToSlantPair(const VECTOR2& v, const VECTOR2& a, const VECTOR2& b)
{
    // A vertical A has no slope and gets 0; the branches below then take x straight from v and y
    // from c2.
    const float m1 = a.v[0] != 0.0f ? a.v[1] / a.v[0] : 0.0f;
    const float m2 = b.v[0] != 0.0f ? b.v[1] / b.v[0] : 0.0f;
    const float c1 = v.v[1] - m1 * v.v[0];
    const float c2 = v.v[1] - m2 * v.v[0];
    float x = 0.0f;
    if (m1 == 0.0f)
        x = v.v[0];
    else if (b.v[1] == 0.0f)
        x = -c1 / m1;
    else
        x = m2 != m1 ? c1 / (m2 - m1) : 0.0f;
    float y = 0.0f;
    if (m2 == 0.0f)
        y = v.v[1];
    else if (a.v[0] == 0.0f)
        y = c2;
    else
        y = m2 != m1 ? -c2 * m1 / (m2 - m1) : 0.0f;
    const float s = b.v[0] != 0.0f ? x / b.v[0] : 0.0f;
    const float t = a.v[1] != 0.0f ? y / a.v[1] : 0.0f;
    return VECTOR2(s, t);
}

// The order of the pair decides which corner goes with savedA and which with savedB in MoveEdge.
// Both outputs stay untouched when the result is false.
bool EdgeCorners(int handle, int* first, int* second)
{
    switch (handle)
    {
    case WidgetSlant::kEdgeTop:
        *first = 0;
        *second = 1;
        return true;
    case WidgetSlant::kEdgeBottom:
        *first = 2;
        *second = 3;
        return true;
    case WidgetSlant::kEdgeLeft:
        *first = 3;
        *second = 1;
        return true;
    case WidgetSlant::kEdgeRight:
        *first = 0;
        *second = 2;
        return true;
    default:
        return false;
    }
}

VECTOR2 LatestPointerPoint()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (roster == nullptr)
        return VECTOR2();
    const VECTOR3 p = roster->GetMousePoint();
    return VECTOR2(p.v[0], p.v[1]);
}

// Overwrites the points themselves, so until FromQuadRelative has run their x and y are fractions
// and not positions. A null list or entry is skipped; a point listed twice is mapped twice.
void ToQuadRelative(std::vector<VECTOR3*>* points, const VECTOR2& origin, const VECTOR2& a, const VECTOR2& b)
{
    if (!points)
        return;
    for (VECTOR3* p : *points)
    {
        if (!p)
            continue;
        const VECTOR2 st = ToSlantPair(VECTOR2(p->v[0], p->v[1]) - origin, a, b);
        p->v[0] = st.v[0];
        p->v[1] = st.v[1];
    }
}

void FromQuadRelative(std::vector<VECTOR3*>* points, const VECTOR2& origin, const VECTOR2& a, const VECTOR2& b)
{
    if (!points)
        return;
    for (VECTOR3* p : *points)
    {
        if (!p)
            continue;
        // Both fractions are read before either is overwritten. Origin (-1, -1), B (2, 0), A (2,
        // 2) and the pair (0.5, 0.5) give (1, 0).
        const VECTOR2 q = origin + b * p->v[0] + a * p->v[1];
        p->v[0] = q.v[0];
        p->v[1] = q.v[1];
    }
}

void MoveEdge(int handle, bool sameEdge, const VECTOR2& delta, VECTOR2* corners, VECTOR2& savedA, VECTOR2& savedB)
{
    int a = 0;
    int b = 0;
    if (!EdgeCorners(handle, &a, &b))
        return;
    // The start positions are taken once per drag, before the corners change. Since delta counts
    // from the anchor and not from the previous call, deltas of 1 and then 3 leave the corner 3
    // from its start, not 4.
    if (!sameEdge)
    {
        savedA = corners[a];
        savedB = corners[b];
    }
    corners[a] = savedA + delta;
    corners[b] = savedB + delta;
}
} // namespace zeq::widgets

namespace widget_slant_quad
{
struct QuadPoint
{
    double x = 0.0;
    double y = 0.0;
};

QuadPoint Minus(const QuadPoint& a, const QuadPoint& b)
{
    return {a.x - b.x, a.y - b.y};
}

// Zero when the two vectors are parallel, which is what QuadFractions uses to eliminate u.
double Cross(const QuadPoint& a, const QuadPoint& b)
{
    return a.x * b.y - a.y * b.x;
}

// The fraction is not clamped, so values outside 0 to 1 run on past the ends and points outside
// the quadrilateral can be mapped back.
QuadPoint Along(const QuadPoint& from, const QuadPoint& to, double fraction)
{
    return {from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction};
}

QuadPoint ToQuad(const VECTOR2& v)
{
    return {v.v[0], v.v[1]};
}

// The (u, v) of point p in the quadrilateral with bottom-left a, bottom-right b, top-right c and
// top-left d: p = a + u e + v f + u v g, solved for v (a quadratic) and then u. Of two solutions
// the one nearer the quadrilateral is taken; a fraction that no solution decides is 0.
QuadPoint QuadFractions(const QuadPoint& p, const QuadPoint& a, const QuadPoint& b, const QuadPoint& c,
                        const QuadPoint& d)
{
    // e is the bottom edge, f the left edge, and g how far the shape departs from a parallelogram,
    // for which it is zero.
    const QuadPoint e = Minus(b, a);
    const QuadPoint f = Minus(d, a);
    const QuadPoint g = {a.x - b.x + c.x - d.x, a.y - b.y + c.y - d.y};
    const QuadPoint h = Minus(p, a);
    // From h - v f = u (e + v g), the cross product of both sides with e + v g removes u and
    // leaves k2 v² + k1 v + k0 = 0. For the initial square and the point (1, 0), k2 is 0, k1 is 4
    // and k0 is -2, so v is 0.5 and u comes out as 1.
    const double k2 = Cross(g, f);
    const double k1 = Cross(e, f) + Cross(h, g);
    const double k0 = Cross(h, e);
    // Projects onto the whole direction instead of dividing by one component, so a vertical or a
    // level line needs no case of its own.
    const auto uFor = [&](double v)
    {
        // The line through p at this v meets the bottom and top edges' points e + g v apart.
        const QuadPoint across = {e.x + g.x * v, e.y + g.y * v};
        const double length = across.x * across.x + across.y * across.y;
        if (length == 0.0)
            return 0.0;
        return ((h.x - f.x * v) * across.x + (h.y - f.y * v) * across.y) / length;
    };
    std::vector<double> roots;
    // With k2 negligible beside k1 the equation is treated as linear, which avoids dividing by a
    // number near zero. If both are 0, v is 0.
    if (std::fabs(k2) <= 1e-9 * std::fabs(k1))
        roots.push_back(k1 != 0.0 ? -k0 / k1 : 0.0);
    else if (k2 != 0.0)
    {
        // A negative discriminant, which rounding or a point without a real solution can give,
        // counts as 0, so the root is never NaN.
        const double w = std::sqrt(std::max(0.0, k1 * k1 - 4.0 * k0 * k2));
        roots.push_back((-k1 - w) / (2.0 * k2));
        roots.push_back((-k1 + w) / (2.0 * k2));
    }
    else
        roots.push_back(0.0);
    QuadPoint best;
    double bestDistance = 0.0;
    for (size_t i = 0; i < roots.size(); ++i)
    {
        const QuadPoint uv = {uFor(roots[i]), roots[i]};
        // The larger offset from the centre (0.5, 0.5); up to 0.5 means the point lies within the
        // quadrilateral.
        const double distance = std::max(std::fabs(uv.x - 0.5), std::fabs(uv.y - 0.5));
        if (i == 0 || distance < bestDistance)
        {
            best = uv;
            bestDistance = distance;
        }
    }
    return best;
}
} // namespace widget_slant_quad

namespace
{
void WidgetSlantInitialCorners(VECTOR2* corners)
{
    corners[0].Set(1.0f, 1.0f);
    corners[1].Set(-1.0f, 1.0f);
    corners[2].Set(1.0f, -1.0f);
    corners[3].Set(-1.0f, -1.0f);
}
} // namespace

WidgetSlant::WidgetSlant()
{
    WidgetSlantInitialCorners(corners);
}

WidgetSlant::~WidgetSlant() = default;

double WidgetSlant::Drag(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points)
{
    // A continuing drag hands back its own anchor, so the performer list is asked only when the
    // edge changes.
    const VECTOR2 pointer = handle == lastHandle ? anchor : zeq::widgets::LatestPointerPoint();
    return DragWithAnchor(point, handle, points, pointer);
}

// A new drag is recognised only by a handle that differs from the last one; the same handle goes
// on from the stored anchor and saved corners.
double WidgetSlant::DragWithAnchor(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points,
                                   const VECTOR2& pointerPoint)
{
    const bool same = handle == lastHandle;
    if (!same)
        anchor = pointerPoint;
    const VECTOR2 delta = VECTOR2(point.v[0], point.v[1]) - anchor;
    lastHandle = handle;
    // The points must become fractions while the corners still have their old places. Dragging the
    // right edge of the initial square by (1, 0) turns the point (1, 0) into (0.5, 0.5) and then,
    // with B (3, 0) and A (3, 2), into (2, 0).
    ToRelative(points);
    zeq::widgets::MoveEdge(handle, same, delta, corners, savedA, savedB);
    FromRelative(points);
    return 0.0;
}

void WidgetSlant::ToRelative(std::vector<VECTOR3*>* points) const
{
    // Corner 1 takes no part in this mapping: the points follow corners 0, 2 and 3 alone.
    // FromRelative has to use the same origin and sides.
    zeq::widgets::ToQuadRelative(points, corners[3], corners[0] - corners[3], corners[2] - corners[3]);
}

void WidgetSlant::FromRelative(std::vector<VECTOR3*>* points) const
{
    zeq::widgets::FromQuadRelative(points, corners[3], corners[0] - corners[3], corners[2] - corners[3]);
}

void WidgetSlant::ToRelativeQuad(std::vector<VECTOR3*>* points) const
{
    using namespace widget_slant_quad;
    if (!points)
        return;
    for (VECTOR3* p : *points)
    {
        if (!p)
            continue;
        // The corners go in counter-clockwise from the bottom left, 3, 2, 0, 1, as QuadFractions
        // expects.
        const QuadPoint uv = QuadFractions({p->v[0], p->v[1]}, ToQuad(corners[3]), ToQuad(corners[2]),
                                           ToQuad(corners[0]), ToQuad(corners[1]));
        p->v[0] = static_cast<float>(uv.x);
        p->v[1] = static_cast<float>(uv.y);
    }
}

void WidgetSlant::FromRelativeQuad(std::vector<VECTOR3*>* points)
{
    using namespace widget_slant_quad;
    if (!points)
        return;
    for (size_t i = 0; i < points->size(); ++i)
    {
        VECTOR3* p = (*points)[i];
        if (!p)
            continue;
        const double u = p->v[0];
        const double v = p->v[1];
        const QuadPoint top = Along(ToQuad(corners[1]), ToQuad(corners[0]), u);
        const QuadPoint bottom = Along(ToQuad(corners[3]), ToQuad(corners[2]), u);
        const QuadPoint left = Along(ToQuad(corners[3]), ToQuad(corners[1]), v);
        const QuadPoint right = Along(ToQuad(corners[2]), ToQuad(corners[0]), v);
        // A list with fewer than two entries, or a null at index 1, leaves the edge points of an
        // earlier call in place.
        if (i == 1)
        {
            const QuadPoint edges[4] = {top, bottom, left, right};
            for (int k = 0; k < 4; ++k)
                scratch[k].Set(static_cast<float>(edges[k].x), static_cast<float>(edges[k].y));
        }
        // The point at v along the line from bottom to top lies on the line from left to right too:
        // both are (1 - u)(1 - v) p3 + u (1 - v) p2 + (1 - u) v p1 + u v p0.
        const QuadPoint meet = Along(bottom, top, v);
        p->v[0] = static_cast<float>(meet.x);
        p->v[1] = static_cast<float>(meet.y);
    }
}

void WidgetSlant::Reset()
{
    WidgetSlantInitialCorners(corners);
    for (VECTOR2& s : scratch)
        s.Set(0.0f, 0.0f);
    anchor.Set(0.0f, 0.0f);
    savedA.Set(0.0f, 0.0f);
    savedB.Set(0.0f, 0.0f);
    // 0 is no edge's name, so the next drag of any edge takes a fresh anchor and fresh start
    // corners.
    lastHandle = 0;
}

void WidgetSlant::MoveBy(const VECTOR3& delta)
{
    const VECTOR2 d(delta.v[0], delta.v[1]);
    for (VECTOR2& c : corners)
        c += d;
}

// The two points are not sorted: a is taken as the top right and b as the bottom left, and
// swapping them swaps the corners.
void WidgetSlant::SetBox(const VECTOR3& a, const VECTOR3& b)
{
    corners[0].Set(a.v[0], a.v[1]);
    corners[1].Set(b.v[0], a.v[1]);
    corners[2].Set(a.v[0], b.v[1]);
    corners[3].Set(b.v[0], b.v[1]);
}

void WidgetSlant::Draw(int)
{
    if (zeq::keystate::IsKeyDown('A'))
        return;
    GlCalls& gl = GlCalls::Current();
    gl.Color4f(1.0f, 0.5f, 0.3f, 1.0f);
    // Corner marbles: p0, p2, p3, p1 under 905 to 908.
    const int order[4] = {0, 2, 3, 1};
    for (int i = 0; i < 4; ++i)
    {
        const VECTOR2& c = corners[order[i]];
        // One name is pushed for the first marble and then replaced for each marble and edge, so
        // the single PopName at the end balances the name stack.
        if (i == 0)
            gl.PushName(905);
        else
            gl.LoadName(static_cast<unsigned>(905 + i));
        gl.PushMatrix();
        gl.Translatef(c.v[0], c.v[1], 0.0f);
        gl.DrawMarble(GlCalls::Marble::Widget, c.v[0], c.v[1], 0.0f);
        gl.PopMatrix();
    }
    // The rows follow the edge names from kEdgeTop upward: top, bottom, left, right.
    const int edges[4][2] = {{1, 0}, {3, 2}, {1, 3}, {2, 0}};
    for (int i = 0; i < 4; ++i)
    {
        // OpenGL does not accept a name change between Begin and End, so the name is loaded first.
        gl.LoadName(static_cast<unsigned>(kEdgeTop + i));
        gl.Begin(GlCalls::Primitive::Lines);
        gl.Vertex3f(corners[edges[i][0]].v[0], corners[edges[i][0]].v[1], 0.0f);
        gl.Vertex3f(corners[edges[i][1]].v[0], corners[edges[i][1]].v[1], 0.0f);
        gl.End();
    }
    gl.PopName();
}

void WidgetSlant::GetFirstPoint(VECTOR3& out) const
{
    out = VECTOR3(corners[0].v[0], corners[0].v[1], 0.0f);
}

// The length of the right edge, not the vertical extent: from (1, -1) to (2, 1) it is about 2.24.
// GetWidth measures the top edge in the same way.
double WidgetSlant::GetHeight() const
{
    return (corners[0] - corners[2]).Length();
}

double WidgetSlant::GetWidth() const
{
    return (corners[1] - corners[0]).Length();
}

VECTOR2 WidgetSlant::SnapDelta(VECTOR2 point) const
{
    return zeq::widgets::SnapToAxisOrDiagonal(point - anchor);
}
