// A whole uniform replaced: the edited uniform and a second one (the copy the editor shows) take
// the stored uniform, and the edited one's state before becomes the stored one.
#pragma once

#include "models/Uniform.h"
#include "undo/UndoAction.h"

class UAUniformChange : public UndoAction
{
public:
    UAUniformChange(Uniform* edited, Uniform* second);
    void HandleUndo() override;

private:
    Uniform* edited;
    Uniform* second;
    Uniform stored;
};
