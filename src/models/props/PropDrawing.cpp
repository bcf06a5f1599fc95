// A single prop drawn in the field view and on pages, and its standing height.
#include "models/props/Prop.h"

#include <cmath>

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "foundation/GlobalSettings.h"
#include "models/props/PropModel.h"
#include "platform/GlCalls.h"

namespace propdrawing_detail
{
// The box's corners about its base centre (half extents s): the face quads and the edges refer
// to them by index.
std::array<VECTOR3, 8> Corners(const VECTOR3& s)
{
    // The box is centred in x and y but stands on z = 0: a size of (1, 2, 1.5) spans -1..1, -2..2
    // and 0..3.
    const float x = s.v[0];
    const float y = s.v[1];
    const float z = s.v[2] * 2.0f;
    return {VECTOR3(-x, -y, 0), VECTOR3(-x, -y, z), VECTOR3(x, -y, z), VECTOR3(x, -y, 0),
            VECTOR3(x, y, 0),   VECTOR3(x, y, z),   VECTOR3(-x, y, z), VECTOR3(-x, y, 0)};
}
// Each face's corners, in the order that takes the texture coordinates (0, 0), (0, t), (s, t), (s, 0).
constexpr int kFaceCorners[Prop::kFaces][4] = {
    {1, 0, 3, 2}, // front
    {5, 4, 7, 6}, // back
    {6, 1, 2, 5}, // top
    {2, 3, 4, 5}, // left
    {6, 7, 0, 1}, // right
    {7, 0, 3, 4}, // bottom
};
// Each edge appears once, as two indexes into Corners, so the order of the corners there must not
// change alone. {0, 1} is the upright from (-x, -y, 0) to (-x, -y, z).
constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6},
                               {6, 7}, {0, 3}, {0, 7}, {1, 6}, {2, 5}, {4, 7}};
// Cut-outs show only where their images are this opaque.
constexpr float kCutoutAlpha = 0.7f;
} // namespace propdrawing_detail

void Prop::DrawGL(int, bool selected, const VECTOR3* outlineColour, float lineWidth)
{
    using namespace propdrawing_detail;
    GlCalls& gl = GlCalls::Current();
    // The vertices are turned first and moved second, since GL applies the last call first. The
    // prop therefore spins about its own base centre, and its angle does not swing the offset.
    gl.PushMatrix();
    gl.Translatef(offset.v[0], offset.v[1], offset.v[2]);
    gl.Rotatef(angle, 0.0f, 0.0f, 1.0f);
    // A model prop whose model is not loaded falls through and is drawn as a box, though
    // DrawOutline still gives it edges only when selected. The early return needs its own
    // PopMatrix to keep the matrix stack balanced.
    if (type == kPropModel && model != nullptr)
    {
        model->Render();
        if (selected)
            DrawOutline(selected, outlineColour, lineWidth);
        gl.PopMatrix();
        return;
    }
    const bool cutout = type == kPropCutout;
    if (cutout)
        gl.EnableAlphaTest(true, kCutoutAlpha);
    gl.PolygonModeFill();
    // A cut-out's base colour has alpha 0, below kCutoutAlpha, so the opacity has to come from the
    // image and not from the prop's colour.
    if (cutout)
        gl.Color4f(0.0f, 0.0f, 0.0f, 0.0f);
    else
        gl.Color3f(colour.v[0], colour.v[1], colour.v[2]);
    gl.LineWidth(1.0f);
    const std::array<VECTOR3, 8> c = Corners(size);
    auto face = [&](int index) {
        const int* k = kFaceCorners[index];
        DrawFace(index, c[static_cast<std::size_t>(k[0])], c[static_cast<std::size_t>(k[1])],
                 c[static_cast<std::size_t>(k[2])], c[static_cast<std::size_t>(k[3])]);
    };
    // The bottom is drawn for cut-outs alone; the back is left out only for a cut-out with that
    // face disabled.
    if (cutout)
        face(kBottom);
    if (!cutout || IsFaceEnabled(kBack))
        face(kBack);
    face(kLeft);
    face(kRight);
    face(kFront);
    face(kTop);
    // The outline uses the corners in the prop's own frame, so it has to come before PopMatrix.
    DrawOutline(selected, outlineColour, lineWidth);
    gl.PopMatrix();
    if (cutout)
        gl.EnableAlphaTest(false, kCutoutAlpha);
}

void Prop::DrawFace(int face, const VECTOR3& a, const VECTOR3& b, const VECTOR3& c, const VECTOR3& d) const
{
    // The texture scale is the highest coordinate on the face: with a scale of (2, 3), corner c
    // gets (2, 3) while corner a stays at (0, 0).
    const PropTexture& texture = GetFace(face);
    const float s = texture.GetScale().v[0];
    const float t = texture.GetScale().v[1];
    GlCalls& gl = GlCalls::Current();
    texture.Bind();
    gl.Begin(GlCalls::Primitive::Quads);
    gl.TexCoord2f(0.0f, 0.0f);
    gl.Vertex3f(a.v[0], a.v[1], a.v[2]);
    gl.TexCoord2f(0.0f, t);
    gl.Vertex3f(b.v[0], b.v[1], b.v[2]);
    gl.TexCoord2f(s, t);
    gl.Vertex3f(c.v[0], c.v[1], c.v[2]);
    gl.TexCoord2f(s, 0.0f);
    gl.Vertex3f(d.v[0], d.v[1], d.v[2]);
    gl.End();
    texture.Unbind();
}

