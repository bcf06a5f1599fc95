#include "drill/PerformerTestSupport.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "drill/DrillCount.h"
#include "drill/PlaybackTable.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEInstrumentPose.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/CEUniformChange.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MORotate.h"
#include "ensemble/PerformerListSingleton.h"

namespace playback_table_test
{
using zeq::test::StatesOf;
using Roster = std::vector<std::shared_ptr<Performer>>;

// The move of performer i through a set of that many counts from (x, y): a curve, a straight move,
// a rotation and a hold over subsets 0, 1 and 2 (fewer objects in a short set), or for every third
// performer one straight move.
MotionControl::MotionList MixedMove(int i, float x, float y, int counts)
{
    MotionControl::MotionList list;
    if (i % 3 == 2)
    {
        auto straight = std::make_shared<MOBezier>();
        straight->SetStartPoint(VECTOR3(x, y, 0));
        straight->SetEndPoint(VECTOR3(x + 3, y - 1, 0));
        straight->SetCounts(counts);
        list.push_back(straight);
        return list;
    }
    auto curve = std::make_shared<MOBezier>();
    curve->SetStartPoint(VECTOR3(x, y, 0));
    curve->SetEndPoint(VECTOR3(x + 4, y + 1, 0));
    curve->GetBezier()->AddNode(VECTOR3(x + 2, y + 3 + static_cast<float>(i), 0));
    curve->GetBezier()->SetAllSegmentTypes(3);
    curve->SetCounts(counts / 4 + 1);
    list.push_back(curve);

    auto straight = std::make_shared<MOBezier>();
    straight->SetStartPoint(VECTOR3(x + 4, y + 1, 0));
    straight->SetEndPoint(VECTOR3(x + 5, y + 1, 0));
    straight->SetCounts(1);
    straight->SetSubset(1);
    list.push_back(straight);

    auto rotate = std::make_shared<MORotate>();
    rotate->SetAngle(i % 2 ? 90.0f : -135.0f);
    rotate->SetStartPoint(VECTOR3(x + 5, y + 1, 0));
    rotate->SetCenters(VECTOR3(x + 4, y + 1, 0), VECTOR3(x + 4, y + 2, 0));
    const int rest = counts - counts / 4 - 2;
    rotate->SetCounts(rest > 1 ? rest - 1 : rest);
    rotate->SetSubset(2);
    list.push_back(rotate);
    if (rest > 1)
    {
        VECTOR3 end;
        rotate->GetPointAt(end, 1.0f);
        auto hold = std::make_shared<MOBezier>();
        hold->SetStartPoint(end);
        hold->SetEndPoint(end);
        hold->SetCounts(1);
        hold->SetSubset(2);
        hold->SetSubhold(true);
        list.push_back(hold);
    }
    return list;
}

// Seven performers over the set list's sets with mixed moves and count events of several kinds at
// the first, middle and last counts; the last performer lacks the drill's last set.
Roster MixedRoster(DrillSetListSingleton& setList)
{
    const int sets = setList.GetNumberOfSets();
    Roster roster;
    for (int i = 0; i < 7; ++i)
    {
        auto performer = std::make_shared<Performer>();
        performer->SetName(std::to_string(i + 1));
        const int own = i == 6 ? sets - 1 : sets;
        for (int set = 1; set <= own; ++set)
            performer->SetPositionFromVector(VECTOR3(static_cast<float>(i * 2 + set), static_cast<float>(set * i % 5), 0), set, 0);
        for (int set = 1; set <= own; ++set)
        {
            const int counts = setList.GetCountsForSet(set);
            const VECTOR3 dot = performer->GetPositionAtSubset(set, 0);
            MotionControl* motion = performer->GetSetData(set)->GetMotionControl();
            motion->SetMotionObjects(MixedMove(i + set, dot.v[0], dot.v[1], counts));
            motion->CalculatePercentOfSet(counts);
            performer->AddCountEvent(set, (i + set) % counts, new CEAngleUpperBody(static_cast<float>(set * 40 + i)));
            performer->AddCountEvent(set, 0, new CEAngleLowerBody(static_cast<float>(set * 15)));
            performer->AddCountEvent(set, counts - 1,
                                     new CEInstrumentPose(set % 2 ? CEInstrumentPose::kPosePlaying : CEInstrumentPose::kPoseAttention));
            if ((set + i) % 3 == 0)
                performer->AddCountEvent(set, 1 + i % 3,
                                         new CEMarchingTechnique(i % 2 ? CEMarchingTechnique::kCrab : CEMarchingTechnique::kStraightLeg));
            if (i % 2 == 0)
                performer->AddCountEvent(set, counts / 2, new CEUniformChange("uniform" + std::to_string(set)));
        }
        roster.push_back(std::move(performer));
    }
    return roster;
}

std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Every performer of the two rosters (those with at least withSets sets) on the same subset, at
// the same place to the bit, with the same current and next states.
void ExpectSame(const Roster& fast, const Roster& plain, int withSets = 0)
{
    for (std::size_t i = 0; i < fast.size(); ++i)
    {
        if (fast[i]->GetNumberOfSets() < withSets)
            continue;
        SCOPED_TRACE(testing::Message() << "performer " << i + 1);
        const VECTOR3 a = fast[i]->GetPosition();
        const VECTOR3 b = plain[i]->GetPosition();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_EQ(Bits(a.v[axis]), Bits(b.v[axis])) << "axis " << axis << ": " << a.v[axis] << " against " << b.v[axis];
        EXPECT_EQ(fast[i]->GetCurrentSet(), plain[i]->GetCurrentSet());
        EXPECT_EQ(fast[i]->GetCurrentSubset(), plain[i]->GetCurrentSubset());
        EXPECT_EQ(StatesOf(*fast[i]), StatesOf(*plain[i]));
    }
}

class PlaybackTableTest : public ::testing::Test
{
protected:
    void SetUp() override { setList = zeq::test::ResetSetList({8, 6, 8, 4, 8}); }
    void TearDown() override { PerformerListSingleton::DestroyInstance(); }

