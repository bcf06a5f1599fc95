#include "tools/print/ToolPrintArrow.h"

#include "platform/NotBuiltYet.h"

ToolPrintArrow::ToolPrintArrow(DrillPanel* page) : page(page) {}

void ToolPrintArrow::BeginNewArrow(const wxPoint&, const VECTOR3&)
{
    NOT_BUILT_YET_VOID("ToolPrintArrow::BeginNewArrow");
}

void ToolPrintArrow::SelectArrowNode(std::shared_ptr<Bezier>, int)
{
    NOT_BUILT_YET_VOID("ToolPrintArrow::SelectArrowNode");
}

void ToolPrintArrow::OnMouseMotion(const VECTOR3&)
{
    NOT_BUILT_YET_VOID("ToolPrintArrow::OnMouseMotion");
}

void ToolPrintArrow::OnMouseUp(const wxPoint&, const VECTOR3&)
{
    NOT_BUILT_YET_VOID("ToolPrintArrow::OnMouseUp");
}

bool ToolPrintArrow::IsArmed() const
{
    NOT_BUILT_YET("ToolPrintArrow::IsArmed");
}

bool ToolPrintArrow::IsDragging() const
{
    NOT_BUILT_YET("ToolPrintArrow::IsDragging");
}
