// What the revert and switch-performers panels share about the stretch they show as the
// timeline's playback range: comparing its ends and naming a location.
#pragma once

#include <wx/string.h>

class DrillLocation;

namespace zeq::stretch
{
// Same set, subset and count (the marker is ignored).
bool SameSubsetAndCount(const DrillLocation& a, const DrillLocation& b);
// "Set 3", or "Set 3 Subset B" (" Subset Halt" for a halt subset) past the set's first subset.
wxString LocationText(int set, int subset);
} // namespace zeq::stretch
