// The drill's time on the timeline: when every set and count falls, in milliseconds, and where it
// stands on the timeline's strip. Timing comes from the sets' tempos or, once music set times are in
// force, from the time recorded for every set against the music (the set list's SetTimes), the counts
// of a set spread evenly up to the next set's time. Positions are made from the times by the strip's
// scale and origin, never the other way round: zooming and scrolling change no time.
//
// The model also keeps the two playback ranges (the active one on top of a stack, and the tools'
// member range), the play head, the playback flags, the event rows' tallies, the timeline's record
// in drill files, and loading the show's music. The timeline window owns it and keeps its operations
// as forwards; what it needs of the window and of the music player goes through TimelineHooks.
// Everything runs on the GUI thread except the metronome flag, which the metronome thread reads.
//
// Counts: count 0 of a set is the set's own picture (where its flag stands), count 1 its set time;
// count 0 of set n + 1 is the same moment as the last count of set n, and count 0 of set 1 lies one
// count of set 1 before set 1's time. Count k of set n is entry S(n - 1) + k of the count lists,
// S(n) being the counts of sets 1 .. n; the last entry is count 0 of the last set.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "ensemble/PerformanceEventRows.h"
#include "ensemble/PlaybackRange.h"
#include "foundation/Json.h"
#include "platform/ArchiveKit.h"

class DrillSetListSingleton;
class SetTimes;
class TimelineHooks;

class TimelineModel
{
public:
    // The strip's drags, one mode at a time, shared by the strip and the sync-to-music dialog.
    static constexpr int kDragNone = 0;
    static constexpr int kDragScrub = 1200;
    static constexpr int kDragSetFlag = 1203;
    static constexpr int kDragSubsetFlag = 1204;
    static constexpr int kDragMovingEvents = 1207;
    static constexpr int kDragActiveRangeStart = 1215;
    static constexpr int kDragActiveRangeEnd = 1216;
    static constexpr int kDragMemberRangeStart = 1217;
    static constexpr int kDragMemberRangeEnd = 1218;

    static constexpr double kDefaultScale = 0.5;
    static constexpr double kMinScale = 0.03;
    static constexpr double kMaxScale = 10.0;
    static constexpr int kDefaultOrigin = 25;

    // The default state of a new drill, one default range on the stack, no hooks. It does not
    // touch the set list: Reset does.
    TimelineModel();
    ~TimelineModel();
    TimelineModel(const TimelineModel&) = delete;
    TimelineModel& operator=(const TimelineModel&) = delete;

    // The window and the music player (not owned); null goes back to the defaults, which do nothing.
    void SetHooks(TimelineHooks* hooks);
    TimelineHooks& GetHooks() { return *hooks; }

    // ---- Layout, conversion and the play head ----
    // Lays out every set, subset flag and count from the times (with music set times in force, a set
    // beyond the list gets a set time from the previous set's counts and tempo), moves the play head
    // to the current set and count, places the subsets' focus sections and both ranges' markers.
    void CalculateSetAndCount();
    // The same, but the sets, flags and counts are laid out again only when what they are laid out
    // from (the sets' counts, subsets and tempos, the set times, the scale and the origin) has
    // changed since the last layout: moving from count to count lays nothing out again.
    void RefreshLayout();
    // The time of an x on the strip; 0 while the scale is 0.
    int PositionToTime(int x) const;
    // The x of a time on the strip.
    int TimeToPosition(double ms) const;
    // When that count falls, in ms. With music set times it comes from the set times; else from the
    // laid-out counts. Sets and counts outside the drill are clamped to it; the last set's counts
    // all fall at its count 0 unless music set times give it more.
    std::int64_t GetTimeOfCount(int set, int count) const;
    // The x at which a flag is drawn and hit: while the timeline is unlocked a set's first subset
    // stands at the set time, every other flag at its first count.
    int GetFlagPosition(int set, int subset, int subsetIndex) const;
    // Places the range's two marker rectangles on the counts of its ends.
    void PlaceRangeMarkers(PlaybackRange& range) const;
    // Moves the play head to the count and takes its time as the current time.
    void SetPlayHead(int set, int count);
    int GetCurrentTime() const { return static_cast<int>(currentTime); }
    // Shifts the origin so that the play head stays in view while playback runs.
    void AutoScroll();
    // The largest origin that panning and zooming may set.
    int GetMaxOrigin() const;
    // The width of the whole drill at the current scale.
    int GetContentWidth() const;

