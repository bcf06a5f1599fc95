// The main view's modes: the ids of the view toggles and the "View" menu items, and the mode the
// view reports. One definition of each.
#pragma once

namespace zeq::view_id
{
// While a video is rendered.
inline constexpr int kVideoCapture = 99;
inline constexpr int kPrintLayout = 700;
inline constexpr int k3D = 701;
inline constexpr int k2D = 702;
// The canvas editor's flat view, straight down on the field (orthographic, without overlays).
inline constexpr int kCanvasEditor2D = 703;
inline constexpr int kModelPreview = 704;
} // namespace zeq::view_id
