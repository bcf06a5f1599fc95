#include "ensemble/PlaybackRange.h"

PlaybackRange::PlaybackRange() = default;

void PlaybackRange::SetActiveLocation(int set, int count, int subset)
{
    prv_Active().Set(set, count, subset);
    Order();
}

void PlaybackRange::SetAllowReversed(bool allow)
{
    allowReversed = allow;
    Order();
}

void PlaybackRange::Order()
{
    if (allowReversed || start == end)
        return;
    const bool outOfOrder = start.GetSet() > end.GetSet() ||
                            (start.GetSet() == end.GetSet() && start.GetCount() > end.GetCount());
    if (!outOfOrder)
        return;
    // The location being edited stays the active one after the exchange.
    activeIndex = activeIndex == kEnd ? kStart : kEnd;
    // Assignment copies the location and the marker's x only.
    DrillLocation held = start;
    start = end;
    end = held;
}
