#include "models/DrumSetSingleton.h"

#include "models/DrumSet.h"
#include "platform/NotBuiltYet.h"

DrumSetSingleton* DrumSetSingleton::GetInstance()
{
    NOT_BUILT_YET("DrumSetSingleton::GetInstance");
}

DrumSet* DrumSetSingleton::GetDrumSet(const wxString&)
{
    NOT_BUILT_YET("DrumSetSingleton::GetDrumSet");
}

DrumSet* DrumSetSingleton::GetDefaultDrumSetProfile()
{
    NOT_BUILT_YET("DrumSetSingleton::GetDefaultDrumSetProfile");
}
