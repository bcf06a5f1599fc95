/*
 * Edits a vector in which set n's time sits at index n - 1, so inserting or erasing shifts the
 * sets behind it.
 */
#include "drill/SetTimes.h"

#include "platform/Log.h"

bool SetTimes::SetSetTime(int set, int ms)
{
    const int n = static_cast<int>(times.size());
    if (set >= 1 && set <= n)
        times[static_cast<size_t>(set - 1)] = ms;
    else if (set == n + 1)
        times.push_back(ms);
    else
        return false;
    return true;
}

void SetTimes::InsertSetTime(int set, int ms)
{
    if (!IsUsingMusicTempo())
    {
        ZLOG_ERROR("PanelTimeline::InsertSetTime", "PanelTimeline::InsertSetTime Not using music tempo.");
        return;
    }
    if (set < 1)
    {
        times.insert(times.begin(), ms);
        return;
    }
    const int n = static_cast<int>(times.size());
    // A set past the end takes the last time as its predecessor; the check above has ruled out an
    // empty list, so back() is valid.
    const int previous = set <= n ? times[static_cast<size_t>(set - 1)] : times.back();
    if (ms <= previous)
        ms = previous + 100;
    if (set >= n)
        times.push_back(ms);
    else
        times.insert(times.begin() + set, ms);
}

void SetTimes::PrependSetTime()
{
    // With times 1000 and 3000 the new first time is 2 * 1000 - 3000 = -1000.
    int first = 0;
    if (times.size() == 1)
        first = -3000;
    else if (times.size() > 1)
        first = 2 * times[0] - times[1];
    times.insert(times.begin(), first);
}

bool SetTimes::RemoveSetTime(int set)
{
    if (set < 1 || set > static_cast<int>(times.size()))
        return false;
    times.erase(times.begin() + (set - 1));
    return true;
}
