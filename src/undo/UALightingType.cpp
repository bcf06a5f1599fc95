/*
 * Exchanges the stored lighting value with the view's, so the same call serves undo and redo.
 */
#include "undo/UALightingType.h"

#include "foundation/ViewLighting.h"

UALightingType::UALightingType(int value) : lighting(value) {}

void UALightingType::HandleUndo()
{
    ViewLighting& view = ViewLighting::Instance();
    const int current = view.GetLightingType();
    view.SetLightingType(lighting);
    lighting = current;
}
