// Defaults shared by the source files of Performer; included by them alone.
#pragma once

namespace zeq::performer_detail
{
inline constexpr int kCountsOfNewSet = 8;
inline constexpr const char* kDefaultUniform = "Tremolan";
inline constexpr const char* kDefaultMarker = "X3.png";
inline constexpr const char* kBullPenPrefix = "BullPen ";
} // namespace zeq::performer_detail

namespace pd = zeq::performer_detail;