    double GetScale() const { return scale; }
    // Clamped to kMinScale .. kMaxScale.
    void SetScale(double value);
    int GetOrigin() const { return origin; }
    void SetOrigin(int value) { origin = value; }
    const wxRect& GetPlayHeadRect() const { return playHeadRect; }
    const wxRect& GetMusicRect() const { return musicRect; }
    void SetMusicRect(const wxRect& rect) { musicRect = rect; }
    std::int64_t GetMusicStart() const { return musicStart; }
    void SetMusicStart(std::int64_t ms) { musicStart = ms; }
    int GetMsPerCountSet1() const { return msPerCountSet1; }
    void SetMsPerCountSet1(int ms) { msPerCountSet1 = ms; }
    const std::vector<int>& GetSetPositions() const { return setPositions; }
    const std::vector<int>& GetSubsetPositions() const { return subsetPositions; }
    const std::vector<int>& GetCountPositions() const { return countPositions; }

    // ---- Set times and tempos ----
    // Music set times are in force: switched on and at least one time.
    bool IsUsingMusicTempo() const;
    void SetUseMusicTempo(bool use);
    const std::vector<int>& GetSetTimes() const;
    void SetSetTimes(std::vector<int> times);
    // Puts the set-time list into force: an empty list switches music timing off; otherwise it is
    // switched on, the music start goes to 0 and every tempo follows the set times.
    void ApplySetTimes();
    // The set's tempo from the set times, stored through the set list (which clamps it).
    void CalculateTempoForSet(int set);
    // With music set times: the tempo of every set that has a set time; returns how many. 0 without.
    int CalculateAllTempos();
    void InsertSetTime(int set, int ms);
    // With music set times: a set time at the time of that count (a subset becoming a set).
    void InsertSetTimeAtCount(int set, int count);
    void PrependSetTime();
    // Erases the set's time and recomputes the tempos; nothing for a set without a time.
    void RemoveSetTime(int set);
    bool SetSetTime(int set, int ms);
    // Music timing off, the music unloaded and the stored music path forgotten.
    void ClearMusic();
    bool IsRecordingSetTimes() const { return recordingSetTimes; }
    void SetRecordingSetTimes(bool recording) { recordingSetTimes = recording; }
    // Every set time from index from on moves earlier by delta (only when apply); then the layout.
    void ShiftSetTimes(int from, int delta, bool apply);

    // ---- Ranges ----
    PlaybackRange& GetPlaybackRange() { return memberRange; }
    PlaybackRange GetActivePlaybackRange() const { return rangeStack.back(); }
    PlaybackRange& GetActivePlaybackRangeRef() { return rangeStack.back(); }
    int GetPlaybackRangeStackSize() const { return static_cast<int>(rangeStack.size()); }
    // 0 the active range's start, 1 its end; anything else is logged (and reads false).
    bool GetPlaybackRangeLock(int which) const;
    void LockPlaybackRange(int which, bool locked);
    void PushPlaybackRange();
    // Drops the top of the stack while more than one range remains.
    void PopPlaybackRange();
    // While playing: the play head's band repaints. Otherwise the active range follows the current
    // subset (up to the next one) inside its locked ends, and the strip repaints. A move of the
    // location leaves the event rows as they are: they are rebuilt when what they tally changes.
    void RefreshCurrentPosition();
    // While the member range follows the sets: its ends go to the first counts of their subsets.
    void UpdatePlaybackRangeCounts();
    // The active range's ends go to the first counts of their subsets.
    void SnapPlaybackRangeToSubsets();

