// A tally of the count events found at one count: one performer group per event type name, in
// the group list the tally owns.
#pragma once

#include <memory>

#include "drill/Groups.h"

class PerformanceEventTally
{
public:
    PerformanceEventTally();
    ~PerformanceEventTally();
    PerformanceEventTally(const PerformanceEventTally&) = delete;
    PerformanceEventTally& operator=(const PerformanceEventTally&) = delete;

    Groups& GetGroups() { return *groups; }

private:
    std::unique_ptr<Groups> groups;
};
