// The timeline tests' drill: sets of given counts and tempos, a fresh roster, a fresh undo history
// and a time model with recording hooks in place of the window and the music player.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineHooks.h"
#include "ensemble/TimelineModel.h"
#include "undo/UndoSingleton.h"

namespace timeline_test
{
// Counts the calls it gets by name; answers from its fields. Loading succeeds for the paths in
// loadable.
class RecordingHooks : public TimelineHooks
{
public:
    int Calls(const std::string& name) const
    {
        auto it = calls.find(name);
        return it == calls.end() ? 0 : it->second;
    }

    std::vector<wxString> loadable;
    std::vector<wxString> loadsTried;
    bool loaded = false;
    wxString path;
    int stripWidth = 0;
    int panelWidth = 0;
    bool panning = false;
    int lastSpeedMode = -1;
    bool lastLock = false;
    bool lastPlaying = false;
    bool lastEnabled = true;

    bool LoadMusic(const wxString& file) override
    {
        loadsTried.push_back(file);
        loaded = std::find(loadable.begin(), loadable.end(), file) != loadable.end();
        path = file;
        return loaded;
    }
    void UnloadMusic() override
    {
        Count("UnloadMusic");
        loaded = false;
        path.clear();
    }
    bool IsMusicLoaded() override { return loaded; }
    wxString GetMusicPath() override { return path; }
    void RepaintStrip() override { Count("RepaintStrip"); }
    void RepaintPlayHeadBand() override { Count("RepaintPlayHeadBand"); }
    int GetStripWidth() override { return stripWidth; }
    int GetPanelWidth() override { return panelWidth; }
    bool IsStripPanning() override { return panning; }
    void ShowTimelineLock(bool locked) override { lastLock = locked; }
    void ShowLoopPlayback(bool) override { Count("ShowLoopPlayback"); }
    void ShowSpeedToggles(int mode) override { lastSpeedMode = mode; }
    void ShowPlaying(bool playing) override { lastPlaying = playing; }
    void EnablePlaybackControls(bool enable) override { lastEnabled = enable; }

private:
    void Count(const std::string& name) { ++calls[name]; }
    std::map<std::string, int> calls;
};

// The set list's time model lives from test to test: each test starts and ends with one active
// range, neither end locked.
inline void Unlocked(TimelineModel& model)
{
    while (model.GetPlaybackRangeStackSize() > 1)
        model.PopPlaybackRange();
    model.LockPlaybackRange(PlaybackRange::kStart, false);
    model.LockPlaybackRange(PlaybackRange::kEnd, false);
}

class TimelineDrill : public ::testing::Test
{
protected:
    DrillSetListSingleton* dls = nullptr;
    RecordingHooks hooks;
    // The set list's time model, as the program has one.
    TimelineModel& model = DrillSetListSingleton::Instance()->GetTimelineModel();

    void SetUp() override
    {
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        dls = GetDLS();
        model.SetHooks(&hooks);
        Unlocked(model);
        model.Reset();
        Build({8, 8});
    }

    void TearDown() override
    {
        model.ClearEventTallies();
        model.SetHooks(nullptr);
        Unlocked(model);
        model.Reset();
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        dls->ClearSetList();
    }

    // One set per entry with those counts, at tempo 160 unless tempos says otherwise, current
    // location (1, 0), laid out.
    void Build(const std::vector<int>& counts, const std::vector<float>& tempos = {})
    {
        dls->ClearSetList();
        for (int c : counts)
            dls->AddNewSet(c, -1, false, true);
        for (size_t i = 0; i < counts.size(); ++i)
        {
            dls->GetDrillSetAt(static_cast<int>(i) + 1)->SetCounts(counts[i]);
            dls->GetDrillSetAt(static_cast<int>(i) + 1)->SetTempo(i < tempos.size() ? tempos[i] : 160.0f);
        }
        dls->SetCurrentSetAndCount(1, 0);
        model.CalculateSetAndCount();
    }

    // Music set times in force (without recomputing tempos), laid out.
    void UseSetTimes(std::vector<int> times)
    {
        model.SetSetTimes(std::move(times));
        model.SetUseMusicTempo(true);
        model.CalculateSetAndCount();
    }
};
} // namespace timeline_test
