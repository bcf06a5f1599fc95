#include "models/Flag.h"

#include "platform/NotBuiltYet.h"

wxString Flag::GetName() const
{
    NOT_BUILT_YET("Flag::GetName");
}
