#include "frame/DrillFrame.h"

#include "platform/NotBuiltYet.h"

DrillFrame* DrillFrame::GetFrame()
{
    NOT_BUILT_YET("DrillFrame::GetFrame");
}

PanelMain* DrillFrame::GetPanelMain()
{
    NOT_BUILT_YET("DrillFrame::GetPanelMain");
}

void DrillFrame::AddSet()
{
    NOT_BUILT_YET_VOID("DrillFrame::AddSet");
}

void DrillFrame::RefreshDrillView()
{
    NOT_BUILT_YET_VOID("DrillFrame::RefreshDrillView");
}

ProductionInfo* DrillFrame::GetProductionInfo()
{
    NOT_BUILT_YET("DrillFrame::GetProductionInfo");
}
