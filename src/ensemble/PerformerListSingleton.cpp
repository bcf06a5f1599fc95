#include "ensemble/PerformerListSingleton.h"

#include "drill/Performer.h"
#include "platform/NotBuiltYet.h"

PerformerListSingleton* PerformerListSingleton::Instance()
{
    NOT_BUILT_YET("PerformerListSingleton::Instance");
}

std::shared_ptr<Performer> PerformerListSingleton::GetPerformerByName(std::string)
{
    NOT_BUILT_YET("PerformerListSingleton::GetPerformerByName");
}

DrillPanel* PerformerListSingleton::GetDrillPanel()
{
    NOT_BUILT_YET("PerformerListSingleton::GetDrillPanel");
}
