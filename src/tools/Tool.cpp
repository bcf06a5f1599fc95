/*
 * Supplies the neutral behaviour a tool inherits: field events do nothing, clicks are not
 * consumed, and undo questions and refreshes go to the panel when there is one. The panel pointer
 * is the shared state; it is null before a panel is adopted and after ClosePanel succeeds, and the
 * forwarding methods then answer false or do nothing.
 */
#include "tools/Tool.h"

#include "foundation/Header.h"
#include "widgets/ToolPanel.h"

Tool::Tool(bool takesCanvasClicks) : takesCanvasClicks(takesCanvasClicks) {}

Tool::~Tool() = default;

bool Tool::CanRedo() const
{
    return panel != nullptr && panel->CanRedo();
}

bool Tool::CanUndo() const
{
    return panel != nullptr && panel->CanUndo();
}

ToolPanel* Tool::CreateToolPanel(wxWindow*)
{
    return nullptr;
}

void Tool::OnNewPick() {}

void Tool::Draw(int) {}

bool Tool::LeftMouseDown(const VECTOR3&)
{
    return false;
}

void Tool::OnMouseMotion(const VECTOR3&) {}

void Tool::OnMouseUp(const VECTOR3&) {}

void Tool::ProcessHits(int count, const int* names)
{
    // The old names go first, so a null pointer or a count of zero or less leaves the list empty.
    pickNames.clear();
    if (names != nullptr && count > 0)
        pickNames.assign(names, names + count);
}

bool Tool::IsBusy()
{
    return false;
}

bool Tool::HasOwnUndoList() const
{
    return panel != nullptr && panel->HasOwnUndoList();
}

bool Tool::Undo()
{
    return panel != nullptr && panel->Undo();
}

bool Tool::Redo()
{
    return panel != nullptr && panel->Redo();
}

void Tool::UpdateToolDisplay()
{
    if (panel != nullptr)
        panel->UpdateToolDisplay();
}

bool Tool::ClosePanel()
{
    if (panel == nullptr)
        return true;
    // Close(false) is the vetoable request; it is false when the handler vetoed or nothing
    // handled it.
    if (!panel->Close(false))
    {
        DebugStream() << "NOT closed properly\n";
        return false;
    }
    DebugStream() << "Closed properly\n";
    // Once the close is accepted the window may be destroyed, so the pointer is dropped and later
    // calls no longer reach it.
    panel = nullptr;
    return true;
}


