// The Performer Label tool (821): places a performer's label by dragging it, on the field view and
// on the print-layout page.
#pragma once

#include <memory>

#include "tools/Tool.h"

class Performer;

class ToolPerformerLabel : public Tool
{
public:
    static constexpr int kToolId = 821;

    ToolPerformerLabel();

    // A performer whose label is being placed is held.
    bool HasPerformer() const;
    // Holds the performer and refreshes the tool's panel.
    void SetHeldPerformer(std::shared_ptr<Performer> performer);
    void OnMouseMotion(const VECTOR3& point) override;
    void OnMouseUp(const VECTOR3& point) override;
};
