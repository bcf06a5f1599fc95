/*
 * Clones the prop at construction, and on each undo assigns the clone's contents into the live
 * prop, whose object stays in place with its performer.
 */
#include "undo/UAChangeProp.h"

#include "drill/Performer.h"
#include "models/props/PropBase.h"
#include "undo/UndoHelpers.h"

UAChangeProp::UAChangeProp(const wxString& performerName, const PropBase* prop)
    : UndoAction(wxS("UAChangeProp")), performerName(performerName)
{
    if (!prop)
        return;
    stored.reset(prop->Clone());
    storedMulti = prop->IsMulti();
}

UAChangeProp::~UAChangeProp() = default;

void UAChangeProp::HandleUndo()
{
    // A performer renumbered since (its prop re-created by undo) is not found: nothing changes.
    std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(performerName.utf8_string());
    PropBase* live = performer ? performer->GetProp() : nullptr;
    // storedMulti needs no update after a swap, as this check lets only props of the same kind
    // change places.
    if (!live || !stored || live->IsMulti() != storedMulti)
        return;
    std::unique_ptr<PropBase> kept(live->Clone());
    if (!kept)
        return;
    live->Assign(*stored);
    stored = std::move(kept);
}
