// The tool manager: tool ids, creation of the active tool and its panel, tool modes.
#pragma once

class Tool;

class ToolSingleton
{
public:
    static ToolSingleton* Instance();
    int GetToolMode() const;
    bool IsToolBusy() const;
    void UpdateToolDisplay();
    // Makes the tool with that id current.
    void SetTool(int id);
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
    bool IsCurrentTool(int id) const;
};
