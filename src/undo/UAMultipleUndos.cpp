/*
 * Owns a list of actions and runs them as one step, with undone telling whether the next
 * HandleUndo undoes or redoes. Slots can be null, so each child is checked before it is called.
 */
#include "undo/UAMultipleUndos.h"

UAMultipleUndos::UAMultipleUndos() = default;

UAMultipleUndos::UAMultipleUndos(Order order) : order(order) {}

UAMultipleUndos::UAMultipleUndos(UndoAction* first)
{
    children.push_back(first);
}

UAMultipleUndos::UAMultipleUndos(const std::vector<UndoAction*>& actions) : children(actions) {}

UAMultipleUndos::~UAMultipleUndos()
{
    for (UndoAction* child : children)
        delete child;
}

void UAMultipleUndos::Add(UndoAction* action)
{
    if (action)
        children.push_back(action);
}

UndoAction* UAMultipleUndos::GetChild(int index) const
{
    // Null is returned for an index out of range as well as for an empty slot.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return children[static_cast<size_t>(index)];
}

void UAMultipleUndos::HandleUndo()
{
    // Children A, B, C are undone as C, B, A and redone as A, B, C; with Order::Same both runs go
    // A, B, C.
    if (!undone && order == Order::Reversed)
    {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (*it)
                (*it)->HandleUndo();
    }
    else
    {
        for (UndoAction* child : children)
            if (child)
                child->HandleUndo();
    }
    undone = !undone;
}

void UAMultipleUndos::StepDone()
{
    for (UndoAction* action : children)
        if (action)
            action->StepDone();
}
