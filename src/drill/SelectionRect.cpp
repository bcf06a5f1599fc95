#include "drill/SelectionRect.h"

#include "platform/NotBuiltYet.h"

SelectionRect::SelectionRect() = default;

void SelectionRect::Begin(const VECTOR2&)
{
    NOT_BUILT_YET_VOID("SelectionRect::Begin");
}

void SelectionRect::Draw(int)
{
    NOT_BUILT_YET_VOID("SelectionRect::Draw");
}

void SelectionRect::End()
{
    NOT_BUILT_YET_VOID("SelectionRect::End");
}

void SelectionRect::Update(const VECTOR2&)
{
    NOT_BUILT_YET_VOID("SelectionRect::Update");
}
