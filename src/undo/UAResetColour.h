// The canvas editor's colour reset: the five field-view colours and the three print-layout line
// colours, each swapped with the field's as one step.
#pragma once

#include <array>

#include "undo/UAChangeColour.h"
#include "undo/UndoAction.h"

class FieldGeometry;

class UAResetColour : public UndoAction
{
public:
    // The ids recorded, in the order they are put back: canvas, minor, step, hash, major, then the
    // print layout's major, minor and step lines.
    static constexpr std::array<int, 8> kColourIds = {409, 403, 404, 402, 401, 411, 412, 413};

    // Records the current colour of each id; a null field makes the action do nothing.
    explicit UAResetColour(FieldGeometry* field);
    void HandleUndo() override;

private:
    std::array<UAChangeColour, kColourIds.size()> colours;
};
