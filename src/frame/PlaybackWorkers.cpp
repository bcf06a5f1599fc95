#include "frame/PlaybackWorkers.h"

#include "ensemble/PerformerListSingleton.h"
#include "ensemble/ThreadCountEvent.h"
#include "timeline/DrillMediaCtrl.h"

void PlaybackWorkers::StopAndJoin()
{
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    performers->StopPlayback();
    performers->SetPlaying(false);
    // The music player joins its waiting delayed start as it goes.
    DrillMediaCtrl::DestroyInstance();
    ThreadCountEvent::StopAll();
}
