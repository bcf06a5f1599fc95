/*
 * Exchanges a performer's label direction and length in one subset with the stored pair, finding
 * the performer by name on each call.
 */
#include "undo/UAPerformerLabel.h"

#include "drill/Performer.h"
#include "undo/UndoHelpers.h"

UAPerformerLabel::UAPerformerLabel(const std::shared_ptr<Performer>& performer, int set, int subset)
    : set(set), subset(subset)
{
    if (!performer)
        return;
    direction = performer->GetLabelDirection(set, subset);
    length = performer->GetLabelLength(set, subset);
    name = performer->GetName();
}

void UAPerformerLabel::HandleUndo()
{
    std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
    if (!performer)
        return;
    // Both live values are read before SetLabel, which replaces them together.
    const VECTOR2 liveDirection = performer->GetLabelDirection(set, subset);
    const float liveLength = performer->GetLabelLength(set, subset);
    performer->SetLabel(direction, length, set, subset);
    direction = liveDirection;
    length = liveLength;
}
