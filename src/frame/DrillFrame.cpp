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
