// The rotate-path tool (831): turns the selected performers' formation about a centre on their way
// into the current subset. The positions they hold at the start of the move are turned by the
// angle about the centre, the turned points become their positions at the current subset, and the
// move becomes an arc (MORotate). The angle comes from the on-field rotate handle or the panel,
// the centre from the handle's pivot. Everything is a preview until "Perform Rotation", which
// installs the arcs as one undo step; closing the tool any other way puts the performers back.
#pragma once

#include <memory>
#include <vector>

#include "forms/WidgetRotate.h"
#include "tools/Tool.h"

class MORotate;
class PerformerGroup;
class UAMultipleUndos;

class ToolRotatePath : public Tool
{
public:
    static constexpr int kToolId = 831;

    ToolRotatePath();
    ~ToolRotatePath() override;

    // Moves to the subset's first count, disables the timeline and hides the selection handles.
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    void Draw(int glRenderMode) override;
    // Drags the pivot (903, snapped to the grid) or the rotate handle (904).
    void OnMouseMotion(const VECTOR3& point) override;
    // Busy once the panel is built: navigation, playback and picking wait for the tool.
    bool IsBusy() override { return panelBuilt; }

    // Prepares the preview for the group (the selection, not owned). A second start puts the
    // performers back as they were first and begins afresh.
    void BeginRotation(PerformerGroup* group);
    // The frame's name for BeginRotation.
    void SetPerformers(PerformerGroup* group) { BeginRotation(group); }
    // From the panel: the handle takes the angle, the preview follows.
    void SetAngle(float degrees);
    // Recomputes every pending arc and the performers' positions at the current subset.
    void ApplyAngle(float degrees);
    // Installs the arcs as the performers' moves into the current subset; one undo step.
    void PerformRotation();

    bool HasPendingRotations() const { return !rotations.empty(); }
    const std::vector<std::shared_ptr<MORotate>>& GetRotations() const { return rotations; }
    const WidgetRotate& GetHandle() const { return handle; }
    bool HasPendingUndo() const { return pendingUndo != nullptr; }

private:
    // Undoes the preview through the pending record (keeping the current location).
    void prv_RestorePending();

    std::vector<std::shared_ptr<MORotate>> rotations;
    WidgetRotate handle;
    PerformerGroup* group = nullptr;
    std::unique_ptr<UAMultipleUndos> pendingUndo;
    bool panelBuilt = false;
};
