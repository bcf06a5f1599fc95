/*
 * Trades the stored font for the roster's.
 */
#include "undo/UAPerformerLabelFont.h"

#include "ensemble/PerformerListSingleton.h"

UAPerformerLabelFont::UAPerformerLabelFont(const wxFont& font) : font(font) {}

void UAPerformerLabelFont::HandleUndo()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // A copy, not a reference: SetLabelFont must not change it before it is stored.
    const wxFont live = roster->GetLabelFont();
    roster->SetLabelFont(font);
    font = live;
}