    // Moves the set list to the count and places both rosters there, one through the table.
    void Place(int set, int count, bool incremental)
    {
        setList->SetCurrentSetAndCount(set, count);
        const DrillCount at = setList->GetCurrentDrillCount();
        Performer::ApplyDrillCountToAll(table, fast, at, incremental, {});
        Performer::ApplyDrillCountToAll(plain, at, incremental, {});
    }

    // Plays the whole drill count by count, checking both rosters at every count.
    void PlayThrough()
    {
        for (int set = 1; set <= setList->GetNumberOfSets(); ++set)
            for (int count = 0; count < setList->GetCountsForSet(set); ++count)
            {
                SCOPED_TRACE(testing::Message() << "set " << set << " count " << count);
                Place(set, count, true);
                ExpectSame(fast, plain);
            }
    }

    DrillSetListSingleton* setList = nullptr;
    PlaybackTable table;
    Roster fast;
    Roster plain;
};

// Playing through (twice, the second time from the kept tables) and jumping in any order place a
// roster read through the table exactly as the pass without it places an identical roster.
TEST_F(PlaybackTableTest, StepsAndJumpsMatchThePassWithoutTheTable)
{
    fast = MixedRoster(*setList);
    plain = MixedRoster(*setList);
    Place(1, 0, false);
    PlayThrough();
    PlayThrough();

    const struct
    {
        int set;
        int count;
    } jumps[] = {{3, 5}, {3, 2}, {1, 0}, {5, 7}, {2, 5}, {4, 0}, {2, 3}, {2, 3}, {4, 3}, {1, 7}, {5, 0}};
    for (const auto& jump : jumps)
    {
        SCOPED_TRACE(testing::Message() << "jump to set " << jump.set << " count " << jump.count);
        Place(jump.set, jump.count, false);
        ExpectSame(fast, plain);
        // A step on from the jump, as playback starting there makes.
        if (jump.count + 1 < setList->GetCountsForSet(jump.set))
        {
            Place(jump.set, jump.count + 1, true);
            ExpectSame(fast, plain);
        }
    }
}

// An edit between counts (a move's counts, an event added, a set's move replaced, a path's shape
// changed in place through its move or its path, the roster's order, a performer left out) is
// seen at the next count: the table's kept places are made anew, never read stale.
TEST_F(PlaybackTableTest, AnEditBetweenCountsIsSeen)
{
    fast = MixedRoster(*setList);
    plain = MixedRoster(*setList);
    Place(1, 0, false);
    PlayThrough();

    struct Edit
    {
        const char* what;
        std::function<void(Roster&)> apply;
        // Whether the edit moves the third performer at count 1 of set 2.
        bool movesAtCount1 = false;
    };
    const auto curveOf = [](Roster& roster) {
        return std::static_pointer_cast<MOBezier>(roster[2]->GetSetData(2)->GetMotionControl()->GetMotionObjects()[0]);
    };
    const auto rotationOf = [](Roster& roster) {
        return std::static_pointer_cast<MORotate>(roster[2]->GetSetData(2)->GetMotionControl()->GetMotionObjects()[2]);
    };
    const Edit edits[] = {
        {"counts of a move", [](Roster& roster) {
             MotionControl* motion = roster[1]->GetSetData(2)->GetMotionControl();
             motion->GetMotionObjects()[0]->SetCounts(3);
             motion->GetMotionObjects()[2]->SetCounts(1);
             motion->CalculatePercentOfSet(6);
         }},
        {"an event added", [](Roster& roster) { roster[1]->AddCountEvent(2, 3, new CEAngleUpperBody(77.0f)); }},
        {"a set's move replaced", [](Roster& roster) {
             MotionControl* motion = roster[3]->GetSetData(2)->GetMotionControl();
             motion->SetMotionObjects(MixedMove(5, 1.0f, -2.0f, 6));
             motion->CalculatePercentOfSet(6);
         }},
        {"a curve's end point", [](Roster& roster) {
             roster[2]->GetSetData(2)->GetMotionControl()->GetMotionObjects()[0]->SetEndPoint(VECTOR3(-9, 9, 0));
         }, true},
        {"a curve's middle node moved on its path",
         [&](Roster& roster) { curveOf(roster)->GetBezier()->MoveNode(7.0f, -4.0f, 1, true); }, true},
        {"a curve's segment made straight", [&](Roster& roster) { curveOf(roster)->GetBezier()->SetAllSegmentTypes(BezierPart::kStraight); },
         true},
        {"a curve's path replaced", [&](Roster& roster) {
             auto path = std::make_shared<Bezier>(true);
             path->MoveNode(3.0f, 3.0f, 1, true);
             curveOf(roster)->SetBezier(path);
         }, true},
        {"a rotation's centres", [&](Roster& roster) {
             rotationOf(roster)->SetCenters(VECTOR3(0, 0, 0), VECTOR3(1, -1, 0));
         }},
        {"a rotation's angle", [&](Roster& roster) {
             rotationOf(roster)->SetAngle(-20.0f);
             rotationOf(roster)->Recalculate();
         }},
        {"a starting state changed in place",
         [](Roster& roster) { roster[2]->GetSetData(2)->GetStartState().GetAngleUpperBody()->SetAngle(-33.0f); }},
        {"the roster's order", [](Roster& roster) { std::swap(roster[0], roster[4]); }},
        {"a performer left out", [](Roster& roster) { roster.erase(roster.begin() + 1); }},
    };
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(edit.what);
        Place(2, 1, true);
        const VECTOR3 before = fast[2]->GetPosition();
        edit.apply(fast);
        edit.apply(plain);
        for (int count = 2; count < 6; ++count)
        {
            SCOPED_TRACE(testing::Message() << "count " << count);
            Place(2, count, true);
            ExpectSame(fast, plain);
        }
        Place(2, 1, false);
        ExpectSame(fast, plain);
        if (edit.movesAtCount1)
            EXPECT_NE(fast[2]->GetPosition(), before);
    }
}

