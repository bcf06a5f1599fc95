// A prop performer created (or deleted). A flag action: present says that the prop performer is
// in the roster now. Re-creating it numbers it anew; the action follows the new name.
#pragma once

#include <memory>
#include <string>

#include "undo/UndoAction.h"

class PropBase;

class UANewProp : public UndoAction
{
public:
    UANewProp(const PropBase* prop, const std::string& performerName);
    ~UANewProp() override;
    void HandleUndo() override;

private:
    std::string performerName;
    std::unique_ptr<PropBase> stored;
    bool present = true;
};
