// One moment of the drill: a set, a subset of that set and a count within the set. A small value
// that is copied and compared freely; it also carries the box of its marker on the timeline.
#pragma once

#include <wx/gdicmn.h>

class DrillLocation
{
public:
    // Note the order: the count comes before the subset.
    DrillLocation(int set, int count, int subset);
    DrillLocation(const DrillLocation& other) = default;

    // Copies set, subset, count and the marker's x; the marker's y and size stay.
    DrillLocation& operator=(const DrillLocation& other);

    // A consistent location from a count within the subset: a count at or past the subset's end
    // moves once to the following subset.
    static DrillLocation FromSetSubsetCount(int set, int countInSubset, int subset);

    // Sets set and count; the subset only when it is 0 or more (-1 keeps it).
    void Set(int set, int count, int subset);
    void SetSet(int value) { set = value; }
    void SetCount(int value) { count = value; }
    void SetSubset(int value) { subset = value; }

    int GetSet() const { return set; }
    int GetSubset() const { return subset; }
    int GetCount() const { return count; }

    const wxRect& GetMarker() const { return marker; }
    void SetMarkerPosition(int x, int y) { marker.SetPosition(wxPoint(x, y)); }
    void SetMarkerX(int x) { marker.x = x; }

    // Comparisons ignore the marker: set first, then the count within the set, then the subset.
    bool operator==(const DrillLocation& other) const;
    bool operator!=(const DrillLocation& other) const { return !(*this == other); }
    bool operator<(const DrillLocation& other) const;
    bool operator>(const DrillLocation& other) const { return other < *this; }
    bool operator<=(const DrillLocation& other) const { return !(other < *this); }
    bool operator>=(const DrillLocation& other) const { return !(*this < other); }

private:
    int set;
    int subset;
    int count;
    wxRect marker {0, 8, 16, 8};
};
