#include "models/props/PropSet.h"

#include "platform/NotBuiltYet.h"

PropSet::~PropSet() = default;

void PropSet::Draw(int)
{
    NOT_BUILT_YET_VOID("PropSet::Draw");
}
