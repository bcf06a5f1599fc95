/*
 * Keeps one colour per action: each undo reads the field's colour before overwriting it, so that
 * the next undo can return it.
 */
#include "undo/UAChangeColour.h"

#include "drill/FieldGeometry.h"

UAChangeColour::UAChangeColour(int id, FieldGeometry* geometry) : colourId(id), field(geometry)
{
    if (field != nullptr)
        colour = field->GetCanvasColour(colourId);
}

void UAChangeColour::HandleUndo()
{
    if (field == nullptr)
        return;
    const wxColour current = field->GetCanvasColour(colourId);
    field->SetCanvasColour(colourId, colour);
    colour = current;
}
