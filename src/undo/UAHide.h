// Performers hidden or shown. A flag action: show-next says whether the next HandleUndo makes the
// performers visible or hides them.
#pragma once

#include <string>
#include <vector>

#include "undo/UndoAction.h"

class PerformerGroup;

class UAHide : public UndoAction
{
public:
    UAHide(PerformerGroup* group, bool showNext);
    void HandleUndo() override;

private:
    std::vector<std::string> names;
    bool showNext;
};
