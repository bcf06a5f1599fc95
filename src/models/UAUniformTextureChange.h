// A texture of the uniform editor's list applied to the current material: undo applies the
// texture before, redo the new one. The images are loaded directly (texture and shape), so the
// history records nothing new while it runs the action.
#pragma once

#include <wx/string.h>

#include "undo/UndoAction.h"

class UniformEditing;

class UAUniformTextureChange : public UndoAction
{
public:
    UAUniformTextureChange(UniformEditing* panel, const wxString& undoTexture, const wxString& redoTexture);
    void HandleUndo() override;

private:
    UniformEditing* panel;
    wxString undoTexture;
    wxString redoTexture;
};
