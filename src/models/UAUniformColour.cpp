/*
 * Writes a recorded colour and flag into a region's material, then swaps the two recorded pairs so
 * that the next call reverses it.
 */
#include "models/UAUniformColour.h"

#include <utility>

#include "models/ModelPart.h"
#include "models/UniformEditing.h"

UAUniformColour::UAUniformColour(UniformEditing* editor, ModelPart* region, const wxColour& undo, bool undoOn,
                                 const wxColour& redo, bool redoOn)
    : panel(editor), material(region), undoColour(undo), undoFlag(undoOn), redoColour(redo), redoFlag(redoOn)
{
}

void UAUniformColour::HandleUndo()
{
    if (material == nullptr)
        return;
    material->colour = undoColour;
    material->textured = undoFlag;
    // Selected after the material is written; without a panel the colour is still restored.
    if (panel != nullptr)
        panel->SetCurrentRegion(material);
    std::swap(undoColour, redoColour);
    std::swap(undoFlag, redoFlag);
}
