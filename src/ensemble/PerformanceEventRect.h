// One mark on the timeline's event rows: the events of one type at one count, standing in its
// type's row over its count's column. Selecting a mark counts it in the selected-event count of each
// of its performers (the members of its tally's group of that type), so the field view can mark
// them; a mark only counts once however often it is selected.
#pragma once

#include <string>

#include <wx/gdicmn.h>

class PerformanceEventTally;

class PerformanceEventRect
{
public:
    PerformanceEventRect() = default;
    PerformanceEventRect(const std::string& typeName, int type, const wxRect& rect, PerformanceEventTally* tally);
    // A copy with the same contents (the moving copies of a drag); making or dropping a copy changes
    // no performer's count.
    PerformanceEventRect(const PerformanceEventRect& other) = default;
    PerformanceEventRect& operator=(const PerformanceEventRect& other) = delete;

    // Changes the selected-event count of the mark's performers when the state changes.
    PerformanceEventRect& SetSelected(bool selected);
    bool IsSelected() const { return selected; }

    const wxRect& GetRect() const { return rect; }
    void SetRect(const wxRect& value) { rect = value; }
    void SetX(int x) { rect.x = x; }
    const std::string& GetTypeName() const { return typeName; }
    int GetType() const { return type; }
    PerformanceEventTally* GetTally() const { return tally; }
    void SetTally(PerformanceEventTally* value) { tally = value; }

private:
    wxRect rect {0, 0, 0, 0};
    std::string typeName;
    int type = 0;
    bool selected = false;
    PerformanceEventTally* tally = nullptr;
};
