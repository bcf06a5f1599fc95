/*
 * Gives the print-layout page view its window: the constructor creates the wxPanel under the given
 * parent, and each body holds a single NOT_BUILT_YET macro. No page state is kept here.
 */
#include "tools/print/DrillPanel.h"

#include "platform/NotBuiltYet.h"

// wxWidgets destroys child windows along with their parent, so a panel made on the heap belongs to
// that parent.
DrillPanel::DrillPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY)
{
    NOT_BUILT_YET_VOID("DrillPanel::DrillPanel");
}

void DrillPanel::SetPageSize(const wxSize&)
{
    NOT_BUILT_YET_VOID("DrillPanel::SetPageSize");
}

void DrillPanel::ResetPageView()
{
    NOT_BUILT_YET_VOID("DrillPanel::ResetPageView");
}

void DrillPanel::Zoom(float)
{
    NOT_BUILT_YET_VOID("DrillPanel::Zoom");
}

void DrillPanel::SetDrillSet(int)
{
    NOT_BUILT_YET_VOID("DrillPanel::SetDrillSet");
}

void DrillPanel::SetNeedsRedraw(bool)
{
    NOT_BUILT_YET_VOID("DrillPanel::SetNeedsRedraw");
}

// Functions that answer a value use the macro without _VOID; those that return nothing use the
// _VOID form.
bool DrillPanel::GetMergeHalts() const
{
    NOT_BUILT_YET("DrillPanel::GetMergeHalts");
}

wxPoint DrillPanel::FieldToCanvasPoint(float, float) const
{
    NOT_BUILT_YET("DrillPanel::FieldToCanvasPoint");
}

wxPoint DrillPanel::FieldToDevicePoint(float, float) const
{
    NOT_BUILT_YET("DrillPanel::FieldToDevicePoint");
}

wxSize DrillPanel::FieldToDeviceSize(float, float) const
{
    NOT_BUILT_YET("DrillPanel::FieldToDeviceSize");
}

void DrillPanel::RequestRedraw()
{
    NOT_BUILT_YET_VOID("DrillPanel::RequestRedraw");
}

void DrillPanel::PositionTextBoxes()
{
    NOT_BUILT_YET_VOID("DrillPanel::PositionTextBoxes");
}

void DrillPanel::RemoveDrillPanelGroup()
{
    NOT_BUILT_YET_VOID("DrillPanel::RemoveDrillPanelGroup");
}
