#include "models/DrumSet.h"

#include "platform/NotBuiltYet.h"

Drum* DrumSet::GetDrum(int)
{
    NOT_BUILT_YET("DrumSet::GetDrum");
}

wxString DrumSet::GetName() const
{
    NOT_BUILT_YET("DrumSet::GetName");
}
