/*
 * Keeps a box as two opposite corners and lets either end of both diagonals be dragged, carrying a
 * list of points along in proportion. Drawing and hit testing give each corner a number from 905
 * to 908, and Drag takes that number to choose which coordinates to change. A second, saved pair
 * of corners serves as the reference for the scale text and for drags measured from the start, so
 * SaveCorners has to run before either is used. The first corner need not be the larger one until
 * Normalize has run.
 */
#include "forms/WidgetExpand.h"

#include <wx/brush.h>
#include <wx/dc.h>

#include "foundation/Misc.h"
#include "foundation/PrintPageMapping.h"
#include "platform/GlCalls.h"
#include "platform/KeyState.h"

namespace
{
// Leading spaces that line up percentages below 100 with the wider ones.
const char* WidgetExpandPad(double value)
{
    // With two decimals 5.00 has four characters, 50.00 five and 200.00 six, so two, one or no
    // spaces bring them to the same width.
    if (value < 10.0)
        return "  ";
    if (value < 100.0)
        return " ";
    return "";
}
} // namespace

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

void WidgetExpand::SaveCorners()
{
    // Assignment and archiving leave out the saved pair, so a box that was assigned or loaded
    // needs this call before its scale is measured.
    savedFirst = first;
    savedSecond = second;
}

void WidgetExpand::Reset()
{
    first.Set(1.0f, 1.0f);
    second.Set(-1.0f, -1.0f);
    SaveCorners();
}

void WidgetExpand::MoveBy(const VECTOR3& delta)
{
    const VECTOR2 d(delta.v[0], delta.v[1]);
    first += d;
    second += d;
}

void WidgetExpand::Normalize()
{
    // Each axis is sorted on its own, so the corners may trade single coordinates: (-2, 3) and (1,
    // 0) become (1, 3) and (-2, 0). A corner number may therefore mean another corner of the box
    // afterwards.
    float maxValue = 0.0f;
    float minValue = 0.0f;
    for (int axis = 0; axis < 2; ++axis)
    {
        zeq::misc::MaxMin(first.v[axis], second.v[axis], &maxValue, &minValue);
        first.v[axis] = maxValue;
        second.v[axis] = minValue;
    }
}

bool WidgetExpand::Intersects(WidgetExpand& other)
{
    Normalize();
    other.Normalize();
    // The boxes are apart when one begins beyond the other's end on either axis. This holds only
    // with the first corner as maximum, hence the two Normalize calls.
    return !(other.second.v[0] > first.v[0] || other.first.v[0] < second.v[0] || other.first.v[1] < second.v[1] ||
             other.second.v[1] > first.v[1]);
}

void WidgetExpand::GetScaleText(wxString& out) const
{
    const VECTOR2 now = first - second;
    const VECTOR2 was = savedFirst - savedSecond;
    // A side saved with zero length has no ratio and shows 0. A corner dragged past the opposite
    // one makes the difference change sign, which gives a negative percentage.
    const double px = was.v[0] != 0.0f ? static_cast<double>(now.v[0]) / was.v[0] * 100.0 : 0.0;
    const double py = was.v[1] != 0.0f ? static_cast<double>(now.v[1]) / was.v[1] * 100.0 : 0.0;
    out = wxString("x: ") + WidgetExpandPad(px) + wxString::Format("%4.2f%%", px) + "  y: " + WidgetExpandPad(py) +
          wxString::Format("%4.2f%%", py);
}

double WidgetExpand::Drag(const VECTOR3& point, int handle, std::vector<VECTOR3*>* points, bool fromSaved)
{
    // Relative places: (0, 0) at the first corner, (1, 1) at the second.
    if (points)
    {
        // The list itself holds the relative places between the two passes. In the box (1, 1) to
        // (-1, -1) the point (0, 0) becomes (0.5, 0.5); after corner 905 moves to (3, 1) the width
        // is 4 and the point returns as (3 - 0.5 * 4, 1 - 0.5 * 2) = (1, 0). With fromSaved the
        // points passed in must be their places in the saved box, not those left by an earlier
        // step of the drag.
        const float w = fromSaved ? savedFirst.v[0] - savedSecond.v[0] : first.v[0] - second.v[0];
        const float h = fromSaved ? savedFirst.v[1] - savedSecond.v[1] : first.v[1] - second.v[1];
        const VECTOR2 r = fromSaved ? savedFirst : first;
        for (VECTOR3* q : *points)
        {
            if (!q)
                continue;
            // A flat box gives no relative place, so 0 is used and the points land on the first
            // corner's coordinate. Their spread on that axis is then lost, unless later steps
            // start again from saved places.
            q->v[0] = w != 0.0f ? (r.v[0] - q->v[0]) / w : 0.0f;
            q->v[1] = h != 0.0f ? (r.v[1] - q->v[1]) / h : 0.0f;
        }
    }
    switch (handle)
    {
    case kCornerFirst:
        first.Set(point.v[0], point.v[1]);
        break;
    // The mixed corners take one coordinate from each stored corner, so the corner diagonally
    // opposite stays where it is.
    case kCornerFirstX:
        first.v[0] = point.v[0];
        second.v[1] = point.v[1];
        break;
    case kCornerSecond:
        second.Set(point.v[0], point.v[1]);
        break;
    case kCornerSecondX:
        second.v[0] = point.v[0];
        first.v[1] = point.v[1];
        break;
    // An unknown handle leaves the box as it is, but the second pass still runs and turns the
    // relative places back into coordinates.
    default:
        break;
    }
    if (points)
    {
        const float w = first.v[0] - second.v[0];
        const float h = first.v[1] - second.v[1];
        for (VECTOR3* q : *points)
        {
            if (!q)
                continue;
            q->v[0] = first.v[0] - q->v[0] * w;
            q->v[1] = first.v[1] - q->v[1] * h;
        }
    }
    return 0.0;
}

