// The main window: menus, docked panes, commands, and the open show's production record.
#pragma once

#include <wx/frame.h>

class PanelMain;
class ProductionInfo;

class DrillFrame : public wxFrame
{
public:
    // The one main window; null before it is constructed.
    static DrillFrame* GetFrame();
    void AddSet();
    ProductionInfo* GetProductionInfo();
    PanelMain* GetPanelMain();
};
