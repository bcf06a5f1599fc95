// A compound edit: several actions undone as one step, the last done first; redone first to last.
#pragma once

#include <vector>

#include "undo/UndoAction.h"

class UAMultipleUndos : public UndoAction
{
public:
    UAMultipleUndos();
    // Takes the action over; a null action leaves an empty slot.
    explicit UAMultipleUndos(UndoAction* first);
    // Takes every action of the list over.
    explicit UAMultipleUndos(const std::vector<UndoAction*>& actions);
    ~UAMultipleUndos() override;

    // Appends the action (owned from here on); null is ignored.
    void Add(UndoAction* action);
    void HandleUndo() override;
    void StepDone() override;

    int GetCount() const { return static_cast<int>(children.size()); }
    UndoAction* GetChild(int index) const;

private:
    std::vector<UndoAction*> children;
    bool undone = false;
};
