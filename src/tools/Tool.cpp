#include "tools/Tool.h"

#include "platform/NotBuiltYet.h"

Tool::~Tool() = default;

void Tool::UpdateToolDisplay()
{
    NOT_BUILT_YET_VOID("Tool::UpdateToolDisplay");
}

bool Tool::LeftMouseDown(const VECTOR3&)
{
    NOT_BUILT_YET("Tool::LeftMouseDown");
}

void Tool::OnMouseUp(const VECTOR3&)
{
    NOT_BUILT_YET_VOID("Tool::OnMouseUp");
}
