// The timeline's time model: when counts fall from tempos and from music set times, positions made
// from the times, the set-time edits and tempos, the play head, scrolling and the count under a
// position.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "drill/SetTimes.h"
#include "support/TestSupport.h"
#include "ensemble/TimelineTestSupport.h"

namespace timeline_model_test
{
using timeline_test::TimelineDrill;
using Times = std::vector<int>;

TEST_F(TimelineDrill, TempoTimingGivesTheSameTimesAtEveryScale)
{
    // Set 1 of 8 counts at tempo 160: a count is 375 ms.
    const struct
    {
        int set;
        int count;
        std::int64_t ms;
    } counts[] = {{1, 0, -375}, {1, 1, 0}, {1, 2, 375}, {1, 8, 2625}, {2, 0, 2625}, {2, 1, 2625}, {2, 5, 2625}};
    for (double scale : {0.03, 0.5, 10.0})
    {
        model.SetScale(scale);
        model.CalculateSetAndCount();
        for (const auto& c : counts)
            EXPECT_EQ(model.GetTimeOfCount(c.set, c.count), c.ms) << "(" << c.set << ", " << c.count << ") at " << scale;
    }
    // The positions are made from those times.
    model.SetScale(0.5);
    model.CalculateSetAndCount();
    EXPECT_EQ(model.GetCountPositions(), (Times {17, 25, 32, 40, 47, 55, 62, 70, 77}));
    EXPECT_EQ(model.GetSetPositions(), (Times {25, 85}));
    EXPECT_EQ(model.GetSubsetPositions(), (Times {17, 77}));
    EXPECT_EQ(model.GetContentWidth(), 112) << "to the end of the last set's counts";
}

TEST_F(TimelineDrill, ASingleSetStandsAtTheOrigin)
{
    Build({8});
    EXPECT_EQ(model.GetCountPositions(), (Times {25}));
    EXPECT_EQ(model.GetSubsetPositions(), (Times {25}));
    for (int count : {0, 1, 5})
        EXPECT_EQ(model.GetTimeOfCount(1, count), 0);
}

TEST_F(TimelineDrill, MusicSetTimesSpreadTheCountsAndGiveTheTempo)
{
    UseSetTimes({1000, 5000});
    const struct
    {
        int set;
        int count;
        std::int64_t ms;
    } counts[] = {{1, 1, 1000}, {1, 3, 2000}, {1, 0, 500}, {2, 0, 4500}, {2, 1, 5000}};
    for (const auto& c : counts)
        EXPECT_EQ(model.GetTimeOfCount(c.set, c.count), c.ms) << "(" << c.set << ", " << c.count << ")";
    model.SetScale(10.0);
    model.CalculateSetAndCount();
    EXPECT_EQ(model.GetTimeOfCount(1, 3), 2000) << "zoom changes no time";

    model.CalculateTempoForSet(1);
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(1), 120.0f);
}

TEST_F(TimelineDrill, TempoFromSetTimesIsClampedAndNeverDividesByZero)
{
    const struct
    {
        Times times;
        int set;
        float tempo;
    } cases[] = {
        {{1000, 1001}, 1, 300.0f}, // an eighth of a millisecond per count
        {{1000, 1001}, 2, 300.0f}, // the last set time: the interval before it
        {{5000, 1000}, 1, 40.0f},  // a set time before the previous one
        {{1000, 1000}, 1, 160.0f}, // no interval at all
        {{1000, 4000}, 2, 160.0f}, // 8 counts over 3000 ms
    };
    for (const auto& c : cases)
    {
        dls->GetDrillSetAt(1)->SetTempo(100.0f);
        dls->GetDrillSetAt(2)->SetTempo(100.0f);
        model.SetSetTimes(c.times);
        model.SetUseMusicTempo(true);
        model.CalculateTempoForSet(c.set);
        EXPECT_FLOAT_EQ(dls->GetTempoForSet(c.set), c.tempo) << c.times[0] << ", " << c.times[1] << " set " << c.set;
    }

    // A set without counts is measured without dividing.
    Build({0, 8});
    UseSetTimes({1000, 5000});
    model.CalculateTempoForSet(1);
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(1), 160.0f);
    EXPECT_EQ(model.GetTimeOfCount(1, 0), 1000);
    model.ApplySetTimes();
    EXPECT_EQ(model.GetMsPerCountSet1(), 0);

    zeq::test::LogCapture log;
    model.CalculateTempoForSet(0);
    model.CalculateTempoForSet(3);
    EXPECT_TRUE(log.Contains("PanelTimeline::CalculateTempoForSet(set=0) set is too low."));
    EXPECT_TRUE(log.Contains("PanelTimeline::CalculateTempoForSet(set=3) set is out of bounds"));
}

