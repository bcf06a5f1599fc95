/*
 * Finds the performer by name and exchanges its colour with the stored one, so undo and redo are
 * the same call.
 */
#include "undo/UAPerformerColour.h"

#include "drill/Performer.h"
#include "undo/UndoHelpers.h"

UAPerformerColour::UAPerformerColour(const std::shared_ptr<Performer>& performer)
{
    if (!performer)
        return;
    performer->GetColour(colour);
    name = performer->GetName();
}

void UAPerformerColour::HandleUndo()
{
    std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
    if (!performer)
        return;
    wxColour live;
    // Read before SetColour overwrites it.
    performer->GetColour(live);
    performer->SetColour(colour);
    colour = live;
}
