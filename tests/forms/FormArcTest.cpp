/*
 * Checks an arc form whose geometry is derived from four control points: index 0 is the centre, 1
 * the start, 2 the end and 3 the point the arc passes through. The tests build their arcs either
 * by replaying a creation drag or by setting three points and deriving the centre and angle from
 * them. They then move a point, change a count or interval, or flip the arc, and check that
 * centre, angle, vertices and dots follow. The last tests store an arc as JSON or as an archive
 * and compare what is read back, including input with too few points.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "forms/Dot.h"
#include "forms/FormArc.h"
#include "forms/FormTestSupport.h"
#include "support/TestSupport.h"

namespace form_arc_test
{
using form_test::IdentitySnap;

// Compares only the x and y components, within an absolute tolerance, so a call site can give
// plain numbers.
void ExpectNear(const VECTOR2& p, float x, float y, float tolerance = 1e-4f)
{
    EXPECT_NEAR(p.v[0], x, tolerance);
    EXPECT_NEAR(p.v[1], y, tolerance);
}

// An arc created as the arc tool creates one, with the end point dragged to (x, y).
std::shared_ptr<FormArc> CreateByDrag(float x, float y)
{
    auto arc = std::make_shared<FormArc>();
    arc->SetCreating(true);
    for (int i : {2, 1, 0})
        arc->SetControlPoint(VECTOR2(0.0f, 0.0f), i);
    // The through point starts away from the other three, so that with start (0, 0) and end (2, 0)
    // the three points define a real circle.
    arc->SetControlPoint(VECTOR2(1.0f, 1.0f), 3);
    arc->SetPointsDefined(true);
    arc->Select(false);
    arc->SetInterval(arc->GetInterval());
    // The third entry of the pick names says which handle is dragged; the 3 passed below is the
    // length of this array.
    const int names[] = {0, 0, FormArc::kPickEnd};
    arc->DragPickedPoint(x, y, 3, names);
    // Creation mode ends only after the drag, so the end point is moved while the arc still counts
    // as being created.
    arc->SetCreating(false);
    return arc;
}

// An arc with the three points set directly and its geometry derived from them.
std::shared_ptr<FormArc> ArcThrough(VECTOR2 start, VECTOR2 end, VECTOR2 through)
{
    auto arc = std::make_shared<FormArc>();
    arc->SetControlPoint(start, 1);
    arc->SetControlPoint(end, 2);
    arc->SetControlPoint(through, 3);
    // The centre comes first because the sweep angle is measured around it. Neither is given by
    // the caller.
    arc->UpdateCentreFromPoints();
    arc->UpdateArcAngle();
    arc->SetPointsDefined(true);
    arc->SetInterval(3.0f);
    return arc;
}

TEST(FormArc, CreationDragGivesAHalfCircleOverTheChord)
{
    IdentitySnap snap;
    auto arc = CreateByDrag(2.0f, 0.0f);
    // (0, 0), (2, 0) and (1, 1) all lie at distance 1 from (1, 0). Going from the start over the
    // top to the end is clockwise, which gives the negative angle.
    ExpectNear(arc->GetControlPoint(0), 1.0f, 0.0f);
    ExpectNear(arc->GetControlPoint(3), 1.0f, 1.0f);
    EXPECT_NEAR(arc->GetArcAngle(), -180.0f, 1e-3f);
    const auto& vertices = arc->GetVertices();
    // 45 vertices make 44 steps, so index 22 is exactly halfway, at the top of the half circle.
    ASSERT_EQ(vertices.size(), 45u);
    ExpectNear(*vertices.front(), 0.0f, 0.0f);
    ExpectNear(*vertices[22], 1.0f, 1.0f);
    ExpectNear(*vertices.back(), 2.0f, 0.0f);
    // Dots run from the start point at the interval along the polyline.
    ASSERT_GE(arc->GetDotCount(), 2);
    EXPECT_EQ(arc->GetDotCount(), arc->GetNumDots());
    EXPECT_NEAR(arc->GetDot(0)->GetPositionVector().v[0], 0.0f, 1e-5f);
}

TEST(FormArc, DraggingTheThroughPointMovesTheCentreAlongTheBisector)
{
    IdentitySnap snap;
    auto arc = CreateByDrag(2.0f, 0.0f);
    const int names[] = {0, 0, FormArc::kPickThrough};
    arc->DragPickedPoint(1.0, 0.5, 3, names);
    EXPECT_NEAR(arc->GetControlPoint(0).v[0], 1.0f, 1e-5f);
    // The centre stays on x = 1 at equal distance from (0, 0) and (1, 0.5): 1 + y² = (0.5 - y)²
    // gives y = -0.75, a radius of 1.25.
    EXPECT_NEAR(arc->GetControlPoint(0).v[1], -0.75f, 1e-5f);
    // The start point moves alone: the through point stays.
    const int start[] = {0, 0, FormArc::kPickStart};
    arc->DragPickedPoint(-1.0, 0.0, 3, start);
    ExpectNear(arc->GetControlPoint(3), 1.0f, 0.5f);
}

TEST(FormArc, CollinearPoints)
{
    // All on one horizontal line: centre on the start point, radius 0, one dot there.
    auto flat = ArcThrough({0.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, 0.0f});
    ExpectNear(flat->GetControlPoint(0), 0.0f, 0.0f);
    for (const VECTOR2* v : flat->GetVertices())
        ExpectNear(*v, 0.0f, 0.0f);
    EXPECT_EQ(flat->GetNumDots(), 1);
    EXPECT_EQ(flat->GetDotCount(), 1);

    // On a sloped line the centre falls on the y axis at the start-end bisector's intercept, and a
    // through point on the chord sweeps counter-clockwise.
    auto sloped = ArcThrough({0.0f, 0.0f}, {2.0f, 2.0f}, {1.0f, 1.0f});
    // The bisector of (0, 0) and (2, 2) passes through (1, 1) with slope -1, so it meets the y
    // axis at 2.
    ExpectNear(sloped->GetControlPoint(0), 0.0f, 2.0f);
    EXPECT_GE(sloped->GetArcAngle(), 0.0f);
}

TEST(FormArc, DotCountAndIntervalFollowEachOther)
{
    IdentitySnap snap;
    auto arc = CreateByDrag(2.0f, 0.0f);
    arc->SetNumDots(1);
    // A single dot has no neighbour to set the spacing, so the interval comes from the whole
    // length: about 3.14 / 0.1875, or 16.8.
    EXPECT_NEAR(arc->GetInterval(), arc->GetArcLength() / 0.1875f, 1e-3f);
    ASSERT_EQ(arc->GetDotCount(), 1);
    EXPECT_NEAR(arc->GetDot(0)->GetPositionVector().v[0], 0.0f, 1e-5f);

    // More dots than fit: the one within a chord past the end sits on the end point, no more follow.
    arc->SetNumDots(5);
    // Feeding back the interval that five dots produced must not yield a sixth dot.
    const float spacing = arc->GetInterval();
    arc->SetInterval(spacing);
    EXPECT_LE(arc->GetDotCount(), 5);

    // Out-of-range requests are bounded.
    arc->SetInterval(1e-9f);
    EXPECT_FLOAT_EQ(arc->GetInterval(), Form::kMinInterval);
    EXPECT_LE(arc->GetNumDots(), Form::kMaxDots);
    arc->SetNumDots(1 << 30);
    EXPECT_EQ(arc->GetNumDots(), Form::kMaxDots);
    arc->SetNumVertices(1 << 30);
    EXPECT_EQ(arc->GetNumVertices(), FormArc::kMaxVertices);
}

TEST(FormArc, FlippingTwiceRestoresPointsAndAngle)
{
    IdentitySnap snap;
    auto arc = CreateByDrag(2.0f, 0.0f);
    const int names[] = {0, 0, FormArc::kPickThrough};
    // Lowering the through point makes the arc shallower than a half circle and puts its centre
    // off the chord, so the flips act on a less symmetric shape.
    arc->DragPickedPoint(1.0, 0.5, 3, names);
    VECTOR2 before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = arc->GetControlPoint(i);
    const float angle = arc->GetArcAngle();
    const VECTOR3 about(0.3f, 0.7f, 0.0f);
    for (int axis : {0, 1})
    {
        // One flip reverses the sweep direction, hence the negated angle. The second flip also
        // puts the arc back for the next axis, so both axes are compared with the same starting
        // points.
        arc->Flip(axis, &about);
        EXPECT_FLOAT_EQ(arc->GetArcAngle(), -angle);
        arc->Flip(axis, &about);
        EXPECT_FLOAT_EQ(arc->GetArcAngle(), angle);
        for (int i = 0; i < 4; ++i)
            ExpectNear(arc->GetControlPoint(i), before[i].v[0], before[i].v[1], 1e-5f);
    }
}

TEST(FormArc, JsonRoundTrip)
{
    IdentitySnap snap;
    auto arc = CreateByDrag(2.0f, 0.0f);
    // The two locks get opposite values, so mixing them up on reading would show.
    arc->SetLock(Form::kLockNumDots, true);
    arc->SetLock(Form::kLockInterval, false);
    arc->SetNumVertices(31);
    arc->SetNumDots(7);
    arc->SetName("Form 1 Set 2 Subset 0");
    const std::string text = form_test::EmitJson(*arc);
    auto read = std::dynamic_pointer_cast<FormArc>(form_test::ImportJson(text));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), "Form 1 Set 2 Subset 0");
    for (int i = 0; i < 4; ++i)
        ExpectNear(read->GetControlPoint(i), arc->GetControlPoint(i).v[0], arc->GetControlPoint(i).v[1]);
    EXPECT_FLOAT_EQ(read->GetInterval(), arc->GetInterval());
    EXPECT_EQ(read->GetNumDots(), 7);
    EXPECT_EQ(read->GetNumVertices(), 31);
    EXPECT_TRUE(read->IsNumDotsLocked());
    EXPECT_FALSE(read->IsIntervalLocked());
    EXPECT_NEAR(read->GetArcAngle(), arc->GetArcAngle(), 1e-3f);
    // The dots are not only counted: each position must match, which also covers the interval and
    // the polyline they are laid along.
    ASSERT_EQ(read->GetDotCount(), arc->GetDotCount());
    for (int i = 0; i < read->GetDotCount(); ++i)
    {
        const VECTOR3 a = arc->GetDot(i)->GetPositionVector();
        const VECTOR3 b = read->GetDot(i)->GetPositionVector();
        EXPECT_NEAR(a.v[0], b.v[0], 1e-4f);
        EXPECT_NEAR(a.v[1], b.v[1], 1e-4f);
    }
    // The tremolan object holds the base flag and the arc's locks together.
    EXPECT_NE(text.find("\"tremolan\":{\"notifyPerformerOnDelete\":true,\"numDotsIsLocked\":true"),
              std::string::npos);
}

TEST(FormArc, JsonWithoutUsablePoints)
{
    zeq::test::LogCapture log;
    auto none = std::dynamic_pointer_cast<FormArc>(form_test::ImportJson(R"({"type":"arc","dots":[]})"));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->ArePointsDefined());
    EXPECT_TRUE(none->GetVertices().empty());
    EXPECT_TRUE(log.Contains("FormArc::FindDots: _vertexList too small (0 vertices), skipping"));
    // Even with no polyline to follow, the form still ends up with one dot.
    EXPECT_EQ(none->GetDotCount(), 1);

    // Three points instead of four are rejected as a whole: control point 1 stays at the origin
    // rather than becoming (2, 2). The oversized counts still fit an int and are cut to the
    // limits.
    auto three = std::dynamic_pointer_cast<FormArc>(
        form_test::ImportJson(R"({"type":"arc","points":[[1,1],[2,2],[3,3]],"numDots":100000000,"numVertices":2000000000})"));
    ASSERT_TRUE(three);
    EXPECT_FALSE(three->ArePointsDefined());
    ExpectNear(three->GetControlPoint(1), 0.0f, 0.0f);
    EXPECT_EQ(three->GetNumDots(), Form::kMaxDots);
    EXPECT_EQ(three->GetNumVertices(), FormArc::kMaxVertices);
}

TEST(FormArc, ArchiveRoundTripKeepsTheStoredVertices)
{
    IdentitySnap snap;
    auto arc = CreateByDrag(2.0f, 0.0f);
    // Highlighting before saving shows that the look is not carried over: the arc read back is
    // white, one unit wide and in the normal state.
    arc->Highlight();
    const auto read = std::dynamic_pointer_cast<FormArc>(form_test::LoadFromText(form_test::SaveToText(*arc)));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->GetVertices().size(), arc->GetVertices().size());
    // Exact equality, unlike the tolerances in the JSON test: the archive must return the very
    // same values.
    for (std::size_t i = 0; i < read->GetVertices().size(); ++i)
        EXPECT_EQ(*read->GetVertices()[i], *arc->GetVertices()[i]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read->GetControlPoint(i), arc->GetControlPoint(i));
    EXPECT_EQ(read->GetArcAngle(), arc->GetArcAngle());
    EXPECT_EQ(read->GetNumDots(), arc->GetNumDots());
    EXPECT_TRUE(read->ArePointsDefined());
    EXPECT_EQ(read->GetColour(), VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(read->GetLineWidth(), 1.0f);
    EXPECT_EQ(read->GetState(), Form::kStateNormal);
}
} // namespace form_arc_test
