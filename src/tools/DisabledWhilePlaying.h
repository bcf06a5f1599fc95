// The tool panels whose edits change the drill at the current location (Set Properties, Revert,
// Rotate Path, Follow the Leader, Cascade, Switch Performers, the Show Manager). While the drill
// plays, the location runs on under them and their display is not brought up to date, and no edit
// may change the sets under the playing drill: such a panel is disabled, whole, until playback
// stops, when its controls come back as the panel last left them.
#pragma once

class wxWindow;

namespace zeq::tools
{
// Keeps the panel disabled while the drill plays, from the idle updates of its window on.
void DisableWhilePlaying(wxWindow& panel);
} // namespace zeq::tools