TEST_F(TimelineDrill, LayoutGivesEverySetATimeFromTheTempoBefore)
{
    Build({8, 8, 8}, {160.0f, 120.0f, 160.0f});
    UseSetTimes({1000});
    // Set 2 follows set 1's 8 counts at 375 ms, set 3 set 2's 8 counts at 500 ms.
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 4000, 8000}));
    EXPECT_TRUE(model.SetSetTime(3, 9000));
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 4000, 9000})) << "replaced, not appended";
    // The appended times come from ms, not pixels: the same at any scale.
    model.SetSetTimes({1000});
    model.SetScale(0.03);
    model.CalculateSetAndCount();
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 4000, 8000}));
}

TEST_F(TimelineDrill, ApplyingSetTimes)
{
    model.SetSetTimes({});
    model.SetUseMusicTempo(true);
    model.SetRecordingSetTimes(true);
    model.ApplySetTimes();
    EXPECT_FALSE(dls->GetSetTimes().GetUseMusicTempo());
    EXPECT_FALSE(model.IsRecordingSetTimes());

    model.SetSetTimes({1000, 5000});
    model.SetMusicStart(1500);
    model.ApplySetTimes();
    EXPECT_TRUE(model.IsUsingMusicTempo());
    EXPECT_EQ(model.GetMsPerCountSet1(), 500);
    EXPECT_EQ(model.GetMusicStart(), 0);
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(1), 120.0f);
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(2), 120.0f) << "the last set time takes the interval before it";
}

TEST_F(TimelineDrill, SetTimeEdits)
{
    Build({8, 8, 8});
    // Insert at a count: the time of that count, just after the set's own time.
    UseSetTimes({1000, 5000, 9000});
    model.InsertSetTimeAtCount(1, 5);
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 3000, 5000, 9000}));
    model.SetSetTimes({1000, 5000, 9000});
    model.InsertSetTime(2, 3000);
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 5000, 5100, 9000}));

    // Removing a time recomputes the tempos.
    model.SetSetTimes({1000, 5000, 7000});
    model.RemoveSetTime(2);
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 7000}));
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(1), 80.0f);
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(2), 80.0f) << "from the times as they are now, not from a layout on the way";
    model.RemoveSetTime(5);
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 7000}));

    model.SetSetTimes({2000, 5000});
    model.PrependSetTime();
    EXPECT_EQ(model.GetSetTimes(), (Times {-1000, 2000, 5000}));
    EXPECT_FALSE(model.SetSetTime(5, 1));

    // Without music set times nothing is inserted at a count.
    model.SetUseMusicTempo(false);
    model.SetSetTimes({});
    model.InsertSetTimeAtCount(1, 5);
    EXPECT_TRUE(model.GetSetTimes().empty());

    // Shifting moves the later times earlier, or only lays out.
    UseSetTimes({1000, 5000, 9000});
    model.ShiftSetTimes(1, 500, false);
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 5000, 9000}));
    model.ShiftSetTimes(1, 500, true);
    EXPECT_EQ(model.GetSetTimes(), (Times {1000, 4500, 8500}));
    EXPECT_EQ(hooks.Calls("RepaintStrip") > 0, true);
}

