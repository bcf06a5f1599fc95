// Records one form of the current set and subset before a change.
#pragma once

#include <memory>

#include "undo/UndoAction.h"

class Form;

class UAChangeForm : public UndoAction
{
public:
    explicit UAChangeForm(std::shared_ptr<Form> form);
    void Undo() override;
    void Redo() override;
};
