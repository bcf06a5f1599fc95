/*
 * Until SetTimesAfter is called, both sides of the toggle hold equal lists.
 */
#include "undo/UACrunchTime.h"

UACrunchTime::UACrunchTime(TimelineModel* timeline, const std::vector<int>& times)
    : UAAddSetTime(timeline, times, times)
{
}
