// The canvas editor's major grid distance of one axis (17 depth, any other id width): a swap with
// the field's distance.
#pragma once

#include "undo/UndoAction.h"

class FieldGeometry;

class UAChangeGridDistance : public UndoAction
{
public:
    static constexpr int kDepthAxisId = 17;

    // Records the axis's distance now; a null field makes the action do nothing.
    UAChangeGridDistance(FieldGeometry* field, int axisId);
    void HandleUndo() override;

private:
    int Axis() const;

    FieldGeometry* field;
    int axisId;
    float distance = 0.0f;
};
