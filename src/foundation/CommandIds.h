// The main window's command ids: its menu items, toolbar buttons and accelerators, and the buttons
// of other panes (the timeline's set and playback buttons) whose commands rise to it. One
// definition of each; the event table, the menus, the toolbars and the tests use these names. The
// toolkit's standard ids (wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_UNDO ...) keep their own names;
// tool ids are in ToolModeIds.h and the view modes in ViewModeIds.h.
#pragma once

namespace zeq::command_id
{
// ---- File ----
inline constexpr int kPreviewDotSheets = 330;
inline constexpr int kPrintToPdf = 331;
inline constexpr int kSaveForms = 332;
inline constexpr int kLoadForms = 333;
inline constexpr int kWizard = 335;
inline constexpr int kInit = 337;
inline constexpr int kSaveProductionInfoTest = 16000;
inline constexpr int kIgnored = 16001;
inline constexpr int kFirstRecentFile = 16002;
inline constexpr int kLastRecentFile = 16011;
inline constexpr int kIgnoredToo = 16014;
inline constexpr int kExportProduction = 16015;
inline constexpr int kExportShow = 16016;
inline constexpr int kExportDrlx = 16017;
inline constexpr int kImportDrlx = 16018;
inline constexpr int kChangeLanguage = 16021;
inline constexpr int kConvertForm = 560;

// ---- Music ----
inline constexpr int kLoadMusic = 1011;
inline constexpr int kSyncMusic = 1202;

// ---- Edit ----
inline constexpr int kHideSelected = 340;
inline constexpr int kShowAll = 341;
inline constexpr int kFlipHorizontally = 16023;
inline constexpr int kFlipVertically = 16024;
inline constexpr int kSnapOnePace = 413;
inline constexpr int kSnapHalfPace = 414;
inline constexpr int kSnapQuarterPace = 415;
inline constexpr int kSnapOff = 416;
inline constexpr int kRectangleSelection = 1150;
inline constexpr int kLassoSelection = 1151;
inline constexpr int kProximitySelection = 1152;

// ---- Sets and counts ----
inline constexpr int kNextSet = 100;
inline constexpr int kPreviousSet = 101;
inline constexpr int kGoToStart = 102;
inline constexpr int kGoToEnd = 103;
inline constexpr int kAddSet = 300;
inline constexpr int kDeleteSet = 301;
inline constexpr int kConvertSetToSubset = 302;
inline constexpr int kConvertSubsetToSet = 303;
inline constexpr int kInsertSubset = 304;
inline constexpr int kPrependSet = 1214;
inline constexpr int kNextCount = 1026;
inline constexpr int kPreviousCount = 1027;
inline constexpr int kGoToSet = 16028;
inline constexpr int kGoToStartOfDrill = 16029;
inline constexpr int kGoToEndOfDrill = 16030;
inline constexpr int kClearRecentProductions = 16027;
inline constexpr int kToggleFormsKey = 16031;
inline constexpr int kRemoveSelectedFromSubset = 315;
inline constexpr int kCropSelectedFromSubset = 316;

// ---- Performers ----
inline constexpr int kAddPerformer = 311;
inline constexpr int kDeleteSelectedPerformers = 312;
inline constexpr int kRevertPerformer = 1009;

// ---- Playback ----
inline constexpr int kPlayRange = 104;
inline constexpr int kPlayAll = 105;
inline constexpr int kStopPlayback = 106;
inline constexpr int kTortoiseSpeed = 1219;
inline constexpr int kHareSpeed = 1220;
inline constexpr int kLoopPlayback = 1221;

// ---- View and camera ----
inline constexpr int kToggleLighting = 50;
// The camera presets (F5 .. F12 and the "Camera" menu).
inline constexpr int kCameraPreset0 = 70;
inline constexpr int kCameraPreset1 = 71;
inline constexpr int kCameraPreset2 = 72;
inline constexpr int kCameraPreset3 = 73;
inline constexpr int kCameraPreset4 = 74;
inline constexpr int kCameraPreset5 = 75;
inline constexpr int kCameraPreset6 = 76;
inline constexpr int kCameraPreset7 = 77;
inline constexpr int kCameraPreset8 = 78;
inline constexpr int kCameraPreset9 = 79;
inline constexpr int kFirstCameraPreset = kCameraPreset0;
inline constexpr int kLastCameraPreset = kCameraPreset9;
inline constexpr int kRenderToVideo = 99;
inline constexpr int kZoomInMore = 1020;
inline constexpr int kZoomInStep = 1021;
inline constexpr int kZoomIn = 1022;
inline constexpr int kZoomOutMore = 1023;
inline constexpr int kZoomOutStep = 1024;
inline constexpr int kZoomOut = 1025;
// Starts or stops playback (Ctrl-Space), and switches between performer and form mode (Ctrl-Tab).
inline constexpr int kTogglePlayback = 1030;
inline constexpr int kSwitchToolMode = 1031;
inline constexpr int kCenterView = 1076;

// ---- Display toggles ----
inline constexpr int kToggleNextPath = 320;
inline constexpr int kTogglePreviousPath = 321;
inline constexpr int kToggleGroups = 322;
inline constexpr int kToggleLabels = 323;
inline constexpr int kToggleForms = 325;
inline constexpr int kTogglePerformerDetail = 327;
inline constexpr int kTogglePerformers = 342;
inline constexpr int kToggleProps = 343;
inline constexpr int kToggleEquipment = 344;
inline constexpr int kToggleCanvasTextures = 345;
inline constexpr int kTogglePathColours = 346;
inline constexpr int kTogglePaperMode = 350;
inline constexpr int kToggleFollowPerformer = 351;
inline constexpr int kToggleAutoFit = 352;
inline constexpr int kToggleAllPaths = 353;
inline constexpr int kToggleScenery = 354;
inline constexpr int kToggleSnapToGrid = 355;
inline constexpr int kToggleGrid = 400;

// ---- Help ----
inline constexpr int kCredits = 16020;
inline constexpr int kLogSetData = 16022;
inline constexpr int kNotificationHistory = 16032;
} // namespace zeq::command_id
