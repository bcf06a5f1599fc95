// Playback: the clock-driven step that advances the current count, places every performer along
// its path and starts the metronome of each set; starting and stopping; the draw functions of the
// group "PLS".
#include "ensemble/PerformerListSingleton.h"

#include <algorithm>
#include <utility>

#include <wx/time.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/GOFunction.h"
#include "ensemble/PlaybackRange.h"
#include "ensemble/ThreadCountEvent.h"
#include "ensemble/ThreadMetronome.h"
#include "ensemble/TimelineModel.h"
#include "foundation/FigureServices.h"
#include "foundation/Header.h"
#include "foundation/ViewModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace pls_playback
{
constexpr int kNormal = 0;
constexpr int kTortoise = 1;
constexpr int kHare = 2;
constexpr int kVideoCapture = zeq::view_id::kVideoCapture;
// Steps closer than this are skipped (their time accumulates).
constexpr std::int64_t kMinStepMs = 4;
// Both halves of a figure.
constexpr int kBothHalves = 15;

std::function<std::int64_t()>& ScriptedClock()
{
    static std::function<std::int64_t()> clock;
    return clock;
}

// The playback range the time model keeps.
PlaybackRange ActiveRange(const TimelineModel& timeline)
{
    return timeline.GetActivePlaybackRange();
}

// Moves the set list with the active range kept as it is (moving the location may move an
// unlocked range).
template <class Move>
void KeepingRange(TimelineModel& timeline, Move move)
{
    timeline.PushPlaybackRange();
    move();
    timeline.PopPlaybackRange();
}
} // namespace pls_playback

std::int64_t PerformerListSingleton::WallClock()
{
    if (const auto& clock = pls_playback::ScriptedClock())
        return clock();
    return wxGetUTCTimeMillis().GetValue();
}

void PerformerListSingleton::SetWallClock(std::function<std::int64_t()> clock)
{
    pls_playback::ScriptedClock() = std::move(clock);
}

int PerformerListSingleton::GetSpeedMode() const
{
    return speedMode;
}

void PerformerListSingleton::prv_InstallDrawFunction(bool forPlayback)
{
    functionList.DeleteGroup("PLS", true);
    std::shared_ptr<GOFunction> function;
    if (forPlayback)
        function = std::make_shared<GOFunction>(
            [](PerformerListSingleton* list, int argument) { list->UpdatePerformerForPlayback(argument); }, "update");
    else
        function = std::make_shared<GOFunction>([](PerformerListSingleton* list, int)
                                                { list->DrawAllPerformers(GlCalls::kRenderMode, -1, -1); },
                                                "DrawAllPerformers");
    functionList.AddToGroup(function, "PLS");
}

std::int64_t PerformerListSingleton::prv_TimeOfCount(int set, int count) const
{
    return prv_SetList()->GetTimelineModel().GetTimeOfCount(set, count);
}

void PerformerListSingleton::StartPlayback()
{
    using namespace pls_playback;
    if (IsPlaying())
    {
        StopPlayback();
        return;
    }
    if (prv_SetList()->GetNumberOfSets() < 2)
    {
        DebugStream() << "NOTHING TO PLAY" << "\n";
        return;
    }
    ZLOG_STATUS("PerformerListSingleton::StartPlayback", "PLS::StartPlayback()");
    WindowServices& windows = GetWindowServices();
    // A loop's next round is not refused: a tool turned busy while the drill played has nothing
    // under way.
    if (!movingForPlayback && windows.IsToolBusy())
    {
        windows.RingBell();
        return;
    }
    // A drag under way ends in the set it was made in, before the location moves to the start.
    windows.EndEditsForPlayback();
    prv_SetList()->DeSelectAllFormsExcept(std::string());

    TimelineModel& timeline = prv_SetList()->GetTimelineModel();
    const DrillLocation start = ActiveRange(timeline).GetStart();
    const int set = start.GetSet();
    const int subset = std::max(0, start.GetSubset());
    KeepingRange(timeline, [&] { prv_SetList()->SetCurrentSetAndSubset(set, subset, 0); });

    SetPlaying(true);
    ++playbackStarts;
    timeline.OnPlaybackStarted();
    prv_InstallDrawFunction(true);

    if (windows.GetViewMode() != kVideoCapture)
    {
        // The view draws the first playback frame ahead, at the start location, before the music
        // and the clock start: the renderer's first frames of it are slow and would eat into the
        // first counts.
        setFraction = 0.0;
        windows.PrepareViewForPlayback();
        if (windows.IsMusicLoaded() && speedMode == kNormal)
        {
            const std::int64_t playHead =
                timeline.GetCurrentTime();
            windows.PlayMusicFrom(playHead);
        }
        startTime = lastUpdateTime = WallClock();
    }
    startCountTime = prv_TimeOfCount(set, prv_SetList()->GetSetCountForSubset(set, subset, 0));
    firstStep = true;
    windows.StartPlaybackTicks();
}

