// The arc tool (814): a press on the field while creating makes an arc form whose points lie at
// the press, the drag that follows draws it out as a half circle to the pointer, and the release
// ends the creation; its panel edits the current arc's dots, interval, sides and locks.
#pragma once

#include "tools/forms/ToolForm.h"

class ToolFormArc : public ToolForm
{
public:
    static constexpr int kToolId = 814;

    // Opens in creation mode.
    ToolFormArc();
    ~ToolFormArc() override;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    // Creates the arc at the press; true in every case.
    bool LeftMouseDown(const VECTOR3& point) override;
    // Drags the new arc's end point.
    void OnMouseMotion(const VECTOR3& point) override;
    // Ends the creation.
    void OnMouseUp(const VECTOR3& point) override;
};
