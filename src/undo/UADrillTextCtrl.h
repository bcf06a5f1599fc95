// A text box of the print layout added, deleted or edited. As an add-remove action it flips absent
// (the box is out of its subset now) on every HandleUndo; as an edit it swaps the box's look (font,
// rectangle, handles, font size, not its text) with the live box.
#pragma once

#include "drill/DrillTextCtrlObj.h"
#include "undo/UndoAction.h"

class DrillLocation;

class UADrillTextCtrl : public UndoAction
{
public:
    UADrillTextCtrl(const DrillTextCtrlObj& box, int set, int subset, bool addRemove, bool absent);
    UADrillTextCtrl(const DrillTextCtrlObj& box, const DrillLocation& location, bool addRemove, bool absent);
    void HandleUndo() override;

private:
    DrillTextCtrlObj stored;
    int set;
    int subset;
    bool addRemove;
    bool absent;
};
