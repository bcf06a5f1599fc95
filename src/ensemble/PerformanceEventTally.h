// The count events found at one count of one set: one performer group per event type name (in the
// group list the tally owns) and, once the timeline has placed them, one mark per type on the
// timeline's event rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drill/Groups.h"

class PerformanceEventRect;

class PerformanceEventTally
{
public:
    PerformanceEventTally();
    // Deletes the marks, then the groups.
    ~PerformanceEventTally();
    PerformanceEventTally(const PerformanceEventTally&) = delete;
    PerformanceEventTally& operator=(const PerformanceEventTally&) = delete;

    Groups& GetGroups() { return *groups; }
    const Groups& GetGroups() const { return *groups; }
    // The number of performers in the group of that type name; 0 when there is none.
    int GetGroupSize(const std::string& typeName) const;

    int GetSet() const { return set; }
    int GetCount() const { return count; }
    // The index of the count among the timeline's count positions.
    int GetCountIndex() const { return countIndex; }
    void SetPlace(int set, int count, int countIndex);

    // The marks, one per type present, in the order they were made.
    const std::vector<std::unique_ptr<PerformanceEventRect>>& GetRects() const { return rects; }
    // The mark of that type name; null when there is none.
    PerformanceEventRect* FindRect(const std::string& typeName) const;
    // Appends the mark (owned from here on) and returns it.
    PerformanceEventRect* AddRect(std::unique_ptr<PerformanceEventRect> rect);

private:
    int set = 0;
    int count = 0;
    int countIndex = 0;
    std::unique_ptr<Groups> groups;
    std::vector<std::unique_ptr<PerformanceEventRect>> rects;
};
