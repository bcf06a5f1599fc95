// The base of every recorded edit that the undo history can take back and apply again.
#pragma once

class UndoAction
{
public:
    virtual ~UndoAction() = default;
    virtual void Undo();
    virtual void Redo();
};
