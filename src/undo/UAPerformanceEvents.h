// Every count event of a group of performers within a range of locations, recorded so that a
// deleted set can have its events back. The first HandleUndo adds them again, the next removes them.
#pragma once

#include <memory>

#include "drill/DrillLocation.h"
#include "undo/UAMultipleUndos.h"

class PerformerGroup;

class UAPerformanceEvents : public UndoAction
{
public:
    UAPerformanceEvents(const DrillLocation& start, const DrillLocation& end, PerformerGroup* group);
    ~UAPerformanceEvents() override;
    void HandleUndo() override;

    int GetEventCount() const { return events ? events->GetCount() : 0; }

private:
    void prv_Record(PerformerGroup* group);

    // The range, ordered so that the start is not after the end.
    DrillLocation start;
    DrillLocation end;
    std::unique_ptr<UAMultipleUndos> events;
};