TEST_F(TimelineDrill, TheCountUnderAPosition)
{
    // Set 1: subsets of 4 and 4 counts; counts at 17, 25, 32, 40, 47, 55, 62, 70, set 2 at 77.
    dls->GetDrillSetAt(1)->SplitSubsetAt(4);
    model.CalculateSetAndCount();
    EXPECT_EQ(model.GetSubsetPositions(), (Times {17, 47, 77}));
    const struct
    {
        int x;
        int position;
        int set;
        int subset;
        int count;
    } cases[] = {
        {0, 17, 1, 0, 0},    // left of the first flag
        {17, 17, 1, 0, 0},   // on it
        {20, 17, 1, 0, 0},   // nearer count 0
        {21, 25, 1, 0, 1},   // half way goes to the later count
        {50, 47, 1, 1, 0},   // count 4 of the set is the second subset's first
        {57, 55, 1, 1, 1},   // (58 is half way to the next)
        {74, 77, 2, 0, 0},   // nearer the last flag
        {1000, 77, 2, 0, 0}, // right of every count
    };
    for (const auto& c : cases)
    {
        int set = -1;
        int subset = -1;
        int count = -1;
        EXPECT_EQ(model.FindClosestCountPos(c.x, &set, &subset, &count), c.position) << c.x;
        EXPECT_EQ(set, c.set) << c.x;
        EXPECT_EQ(subset, c.subset) << c.x;
        EXPECT_EQ(count, c.count) << c.x;
    }
    EXPECT_EQ(model.FindClosestCountIndex(0), 0);
    EXPECT_EQ(model.FindClosestCountIndex(57), 5);
    EXPECT_EQ(model.FindClosestCountIndex(58), 6);
    EXPECT_EQ(model.FindClosestCountIndex(1000), 8);

    // Without a layout the outputs stay as they were.
    TimelineModel fresh;
    int set = 7;
    int subset = 7;
    int count = 7;
    zeq::test::LogCapture log;
    EXPECT_EQ(fresh.FindClosestCountPos(30, &set, &subset, &count), 0);
    EXPECT_EQ(set + subset + count, 21);
    EXPECT_TRUE(log.Contains("PanelTimeline::FindClosestCountPos countPositions or subsetPositions are empty"));
}

TEST_F(TimelineDrill, PositionsTimesAndTheScrollLimit)
{
    EXPECT_EQ(model.PositionToTimeUnits(45), 40);
    EXPECT_EQ(model.PositionToTimeUnits(24), -2);
    EXPECT_EQ(model.PositionToTime(45), 1000);
    EXPECT_EQ(model.TimeToPosition(1000), 45);

    // No origin above the limit: 25 without music set times.
    EXPECT_EQ(model.GetMaxOrigin(), 25);
    model.AnchorTimeAtPosition(-100, 50);
    EXPECT_EQ(model.GetOrigin(), 25);
    model.AnchorTimeAtPosition(40, 10);
    EXPECT_EQ(model.GetOrigin(), -10);
    // With set times whose first flag lies left of the origin the limit puts that flag at x 25.
    UseSetTimes({-4000, 1000});
    model.SetOrigin(100);
    model.CalculateSetAndCount();
    const int first = model.GetSubsetPositions().front();
    EXPECT_LT(first, 100);
    EXPECT_EQ(model.GetMaxOrigin(), 100 - first + 25);
    model.AnchorTimeAtPosition(-1000, 500);
    EXPECT_EQ(model.GetOrigin(), 100 - first + 25);

    hooks.stripWidth = 500;
    hooks.panelWidth = 651;
    EXPECT_TRUE(model.IsPositionVisible(-30));
    EXPECT_FALSE(model.IsPositionVisible(-31));
    EXPECT_TRUE(model.IsPositionVisible(500));
    EXPECT_FALSE(model.IsPositionVisible(501));
    EXPECT_EQ(model.GetHalfWidth(), 325);
}

TEST_F(TimelineDrill, ThePlayHeadAndScrolling)
{
    model.SetPlayHead(1, 2);
    EXPECT_EQ(model.GetPlayHeadRect(), wxRect(27, 25, 10, 8));
    EXPECT_EQ(model.GetCurrentTime(), 375);
    model.SetPlayHead(2, 6);
    EXPECT_EQ(model.GetPlayHeadRect().x, 72) << "past the drill: the last count position";
    TimelineModel fresh;
    fresh.SetPlayHead(1, 3);
    EXPECT_EQ(fresh.GetPlayHeadRect().x, 20) << "nothing laid out: x 25";

    // The play head (at the current location after each layout) at 0.9 of the width lands at 0.8
    // of it; left of the strip at x 25.
    hooks.stripWidth = 100;
    dls->SetCurrentSetAndCount(2, 0);
    model.SetOrigin(25 + 13);
    model.CalculateSetAndCount();
    EXPECT_EQ(model.GetPlayHeadRect().x, 85);
    model.AutoScroll();
    EXPECT_EQ(model.GetPlayHeadRect().x, 80);
    dls->SetCurrentSetAndCount(1, 1);
    model.SetOrigin(-100);
    model.CalculateSetAndCount();
    hooks.panning = true;
    model.AutoScroll();
    EXPECT_EQ(model.GetOrigin(), -100) << "not while the user pans";
    hooks.panning = false;
    model.AutoScroll();
    EXPECT_EQ(model.GetPlayHeadRect().x, 25);
}

