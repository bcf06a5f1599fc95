// The timeline's playback ranges, its flags and its part in starting and stopping playback.
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineHooks.h"
#include "ensemble/TimelineModel.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"

// Keeps a stack of playback ranges whose top entry is the one in force, and passes flag and
// playback changes on to the panel through hooks. RefreshCurrentPosition fits the top range's
// unlocked ends to the current subset, then has the markers placed and the strip repainted.
// Changes to range counts or to the timeline lock end in that refresh, which does far less while
// the performers are playing. The stack must hold at least one range, because its top is read
// without a check.
DrillLocation TimelineModel::prv_SubsetStart(int set, int subset) const
{
    return DrillLocation(set, DrillSetListSingleton::Instance()->GetSetCountForSubset(set, subset, 0), subset);
}

// An unknown end is logged and reads as unlocked.
bool TimelineModel::GetPlaybackRangeLock(int which) const
{
    const PlaybackRange& range = rangeStack.back();
    if (which == PlaybackRange::kStart)
        return range.IsStartLocked();
    if (which == PlaybackRange::kEnd)
        return range.IsEndLocked();
    ZLOG_ERROR("PanelTimeline::GetPlaybackRangeLock", "PanelTimeline::GetPlaybackRangeLock loc=%i not in range", which);
    return false;
}

// A locked end keeps its place when RefreshCurrentPosition refits the range.
void TimelineModel::LockPlaybackRange(int which, bool locked)
{
    PlaybackRange& range = rangeStack.back();
    if (which == PlaybackRange::kStart)
        range.SetStartLocked(locked);
    else if (which == PlaybackRange::kEnd)
        range.SetEndLocked(locked);
    else
        ZLOG_ERROR("PanelTimeline::LockPlaybackRange", "PanelTimeline::LockPlaybackRange loc=%i not in range", which);
}

// The copy starts with the same ends and locks, so later changes to it leave the range below as it
// was.
void TimelineModel::PushPlaybackRange()
{
    rangeStack.push_back(rangeStack.back());
}

void TimelineModel::PopPlaybackRange()
{
    // The last range stays, since every user of the stack takes back() unchecked.
    if (rangeStack.size() > 1)
        rangeStack.pop_back();
}

void TimelineModel::RefreshCurrentPosition()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (roster && roster->IsPlaying())
    {
        // During playback the range and its markers stay put.
        hooks->RepaintPlayHeadBand();
        return;
    }

    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    int currentSubset = 0;
    int currentSet = setList.GetCurrentSet(&currentSubset);
    int nextSet = currentSet;
    int nextSubset = currentSubset;
    setList.GetNextSubset(currentSet, currentSubset, &nextSet, &nextSubset);

    // An unlocked range spans the current subset up to the next; a locked end or start keeps the
    // span inside it.
    PlaybackRange& range = rangeStack.back();
    // With only the end locked, a current subset that runs past it is swapped for the one leading
    // up to it: with single-subset sets, the end locked at set 3 and set 5 current, the range
    // becomes 2 to 3.
    if (range.IsEndLocked() && !range.IsStartLocked())
    {
        const DrillLocation end = range.GetEnd();
        if (end < prv_SubsetStart(nextSet, nextSubset))
        {
            nextSet = end.GetSet();
            nextSubset = end.GetSubset();
            setList.GetPreviousSubset(nextSet, nextSubset, &currentSet, &currentSubset);
        }
    }
    if (!range.IsStartLocked())
        range.SetStart(prv_SubsetStart(currentSet, currentSubset));
    else if (!range.IsEndLocked())
    {
        // The mirror case: with the start locked at set 7 and set 4 current, the end goes to set 8
        // rather than 5, so it can't fall before the start.
        const DrillLocation start = range.GetStart();
        if (prv_SubsetStart(currentSet, currentSubset) < start)
        {
            currentSet = start.GetSet();
            currentSubset = start.GetSubset();
            setList.GetNextSubset(currentSet, currentSubset, &nextSet, &nextSubset);
        }
    }
    if (!range.IsEndLocked())
        range.SetEnd(prv_SubsetStart(nextSet, nextSubset));

    PlaceRangeMarkers(range);
    hooks->RepaintStrip();
}

void TimelineModel::UpdatePlaybackRangeCounts()
{
    if (memberRange.GetFollowSets())
    {
        // Set and subset are kept and only the count is worked out anew, written straight into the
        // range through the pointers.
        DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
        for (DrillLocation* end : {&memberRange.GetStartPtr(), &memberRange.GetEndPtr()})
            end->SetCount(setList.GetSetCountForSubset(end->GetSet(), end->GetSubset(), 0));
    }
    PlaceRangeMarkers(memberRange);
    RefreshCurrentPosition();
    GetWindowServices().UpdateToolDisplay();
}

void TimelineModel::SnapPlaybackRangeToSubsets()
{
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    PlaybackRange& range = rangeStack.back();
    for (DrillLocation* end : {&range.GetStartPtr(), &range.GetEndPtr()})
        end->SetCount(setList.GetSetCountForSubset(end->GetSet(), end->GetSubset(), 0));
    PlaceRangeMarkers(range);
    // Outside playback this refits the unlocked ends, so the snapped counts last only for locked
    // ones.
    RefreshCurrentPosition();
}

// ---------------------------------------------------------------------------------------------
// Flags and playback

void TimelineModel::SetLoopPlayback(bool on)
{
    loopOn = on;
    hooks->ShowLoopPlayback(on);
}

bool TimelineModel::IsFocusOn(int which) const
{
    if (which == 0)
        return primaryFocusOn;
    if (which == 1)
        return secondaryFocusOn;
    return false;
}

void TimelineModel::SetFocusOn(int which, bool on)
{
    if (which == 0)
        primaryFocusOn = on;
    else if (which == 1)
        secondaryFocusOn = on;
}

void TimelineModel::SetTimelineLock(bool locked)
{
    // Stored inverted: locking clears the flag.
    timelineUnlocked = !locked;
    hooks->ShowTimelineLock(locked);
    CalculateSetAndCount();
    RefreshCurrentPosition();
}

void TimelineModel::SetSpeedToggles(int mode)
{
    hooks->ShowSpeedToggles(mode);
}

void TimelineModel::OnPlaybackStarted()
{
    hooks->ShowPlaying(true);
    SetTimelineLock(true);
    // If the roster already reports playing, the refresh within SetTimelineLock repaints just the
    // play head band, so the whole strip is requested here.
    hooks->RepaintStrip();
    EnablePlaybackControls(false);
}

void TimelineModel::OnPlaybackStopped()
{
    hooks->ShowPlaying(false);
    // Drops the top range and returns to the one beneath; a lone range stays in force.
    PopPlaybackRange();
    EnablePlaybackControls(true);
}

void TimelineModel::EnablePlaybackControls(bool enable)
{
    hooks->EnablePlaybackControls(enable);
}
