// What the field view asks of the active tool: it draws the tool in its passes, hands it presses,
// drags, releases and pick results, and asks which tool and tool mode are current. The tool
// registry implements it and installs itself as the provider; the view never includes a tool.
#pragma once

#include <functional>

#include "foundation/VECTOR3.h"

class FieldViewTools
{
public:
    virtual ~FieldViewTools() = default;

    // The installed provider's answer (the tool registry, created on first use); null while no
    // provider is installed.
    static FieldViewTools* Get();
    // Installs the function that answers Get (an empty function removes it).
    static void SetProvider(std::function<FieldViewTools*()> provider);

    virtual bool HasActiveTool() const = 0;
    virtual bool IsCurrentTool(int id) const = 0;
    virtual int GetCurrentToolId() const = 0;
    virtual bool SetTool(int id) = 0;
    virtual int GetToolMode() const = 0;
    virtual bool IsToolBusy() const = 0;
    virtual bool ToolTakesCanvasClicks() const = 0;
    virtual void DrawTool(int renderMode) = 0;
    virtual void BeginPick() = 0;
    virtual void ProcessHits(int count, const int* names) = 0;
    virtual void OnMouseMotion(double x, double y) = 0;
    virtual void UpdateToolDisplay() = 0;

    // ---- The current tool itself (false or nothing without one) ----
    virtual bool CurrentToolLeftMouseDown(const VECTOR3& point) = 0;
    virtual void CurrentToolMouseUp(const VECTOR3& point) = 0;
    // Refreshes the current tool's own display (not the registry's playback check).
    virtual void CurrentToolUpdateDisplay() = 0;
    // The groups tool, when it is the current tool: a group outline's segment picked as a split
    // point, and the hover over an outline.
    virtual void AddGroupSplitPoint(unsigned segment) = 0;
    virtual void SetGroupHover(bool hover) = 0;
};
