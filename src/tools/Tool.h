// The base of the interactive tools: each takes the field view's mouse events while it is active
// and keeps its panel in step with what it edits.
#pragma once

#include <vector>

class ToolPanel;
class VECTOR3;
class wxWindow;

class Tool
{
public:
    // takesCanvasClicks: whether the field view offers every left press to the tool before it
    // picks.
    explicit Tool(bool takesCanvasClicks = false) : takesCanvasClicks(takesCanvasClicks) {}
    virtual ~Tool();
    // Builds the tool's panel on the parent, stores it as the tool's panel and returns it.
    virtual ToolPanel* CreateToolPanel(wxWindow* parent);
    // A new pick result is about to be delivered, or a click in form mode hit nothing.
    virtual void OnNewPick() {}
    // The tool's overlay on the field in the render mode.
    virtual void Draw(int) {}
    // Refreshes the tool's panel after what it edits changed.
    virtual void UpdateToolDisplay();
    // A press on the field at the snapped point; true when the tool handled it.
    virtual bool LeftMouseDown(const VECTOR3& point);
    // A drag of the tool's own objects to the field point.
    virtual void OnMouseMotion(const VECTOR3&) {}
    // The left button's release at the field point.
    virtual void OnMouseUp(const VECTOR3& point);
    // True while the tool runs an operation that must not be interrupted.
    virtual bool IsBusy() { return false; }
    // The tool's panel keeps an undo history of its own; Undo and Redo then go to the tool.
    bool HasOwnUndoList() const;
    bool CanUndo() const;
    bool CanRedo() const;

    // The panel, or null before CreateToolPanel.
    ToolPanel* GetPanel() const { return panel; }
    bool TakesCanvasClicks() const { return takesCanvasClicks; }
    void SetTakesCanvasClicks(bool takes) { takesCanvasClicks = takes; }

protected:
    ToolPanel* panel = nullptr;
    std::vector<int> pickNames;
    bool takesCanvasClicks = false;
};
