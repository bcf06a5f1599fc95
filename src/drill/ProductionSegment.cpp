#include "drill/ProductionSegment.h"

#include "platform/NotBuiltYet.h"

void ProductionSegment::SetStartingSet(int)
{
    NOT_BUILT_YET_VOID("ProductionSegment::SetStartingSet");
}

int ProductionSegment::GetStartingRehearsalMarkLetter() const
{
    NOT_BUILT_YET("ProductionSegment::GetStartingRehearsalMarkLetter");
}
