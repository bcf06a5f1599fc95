/*
 * Looks up a listed texture by name and loads its two images into the panel's current region, then
 * swaps the names for the next call.
 */
#include "models/UAUniformTextureChange.h"

#include <utility>

#include "models/UniformEditing.h"

UAUniformTextureChange::UAUniformTextureChange(UniformEditing* editor, const wxString& undo, const wxString& redo)
    : panel(editor), undoTexture(undo), redoTexture(redo)
{
}

void UAUniformTextureChange::HandleUndo()
{
    if (panel == nullptr)
        return;
    wxString folder, texture, shape;
    if (panel->FindTextureFiles(undoTexture, folder, texture, shape))
    {
        ModelPart* material = panel->GetCurrentRegion();
        panel->LoadTexture(folder, texture, material, false);
        panel->LoadTexture(folder, shape, material, true);
    }
    // The names swap even when no files were found, so undo and redo keep alternating.
    std::swap(undoTexture, redoTexture);
}
