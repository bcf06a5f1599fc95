// The ids of the timeline pane's own controls and of the strip's pop-up menu. The pane's set and
// playback buttons carry the main window's command ids (foundation/CommandIds.h) and rise to it.
#pragma once

namespace zeq::timeline_id
{
inline constexpr int kEventEditorToggle = 1201;
inline constexpr int kSnapToCount = 1205;
// The strip's focus rows ask the pane to open the focus list of the primary or secondary focus.
inline constexpr int kPrimaryFocusList = 1208;
inline constexpr int kSecondaryFocusList = 1209;
inline constexpr int kPrimaryFocusToggle = 1210;
inline constexpr int kSecondaryFocusToggle = 1211;
inline constexpr int kMetronome = 1212;
inline constexpr int kAdjustFollowingSets = 1222;
inline constexpr int kLockTimeline = 1223;

// ---- The strip's pop-up menu and timer ----
inline constexpr int kSelectPerformers = 1071;
inline constexpr int kOpenTool = 1074;
inline constexpr int kDeleteEvents = 1075;
inline constexpr int kPopupTimer = 0;
} // namespace zeq::timeline_id
