// The group tool: picks performer groups on the field and edits their members.
#pragma once

#include "tools/Tool.h"

class ToolGroups : public Tool
{
public:
    // Adds the first name (a group index) to the picked groups, kept sorted.
    void AddPickedGroup(int count, const unsigned* names);
    // 1 while a group is under the mouse, 0 to clear.
    void SetGroupHover(int hover);
};
