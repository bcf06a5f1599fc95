/*
 * Turns the set list's counts, tempos and recorded set times into milliseconds, and those into x
 * positions on the strip. A layout works in one direction: set times, count times, positions,
 * subset flags, and last the play head and markers that stand on them. RefreshLayout compares a
 * key of all the layout's inputs with the one stored by the last layout and skips the rebuilding
 * when they match. Changing the scale, the origin or a set time only stores the value, so the
 * position lists are out of date until the next layout. Without music timing GetTimeOfCount also
 * reads the lists of the last layout.
 */
#include "ensemble/TimelineModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/SetTimes.h"
#include "ensemble/TimelineHooks.h"
#include "platform/Log.h"

namespace
{
TimelineHooks& DefaultHooks()
{
    static TimelineHooks none;
    return none;
}

int RoundToInt(double value)
{
    // The value is clamped before rounding, so the result fits an int. Halves round away from
    // zero: 2.5 gives 3 and -2.5 gives -3.
    const double limit = std::numeric_limits<int>::max();
    return static_cast<int>(std::lround(std::clamp(value, -limit, limit)));
}

// The counts of a set; 0 for a set that does not exist.
int CountsOf(DrillSetListSingleton& setList, int set)
{
    return std::max(setList.GetCountsForSet(set), 0);
}

// The set's tempo from the set times (set >= 1 and at least two times that reach the set); false
// when there is nothing to measure it from.
bool TempoFromSetTimes(DrillSetListSingleton& setList, const std::vector<int>& times, int set, float* tempo)
{
    const int n = static_cast<int>(times.size());
    if (set < 1 || n < set || n < 2)
        return false;
    // The last set time is measured from the one before it, over the previous set's counts.
    const bool last = set == n;
    // The casts to double come before the subtraction, so two distant times cannot overflow an
    // int. With times 0, 8000 and 12000, set 1 is measured over 8000 ms; its 16 counts give 60000
    // * 16 / 8000 = 120. Set 3 is the last and takes the 4000 ms before it with set 2's counts.
    const double interval = last ? static_cast<double>(times[static_cast<size_t>(set - 1)]) - times[static_cast<size_t>(set - 2)]
                                 : static_cast<double>(times[static_cast<size_t>(set)]) - times[static_cast<size_t>(set - 1)];
    const int counts = CountsOf(setList, last ? set - 1 : set);
    // A negative interval gives a negative tempo and a tiny one a huge tempo: the set list clamps.
    // Set times that leave nothing to measure give the default tempo.
    const double value = interval != 0.0 && counts != 0 ? 60000.0 * counts / interval : DrillSet::kDefaultTempo;
    *tempo = static_cast<float>(std::clamp(value, -1.0e9, 1.0e9));
    return true;
}
} // namespace

TimelineModel::TimelineModel() : hooks(&DefaultHooks()), metronomeOn(std::make_shared<std::atomic<bool>>(false))
{
    // The stack must keep at least one range: the layout and the active range's getters call
    // back() without checking.
    rangeStack.emplace_back();
}

TimelineModel::~TimelineModel() = default;

void TimelineModel::SetHooks(TimelineHooks* value)
{
    hooks = value ? value : &DefaultHooks();
}

SetTimes& TimelineModel::prv_SetTimes() const
{
    return DrillSetListSingleton::Instance()->GetSetTimes();
}

double TimelineModel::prv_MsPerCount(int set) const
{
    const double tempo = DrillSetListSingleton::Instance()->GetTempoForSet(set);
    return tempo != 0.0 ? 60000.0 / tempo : 1.0;
}

// With sets of 8 and 16 counts, count 3 of set 2 is entry 8 + 3 = 11, and count 20 of set 1 is cut
// to 8, the entry shared with count 0 of set 2. For the last set the result can lie past the end
// of the lists, which stop at its count 0, so callers limit it to the last entry.
int TimelineModel::prv_CountIndex(int set, int count) const
{
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    const int sets = setList.GetNumberOfSets();
    set = std::clamp(set, 1, std::max(sets, 1));
    count = std::clamp(count, 0, CountsOf(setList, set));
    return setList.GetCountsBeforeSet(set) + count;
}

