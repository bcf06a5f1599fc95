// The base of the interactive tools. Exactly one tool is active at a time: the registry
// (ToolSingleton) creates it by its tool id, asks it for its panel, docks that panel and forwards
// the field view's clicks, drags, releases, pick results and draw passes to it. The tool holds the
// interaction on the field; its panel (a ToolPanel subclass) holds the controls.
#pragma once

#include <vector>

class ToolPanel;
class VECTOR3;
class wxWindow;

class Tool
{
public:
    // Every tool of the program starts without taking canvas clicks and switches the flag at run
    // time (while a new form or path is being placed, say).
    explicit Tool(bool takesCanvasClicks = false);
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;
    // Frees the pick names; the panel belongs to the main window and is not touched.
    virtual ~Tool();

    // The panel's answers; false without a panel.
    virtual bool CanRedo() const;
    virtual bool CanUndo() const;
    // Called once by the registry right after construction, with the main window as parent:
    // creates the panel, stores it (SetPanel) and returns it; the registry docks that window.
    // Every tool of the program implements it; the base makes no panel (nothing is docked).
    virtual ToolPanel* CreateToolPanel(wxWindow* parent);
    // A new pick result is about to be delivered, or a click in form mode hit nothing.
    virtual void OnNewPick();
    // The tool's overlay: render mode 7168 (render) or 7170 (selection, under the name 800).
    virtual void Draw(int glRenderMode);
    // A press on the field at the grid-snapped point, only while the tool takes canvas clicks;
    // true when the tool consumed it.
    virtual bool LeftMouseDown(const VECTOR3& point);
    // A drag or release that began on the tool's own objects, at the field point.
    virtual void OnMouseMotion(const VECTOR3& point);
    virtual void OnMouseUp(const VECTOR3& point);
    // The names of the tool's pick hit (category and first name already trimmed): replaces the
    // stored pick names.
    virtual void ProcessHits(int count, const int* names);
    // True while an operation that must not be interrupted runs.
    virtual bool IsBusy();
    // The tool's panel keeps an undo history of its own; Undo and Redo then go to the panel.
    virtual bool HasOwnUndoList() const;
    // True when the panel handled the action in its own history.
    virtual bool Undo();
    virtual bool Redo();
    // Refreshes the tool's panel from the document; nothing without a panel.
    virtual void UpdateToolDisplay();

    ToolPanel* GetPanel() const { return panel; }
    // Asks the panel to close (it may veto). True when there is no panel or it closed; the panel
    // field is then cleared. A refusal keeps the panel, and a later call asks again.
    bool ClosePanel();
    bool TakesCanvasClicks() const { return takesCanvasClicks; }
    void SetTakesCanvasClicks(bool takes) { takesCanvasClicks = takes; }
    const std::vector<int>& GetPickNames() const { return pickNames; }

protected:
    // For CreateToolPanel implementations.
    void SetPanel(ToolPanel* toolPanel) { panel = toolPanel; }
    // Makes a panel just made this tool's panel and tells the panel its tool (owner is this tool,
    // by its own type for panels that keep it so); returns the panel.
    template <class PanelType, class OwnerTool> PanelType* AdoptPanel(PanelType* created, OwnerTool* owner)
    {
        SetPanel(created);
        created->SetTool(owner);
        return created;
    }

    ToolPanel* panel = nullptr;
    std::vector<int> pickNames;
    bool takesCanvasClicks = false;
};
