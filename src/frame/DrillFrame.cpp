#include "frame/DrillFrame.h"

#include "drill/DrillSetListSingleton.h"
#include "platform/NotBuiltYet.h"

DrillFrame* DrillFrame::GetFrame()
{
    NOT_BUILT_YET("DrillFrame::GetFrame");
}

PanelMain* DrillFrame::GetPanelMain()
{
    NOT_BUILT_YET("DrillFrame::GetPanelMain");
}

void DrillFrame::RefreshDrillView()
{
    NOT_BUILT_YET_VOID("DrillFrame::RefreshDrillView");
}

void DrillFrame::DeleteSelectedPerformers()
{
    NOT_BUILT_YET_VOID("DrillFrame::DeleteSelectedPerformers");
}

ProductionInfo* DrillFrame::GetProductionInfo()
{
    return DrillSetListSingleton::Instance()->GetProductionInfo();
}

void DrillFrame::AddSet()
{
    DrillSetListSingleton::AddSet();
}

void DrillFrame::DeleteSet(int set, int subset, bool mergeCounts, bool refresh)
{
    DrillSetListSingleton::DeleteSet(set, subset, mergeCounts, refresh);
}

bool DrillFrame::InsertSubsetAt(int set, int subset, int count)
{
    return DrillSetListSingleton::InsertSubsetAt(set, subset, count);
}

void DrillFrame::TogglePanes(int)
{
    NOT_BUILT_YET_VOID("DrillFrame::TogglePanes");
}
