/*
 * Prepares the playback range for printing: it follows the sets and may not be reversed while the
 * tool exists. The destructor allows reversing again but leaves the start and end as they are.
 */
#include "tools/print/ToolPrintMode.h"

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PlaybackRange.h"
#include "print/PrintRange.h"
#include "tools/print/ToolPMPanel.h"

ToolPrintMode::ToolPrintMode(bool keepRange)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    if (PlaybackRange* range = print_range::Get())
    {
        range->SetFollowSets(true);
        if (!keepRange)
        {
            // With 12 sets the range runs from set 1 to set 12. With no sets, max() keeps the end
            // at 1, so it never falls before the start.
            range->SetStart(DrillLocation(1, 0, 0));
            range->SetEnd(DrillLocation(std::max(sets->GetNumberOfSets(), 1), 0, 0));
        }
        range->SetAllowReversed(false);
    }
    sets->RefreshTimeline();
}

ToolPrintMode::~ToolPrintMode()
{
    if (PlaybackRange* range = print_range::Get())
    {
        range->SetFollowSets(true);
        range->SetAllowReversed(true);
    }
}

ToolPanel* ToolPrintMode::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolPMPanel(parent), this);
    created->UpdateToolDisplay();
    return created;
}

void ToolPrintMode::Draw(int) {}

bool ToolPrintMode::LeftMouseDown(const VECTOR3&)
{
    return true;
}

void ToolPrintMode::OnMouseMotion(const VECTOR3&) {}

void ToolPrintMode::OnMouseUp(const VECTOR3&) {}
