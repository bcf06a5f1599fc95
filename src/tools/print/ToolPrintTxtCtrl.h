// The Text Boxes tool (840): creates, selects, restyles and drags the text boxes of the
// print-layout page. The page hands it its presses, drags and releases. A box is identified by its
// id together with the set and subset whose list holds it; every change is one undo step.
#pragma once

#include <wx/gdicmn.h>

#include "foundation/VECTOR3.h"
#include "tools/Tool.h"

class DrillLocation;
class DrillPanel;
class DrillSetListSingleton;
class DrillTextCtrlObj;

class ToolPrintTxtCtrl : public Tool
{
public:
    static constexpr int kToolId = 840;
    // The pixel height of a new box's font when no style is recorded yet.
    static constexpr int kDefaultFontPixels = 12;

    explicit ToolPrintTxtCtrl(DrillPanel* page);
    ~ToolPrintTxtCtrl() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;

    // A box is selected and its subset still holds it.
    bool HasSelection();
    // The selected box (after HasSelection), or null.
    DrillTextCtrlObj* GetSelected() { return HasSelection() ? selected : nullptr; }
    int GetSelectedSet() const { return selectedSet; }
    int GetSelectedSubset() const { return selectedSubset; }
    // Selects the box (none deselects): handle 0 for typing, a handle name (903, 905 to 908) to drag.
    void SetCurrentSelection(DrillTextCtrlObj* box, int handle);
    // A left press while armed starts a new box there.
    void BeginNewTextCtrl(const wxPoint& devicePoint, const VECTOR3& fieldPoint);
    void OnMouseMotion(const VECTOR3& point) override;
    void OnMouseUp(const wxPoint& devicePoint, const VECTOR3& fieldPoint);
    // The next left press starts a new box; a handle of the selected box is being dragged.
    bool IsArmed() const { return armed; }
    bool IsDragging() const { return dragging; }
    void Arm() { armed = true; }

    // Pushes an undo record of the selected box: an edit, or a creation (present false) or
    // deletion (present true) when createOrDelete is set.
    void PushTextCtrlUndo(bool createOrDelete, bool present);
    // Adds the box to the subset of location (the current one when null); returns the stored box.
    DrillTextCtrlObj* AddTextCtrl(const DrillTextCtrlObj& box, bool withText, const DrillLocation* location, bool select);
    DrillPanel* GetPage() const { return page; }
    DrillSetListSingleton* GetSets() const { return drillSets; }

private:
    DrillSetListSingleton* drillSets;
    DrillPanel* page;
    wxPoint downPoint {0, 0};
    VECTOR3 downFieldPoint;
    int selectedId = 0;
    DrillTextCtrlObj* selected = nullptr;
    int selectedSet = -1;
    int selectedSubset = -1;
    bool armed = true;
    bool dragging = false;
};
