#include "drill/SelectionBez.h"

#include "platform/NotBuiltYet.h"

SelectionBez::SelectionBez() = default;

void SelectionBez::Begin(const VECTOR2&)
{
    NOT_BUILT_YET_VOID("SelectionBez::Begin");
}

void SelectionBez::Draw(int)
{
    NOT_BUILT_YET_VOID("SelectionBez::Draw");
}

void SelectionBez::End()
{
    NOT_BUILT_YET_VOID("SelectionBez::End");
}

void SelectionBez::Update(const VECTOR2&)
{
    NOT_BUILT_YET_VOID("SelectionBez::Update");
}
