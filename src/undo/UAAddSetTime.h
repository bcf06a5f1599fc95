// A change of the timeline's music set times, kept as the list before and after. A toggle: each
// HandleUndo puts the timeline at the list it is not at (at the list before when it is at neither).
#pragma once

#include <vector>

#include "undo/UndoAction.h"

class TimelineModel;

class UAAddSetTime : public UndoAction
{
public:
    UAAddSetTime(TimelineModel* timeline, std::vector<int> before, std::vector<int> after);
    void HandleUndo() override;

    const std::vector<int>& GetTimesBefore() const { return before; }
    const std::vector<int>& GetTimesAfter() const { return after; }

protected:
    UAAddSetTime(const wxString& type, TimelineModel* timeline, std::vector<int> before, std::vector<int> after);
    // Runs between the layout and the timeline's refresh.
    virtual void prv_AfterLayout() {}

    TimelineModel* timeline;
    std::vector<int> before;
    std::vector<int> after;
};
