/*
 * Creates, selects and reshapes the text boxes of the print page. A new box takes its rectangle
 * from the press kept by BeginNewTextCtrl() and the release in OnMouseUp(), and AddTextCtrl()
 * stores it in a subset. The selection is a pointer together with the set, subset and box id;
 * HasSelection() looks the box up again from these, so it has to be called before the pointer is
 * used.
 */
#include "tools/print/ToolPrintTxtCtrl.h"

#include <wx/textctrl.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/DrillTextCtrlObj.h"
#include "drill/Subset.h"
#include "foundation/Misc.h"
#include "platform/Log.h"
#include "print/DrillPanel.h"
#include "print/PageTextBoxEditor.h"
#include "print/PrintRange.h"
#include "tools/print/ToolPTPanel.h"
#include "undo/UADrillTextCtrl.h"
#include "undo/UndoSingleton.h"

ToolPrintTxtCtrl::ToolPrintTxtCtrl(DrillPanel* page) : drillSets(DrillSetListSingleton::Instance()), page(page)
{
    print_range::AllowReversed(false);
}

ToolPrintTxtCtrl::~ToolPrintTxtCtrl()
{
    ZLOG_STATUS("ToolPrintTxtCtrl::~ToolPrintTxtCtrl", "ToolPrintTxtCtrl::~ToolPrintTxtCtrl() SetFocus()");
    if (page != nullptr)
        page->SetFocus();
    print_range::AllowReversed(true);
    if (HasSelection())
        if (TextBoxEditor* editor = selected->GetEditor())
            editor->Hide();
}

ToolPanel* ToolPrintTxtCtrl::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolPTPanel(parent), this);
    UpdateToolDisplay();
    return created;
}

// Not a plain query: it replaces the pointer with the box now stored under the remembered id, or
// with null if the subset or box is gone. A pointer kept from earlier could be out of date after
// boxes were added or removed.
bool ToolPrintTxtCtrl::HasSelection()
{
    Subset* subset = drillSets->IsValidSubset(selectedSet, selectedSubset) ? drillSets->GetSubset(selectedSet, selectedSubset)
                                                                           : nullptr;
    DrillTextCtrlObj* found = subset != nullptr && selected != nullptr ? subset->GetTextCtrl(selectedId) : nullptr;
    selected = found;
    return selected != nullptr;
}

// Handle 0 opens the box for typing, a positive handle starts a drag, and a negative one with a
// box does neither. The selection is filed under the current subset, so the box must belong to
// that subset or the next HasSelection() will lose it. Any call also disarms the tool.
void ToolPrintTxtCtrl::SetCurrentSelection(DrillTextCtrlObj* box, int handle)
{
    // The old editor is hidden first, while the old box can still be looked up.
    if (HasSelection())
        if (TextBoxEditor* editor = selected->GetEditor())
            editor->Hide();
    selected = box;
    int subset = 0;
    selectedSet = drillSets->GetCurrentSet(&subset);
    selectedSubset = subset;
    if (box != nullptr)
    {
        selectedId = box->GetId();
        if (handle == 0)
        {
            if (wxTextCtrl* control = TextBoxControl(*box))
            {
                control->Show();
                ZLOG_STATUS("ToolPrintTxtCtrl::SetCurrentSelection", "ToolPrintTxtCtrl::SetCurrentSelection SetFocus()");
                control->SetFocus();
            }
        }
        else if (handle > 0)
        {
            // Recorded once as the drag starts, before any motion, so the whole drag is one undo
            // step. The set, subset and id must already be filled in, since the lookup needs them.
            PushTextCtrlUndo(false, false);
            pickNames.assign(1, handle);
            dragging = true;
        }
    }
    else
    {
        pickNames.assign(1, handle);
        dragging = false;
    }
    armed = false;
    UpdateToolDisplay();
}

// Callers pass true, false just after creating a box, true, true just before deleting one, and
// false, false before changing one. Without a valid selection nothing is recorded.
void ToolPrintTxtCtrl::PushTextCtrlUndo(bool createOrDelete, bool present)
{
    // The record names the subset that holds the box.
    if (!HasSelection())
        return;
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->AddUndo(new UADrillTextCtrl(*selected, selectedSet, selectedSubset, createOrDelete, present));
}

void ToolPrintTxtCtrl::BeginNewTextCtrl(const wxPoint& devicePoint, const VECTOR3& fieldPoint)
{
    // The page draws the rubber rectangle of the drag (its selection square) until the release.
    downPoint = devicePoint;
    // Both forms of the press are kept: device pixels for the editor's rectangle and field units
    // for the corners of the box.
    downFieldPoint = fieldPoint;
}

