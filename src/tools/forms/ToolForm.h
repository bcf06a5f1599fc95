// The base of the form tools (line, arc, circle, block, curve and clone): each edits one current
// form of its kind.
#pragma once

#include <memory>
#include <string>

#include "tools/Tool.h"

class Form;

class ToolForm : public Tool
{
public:
    // Makes the form the tool's current form and refreshes the panel.
    virtual void SetCurrentForm(std::shared_ptr<Form> form);
    // Drops the current form when its name is the given one.
    virtual void OnFormDeselected(std::string name);
};
