// Set times pushed away from the playback time while recording: the toggle of UAAddSetTime over the
// times recorded before the push and, once given, the pushed times.
#pragma once

#include "undo/UAAddSetTime.h"

class UACrunchTime : public UAAddSetTime
{
public:
    // The times are kept as both the list before and the list after.
    UACrunchTime(TimelineModel* timeline, const std::vector<int>& times);
    void SetTimesAfter(std::vector<int> times) { after = std::move(times); }
};
