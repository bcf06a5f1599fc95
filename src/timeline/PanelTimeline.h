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
    bool IsUsingMusicTempo() const;
    void SetSetTime(int set, std::int64_t ms);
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
