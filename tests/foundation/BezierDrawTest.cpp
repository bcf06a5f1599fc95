/*
 * Draws a path into a GlRecorder, which stands in for OpenGL, and checks what was recorded: lists
 * of hit names in selection mode, shapes and calls in render mode. Both tests share a three node
 * path with one curve and one line, and PickPass runs nodes and then handles and segments over it.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "foundation/Bezier.h"
#include "platform/GlRecorder.h"

namespace bezier_draw_test
{
// (0,0) curved to (1,1) straight to (2,0).
Bezier CurveThenLine()
{
    std::vector<VECTOR3*> points{new VECTOR3(0, 0, 0), new VECTOR3(1, 1, 0), new VECTOR3(2, 0, 0)};
    Bezier path(3, points);
    path.SetAutoAdjust(false);
    // Type 3 makes segment 0 a curve with two handles; segment 1 keeps the straight type it was
    // built with.
    path.SetSegmentTypeAfter(3, 0);
    return path;
}

// The pass an owner makes: its own level, the nodes, then handles and segments.
std::vector<std::vector<unsigned>> PickPass(GlRecorder& gl, const Bezier& path, int mode)
{
    gl.Reset();
    // glLoadName replaces the top of the name stack and is an error on an empty one, so a
    // placeholder must be pushed before drawing.
    gl.PushName(0);
    Bezier::DrawNodes(0, path, mode, true);
    Bezier::DrawWithHandles(0, path, true, mode);
    gl.PopName();
    // Both depths back at zero show that the drawing functions pop whatever they push.
    EXPECT_EQ(gl.GetNameDepth(), 0u);
    EXPECT_EQ(gl.GetMatrixDepth(), 0);
    return gl.GetHitNames();
}

bool HasHit(const std::vector<std::vector<unsigned>>& hits, const std::vector<unsigned>& names)
{
    return std::find(hits.begin(), hits.end(), names) != hits.end();
}

bool AnyHandleHit(const std::vector<std::vector<unsigned>>& hits)
{
    return std::any_of(hits.begin(), hits.end(), [](const auto& h) { return !h.empty() && h[0] == Bezier::kPickHandle; });
}

TEST(BezierDrawing, SelectPassNamesHandlesOnlyOfASelectedPath)
{
    GlRecorder gl;
    Bezier path = CurveThenLine();

    // A hit list starts with the kind of part: {0, n} is node n, {3, s} is segment s, and {1, s,
    // h} is handle h of segment s.
    const auto normal = PickPass(gl, path, GlCalls::kSelectMode);
    EXPECT_FALSE(AnyHandleHit(normal));
    for (unsigned node : {0u, 1u, 2u})
        EXPECT_TRUE(HasHit(normal, {0, node}));
    EXPECT_TRUE(HasHit(normal, {3, 0}));
    EXPECT_TRUE(HasHit(normal, {3, 1}));

    path.SetStateSelected();
    const auto selected = PickPass(gl, path, GlCalls::kSelectMode);
    EXPECT_TRUE(HasHit(selected, {1, 0, 0}));
    EXPECT_TRUE(HasHit(selected, {1, 0, 1}));
    EXPECT_FALSE(HasHit(selected, {1, 1, 0})); // the straight segment has no handles
    EXPECT_TRUE(HasHit(selected, {3, 0}));
    // Selecting the path adds exactly the two handles of the curve; the other hits stay the same
    // in number.
    EXPECT_EQ(selected.size(), normal.size() + 2);

    // Hidden handles give no names even on a selected path.
    gl.Reset();
    gl.PushName(0);
    // The path is still selected here, so the third argument alone keeps the handles out.
    Bezier::DrawWithHandles(0, path, false, GlCalls::kSelectMode);
    gl.PopName();
    EXPECT_FALSE(AnyHandleHit(gl.GetHitNames()));
}

TEST(BezierDrawing, RenderPassDrawsHandleLinesAndTheCurrentSegmentWide)
{
    GlRecorder gl;
    Bezier path = CurveThenLine();
    path.SetLineWidth(2);
    path.SetColour(VECTOR4(0.5f, 0.25f, 1, 1));
    path.SetStateSelected();
    path.SetCurrentSegment(1);
    PickPass(gl, path, GlCalls::kRenderMode);
    const auto& drawn = gl.GetDrawn();
    const auto count = [&](const std::string& what) {
        return std::count_if(drawn.begin(), drawn.end(), [&](const GlRecorder::Drawn& d) { return d.what == what; });
    };
    EXPECT_EQ(count("node marble"), 3);
    EXPECT_EQ(count("control marble"), 2);
    EXPECT_EQ(count("strip"), 1);
    EXPECT_EQ(count("lines"), 3); // two handle lines and the straight segment
    const auto strip = std::find_if(drawn.begin(), drawn.end(), [](const GlRecorder::Drawn& d) { return d.what == "strip"; });
    // The curve is drawn with one vertex for each of its 150 samples.
    EXPECT_EQ(strip->vertexCount, 150);

    const auto& calls = gl.GetCalls();
    // These colour values are exact in binary, so their printed form can be compared as text.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Color4f(0.5, 0.25, 1, 1)"), calls.end());
    // A path width of 2 must give a call with 3 for the current segment. The call list does not
    // tell which shape the width was used for.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "LineWidth(3)"), calls.end());
    // No per-node names outside selection mode.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LoadName(2)"), 0);

    // Without ends, only the inner node is drawn.
    gl.Reset();
    gl.PushName(0);
    Bezier::DrawNodes(0, path, GlCalls::kRenderMode, false);
    EXPECT_EQ(gl.GetDrawn().size(), 1u);
}

} // namespace bezier_draw_test
