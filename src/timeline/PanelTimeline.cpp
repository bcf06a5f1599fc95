#include "timeline/PanelTimeline.h"

#include "drill/DrillSetListSingleton.h"
#include "platform/NotBuiltYet.h"

namespace
{
SetTimes& MusicSetTimes()
{
    return DrillSetListSingleton::Instance()->GetSetTimes();
}
} // namespace

void PanelTimeline::CalculateAllTempos()
{
    NOT_BUILT_YET_VOID("PanelTimeline::CalculateAllTempos");
}

void PanelTimeline::CalculateTempoForSet(int)
{
    NOT_BUILT_YET_VOID("PanelTimeline::CalculateTempoForSet");
}

bool PanelTimeline::IsUsingMusicTempo() const
{
    return MusicSetTimes().IsUsingMusicTempo();
}

bool PanelTimeline::SetSetTime(int set, std::int64_t ms)
{
    return MusicSetTimes().SetSetTime(set, static_cast<int>(ms));
}

void PanelTimeline::RemoveSetTime(int set)
{
    if (MusicSetTimes().RemoveSetTime(set))
        CalculateAllTempos();
}

void PanelTimeline::SplitSetTime(int, int)
{
    NOT_BUILT_YET_VOID("PanelTimeline::SplitSetTime");
}

void PanelTimeline::CalculateSetAndCount()
{
    NOT_BUILT_YET_VOID("PanelTimeline::CalculateSetAndCount");
}

void PanelTimeline::RefreshCurrentPosition()
{
    NOT_BUILT_YET_VOID("PanelTimeline::RefreshCurrentPosition");
}

void PanelTimeline::AutoScroll()
{
    NOT_BUILT_YET_VOID("PanelTimeline::AutoScroll");
}

void PanelTimeline::SetPlayPosition(int, int)
{
    NOT_BUILT_YET_VOID("PanelTimeline::SetPlayPosition");
}

wxTimeSpan PanelTimeline::GetCurrentTime() const
{
    NOT_BUILT_YET("PanelTimeline::GetCurrentTime");
}

std::int64_t PanelTimeline::GetTimeOfCount(int, int) const
{
    NOT_BUILT_YET("PanelTimeline::GetTimeOfCount");
}

void PanelTimeline::InsertSetTime(int index, std::int64_t ms)
{
    MusicSetTimes().InsertSetTime(index, static_cast<int>(ms));
}

void PanelTimeline::PrependSetTime()
{
    MusicSetTimes().PrependSetTime();
}

bool PanelTimeline::IsFocusOn(int) const
{
    NOT_BUILT_YET("PanelTimeline::IsFocusOn");
}
