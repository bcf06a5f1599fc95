// The field view's lighting value: a swap with the value the view holds now.
#pragma once

#include "undo/UndoAction.h"

class UALightingType : public UndoAction
{
public:
    // The value to put back (the one before the edit).
    explicit UALightingType(int lighting);
    void HandleUndo() override;

private:
    int lighting;
};