// ---------------------------------------------------------------------------------------------
// Conversions

void TimelineModel::SetScale(double value)
{
    scale = std::clamp(value, kMinScale, kMaxScale);
}

int TimelineModel::PositionToTime(int x) const
{
    if (scale == 0.0)
        return 0;
    // At scale 0.5 and origin 25, x 125 is 100 / 0.5 * 25 = 5000 ms. The result is truncated
    // toward zero.
    return static_cast<int>(static_cast<double>(x - origin) / scale * 25.0);
}

int TimelineModel::TimeToPosition(double ms) const
{
    // Rounds down rather than toward zero, so positions left of x 0 follow the same rule as the
    // others: -0.8 becomes -1, where a plain cast would give 0.
    return static_cast<int>(std::floor(ms * scale / 25.0 + origin));
}

int TimelineModel::PositionToTimeUnits(int x) const
{
    if (scale == 0.0)
        return 0;
    return static_cast<int>(static_cast<double>(x - origin) / scale);
}

// ---------------------------------------------------------------------------------------------
// Layout

void TimelineModel::CalculateSetAndCount()
{
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    const int sets = setList.GetNumberOfSets();
    setPositions.clear();
    subsetPositions.clear();
    countPositions.clear();
    countTimes.clear();

    // The time of every set (count 1), from the set times or the tempos.
    SetTimes& list = prv_SetTimes();
    const bool music = list.IsUsingMusicTempo();
    std::vector<double> setTime(static_cast<size_t>(std::max(sets, 0)), 0.0);
    // Runs upward because a set without a recorded time builds on the one before it. Without
    // music, set 1 starts at 0; 8 counts at tempo 120 put set 2 at 4000, and 16 counts at 160 put
    // set 3 at 10000.
    for (int i = 0; i < sets; ++i)
    {
        const auto& times = list.GetSetTimes();
        if (music && i < static_cast<int>(times.size()))
            setTime[static_cast<size_t>(i)] = times[static_cast<size_t>(i)];
        else if (i > 0)
        {
            // Each set starts its previous set's counts after that one.
            setTime[static_cast<size_t>(i)] =
                setTime[static_cast<size_t>(i - 1)] + CountsOf(setList, i) * prv_MsPerCount(i);
            if (music)
            {
                // A layout can thus change the set times: a set past the end of the list has its
                // computed time stored.
                list.SetSetTime(i + 1, RoundToInt(setTime[static_cast<size_t>(i)]));
                // Read back so that the layout uses the stored whole milliseconds and not the
                // unrounded sum. This relies on the list now reaching index i.
                setTime[static_cast<size_t>(i)] = list.GetSetTimes()[static_cast<size_t>(i)];
            }
        }
    }
    for (double t : setTime)
        setPositions.push_back(TimeToPosition(t));

    // Without sets both count lists stay empty, which the readers below test for before indexing.
    if (sets == 1)
        countTimes.push_back(setTime[0]);
    else if (sets >= 2)
    {
        // Count 0 of set 1 lies one count of set 1 before its set time.
        const int first = CountsOf(setList, 1);
        // With set times 0 and 4000 and 8 counts, this first entry is -500.
        countTimes.push_back(setTime[0] - (first > 0 ? (setTime[1] - setTime[0]) / first : 0.0));
        // The last set adds no entries of its own. For two sets with 8 counts in the first, the
        // list is -500, 0, 500 up to 3500: nine entries, the last being both count 8 of set 1 and
        // count 0 of set 2.
        for (int j = 1; j < sets; ++j)
        {
            const int counts = CountsOf(setList, j);
            const double from = setTime[static_cast<size_t>(j - 1)];
            const double step = counts > 0 ? (setTime[static_cast<size_t>(j)] - from) / counts : 0.0;
            for (int k = 0; k < counts; ++k)
                countTimes.push_back(from + step * k);
        }
    }
    for (double t : countTimes)
        countPositions.push_back(TimeToPosition(t));
    // Other counts in the sets move the counts the event rows stand on.
    rowCountsScratch.clear();
    for (int set = 1; set <= sets; ++set)
        rowCountsScratch.push_back(CountsOf(setList, set));
    // Only the counts matter here: a new tempo, scale or origin moves the positions but leaves the
    // count indices of the event rows valid.
    if (rowCountsScratch != rowCounts)
    {
        rowCounts.swap(rowCountsScratch);
        rows.SetStale(true);
    }

    prv_LaySubsetFlags(setList, sets);
    // The key is taken after the layout, which may have written set times.
    prv_LayoutKey(layoutKey);
    // Must follow the filling of the position lists, from which the play head and the markers take
    // their x.
    prv_PlaceOnLayout();
    // What the layout is made from has changed: the set's total, the count's time or the tempo the
    // information panel shows may have changed with it, whatever edit, undo or redo changed it.
    setList.ShowLocationReadouts();
}

