#include "drill/SelectionDot.h"

#include "platform/NotBuiltYet.h"

SelectionDot::SelectionDot() = default;

void SelectionDot::Begin(const VECTOR2&)
{
    NOT_BUILT_YET_VOID("SelectionDot::Begin");
}

void SelectionDot::Draw(int)
{
    NOT_BUILT_YET_VOID("SelectionDot::Draw");
}

void SelectionDot::End()
{
    NOT_BUILT_YET_VOID("SelectionDot::End");
}

void SelectionDot::Update(const VECTOR2&)
{
    NOT_BUILT_YET_VOID("SelectionDot::Update");
}
