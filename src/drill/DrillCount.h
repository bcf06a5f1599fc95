// One count of the drill as the set list hands it to the roster and every performer: the set and
// count, where the next count lies, the set's counts and the length of one count in the set and
// in the next set. The set list works it out once per move, so a performer need not ask the set
// list for any of it.
#pragma once

#include <cstdint>

struct DrillCount
{
    int set = 1;
    int count = 0;
    int nextSet = 1;
    int nextCount = 0;
    // The counts of the set; -1 when the set list has no such set.
    int setCounts = -1;
    // One count of the set and of the next set in milliseconds (for delayed events); 0 without a
    // tempo.
    std::int64_t msPerCount = 0;
    std::int64_t nextMsPerCount = 0;

    // One count at the tempo (beats per minute) in whole milliseconds; 0 for no tempo.
    static std::int64_t MsPerCount(float tempo)
    {
        return tempo > 0.0f ? static_cast<std::int64_t>(60000.0f / tempo) : 0;
    }
};