    // ---- Flags and playback ----
    bool IsMetronomeOn() const { return metronomeOn->load(); }
    void SetMetronomeOn(bool on) { metronomeOn->store(on); }
    // The metronome flag for threads, which keep their own share of it.
    std::shared_ptr<const std::atomic<bool>> GetMetronomeFlag() const { return metronomeOn; }
    bool IsLoopPlaybackOn() const { return loopOn; }
    void SetLoopPlayback(bool on);
    // 0 the primary focus, 1 the secondary.
    bool IsFocusOn(int which) const;
    void SetFocusOn(int which, bool on);
    bool IsSnapToCount() const { return snapToCount; }
    void SetSnapToCount(bool on) { snapToCount = on; }
    bool IsTimelineUnlocked() const { return timelineUnlocked; }
    // Locks or unlocks the timeline, shows it on the toggle and lays out again.
    void SetTimelineLock(bool locked);
    void SetSpeedToggles(int mode);
    void OnPlaybackStarted();
    void OnPlaybackStopped();
    void EnablePlaybackControls(bool enable);
    int GetDragMode() const { return dragMode; }
    void SetDragMode(int mode) { dragMode = mode; }

    // ---- The strip's mouse state ----
    // The last button-down point (drags move it along) and the last motion point.
    wxPoint GetMouseDownPoint() const { return mouseDownPoint; }
    void SetMouseDownPoint(const wxPoint& point) { mouseDownPoint = point; }
    wxPoint GetMousePoint() const { return mousePoint; }
    void SetMousePoint(const wxPoint& point) { mousePoint = point; }
    // The origin when a set-flag drag started, and mouse x - flag x then.
    int GetSavedOrigin() const { return savedOrigin; }
    void SetSavedOrigin(int value) { savedOrigin = value; }
    int GetGrabOffset() const { return grabOffset; }
    void SetGrabOffset(int value) { grabOffset = value; }
    // The dragged set flag's time at the previous drag step, in ms.
    int GetDragTime() const { return dragTime; }
    void SetDragTime(int ms) { dragTime = ms; }
    // Puts the play head's marker at x, as a scrub shows it before the layout places it.
    void SetPlayHeadX(int x) { playHeadRect.x = x; }

    // ---- Positions for the strip ----
    // (x - origin) / scale, in 25-ms units; 0 while the scale is 0.
    int PositionToTimeUnits(int x) const;
    // Sets the origin so that the time t (25-ms units) stands at x, never above GetMaxOrigin.
    void AnchorTimeAtPosition(int t, int x);
    int GetHalfWidth() const;
    bool IsPositionVisible(int x) const;
    // The x of the count nearest to x and that count's set, subset and count within the subset.
    // Left of the first flag: count 0 of set 1; right of every count: the last set's flag.
    int FindClosestCountPos(int x, int* set, int* subset, int* count) const;
    // The index of the count position nearest to x.
    int FindClosestCountIndex(int x) const;
    // Gives every subset's focus record its section between its flag and the next.
    void MoveSectionHighlighters();

    // ---- Event rows ----
    // The rows tally the count events of the selected performers (everybody's without a selection)
    // at every count of the drill. They are marked stale, and rebuilt while idle, when that changes:
    // after an edit (the set list's refresh of the timeline, undo and redo among them), when the
    // selection changes, and when a layout finds other counts in the sets; never when only the
    // location moves.
    PerformanceEventRows& GetEventRows() { return rows; }
    void MarkEventRowsStale() { rows.SetStale(true); }
    // Builds the tallies of the set's counts (dropping the set's old ones first when asked).
    void CalculateEventTalliesForSet(int set, bool removeFirst);
    // When the rows are stale: rebuilds every set's tallies and returns the number of sets; else 0.
    int UpdateStaleEventRows();
    void CalculatePerformanceEventPositions() { rows.CalculatePositions(countPositions); }
    void StartMovingEvents(int x);
    void DragMovingEvents(int x);
    // Moves the dragged events to the counts where their copies stand, as one undo step when any
    // event moved, and rebuilds the tallies of the sets concerned.
    void DropMovingEvents();
    void ClearEventTallies() { rows.ClearTallies(); }
    // Deletes the events of every selected mark as one undo step (none when nothing was deleted),
    // clears the selection and marks the rows stale; true when a step was recorded.
    bool DeleteSelectedEvents();

