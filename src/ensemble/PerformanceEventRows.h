// The model of the timeline's performance-event rows: the event tallies per count (built by the
// timeline from the performers' events), the selected marks, and the copies of the selected marks
// while they are dragged to other counts. Marks are placed from the timeline's count positions; one
// row per event type, eight rows in a fixed order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/colour.h>

class PerformanceEventRect;
class PerformanceEventTally;

class PerformanceEventRows
{
public:
    // The first row's marks stand at this y; each further row 18 px lower. Marks are 10 px high.
    static constexpr int kFirstMarkY = 74;
    static constexpr int kRowHeight = 18;
    static constexpr int kMarkHeight = 10;
    static constexpr int kRowCount = 8;
    // The column of a single count position (there is no neighbour to measure).
    static constexpr int kLoneColumnWidth = 15;

    PerformanceEventRows();
    // Clears the selection (so every performer's selected-event count goes back) and the tallies.
    ~PerformanceEventRows();
    PerformanceEventRows(const PerformanceEventRows&) = delete;
    PerformanceEventRows& operator=(const PerformanceEventRows&) = delete;

    // The row (0-based) of an event type name with its type code; -1 for a name of no row.
    static int RowOf(const std::string& typeName, int* type = nullptr);
    // The fill of a mark whose group holds groupSize performers while selectedCount performers are
    // selected: orange when they are the same, else a red that deepens with the selected share (white
    // with nothing selected). False for an empty group: such a mark is not drawn.
    static bool GetFillColour(int groupSize, int selectedCount, wxColour* fill);

    // ---- Tallies ----
    const std::vector<std::unique_ptr<PerformanceEventTally>>& GetTallies() const { return tallies; }
    // Appends the tally unless one with the same count index is there already (the new one is then
    // dropped); true when it was kept.
    bool AddTally(std::unique_ptr<PerformanceEventTally> tally);
    // Unselects and drops the selected marks of the set's tallies, then deletes those tallies.
    void RemoveTalliesOfSet(int set);
    // Clears the selection and deletes every tally.
    void ClearTallies();
    // The mark of the events of that type at the set's count (a count of the set, not of a subset);
    // null when there is none or its tally's marks are not placed yet (CalculatePositions).
    PerformanceEventRect* FindMark(int set, int count, const std::string& typeName) const;
    // Places every tally's marks: each in its count's column (the last column, as wide as the one
    // before it, for the last count position and beyond) and its type's row. A group named by no row
    // is logged and gets no mark. Marks already made are moved, none is removed.
    void CalculatePositions(const std::vector<int>& countPositions);

    // ---- Rows waiting to be rebuilt ----
    // Stale rows are rebuilt one set at a time, from the first set to the last. Marking them stale
    // starts that pass again from the first set, so that a set already rebuilt in a pass under way
    // is rebuilt once more with the change.
    bool IsStale() const { return stale; }
    void SetStale(bool value)
    {
        stale = value;
        if (value)
            nextSetToRebuild = 1;
    }
    int GetNextSetToRebuild() const { return nextSetToRebuild; }
    void SetNextSetToRebuild(int set) { nextSetToRebuild = set; }

    // ---- Selection ----
    const std::vector<PerformanceEventRect*>& GetSelectedEvents() const { return selected; }
    // Selects the mark (once: a mark already selected stays where it is in the list).
    void SelectEvent(PerformanceEventRect* rect);
    void DeselectEvent(PerformanceEventRect* rect);
    // Drops the moving copies, then unselects every selected mark.
    void ClearSelectedEvents();

    // ---- Moving marks ----
    const std::vector<std::unique_ptr<PerformanceEventRect>>& GetMovingEvents() const { return moving; }
    int GetMoveStartIndex() const { return moveStartIndex; }
    // Copies the selected marks, in order, as the moving copies of a drag that starts at that count
    // index.
    void StartMoving(int startIndex);
    // Places the copies for a drag that is now over count index k0: each keeps its distance from the
    // start, clamped to the count positions but the last.
    void DragMovingEvents(int k0, const std::vector<int>& countPositions);
    void ClearMovingEvents();

private:
    std::vector<std::unique_ptr<PerformanceEventTally>> tallies;
    std::vector<PerformanceEventRect*> selected;
    std::vector<std::unique_ptr<PerformanceEventRect>> moving;
    int moveStartIndex = 0;
    bool stale = false;
    int nextSetToRebuild = 1;
};