void WidgetExpand::Draw(int glMode)
{
    if (zeq::keystate::IsKeyDown('A'))
        return;
    GlCalls& gl = GlCalls::Current();
    // The order must follow the corner constants, because the name of each handle is 905 plus its
    // index here.
    const VECTOR2 corners[4] = {first, VECTOR2(first.v[0], second.v[1]), second, VECTOR2(second.v[0], first.v[1])};
    for (int i = 0; i < 4; ++i)
    {
        // The first name is pushed and the others replace it, so the single PopName after the loop
        // restores the name stack.
        if (i == 0)
            gl.PushName(kCornerFirst);
        else
            gl.LoadName(static_cast<unsigned>(kCornerFirst + i));
        gl.PushMatrix();
        gl.Translatef(corners[i].v[0], corners[i].v[1], 0.0f);
        gl.DrawMarble(GlCalls::Marble::Widget, corners[i].v[0], corners[i].v[1], 0.0f);
        gl.PopMatrix();
    }
    gl.PopName();
    if (glMode == GlCalls::kRenderMode)
    {
        gl.LineWidth(2.0f);
        gl.LineStipple(5, 0x5555);
        gl.EnableLineStipple(true);
        gl.Begin(GlCalls::Primitive::LineLoop);
        gl.Vertex3f(second.v[0], second.v[1], 0.0f);
        gl.Vertex3f(first.v[0], second.v[1], 0.0f);
        gl.Vertex3f(first.v[0], first.v[1], 0.0f);
        gl.Vertex3f(second.v[0], first.v[1], 0.0f);
        gl.End();
        gl.EnableLineStipple(false);
    }
}

void WidgetExpand::DrawOnDC(wxDC& dc, const PrintPageMapping* page) const
{
    if (page == nullptr)
        return;
    dc.SetBrush(*wxBLACK_BRUSH);
    const float x1 = first.v[0], y1 = first.v[1], x2 = second.v[0], y2 = second.v[1];
    // The offsets put each square inside its corner when the first corner is the maximum; the hit
    // test uses the same offsets.
    dc.DrawRectangle(page->FieldToCanvasPoint(x1 - 0.4f, y1), wxSize(40, 40));
    dc.DrawRectangle(page->FieldToCanvasPoint(x1 - 0.4f, y2 + 0.4f), wxSize(40, 40));
    dc.DrawRectangle(page->FieldToCanvasPoint(x2, y2 + 0.4f), wxSize(40, 40));
    dc.DrawRectangle(page->FieldToCanvasPoint(x2, y1), wxSize(40, 40));
}

bool WidgetExpand::HitTestOnDC(const wxPoint& devicePoint, int* handleOut, const PrintPageMapping* page) const
{
    int found = 0;
    if (page != nullptr)
    {
        const wxSize size = page->FieldToDeviceSize(0.4f, 0.4f);
        const float x1 = first.v[0], y1 = first.v[1], x2 = second.v[0], y2 = second.v[1];
        const wxPoint corners[4] = {page->FieldToDevicePoint(x1 - 0.4f, y1), page->FieldToDevicePoint(x1 - 0.4f, y2 + 0.4f),
                                    page->FieldToDevicePoint(x2, y2 + 0.4f), page->FieldToDevicePoint(x2, y1)};
        // The search stops at the first match, so where squares overlap on a small box the lower
        // number wins. A miss or a null page reports 0.
        for (int i = 0; i < 4 && found == 0; ++i)
            if (wxRect(corners[i], size).Contains(devicePoint))
                found = kCornerFirst + i;
    }
    if (handleOut)
        *handleOut = found;
    return found != 0;
}
