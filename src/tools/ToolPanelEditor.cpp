/*
 * Gives an editor panel an undo history of its own, made in the constructor, and routes undo and
 * redo to it. Both steps end in prv_AfterStep, which brings the panel and then the field view up
 * to date.
 */
#include "tools/ToolPanelEditor.h"

#include "tools/host/ToolHost.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

ToolPanelEditor::ToolPanelEditor(wxWindow* parent)
    : ToolPanel(parent, true, true), _gui(GetGui()), _undoHistory(new UndoSingleton())
{
}

ToolPanelEditor::~ToolPanelEditor()
{
    // Deleting null does nothing, so a derived destructor that deletes the history first must also
    // set the pointer to null, or it would be deleted twice.
    delete _undoHistory;
    _undoHistory = nullptr;
}

bool ToolPanelEditor::CanRedo()
{
    return _undoHistory->CanRedo();
}

bool ToolPanelEditor::CanUndo()
{
    return _undoHistory->CanUndo();
}

bool ToolPanelEditor::HasOwnUndoList()
{
    return true;
}

bool ToolPanelEditor::Undo()
{
    _undoHistory->Undo();
    prv_AfterStep();
    return true;
}

bool ToolPanelEditor::Redo()
{
    _undoHistory->Redo();
    prv_AfterStep();
    return true;
}

void ToolPanelEditor::prv_AfterStep()
{
    // A virtual call, so the derived panel's own refresh runs and shows the restored state.
    UpdateToolDisplay();
    if (ToolHost* frame = ToolHost::Get())
        frame->RefreshDrillView();
}
