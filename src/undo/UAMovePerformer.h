// The dots of a group of performers in one subset: positions, forms, dots and labels, with the bull
// pen (which a move in any set can take performers out of). A swap: each HandleUndo puts the
// recorded state back and records the live one in its place. A drag that ends on a form adds that
// form's state and the performers' new dots, so it undoes as one step.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "undo/BullPenRecord.h"
#include "undo/PerformerDotData.h"
#include "undo/UndoAction.h"

class Form;
class PerformerGroup;
class SetRecordChange;
class UAChangeForm;

class UAMovePerformer : public UndoAction
{
public:
    UAMovePerformer();
    UAMovePerformer(int set, int subset, PerformerGroup* group);
    ~UAMovePerformer() override;

    // Records every member of the group that has the subset (every member for subset 0), and the
    // bull pen.
    void SetAll(int set, int subset, PerformerGroup* group);
    // Records, for every recorded member, the form and dot it stands on now.
    void SetNewDotData(PerformerGroup* group);
    // The named performers are about to be given the subset by the edit: their records of the set
    // are recorded as they are. Undo takes the subset from them again, redo gives it back.
    void SetAddedSubset(int set, std::vector<std::string> names);
    // Takes the subset from the performers the edit gave it to (a press withdrawn as it changed
    // nothing): their records of the set are put back as they were without it (splitting a path
    // leaves its parts otherwise than a merge finds them), and they stand where the count puts them.
    void TakeBackAddedSubset(int count);
    // Once the edit (a drag to its release, a paste) is over: records what it left, so that undo
    // and redo keep a label changed since.
    void StepDone() override;
    // Once the edit is over, for an action that records it as a part of another step (the dots of
    // a deleted set): records what it left in the bull pen, so that undo and redo move only the
    // seats the edit changed, not those an undo or redo moved since (StepDone, which records the
    // labels left in the set too, waits for the first undo).
    void BullPenDone() { bullPen.End(); }
    // Holds the state of the form (replacing an earlier one); null drops it.
    void SetFormAction(const std::shared_ptr<Form>& form);
    void HandleUndo() override;
    // Before any undo: every recorded performer still stands where, on the form and dot and with
    // the label that were recorded, and no form's state was added, so the edit changed nothing
    // but the subsets it gave (GetAddedSubset).
    bool ChangesNothing() const;
    const std::vector<std::string>& GetAddedSubset() const { return addedSubset; }

    int GetSet() const { return set; }
    int GetSubset() const { return subset; }
    const std::map<std::string, PerformerDotData>& GetDots() const { return dots; }

private:
    int set = 1;
    int subset = 0;
    std::map<std::string, PerformerDotData> dots;
    std::unique_ptr<UAChangeForm> formAction;
    BullPenRecord bullPen;
    std::vector<std::string> addedSubset;
    // What giving the subset changed in those performers' records of the set.
    std::unique_ptr<SetRecordChange> withoutAddedSubset;
    // The labels were recorded as the edit left them (PerformerDotData::left...).
    bool labelsLeftKnown = false;
    // The edit is in place (the next HandleUndo undoes it).
    bool edited = true;
};
