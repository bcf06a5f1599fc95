/*
 * Exchanges the recorded flag state with the current one, so each call reverses the last.
 */
#include "models/UAFlagChange.h"

UAFlagChange::UAFlagChange(Flag* edited) : flag(edited), info(edited) {}

void UAFlagChange::HandleUndo()
{
    Flag* edited = flag.get();
    if (edited == nullptr)
        return;
    const FlagInfo current(edited);
    info.ApplyTo(edited);
    info = current;
}
