/*
 * Turns one count event into a copy per selected performer and records each write as a child of
 * one compound undo action. WriteToSelection takes the selection and the playback range and calls
 * Write, which creates the action and lets WriteInto fill it. Rewrite later walks the children of
 * such an action to put a changed event at the same places.
 */
#include "ensemble/PerformanceEventWriter.h"

#include <memory>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/CountEvent.h"
#include "ensemble/PerformanceSpread.h"
#include "ensemble/PerformerListSingleton.h"
#include "undo/UACreatePerformerEvent.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoHelpers.h"
#include "undo/UndoSingleton.h"

UAMultipleUndos* PerformanceEventWriter::Write(const PerformanceSpread& spread, const CountEvent& event, Reach reach,
                                               Delay delay)
{
    if (spread.GetSelection() == nullptr)
        return nullptr;
    auto action = std::make_unique<UAMultipleUndos>();
    WriteInto(*action, spread, event, reach, delay);
    return action.release();
}

void PerformanceEventWriter::WriteInto(UAMultipleUndos& action, const PerformanceSpread& spread,
                                       const CountEvent& event, Reach reach, Delay delay)
{
    PerformerGroup* selection = spread.GetSelection();
    if (selection == nullptr)
        return;
    // One working copy serves the whole loop: its delay starts at 0, which Delay::None keeps, and
    // each performer receives a separate clone.
    std::unique_ptr<CountEvent> written(event.Clone());
    written->SetDelay(0.0f);
    wxString model;
    if (reach == Reach::SameModel)
        if (std::shared_ptr<Performer> first = selection->GetPerformerAt(0))
            model = first->GetModelName();
    for (int i = 0; i < selection->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
        if (!performer)
            continue;
        if (reach == Reach::SameModel && performer->GetModelName() != model)
            continue;
        const PerformanceSpread::Placement at = spread.GetPlacement(i);
        if (delay == Delay::Placement)
            written->SetDelay(at.delay);
        // The undo step is built before the event is added, because it has to record what stands
        // at that place before the write.
        action.Add(UACreatePerformerEvent::ForWrite(at.set, at.count, performer, *written));
        performer->AddCountEvent(at.set, at.count, written->Clone());
    }
}

void PerformanceEventWriter::Rewrite(UAMultipleUndos& action, const CountEvent& event)
{
    for (int i = 0; i < action.GetCount(); ++i)
    {
        auto* step = dynamic_cast<UACreatePerformerEvent*>(action.GetChild(i));
        // Children that are not event writes, hold no event or hold one of another type are left
        // as they are.
        if (step == nullptr || step->GetEvent() == nullptr || step->GetEvent()->GetType() != event.GetType())
            continue;
        std::unique_ptr<CountEvent> written(event.Clone());
        // The recorded delay is read before SetEvent replaces the event it comes from.
        written->SetDelay(step->GetEvent()->GetDelay());
        step->SetEvent(*written);
        for (const std::string& name : step->GetNames())
            if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name))
                performer->AddCountEvent(step->GetSet(), step->GetCount(), written->Clone());
    }
}

bool PerformanceEventWriter::WriteToSelection(const CountEvent& event, Reach reach, Delay delay)
{
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    if (selection == nullptr)
        return false;
    // The selection was checked above, so Write returns an action here, even if it has no
    // children.
    UAMultipleUndos* action = Write(PerformanceSpread::FromPlaybackRange(selection), event, reach, delay);
    DrillSetListSingleton::Instance()->RefreshTimeline();
    UndoSingleton::Instance()->AddUndo(action);
    return true;
}
