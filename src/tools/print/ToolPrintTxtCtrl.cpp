#include "tools/print/ToolPrintTxtCtrl.h"

#include "platform/NotBuiltYet.h"

ToolPrintTxtCtrl::ToolPrintTxtCtrl(DrillPanel* page) : page(page) {}

bool ToolPrintTxtCtrl::HasSelection()
{
    NOT_BUILT_YET("ToolPrintTxtCtrl::HasSelection");
}

void ToolPrintTxtCtrl::SetCurrentSelection(DrillTextCtrlObj*, int)
{
    NOT_BUILT_YET_VOID("ToolPrintTxtCtrl::SetCurrentSelection");
}

void ToolPrintTxtCtrl::BeginNewTextCtrl(const wxPoint&, const VECTOR3&)
{
    NOT_BUILT_YET_VOID("ToolPrintTxtCtrl::BeginNewTextCtrl");
}

void ToolPrintTxtCtrl::OnMouseMotion(const VECTOR3&)
{
    NOT_BUILT_YET_VOID("ToolPrintTxtCtrl::OnMouseMotion");
}

void ToolPrintTxtCtrl::OnMouseUp(const wxPoint&, const VECTOR3&)
{
    NOT_BUILT_YET_VOID("ToolPrintTxtCtrl::OnMouseUp");
}

bool ToolPrintTxtCtrl::IsArmed() const
{
    NOT_BUILT_YET("ToolPrintTxtCtrl::IsArmed");
}

bool ToolPrintTxtCtrl::IsDragging() const
{
    NOT_BUILT_YET("ToolPrintTxtCtrl::IsDragging");
}
