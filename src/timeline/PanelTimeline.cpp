#include "timeline/PanelTimeline.h"

#include "platform/NotBuiltYet.h"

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
    NOT_BUILT_YET("PanelTimeline::IsUsingMusicTempo");
}

void PanelTimeline::SetSetTime(int, std::int64_t)
{
    NOT_BUILT_YET_VOID("PanelTimeline::SetSetTime");
}

void PanelTimeline::RemoveSetTime(int)
{
    NOT_BUILT_YET_VOID("PanelTimeline::RemoveSetTime");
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

void PanelTimeline::InsertSetTime(int, std::int64_t)
{
    NOT_BUILT_YET_VOID("PanelTimeline::InsertSetTime");
}

void PanelTimeline::PrependSetTime()
{
    NOT_BUILT_YET_VOID("PanelTimeline::PrependSetTime");
}

bool PanelTimeline::IsFocusOn(int) const
{
    NOT_BUILT_YET("PanelTimeline::IsFocusOn");
}