void Prop::DrawOutline(bool selected, const VECTOR3* colourOfOutline, float width) const
{
    using namespace propdrawing_detail;
    // Boxes have edges at all times, black unless selected with a colour given; cut-outs and
    // models have them only while selected.
    if (type != kPropBox && !selected)
        return;
    GlCalls& gl = GlCalls::Current();
    if (selected && colourOfOutline != nullptr)
        gl.Color3f(colourOfOutline->v[0], colourOfOutline->v[1], colourOfOutline->v[2]);
    else
        gl.Color3f(0.0f, 0.0f, 0.0f);
    gl.LineWidth(width);
    const std::array<VECTOR3, 8> c = Corners(size);
    gl.Begin(GlCalls::Primitive::Lines);
    for (const auto& edge : kEdges)
        for (int end : edge)
        {
            const VECTOR3& p = c[static_cast<std::size_t>(end)];
            gl.Vertex3f(p.v[0], p.v[1], p.v[2]);
        }
    gl.End();
    gl.LineWidth(1.0f);
}

void Prop::Draw2D(wxDC& dc, bool plainColours, bool selected, float carrierAngle, VECTOR3 origin)
{
    const float turn = carrierAngle + angle;
    // Only the carrier's angle turns the offset, while the footprint itself turns by both angles,
    // which matches the order of the moves in DrawGL.
    const VECTOR2 turnedOffset = VECTOR2(offset.v[0], offset.v[1]).Rotate(carrierAngle);
    const float cx = origin.v[0] + turnedOffset.v[0] * 100.0f;
    // The page's y runs downwards, hence the minus. With origin (200, 300), offset (1, 2) and a
    // carrier angle of 0, the centre lands at (300, 100).
    const float cy = origin.v[1] - turnedOffset.v[1] * 100.0f;
    if (!selected || plainColours)
    {
        GlobalSettings* settings = GlobalSettings::Instance();
        const wxColour fill = settings->GetColorAllPerformers() ? settings->GetAllPerformersColour() : GetWxColour();
        dc.SetPen(wxPen(fill, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    }
    else
    {
        dc.SetPen(*wxRED_PEN);
        dc.SetBrush(*wxRED_BRUSH);
    }
    const float hx = size.v[0] * 100.0f;
    const float hy = size.v[1] * 100.0f;
    const VECTOR2 corners[4] = {VECTOR2(-hx, -hy), VECTOR2(hx, -hy), VECTOR2(hx, hy), VECTOR2(-hx, hy)};
    wxPoint points[4];
    for (int i = 0; i < 4; ++i)
    {
        // The angle is negated because the downward y axis mirrors the sense of rotation. The
        // points stay relative to the centre, which DrawPolygon adds.
        const VECTOR2 turned = corners[i].Rotate(-turn);
        points[i] = wxPoint(static_cast<int>(turned.v[0]), static_cast<int>(turned.v[1]));
    }
    dc.DrawPolygon(4, points, static_cast<int>(cx), static_cast<int>(cy), wxODDEVEN_RULE);
}

float Prop::GetStandHeight(const VECTOR3& point, const VECTOR3& carrierPosition, float carrierAngle) const
{
    // The result is the height of the prop's top, twice the half extent, or 0 when the prop is not
    // standable or the point is off it.
    if (!standable)
        return 0.0f;
    // Points beyond the footprint's reach from the carrier are off it, without any turning.
    const float reach = std::hypot(offset.v[0], offset.v[1]) + std::hypot(size.v[0], size.v[1]);
    const float dx = point.v[0] - carrierPosition.v[0];
    const float dy = point.v[1] - carrierPosition.v[1];
    // The reach is the offset's length plus the half diagonal, so no corner lies farther out at
    // any angle. Offset (3, 4) and half extents (0.6, 0.8) give 5 + 1 = 6. Comparing squares
    // avoids a root.
    if (dx * dx + dy * dy >= reach * reach)
        return 0.0f;
    const VECTOR2 turnedOffset = VECTOR2(offset.v[0], offset.v[1]).Rotate(carrierAngle);
    const VECTOR2 centre(carrierPosition.v[0] + turnedOffset.v[0], carrierPosition.v[1] + turnedOffset.v[1]);
    // Turning the point back by both angles puts it in the prop's own frame, where the footprint
    // is a plain rectangle. The comparisons are strict, so a point exactly on an edge counts as
    // off.
    const VECTOR2 local = VECTOR2(point.v[0] - centre.v[0], point.v[1] - centre.v[1]).Rotate(-(carrierAngle + angle));
    const bool inside = -size.v[0] < local.v[0] && local.v[0] < size.v[0] && -size.v[1] < local.v[1] &&
                        local.v[1] < size.v[1];
    return inside ? size.v[2] * 2.0f : 0.0f;
}
