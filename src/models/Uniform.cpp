#include "models/Uniform.h"

#include "platform/NotBuiltYet.h"

wxString Uniform::GetName() const
{
    NOT_BUILT_YET("Uniform::GetName");
}

wxString Uniform::GetFileName() const
{
    NOT_BUILT_YET("Uniform::GetFileName");
}
