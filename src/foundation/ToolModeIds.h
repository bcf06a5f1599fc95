// The tool modes of the main window (the mode toggles and the "Mode" menu) and the ids of the
// tools that model code and the windows name. One definition of each; every table, menu, toolbar
// and test uses these names.
#pragma once

namespace zeq::tool_id
{
// ---- Tool modes (1100 .. 1148) ----
inline constexpr int kFirstToolMode = 1100;
inline constexpr int kPerformerMode = 1101;
inline constexpr int kFormMode = 1102;
inline constexpr int kPathMode = 1103;
inline constexpr int kGroupMode = 1104;
inline constexpr int kLastToolMode = 1148;

// ---- Tools ----
inline constexpr int kDefaultTool = 0;
inline constexpr int kGroupsTool = 802;
inline constexpr int kSetPropertiesTool = 804;
inline constexpr int kCanvasEditorTool = 805;
inline constexpr int kCameraTool = 806;
inline constexpr int kShowManagerTool = 808;
inline constexpr int kOrderingTool = 809;
inline constexpr int kCurveTool = 810;
inline constexpr int kLineTool = 811;
inline constexpr int kCircleTool = 812;
inline constexpr int kBlockTool = 813;
inline constexpr int kArcTool = 814;
inline constexpr int kCloneTool = 815;
inline constexpr int kPerformanceDetailTool = 820;
inline constexpr int kPerformerLabelTool = 821;
inline constexpr int kPropsTool = 823;
inline constexpr int kSwitchPerformersTool = 824;
inline constexpr int kPerformerEditorTool = 825;
inline constexpr int kFollowLeaderTool = 830;
inline constexpr int kRotatePathTool = 831;
inline constexpr int kCascadeTool = 832;
inline constexpr int kCanvasUsageTool = 839;
inline constexpr int kUniformEditorTool = 850;
inline constexpr int kFlagEditorTool = 851;
inline constexpr int kDrumEditorTool = 852;
inline constexpr int kOptionsTool = 860;
inline constexpr int kDisplayOptionsTool = 861;
inline constexpr int kWelcomeTool = 899;
} // namespace zeq::tool_id
