// The control ids of the tool panels: one struct a panel, from which the panel takes its id names
// (ToolRPanel::kSkipOver is ToolRPanelIds::kSkipOver). Each id is defined once here; ids that
// several panels share stand in a struct of their own that those panels' structs derive from.
#pragma once

#include "tools/PathSegmentIds.h"

// The buttons that step a subset on or back: path, revert and switch-performers panels.
struct SubsetStepIds
{
    static constexpr int kNextSubset = 1013;
    static constexpr int kPreviousSubset = 1014;
};

// The revert and switch-performers panels: a stretch from the current subset to a target that
// the subset buttons move, and the button that performs the move over it.
struct SubsetRangeIds : SubsetStepIds
{
    static constexpr int kPerform = 5100;
};

// ---- tools/ ----

struct ToolCPanelIds
{
    static constexpr int kHomeId = 5122;
    static constexpr int kFirstPresetId = 0;
    static constexpr int kPresetCount = 6;
    static constexpr int kFirstUpdateId = 6;
    static constexpr int kFirstUserViewId = 11;
    static constexpr int kUserViewCount = 5;
    static constexpr int kFollowId = 16;
    static constexpr int kChoiceId = 17;
    static constexpr int kAutoFitId = 352;
};

// ---- forms/ ----

struct FormToolPanelIds : SegmentControlIds
{
    static constexpr int kReverseLastSelection = 533;
    static constexpr int kReverseAll = 534;
    static constexpr int kNumberOfDots = 535;
    static constexpr int kInterval = 536;
    static constexpr int kLength = 537;
    static constexpr int kNumberOfSides = 538;
    static constexpr int kLockDots = 539;
    static constexpr int kLockLength = 540;
    static constexpr int kLockInterval = 541;
    static constexpr int kExpandToFit = 1008;
    static constexpr int kCreateNewForm = 1073;
    static constexpr int kDeleteForm = 3001;
    static constexpr int kSlideOrder = 3002;
    static constexpr int kFlipHorizontal = 3003;
    static constexpr int kFlipVertical = 3004;
};

// Id 16 is both the horizontal interval spin and the "Left" radio button: the event type tells
// them apart.
struct ToolFBPanelIds
{
    static constexpr int kHorizontalInterval = 16;
    static constexpr int kVerticalInterval = 17;
    static constexpr int kAlignHorizontal = 4;
    static constexpr int kAlignVertical = 8;
    static constexpr int kStartLeft = 16;
    static constexpr int kStartRight = 32;
    static constexpr int kStartTop = 64;
    static constexpr int kStartBottom = 128;
    static constexpr int kWeave = 22;
    static constexpr int kZigZag = 23;
    static constexpr int kWindow = 24;
};

struct ToolFClPanelIds
{
    static constexpr int kOffsetX = 3011;
    static constexpr int kOffsetY = 3012;
    static constexpr int kRotationalOffset = 3013;
    static constexpr int kNumberOfClones = 3014;
};

// The arc panel's flips sit one id above the other form panels'.
struct ToolFAPanelIds
{
    static constexpr int kArcFlipHorizontal = 3004;
    static constexpr int kArcFlipVertical = 3005;
};

// ---- paths/ ----

struct ToolPPanelIds : SegmentControlIds, SubsetStepIds
{
    static constexpr int kPerformerText = 310;
    static constexpr int kSetText = 1203;
    static constexpr int kSmoothPaths = 5100;
};

struct ToolFTLPanelIds : SegmentControlIds
{
    // The segment type radios, named for what they draw.
    static constexpr int kLine = zeq::segment_id::kStraight;
    static constexpr int kCurve = zeq::segment_id::kCurve;
    static constexpr int kCancel = 16;
    static constexpr int kReverseStartPos = 534;
    static constexpr int kFinishSettingPoints = 1072;
};

// ---- performers/ ----

struct ToolGRPanelIds
{
    static constexpr int kTree = 1000;
    static constexpr int kSelectPermanent = 1001;
    static constexpr int kSelectSet = 1002;
    static constexpr int kChangeName = 1012;
    static constexpr int kCreate = 1080;
    static constexpr int kSplit = 1082;
    static constexpr int kDelete = 1084;
    static constexpr int kPermanent = 1085;
    static constexpr int kSetSpecific = 1086;
    static constexpr int kSetList = 1301;
};

