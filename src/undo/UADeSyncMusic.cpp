/*
 * Holds one copy of the set times and two flags and trades it with the live values on each call,
 * so the same code undoes and redoes.
 */
#include "undo/UADeSyncMusic.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/SetTimes.h"
#include "ensemble/TimelineModel.h"

UADeSyncMusic::UADeSyncMusic(TimelineModel* timeline) : timeline(timeline)
{
    if (!timeline)
        return;
    times = timeline->GetSetTimes();
    useMusicTempo = DrillSetListSingleton::Instance()->GetSetTimes().GetUseMusicTempo();
    recordingSetTimes = timeline->IsRecordingSetTimes();
}

void UADeSyncMusic::HandleUndo()
{
    if (!timeline)
        return;
    // All three live values are read before the first setter can overwrite them.
    std::vector<int> currentTimes = timeline->GetSetTimes();
    const bool currentUse = DrillSetListSingleton::Instance()->GetSetTimes().GetUseMusicTempo();
    const bool currentRecording = timeline->IsRecordingSetTimes();
    timeline->SetSetTimes(std::move(times));
    timeline->SetUseMusicTempo(useMusicTempo);
    timeline->SetRecordingSetTimes(recordingSetTimes);
    // Refills the list given up by the move above, ready for the next call.
    times = std::move(currentTimes);
    useMusicTempo = currentUse;
    recordingSetTimes = currentRecording;
    timeline->CalculateSetAndCount();
    timeline->RefreshCurrentPosition();
}
