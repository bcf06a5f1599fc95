/*
 * Checks a circle form, which lays its dots along a polygon of 45 vertices by default rather than
 * along a true circle. Point 0 is the centre and point 1 the radius point, where the first dot
 * stands. Since the ring is closed, it has as many gaps as dots, and expected counts are the
 * polygon's perimeter divided by the interval in units (0.1875 per pace). The tests also cover
 * limits, inserting across the end of the ring, storage, flips and the link to the circle tool.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "forms/Dot.h"
#include "forms/FormCircle.h"
#include "forms/FormPerformerFixture.h"
#include "forms/FormTestSupport.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

namespace form_circle_test
{
// The interval is set last, once both points are in place, so the dots are laid out on the
// finished circle.
std::shared_ptr<FormCircle> MakeCircle(VECTOR2 centre, VECTOR2 radiusPoint, float interval)
{
    auto circle = std::make_shared<FormCircle>();
    circle->SetName("Form 1 Set 1 Subset 0");
    circle->SetPoint(centre, 0);
    circle->SetPoint(radiusPoint, 1);
    circle->SetRadiusPointPlaced(true);
    circle->SetInterval(interval);
    return circle;
}

// Side length of a 45-sided polygon with radius 2, from 2 r sin(pi / n): about 0.279 units. The
// whole perimeter is then about 12.556, slightly less than the circle's 12.566.
float Chord45()
{
    return 2.0f * 2.0f * std::sin(static_cast<float>(M_PI) / 45.0f);
}
} // namespace form_circle_test

using form_circle_test::MakeCircle;

TEST(FormCircle, DotsFollowThePolygonFromTheRadiusPoint)
{
    auto circle = MakeCircle({1, 1}, {3, 1}, 3.0f);
    ASSERT_EQ(circle->GetVertices().size(), 45u);
    EXPECT_NEAR(circle->GetVertices()[0]->v[0], 3.0f, 1e-5f);
    // 12.556 / 0.5625 = 22.3, rounded down to 22; no dot is added for an end point, as the ring
    // has none.
    EXPECT_EQ(circle->GetNumDots(), 22);
    ASSERT_EQ(circle->GetDotCount(), 22);
    const VECTOR3 first = circle->GetDot(0)->GetPositionVector();
    EXPECT_NEAR(first.v[0], 3.0f, 1e-5f);
    EXPECT_NEAR(first.v[1], 1.0f, 1e-5f);
    // Counter-clockwise: the second dot lies above the radius point.
    EXPECT_GT(circle->GetDot(1)->GetPositionVector().v[1], 1.0f);

    circle->SetNumDots(8);
    // 12.556 / 8 is 1.5695 units, or 8.37 paces.
    EXPECT_NEAR(circle->GetInterval(), 45 * form_circle_test::Chord45() / 8 / 0.1875f, 1e-3f);
    EXPECT_NEAR(circle->GetInterval(), 8.37f, 0.01f);
    ASSERT_EQ(circle->GetDotCount(), 8);
    for (int i = 0; i < 8; ++i)
    {
        const VECTOR3 p = circle->GetDot(i)->GetPositionVector();
        // Dots between two vertices lie on a straight side, up to about 0.005 inside the circle,
        // hence the wider tolerance.
        EXPECT_NEAR(std::hypot(p.v[0] - 1.0f, p.v[1] - 1.0f), 2.0f, 0.02f);
    }
}

TEST(FormCircle, RadiusKeepsTheCountOrTheIntervalAsLocked)
{
    auto circle = MakeCircle({0, 0}, {2, 0}, 3.0f);
    // The argument is ten times the radius in units: 40 gives 4. The perimeter doubles to 25.11,
    // and 25.11 / 0.5625 = 44.6 gives 44 dots.
    circle->SetRadius(40.0);
    EXPECT_NEAR(circle->GetRadius(), 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(circle->GetInterval(), 3.0f);
    EXPECT_EQ(circle->GetNumDots(), 44);
    circle->SetLock(Form::kLockNumDots, true);
    circle->SetRadius(20.0);
    EXPECT_EQ(circle->GetNumDots(), 44);
    // With the count locked, the 44 dots stay on the halved ring and the interval gives way, to
    // about 1.52 paces.
    EXPECT_NEAR(circle->GetInterval(), 45 * form_circle_test::Chord45() / 44 / 0.1875f, 1e-3f);

    circle->SetNumVertices(4);
    EXPECT_EQ(circle->GetVertices().size(), 4u);
    circle->SetNumVertices(1000000); // capped
    EXPECT_EQ(circle->GetNumVertices(), FormCircle::kMaxVertices);

    circle->SetInterval(0.0f);
    EXPECT_EQ(circle->GetNumDots(), 1);
    // A count of zero still leaves one dot, and a lone dot stands on the centre, not on the radius
    // point.
    circle->SetNumDots(0);
    EXPECT_EQ(circle->GetDotCount(), 1);
    EXPECT_EQ(circle->GetDot(0)->GetPositionVector(), VECTOR3(0, 0, 0));
}

TEST(FormCircle, RadiusZeroAndTinyChordsEnd)
{
    // Declared first, so that it is already listening when the forms below are built.
    zeq::test::LogCapture log;
    // Both points coincide, so the radius is zero: no polygon is built, but the form still has one
    // dot.
    auto circle = MakeCircle({0, 0}, {0, 0}, 3.0f);
    EXPECT_TRUE(circle->GetVertices().empty());
    EXPECT_EQ(circle->GetDotCount(), 1);

    // A tiny circle with a fine interval finds its dots by division, not by a long walk.
    auto tiny = MakeCircle({0, 0}, {1e-4f, 0}, 3.0f);
    tiny->SetNumDots(Form::kMaxDots);
    tiny->SetInterval(1e-3f);
    EXPECT_LE(tiny->GetDotCount(), Form::kMaxDots);

    auto fromJson = form_test::ImportJson(
        R"({"type":"circle","points":[[0,0],[0,0]],"numDots":5,"interval":3,
            "dots":[{"position":[0,0,0]},{"position":[0,0,0]},{"position":[0,0,0]},{"position":[0,0,0]},{"position":[0,0,0]}]})");
    ASSERT_TRUE(fromJson);
    // Without vertices FindDots returns early, so the five dots read from the text stay as they
    // are.
    EXPECT_EQ(fromJson->GetDotCount(), 5);
    EXPECT_TRUE(log.Contains("FormCircle::FindDots: _vertexList too small (0 vertices), skipping"));

    // 2000000000 still fits an int, so reading it succeeds and the form's own caps have to bring
    // it down.
    auto huge = std::dynamic_pointer_cast<FormCircle>(
        form_test::ImportJson(R"({"type":"circle","points":[[0,0],[1,0]],"numDots":2000000000,"numVertices":99999999})"));
    ASSERT_TRUE(huge);
    EXPECT_LE(huge->GetNumDots(), Form::kMaxDots);
    EXPECT_LE(huge->GetNumVertices(), FormCircle::kMaxVertices);
}

TEST(FormCircle, InsertingWrapsAroundTheRing)
{
    form_test::RosterFixture roster(3);
    auto circle = MakeCircle({0, 0}, {2, 0}, 3.0f);
    const int n = circle->GetDotCount();
    ASSERT_EQ(n, 22);
    VECTOR3 out;
    // Near the last dot, on the side of dot 0.
    const VECTOR3 last = circle->GetDot(n - 1)->GetPositionVector();
    const VECTOR3 first = circle->GetDot(0)->GetPositionVector();
    // A fifth of the way from dot 21 to dot 0: a range of two starts at 21 and wraps to 0, so its
    // first index is larger than its last.
    circle->FindInsertRange(out, last + (first - last) * 0.2f, 2);
    EXPECT_EQ(circle->GetInsertFirst(), n - 1);
    EXPECT_EQ(circle->GetInsertLast(), 0);

    auto group = roster.Group(0, 2);
    circle->InsertGroup(group.get());
    EXPECT_EQ(circle->GetDot(n - 1)->GetStoredPerformerName(), roster.ids[0]);
    EXPECT_EQ(circle->GetDot(0)->GetStoredPerformerName(), roster.ids[1]);
    // The selection lists the dots in ring order, not sorted by index.
    EXPECT_EQ(circle->GetLastSelection(), (std::vector<int>{n - 1, 0}));
    EXPECT_TRUE(circle->IsNumDotsLocked());

    // Starting on an occupied dot moves on to the next one; an occupied next dot gets a new dot
    // before it.
    circle->FindInsertRange(out, circle->GetDot(n - 1)->GetPositionVector(), 1);
    auto more = roster.Group(2, 1);
    circle->InsertGroup(more.get());
    // Dots 21 and 0 are both taken, so a new dot is put in at index 0. The performer who stood
    // there moves to index 1, and the ring has 23 dots.
    EXPECT_EQ(circle->GetDotCount(), n + 1);
    EXPECT_EQ(circle->GetDot(0)->GetStoredPerformerName(), roster.ids[2]);
    EXPECT_EQ(circle->GetDot(1)->GetStoredPerformerName(), roster.ids[1]);
    EXPECT_EQ(circle->GetNumPerformers(), 3);

    EXPECT_EQ(circle->NextDotIndex(circle->GetDotCount() - 1), 0);
    EXPECT_EQ(circle->PrevDotIndex(0), circle->GetDotCount() - 1);
}

TEST(FormCircle, RoundTripsAndCopies)
{
    auto circle = MakeCircle({1, 2}, {3, 2}, 2.0f);
    circle->SetLock(Form::kLockLength, true);
    auto fromJson = std::dynamic_pointer_cast<FormCircle>(form_test::ImportJson(form_test::EmitJson(*circle)));
    auto fromArchive = std::dynamic_pointer_cast<FormCircle>(form_test::LoadFromText(form_test::SaveToText(*circle)));
    // The same expectations hold for both formats, so each property must survive in JSON as well
    // as in the archive.
    for (const auto& read : {fromJson, fromArchive})
    {
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetPoint(0), VECTOR2(1, 2));
        EXPECT_EQ(read->GetPoint(1), VECTOR2(3, 2));
        EXPECT_EQ(read->GetNumDots(), circle->GetNumDots());
        EXPECT_EQ(read->GetDotCount(), circle->GetDotCount());
        EXPECT_EQ(read->GetNumVertices(), 45);
        EXPECT_TRUE(read->IsLengthLocked());
        EXPECT_TRUE(read->IsRadiusPointPlaced());
    }
    auto copy = std::dynamic_pointer_cast<FormCircle>(circle->Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetVertices().size(), 45u);
    EXPECT_FALSE(copy->GetNotifyPerformerOnDelete());

    zeq::test::LogCapture log;
    circle->SetLock(17, true);
    // The call with 17 must leave the length lock as it was.
    EXPECT_TRUE(circle->IsLengthLocked());
}

TEST(FormCircle, FlipReversesTheOrder)
{
    form_test::RosterFixture roster(1);
    auto circle = MakeCircle({0, 0}, {2, 0}, 3.0f);
    ASSERT_TRUE(circle->PlacePerformerOnDot(roster.ids[0], 1));
    const VECTOR3 pivot(1, 0, 0);
    circle->Flip(0, &pivot);
    // Mirroring at x = 1 turns x into 2 - x, which here swaps the centre and the radius point.
    EXPECT_EQ(circle->GetPoint(0), VECTOR2(2, 0));
    EXPECT_EQ(circle->GetPoint(1), VECTOR2(0, 0));
    // A mirror image would run clockwise, so the dot order is reversed: of 22 dots, dot 1 becomes
    // dot 20.
    EXPECT_EQ(circle->GetDotIndexOfPerformer(roster.ids[0]), circle->GetDotCount() - 2);
}

// Selecting a circle opens the circle tool on it; deselecting tells that tool only.
TEST(FormCircle, SelectionReachesTheCircleTool)
{
    zeq::test::FakeWindowServices windows;
    auto circle = std::make_shared<FormCircle>();
    circle->Select(false);
    EXPECT_TRUE(windows.toolsSet.empty());
    circle->Select(true);
    EXPECT_EQ(windows.toolsSet, (std::vector<int>{FormCircle::kToolId}));
    EXPECT_EQ(windows.Calls("SetCurrentFormOfTool"), 1);
    circle->Deselect();
    EXPECT_EQ(windows.Calls("DeselectFormInTool"), 1);

    // With another tool current, Deselect must not call into it; the count stays at 1.
    windows.toolId = 811;
    circle->Deselect();
    EXPECT_EQ(windows.Calls("DeselectFormInTool"), 1);
    // The current tool won't make way, so the circle tool never becomes current and must not be
    // handed the form.
    windows.toolRefusesToClose = true;
    circle->Select(true);
    EXPECT_EQ(windows.Calls("SetCurrentFormOfTool"), 1) << "the circle tool did not open";
}
