// The props tool (id 823, "Create & Edit Props"): draws the props its panel lists (the prop
// performers among the selection) with coloured outlines and marks the current one, keeps them
// pickable as performers, and in edit-combined mode lets the user pick a part of the current
// combined prop, drag it inside the combined prop and turn it with a rotate widget.
#pragma once

#include <memory>
#include <string>

#include "tools/Tool.h"
#include "foundation/PickNames.h"

class Performer;
class ToolPrPanel;
class WidgetRotate;

class ToolProps : public Tool
{
public:
    static constexpr int kToolId = 823;
    // The names the tool pushes in the selection pass.
    static constexpr int kPerformerCategory = zeq::pick_name::kPerformers;
    static constexpr int kToolCategory = zeq::pick_name::kToolObjects;
    static constexpr int kRotateWidgetName = zeq::pick_name::kRotateWidget;

    ToolProps();
    ~ToolProps() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    void Draw(int glRenderMode) override;
    // False in edit-combined mode (the field view then picks as usual), true otherwise.
    bool LeftMouseDown(const VECTOR3& point) override;
    void OnMouseMotion(const VECTOR3& point) override;
    void ProcessHits(int count, const int* names) override;
    bool IsBusy() override;
    void UpdateToolDisplay() override;

    // Puts the rotate widget on the current part (its angle and offset) in edit-combined mode.
    void SyncRotateWidget();
    // The panel's current prop performer has that name.
    bool IsCurrentProp(const std::string& name) const;
    // The panel while it is open.
    ToolPrPanel* GetPropsPanel() const;
    const WidgetRotate& GetRotateWidget() const { return *rotateWidget; }

    // The facing of a prop performer: the angle of its current upper-body event.
    static float FacingOf(Performer& performer);

private:
    std::unique_ptr<WidgetRotate> rotateWidget;
};
