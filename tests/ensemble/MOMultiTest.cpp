/*
 * Checks a motion chained from several sub-paths. The legs carry the fraction of the set at which
 * they end, and the chain uses those fractions to choose which leg answers for a requested
 * fraction. The tests cover that lookup and its logged failures, what cloning, splitting and
 * assigning leave behind, drawing for selection, and loading a stored chain, both intact and with
 * a damaged count.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/Archive.h"

#include "ensemble/MOBezier.h"
#include "ensemble/MOMulti.h"
#include "ensemble/MORotate.h"
#include "platform/GlRecorder.h"
#include "support/TestSupport.h"

namespace multi_motion_test
{
// percentOfSet is the running fraction at which the leg ends, not the leg's own share: two equal
// legs get 0.5 and 1.0.
std::unique_ptr<MotionObject> Leg(const VECTOR3& from, const VECTOR3& to, float percentOfSet)
{
    auto leg = std::make_unique<MOBezier>();
    leg->SetStartPoint(from);
    leg->SetEndPoint(to);
    leg->SetPercentOfSet(percentOfSet);
    return leg;
}

TEST(MOMulti, EmptyChainLogsAndAnswersZero)
{
    MOMulti multi;
    zeq::test::LogCapture log;
    EXPECT_EQ(multi.GetAngleAt(0.5f), 0.0f);
    EXPECT_TRUE(log.Contains("MOMulti::GetAngleAt: no paths in the list")) << log.Text();
    // Starting from (5, 5, 5) shows that the failed lookup writes zeros instead of leaving the
    // point alone.
    VECTOR3 p(5, 5, 5);
    multi.GetPointAt(p, 0.5f);
    EXPECT_EQ(p, VECTOR3(0, 0, 0));
    EXPECT_TRUE(log.Contains("MOMulti::GetPointAt: Could not find requested percent: 0.5")) << log.Text();
    EXPECT_EQ(log.Count(wxLOG_Error), 2);
    EXPECT_EQ(multi.GetLength(), 0.0f);
}

TEST(MOMulti, SubPathsAnswerWithTheUnscaledPercent)
{
    MOMulti multi;
    multi.AddPath(Leg(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0), 0.5f));
    multi.AddPath(Leg(VECTOR3(0, 0, 0), VECTOR3(0, 10, 0), 1.0f));
    VECTOR3 p;
    multi.GetPointAt(p, 0.3f);
    EXPECT_EQ(p, VECTOR3(3, 0, 0));
    // The leg receives the chain's fraction as it is: 0.7 falls to the second leg, which answers 7
    // of its 10 units. Rescaling to (0.7 - 0.5) / 0.5 would give 4.
    multi.GetPointAt(p, 0.7f);
    EXPECT_EQ(p, VECTOR3(0, 7, 0));
    multi.GetPointAt(p, 1.0f);
    EXPECT_EQ(p, VECTOR3(0, 10, 0));
    // Headings run 90 for +x and 180 for +y, so the value tells which leg answered.
    EXPECT_FLOAT_EQ(multi.GetAngleAt(0.0f), 90.0f);
    EXPECT_FLOAT_EQ(multi.GetAngleAt(0.3f), 90.0f);
    EXPECT_FLOAT_EQ(multi.GetAngleAt(0.7f), 180.0f);
    EXPECT_FLOAT_EQ(multi.GetAngleAt(1.0f), 180.0f);
    EXPECT_FLOAT_EQ(multi.GetLength(), 20.0f);
    EXPECT_FLOAT_EQ(multi.GetLengthBetween(0.0f, 0.5f), 10.0f);

    zeq::test::LogCapture log;
    EXPECT_EQ(multi.GetAngleAt(1.5f), 0.0f);
    EXPECT_TRUE(log.Contains("Could not find requested percent")) << log.Text();
}

TEST(MOMulti, CloneSplitAndAssignmentCopyNothing)
{
    MOMulti multi;
    multi.AddPath(Leg(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0), 1.0f));
    multi.SetCounts(12);
    const auto clone = std::dynamic_pointer_cast<MOMulti>(multi.Clone());
    ASSERT_TRUE(clone);
    // The clone is a new empty chain with 8 counts, not the 12 set above.
    EXPECT_EQ(clone->GetPathCount(), 0u);
    EXPECT_EQ(clone->GetCounts(), 8);
    const auto split = std::dynamic_pointer_cast<MOMulti>(multi.SplitAt(0.5f));
    ASSERT_TRUE(split);
    EXPECT_EQ(split->GetPathCount(), 0u);
    EXPECT_EQ(multi.GetPathCount(), 1u);

    MOMulti other;
    other.SetCounts(3);
    // Assigning through the base reference must leave both the counts and the paths of the target
    // alone.
    MotionObject& target = multi;
    target = other;
    EXPECT_EQ(multi.GetCounts(), 12);
    EXPECT_EQ(multi.GetPathCount(), 1u);
}

TEST(MOMulti, DrawsEachSubPathUnderItsIndex)
{
    MOMulti multi;
    multi.AddPath(Leg(VECTOR3(0, 0, 0), VECTOR3(10, 0, 0), 0.5f));
    multi.AddPath(Leg(VECTOR3(10, 0, 0), VECTOR3(10, 10, 0), 1.0f));
    GlRecorder gl;
    multi.Draw(GlCalls::kSelectMode, false);
    EXPECT_EQ(gl.GetNameDepth(), 0u);
    std::vector<unsigned> seen;
    for (const auto& names : gl.GetHitNames())
    {
        // The outermost name of a hit is the sub-path's index, so a hit without names would make
        // names[0] invalid.
        ASSERT_GE(names.size(), 1u);
        seen.push_back(names[0]);
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), 0u), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 1u), seen.end());
}
TEST(MOMulti, StoredChainOfTwoKinds)
{
    std::ifstream in(zeq::test::FixturePath("ensemble/motion/multi-v0.txt"));
    auto ar = zeq::archive::OpenForReading(in);
    const auto multi = std::dynamic_pointer_cast<MOMulti>(MotionObject::LoadThisMO(*ar));
    ASSERT_TRUE(multi);
    EXPECT_EQ(multi->GetSubset(), 1);
    EXPECT_EQ(multi->GetCounts(), 8);
    ASSERT_EQ(multi->GetPathCount(), 2u);
    EXPECT_TRUE(dynamic_cast<const MORotate*>(multi->GetPath(0)));
    EXPECT_TRUE(dynamic_cast<const MOBezier*>(multi->GetPath(1)));
    EXPECT_FLOAT_EQ(multi->GetPath(0)->GetPercentOfSet(), 0.5f);
    VECTOR3 p;
    multi->GetPointAt(p, 0.0f);
    EXPECT_EQ(p, VECTOR3(1, 0, 0));
    multi->GetPointAt(p, 1.0f);
    EXPECT_EQ(p, VECTOR3(0, 3, 0));
}
TEST(MOMulti, AbsurdStoredCountIsAnArchiveError)
{
    std::ifstream in(zeq::test::FixturePath("ensemble/motion/multi-v0.txt"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string head = "20 2 0 0 2 0 ";
    // The replacement below works by position, so a fixture with another layout must stop the test
    // here.
    ASSERT_EQ(text.find(head), 26u);
    text.replace(26, head.size(), "20 2 0 0 999999999 0 ");
    std::istringstream damaged(text);
    auto ar = zeq::archive::OpenForReading(damaged);
    EXPECT_THROW(MotionObject::LoadThisMO(*ar), boost::archive::archive_exception);
}
} // namespace multi_motion_test
