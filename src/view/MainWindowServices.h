// What the windows inside the main window (the field view, the timeline, the print page) ask of
// it. The main window implements it and installs itself while it lives; a window asks Get and does
// without when there is none (as in tests without a main window). These windows never include the
// main window's header.
#pragma once

class wxPageSetupDialogData;
class wxWindow;

class MainWindowServices
{
public:
    virtual ~MainWindowServices() = default;

    // The installed main window; null without one.
    static MainWindowServices* Get();
    // Installs the main window (null removes it); the main window calls it as it starts and ends.
    static void Install(MainWindowServices* services);

    // Marks the print-layout page for redrawing and updates the field view.
    virtual void RefreshDrillView() = 0;
    // Shows or hides the panes of that pane-toggle mask.
    virtual void TogglePanes(int mask) = 0;
    // Asks, then deletes the selected performers.
    virtual void DeleteSelectedPerformers() = 0;
    // Gives a pane docked in the main window that least height and lays the window out again;
    // false when the window is no pane of the main window.
    virtual bool SetDockedPaneHeight(wxWindow* pane, int height) = 0;
    // The page set-up of printing.
    virtual wxPageSetupDialogData* GetPageSetupData() = 0;
};