void TimelineModel::RefreshLayout()
{
    prv_LayoutKey(layoutKeyScratch);
    if (layoutKeyScratch != layoutKey)
    {
        CalculateSetAndCount();
        return;
    }
    // The current set and count and the ranges' ends are not part of the key, so these are placed
    // again even when the lists stand.
    prv_PlaceOnLayout();
}

void TimelineModel::prv_PlaceOnLayout()
{
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    // Goes first because it ends in RefreshCurrentPosition, which can move the active range; the
    // range's markers are placed after that.
    SetPlayHead(setList.GetCurrentSet(), setList.GetCurrentCount());
    MoveSectionHighlighters();
    PlaceRangeMarkers(rangeStack.back());
    PlaceRangeMarkers(memberRange);
}

void TimelineModel::prv_LayoutKey(std::vector<std::uint64_t>& key) const
{
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    const SetTimes& list = prv_SetTimes();
    const int sets = setList.GetNumberOfSets();
    key.clear();
    // The scale and the tempos enter as bit patterns, so any change of value counts, however
    // small. Whatever else the layout comes to depend on must be added to this key, or
    // RefreshLayout will keep old positions.
    key.push_back(std::bit_cast<std::uint64_t>(scale));
    key.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(origin)));
    key.push_back(list.IsUsingMusicTempo() ? 1 : 0);
    // The number of sets, of subsets and of set times goes in ahead of the values it covers, so
    // that lists of different shape cannot produce the same key.
    key.push_back(static_cast<std::uint64_t>(sets));
    for (int set = 1; set <= sets; ++set)
    {
        const DrillSet& drillSet = *setList.GetDrillSetAt(set);
        key.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(drillSet.GetCounts())));
        key.push_back(std::bit_cast<std::uint32_t>(drillSet.GetTempo()));
        const int subsets = drillSet.GetNumberOfSubsets();
        key.push_back(static_cast<std::uint64_t>(subsets));
        for (int subset = 0; subset < subsets; ++subset)
            key.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(drillSet.GetCountsForSubset(subset))));
    }
    const std::vector<int>& times = list.GetSetTimes();
    key.push_back(times.size());
    for (const int time : times)
        key.push_back(static_cast<std::uint64_t>(static_cast<std::int64_t>(time)));
}

void TimelineModel::prv_LaySubsetFlags(DrillSetListSingleton& setList, int sets)
{
    if (sets < 2)
    {
        if (!countPositions.empty())
            subsetPositions.push_back(countPositions.front());
    }
    else
    {
        const int entries = static_cast<int>(countPositions.size());
        for (int j = 1; j < sets; ++j)
        {
            // The entry of count 0 of set j, then each further subset's first count.
            int index = setList.GetCountsBeforeSet(j);
            const int subsets = setList.GetDrillSetAt(j)->GetNumberOfSubsets();
            // The flags go into one flat list in set and subset order, the order GetFlagPosition
            // indexes by subsetIndex. If set 1 has subsets of 4 and 4 counts, its flags take
            // entries 0 and 4, and set 2 starts at entry 8.
            for (int s = 0; s < subsets; ++s)
            {
                if (s > 0)
                    index += setList.GetCountsForSubset(j, s - 1);
                if (index < 0 || index >= entries)
                {
                    if (s == 0)
                        ZLOG_ERROR("PanelTimeline::CalculateSetAndCount", "PanelTimeline::CalculateSetAndCount: 1: countLoc < 0");
                    else
                        ZLOG_ERROR("PanelTimeline::CalculateSetAndCount", "PanelTimeline::CalculateSetAndCount: 2: countLoc < 0");
                    continue;
                }
                subsetPositions.push_back(countPositions[static_cast<size_t>(index)]);
            }
        }
        // The last set's flag: its count 0.
        subsetPositions.push_back(countPositions.back());
    }
    const int total = setList.GetTotalNumberOfSubsets();
    // Fills up with x 0 until there is an entry for every subset the set list counts; the last
    // set, for one, has been given a single flag however many subsets it has. The list is not
    // shortened.
    if (static_cast<int>(subsetPositions.size()) < total)
        subsetPositions.resize(static_cast<size_t>(total), 0);
}

