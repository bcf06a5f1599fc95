// Records every form of a holder before a change to them.
#pragma once

#include "undo/UndoAction.h"

class FormPod;

class UAChangeForms : public UndoAction
{
public:
    explicit UAChangeForms(FormPod* pod);
    void Undo() override;
    void Redo() override;
};
