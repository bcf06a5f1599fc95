// The main window. Only what other parts already call is declared so far. Its construction installs
// the program's window services (FrameWindowServices) and figure services (GuiFigureServices), which
// model code reaches the windows and the figures through.
#pragma once

class PanelMain;
class ProductionInfo;

class DrillFrame
{
public:
    // The one main window; null before it is constructed.
    static DrillFrame* GetFrame();
    PanelMain* GetPanelMain();
    // Marks the print-layout page for redrawing and updates the field view.
    void RefreshDrillView();
    // Asks for confirmation, then deletes the selected performers.
    void DeleteSelectedPerformers();
    // Shows or hides docked panes: 16 the information and tool panes, 64 the toolbars, 128 the
    // timeline, 240 all of them.
    void TogglePanes(int mask);
    // The open show's production record, which the set list keeps.
    ProductionInfo* GetProductionInfo();

    // ---- Structure of the drill's sets: the set list's commands ----
    static void AddSet();
    static void DeleteSet(int set, int subset, bool mergeCounts, bool refresh);
    static bool InsertSubsetAt(int set, int subset, int count);
};
