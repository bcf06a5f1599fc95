/*
 * Keeps one UAChangeColour for each id in kColourIds and runs them all on every HandleUndo.
 */
#include "undo/UAResetColour.h"

// An id added to kColourIds needs its own initialiser here.
UAResetColour::UAResetColour(FieldGeometry* geometry)
    : colours{UAChangeColour(kColourIds[0], geometry), UAChangeColour(kColourIds[1], geometry),
              UAChangeColour(kColourIds[2], geometry), UAChangeColour(kColourIds[3], geometry),
              UAChangeColour(kColourIds[4], geometry), UAChangeColour(kColourIds[5], geometry),
              UAChangeColour(kColourIds[6], geometry), UAChangeColour(kColourIds[7], geometry)}
{
}

void UAResetColour::HandleUndo()
{
    for (UAChangeColour& colour : colours)
        colour.HandleUndo();
}