void PerformerListSingleton::update(std::int64_t now, bool sourceChanged)
{
    using namespace pls_playback;
    WindowServices& windows = GetWindowServices();
    TimelineModel& timeline = prv_SetList()->GetTimelineModel();

    int subset = 0;
    int set = prv_SetList()->GetCurrentSet(&subset);
    const int count = prv_SetList()->GetCurrentCount();
    const int readSet = set;
    const int readSubset = subset;
    bool setStarted = false;
    bool subsetStarted = false;
    if (firstStep)
    {
        setStarted = subset == 0;
        subsetStarted = subset >= 1;
    }

    // The main view now reads the music position: the show time continues from the count playback
    // began at, and the step keeps its wall-clock length.
    if (sourceChanged && windows.IsMusicPlaying())
    {
        startTime = startCountTime;
        lastUpdateTime = now - (WallClock() - lastUpdateTime);
    }

    std::int64_t elapsed = now - startTime;
    std::int64_t step = now - lastUpdateTime;
    if (now < startTime)
    {
        lastUpdateTime = now;
        return;
    }
    if (step < kMinStepMs && !firstStep)
        return;
    if (speedMode == kHare)
    {
        elapsed *= 4;
        step *= 4;
    }
    else if (speedMode == kTortoise)
    {
        elapsed /= 4;
        step /= 4;
    }
    const std::int64_t showTime = startCountTime + elapsed;

    if (showTime >= prv_TimeOfCount(set, count + 1))
    {
        // One count per step at most: a late step catches up over the following ones.
        if (count + 1 >= prv_SetList()->GetCountsForSet(set))
        {
            ++set;
            prv_SetList()->SetCurrentSetAndCount(set, 0);
        }
        else
        {
            prv_SetList()->SetCurrentSetAndCount(set, count + 1);
            if (prv_SetList()->GetCurrentCount() == 1)
            {
                float tempo = prv_SetList()->GetTempoForSet(set);
                if (tempo == 0.0f)
                    tempo = 1.0f;
                setStarted = true;
                animationSpeed = tempo / 120.0;
                msPerCount = static_cast<std::int64_t>(60000.0f / tempo);
                if (speedMode == kHare)
                    msPerCount /= 4;
                else if (speedMode == kTortoise)
                    msPerCount *= 4;
                if (timeline.IsMetronomeOn())
                {
                    auto metronome = std::make_unique<ThreadMetronome>(timeline.GetMetronomeFlag(), GetPlayingFlag(),
                                                                       tempo, prv_SetList()->GetCountsForSet(set));
                    ThreadMetronome::Run(std::move(metronome));
                }
            }
            else if (prv_SetList()->GetCurrentCountInSubset() == 1)
                subsetStarted = true;
        }

        const PlaybackRange playing = ActiveRange(timeline);
        if (set >= prv_SetList()->GetNumberOfSets() || playing.GetEnd() <= prv_SetList()->GetCurrentLocation())
        {
            // A loop plays the same range again: a range pushed for this playback alone (Play All's
            // whole drill), which the stop drops, is pushed again for the next round.
            const int depth = timeline.GetPlaybackRangeStackSize();
            const bool moving = std::exchange(movingForPlayback, true);
            StopPlayback();
            if (timeline.IsLoopPlaybackOn())
            {
                const bool pushed = timeline.GetPlaybackRangeStackSize() < depth;
                if (pushed)
                {
                    timeline.PushPlaybackRange();
                    timeline.GetActivePlaybackRangeRef() = playing;
                }
                StartPlayback();
                // A start refused leaves no range behind for a stop to drop.
                if (pushed && !IsPlaying())
                    timeline.PopPlaybackRange();
            }
            movingForPlayback = moving;
            return;
        }
    }

    const std::int64_t t0 = prv_TimeOfCount(set, 0);
    const std::int64_t t1 = prv_TimeOfCount(set + 1, 0);
    setFraction = t1 == t0 ? 0.0 : static_cast<double>(showTime - t0) / static_cast<double>(t1 - t0);
    setFraction = std::clamp(setFraction, 0.0, 1.0);
    const double seconds = static_cast<double>(step) / 1000.0;

    // The performers stand on the props of the carriers, each carrier where the walk below has
    // left it: a walk over the carriers instead of the whole roster for every performer.
    playbackPropCarriers.clear();
    for (const std::shared_ptr<Performer>& performer : performers)
        if (performer->GetProp() != nullptr && performer->IsProp())
            playbackPropCarriers.push_back(performer.get());
    FigureServices& figures = GetFigureServices();
    const bool hasFigures = figures.HasFigures();
    const float percent = static_cast<float>(setFraction);
    for (std::size_t i = 0; i < performers.size(); ++i)
    {
        const std::shared_ptr<Performer>& performer = performers[i];
        Performer::PrefetchAhead(performers, i, set, -1, percent, false);
        if (hasFigures)
        {
            figures.SetCurrentFigure(performer->GetModelName(), performer->GetModelInstance());
            if (setStarted || subsetStarted)
            {
                figures.SetFigureAnimationSpeed(1.0f);
                figures.SetFigureAnimationTime(firstStep ? 0.0f : 0.5f);
                figures.SetFigureAnimationSpeed(
                    static_cast<float>(animationSpeed * performer->GetStepMultiplier(readSet, readSubset)));
            }
            figures.UpdateFigureAnimation(seconds, kBothHalves);
        }
        performer->MoveToPercent(set, setFraction, playbackPropCarriers);
    }
    lastUpdateTime = now;
    firstStep = false;
}

