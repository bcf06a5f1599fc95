/*
 * Holds the performer groups and the marks of one count, both looked up by event type name; the
 * group list exists from construction, while marks arrive one at a time through AddRect.
 */
#include "ensemble/PerformanceEventTally.h"

#include "ensemble/PerformanceEventRect.h"

PerformanceEventTally::PerformanceEventTally() : groups(std::make_unique<Groups>(true))
{
}

PerformanceEventTally::~PerformanceEventTally()
{
    rects.clear();
    groups.reset();
}

int PerformanceEventTally::GetGroupSize(const std::string& typeName) const
{
    return groups ? groups->GetGroupSize(typeName) : 0;
}

void PerformanceEventTally::SetPlace(int newSet, int newCount, int newCountIndex)
{
    set = newSet;
    count = newCount;
    countIndex = newCountIndex;
}

PerformanceEventRect* PerformanceEventTally::FindRect(const std::string& typeName) const
{
    // Searched in the order added, so of two marks with the same type name the earlier one is
    // returned.
    for (const auto& rect : rects)
        if (rect->GetTypeName() == typeName)
            return rect.get();
    return nullptr;
}

PerformanceEventRect* PerformanceEventTally::AddRect(std::unique_ptr<PerformanceEventRect> rect)
{
    rects.push_back(std::move(rect));
    return rects.back().get();
}
