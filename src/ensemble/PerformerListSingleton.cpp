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

bool PerformerListSingleton::IsPlaying() const
{
    NOT_BUILT_YET("PerformerListSingleton::IsPlaying");
}

void PerformerListSingleton::SetCurrentSetAndCountForAll(int, int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::SetCurrentSetAndCountForAll");
}

void PerformerListSingleton::UpdatePropsThenPerformers()
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::UpdatePropsThenPerformers");
}

void PerformerListSingleton::UpdateSelectionWidgets(bool, bool)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::UpdateSelectionWidgets");
}

void PerformerListSingleton::InsertSetForAll(int, int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::InsertSetForAll");
}

void PerformerListSingleton::ConvertSetToSubsetForAll(int, int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::ConvertSetToSubsetForAll");
}

void PerformerListSingleton::ConvertSubsetToSetForAll(int, int, int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::ConvertSubsetToSetForAll");
}

bool PerformerListSingleton::AllStandStillIn(int, int)
{
    NOT_BUILT_YET("PerformerListSingleton::AllStandStillIn");
}

void PerformerListSingleton::RecalculatePathsForSet(int, int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::RecalculatePathsForSet");
}

VECTOR3 PerformerListSingleton::GetLastMousePoint() const
{
    NOT_BUILT_YET("PerformerListSingleton::GetLastMousePoint");
}

VECTOR3 PerformerListSingleton::GetMouseDownPoint() const
{
    NOT_BUILT_YET("PerformerListSingleton::GetMouseDownPoint");
}
