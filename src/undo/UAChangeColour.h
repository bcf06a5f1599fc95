// A colour of the canvas editor's field, by colour id (the ids of FieldGeometry::GetCanvasColour):
// a swap with the field's colour of that id.
#pragma once

#include <wx/colour.h>

#include "undo/UndoAction.h"

class FieldGeometry;

class UAChangeColour : public UndoAction
{
public:
    // Records the id's colour now; without a field the colour stays unset and the action does
    // nothing.
    UAChangeColour(int colourId, FieldGeometry* field);
    void HandleUndo() override;

private:
    wxColour colour;
    int colourId;
    FieldGeometry* field;
};
