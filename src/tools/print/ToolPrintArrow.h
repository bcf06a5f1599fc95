// The Arrows tool (841): draws and edits the print arrows of the print-layout page. The page
// hands it its presses, drags and releases. An arrow it draws has two nodes: the tail (0) and the
// head (1). Every change is one undo step, a copy of the whole subset taken before it.
#pragma once

#include <memory>

#include <wx/gdicmn.h>

#include "foundation/VECTOR3.h"
#include "tools/Tool.h"

class Bezier;
class DrillPanel;
class DrillSetListSingleton;

class ToolPrintArrow : public Tool
{
public:
    static constexpr int kToolId = 841;

    explicit ToolPrintArrow(DrillPanel* page);
    ~ToolPrintArrow() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;

    // A left press while armed starts a new arrow there.
    void BeginNewArrow(const wxPoint& devicePoint, const VECTOR3& fieldPoint);
    // Picks a node of an arrow of the current subset for dragging.
    void SelectArrowNode(std::shared_ptr<Bezier> arrow, int node);
    void OnMouseMotion(const VECTOR3& point) override;
    void OnMouseUp(const wxPoint& devicePoint, const VECTOR3& fieldPoint);
    bool IsArmed() const { return armed; }
    bool IsDragging() const { return dragging; }
    bool HasArrow() const { return arrow != nullptr; }
    const std::shared_ptr<Bezier>& GetArrow() const { return arrow; }

    // "New Arrow": the next press starts an arrow.
    void Arm() { armed = true; }
    // Removes the held arrow from the current subset; true (with one undo step) when it was there.
    bool DeleteArrow();

private:
    DrillSetListSingleton* drillSets;
    DrillPanel* page;
    wxPoint downPoint {0, 0};
    VECTOR3 downFieldPoint;
    int nodeIndex = -1;
    std::shared_ptr<Bezier> arrow;
    bool armed = true;
    bool dragging = false;
};
