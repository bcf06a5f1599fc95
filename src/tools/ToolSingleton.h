// The tool manager: tool ids, creation of the active tool and its panel, tool modes.
#pragma once

class DrillFrame;
class Tool;
class wxAuiManager;

class ToolSingleton
{
public:
    static ToolSingleton* Instance();
    int GetToolMode() const;
    bool IsToolBusy() const;
    void UpdateToolDisplay();
    static void DestroyInstance();
    // Makes the tool with that id current (0: the default tool); false when a switch is under way
    // or the current tool refuses to close.
    bool SetTool(int id);
    void SetToolMode(int mode);
    // The main view's mode, for the choice of the default tool.
    void SetViewMode(int viewMode);
    // That id is the current tool and no switch is under way.
    bool IsCurrentTool(int id) const;
    int GetCurrentToolId() const;
    // Where tool panels are docked and where tool requests are queued.
    void SetAuiManager(wxAuiManager* manager);
    void SetFrame(DrillFrame* frame);
    // Queues EVT_FRAME_SET_TOOL with that id to the main window: the switch happens once the
    // event loop delivers it, after the caller's own handler has returned.
    static void PostCommandToFrame(int id);
    // The current tool's id, and the tool itself (null when none).
    int GetToolId() const;
    Tool* GetCurrentTool();
    // A tool is set and no switch of tools is under way.
    bool HasActiveTool() const;
    // Draws the active tool's overlay in the render mode.
    void DrawTool(int renderMode);
    // The active tool wants the snapped press point before the view picks.
    bool ToolTakesCanvasClicks() const;
    // Clears the stored pick names and tells the active tool a new pick starts.
    void BeginPick();
    // Gives the names after the category 800 to the active tool.
    void ProcessHits(int count, const int* names);
    // The active tool's mouse move at (x, y, 0).
    void OnMouseMotion(double x, double y);
};
