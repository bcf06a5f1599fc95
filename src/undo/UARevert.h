// Performers reverted to the drill of an earlier (or later) location by the Revert To tool. A flag
// action: reverted says that the revert is in the drill now.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "drill/DrillLocation.h"
#include "undo/UAMultipleUndos.h"

class PerformerGroup;

class UARevert : public UndoAction
{
public:
    // start: the location reverted to; end: the current location.
    UARevert(const DrillLocation& start, const DrillLocation& end, PerformerGroup* group, bool stepThrough);
    void HandleUndo() override;

    int GetRecordedSubsets() const { return subsetChanges ? subsetChanges->GetCount() : 0; }

private:
    void prv_Record(PerformerGroup* group);

    std::vector<std::string> names;
    bool stepThrough;
    bool reverted = true;
    DrillLocation start;
    DrillLocation end;
    std::unique_ptr<UAMultipleUndos> subsetChanges;
    std::unique_ptr<UAMultipleUndos> dots;
    // Members that lacked a visited subset: they lose it again on undo.
    std::vector<std::pair<std::vector<std::string>, DrillLocation>> missingSubsets;
};
