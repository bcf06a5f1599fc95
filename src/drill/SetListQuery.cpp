/*
 * Passes both questions to the set list singleton at every call, so the answers follow its current
 * sets.
 */
#include "drill/SetListQuery.h"

#include "drill/DrillSetListSingleton.h"

bool SetListQuery::IsValidSubset(int set, int subset) const
{
    return DrillSetListSingleton::Instance()->IsValidSubset(set, subset);
}

int SetListQuery::GetSetCountForSubset(int set, int subset) const
{
    return DrillSetListSingleton::Instance()->GetSetCountForSubset(set, subset, 0);
}
