/*
 * Checks that a curve form keeps its path length, dot interval and dot count consistent through
 * setters, node drags and both storage formats. The tests start from a straight two-node path,
 * where x alone tells how far along a dot lies. One pace is 0.1875 units, so the usual 1.875-unit
 * path is 10 paces long and the expected counts follow by division. A dot also stands on the start
 * point, which makes the count one more than the number of gaps.
 */
#include <gtest/gtest.h>

#include "forms/Dot.h"
#include "forms/FormBezier.h"
#include "forms/FormTestSupport.h"
#include "foundation/Bezier.h"

namespace form_bezier_test
{
using form_test::IdentitySnap;

// A curve form on a straight path from (0, 0) to (length, 0).
std::shared_ptr<FormBezier> StraightCurve(float length)
{
    auto curve = std::make_shared<FormBezier>(3.0f);
    curve->AddNode(VECTOR3(0.0f, 0.0f, 0.0f));
    curve->AddNode(VECTOR3(length, 0.0f, 0.0f));
    return curve;
}

std::vector<float> Xs(const Form& form)
{
    std::vector<float> xs;
    for (const Dot* dot : form.GetDots())
        xs.push_back(dot->GetPositionVector().v[0]);
    return xs;
}

TEST(FormBezier, IntervalAndDotCount)
{
    auto curve = StraightCurve(1.875f);
    // Three paces are 0.5625 units; 1.875 / 0.5625 = 3.33 gives three whole gaps and four dots, so
    // the last dot stops at 1.6875, short of the end.
    curve->SetInterval(3.0f);
    ASSERT_EQ(curve->GetNumDots(), 4);
    const std::vector<float> xs = Xs(*curve);
    ASSERT_EQ(xs.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(xs[static_cast<std::size_t>(i)], 1.875f * 0.3f * static_cast<float>(i), 1e-4f);

    // Setting the count spreads the dots up to the end point: 10 paces over three gaps give
    // 3.3333.
    curve->SetNumDots(4);
    EXPECT_NEAR(curve->GetInterval(), 3.3333f, 1e-3f);
    EXPECT_NEAR(Xs(*curve).back(), 1.875f, 1e-4f);

    curve->SetInterval(2.5f);
    EXPECT_EQ(curve->GetNumDots(), 5);
    EXPECT_NEAR(Xs(*curve).back(), 1.875f, 1e-4f);

    // One dot leaves no gap, so the interval becomes the whole length of 10 paces.
    curve->SetNumDots(1);
    EXPECT_NEAR(curve->GetInterval(), 10.0f, 1e-4f);
    EXPECT_EQ(curve->GetDotCount(), 1);

    // An interval of zero is stored as given, not raised to the minimum, and leaves one dot.
    curve->SetInterval(0.0f);
    EXPECT_EQ(curve->GetDotCount(), 1);
    EXPECT_EQ(curve->GetInterval(), 0.0f);

    // Bounded: no finer interval than the minimum, no more dots than the cap.
    curve->SetInterval(1e-12f);
    EXPECT_FLOAT_EQ(curve->GetInterval(), Form::kMinInterval);
    curve->SetNumDots(1 << 30);
    EXPECT_EQ(curve->GetDotCount(), Form::kMaxDots);
    // The surplus piles up on the end point.
    EXPECT_NEAR(Xs(*curve).back(), 1.875f, 1e-4f);
}

TEST(FormBezier, NodeDragsFollowTheLocks)
{
    IdentitySnap snap;
    auto curve = StraightCurve(1.875f);
    curve->SetInterval(3.0f);
    // The last entry is the index of the dragged node, here the end of the path.
    const int node[] = {0, 0, Bezier::kPickNode, 1};

    // Interval locked (the default): the dot count follows the length.
    curve->DragPickedPoint(3.75, 0.0, 4, node);
    EXPECT_FLOAT_EQ(curve->GetInterval(), 3.0f);
    // 3.75 / 0.5625 = 6.67, so six whole gaps and seven dots.
    EXPECT_EQ(curve->GetNumDots(), 7);

    // Dot count locked, as after a group insertion: the spacing stretches.
    curve->SetLock(Form::kLockNumDots, true);
    curve->SetLock(Form::kLockInterval, false);
    curve->DragPickedPoint(7.5, 0.0, 4, node);
    EXPECT_EQ(curve->GetNumDots(), 7);
    // Seven dots have six gaps: 7.5 / 6 = 1.25 units, or 6.67 paces.
    EXPECT_NEAR(curve->GetInterval(), 7.5f / 6.0f / 0.1875f, 1e-3f);
    EXPECT_NEAR(Xs(*curve).back(), 7.5f, 1e-3f);
}

TEST(FormBezier, JsonRoundTrip)
{
    auto curve = StraightCurve(1.875f);
    curve->AddNode(VECTOR3(1.875f, 2.0f, 0.0f));
    curve->SetInterval(2.0f);
    // The interval lock is on by default, so both locks are set when the form is written.
    curve->SetLock(Form::kLockNumDots, true);
    curve->SetName("Form 0 Set 1 Subset 0");
    auto read = std::dynamic_pointer_cast<FormBezier>(form_test::ImportJson(form_test::EmitJson(*curve)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), "Form 0 Set 1 Subset 0");
    EXPECT_FLOAT_EQ(read->GetInterval(), 2.0f);
    EXPECT_EQ(read->GetNumDots(), curve->GetNumDots());
    EXPECT_TRUE(read->IsNumDotsLocked());
    EXPECT_TRUE(read->IsIntervalLocked());
    ASSERT_EQ(read->GetPath()->GetNodeCount(), 3);
    EXPECT_NEAR(read->GetPath()->GetNodePosition(2)->v[1], 2.0f, 1e-5f);
    const std::vector<float> a = Xs(*curve);
    const std::vector<float> b = Xs(*read);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NEAR(a[i], b[i], 1e-4f);

    // Without a path: an empty path and the stored dots.
    auto bare = std::dynamic_pointer_cast<FormBezier>(
        form_test::ImportJson(R"({"type":"bezier","numDots":-4,"dots":[{"performerId":"","position":[1,2]}]})"));
    ASSERT_TRUE(bare);
    // The count follows the one stored dot, not the numDots of -4, and the missing third
    // coordinate reads as 0.
    EXPECT_EQ(bare->GetPath()->GetNodeCount(), 0);
    ASSERT_EQ(bare->GetDotCount(), 1);
    EXPECT_EQ(bare->GetDot(0)->GetPositionVector(), VECTOR3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(bare->GetNumDots(), 1);
}

TEST(FormBezier, ArchiveRoundTrip)
{
    auto curve = StraightCurve(1.875f);
    curve->SetNumDots(4);
    curve->SetLock(Form::kLockInterval, false);
    const auto read = std::dynamic_pointer_cast<FormBezier>(form_test::LoadFromText(form_test::SaveToText(*curve)));
    ASSERT_TRUE(read);
    // Compared without a tolerance: the archive text has to give back the float unchanged.
    EXPECT_EQ(read->GetInterval(), curve->GetInterval());
    EXPECT_EQ(read->GetNumDots(), 4);
    EXPECT_FALSE(read->IsIntervalLocked());
    ASSERT_EQ(read->GetPath()->GetNodeCount(), 2);
    EXPECT_EQ(*read->GetPath()->GetNodePosition(1), VECTOR3(1.875f, 0.0f, 0.0f));
    EXPECT_EQ(Xs(*read), Xs(*curve));
}
} // namespace form_bezier_test
