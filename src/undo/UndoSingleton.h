// One undo history: the undo and redo lists and the position of the last save. The drill has a
// global one; dialogs and editor panels that keep their own edits own private instances.
// Runs on the GUI thread only.
#pragma once

#include <vector>

#include <wx/string.h>

class UndoAction;

class UndoSingleton
{
public:
    // Most actions kept; the oldest ones are dropped beyond it.
    static constexpr int kMaxUndos = 100;
    // The saved position when no sequence of undos and redos can lead back to the saved document.
    static constexpr int kUnreachable = -1;

    UndoSingleton();
    ~UndoSingleton();
    UndoSingleton(const UndoSingleton&) = delete;
    UndoSingleton& operator=(const UndoSingleton&) = delete;

    // The global history, created on first use.
    static UndoSingleton* Instance();
    static void DestroyInstance();

    // Records a new edit; the history owns the action from here on.
    void AddUndo(UndoAction* action);
    void Undo();
    void Redo();
    void UndoAll();
    void RedoAll();
    bool CanUndo() const { return !undoList.empty(); }
    bool CanRedo() const { return !redoList.empty(); }

    bool IsSaved() const { return saved; }
    // True moves the saved position to the current undo count; false keeps it.
    void SetSaved(bool value);
    // The drill changed in a way the history cannot undo: it is unsaved, and no undo or redo
    // brings back the saved state.
    void MarkChangedOutsideHistory();
    // The undo count at the last save, or kUnreachable.
    int GetSavedPosition() const { return savedPosition; }
    void ClearAll();
    void RevertToSaved();

    wxString GetLatestActionType() const;
    int GetUndoCount() const { return static_cast<int>(undoList.size()); }
    int GetRedoCount() const { return static_cast<int>(redoList.size()); }
    // Entries counted from the oldest; null out of range. The history keeps ownership.
    UndoAction* GetUndo(int index) const;
    UndoAction* GetRedo(int index) const;
    void RemoveLastUndo();
    void RemoveLastRedo();

private:
    void prv_ClearRedo();
    void prv_UpdateSaved();

    std::vector<UndoAction*> redoList;
    std::vector<UndoAction*> undoList;
    bool saved = true;
    int savedPosition = 0;

    static UndoSingleton* instance;
};

inline UndoSingleton* GetUndoSingleton()
{
    return UndoSingleton::Instance();
}
