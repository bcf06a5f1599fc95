// The performer label tool (id 821): points the selected performers' labels, sets their length,
// lets forms place them, copies them to every set, and carries the label drag of the print-layout
// page, which hands the tool the performer whose label was pressed (SetHeldPerformer).
#pragma once

#include <memory>

#include "tools/Tool.h"

class Performer;

class ToolPerformerLabel : public Tool
{
public:
    static constexpr int kToolId = 821;

    ToolPerformerLabel();
    ~ToolPerformerLabel() override;

    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    // A white diamond on the held performer, in render mode only.
    void Draw(int glRenderMode) override;
    // The label drag: every selected label when the held performer is selected, else only its
    // own, follows the pointer from the performer list's last drag point.
    void OnMouseMotion(const VECTOR3& point) override;
    void OnMouseUp(const VECTOR3& point) override;

    void SetHeldPerformer(std::shared_ptr<Performer> performer);
    bool HasPerformer() const { return heldPerformer != nullptr; }
    const std::shared_ptr<Performer>& GetHeldPerformer() const { return heldPerformer; }
    // Adds delta (feet; hundredths of a field unit after x 100) to the selection's label lengths at
    // the current set and subset, never below 0, or sets them to 0; one undo step.
    void ChangeLabelLength(float delta, bool toZero);
    // Repaints the print-layout page when there is one.
    void RepaintPage();

private:
    std::shared_ptr<Performer> heldPerformer;
};
