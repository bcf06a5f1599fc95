#include "tools/print/DrillPanel.h"

#include "platform/NotBuiltYet.h"

void DrillPanel::SetDrillSet(int)
{
    NOT_BUILT_YET_VOID("DrillPanel::SetDrillSet");
}

void DrillPanel::SetNeedsRedraw(bool)
{
    NOT_BUILT_YET_VOID("DrillPanel::SetNeedsRedraw");
}

bool DrillPanel::GetMergeHalts() const
{
    NOT_BUILT_YET("DrillPanel::GetMergeHalts");
}
