// The Text Boxes tool (840): creates, selects, restyles and drags the text boxes of the
// print-layout page. The page hands it its presses, drags and releases.
#pragma once

#include <wx/gdicmn.h>

#include "foundation/VECTOR3.h"
#include "tools/Tool.h"

class DrillPanel;
class DrillTextCtrlObj;

class ToolPrintTxtCtrl : public Tool
{
public:
    static constexpr int kToolId = 840;

    explicit ToolPrintTxtCtrl(DrillPanel* page);

    // A box is selected and its subset still holds it.
    bool HasSelection();
    // Selects the box (none deselects): handle 0 for typing, a handle name (903, 905 to 908) to drag.
    void SetCurrentSelection(DrillTextCtrlObj* box, int handle);
    // A left press while armed starts a new box there.
    void BeginNewTextCtrl(const wxPoint& devicePoint, const VECTOR3& fieldPoint);
    void OnMouseMotion(const VECTOR3& point) override;
    void OnMouseUp(const wxPoint& devicePoint, const VECTOR3& fieldPoint);
    // The next left press starts a new box; a handle of the selected box is being dragged.
    bool IsArmed() const;
    bool IsDragging() const;

private:
    DrillPanel* page;
};
