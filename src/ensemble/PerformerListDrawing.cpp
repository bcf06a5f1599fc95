// The performer list's drawing in the field view.
#include "ensemble/PerformerListSingleton.h"
#include "platform/NotBuiltYet.h"

void PerformerListSingleton::DrawPerformerLabels(int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::DrawPerformerLabels");
}

void PerformerListSingleton::DrawEventMarkers(int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::DrawEventMarkers");
}

void PerformerListSingleton::DrawSelectionGroup(int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::DrawSelectionGroup");
}

void PerformerListSingleton::DrawPaths(int)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::DrawPaths");
}
