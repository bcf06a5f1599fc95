/*
 * Sets the visibility of performers looked up by name on each call, skipping names not found, then
 * has the performer list update its hidden flag.
 */
#include "undo/UAHide.h"

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "undo/UndoHelpers.h"

UAHide::UAHide(PerformerGroup* group, bool showNext) : names(zeq::undo::NamesOfGroup(group)), showNext(showNext) {}

void UAHide::HandleUndo()
{
    for (const std::string& name : names)
        if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name))
            performer->SetVisible(showNext);
    PerformerListSingleton::Instance()->UpdateHiddenFlag();
    showNext = !showNext;
}
