// An edit of the drum-set editor (a texture loaded for a drum, the preview's instrument changed):
// a swap of the set's four drum images. The set is held weakly: once it is deleted, undo and redo
// do nothing.
#pragma once

#include <wx/weakref.h>

#include "models/DrumSet.h"
#include "models/DrumSetInfo.h"
#include "undo/UndoAction.h"

class UADrumSetChange : public UndoAction
{
public:
    explicit UADrumSetChange(DrumSet* drumSet);
    void HandleUndo() override;

private:
    wxWeakRef<DrumSet> drumSet;
    DrumSetInfo info;
};
