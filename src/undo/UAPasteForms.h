// Records copies of forms pasted into (isPaste true) or deleted from (false) a set and subset.
#pragma once

#include "undo/UndoAction.h"

class FormPod;

class UAPasteForms : public UndoAction
{
public:
    UAPasteForms(int set, int subset, FormPod* pod, bool isPaste);
    // Adds further forms to the action.
    void AddForms(FormPod* pod);
    void Undo() override;
    void Redo() override;
};
