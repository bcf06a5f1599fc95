// The tool panels whose edits change the drill: those that work at the current location (Set
// Properties, Revert, Rotate Path, Follow the Leader, Cascade, Switch Performers, Performance
// Detail, Labels, Groups, the form tools, Paths, the print page's Arrows, Text Boxes and Print
// Mode), and those that change the performers, props, field or productions (Add Performer, the
// Performer Editor, Props, the Canvas Editor, the Show Manager). While the drill plays, the
// location runs on under them and their display is not brought up to date, and no edit may change
// the sets under the playing drill: such a panel is disabled, whole, until playback stops, when
// its controls come back as the panel last left them. The main window refuses the commands of its
// menus, keys and buttons that change the drill meanwhile (DrillFrame::WaitsForPlaybackToStop), and
// the field view, the print page and the timeline take no edit.
#pragma once

class wxWindow;

namespace zeq::tools
{
// Keeps the panel disabled while the drill plays, from the idle updates of its window on.
void DisableWhilePlaying(wxWindow& panel);
} // namespace zeq::tools
