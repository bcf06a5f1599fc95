#include "models/DrumSet.h"

#include "platform/NotBuiltYet.h"

wxString DrumSet::GetName() const
{
    NOT_BUILT_YET("DrumSet::GetName");
}
