// The music set times of the drill: the time (ms) of count 1 of every set, recorded against the
// music, and whether they are in force. The timeline lays the sets out from them and keeps its
// set-time operations as forwards to this list.
#pragma once

#include <vector>

class SetTimes
{
public:
    // Music set times are in force and there is at least one.
    bool IsUsingMusicTempo() const { return useMusicTempo && !times.empty(); }
    void SetUseMusicTempo(bool use) { useMusicTempo = use; }
    // The switch alone, whether or not there are times.
    bool GetUseMusicTempo() const { return useMusicTempo; }

    const std::vector<int>& GetSetTimes() const { return times; }
    void SetSetTimes(std::vector<int> list) { times = std::move(list); }

    // Replaces the set's time (1 <= set <= n) or appends it (set = n + 1); false for any other set.
    bool SetSetTime(int set, int ms);
    // With music set times: inserts a time just after the set's (in front for a set below 1),
    // never at or before the set's own time (it then becomes that time + 100). Without them it
    // logs and changes nothing.
    void InsertSetTime(int set, int ms);
    // A time in front of the first: 0 for an empty list, -3000 before a single time, else the
    // first interval repeated before the first time.
    void PrependSetTime();
    // Erases the set's time; false when the set has none.
    bool RemoveSetTime(int set);

private:
    std::vector<int> times;
    bool useMusicTempo = false;
};
