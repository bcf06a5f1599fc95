// Playback ranges: ordering as their ends are edited, and how the timeline keeps the active range on
// the current subset inside its locked ends, its stack, the member range, the flags and the reset.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "drill/SetTimes.h"
#include "ensemble/PlaybackRange.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "ensemble/TimelineTestSupport.h"

namespace timeline_ranges_test
{
using timeline_test::TimelineDrill;

// Expected location in the order set, subset, count. DrillLocation and SetActiveLocation take set,
// count, subset instead, so DrillLocation(2, 4, 1) is matched by Place {2, 1, 4}; mixing the two
// orders still compiles because all three are ints.
struct Place
{
    int set;
    int subset;
    int count;
};

// Uses EXPECT rather than ASSERT, so one wrong location reports all of its differing parts, each
// labelled with the text in what.
void ExpectAt(const DrillLocation& location, Place place, const std::string& what)
{
    EXPECT_EQ(location.GetSet(), place.set) << what;
    EXPECT_EQ(location.GetSubset(), place.subset) << what;
    EXPECT_EQ(location.GetCount(), place.count) << what;
}

// Each row edits a newly made range and then compares both ends and the active index. The index
// matters as much as the places, because it decides which end the next SetActiveLocation moves.
TEST(PlaybackRange, OrderingAsTheEndsAreEdited)
{
    const struct
    {
        const char* name;
        std::function<void(PlaybackRange&)> edit;
        Place start;
        Place end;
        int active;
    } cases[] = {
        {"a new range", [](PlaybackRange& r) { r.Order(); }, {1, 0, 0}, {1, 0, 0}, PlaybackRange::kEnd},
        {"the end moved before the start becomes the start, and stays active",
         [](PlaybackRange& r) {
             r.SetStart(DrillLocation(2, 0, 0));
             r.SetEnd(DrillLocation(3, 0, 0));
             // No marker was selected, so the end is the active one and goes from set 3 to set 1
             // count 3. That lies before the start at set 2, so the two locations change places
             // and the active index goes with the moved one to kStart.
             r.SetActiveLocation(1, 3, 0);
         },
         {1, 0, 3}, {2, 0, 0}, PlaybackRange::kStart},
        {"a second move goes on moving that location",
         [](PlaybackRange& r) {
             r.SetStart(DrillLocation(2, 0, 0));
             r.SetEnd(DrillLocation(3, 0, 0));
             r.SetActiveLocation(1, 3, 0);
             // The moved location is the start by now, so count 3 becomes count 5 and the end
             // stays at set 2. If the active index had stayed on the end, this call would
             // overwrite set 2 and leave a range from count 3 to count 5 of set 1.
             r.SetActiveLocation(1, 5, 0);
         },
         {1, 0, 5}, {2, 0, 0}, PlaybackRange::kStart},
        {"reversal allowed keeps an end before the start",
         [](PlaybackRange& r) {
             r.SetAllowReversed(true);
             r.SetStart(DrillLocation(3, 0, 0));
             // The end lands two sets before the start and stays there, with the active index
             // still on the end, since nothing was exchanged.
             r.SetActiveLocation(1, 2, 0);
         },
         {3, 0, 0}, {1, 0, 2}, PlaybackRange::kEnd},
        {"switching reversal off orders at once",
         [](PlaybackRange& r) {
             r.SetAllowReversed(true);
             r.SetStart(DrillLocation(3, 0, 0));
             r.SetActiveLocation(1, 2, 0);
             // Up to here the range runs backwards, from set 3 to set 1 count 2. Dropping the
             // permission exchanges the ends without a further Order call, and the active index
             // follows its location to the start.
             r.SetAllowReversed(false);
         },
         {1, 0, 2}, {3, 0, 0}, PlaybackRange::kStart},
        {"equal set and count with other subsets are never swapped",
         [](PlaybackRange& r) {
             r.SetStart(DrillLocation(2, 4, 1));
             // Start and end now share set 2 count 4 and differ only in subset, 1 against 0. The
             // comparison looks at set and count alone, so the higher subset stays at the start.
             r.SetActiveLocation(2, 4, 0);
         },
         {2, 1, 4}, {2, 0, 4}, PlaybackRange::kEnd},
        {"subset -1 keeps the active marker's subset",
         [](PlaybackRange& r) {
             r.SetEnd(DrillLocation(3, 0, 2));
             // The end held subset 2 from the line before, so -1 gives set 4, subset 2, count 6
             // and does not store -1 as a subset.
             r.SetActiveLocation(4, 6, -1);
         },
         {1, 0, 0}, {4, 2, 6}, PlaybackRange::kEnd},
        {"setting an end does not order",
         [](PlaybackRange& r) {
             r.SetStart(DrillLocation(5, 0, 0));
             // SetStart and SetEnd can leave the range backwards even where reversal is not
             // allowed, so both ends can be set one after the other without a swap in between.
             // Code that needs order has to call Order or move an end through SetActiveLocation.
             r.SetEnd(DrillLocation(2, 0, 0));
         },
         {5, 0, 0}, {2, 0, 0}, PlaybackRange::kEnd},
    };
    for (const auto& c : cases)
    {
        // A fresh range for each row keeps the active index and the reversal setting of one case
        // out of the next.
        PlaybackRange range;
        c.edit(range);
        ExpectAt(range.GetStart(), c.start, std::string(c.name) + ": start");
        ExpectAt(range.GetEnd(), c.end, std::string(c.name) + ": end");
        EXPECT_EQ(range.GetActiveIndex(), c.active) << c.name;
    }

    // An exchange swaps the markers' x only; each end keeps its y and size.
    PlaybackRange range;
    range.GetStartPtr().SetMarkerPosition(5, 0);
    range.SetEnd(DrillLocation(1, 4, 0));
    range.GetEndPtr().SetMarkerPosition(50, 8);
    // With the start active, the move to set 2 passes the end at set 1 count 4 and forces an
    // exchange. The x values 5 and 50 trade places, while y 0 stays with the start and y 8 with
    // the end, so each marker keeps to its own row.
    range.SelectMarker(PlaybackRange::kStart);
    range.SetActiveLocation(2, 0, 0);
    EXPECT_EQ(range.GetStart().GetMarker(), wxRect(50, 0, 16, 8));
    EXPECT_EQ(range.GetEnd().GetMarker(), wxRect(5, 8, 16, 8));
    EXPECT_EQ(range.GetActiveIndex(), PlaybackRange::kEnd);
}

// Index 0 is the lock of the start and 1 that of the end.
TEST_F(TimelineDrill, RangeLocksAndTheStack)
{
    model.LockPlaybackRange(0, true);
    EXPECT_TRUE(model.GetPlaybackRangeLock(0));
    EXPECT_FALSE(model.GetPlaybackRangeLock(1));
    {
        zeq::test::LogCapture log;
        model.LockPlaybackRange(2, true);
        EXPECT_FALSE(model.GetPlaybackRangeLock(2));
        EXPECT_TRUE(log.Contains("PanelTimeline::LockPlaybackRange loc=2 not in range"));
        EXPECT_TRUE(log.Contains("PanelTimeline::GetPlaybackRangeLock loc=2 not in range"));
        // One error comes from the setter and one from the getter: a bad index is logged and
        // ignored by the first, and logged and answered with false by the second.
        EXPECT_EQ(log.Count(wxLOG_Error), 2);
    }

    model.PopPlaybackRange();
    EXPECT_EQ(model.GetPlaybackRangeStackSize(), 1) << "the last range stays";
    model.PushPlaybackRange();
    model.GetActivePlaybackRangeRef().SetEnd(DrillLocation(2, 0, 0));
    // The end is locked only on the pushed range, while the start was locked before the push.
    // After the pop the end lock is gone and the start lock remains, so locks belong to a range
    // and not to the model as a whole.
    model.LockPlaybackRange(1, true);
    model.PopPlaybackRange();
    EXPECT_EQ(model.GetPlaybackRangeStackSize(), 1);
    EXPECT_FALSE(model.GetPlaybackRangeLock(1)) << "the range below returns";
    EXPECT_TRUE(model.GetPlaybackRangeLock(0));
}

TEST_F(TimelineDrill, TheActiveRangeFollowsTheCurrentSubsetInsideItsLocks)
{
    // Set 2 has subsets of 4 and 4 counts.
    Build({8, 8, 8});
    dls->GetDrillSetAt(2)->SplitSubsetAt(4);
    // Count 5 lies in the second subset, which begins at count 4, so the range runs from there to
    // the next subset's start, set 3 count 0.
    dls->SetCurrentSetAndCount(2, 5);
    model.CalculateSetAndCount();
    const auto& positions = model.GetCountPositions();
    // This is a copy, so it has to be fetched again after each change to the model; edits meant
    // for the model go through GetActivePlaybackRangeRef.
    PlaybackRange range = model.GetActivePlaybackRange();
    ExpectAt(range.GetStart(), {2, 1, 4}, "start");
    ExpectAt(range.GetEnd(), {3, 0, 0}, "end");
    // Sets 1 and 2 have 8 counts each, so index 8 + 4 is set 2 count 4 and index 16 is set 3. The
    // start marker is 16 pixels wide and ends at its count, while the end marker begins at its
    // own, so the two enclose the range.
    EXPECT_EQ(range.GetStart().GetMarker().x, positions[8 + 4] - 16);
    EXPECT_EQ(range.GetEnd().GetMarker().x, positions[16]);
    EXPECT_TRUE(model.GetEventRows().IsStale());

    // An end locked at set 2's second subset keeps the span ending there.
    model.GetActivePlaybackRangeRef().SetEnd(DrillLocation(2, 4, 1));
    model.LockPlaybackRange(1, true);
    // Following set 3 freely would start the range after its locked end. The subset just before
    // the lock is taken instead, set 2 counts 0 to 4.
    dls->SetCurrentSetAndCount(3, 0);
    model.RefreshCurrentPosition();
    range = model.GetActivePlaybackRange();
    ExpectAt(range.GetStart(), {2, 0, 0}, "start before the locked end");
    ExpectAt(range.GetEnd(), {2, 1, 4}, "locked end");

    // A locked start pulls the span after it.
    model.LockPlaybackRange(1, false);
    model.GetActivePlaybackRangeRef().SetStart(DrillLocation(2, 4, 1));
    model.LockPlaybackRange(0, true);
    // The current subset now lies wholly before the locked start, so the end goes to the first
    // subset start after the lock, set 3, and not to set 2.
    dls->SetCurrentSetAndCount(1, 2);
    model.RefreshCurrentPosition();
    range = model.GetActivePlaybackRange();
    ExpectAt(range.GetStart(), {2, 1, 4}, "locked start");
    ExpectAt(range.GetEnd(), {3, 0, 0}, "end after the locked start");
}

TEST_F(TimelineDrill, RangeEndsSnapToTheirSubsets)
{
    zeq::test::FakeWindowServices windows;
    dls->GetDrillSetAt(1)->SplitSubsetAt(4);
    // A reference, so the edits below reach the model's own range.
    PlaybackRange& member = model.GetPlaybackRange();
    // Subset 1 of set 1 begins at count 4, so count 6 snaps back to 4; set 2 has a single subset,
    // so count 3 snaps back to 0.
    member.SetStart(DrillLocation(1, 6, 1));
    member.SetEnd(DrillLocation(2, 3, 0));
    model.UpdatePlaybackRangeCounts();
    EXPECT_EQ(member.GetStart().GetCount(), 4);
    EXPECT_EQ(member.GetEnd().GetCount(), 0);
    EXPECT_EQ(windows.Calls("UpdateToolDisplay"), 1) << "an open tool shows the new From/Until";

    // A range that does not follow sets keeps the exact count it was given, here 6.
    member.SetFollowSets(false);
    member.SetStart(DrillLocation(1, 6, 1));
    model.UpdatePlaybackRangeCounts();
    EXPECT_EQ(member.GetStart().GetCount(), 6);

    model.LockPlaybackRange(0, true);
    model.LockPlaybackRange(1, true);
    model.GetActivePlaybackRangeRef().SetStart(DrillLocation(1, 7, 1));
    model.GetActivePlaybackRangeRef().SetEnd(DrillLocation(2, 2, 0));
    // Locks hold an end against the current subset but not against this snap: count 7 goes to 4
    // and count 2 to 0 with both ends locked.
    model.SnapPlaybackRangeToSubsets();
    EXPECT_EQ(model.GetActivePlaybackRange().GetStart().GetCount(), 4);
    EXPECT_EQ(model.GetActivePlaybackRange().GetEnd().GetCount(), 0);
}

TEST_F(TimelineDrill, LockingTheTimelineMovesTheSetFlags)
{
    // Unlocked, a set's flag stands at its set time (count 1); locked at its count 0.
    model.SetTimelineLock(false);
    EXPECT_TRUE(model.IsTimelineUnlocked());
    EXPECT_FALSE(hooks.lastLock);
    // At tempo 160 and scale 0.5 a count is 7.5 pixels wide. Count 1 of set 2 stands at 25 + 8 *
    // 7.5 = 85, and its count 0 one count earlier at 77.5, cut to 77.
    EXPECT_EQ(model.GetFlagPosition(2, 0, 1), 85);
    model.SetTimelineLock(true);
    EXPECT_EQ(model.GetFlagPosition(2, 0, 1), 77);
    EXPECT_TRUE(hooks.lastLock);
}

TEST_F(TimelineDrill, PlaybackFlags)
{
    // Unlocked first, so that the lock seen after the start can only come from OnPlaybackStarted.
    model.SetTimelineLock(false);
    model.PushPlaybackRange();
    model.OnPlaybackStarted();
    EXPECT_TRUE(hooks.lastPlaying);
    EXPECT_FALSE(hooks.lastEnabled);
    EXPECT_FALSE(model.IsTimelineUnlocked()) << "playback locks the timeline";
    // Stopping also pops the range pushed above, which brings the stack back to one.
    model.OnPlaybackStopped();
    EXPECT_FALSE(hooks.lastPlaying);
    EXPECT_TRUE(hooks.lastEnabled);
    EXPECT_EQ(model.GetPlaybackRangeStackSize(), 1);
    EXPECT_FALSE(model.IsTimelineUnlocked()) << "and leaves it locked";

    model.SetLoopPlayback(true);
    EXPECT_TRUE(model.IsLoopPlaybackOn());
    EXPECT_EQ(hooks.Calls("ShowLoopPlayback"), 1);
    model.SetSpeedToggles(1);
    EXPECT_EQ(hooks.lastSpeedMode, 1);

    // Threads keep their own share of the metronome flag.
    auto flag = model.GetMetronomeFlag();
    // The flag was fetched before this call, so reading true through it shows that both sides use
    // one atomic value and not a copy taken earlier.
    model.SetMetronomeOn(true);
    EXPECT_TRUE(flag->load());
    EXPECT_TRUE(model.IsMetronomeOn());

    model.SetFocusOn(1, false);
    EXPECT_TRUE(model.IsFocusOn(0));
    EXPECT_FALSE(model.IsFocusOn(1));
}

TEST_F(TimelineDrill, ResetGivesTheStateOfANewDrill)
{
    // The state is moved away from its defaults first, since a check on a value that was never
    // changed would pass even if Reset skipped it.
    model.SetScale(3.0);
    model.SetOrigin(-40);
    model.SetMusicStart(700);
    model.SetSetTimes({1000, 5000});
    model.ApplySetTimes();
    model.SetTimelineLock(false);
    model.SetLoopPlayback(true);
    model.SetMetronomeOn(true);
    model.SetFocusOn(0, false);
    model.SetRecordingSetTimes(true);
    model.GetPlaybackRange().SetEnd(DrillLocation(2, 3, 0));
    model.GetActivePlaybackRangeRef().SetEnd(DrillLocation(2, 3, 0));
    model.LockPlaybackRange(1, true);
    // Taken as a baseline because the setup may already have unloaded music; only the one call
    // made by Reset is counted.
    const int unloads = hooks.Calls("UnloadMusic");

    model.Reset();
    EXPECT_EQ(model.GetScale(), 0.5);
    EXPECT_EQ(model.GetOrigin(), 25);
    EXPECT_EQ(model.GetMusicStart(), 0);
    EXPECT_EQ(model.GetCurrentTime(), 0);
    EXPECT_EQ(model.GetMsPerCountSet1(), 0);
    EXPECT_EQ(model.GetPlayHeadRect(), wxRect(40, 0, 10, 8));
    EXPECT_FALSE(model.IsUsingMusicTempo());
    // The music tempo setting is read both from the model and from the drill's own set times, and
    // the two have to be cleared together.
    EXPECT_FALSE(dls->GetSetTimes().GetUseMusicTempo());
    EXPECT_TRUE(model.GetSetTimes().empty());
    EXPECT_FALSE(model.IsTimelineUnlocked());
    EXPECT_FALSE(model.IsLoopPlaybackOn());
    EXPECT_FALSE(model.IsMetronomeOn());
    EXPECT_FALSE(model.IsRecordingSetTimes());
    EXPECT_TRUE(model.IsFocusOn(0));
    EXPECT_TRUE(model.GetCountPositions().empty());
    EXPECT_EQ(hooks.Calls("UnloadMusic"), unloads + 1);

    // The member range's markers in the top 8 pixels, the active range's below them.
    const PlaybackRange& member = model.GetPlaybackRange();
    ExpectAt(member.GetEnd(), {1, 0, 0}, "member end");
    EXPECT_EQ(member.GetStart().GetMarker(), wxRect(0, 0, 16, 8));
    EXPECT_EQ(member.GetEnd().GetMarker(), wxRect(0, 0, 16, 8));
    // Unlike a plain PlaybackRange, which orders its ends, the member range may run backwards, and
    // Reset has to keep that.
    EXPECT_TRUE(member.GetAllowReversed());
    const PlaybackRange active = model.GetActivePlaybackRange();
    ExpectAt(active.GetEnd(), {1, 0, 0}, "active end");
    EXPECT_EQ(active.GetEnd().GetMarker(), wxRect(0, 8, 16, 8));
    EXPECT_FALSE(active.IsEndLocked()) << "a new drill's range follows the current subset";
    EXPECT_FALSE(active.IsStartLocked());
}

// A drill read from a file leaves the active range locked (a .drl its end at the last set, a .drlx
// both ends, Play All both ends of a range pushed on the stack); the drill made after it has a range
// that follows its current subset, so that Play starts at the current set and ends at the next.
TEST_F(TimelineDrill, ANewDrillsRangeFollowsItsCurrentSetWhateverTheDrillBeforeLocked)
{
    const struct
    {
        const char* name;
        bool start;
        bool end;
        bool pushed;
    } cases[] = {
        {"the end locked", false, true, false},
        {"both ends locked", true, true, false},
        {"both ends of a pushed range locked", true, true, true},
    };
    // All cases share one model, so each builds its three sets again over the six left by the case
    // before.
    for (const auto& c : cases)
    {
        Build({8, 8, 8});
        // The push comes before the edits and locks, so in that case they land on the top range of
        // the stack.
        if (c.pushed)
            model.PushPlaybackRange();
        model.GetActivePlaybackRangeRef().SetStart(DrillLocation(1, 0, 0));
        model.GetActivePlaybackRangeRef().SetEnd(DrillLocation(3, 0, 0));
        model.LockPlaybackRange(PlaybackRange::kStart, c.start);
        model.LockPlaybackRange(PlaybackRange::kEnd, c.end);

        // Reset has to drop the locks before the new drill is followed. An end still locked at set
        // 3 would hold the range there although the current set is 5.
        model.Reset();
        // Six sets leave a set after the current one, so the range can end at set 6.
        Build({8, 8, 8, 8, 8, 8});
        dls->SetCurrentSetAndSubset(5, 0, 0);
        const PlaybackRange range = model.GetActivePlaybackRange();
        ExpectAt(range.GetStart(), {5, 0, 0}, std::string(c.name) + ": start");
        ExpectAt(range.GetEnd(), {6, 0, 0}, std::string(c.name) + ": end");
        EXPECT_EQ(model.GetPlaybackRangeStackSize(), 1) << c.name;
        // A stop after the reset drops no range of the new drill's.
        model.OnPlaybackStopped();
        ExpectAt(model.GetActivePlaybackRange().GetStart(), {5, 0, 0}, std::string(c.name) + ": after a stop");
        timeline_test::Unlocked(model);
    }
}
} // namespace timeline_ranges_test