void ToolPrintTxtCtrl::OnMouseMotion(const VECTOR3& point)
{
    if (!HasSelection() || !dragging || pickNames.empty())
        return;
    const int handle = pickNames.front();
    WidgetExpand& expand = selected->GetExpandWidget();
    // Corner handles resize the box, and the rotate widget is centred again to match. Handles 903
    // and 904 work through the rotate widget instead.
    if (handle >= WidgetExpand::kCornerFirst && handle <= WidgetExpand::kCornerSecondX)
    {
        expand.Drag(point, handle, nullptr, false);
        selected->CenterRotateWidget();
    }
    else if (handle == 903 || handle == 904)
    {
        // The rotate widget works on points passed by pointer, so copies of the corners are handed
        // over, second corner first, and written back afterwards.
        VECTOR3 second(expand.GetX2(), expand.GetY2(), 0.0f);
        VECTOR3 first(expand.GetX1(), expand.GetY1(), 0.0f);
        std::vector<VECTOR3*> points {&second, &first};
        selected->GetRotateWidget().Drag(point, handle, &points);
        expand.SetSecondCornerPoint(second);
        expand.SetFirstCornerPoint(first);
    }
}

void ToolPrintTxtCtrl::OnMouseUp(const wxPoint& devicePoint, const VECTOR3& fieldPoint)
{
    if (armed)
    {
        armed = false;
        DrillTextCtrlObj box(true);
        // A new box takes the page's style without its text. If the page has none yet, the default
        // font is used and becomes the page's style for later boxes.
        if (page != nullptr && page->textCtrlStyle)
        {
            box.CopyFrom(*page->textCtrlStyle, false);
        }
        else
        {
            box.SetFont(wxFont(wxSize(0, kDefaultFontPixels), wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL,
                               wxFONTWEIGHT_NORMAL, false));
            box.SetFontFieldSize(page != nullptr ? page->DeviceToFieldLength(12.0f) : 0.0f);
            if (page != nullptr)
                page->SetTextCtrlStyle(box);
        }
        // The drag may go in any direction. A press at (200, 150) and a release at (80, 40) give
        // left 80, top 40, right 200 and bottom 150; wxRect counts both corner points, so the size
        // is 121 by 111.
        const int left = std::min(downPoint.x, devicePoint.x), right = std::max(downPoint.x, devicePoint.x);
        const int top = std::min(downPoint.y, devicePoint.y), bottom = std::max(downPoint.y, devicePoint.y);
        box.SetDeviceRect(wxRect(wxPoint(left, top), wxPoint(right, bottom)));
        float maxX = 0, minX = 0, maxY = 0, minY = 0;
        zeq::misc::MaxMin(downFieldPoint.v[0], fieldPoint.v[0], &maxX, &minX);
        zeq::misc::MaxMin(downFieldPoint.v[1], fieldPoint.v[1], &maxY, &minY);
        // The first corner takes the smallest x and the largest y, the second the opposite. Field
        // points (30, 10) and (12, 25) give corners (12, 25) and (30, 10).
        box.GetExpandWidget().SetFirstCorner(minX, maxY);
        box.GetExpandWidget().SetSecondCorner(maxX, minY);
        box.CenterRotateWidget();
        AddTextCtrl(box, false, nullptr, true);
    }
    else if (dragging)
    {
        dragging = false;
        if (HasSelection())
            selected->GetExpandWidget().Normalize();
        if (page != nullptr)
            page->PositionTextBoxes();
    }
    ZLOG_STATUS("ToolPrintTxtCtrl::OnMouseUp", "ToolPrintTxtCtrl::OnMouseUp SetFocus()");
    if (page != nullptr)
        page->SetFocus();
}

// Stores a copy of the source box and returns the stored one, or null if the location has no
// subset. A null location means the current subset. A caller that passes select as false must
// record the undo itself. Selecting suits only a box on the current subset, because that is where
// SetCurrentSelection() files it.
DrillTextCtrlObj* ToolPrintTxtCtrl::AddTextCtrl(const DrillTextCtrlObj& source, bool withText,
                                               const DrillLocation* location, bool select)
{
    DrillTextCtrlObj box(source);
    box.CreateTextCtrl();
    if (wxTextCtrl* control = TextBoxControl(box))
    {
        control->SetSize(box.GetDeviceRect());
        control->SetSize(box.GetDeviceRect().GetSize());
        control->Show();
        control->Hide();
        control->SetDefaultStyle(wxTextAttr(wxNullColour, wxNullColour, box.GetFont()));
    }
    const DrillLocation at = location != nullptr ? *location : drillSets->GetCurrentLocation();
    Subset* subset = drillSets->GetSubsetAt(at);
    if (subset == nullptr)
        return nullptr;
    DrillTextCtrlObj& stored = subset->AddTextCtrl(box);
    if (withText)
        stored.UpdateTextCtrl();
    if (select)
    {
        // Selected first, because PushTextCtrlUndo() records whichever box is selected.
        SetCurrentSelection(&stored, 0);
        PushTextCtrlUndo(true, false);
    }
    return &stored;
}
