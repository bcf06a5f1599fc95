// The shapes of every form of a form holder, undone as one step.
#pragma once

#include "undo/UAMultipleUndos.h"

class FormPod;

class UAChangeForms : public UndoAction
{
public:
    explicit UAChangeForms(FormPod* pod);
    void HandleUndo() override;

    int GetCount() const { return children.GetCount(); }

private:
    UAMultipleUndos children;
};
