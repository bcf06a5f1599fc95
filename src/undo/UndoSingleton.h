// The undo history of the open drill: the undo and redo lists and the saved position.
#pragma once

class UndoAction;

class UndoSingleton
{
public:
    // The history; null while there is none.
    static UndoSingleton* Instance();
    // Appends the action (owned from here on), marks the drill changed and clears the redo list.
    void AddUndo(UndoAction* action);
};

inline UndoSingleton* GetUndoSingleton()
{
    return UndoSingleton::Instance();
}
