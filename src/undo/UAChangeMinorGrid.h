// The canvas editor's minor divisions between major lines of one axis (16 width, any other id
// depth): a swap with the field's divisions.
#pragma once

#include "undo/UndoAction.h"

class FieldGeometry;

class UAChangeMinorGrid : public UndoAction
{
public:
    static constexpr int kWidthAxisId = 16;

    // Records the axis's divisions now; a null field makes the action do nothing.
    UAChangeMinorGrid(FieldGeometry* field, int axisId);
    void HandleUndo() override;

private:
    int Axis() const;

    FieldGeometry* field;
    int axisId;
    int divisions = 0;
};