std::int64_t TimelineModel::GetTimeOfCount(int set, int count) const
{
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    const SetTimes& list = prv_SetTimes();
    if (list.IsUsingMusicTempo())
    {
        const std::vector<int>& times = list.GetSetTimes();
        const int n = static_cast<int>(times.size());
        set = std::clamp(set, 1, std::max(setList.GetNumberOfSets(), 1));
        // Music timing in force means at least one set time, so this index is not negative. A set
        // beyond the list uses the last time there is.
        const int own = std::min(set, n) - 1;
        if (count == 1)
            return times[static_cast<size_t>(own)];
        if (count <= 0 && set == 1)
        {
            // Count 0 of set 1 lies one count before its time: times 0 and 4000 with 8 counts give
            // -500. With a single time or no counts it falls on the set time itself.
            const int counts = CountsOf(setList, 1);
            const double step = n >= 2 && counts > 0 ? static_cast<double>(times[1] - times[0]) / counts : 0.0;
            return RoundToInt(times[0] - step);
        }
        // Only set 2 and later get here, so set - 1 exists. When the previous set has no counts,
        // the call steps back again, at the latest ending at set 1.
        if (count <= 0)
            return GetTimeOfCount(set - 1, CountsOf(setList, set - 1));
        const int counts = CountsOf(setList, set);
        // Without a next set time (the last set) the counts have nothing to spread over.
        if (counts == 0 || set >= n)
            return times[static_cast<size_t>(own)];
        const double from = times[static_cast<size_t>(set - 1)];
        const double to = times[static_cast<size_t>(set)];
        // Count 1 stands at the start of the interval, hence the - 1: with times 0 and 4000 and 8
        // counts, count 3 is 4000 * 2 / 8 = 1000. A count past the end is taken as the last one,
        // 3500.
        return RoundToInt(from + (to - from) * (std::min(count, counts) - 1) / counts);
    }
    if (countTimes.empty())
        return 0;
    // Limited to the last entry because the last set's own counts are not in the list.
    const int index = std::min(prv_CountIndex(set, count), static_cast<int>(countTimes.size()) - 1);
    return RoundToInt(countTimes[static_cast<size_t>(index)]);
}

int TimelineModel::GetFlagPosition(int set, int subset, int subsetIndex) const
{
    // Applies only to a set's first subset; other flags, and a set without a laid-out position, go
    // on to the flat list below.
    if (timelineUnlocked && subset == 0 && set >= 1 && set <= static_cast<int>(setPositions.size()))
        return setPositions[static_cast<size_t>(set - 1)];
    if (subsetIndex >= 0 && subsetIndex < static_cast<int>(subsetPositions.size()))
        return subsetPositions[static_cast<size_t>(subsetIndex)];
    return subsetPositions.empty() ? kDefaultOrigin : subsetPositions.back();
}