    // ---- Drill files and music ----
    // More set times than any drill holds; a record with more is refused.
    static constexpr std::size_t kMaxStoredSetTimes = 100000;

    // The timeline's record in a drill archive (class version 2) as Save and Load; older versions
    // are read too.
    ZEQ_ARCHIVE_RECORD()
    // Adds the "music" object to target (made an object when it is not one).
    void EmitJsonRapid(zeq::json::Value& target, zeq::json::Allocator& allocator) const;
    // Reads the "music" object of the drill's "productionData" object, or of the root itself.
    void ImportJsonRapid(const zeq::json::Value& root);
    // Finds the music file (where the path says, else by name in the Music folder, else by asking the
    // user) and loads it into the player; a file the player cannot open is reported.
    void LoadMusicFile(const wxString& path);
    // Tells the user that the music file cannot be opened (and logs it).
    static void ReportUnopenableMusic(const wxString& file);
    // The music path the drill names: the current production segment's, else the last one read or
    // loaded (kept even when the file could not be loaded).
    wxString GetStoredMusicPath() const;
    // The state of a new drill: default scale and origin, times 0, flags off but the two focus
    // flags, normal playback speed, ranges at set 1 (one active range, neither end locked), no set
    // times, music unloaded, no event rows; the window's toggles show those flags. No layout is run.
    void Reset();

private:
    SetTimes& prv_SetTimes() const;
    // The index of a count in the count lists, with the set clamped to the drill and the count to
    // the set's counts.
    int prv_CountIndex(int set, int count) const;
    // Milliseconds per count of the set from its tempo (1 for a tempo of 0).
    double prv_MsPerCount(int set) const;
    // The location of a subset's first count.
    DrillLocation prv_SubsetStart(int set, int subset) const;
    void prv_LaySubsetFlags(DrillSetListSingleton& setList, int sets);
    // Writes everything the layout is made from into the key, in a fixed order.
    void prv_LayoutKey(std::vector<std::uint64_t>& key) const;
    // After the layout: the play head, the subsets' focus sections and the ranges' markers.
    void prv_PlaceOnLayout();
    void prv_AfterArchiveRead(bool musicLoaded, const wxString& path, std::int64_t start);

    TimelineHooks* hooks;
    double scale = kDefaultScale;
    int origin = kDefaultOrigin;
    wxRect playHeadRect {kDefaultOrigin + 15, 0, 10, 8};
    wxRect musicRect {0, 0, 0, 0};
    std::int64_t currentTime = 0;
    std::int64_t musicStart = 0;
    std::deque<PlaybackRange> rangeStack;
    PlaybackRange memberRange;
    bool recordingSetTimes = false;
    bool snapToCount = false;
    bool timelineUnlocked = false;
    bool primaryFocusOn = true;
    bool secondaryFocusOn = true;
    std::shared_ptr<std::atomic<bool>> metronomeOn;
    bool loopOn = false;
    int msPerCountSet1 = 0;
    int dragMode = kDragNone;
    wxPoint mouseDownPoint;
    wxPoint mousePoint;
    int savedOrigin = kDefaultOrigin;
    int grabOffset = 0;
    int dragTime = 0;
    std::vector<int> setPositions;
    std::vector<int> subsetPositions;
    std::vector<int> countPositions;
    // The time of every entry of countPositions, in ms.
    std::vector<double> countTimes;
    // The counts of every set at the last layout: the count indices the event rows stand on.
    std::vector<int> rowCounts;
    std::vector<int> rowCountsScratch;
    // What the positions above were laid out from (empty: not laid out), and room to compare.
    std::vector<std::uint64_t> layoutKey;
    std::vector<std::uint64_t> layoutKeyScratch;
    // The music path last read from a drill or loaded.
    wxString musicPath;
    PerformanceEventRows rows;
};

BOOST_CLASS_VERSION(TimelineModel, 2)
BOOST_CLASS_TRACKING(TimelineModel, boost::serialization::track_never)
