// The main window. Only what other parts already call is declared so far.
#pragma once

class PanelMain;
class ProductionInfo;

class DrillFrame
{
public:
    // The one main window; null before it is constructed.
    static DrillFrame* GetFrame();
    PanelMain* GetPanelMain();
    void AddSet();
    // Marks the print-layout page for redrawing and updates the field view.
    void RefreshDrillView();
    // The open show's production record, owned by the frame.
    ProductionInfo* GetProductionInfo();
};
