#include "models/Flag.h"

#include "platform/NotBuiltYet.h"

int Flag::GetPoleMaterialId() const
{
    NOT_BUILT_YET("Flag::GetPoleMaterialId");
}

int Flag::GetFlagMaterialId() const
{
    NOT_BUILT_YET("Flag::GetFlagMaterialId");
}

wxString Flag::GetName() const
{
    NOT_BUILT_YET("Flag::GetName");
}