struct ToolPDPanelIds
{
    static constexpr int kFirstUpperArrow = 1000;
    static constexpr int kFirstLowerArrow = 1008;
    static constexpr int kUpperRotation = 1016;
    static constexpr int kLowerRotation = 1017;
    static constexpr int kStepMultiplier = 1018;
    static constexpr int kStepoffCount = 1019;
    static constexpr int kEndingHold = 1020;
    static constexpr int kHalfTime = 1021;
    static constexpr int kThreeOverFour = 1022;
    static constexpr int kNormalTime = 1023;
    static constexpr int kThreeOverTwo = 1024;
    static constexpr int kDoubleTime = 1025;
    static constexpr int kOtherTime = 1026;
    // Facing types (the radios' ids).
    static constexpr int kDirectional = 0;
    static constexpr int kFollowPathForward = 1703;
    static constexpr int kFollowPathBackward = 1704;
    static constexpr int kPerpendicularRight = 20;
    static constexpr int kPerpendicularLeft = 21;
    // Marching styles (the radios' ids).
    static constexpr int kGlideStep = 1720;
    static constexpr int kCrabbing = 1721;
};

struct ToolPLPanelIds
{
    static constexpr int kFirstDirection = 1000;
    static constexpr int kRotation = 1008;
};

// ---- print/ ----

// The ids the print-mode panel's static event table routes; none is a section header's (0 to 3).
struct ToolPMPanelIds
{
    static constexpr int kFitToPage = 1069;
    static constexpr int kSetAllPageViews = 1070;
    static constexpr int kTextBoxTool = 840;
    static constexpr int kArrowTool = 841;
    static constexpr int kDotSheetTool = 842;
    static constexpr int kUpdateHalts = 1077;
};

struct ToolPTPanelIds
{
    static constexpr int kNewTextBox = 1251;
    static constexpr int kConfirm = 1252;
    static constexpr int kChooseFont = 1007;
    static constexpr int kCopy = 1253;
    static constexpr int kPasteNew = 1254;
    static constexpr int kPasteToAll = 1256;
    static constexpr int kWithText = 1257;
};

struct ToolPDSPanelIds
{
    static constexpr int kPageSpin = 10000;
    static constexpr int kFontSpin = 10001;
    static constexpr int kFirstGridName = 10003;
};

// ---- props/ ----

struct ToolPrPanelIds
{
    static constexpr int kLabel = 1000;
    static constexpr int kPropList = 1001;
    static constexpr int kReplace = 1002;
    static constexpr int kDuplicate = 1003;
    static constexpr int kCombine = 1004;
    static constexpr int kEditCombined = 1005;
    static constexpr int kLoadProp = 5000;
    static constexpr int kNew = 5002;
    static constexpr int kSaveProp = 5003;
    static constexpr int kDelete = 5038;
    static constexpr int kWidth = 10;
    static constexpr int kHeight = 11;
    static constexpr int kDepth = 12;
    static constexpr int kFirstLoadTexture = 1282;
    static constexpr int kFirstFaceCheck = 1292;
};

// ---- show/ ----

struct ToolRPanelIds : SubsetRangeIds
{
    static constexpr int kSkipOver = 30;
    static constexpr int kStepThrough = 31;
};

struct ToolSwPPanelIds : SubsetRangeIds
{
    static constexpr int kFirstSet = 102;
    static constexpr int kLastSet = 103;
    static constexpr int kRotateBy = 917;
};

struct ToolRPPanelIds
{
    static constexpr int kAngle = 917;
    static constexpr int kPerform = 1072;
};

struct ToolSPPanelIds
{
    static constexpr int kDeleteSet = 301;
    static constexpr int kCounts = 900;
    static constexpr int kTempo = 918;
};

struct ToolRenderPanelIds
{
    static constexpr int kWholeProduction = 1000;
    static constexpr int kPlaybackRange = 1001;
    static constexpr int kCurrentFrame = 1002;
    static constexpr int kSize800x600 = 1004;
    static constexpr int kSize1280x720 = 1005;
    static constexpr int kSize1920x1080 = 1006;
    static constexpr int kViewCurrent = 1007;
    static constexpr int kView2DWholeCanvas = 1008;
    static constexpr int kView3DLowBox = 1010;
    static constexpr int kView3DHighBox = 1011;
};
