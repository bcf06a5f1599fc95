// An image loaded into a region material in the uniform editor (its texture, or its shape): undo
// loads the file it had before, redo the new one.
#pragma once

#include <wx/string.h>

#include "undo/UndoAction.h"

class ModelPart;
class UniformEditing;

class UAUniformTextureLoad : public UndoAction
{
public:
    UAUniformTextureLoad(UniformEditing* panel, ModelPart* material, const wxString& undoFolder,
                         const wxString& redoFolder, const wxString& undoName, const wxString& redoName, bool shape);
    void HandleUndo() override;

private:
    UniformEditing* panel;
    ModelPart* material;
    wxString undoName;
    wxString redoName;
    wxString undoFolder;
    wxString redoFolder;
    bool shape;
};
