// A performer's label direction and length in one subset. A swap on every HandleUndo.
#pragma once

#include <memory>
#include <string>

#include "foundation/VECTOR2.h"
#include "undo/UndoAction.h"

class Performer;

class UAPerformerLabel : public UndoAction
{
public:
    UAPerformerLabel(const std::shared_ptr<Performer>& performer, int set, int subset);
    void HandleUndo() override;

private:
    int set;
    int subset;
    VECTOR2 direction {0.0f, 1.0f};
    float length = 40.0f;
    std::string name;
};
