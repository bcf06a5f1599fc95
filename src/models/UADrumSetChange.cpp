/*
 * Exchanges the recorded drum images with the set's current ones, so each call reverses the last.
 */
#include "models/UADrumSetChange.h"

UADrumSetChange::UADrumSetChange(DrumSet* set) : drumSet(set), info(set) {}

void UADrumSetChange::HandleUndo()
{
    DrumSet* set = drumSet.get();
    if (set == nullptr)
        return;
    const DrumSetInfo current(set);
    info.ApplyTo(set);
    info = current;
}
