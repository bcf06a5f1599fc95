// An accessory chosen for one accessory type in the uniform editor: undo puts back the accessory
// attached before ("None": none), redo the chosen one.
#pragma once

#include <wx/string.h>

#include "undo/UndoAction.h"

class ModelPart;
class UniformEditing;

class UAUniformAccessory : public UndoAction
{
public:
    UAUniformAccessory(UniformEditing* panel, const wxString& type, const wxString& undoName, ModelPart* undoAccessory,
                       const wxString& redoName, ModelPart* redoAccessory);
    void HandleUndo() override;

private:
    UniformEditing* panel;
    wxString type;
    wxString undoName;
    ModelPart* undoAccessory;
    wxString redoName;
    ModelPart* redoAccessory;
};
