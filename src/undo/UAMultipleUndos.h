// A compound edit: several actions undone as one step, the last done first; redone first to last.
// Made with Order::Same it is undone first to last as well: for actions that each put back a whole
// record, where the first one's undo must see the drill as the edit left it and its redo the drill
// as it was before (a path and the dot it ends at, recorded by two actions).
#pragma once

#include <vector>

#include "undo/UndoAction.h"

class UAMultipleUndos : public UndoAction
{
public:
    enum class Order
    {
        Reversed,
        Same
    };

    UAMultipleUndos();
    explicit UAMultipleUndos(Order order);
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
    Order order = Order::Reversed;
};
