// The circle tool (812): a press on the field while creating makes a circle form of radius 0 at
// the snapped point (its centre), and the drag that follows draws the radius point out through the
// set list's form drag; its panel edits the current circle's dots, interval, radius, sides and
// locks.
#pragma once

#include "tools/forms/ToolForm.h"

class ToolFormCircle : public ToolForm
{
public:
    static constexpr int kToolId = 812;

    // Opens in creation mode.
    ToolFormCircle();
    ~ToolFormCircle() override;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    // Creates the circle at the press; true in every case.
    bool LeftMouseDown(const VECTOR3& point) override;
};
