/*
 * Checks the ordered list of motion objects that carries one set's movement: how counts turn into
 * shares of the set, how a count or a percent finds its object, and how the list passes through
 * JSON and archives. Many tests build a control with Fill, which turns short Move rows into Bezier
 * objects and then computes the shares. Lookups by percent rest on those shares, so a test that
 * adds objects afterwards computes them again. The JSON tests import parsed text under a fixture,
 * because a set's length comes from the set list singleton. The archive tests write to a string
 * and compare what a second control reads back.
 */
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/Archive.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountEvent.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MORotate.h"
#include "ensemble/MotionControl.h"
#include "platform/GlRecorder.h"
#include "support/TestSupport.h"

namespace motion_control_test
{
// Filled by position in the test tables, so the two defaulted members stay last: {{0, 0, 0}, {4,
// 0, 0}, 4} is a four-count move of subset 0 that is not a hold.
struct Move
{
    VECTOR3 from;
    VECTOR3 to;
    int counts;
    int subset = 0;
    bool hold = false;
};

// Only the two end points are given. The tests rely on the curve between them being straight and
// evenly covered, so that half of a move from x = 0 to x = 4 is x = 2.
std::shared_ptr<MotionObject> StraightMove(const Move& m)
{
    auto mo = MotionObject::Create(MotionObject::kTypeBezier);
    mo->SetStartPoint(m.from);
    mo->SetEndPoint(m.to);
    mo->SetCounts(m.counts);
    mo->SetSubset(m.subset);
    mo->SetSubhold(m.hold);
    return mo;
}

void Fill(MotionControl& control, const std::vector<Move>& moves)
{
    MotionControl::MotionList list;
    for (const Move& m : moves)
        list.push_back(StraightMove(m));
    control.SetMotionObjects(list);
    // Shares can only be worked out once the list is in place. Passing the list's own total means
    // the last object has no gap to fill: 4 and 4 counts give shares 0.5 and 1.0.
    control.CalculatePercentOfSet(control.GetTotalCounts());
}

VECTOR3 PointAtPercent(const MotionControl& control, float percent)
{
    VECTOR3 p;
    control.GetPointAtPercent(p, percent);
    return p;
}

// Uses EXPECT because gtest's ASSERT macros need a void function. Bad text marks the test as
// failed, but the document is still returned and the test goes on.
zeq::json::Document ParseSet(const char* text)
{
    zeq::json::Document doc;
    doc.Parse(text);
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}

// A set list of the given sets for the duration of a test.
class MotionControlSets : public ::testing::Test
{
protected:
    // The position in the list is the setId that the JSON texts refer to: after UseSets({16, 12}),
    // setId 1 is the set of 12 counts. Clearing first keeps those positions starting at 0.
    void UseSets(std::initializer_list<int> counts)
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        sets->ClearSetList();
        for (int c : counts)
            sets->AddNewSet(c, -1, false, true);
    }
    // The singleton outlives the test, so sets left here would give later tests in the same
    // process other set lengths.
    void TearDown() override { DrillSetListSingleton::Instance()->ClearSetList(); }
};

TEST(MotionControl, NewControlHasOneDefaultBezier)
{
    MotionControl control;
    ASSERT_EQ(control.GetMotionObjects().size(), 1u);
    const auto& mo = control.GetMotionObjects()[0];
    EXPECT_TRUE(std::dynamic_pointer_cast<MOBezier>(mo));
    EXPECT_EQ(mo->GetSubset(), 0);
    EXPECT_EQ(mo->GetCounts(), 8);
    EXPECT_EQ(control.GetTotalCounts(), 8);
    EXPECT_EQ(control.GetSubsetCount(), 1);
    // A recorded list that is empty never empties the control.
    control.SetMotionObjects({});
    EXPECT_EQ(control.GetMotionObjects().size(), 1u);
}

