// The print range of the print tools: the timeline's playback range, which the user sets with the
// timeline's range sliders.
#pragma once

#include "drill/DrillLocation.h"

class PlaybackRange;
class wxWindow;

namespace print_range
{
// The timeline's playback range; null without a timeline.
PlaybackRange* Get();
// Forbids (false) or allows a reversed range; forbidding also puts its ends in order. The
// timeline is redrawn.
void AllowReversed(bool allow);
// The range's start and end; set 1 and the last set without a timeline.
DrillLocation Start();
DrillLocation End();
// "Set " followed by the set list's label of the location's set and subset.
wxString Label(const DrillLocation& location);
// The 1-based page number of the location's stop.
int PageOf(const DrillLocation& location);
// The bold, centred label that tells how to choose the range with the timeline's sliders.
wxWindow* CreateHint(wxWindow* parent);
} // namespace print_range
