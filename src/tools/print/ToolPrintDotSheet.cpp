/*
 * Keeps the print range from being reversed while the tool exists, and refreshes the tool display
 * once its panel has been adopted.
 */
#include "tools/print/ToolPrintDotSheet.h"

#include "print/PrintRange.h"
#include "tools/print/ToolPDSPanel.h"

ToolPrintDotSheet::ToolPrintDotSheet(DrillPanel* page) : page(page)
{
    print_range::AllowReversed(false);
}

ToolPrintDotSheet::~ToolPrintDotSheet()
{
    print_range::AllowReversed(true);
}

ToolPanel* ToolPrintDotSheet::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolPDSPanel(parent), this);
    UpdateToolDisplay();
    return created;
}
