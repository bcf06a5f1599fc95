// The Arrows tool (841): draws and edits the print arrows of the print-layout page. The page
// hands it its presses, drags and releases.
#pragma once

#include <memory>

#include <wx/gdicmn.h>

#include "foundation/VECTOR3.h"
#include "tools/Tool.h"

class Bezier;
class DrillPanel;

class ToolPrintArrow : public Tool
{
public:
    static constexpr int kToolId = 841;

    explicit ToolPrintArrow(DrillPanel* page);

    // A left press while armed starts a new arrow there.
    void BeginNewArrow(const wxPoint& devicePoint, const VECTOR3& fieldPoint);
    // Picks a node of an arrow of the current subset for dragging.
    void SelectArrowNode(std::shared_ptr<Bezier> arrow, int node);
    void OnMouseMotion(const VECTOR3& point) override;
    void OnMouseUp(const wxPoint& devicePoint, const VECTOR3& fieldPoint);
    bool IsArmed() const;
    bool IsDragging() const;

private:
    DrillPanel* page;
};
