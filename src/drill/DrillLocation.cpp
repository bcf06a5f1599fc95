/*
 * Builds, copies and orders moments of the drill. FromSetSubsetCount asks the set list to turn a
 * count within a subset into one within the set; the other methods work on the members alone.
 */
#include "drill/DrillLocation.h"

#include <tuple>

#include "drill/DrillSetListSingleton.h"

DrillLocation::DrillLocation(int set, int count, int subset) : set(set), subset(subset), count(count)
{
}

DrillLocation& DrillLocation::operator=(const DrillLocation& other)
{
    set = other.set;
    subset = other.subset;
    count = other.count;
    marker.x = other.marker.x;
    return *this;
}

DrillLocation DrillLocation::FromSetSubsetCount(int set, int countInSubset, int subset)
{
    DrillLocation location(set, countInSubset, subset);
    DrillSetListSingleton* dls = GetDLS();
    const int subsetCounts = dls->GetCountsForSubset(set, subset);
    // These keep the given place when the count lies inside the subset. With 8 counts in the
    // subset, a count of 10 moves on and leaves 2, which is then converted to a count of the new
    // set.
    int newSet = set;
    int newSubset = subset;
    int count = countInSubset;
    if (count >= subsetCounts)
    {
        // One step only: a count past the following subset as well stays there.
        dls->GetNextSubset(set, subset, &newSet, &newSubset);
        count -= subsetCounts;
    }
    location.set = newSet;
    location.subset = newSubset;
    location.count = dls->GetSetCountForSubset(newSet, newSubset, count);
    return location;
}

void DrillLocation::Set(int newSet, int newCount, int newSubset)
{
    set = newSet;
    count = newCount;
    if (newSubset >= 0)
        subset = newSubset;
}

bool DrillLocation::operator==(const DrillLocation& other) const
{
    return set == other.set && subset == other.subset && count == other.count;
}

bool DrillLocation::operator<(const DrillLocation& other) const
{
    // The tuples compare member by member: set 2, count 8, subset 1 comes before set 2, count 9,
    // subset 0.
    return std::tie(set, count, subset) < std::tie(other.set, other.count, other.subset);
}
