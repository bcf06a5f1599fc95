#include "drill/PerformerSubsetData.h"

#include "platform/NotBuiltYet.h"

void PerformerSubsetData::SetLabel(const VECTOR2&, float)
{
    NOT_BUILT_YET_VOID("PerformerSubsetData::SetLabel");
}
