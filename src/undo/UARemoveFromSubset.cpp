/*
 * Takes performers out of a subset or gives it back to them, in turn, with dots holding their dots
 * there and records their data of the set. The constructor opens records before the step, StepDone
 * closes it after, and each HandleUndo makes its own change between Leave and Arrive.
 */
#include "undo/UARemoveFromSubset.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "undo/SetRecordChange.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoHelpers.h"

UARemoveFromSubset::UARemoveFromSubset(int set, int subset, PerformerGroup* group, bool removed)
    : names(zeq::undo::NamesOfGroup(group)), removed(removed), set(set), subset(subset),
      dots(std::make_unique<UAMovePerformer>()), records(std::make_unique<SetRecordChange>())
{
    if (!removed)
    {
        // A tool that gives the performers the subset may make the action first: their records
        // without it are kept.
        std::vector<std::string> lacking = names;
        std::erase_if(lacking,
                      [set, subset](const std::string& name)
                      {
                          std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
                          return !performer || performer->HasSubset(set, subset);
                      });
        records->Begin(lacking, set, set, false);
        // dots stays empty here: the first HandleUndo takes the removing branch, which fills it.
        return;
    }
    // Only the performers that have the subset leave it: undo gives it back to them alone.
    std::erase_if(names,
                  [set, subset](const std::string& name)
                  {
                      std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
                      return !performer || !performer->HasSubset(set, subset);
                  });
    // Built from the filtered names, so dots and records cover the same performers.
    std::unique_ptr<PerformerGroup> leaving = zeq::undo::GroupOfNames(names);
    dots->SetAll(set, subset, leaving.get());
    records->Begin(names, set, set, false);
}

UARemoveFromSubset::~UARemoveFromSubset() = default;

void UARemoveFromSubset::StepDone()
{
    if (!records->IsEnded())
        records->End();
}

void UARemoveFromSubset::HandleUndo()
{
    // Closes records if the caller has not; once it is ended, StepDone does nothing.
    StepDone();
    records->Leave();
    std::unique_ptr<PerformerGroup> group = zeq::undo::GroupOfNames(names);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (removed)
    {
        const int count = DrillSetListSingleton::Instance()->GetSetCountForSubset(set, subset, 0);
        // The subset is given back first, as the dots are then put into it.
        roster->AddGroupToSubset(set, subset, count, group.get());
        dots->HandleUndo();
    }
    else
    {
        // Recorded anew before the removal, so dots moved since the last step come back too.
        dots = std::make_unique<UAMovePerformer>(set, subset, group.get());
        roster->RemoveGroupFromSubset(group.get(), set, subset);
    }
    records->Arrive();
    removed = !removed;
}
