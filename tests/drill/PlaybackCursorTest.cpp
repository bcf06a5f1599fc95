#include "drill/PerformerTestSupport.h"

#include "drill/DrillCount.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "drill/PerformerGroup.h"
#include "drill/PlaybackCursor.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEInstrumentPose.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/CEUniformChange.h"
#include "ensemble/MotionObject.h"
#include "ensemble/PerformerListSingleton.h"
#include "support/TestSupport.h"
#include "undo/UAChangePath.h"

namespace playback_cursor_test
{
const int kUpperBody = CEAngleUpperBody().GetType();

// Dots of four 8-count sets; events in set 2 at counts 1 and 6 and in set 3 at count 0.
void Shape(Performer& performer)
{
    const VECTOR3 dots[] = {VECTOR3(0, 0, 0), VECTOR3(8, 0, 0), VECTOR3(8, 8, 0), VECTOR3(0, 8, 0)};
    for (int set = 1; set <= 4; ++set)
        performer.SetPositionFromVector(dots[set - 1], set, 0);
    performer.AddCountEvent(2, 1, new CEAngleUpperBody(10.0f));
    performer.AddCountEvent(2, 6, new CEAngleUpperBody(20.0f));
    performer.AddCountEvent(3, 0, new CEAngleUpperBody(30.0f));
}

std::shared_ptr<Performer> MakeWalker()
{
    auto performer = std::make_shared<Performer>();
    performer->SetName("1");
    Shape(*performer);
    return performer;
}

PlaybackCursor::SetList SetsOf(const Performer& performer)
{
    PlaybackCursor::SetList sets;
    for (int s = 1; s <= performer.GetNumberOfSets(); ++s)
        sets.push_back(performer.GetSetData(s));
    return sets;
}

// Walks the cursor over counts from..to of the set and checks every answer against the set data's
// own look-ups.
void ExpectCursorAgrees(PlaybackCursor& cursor, const Performer& performer, int set, int from, int to)
{
    const PlaybackCursor::SetList sets = SetsOf(performer);
    const MotionControl& motion = *performer.GetSetData(set)->GetMotionControl();
    const int total = std::max(motion.GetTotalCounts(), 1);
    for (int count = from; count <= to; ++count)
    {
        SCOPED_TRACE(testing::Message() << "set " << set << " count " << count);
        const int index = motion.GetIndexAtCount(count, nullptr);
        EXPECT_EQ(cursor.SubsetAtCount(sets, set, count), motion.GetMotionObjects()[static_cast<size_t>(index)]->GetSubset());

        const float percent = static_cast<float>(count) / static_cast<float>(total);
        VECTOR3 walked;
        VECTOR3 searched;
        cursor.PointAtPercent(sets, set, percent, walked);
        motion.GetPointAtPercent(searched, percent);
        EXPECT_EQ(walked, searched);

        CountObject* walkedAt = nullptr;
        CountObject* walkedNext = nullptr;
        CountObject* searchedAt = nullptr;
        CountObject* searchedNext = nullptr;
        cursor.CountObjectPair(sets, set, count, &walkedAt, &walkedNext);
        motion.GetCountControl().GetCountObjectPair(count, &searchedAt, &searchedNext);
        EXPECT_EQ(walkedAt, searchedAt);
        EXPECT_EQ(walkedNext, searchedNext);
    }
}

std::shared_ptr<MotionObject> StraightTo(const VECTOR3& from, const VECTOR3& to)
{
    auto move = MotionObject::Create(MotionObject::kTypeBezier);
    move->SetStartPoint(from);
    move->SetEndPoint(to);
    return move;
}

class PlaybackCursorTest : public ::testing::Test
{
protected:
    void SetUp() override { zeq::test::ResetSetList({8, 8, 8, 8}); }
};

// The cursor has walked half of set 2 when the drill changes under it; the rest of the walk, the
// whole drill and a walk back must give what the set data gives.
TEST_F(PlaybackCursorTest, EditsBetweenCountsAreSeen)
{
    std::shared_ptr<MotionObject> kept; // what an undo record would keep alive
    struct Case
    {
        const char* name;
        std::function<void(Performer&)> edit;
    };
    const Case cases[] = {
        {"an event added ahead", [](Performer& p) { p.AddCountEvent(2, 5, new CEAngleUpperBody(50.0f)); }},
        {"the event ahead deleted", [](Performer& p) { p.DeleteCountEvent(2, 6, kUpperBody); }},
        {"the set's events cleared", [](Performer& p) { p.GetSetData(2)->GetMotionControl()->GetCountControl().Clear(); }},
        {"a subset split ahead", [](Performer& p) { p.InsertSubset(2, 1, 6); }},
        {"the move replaced for its subset",
         [&kept](Performer& p) {
             kept = p.GetSetData(2)->GetMotionControl()->GetMotionObjects()[0];
             p.SetMotionObjectForSubset(2, StraightTo(VECTOR3(8, 0, 0), VECTOR3(-8, 3, 0)), 0);
         }},
        {"the move replaced through the list",
         [&kept](Performer& p) {
             MotionControl::MotionList& list = p.GetSetData(2)->GetMotionControl()->GetMotionObjects();
             kept = list[0];
             auto move = StraightTo(VECTOR3(8, 0, 0), VECTOR3(8, -8, 0));
             move->SetCounts(kept->GetCounts());
             move->SetPercentOfSet(kept->GetPercentOfSet());
             list[0] = move;
         }},
        {"a set inserted before", [](Performer& p) { p.InsertSet(2); }},
        {"the set deleted", [](Performer& p) { p.DeletePosition(2); }},
        {"the set turned into a subset of the one before", [](Performer& p) { p.ConvertSetToSubset(2, 0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto performer = MakeWalker();
        PlaybackCursor cursor;
        ExpectCursorAgrees(cursor, *performer, 2, 0, 3);
        c.edit(*performer);
        ExpectCursorAgrees(cursor, *performer, 2, 4, 7);
        for (int set = 1; set <= performer->GetNumberOfSets(); ++set)
            ExpectCursorAgrees(cursor, *performer, set, 0, 7);
        ExpectCursorAgrees(cursor, *performer, 2, 0, 7);
        kept.reset();
    }
}

// Jumps back, counts beyond the stored range and a set without motion objects are all answered
// as the set data answers them.
TEST_F(PlaybackCursorTest, JumpsAndOddCounts)
{
    auto performer = MakeWalker();
    PlaybackCursor cursor;
    ExpectCursorAgrees(cursor, *performer, 2, 0, 7);
    ExpectCursorAgrees(cursor, *performer, 2, 2, 4);
    ExpectCursorAgrees(cursor, *performer, 2, -2, 1);
    ExpectCursorAgrees(cursor, *performer, 2, 32766, 32768);
    ExpectCursorAgrees(cursor, *performer, 3, 0, 2);
    ExpectCursorAgrees(cursor, *performer, 2, 5, 6);

    performer->GetSetData(2)->GetMotionControl()->GetMotionObjects().clear();
    const PlaybackCursor::SetList sets = SetsOf(*performer);
    EXPECT_EQ(cursor.SubsetAtCount(sets, 2, 3), -1);
    VECTOR3 point(1, 1, 1);
    cursor.PointAtPercent(sets, 2, 0.5f, point);
    EXPECT_EQ(point, VECTOR3(0, 0, 0));
}

// A performer stepped count by count, as playback steps it, stands where the set data places it,
// on the subset holding the count, with the state a jump to that count gives; also across an
// undone path change.
TEST_F(PlaybackCursorTest, PlaybackStepsMatchJumpsAcrossEditsAndUndo)
{
    zeq::test::DrillBuilder drill;
    DrillSetListSingleton* setList = drill.Sets(4).Performers(1).Build();
    std::shared_ptr<Performer> performer = drill.GetPerformers()[0];
    Shape(*performer);
    auto group = std::make_unique<PerformerGroup>(std::string(), false, true);
    group->AddMember(performer);

    // The count as the set list hands it on, without moving the set list (which would re-place
    // the roster first).
    auto countAt = [&](int set, int count) {
        DrillCount at;
        at.set = set;
        at.count = count;
        at.setCounts = setList->GetCountsForSet(set);
        const bool last = set >= setList->GetNumberOfSets();
        at.nextSet = last || count + 1 < at.setCounts ? set : set + 1;
        at.nextCount = !last && count + 1 < at.setCounts ? count + 1 : 0;
        return at;
    };
    // Each step starts from the state a jump gives for the count before (an edit re-places the
    // performer where the set list stands).
    auto step = [&](int set, int count) {
        SCOPED_TRACE(testing::Message() << "set " << set << " count " << count);
        if (count > 0)
            performer->ApplyDrillCount(countAt(set, count - 1), false, {});
        const DrillCount at = countAt(set, count);
        performer->ApplyDrillCount(at, true, {});
        const VECTOR3 placed = performer->GetPosition();
        const float facing = performer->GetCurrentState().GetAngleUpperBody()->GetAngle();
        const float nextFacing = performer->GetNextState().GetAngleUpperBody()->GetAngle();
        EXPECT_TRUE(zeq::test::SamePoint(placed, performer->GetPositionAtCount(set, count)));
        const MotionControl& motion = *performer->GetSetData(set)->GetMotionControl();
        EXPECT_EQ(performer->GetCurrentSubset(),
                  motion.GetMotionObjects()[static_cast<size_t>(motion.GetIndexAtCount(count, nullptr))]->GetSubset());
        performer->ApplyDrillCount(at, false, {});
        EXPECT_EQ(performer->GetPosition(), placed);
        EXPECT_FLOAT_EQ(performer->GetCurrentState().GetAngleUpperBody()->GetAngle(), facing);
        EXPECT_FLOAT_EQ(performer->GetNextState().GetAngleUpperBody()->GetAngle(), nextFacing);
    };
    auto play = [&](int set, int from, int to) {
        for (int count = from; count <= to; ++count)
            step(set, count);
    };

    play(1, 0, 7);
    play(2, 0, 2);
    performer->AddCountEvent(2, 3, new CEAngleUpperBody(90.0f));
    performer->AddCountEvent(2, 7, new CEAngleUpperBody(45.0f));
    play(2, 3, 5);
    EXPECT_FLOAT_EQ(performer->GetCurrentState().GetAngleUpperBody()->GetAngle(), 90.0f);

    UAChangePath change(2, 0, group.get());
    performer->SetMotionObjectForSubset(2, StraightTo(VECTOR3(8, 0, 0), VECTOR3(8, -8, 0)), 0);
    play(2, 5, 7);
    play(3, 0, 1);
    play(2, 0, 4);
    change.HandleUndo();
    play(2, 4, 7);
    EXPECT_TRUE(zeq::test::SamePoint(performer->GetPosition(), VECTOR3(8, 7, 0)));
    play(3, 0, 7);
    EXPECT_FLOAT_EQ(performer->GetCurrentState().GetAngleUpperBody()->GetAngle(), 30.0f);

    // A set inserted by the set list for every performer, and deleted again.
    setList->SetCurrentSetAndCount(2, 0);
    setList->AddNewSet(6, 2, true, false);
    ASSERT_EQ(performer->GetNumberOfSets(), 5);
    play(2, 0, setList->GetCountsForSet(2) - 1);
    play(3, 0, 7);
    setList->DeleteSet(2);
    performer->DeletePosition(2);
    ASSERT_EQ(performer->GetNumberOfSets(), 4);
    play(2, 0, 7);
    EXPECT_FLOAT_EQ(performer->GetCurrentState().GetAngleUpperBody()->GetAngle(), 45.0f);
    PerformerListSingleton::DestroyInstance();
}
} // namespace playback_cursor_test

namespace playback_cursor_test
{
using zeq::test::StatesOf;

// Six performers of the drill with events of several kinds at the first, middle and last counts of
// sets and subsets (set 3 moves in two subsets).
std::vector<std::shared_ptr<Performer>> EventfulRoster(DrillSetListSingleton& setList)
{
    const int sets = setList.GetNumberOfSets();
    std::vector<std::shared_ptr<Performer>> roster;
    for (int i = 0; i < 6; ++i)
    {
        auto performer = std::make_shared<Performer>();
        performer->SetName(std::to_string(i + 1));
        for (int set = 1; set <= sets; ++set)
            performer->SetPositionFromVector(VECTOR3(static_cast<float>(i + set * 3), static_cast<float>(set * i % 5), 0), set, 0);
        performer->InsertSubset(3, 1, 3);
        for (int set = 1; set <= sets; ++set)
        {
            const int counts = setList.GetCountsForSet(set);
            performer->AddCountEvent(set, (i + set) % counts, new CEAngleUpperBody(static_cast<float>(set * 40 + i)));
            performer->AddCountEvent(set, 0, new CEAngleLowerBody(static_cast<float>(set * 15)));
            performer->AddCountEvent(set, counts - 1, new CEInstrumentPose(set % 2 ? CEInstrumentPose::kPosePlaying
                                                                                     : CEInstrumentPose::kPoseAttention));
            if ((set + i) % 3 == 0)
                performer->AddCountEvent(set, 1 + i % 3, new CEMarchingTechnique(i % 2 ? CEMarchingTechnique::kCrab : CEMarchingTechnique::kStraightLeg));
            if (i % 2 == 0)
                performer->AddCountEvent(set, counts / 2, new CEUniformChange("uniform" + std::to_string(set)));
        }
        roster.push_back(std::move(performer));
    }
    return roster;
}

// A roster played count by count over the whole drill in one pass as playback plays it is placed,
// on the same subset and with the same current and next states, as a jump to each count places an
// identical roster.
TEST_F(PlaybackCursorTest, ARosterPlayedThroughEqualsJumpsToEveryCount)
{
    DrillSetListSingleton* setList = zeq::test::ResetSetList({8, 6, 8, 4, 8});
    const int sets = setList->GetNumberOfSets();
    const std::vector<std::shared_ptr<Performer>> played = EventfulRoster(*setList);
    const std::vector<std::shared_ptr<Performer>> jumped = EventfulRoster(*setList);
    Performer::ApplyDrillCountToAll(played, setList->GetDrillCountAt(1, 0), false, {});
    for (int set = 1; set <= sets; ++set)
    {
        for (int count = 0; count < setList->GetCountsForSet(set); ++count)
        {
            SCOPED_TRACE(testing::Message() << "set " << set << " count " << count);
            const DrillCount at = setList->GetDrillCountAt(set, count);
            Performer::ApplyDrillCountToAll(played, at, true, {});
            Performer::ApplyDrillCountToAll(jumped, at, false, {});
            for (std::size_t i = 0; i < played.size(); ++i)
            {
                EXPECT_EQ(played[i]->GetPosition(), jumped[i]->GetPosition());
                EXPECT_EQ(played[i]->GetCurrentSubset(), jumped[i]->GetCurrentSubset());
                EXPECT_EQ(StatesOf(*played[i]), StatesOf(*jumped[i]));
            }
        }
    }
    PerformerListSingleton::DestroyInstance();
}

// Jumps in any order (back, forward, across sets, to the first, a middle and the last count of a
// set, to counts with and without events, twice to the same count) leave every performer where
// playing the drill through from its start leaves it at that count: place, subset, current and
// next state. The set list moves to each count, so the next count is the one playback has.
TEST_F(PlaybackCursorTest, JumpsInAnyOrderGiveThePlayedState)
{
    DrillSetListSingleton* setList = zeq::test::ResetSetList({8, 6, 8, 4, 8});
    struct Seen
    {
        VECTOR3 position;
        int subset = 0;
        std::string states;
    };
    const auto look = [](const std::vector<std::shared_ptr<Performer>>& roster) {
        std::vector<Seen> seen;
        for (const auto& performer : roster)
            seen.push_back({performer->GetPosition(), performer->GetCurrentSubset(), StatesOf(*performer)});
        return seen;
    };
    std::map<std::pair<int, int>, std::vector<Seen>> playedAt;
    const std::vector<std::shared_ptr<Performer>> played = EventfulRoster(*setList);
    setList->SetCurrentSetAndCount(1, 0);
    Performer::ApplyDrillCountToAll(played, setList->GetCurrentDrillCount(), false, {});
    for (int set = 1; set <= setList->GetNumberOfSets(); ++set)
    {
        for (int count = 0; count < setList->GetCountsForSet(set); ++count)
        {
            setList->SetCurrentSetAndCount(set, count);
            Performer::ApplyDrillCountToAll(played, setList->GetCurrentDrillCount(), true, {});
            playedAt[{set, count}] = look(played);
        }
    }

    const struct
    {
        int set;
        int count;
        const char* what;
    } jumps[] = {
        {3, 5, "forward into the second subset of a set"},
        {3, 2, "back within the set, before a subset starts"},
        {1, 0, "to the drill's first count"},
        {5, 7, "to the last count of the drill"},
        {2, 5, "to a set's last count, its next count in the next set"},
        {4, 0, "to a set's first count, events at count 0"},
        {2, 3, "back to a set's middle count, with a uniform change"},
        {2, 3, "again to the same count"},
        {4, 2, "forward to a count where only some performers have events"},
        {1, 7, "back to the last count of the first set"},
    };
    const std::vector<std::shared_ptr<Performer>> jumped = EventfulRoster(*setList);
    for (const auto& jump : jumps)
    {
        SCOPED_TRACE(testing::Message() << jump.what << ": set " << jump.set << " count " << jump.count);
        setList->SetCurrentSetAndCount(jump.set, jump.count);
        Performer::ApplyDrillCountToAll(jumped, setList->GetCurrentDrillCount(), false, {});
        const std::vector<Seen> seen = look(jumped);
        const std::vector<Seen>& expected = playedAt.at({jump.set, jump.count});
        for (std::size_t i = 0; i < seen.size(); ++i)
        {
            EXPECT_EQ(seen[i].position, expected[i].position) << "performer " << i + 1;
            EXPECT_EQ(seen[i].subset, expected[i].subset) << "performer " << i + 1;
            EXPECT_EQ(seen[i].states, expected[i].states) << "performer " << i + 1;
        }
    }
    PerformerListSingleton::DestroyInstance();
}
} // namespace playback_cursor_test
