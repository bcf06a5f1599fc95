#include "models/FlagSingleton.h"

#include "models/Flag.h"
#include "platform/NotBuiltYet.h"

FlagSingleton* FlagSingleton::GetInstance()
{
    NOT_BUILT_YET("FlagSingleton::GetInstance");
}

Flag* FlagSingleton::GetDefaultFlagProfile()
{
    NOT_BUILT_YET("FlagSingleton::GetDefaultFlagProfile");
}
