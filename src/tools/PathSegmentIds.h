// The ids of the path-segment controls that the form, path and follow-the-leader panels share: the
// segment choice, the segment type, splitting, deleting and adjusting segments. One definition of each;
// the panels keep their own names for them as aliases.
#pragma once

namespace zeq::segment_id
{
// The segment types, which are also the ids of the type radio buttons.
inline constexpr int kStraight = 2;
inline constexpr int kCurve = 3;
inline constexpr int kSegmentChoice = 526;
inline constexpr int kDeleteSegment = 542;
inline constexpr int kAutoAdjust = 543;
inline constexpr int kSetToAllSegments = 1070;
inline constexpr int kSplitSegment = 3005;
} // namespace zeq::segment_id

// The segment controls by the names the form and path panels give them; a panel's id struct
// derives from this one.
struct SegmentControlIds
{
    static constexpr int kSegmentChoice = zeq::segment_id::kSegmentChoice;
    static constexpr int kDeleteSegment = zeq::segment_id::kDeleteSegment;
    static constexpr int kAutoAdjust = zeq::segment_id::kAutoAdjust;
    static constexpr int kSetToAllSegments = zeq::segment_id::kSetToAllSegments;
    static constexpr int kSplitSegment = zeq::segment_id::kSplitSegment;
    static constexpr int kSegmentStraight = zeq::segment_id::kStraight;
    static constexpr int kSegmentCurve = zeq::segment_id::kCurve;
};
