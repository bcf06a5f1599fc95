// The performer list's side of the field view's picking and dragging.
#include "ensemble/PerformerListSingleton.h"
#include "platform/NotBuiltYet.h"

void PerformerListSingleton::DrawAllPerformers(int, int, int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::DrawAllPerformers");
}

void PerformerListSingleton::DrawGroups(int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::DrawGroups");
}

void PerformerListSingleton::ProcessMouseHits(int, const int*)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::ProcessMouseHits");
}

void PerformerListSingleton::SetPickedName(const std::string&)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::SetPickedName");
}

void PerformerListSingleton::ProcessHoverHits(int, const int*)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::ProcessHoverHits");
}

void PerformerListSingleton::ClearHover()
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::ClearHover");
}

void PerformerListSingleton::MouseInput(double, double)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::MouseInput");
}

void PerformerListSingleton::EndMouseDrag()
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::EndMouseDrag");
}

int PerformerListSingleton::GetSelectedCount()
{
    NOT_BUILT_YET("PerformerListSingleton::GetSelectedCount");
}

void PerformerListSingleton::DrawSelectionSquare()
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::DrawSelectionSquare");
}
