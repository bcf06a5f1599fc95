#include "tools/Tool.h"

#include "platform/NotBuiltYet.h"

Tool::~Tool() = default;

void Tool::UpdateToolDisplay()
{
    NOT_BUILT_YET_VOID("Tool::UpdateToolDisplay");
}
