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
    // Records an edit that may yet turn out to change nothing (a press that may not become a
    // drag): as AddUndo, but the redo actions it discards and the saved state before it are kept,
    // so that WithdrawTentative can take the action back. Any other change of the history (an
    // action added, undo, redo, a save mark, a removal, clearing) makes it an ordinary action.
    void AddTentativeUndo(UndoAction* action);
    // True while the action is the newest one and still tentative.
    bool IsTentative(const UndoAction* action) const;
    // Takes the tentative action back as if it had never been added: it is deleted, and the redo
    // actions and the saved state are those from before it. False, changing nothing, when the
    // action is not (or no longer) tentative.
    bool WithdrawTentative(const UndoAction* action);
    void Undo();
    void Redo();
    void UndoAll();
    void RedoAll();
    bool CanUndo() const { return !undoList.empty(); }
    bool CanRedo() const { return !redoList.empty(); }

    bool IsSaved() const { return saved; }
    // True moves the saved position to the current undo count; false keeps it.
    void SetSaved(bool value);
    // An edit that records no action changed the document: it is unsaved, and no sequence of undos
    // and redos leads back to the saved state.
    void MarkChanged();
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
    // The history's state before a tentative action, kept until the action is withdrawn or
    // becomes ordinary.
    struct Tentative
    {
        const UndoAction* action = nullptr;
        std::vector<UndoAction*> redoList;
        bool saved = true;
        int savedPosition = 0;
        bool droppedOldest = false;
    };

    void prv_Add(UndoAction* action);
    void prv_ClearRedo();
    void prv_UpdateSaved();
    // The tentative action becomes ordinary: the redo actions kept for it are deleted.
    void prv_SettleTentative();

    std::vector<UndoAction*> redoList;
    std::vector<UndoAction*> undoList;
    bool saved = true;
    int savedPosition = 0;
    Tentative tentative;

    static UndoSingleton* instance;
};

inline UndoSingleton* GetUndoSingleton()
{
    return UndoSingleton::Instance();
}
