#include "models/FlagSingleton.h"

#include "models/Flag.h"
#include "platform/NotBuiltYet.h"

FlagSingleton* FlagSingleton::GetInstance()
{
    NOT_BUILT_YET("FlagSingleton::GetInstance");
}

Flag* FlagSingleton::GetDefaultFlag()
{
    NOT_BUILT_YET("FlagSingleton::GetDefaultFlag");
}

Flag* FlagSingleton::GetFlag(const wxString&)
{
    NOT_BUILT_YET("FlagSingleton::GetFlag");
}

Flag* FlagSingleton::GetDefaultFlagProfile()
{
    NOT_BUILT_YET("FlagSingleton::GetDefaultFlagProfile");
}
