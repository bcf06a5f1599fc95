// The performance detail tool (820): attaches count events to the selected performers (facings,
// step timing, marching style, poses and animations, equipment, textures and uniforms) through its
// panel, and drags the upper-body facing with a rotate handle on the first selected performer.
//
// While the tool is open the timeline's member range is collapsed onto the current location and
// neither follows the sets nor reverses; widened by the user on the timeline, it spreads the
// events written across the selection (PerformanceSpread). The selection's own handles are hidden.
#pragma once

#include <memory>

#include "forms/WidgetRotate.h"
#include "tools/Tool.h"

class UAMultipleUndos;

class ToolPerformanceDetail : public Tool
{
public:
    static constexpr int kToolId = 820;
    // The GL name under which the rotate handle is drawn.
    static constexpr int kPickName = 820;

    ToolPerformanceDetail();
    ~ToolPerformanceDetail() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    // The rotate handle under the name 820 while a selection exists and playback is stopped.
    void Draw(int glRenderMode) override;
    // A press starts a drag afresh (a press without motion records nothing); true in every case.
    bool LeftMouseDown(const VECTOR3& point) override;
    // A drag of the rotate handle: the selection's upper-body facing (type 0) follows its angle.
    void OnMouseMotion(const VECTOR3& point) override;
    // Pushes the drag's step.
    void OnMouseUp(const VECTOR3& point) override;

    // The handle stands on the first selected performer (the origin without a selection); reset
    // turns it back to 0.
    void PlaceRotateWidget(bool reset);
    WidgetRotate& GetRotateWidget() { return rotateWidget; }
    // The step of the drag under way, null when none.
    const UAMultipleUndos* GetPendingUndo() const { return pendingUndo.get(); }
    // The panel is going: the tool stops refreshing it.
    void ForgetPanel() { panel = nullptr; }

private:
    WidgetRotate rotateWidget;
    std::unique_ptr<UAMultipleUndos> pendingUndo;
};
