/*
 * Draws, drags and deletes print arrows. The tool shares ownership of the arrow it holds with the
 * set's list, so moving a node changes the listed arrow directly. A press leads to BeginNewArrow()
 * or SelectArrowNode(), motion moves one node, and the release ends the drag but keeps the arrow
 * held, so that DeleteArrow() can still find it.
 */
#include "tools/print/ToolPrintArrow.h"

#include <algorithm>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "foundation/Bezier.h"
#include "foundation/VECTOR2.h"
#include "print/DrillPanel.h"
#include "print/PrintRange.h"
#include "tools/print/ToolPAPanel.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"

namespace toolprintarrow_impl
{
// Must be called before the arrows are changed, so that the record is made from the subset's
// earlier state.
void PushSubsetChange(DrillSetListSingleton* sets)
{
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->AddUndo(new UASubsetChange(sets->GetDrillSetAt(set)->GetSubset(subset), set, subset));
}
} // namespace toolprintarrow_impl

ToolPrintArrow::ToolPrintArrow(DrillPanel* page) : drillSets(DrillSetListSingleton::Instance()), page(page)
{
    print_range::AllowReversed(false);
}

ToolPrintArrow::~ToolPrintArrow()
{
    print_range::AllowReversed(true);
    arrow.reset();
}

ToolPanel* ToolPrintArrow::CreateToolPanel(wxWindow* parent)
{
    return AdoptPanel(new ToolPAPanel(parent), this);
}

void ToolPrintArrow::BeginNewArrow(const wxPoint& devicePoint, const VECTOR3& fieldPoint)
{
    toolprintarrow_impl::PushSubsetChange(drillSets);
    // The path takes ownership of its points.
    arrow = std::make_shared<Bezier>(2, std::vector<VECTOR3*> {new VECTOR3(fieldPoint), new VECTOR3(fieldPoint)});
    // Both nodes start at the press, so the arrow has no length until the mouse moves. Pressing at
    // (10, 5) and dragging to (14, 8) leaves the tail at (10, 5) and puts the head at (14, 8).
    drillSets->GetDrillSetAt(-1)->GetPrintArrows().push_back(arrow);
    downPoint = devicePoint;
    downFieldPoint = fieldPoint;
}

void ToolPrintArrow::SelectArrowNode(std::shared_ptr<Bezier> picked, int node)
{
    arrow = std::move(picked);
    nodeIndex = node;
    dragging = true;
    // While armed is set, motion moves node 1 whatever nodeIndex says, so it must be off for the
    // picked node to follow the mouse.
    armed = false;
}

void ToolPrintArrow::OnMouseMotion(const VECTOR3& point)
{
    if (!arrow)
        return;
    const VECTOR2 to(point.v[0], point.v[1]);
    if (armed)
        arrow->MoveNodeToPoint(to, 1, true);
    else if (dragging && nodeIndex >= 0 && nodeIndex < arrow->GetNodeCount())
        arrow->MoveNodeToPoint(to, nodeIndex, true);
}

void ToolPrintArrow::OnMouseUp(const wxPoint&, const VECTOR3&)
{
    armed = false;
    dragging = false;
}

bool ToolPrintArrow::DeleteArrow()
{
    if (!arrow)
        return false;
    std::vector<std::shared_ptr<Bezier>>& arrows = drillSets->GetDrillSetAt(-1)->GetPrintArrows();
    // Compares pointers, so only this very arrow matches, not another of the same shape. If it is
    // not in the list, nothing changes and no undo step is made.
    const auto found = std::find(arrows.begin(), arrows.end(), arrow);
    if (found == arrows.end())
        return false;
    toolprintarrow_impl::PushSubsetChange(drillSets);
    arrow.reset();
    nodeIndex = 0;
    armed = false;
    dragging = false;
    arrows.erase(found);
    if (page != nullptr)
        page->Refresh(true);
    return true;
}