// A jump to any count (the middle of a set, a set's first and last counts) gives every performer
// exactly the place and the current and next states that playing there count by count gives,
// for moves of several kinds and count events of several kinds, the starting states read from
// the set data or from the copies the table keeps. (A performer without the next count's set is
// left out: playing on keeps its next state as it was, a jump takes its set's starting state.)
TEST_F(PlaybackTableTest, AJumpGivesTheStatesOfAWalkToTheSameCount)
{
    fast = MixedRoster(*setList);
    plain = MixedRoster(*setList);
    PlaybackTable walkTable;
    const auto jumpThere = [&](int set, int count) {
        setList->SetCurrentSetAndCount(set, count);
        const DrillCount at = setList->GetCurrentDrillCount();
        Performer::ApplyDrillCountToAll(table, plain, at, false, {});
    };
    const auto walk = [&] {
        setList->SetCurrentSetAndCount(1, 0);
        Performer::ApplyDrillCountToAll(walkTable, fast, setList->GetCurrentDrillCount(), false, {});
        for (int set = 1; set <= setList->GetNumberOfSets(); ++set)
            for (int count = 0; count < setList->GetCountsForSet(set); ++count)
            {
                SCOPED_TRACE(testing::Message() << "set " << set << " count " << count);
                setList->SetCurrentSetAndCount(set, count);
                Performer::ApplyDrillCountToAll(walkTable, fast, setList->GetCurrentDrillCount(), true, {});
                jumpThere(set, count);
                ExpectSame(fast, plain, setList->GetCurrentDrillCount().nextSet);
            }
    };
    // Twice: the second time the jumps read the starting states the table kept the first time.
    walk();
    walk();
}
} // namespace playback_table_test