TEST_F(TimelineDrill, QueriesPastAStaleLayoutAreClamped)
{
    // Sets added after the layout: every query stays inside the laid-out lists.
    dls->AddNewSet(8, -1, false, true);
    dls->AddNewSet(8, -1, false, true);
    EXPECT_EQ(model.GetTimeOfCount(4, 3), 2625);
    EXPECT_EQ(model.GetTimeOfCount(0, -2), -375);
    model.SetPlayHead(4, 7);
    model.PlaceRangeMarkers(model.GetPlaybackRange());
    model.GetActivePlaybackRangeRef().SetActiveLocation(4, 5, 0);
    model.PlaceRangeMarkers(model.GetActivePlaybackRangeRef());
    EXPECT_EQ(model.GetActivePlaybackRange().GetEnd().GetMarker().x, 77);
    EXPECT_EQ(model.GetFlagPosition(4, 0, 3), 77);
    int set = 0;
    int subset = 0;
    int count = 0;
    EXPECT_EQ(model.FindClosestCountPos(10000, &set, &subset, &count), 77);

    // Music set times shorter than the drill.
    model.SetSetTimes({1000, 5000});
    model.SetUseMusicTempo(true);
    EXPECT_EQ(model.GetTimeOfCount(4, 3), 5000);
    EXPECT_EQ(model.GetTimeOfCount(3, 0), 5000);
    EXPECT_EQ(model.GetTimeOfCount(2, 9), 5000);
}

// Moving from count to count keeps the layout, but a move after a change to anything it is made
// from lays out exactly as a full layout does.
TEST_F(TimelineDrill, ACountMoveAfterAnEditLaysOutAsAFullLayoutDoes)
{
    Build({8, 6, 8});
    const struct
    {
        const char* what;
        std::function<void()> edit;
    } edits[] = {
        {"a set's counts", [&] { dls->GetDrillSetAt(2)->SetCounts(10); }},
        {"a subset split", [&] { dls->GetDrillSetAt(1)->SplitSubsetAt(3); }},
        {"a tempo", [&] { dls->GetDrillSetAt(1)->SetTempo(120.0f); }},
        {"the scale", [&] { model.SetScale(2.0); }},
        {"the origin", [&] { model.SetOrigin(60); }},
        {"music set times", [&] {
             model.SetSetTimes({1000, 4000, 9000});
             model.SetUseMusicTempo(true);
         }},
        {"a music set time", [&] { model.SetSetTime(2, 5000); }},
        {"a set added", [&] { dls->AddNewSet(4, -1, false, true); }},
    };
    int count = 0;
    for (const auto& e : edits)
    {
        SCOPED_TRACE(e.what);
        const Times setsBefore = model.GetSetPositions();
        const Times subsetsBefore = model.GetSubsetPositions();
        const Times countsBefore = model.GetCountPositions();
        e.edit();
        count = (count + 1) % 5;
        dls->SetCurrentSetAndCount(1, count);
        const Times sets = model.GetSetPositions();
        const Times subsets = model.GetSubsetPositions();
        const Times counts = model.GetCountPositions();
        const int time = model.GetCurrentTime();
        EXPECT_TRUE(sets != setsBefore || subsets != subsetsBefore || counts != countsBefore) << "the edit moves something";
        model.CalculateSetAndCount();
        EXPECT_EQ(sets, model.GetSetPositions());
        EXPECT_EQ(subsets, model.GetSubsetPositions());
        EXPECT_EQ(counts, model.GetCountPositions());
        EXPECT_EQ(time, model.GetCurrentTime());
    }
}
} // namespace timeline_model_test
