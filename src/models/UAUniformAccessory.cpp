/*
 * Attaches or detaches an accessory through the editor panel, then swaps the undo and redo sides,
 * so the next call goes the other way.
 */
#include "models/UAUniformAccessory.h"

#include <utility>

#include "models/UniformEditing.h"

UAUniformAccessory::UAUniformAccessory(UniformEditing* editor, const wxString& accessoryType, const wxString& undo,
                                       ModelPart* undoPart, const wxString& redo, ModelPart* redoPart)
    : panel(editor), type(accessoryType), undoName(undo), undoAccessory(undoPart), redoName(redo),
      redoAccessory(redoPart)
{
}

void UAUniformAccessory::HandleUndo()
{
    if (panel == nullptr)
        return;
    // The name alone decides; the part pointer is not used for "None".
    if (undoName == "None")
        panel->DetachAccessory(type);
    else
        panel->AttachAccessory(undoAccessory);
    std::swap(undoName, redoName);
    std::swap(undoAccessory, redoAccessory);
}
