// The base of the content editors' panels (canvas, drum set, flag, uniform). Each editor panel
// keeps a private undo history beside the drill's: while its tool is active the Undo and Redo
// commands act on that history and never on the drill's, and the undo buttons follow it. The
// history starts empty with the panel and goes with it.
//
// A derived panel records every undoable edit with _undoHistory->AddUndo (the action built before
// the change), marks a save with SetSaved(true), and deletes _undoHistory in its own destructor.
#pragma once

#include "widgets/ToolPanel.h"

class Gui;
class UndoSingleton;

class ToolPanelEditor : public ToolPanel
{
public:
    explicit ToolPanelEditor(wxWindow* parent);
    // The derived panel deletes the history first; a history it left is deleted here.
    ~ToolPanelEditor() override;

    // The private history's lists.
    bool CanRedo() override;
    bool CanUndo() override;
    bool HasOwnUndoList() override;
    // One step of the private history (nothing when its list is empty), then the panel shows the
    // restored state and the field view is redrawn. Always handled: true.
    bool Undo() override;
    bool Redo() override;

    UndoSingleton* GetUndoHistory() const { return _undoHistory; }

protected:
    Gui* _gui = nullptr;
    UndoSingleton* _undoHistory = nullptr;

private:
    void prv_AfterStep();
};
