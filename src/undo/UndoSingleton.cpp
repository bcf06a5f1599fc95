/*
 * Keeps two stacks of owned actions whose backs are the next to undo and the next to redo. Undo
 * and Redo move an action from one to the other around its HandleUndo, while a new edit clears the
 * redo stack. The saved state is kept as an undo count, so the document is saved when the current
 * count equals it. A tentative action parks the discarded redo actions and the old saved state
 * until it is withdrawn, or until another change settles it.
 */
#include "undo/UndoSingleton.h"

#include "platform/Log.h"
#include "undo/UndoAction.h"

UndoSingleton* UndoSingleton::instance = nullptr;

UndoSingleton::UndoSingleton()
{
    // Room for the cap and the one action over it while an action is added.
    redoList.reserve(kMaxUndos + 1);
    undoList.reserve(kMaxUndos + 1);
}

UndoSingleton::~UndoSingleton()
{
    ClearAll();
}

UndoSingleton* UndoSingleton::Instance()
{
    if (!instance)
        instance = new UndoSingleton();
    return instance;
}

// The destructor deletes the remaining actions; a later Instance call starts a new, empty history.
void UndoSingleton::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

void UndoSingleton::AddUndo(UndoAction* action)
{
    prv_SettleTentative();
    prv_Add(action);
}

void UndoSingleton::AddTentativeUndo(UndoAction* action)
{
    prv_SettleTentative();
    if (!action)
        return;
    Tentative before;
    before.action = action;
    before.saved = saved;
    before.savedPosition = savedPosition;
    // True at 100 actions: the add makes 101 and the oldest goes.
    before.droppedOldest = GetUndoCount() + 1 > kMaxUndos;
    // The saved position goes as the add would leave it; the redo actions are only set aside.
    if (!redoList.empty() && savedPosition > GetUndoCount())
        savedPosition = kUnreachable;
    // Moved out before prv_Add, which would otherwise delete these actions along with the rest of
    // the redo list.
    before.redoList = std::move(redoList);
    redoList.clear();
    prv_Add(action);
    tentative = std::move(before);
}

bool UndoSingleton::IsTentative(const UndoAction* action) const
{
    return action != nullptr && tentative.action == action && !undoList.empty() && undoList.back() == action;
}

bool UndoSingleton::WithdrawTentative(const UndoAction* action)
{
    if (!IsTentative(action))
        return false;
    delete undoList.back();
    undoList.pop_back();
    prv_ClearRedo();
    redoList = std::move(tentative.redoList);
    saved = tentative.saved;
    savedPosition = tentative.savedPosition;
    // The oldest action that the add dropped stays dropped: the saved position counts without it.
    if (tentative.droppedOldest && savedPosition != kUnreachable)
        savedPosition = savedPosition > 0 ? savedPosition - 1 : kUnreachable;
    // With the oldest action dropped, a position saved at 5 is now 4, and one saved at 0 is out of
    // reach.
    tentative = Tentative();
    return true;
}

void UndoSingleton::prv_SettleTentative()
{
    for (UndoAction* action : tentative.redoList)
        delete action;
    tentative = Tentative();
}

// With 5 undos, 2 redos and the save at 7, an add puts the save out of reach. With the save at 3
// it stays reachable by undoing.
void UndoSingleton::prv_Add(UndoAction* action)
{
    if (!action)
        return;
    saved = false;
    // Discarding redo actions that lie between the current state and the saved one leaves the
    // saved document behind for good.
    if (!redoList.empty() && savedPosition > GetUndoCount())
        savedPosition = kUnreachable;
    undoList.push_back(action);
    prv_ClearRedo();
    if (GetUndoCount() > kMaxUndos)
    {
        delete undoList.front();
        undoList.erase(undoList.begin());
        // The saved state was the one before the dropped action when the position was 0.
        if (savedPosition > 0)
            --savedPosition;
        else if (savedPosition == 0)
            savedPosition = kUnreachable;
    }
}

void UndoSingleton::Undo()
{
    prv_SettleTentative();
    if (!undoList.empty())
    {
        // While HandleUndo runs, the action stands in neither list.
        UndoAction* action = undoList.back();
        undoList.pop_back();
        action->HandleUndo();
        redoList.push_back(action);
    }
    prv_UpdateSaved();
}

void UndoSingleton::Redo()
{
    prv_SettleTentative();
    if (!redoList.empty())
    {
        UndoAction* action = redoList.back();
        redoList.pop_back();
        action->HandleUndo();
        undoList.push_back(action);
    }
    prv_UpdateSaved();
}

void UndoSingleton::UndoAll()
{
    while (CanUndo())
        Undo();
}

void UndoSingleton::RedoAll()
{
    while (CanRedo())
        Redo();
}

void UndoSingleton::SetSaved(bool value)
{
    prv_SettleTentative();
    // False leaves the position alone, so a later undo or redo that lands on it marks the document
    // saved again.
    saved = value;
    if (value)
        savedPosition = GetUndoCount();
}

void UndoSingleton::MarkChanged()
{
    prv_SettleTentative();
    saved = false;
    savedPosition = kUnreachable;
}

void UndoSingleton::ClearAll()
{
    prv_SettleTentative();
    for (UndoAction* action : undoList)
        delete action;
    undoList.clear();
    prv_ClearRedo();
    // Both lists are empty here, so the saved position becomes 0.
    SetSaved(true);
}

void UndoSingleton::RevertToSaved()
{
    if (saved || savedPosition == kUnreachable)
        return;
    // Saved at 4 with 7 undos takes three undos; with 2 undos it takes two redos.
    if (savedPosition < GetUndoCount())
    {
        while (GetUndoCount() > savedPosition)
            Undo();
    }
    else
    {
        while (GetUndoCount() < savedPosition && CanRedo())
            Redo();
    }
}

wxString UndoSingleton::GetLatestActionType() const
{
    if (undoList.empty())
    {
        ZLOG_WARNING("UndoSingleton::GetLatestActionType()", "No undos in list.");
        return wxString();
    }
    return undoList.back()->GetType();
}

UndoAction* UndoSingleton::GetUndo(int index) const
{
    if (index < 0 || index >= GetUndoCount())
        return nullptr;
    return undoList[static_cast<size_t>(index)];
}

UndoAction* UndoSingleton::GetRedo(int index) const
{
    // The back is redone next, so index 0 is the action that Redo reaches last.
    if (index < 0 || index >= GetRedoCount())
        return nullptr;
    return redoList[static_cast<size_t>(index)];
}

void UndoSingleton::RemoveLastUndo()
{
    prv_SettleTentative();
    if (undoList.empty())
        return;
    // Deleted without HandleUndo: the document keeps the edit.
    delete undoList.back();
    undoList.pop_back();
}

void UndoSingleton::RemoveLastRedo()
{
    prv_SettleTentative();
    if (redoList.empty())
        return;
    delete redoList.back();
    redoList.pop_back();
}

void UndoSingleton::prv_ClearRedo()
{
    for (UndoAction* action : redoList)
        delete action;
    redoList.clear();
}

void UndoSingleton::prv_UpdateSaved()
{
    // An unreachable position is -1, which no count equals, so it never reads as saved.
    saved = savedPosition == GetUndoCount();
}
