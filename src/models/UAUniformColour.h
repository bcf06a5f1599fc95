// A region material's colour and colour flag changed in the uniform editor: a swap of the two.
#pragma once

#include <wx/colour.h>

#include "undo/UndoAction.h"

class ModelPart;
class UniformEditing;

class UAUniformColour : public UndoAction
{
public:
    UAUniformColour(UniformEditing* panel, ModelPart* material, const wxColour& undoColour, bool undoFlag,
                    const wxColour& redoColour, bool redoFlag);
    void HandleUndo() override;

private:
    UniformEditing* panel;
    ModelPart* material;
    wxColour undoColour;
    bool undoFlag;
    wxColour redoColour;
    bool redoFlag;
};
