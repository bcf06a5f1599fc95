// The timeline pane: sets and counts along time, set times synchronised to music, the play head.
#pragma once

#include <cstdint>

#include <wx/panel.h>
#include <wx/timer.h>

class PanelTimeline : public wxPanel
{
public:
    void CalculateAllTempos();
    void CalculateTempoForSet(int set);
    // The music set times live in the set list's SetTimes; these forward to it.
    bool IsUsingMusicTempo() const;
    bool SetSetTime(int set, std::int64_t ms);
    // Erases the set's time and recomputes the tempos.
    void RemoveSetTime(int set);
    void InsertSetTime(int index, std::int64_t ms);
    void PrependSetTime();
    void SplitSetTime(int set, int count);
    void CalculateSetAndCount();
    void RefreshCurrentPosition();
    void AutoScroll();
    void SetPlayPosition(int set, int count);
    wxTimeSpan GetCurrentTime() const;
    std::int64_t GetTimeOfCount(int set, int count) const;
    // Whether the field view shows the primary (0) or secondary (1) focus.
    bool IsFocusOn(int which) const;
};
