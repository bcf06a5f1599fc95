/*
 * Swaps the timeline and the set list between two snapshots taken around one edit. Capture reads a
 * snapshot, HandleUndo picks one of the two, and prv_Apply writes it back, so a single action
 * serves both directions.
 */
#include "undo/UASyncMusic.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/SetTimes.h"
#include "ensemble/TimelineModel.h"

UASyncMusic::State UASyncMusic::Capture(const TimelineModel& timeline)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    State state;
    state.times = timeline.GetSetTimes();
    state.useMusicTempo = setList->GetSetTimes().GetUseMusicTempo();
    state.msPerCountSet1 = timeline.GetMsPerCountSet1();
    for (int set = 1; set <= setList->GetNumberOfSets(); ++set)
        state.tempos.push_back(setList->GetTempoForSet(set));
    return state;
}

UASyncMusic::UASyncMusic(TimelineModel* timeline, State before, State after)
    : UndoAction(wxS("UndoAction")), timeline(timeline), before(std::move(before)), after(std::move(after))
{
}

void UASyncMusic::HandleUndo()
{
    if (!timeline)
        return;
    // Flipped before the choice: the first call applies before, the second after, and so on in
    // turn.
    undone = !undone;
    prv_Apply(*timeline, undone ? before : after);
}

void UASyncMusic::prv_Apply(TimelineModel& timeline, const State& state)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    timeline.SetSetTimes(state.times);
    timeline.SetUseMusicTempo(state.useMusicTempo);
    timeline.SetMsPerCountSet1(state.msPerCountSet1);
    // Sets added or removed since are left as they are.
    const int sets = std::min(setList->GetNumberOfSets(), static_cast<int>(state.tempos.size()));
    // Sets count from 1 and tempos from 0: set 3 takes tempos[2].
    for (int set = 1; set <= sets; ++set)
        setList->SetTempoForSet(state.tempos[static_cast<size_t>(set - 1)], set);
    // Runs last, once the times, the switch and the tempos are all back.
    timeline.CalculateSetAndCount();
    timeline.RefreshCurrentPosition();
}