void PerformerListSingleton::StopPlayback()
{
    ZLOG_STATUS("PerformerListSingleton::StopPlayback", "PLS::StopPlayback()");
    WindowServices& windows = GetWindowServices();
    if (windows.IsMusicLoaded())
        windows.StopMusic();
    const int set = prv_SetList()->GetCurrentSet();
    const int count = prv_SetList()->GetCurrentCount();

    const bool wasPlaying = IsPlaying();
    SetPlaying(false);
    // The metronomes wake and end; delayed events not yet applied are dropped.
    ThreadMetronome::StopAll();
    ThreadCountEvent::DropPending();
    TimelineModel& timeline = prv_SetList()->GetTimelineModel();
    if (wasPlaying)
        timeline.OnPlaybackStopped();
    prv_InstallDrawFunction(false);
    if (set < 1)
        return;
    // The drill stays where playback reached: the set list (its readouts and the timeline's play
    // head) and every performer at that count, not at the start of its subset.
    const bool moving = std::exchange(movingForPlayback, true);
    pls_playback::KeepingRange(timeline, [&] { prv_SetList()->SetCurrentSetAndCount(set, count); });
    movingForPlayback = moving;

    FigureServices& figures = GetFigureServices();
    const bool hasFigures = figures.HasFigures();
    for (const std::shared_ptr<Performer>& performer : performers)
    {
        performer->SetCurrentSetAndCount(set, count, false);
        if (performer->IsProp())
            continue;
        performer->ResetMotionBlendCache();
        if (!hasFigures)
            continue;
        figures.SetCurrentFigure(performer->GetModelName(), performer->GetModelInstance());
        figures.SetFigureMotionBlend(0, 0.0f, 0.0f, 0.0f);
        figures.SetFigureAnimationTime(0.0f);
        figures.UpdateFigureAnimation(0.001, pls_playback::kBothHalves);
    }
}

void PerformerListSingleton::UpdatePerformerForPlayback(int argument)
{
    if (argument != -1)
        return;
    const int counts = prv_SetList()->GetCountsForSet(-1);
    const auto countFraction = static_cast<float>(setFraction * static_cast<double>(counts)) -
                               static_cast<float>(prv_SetList()->GetCurrentCount());
    queuingMarkers = true;
    FigureServices& figures = GetFigureServices();
    figures.QueueFigures();
    for (const std::shared_ptr<Performer>& performer : performers)
        if (performer->IsVisible())
            performer->UpdateForPlayback(static_cast<float>(setFraction), countFraction);
    queuingMarkers = false;
    figures.DrawQueuedFigures();
    GetWindowServices().DrawQueuedPerformerMarkers();
}
