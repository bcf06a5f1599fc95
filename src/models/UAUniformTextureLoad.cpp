/*
 * Loads a recorded image file into its region through the panel, then swaps the recorded files so
 * that the next call goes back.
 */
#include "models/UAUniformTextureLoad.h"

#include <utility>

#include "models/UniformEditing.h"

UAUniformTextureLoad::UAUniformTextureLoad(UniformEditing* editor, ModelPart* region, const wxString& undoPath,
                                           const wxString& redoPath, const wxString& undoFile,
                                           const wxString& redoFile, bool isShape)
    : panel(editor), material(region), undoName(undoFile), redoName(redoFile), undoFolder(undoPath),
      redoFolder(redoPath), shape(isShape)
{
}

void UAUniformTextureLoad::HandleUndo()
{
    if (panel == nullptr)
        return;
    panel->LoadTexture(undoFolder, undoName, material, shape);
    // Folder and name must swap together, as each name belongs to its own folder.
    std::swap(undoFolder, redoFolder);
    std::swap(undoName, redoName);
}
