#include "drill/PerformerSetData.h"

#include "drill/PerformerSubsetData.h"
#include "platform/NotBuiltYet.h"

PerformerSubsetData* PerformerSetData::InsertSubset(int)
{
    NOT_BUILT_YET("PerformerSetData::InsertSubset");
}
