// The Dot Sheets tool (842): while it is open the print-layout page shows one dot-sheet page, and
// its panel sets the dot-sheet options and prints, saves or previews the dot sheets of the
// timeline's playback range.
#pragma once

#include "tools/Tool.h"

class DrillPanel;

class ToolPrintDotSheet : public Tool
{
public:
    static constexpr int kToolId = 842;

    explicit ToolPrintDotSheet(DrillPanel* page);
    ~ToolPrintDotSheet() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;

private:
    DrillPanel* page;
};