void TimelineModel::PlaceRangeMarkers(PlaybackRange& range) const
{
    // Without a layout the range keeps the marker positions it has.
    if (countPositions.empty())
        return;
    const int last = static_cast<int>(countPositions.size()) - 1;
    DrillLocation& start = range.GetStartPtr();
    DrillLocation& end = range.GetEndPtr();
    const int startIndex = std::min(prv_CountIndex(start.GetSet(), start.GetCount()), last);
    const int endIndex = std::min(prv_CountIndex(end.GetSet(), end.GetCount()), last);
    // The start marker is set 16 to the left of its count, while the end marker begins at its
    // count.
    start.SetMarkerX(countPositions[static_cast<size_t>(startIndex)] - 16);
    end.SetMarkerX(countPositions[static_cast<size_t>(endIndex)]);
}

void TimelineModel::SetPlayHead(int set, int count)
{
    int x = kDefaultOrigin;
    if (!countPositions.empty())
    {
        const int index = std::min(prv_CountIndex(set, count), static_cast<int>(countPositions.size()) - 1);
        x = countPositions[static_cast<size_t>(index)];
    }
    // Ten wide and centred on the count: x 125 gives 120 to 130. AutoScroll therefore works with
    // the left edge, not with the count's own x.
    playHeadRect = wxRect(x - 5, 25, 10, 8);
    currentTime = GetTimeOfCount(set, count);
    // The layout itself comes through here, so RefreshCurrentPosition must not start a full
    // layout, or the two would call each other without end.
    RefreshCurrentPosition();
}

void TimelineModel::AutoScroll()
{
    if (hooks->IsStripPanning())
        return;
    const int width = hooks->GetStripWidth();
    if (width <= 0)
        return;
    // In a strip 1000 wide, a play head at 850 gives 0.85 and moves the origin left by 850 - 800 =
    // 50. One at -40 moves it right by 25 + 40 = 65, which brings the play head to 25. Between the
    // two limits nothing scrolls.
    const float r = static_cast<float>(playHeadRect.x) / static_cast<float>(width);
    if (r > 0.8f)
        origin -= playHeadRect.x - static_cast<int>(width * 0.8);
    else if (r < 0.0f)
        origin += kDefaultOrigin - playHeadRect.x;
    else
        return;
    CalculateSetAndCount();
    hooks->RepaintStrip();
}

int TimelineModel::GetMaxOrigin() const
{
    if (!IsUsingMusicTempo() || subsetPositions.empty())
        return kDefaultOrigin;
    const int first = subsetPositions.front();
    // Gives the origin at which the first flag would stand at kDefaultOrigin. With the origin at
    // 100 and that flag at 85, the limit is 100 - 85 + 25 = 40: moving the origin by -60 takes the
    // flag to 25.
    return first < origin ? origin - first + kDefaultOrigin : kDefaultOrigin;
}

int TimelineModel::GetContentWidth() const
{
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    const int sets = setList.GetNumberOfSets();
    if (sets < 1)
        return 0;
    // Up to the end of the last set's counts.
    double end = static_cast<double>(GetTimeOfCount(sets, 0));
    if (IsUsingMusicTempo())
        end = std::max(end, static_cast<double>(prv_SetTimes().GetSetTimes().back()));
    end += CountsOf(setList, sets) * prv_MsPerCount(sets);
    // The origin is left out, since this is a width: 12000 ms at scale 0.5 make 12000 / 25 * 0.5 =
    // 240.
    return std::max(static_cast<int>(end / 25.0 * scale), 0);
}

// ---------------------------------------------------------------------------------------------
// Set times and tempos

bool TimelineModel::IsUsingMusicTempo() const
{
    return prv_SetTimes().IsUsingMusicTempo();
}

void TimelineModel::SetUseMusicTempo(bool use)
{
    prv_SetTimes().SetUseMusicTempo(use);
}

const std::vector<int>& TimelineModel::GetSetTimes() const
{
    return prv_SetTimes().GetSetTimes();
}

void TimelineModel::SetSetTimes(std::vector<int> times)
{
    prv_SetTimes().SetSetTimes(std::move(times));
}

