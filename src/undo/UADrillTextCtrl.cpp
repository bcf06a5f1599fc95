/*
 * Replays a text box step on the subset found by its set and subset number, looked up afresh on
 * each HandleUndo. The box is matched by the id of the stored copy, so no pointer to a live box is
 * kept between calls. An add-remove step adds or removes that copy, while an edit swaps it with
 * the live box and refreshes the print page.
 */
#include "undo/UADrillTextCtrl.h"

#include <wx/textctrl.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSet.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/Log.h"
#include "undo/UndoHelpers.h"

UADrillTextCtrl::UADrillTextCtrl(const DrillTextCtrlObj& box, int set, int subset, bool addRemove, bool absent)
    : stored(box), set(set), subset(subset), addRemove(addRemove), absent(absent)
{
}

UADrillTextCtrl::UADrillTextCtrl(const DrillTextCtrlObj& box, const DrillLocation& location, bool addRemove,
                                 bool absent)
    : UADrillTextCtrl(box, location.GetSet(), location.GetSubset(), addRemove, absent)
{
}

void UADrillTextCtrl::HandleUndo()
{
    DrillSet* drillSet = zeq::undo::FindSet(set);
    Subset* target = (drillSet && drillSet->IsValidSubset(subset)) ? drillSet->GetSubset(subset) : nullptr;
    if (addRemove)
    {
        if (target)
        {
            if (absent)
            {
                target->AddTextCtrl(DrillTextCtrlObj(stored));
            }
            else
            {
                // The editor is reached through the live box, so it is hidden before the box is
                // removed.
                if (DrillTextCtrlObj* live = target->GetTextCtrl(stored.GetId()))
                    if (TextBoxEditor* editor = live->GetEditor())
                        editor->Hide();
                target->RemoveTextCtrl(stored.GetId());
            }
        }
        absent = !absent;
        return;
    }

    DrillTextCtrlObj* live = target ? target->GetTextCtrl(stored.GetId()) : nullptr;
    // Returning here leaves stored as it was, so a later call can still apply it.
    if (!live)
    {
        ZLOG_ERROR("UADrillTextCtrl::HandleUndo", "text box %i of set %i, subset %i does not exist", stored.GetId(), set,
                   subset);
        return;
    }
    const DrillTextCtrlObj kept(*live);
    *live = stored;
    stored = kept;
    zeq::undo::RefreshPrintPageTextBoxes("UADrillTextCtrl::HandleUndo");
}
