#include "frame/DrillFrame.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/Log.h"
#include "platform/NotBuiltYet.h"
#include "timeline/PanelMain.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolSingleton.h"

namespace
{
// The show manager keeps its panel open while sets are deleted from it.
constexpr int kShowManagerToolId = 808;

void UpdateMainView()
{
    if (DrillFrame* frame = DrillFrame::GetFrame())
        if (PanelMain* panel = frame->GetPanelMain())
            panel->UpdateView();
}
} // namespace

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

ProductionInfo* DrillFrame::GetProductionInfo()
{
    NOT_BUILT_YET("DrillFrame::GetProductionInfo");
}

void DrillFrame::AddSet()
{
    ZLOG_STATUS("DrillFrame::AddSet", "DrillFrame::AddSet");
    DrillSetListSingleton::Instance()->AddNewSet(8, -1, true, false);
}

void DrillFrame::DeleteSet(int set, int subset, bool mergeCounts, bool refresh)
{
    if (ToolSingleton* tools = ToolSingleton::Instance())
    {
        if (tools->IsToolBusy())
            return;
        if (tools->GetToolId() != kShowManagerToolId)
        {
            const int closing = tools->GetToolId();
            tools->SetTool(0);
            if (closing != 0 && tools->GetToolId() == closing)
            {
                ZLOG_WARNING("DrillFrame::DeleteSet", "DrillFrame::DeleteSet tool of type '%i' will not close.", closing);
                return;
            }
        }
    }

    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (subset != 0)
    {
        roster->DeleteSubsetForAll(set, subset);
        setList->DeleteSubset(set, subset);
    }
    else
    {
        if (setList->GetNumberOfSets() < 2 || set < 1 || set > setList->GetNumberOfSets())
            return;
        const int counts = setList->GetCountsForSet(set);
        roster->DeletePositionsOfSet(set);
        setList->DeleteSet(set);
        if (mergeCounts)
        {
            if (PanelTimeline* timeline = setList->GetTimeline())
                timeline->RemoveSetTime(set);
            if (set > 1)
                setList->SetCountsForSet(set - 1, setList->GetCountsForSet(set - 1) + counts);
        }
        // The set that now carries the number keeps its counts and is brought up to date.
        if (set <= setList->GetNumberOfSets())
            setList->SetCountsForSet(set, setList->GetCountsForSet(set));
    }
    setList->RefreshTimeline();
    if (refresh)
    {
        setList->SetCurrentSetAndCount(set, setList->GetCurrentCount());
        UpdateMainView();
    }
}

bool DrillFrame::InsertSubsetAt(int set, int, int count)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (setList->IsSubsetStart(set, count))
        return false;
    const int created = setList->SplitSubsetAt(set, count);
    if (created <= 0)
        return false;
    PerformerListSingleton::Instance()->ShiftSubsetNumbers(set, created, 1);
    setList->AdjustDrillFormNamesFrom(set);
    return true;
}