// Shares are running totals, and a percent is rescaled between the share before the object and its
// own. For 0.75 that is (0.75 - 0.5) / (1.0 - 0.5) = 0.5, the middle of the second move, (4, 2,
// 0).
TEST(MotionControl, PercentOfSetAndPointAtPercent)
{
    MotionControl control;
    Fill(control, {{{0, 0, 0}, {4, 0, 0}, 4}, {{4, 0, 0}, {4, 4, 0}, 4}});
    control.CalculatePercentOfSet(8);
    EXPECT_FLOAT_EQ(control.GetMotionObjects()[0]->GetPercentOfSet(), 0.5f);
    EXPECT_FLOAT_EQ(control.GetMotionObjects()[1]->GetPercentOfSet(), 1.0f);
    EXPECT_EQ(PointAtPercent(control, 0.25f), VECTOR3(2, 0, 0));
    EXPECT_EQ(PointAtPercent(control, 0.75f), VECTOR3(4, 2, 0));
    EXPECT_EQ(PointAtPercent(control, 0.0f), VECTOR3(0, 0, 0));
    EXPECT_EQ(PointAtPercent(control, 1.0f), VECTOR3(4, 4, 0));
    // A percent beyond the last share stays on the end point instead of running on along the
    // curve.
    EXPECT_EQ(PointAtPercent(control, 3.0f), VECTOR3(4, 4, 0));
    // Angles are in degrees, with +x at 90 and +y at 180. Count 5 lies in the second move, so it
    // gives the same angle as 0.75.
    EXPECT_NEAR(control.GetAngleAtPercent(0.25f), 90.0f, 1e-4f);
    EXPECT_NEAR(control.GetAngleAtPercent(0.75f), 180.0f, 1e-4f);
    EXPECT_NEAR(control.GetAngleAtCount(5), 180.0f, 1e-4f);

    // When the set is longer than the list, the last object takes up the difference: 10 - 8 = 2
    // counts turn its 4 into 6. The first keeps its 4 counts, and its share drops to 4 / 10.
    control.CalculatePercentOfSet(10);
    EXPECT_FLOAT_EQ(control.GetMotionObjects()[0]->GetPercentOfSet(), 0.4f);
    EXPECT_EQ(control.GetMotionObjects()[1]->GetCounts(), 6);
    EXPECT_FLOAT_EQ(control.GetMotionObjects()[1]->GetPercentOfSet(), 1.0f);
    EXPECT_EQ(control.GetTotalCounts(), 10);
}

