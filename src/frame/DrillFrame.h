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
    // Marks the print-layout page for redrawing and updates the field view.
    void RefreshDrillView();
    // The open show's production record, owned by the frame.
    ProductionInfo* GetProductionInfo();

    // ---- Structure of the drill's sets ----
    // These change the set list and the roster whether or not the window exists yet; the window's
    // share (the active tool, the view) is reached only when it does.
    // Inserts a set of 8 counts at the current set (the set list's rule for counts and tempo).
    static void AddSet();
    // Subset 0 deletes the whole set (mergeCounts gives its counts and set time to the set before
    // it); another subset deletes that subset. Refused while the active tool is busy.
    static void DeleteSet(int set, int subset, bool mergeCounts, bool refresh);
    // Splits the subset holding the count (within the set) so that a new subset starts there;
    // false when the count already starts a subset. The subset argument is not used.
    static bool InsertSubsetAt(int set, int subset, int count);
};