void TimelineModel::ApplySetTimes()
{
    recordingSetTimes = false;
    SetTimes& list = prv_SetTimes();
    const std::vector<int>& times = list.GetSetTimes();
    if (times.empty())
    {
        list.SetUseMusicTempo(false);
        return;
    }
    // Must come before CalculateAllTempos, which does nothing and returns 0 while music timing is
    // off.
    list.SetUseMusicTempo(true);
    if (times.size() >= 2)
    {
        const int counts = CountsOf(*DrillSetListSingleton::Instance(), 1);
        // Integer division drops the remainder: 1000 ms over 3 counts are kept as 333. With a
        // single set time the old value stays.
        msPerCountSet1 = counts > 0 ? (times[1] - times[0]) / counts : 0;
    }
    musicStart = 0;
    if (CalculateAllTempos() > 0)
        DrillSetListSingleton::Instance()->RefreshTimeline();
}

void TimelineModel::CalculateTempoForSet(int set)
{
    if (set < 1)
    {
        ZLOG_ERROR("PanelTimeline::CalculateTempoForSet", "PanelTimeline::CalculateTempoForSet(set=%i) set is too low.", set);
        return;
    }
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    float tempo = 0.0f;
    // On failure the set keeps the tempo it has.
    if (!TempoFromSetTimes(setList, GetSetTimes(), set, &tempo))
    {
        ZLOG_WARNING("PanelTimeline::CalculateTempoForSet", "PanelTimeline::CalculateTempoForSet(set=%i) set is out of bounds", set);
        return;
    }
    setList.SetTempoForSet(tempo, set);
}

int TimelineModel::CalculateAllTempos()
{
    if (!IsUsingMusicTempo())
        return 0;
    DrillSetListSingleton& setList = *DrillSetListSingleton::Instance();
    const std::vector<int>& times = GetSetTimes();
    const int sets = std::min(setList.GetNumberOfSets(), static_cast<int>(times.size()));
    // Every tempo is stored before anything is laid out again: a layout between two of them would
    // give the sets past the last set time their times from tempos not yet recomputed, and keep
    // them. The callers lay out once afterwards.
    for (int set = 1; set <= sets; ++set)
    {
        float tempo = 0.0f;
        // Happens for a lone set time, which has no interval to measure. The set keeps its tempo
        // but is still included in the returned number, so ApplySetTimes refreshes the timeline
        // all the same.
        if (!TempoFromSetTimes(setList, times, set, &tempo))
            continue;
        // Writes to the set directly and not through SetTempoForSet, so the limits have to be
        // applied here.
        if (DrillSet* drillSet = setList.GetDrillSetAt(set))
            drillSet->SetTempo(std::clamp(tempo, DrillSet::kMinTempo, DrillSet::kMaxTempo));
    }
    return sets;
}

void TimelineModel::InsertSetTime(int set, int ms)
{
    prv_SetTimes().InsertSetTime(set, ms);
}

void TimelineModel::InsertSetTimeAtCount(int set, int count)
{
    if (IsUsingMusicTempo())
        InsertSetTime(set, static_cast<int>(GetTimeOfCount(set, count)));
}

void TimelineModel::PrependSetTime()
{
    prv_SetTimes().PrependSetTime();
}

void TimelineModel::RemoveSetTime(int set)
{
    // Removing a time changes the interval its neighbour is measured over, so all tempos are
    // computed again, but only when a time was really removed.
    if (prv_SetTimes().RemoveSetTime(set))
        CalculateAllTempos();
}

bool TimelineModel::SetSetTime(int set, int ms)
{
    return prv_SetTimes().SetSetTime(set, ms);
}

void TimelineModel::ClearMusic()
{
    SetUseMusicTempo(false);
    musicPath.clear();
    hooks->UnloadMusic();
}

void TimelineModel::ShiftSetTimes(int from, int delta, bool apply)
{
    if (apply)
    {
        // Works on a copy, since the getter gives read-only access, and stores the list back in
        // one call. Times 0, 4000 and 8000 with from 1 and delta 500 become 0, 3500 and 7500; a
        // from past the end changes none. The tempos are not recomputed here.
        std::vector<int> times = GetSetTimes();
        for (size_t i = static_cast<size_t>(std::max(from, 0)); i < times.size(); ++i)
            times[i] -= delta;
        SetSetTimes(std::move(times));
    }
    CalculateSetAndCount();
    hooks->RepaintStrip();
}