// An object owns the counts from its start up to, but not including, its end: 0 to 3 find object
// 0, and 4 to 7 find object 1. The second result is the running total at the end of the object
// found. Counts outside the list go to the nearest end.
TEST(MotionControl, IndexAtCount)
{
    MotionControl control;
    Fill(control, {{{0, 0, 0}, {4, 0, 0}, 4}, {{4, 0, 0}, {4, 4, 0}, 4}});
    struct Case
    {
        int count;
        int index;
        int cumulative;
    };
    for (const Case& c : {Case{0, 0, 4}, Case{3, 0, 4}, Case{4, 1, 8}, Case{7, 1, 8}, Case{20, 1, 8}, Case{-3, 0, 4}})
    {
        int cumulative = -1;
        EXPECT_EQ(control.GetIndexAtCount(c.count, &cumulative), c.index) << c.count;
        EXPECT_EQ(cumulative, c.cumulative) << c.count;
    }
    // Count 6 is 2 counts into a 4-count object that starts at 4, hence 0.5.
    float fraction = -1.0f;
    EXPECT_EQ(control.GetIndexAndFractionAtCount(6, &fraction), 1);
    EXPECT_FLOAT_EQ(fraction, 0.5f);
    // Past the end the last index is still returned, but the fraction is left untouched. Callers
    // therefore have to initialise it themselves.
    fraction = -1.0f;
    EXPECT_EQ(control.GetIndexAndFractionAtCount(9, &fraction), 1);
    EXPECT_FLOAT_EQ(fraction, -1.0f);

    short index = -1;
    EXPECT_TRUE(control.IsMOStartAtCount(0, &index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(control.IsMOStartAtCount(4, &index));
    EXPECT_EQ(index, 1);
    // When no object starts at the count, the index is set to 0. Count 5 lies in object 1, so the
    // index means something only when the result is true.
    EXPECT_FALSE(control.IsMOStartAtCount(5, &index));
    EXPECT_EQ(index, 0);
    // Percents close at the upper end, unlike counts. The share 0.5 still belongs to the object
    // that ends there, while count 4, the same moment of the set, already finds object 1.
    EXPECT_EQ(control.GetIndexAtPercent(0.5f), 0);
    EXPECT_EQ(control.GetIndexAtPercent(0.51f), 1);
    EXPECT_EQ(control.GetIndexAtPercent(2.0f), 1);
}

// A span promises that every count (percent) inside it finds the same object as a search from
// the start: checked over a sweep, for ordinary lists and for damaged ones whose running totals
// and shares fall back.
TEST(MotionControl, SpansAgreeWithTheSearchEverywhereInside)
{
    struct Case
    {
        const char* name;
        std::vector<int> counts;
        std::vector<float> shares; // empty: as CalculatePercentOfSet gives them
    };
    // The counts given in the third row add up to 4, 1, 3, 8, so the running total drops after the
    // first object. In the last row the shares drop instead, from 0.6 to 0.2 and from 0.9 to 0.5.
    const Case cases[] = {
        {"one move", {8}, {}},
        {"three moves and a hold", {2, 3, 0, 3}, {}},
        {"negative counts", {4, -3, 2, 5}, {0.5f, 0.1f, 0.3f, 1.0f}},
        {"shares falling back", {2, 2, 2, 2}, {0.6f, 0.2f, 0.9f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MotionControl control;
        std::vector<Move> moves;
        for (size_t i = 0; i < c.counts.size(); ++i)
            moves.push_back({{static_cast<float>(i), 0, 0}, {static_cast<float>(i + 1), 1, 0}, c.counts[i]});
        Fill(control, moves);
        // Has to follow Fill, which computes shares of its own and would overwrite these.
        for (size_t i = 0; i < c.shares.size(); ++i)
            control.GetMotionObjects()[i]->SetPercentOfSet(c.shares[i]);
        // The counts of each row add up to 8, so -3 to 14 also covers the open stretches before
        // the first object and after the last.
        for (int count = -3; count <= 14; ++count)
        {
            const MotionControl::CountSpan span = control.GetSpanAtCount(count);
            ASSERT_EQ(span.index, control.GetIndexAtCount(count, nullptr)) << count;
            // Count spans include low and exclude high, matching the search, where an object's end
            // count already belongs to the next one.
            ASSERT_TRUE(span.low <= count && count < span.high) << count;
            for (int other = -3; other <= 14; ++other)
                if (span.low <= other && other < span.high)
                    ASSERT_EQ(control.GetIndexAtCount(other, nullptr), span.index) << count << " " << other;
        }
        // Steps of 1/32 are exact in a float, so the sweep lands precisely on shares such as 0.25
        // and 0.625, where an error in an open or closed end would show. It runs from -0.25 to
        // 1.5.
        for (int step = -8; step <= 48; ++step)
        {
            const float percent = static_cast<float>(step) / 32.0f;
            const MotionControl::PercentSpan span = control.GetSpanAtPercent(percent);
            const int index = control.GetIndexAtPercent(percent);
            ASSERT_EQ(span.object, control.GetMotionObjects()[static_cast<size_t>(index)].get()) << percent;
            // Percent spans are closed at the other end from count spans: low is excluded and high
            // included.
            ASSERT_TRUE(span.low < percent && percent <= span.high) << percent;
            for (int otherStep = -8; otherStep <= 48; ++otherStep)
            {
                const float other = static_cast<float>(otherStep) / 32.0f;
                if (span.low < other && other <= span.high)
                {
                    ASSERT_EQ(control.GetIndexAtPercent(other), index) << percent << " " << other;
                    VECTOR3 inSpan;
                    // The point comes from the span alone, without the control. It has to equal
                    // the full lookup for every percent inside the span, or a caller that keeps a
                    // span would see the position jump.
                    MotionControl::GetPointInSpan(span, other, inSpan);
                    ASSERT_EQ(inSpan, PointAtPercent(control, other)) << percent << " " << other;
                }
            }
        }
    }
    // With no objects there is nothing to point at, so the index is -1 and the object is null.
    // Starting from (1, 1, 1) shows that GetPointInSpan really writes the origin in that case.
    MotionControl empty;
    empty.GetMotionObjects().clear();
    EXPECT_EQ(empty.GetSpanAtCount(0).index, -1);
    EXPECT_EQ(empty.GetSpanAtPercent(0.5f).object, nullptr);
    VECTOR3 origin(1, 1, 1);
    MotionControl::GetPointInSpan(empty.GetSpanAtPercent(0.5f), 0.5f, origin);
    EXPECT_EQ(origin, VECTOR3(0, 0, 0));
}

TEST(MotionControl, StepSizes)
{
    struct Case
    {
        float length;
        int counts;
        float multiplier;
        float step;
    };
    // The step is the length over counts times multiplier, with that product cut to a whole
    // number: 7 x 0.5 = 3.5 becomes 3, and 3 / 3 = 1. 6 x 0.1 = 0.6 becomes 0, and a zero divisor
    // has to give step 0, not infinity.
    const Case cases[] = {
        {3, 6, 1.0f, 0.5f},  {3, 6, 2.0f, 0.25f}, {3, 6, 0.5f, 1.0f}, {3, 0, 1.0f, 0.0f},
        {0, 6, 1.0f, 0.0f},  {3, 6, 0.1f, 0.0f},  {3, 7, 0.5f, 1.0f}, {3, 6, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.length << " over " << c.counts << " x" << c.multiplier);
        MotionControl control;
        // The second object stands still and adds a step of 0, so the subset's maximum has to be
        // the first object's step.
        Fill(control, {{{0, 0, 0}, {c.length, 0, 0}, c.counts}, {{c.length, 0, 0}, {c.length, 0, 0}, 2}});
        control.GetMotionObjects()[0]->SetStepMultiplier(c.multiplier);
        const float step = control.GetStepSizeAtCount(0);
        EXPECT_FLOAT_EQ(step, c.step);
        EXPECT_TRUE(std::isfinite(step));
        EXPECT_FLOAT_EQ(control.GetMaxStepSizeOfSubset(0), c.step);
    }
}

// With zero length there is no tangent to take an angle from. The answers have to be plain zeros;
// a NaN would fail these comparisons, since it equals nothing.
TEST(MotionControl, StandingStillHasNoDirection)
{
    MotionControl control;
    Fill(control, {{{1, 1, 0}, {1, 1, 0}, 4}, {{1, 1, 0}, {1, 1, 0}, 4}});
    EXPECT_EQ(control.GetTotalLength(), 0.0f);
    EXPECT_EQ(control.GetAngleAtPercent(0.5f), 0.0f);
    EXPECT_EQ(control.GetAngleAtCount(2), 0.0f);
    EXPECT_EQ(control.GetStepSizeAtCount(2), 0.0f);
}

TEST(MotionControl, SubsetLookupsWithHolds)
{
    MotionControl control;
    // Subset 0 is a hold, a move and a hold at indexes 0 to 2, and subset 2 is index 3. Subset 1
    // is left out on purpose, so that the lookups have a gap to deal with.
    Fill(control, {{{0, 0, 0}, {0, 0, 0}, 2, 0, true},
                   {{0, 0, 0}, {4, 0, 0}, 4, 0},
                   {{4, 0, 0}, {4, 0, 0}, 2, 0, true},
                   {{4, 0, 0}, {4, 6, 0}, 4, 2}});
    std::shared_ptr<MotionObject> mo;
    int index = -1;
    // The opening hold at index 0 is passed over in favour of the subset's real move.
    EXPECT_TRUE(control.FindMOForSubset(0, &mo, &index));
    EXPECT_EQ(index, 1);
    // Nothing of subset 1 and no later subset remembered before it: the first object answers.
    EXPECT_FALSE(control.FindMOForSubset(1, &mo, &index));
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(control.FindMOForSubset(2, &mo, &index));
    EXPECT_EQ(index, 3);
    // Beyond the last subset the result is false, yet the outputs still name the last object. A
    // caller must test the result and not the index.
    EXPECT_FALSE(control.FindMOForSubset(5, &mo, &index));
    EXPECT_EQ(index, 3);

    EXPECT_TRUE(control.FindSubset(2, &index));
    EXPECT_EQ(index, 3);
    EXPECT_FALSE(control.FindSubset(1, &index));
    EXPECT_EQ(index, 0);
    // Unlike FindMOForSubset, this counts holds: index 2 is the closing hold of subset 0.
    EXPECT_EQ(control.GetLastIndexOfSubset(0), 2);
    EXPECT_EQ(control.GetLastIndexOfSubset(1), -1);
    EXPECT_EQ(control.GetLastSubset(&index), 2);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(control.GetNextSubset(0, &index), 2);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(control.GetNextSubset(2, &index), -1);
    // Going back lands on the last object of the earlier subset, index 2, while GetNextSubset
    // lands on the first object of the later one.
    EXPECT_EQ(control.GetPreviousSubset(2, &index), 0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(control.GetPreviousSubset(0, &index), -1);
    EXPECT_EQ(control.GetSubsetCount(), 2);
    // Holds count towards the duration, 2 + 4 + 2 = 8, but add nothing to the length, which stays
    // at 4.
    EXPECT_EQ(control.GetCountsOfSubset(0), 8);
    EXPECT_FLOAT_EQ(control.GetLengthOfSubset(0), 4.0f);
    EXPECT_FLOAT_EQ(control.GetLengthOfSubset(2), 6.0f);
    EXPECT_TRUE(control.HasSubhold(0));
    EXPECT_FALSE(control.HasSubhold(2));
    EXPECT_TRUE(control.HasStartSubhold(0));
    EXPECT_TRUE(control.HasEndSubhold(0));
    EXPECT_EQ(control.GetStartSubholdCounts(0), 2);
    EXPECT_EQ(control.GetEndSubholdCounts(0), 2);
    EXPECT_EQ(control.GetStartSubholdCounts(7), 0);
    EXPECT_EQ(control.GetStepMultiplierOfSubset(2), 1.0f);
    VECTOR3 start;
    control.GetSubsetStartPosition(start, 2);
    EXPECT_EQ(start, VECTOR3(4, 0, 0));
    // A subset that is not in the list gives the origin and overwrites the (4, 0, 0) left by the
    // call before.
    control.GetSubsetStartPosition(start, 9);
    EXPECT_EQ(start, VECTOR3(0, 0, 0));
}

TEST(MotionControl, PathsArePickedByTheirIndex)
{
    MotionControl control;
    Fill(control, {{{0, 0, 0}, {0, 0, 0}, 2, 0, true}, {{0, 0, 0}, {4, 0, 0}, 6, 0}, {{4, 0, 0}, {4, 4, 0}, 8, 1}});
    GlRecorder gl;
    control.DrawPaths(GlCalls::kSelectMode, false);
    // Each name pushed while drawing has to be popped again, or whatever is drawn next would be
    // picked under a leftover name.
    EXPECT_EQ(gl.GetNameDepth(), 0u);
    std::vector<unsigned> firsts;
    for (const auto& names : gl.GetHitNames())
    {
        ASSERT_GE(names.size(), 1u);
        firsts.push_back(names[0]);
    }
    // The hold at index 0 is not drawn; the move behind it answers to name 1.
    EXPECT_EQ(std::count(firsts.begin(), firsts.end(), 0u), 0);
    EXPECT_GT(std::count(firsts.begin(), firsts.end(), 1u), 0);
    EXPECT_GT(std::count(firsts.begin(), firsts.end(), 2u), 0);

    // Without the reset, the hits on name 1 from the first drawing would fail the loop below.
    gl.Reset();
    control.DrawPathsFromSubset(1, GlCalls::kSelectMode, false);
    ASSERT_FALSE(gl.GetHitNames().empty());
    // Names remain indexes into the whole list even when drawing starts at a later subset: the
    // only object of subset 1 answers to 2, not to 0.
    for (const auto& names : gl.GetHitNames())
        EXPECT_EQ(names[0], 2u);
    EXPECT_EQ(gl.GetNameDepth(), 0u);

    // A drag of node 1 of the path named 1 reaches the move, not the hold.
    const int names[] = {1, Bezier::kPickNode, 1};
    // The names run from the outside in: index in the list, kind of handle, number of the node.
    // Node 1 is the end of the move, so the point at 1.0 shows the drag.
    control.DragPathHandle(3, names, VECTOR3(5, 0, 0), true);
    VECTOR3 end;
    control.GetMotionObjects()[1]->GetPointAt(end, 1.0f);
    EXPECT_EQ(end, VECTOR3(5, 0, 0));
    VECTOR3 hold;
    control.GetMotionObjects()[0]->GetPointAt(hold, 1.0f);
    EXPECT_EQ(hold, VECTOR3(0, 0, 0));
    // Names outside the list are ignored.
    const int stale[] = {9, 0, 1};
    // Index 9 lies outside a list of three. Nothing is compared afterwards; the test only needs
    // both calls to return normally.
    control.DragPathHandle(3, stale, VECTOR3(7, 7, 0), true);
    control.ClickPathHandle(3, stale, VECTOR3(7, 7, 0));
}

TEST_F(MotionControlSets, JsonCountsAndCountForms)
{
    UseSets({16, 12});
    struct Case
    {
        const char* json;
        std::vector<int> counts;
        std::vector<float> fractions;
    };
    // "counts" is a duration and "count" a start, whose duration runs to the next start or the end
    // of the set. Starts 0 and 6 in 16 counts give 6 and 10, with a first share of 6 / 16 = 0.375.
    // In the mixed row the second move lasts 12 - 3 = 9. An empty array leaves the default object,
    // with its share still 0.
    const Case cases[] = {
        {R"({"setId": 0, "moves": [{"counts": 8}, {"counts": 8}]})", {8, 8}, {0.5f, 1.0f}},
        {R"({"setId": 0, "moves": [{"count": 0}, {"count": 6}]})", {6, 10}, {0.375f, 1.0f}},
        {R"({"setId": 1, "moves": [{"counts": 3}, {"count": 3}]})", {3, 9}, {0.25f, 1.0f}},
        {R"({"setId": 1, "moves": []})", {8}, {0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        MotionControl control;
        control.ImportJsonRapid(ParseSet(c.json));
        const auto& list = control.GetMotionObjects();
        ASSERT_EQ(list.size(), c.counts.size());
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            EXPECT_TRUE(std::dynamic_pointer_cast<MOBezier>(list[i]));
            EXPECT_EQ(list[i]->GetCounts(), c.counts[i]) << i;
            EXPECT_FLOAT_EQ(list[i]->GetPercentOfSet(), c.fractions[i]) << i;
        }
    }
}

TEST_F(MotionControlSets, JsonMovesOfBothKindsAndTheirEvents)
{
    UseSets({16});
    MotionControl control;
    control.ImportJsonRapid(ParseSet(R"({"setId": 0, "moves": [
        {"counts": 8, "subset": 0, "positionBegin": [0, 0], "positionEnd": [40, 0], "path": {"type": "line"}},
        {"counts": 8, "subset": 1, "positionBegin": [40, 0], "path": {"type": "rotate", "start": [40, 0],
         "end": [0, 40], "center1": [0, 0], "center2": [0, 0], "angle": 90}},
        {"counts": 0, "subset": 1, "path": {"type": "Rotate"}}],
        "countEvents": [{"count": 4, "events": [{"angleUpperBody": {"angle": 90}}]}]})"));
    const auto& list = control.GetMotionObjects();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<MOBezier>(list[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<MORotate>(list[1]));
    // The type name is matched with its case: "Rotate" is not "rotate", so the move becomes a
    // Bezier.
    EXPECT_TRUE(std::dynamic_pointer_cast<MOBezier>(list[2]));
    EXPECT_EQ(list[1]->GetSubset(), 1);
    // File positions are ten times the internal ones, so the first move ends at x = 4. It fills
    // half of the 16 counts, and 0.25 is therefore its middle.
    EXPECT_EQ(PointAtPercent(control, 0.25f), VECTOR3(2, 0, 0));
    VECTOR3 end;
    list[1]->GetPointAt(end, 1.0f);
    // A quarter turn about the origin takes (4, 0) to (0, 4). The comparison is approximate
    // because the rotation leaves rounding errors.
    EXPECT_NEAR(end[0], 0.0f, 1e-5f);
    EXPECT_NEAR(end[1], 4.0f, 1e-5f);
    EXPECT_TRUE(control.GetCountControl().HasEvent(1700, 4));

    zeq::json::Document doc;
    zeq::json::Value events;
    // The emitted values live in the document's allocator, so doc has to outlive events.
    control.EmitCountEventsJsonRapid(events, doc.GetAllocator());
    ASSERT_TRUE(events.IsArray());
    ASSERT_EQ(events.Size(), 1u);
    EXPECT_EQ(events[0]["count"].GetInt(), 4);
}

TEST_F(MotionControlSets, JsonWithoutMovesRaisesTheMessage)
{
    UseSets({16});
    // The member may be absent, may be something other than an array, or the whole text may not be
    // an object. All three have to end in the same message.
    for (const char* text : {R"({"setId": 0})", R"({"setId": 0, "moves": {}})", R"([1, 2])"})
    {
        MotionControl control;
        try
        {
            control.ImportJsonRapid(ParseSet(text));
            ADD_FAILURE() << "no error for " << text;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "Missing required 'moves' field in motion control.");
        }
        // A failed import must leave the control usable, still holding one object.
        EXPECT_EQ(control.GetMotionObjects().size(), 1u);
    }
}

TEST_F(MotionControlSets, DamagedJsonNeverGivesNegativeOrInfiniteFractions)
{
    // The second set has no counts at all, so a share computed by dividing by the set's length
    // would be infinite or NaN there.
    UseSets({16, 0});
    const char* cases[] = {
        R"({"moves": [{"counts": 8}, {"counts": 8}]})",
        R"({"setId": "0", "moves": [{"counts": 8}, {"counts": 8}]})",
        R"({"setId": 99, "moves": [{"count": 0}, {"count": 6}]})",
        R"({"setId": -5, "moves": [{"count": 0}, {"count": 6}]})",
        R"({"setId": 2147483647, "moves": [{"counts": 4}]})",
        R"({"setId": 1, "moves": [{"count": 0}, {"count": 6}]})",
        R"({"setId": 0, "moves": [{"count": 0}, {"count": 12}, {"count": 4}]})",
        R"({"setId": 0, "moves": [{"count": 20}, {"count": -4}]})",
        R"({"setId": 0, "moves": [{"counts": -8}, {"counts": 30}]})",
        R"({"moves": [{}, {}]})",
        R"({"moves": [1, "x", null]})",
    };
    for (const char* text : cases)
    {
        SCOPED_TRACE(text);
        // Created anew for each text, so that a warning from an earlier one cannot satisfy the
        // check at the end of the loop.
        zeq::test::LogCapture log;
        MotionControl control;
        ASSERT_NO_THROW(control.ImportJsonRapid(ParseSet(text)));
        for (const auto& mo : control.GetMotionObjects())
        {
            EXPECT_TRUE(std::isfinite(mo->GetPercentOfSet()));
            EXPECT_GE(mo->GetPercentOfSet(), 0.0f);
            EXPECT_LE(mo->GetPercentOfSet(), 1.0f);
            EXPECT_GE(mo->GetCounts(), 0);
        }
        VECTOR3 p = PointAtPercent(control, 0.5f);
        EXPECT_TRUE(std::isfinite(p[0]) && std::isfinite(p[1]));
        // Repairing the values is not enough: each of these texts must also leave at least one
        // warning in the log.
        EXPECT_GE(log.Count(wxLOG_Warning), 1) << log.Text();
    }
}

TEST_F(MotionControlSets, OutOfOrderStartCountsAreClamped)
{
    UseSets({16});
    MotionControl control;
    // The start at 12 is pulled down to the later start at 4, so the durations are 4 - 0, 4 - 4
    // and 16 - 4. None is negative, and together they still fill the set.
    control.ImportJsonRapid(ParseSet(R"({"setId": 0, "moves": [{"count": 0}, {"count": 12}, {"count": 4}]})"));
    const auto& list = control.GetMotionObjects();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->GetCounts(), 4);
    EXPECT_EQ(list[1]->GetCounts(), 0);
    EXPECT_EQ(list[2]->GetCounts(), 12);
    EXPECT_EQ(control.GetTotalCounts(), 16);
}

std::string WriteControl(const MotionControl& control)
{
    std::ostringstream out;
    {
        // The inner scope closes the archive before the string is taken, so that anything written
        // on closing is part of the text.
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << control;
    }
    return out.str();
}

void ReadControl(const std::string& text, MotionControl& control)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    *ar >> control;
}

TEST(MotionControl, ArchiveRoundTrip)
{
    MotionControl control;
    Fill(control, {{{0, 0, 0}, {4, 0, 0}, 4, 0}, {{4, 0, 0}, {4, 0, 0}, 2, 0, true}, {{4, 0, 0}, {4, 4, 0}, 6, 2}});
    auto rotate = std::make_shared<MORotate>();
    rotate->SetAngle(90.0f);
    rotate->SetStartPoint(VECTOR3(4, 4, 0));
    rotate->SetCenters(VECTOR3(4, 3, 0), VECTOR3(4, 3, 0));
    rotate->SetCounts(4);
    rotate->SetSubset(3);
    control.GetMotionObjects().push_back(rotate);
    control.GetMotionObjects()[2]->SetStepMultiplier(2.0f);
    // The rotation was added straight to the list, so the shares from Fill no longer fit. The
    // counts are now 4 + 2 + 6 + 4 = 16, which gives 0.25, 0.375, 0.75 and 1.0.
    control.CalculatePercentOfSet(16);
    control.GetCountControl().AddEvent(4, CountControl::CreateCountEvent("angleUpperBody"));
    control.GetCountControl().AddEvent(10, CountControl::CreateCountEvent("marchingTechnique"));

    // Starts with its own default Bezier. The size comparison below shows that loading replaces
    // that object instead of adding to it.
    MotionControl back;
    ReadControl(WriteControl(control), back);
    const auto& a = control.GetMotionObjects();
    const auto& b = back.GetMotionObjects();
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        SCOPED_TRACE(i);
        // typeid on the dereferenced pointers compares the dynamic types, so a rotation read back
        // as a Bezier fails here.
        EXPECT_EQ(typeid(*b[i]), typeid(*a[i]));
        EXPECT_EQ(b[i]->GetCounts(), a[i]->GetCounts());
        EXPECT_EQ(b[i]->GetSubset(), a[i]->GetSubset());
        // Compared exactly, so the text has to carry enough digits to restore the same float.
        EXPECT_EQ(b[i]->GetPercentOfSet(), a[i]->GetPercentOfSet());
        EXPECT_EQ(b[i]->GetStepMultiplier(), a[i]->GetStepMultiplier());
        EXPECT_EQ(b[i]->IsSubhold(), a[i]->IsSubhold());
        for (float f : {0.0f, 0.5f, 1.0f})
        {
            VECTOR3 pa, pb;
            a[i]->GetPointAt(pa, f);
            b[i]->GetPointAt(pb, f);
            EXPECT_EQ(pa, pb) << f;
        }
    }
    EXPECT_TRUE(back.GetCountControl().HasEvent(1700, 4));
    EXPECT_TRUE(back.GetCountControl().HasEvent(1706, 10));
    // The first event must not turn up at the count of the second, which would mean that events
    // and counts were paired wrongly.
    EXPECT_FALSE(back.GetCountControl().HasEvent(1700, 10));
}

TEST(MotionControl, ArchiveWithoutObjectsOrWithAbsurdCounts)
{
    MotionControl empty;
    // Cleared through the list itself, because SetMotionObjects ignores an empty list.
    empty.GetMotionObjects().clear();
    const std::string text = WriteControl(empty);
    {
        zeq::test::LogCapture log;
        MotionControl back;
        ReadControl(text, back);
        ASSERT_EQ(back.GetMotionObjects().size(), 1u);
        EXPECT_TRUE(std::dynamic_pointer_cast<MOBezier>(back.GetMotionObjects()[0]));
        EXPECT_TRUE(log.Contains("No MOs found to be loaded")) << log.Text();
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
    }
    // The object count is the last token; an absurd or negative one is an archive error.
    for (const char* count : {"-1", "2000000000"})
    {
        // Cutting at the last character that is not blank removes the single digit 0 of the count.
        // The next line then puts the damaged count after the last space.
        std::string damaged = text.substr(0, text.find_last_not_of(" \n") ) ;
        damaged = damaged.substr(0, damaged.find_last_of(' ') + 1) + count + "\n";
        MotionControl back;
        EXPECT_THROW(ReadControl(damaged, back), boost::archive::archive_exception) << damaged;
    }
}
} // namespace motion_control_test
