#include "drill/ProductionInfo.h"

#include "platform/NotBuiltYet.h"

ProductionSegment* ProductionInfo::GetSegment(int)
{
    NOT_BUILT_YET("ProductionInfo::GetSegment");
}
