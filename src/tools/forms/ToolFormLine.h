// The line tool (811): a press on the field while creating makes a line form of one dot at the
// snapped point, and the drag that follows draws its end point out through the set list's form
// drag; its panel edits the current line's dots, interval, length and locks.
#pragma once

#include "tools/forms/ToolForm.h"

class ToolFormLine : public ToolForm
{
public:
    static constexpr int kToolId = 811;

    // Opens in creation mode.
    ToolFormLine();
    ~ToolFormLine() override;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    // Creates the line at the press; true in every case.
    bool LeftMouseDown(const VECTOR3& point) override;
};
