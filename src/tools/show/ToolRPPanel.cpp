/*
 * Lets the user type or spin an angle for a pending path rotation and then commit it. Input goes
 * to the owning ToolRotatePath, and UpdateToolDisplay reads the angle back from the tool's handle,
 * so the handle and not the spin control holds the true value. Handlers look the tool up on each
 * call and skip it when there is none.
 */
#include "tools/show/ToolRPPanel.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "tools/ToolSingleton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "tools/show/ToolRotatePath.h"
#include "tools/DisabledWhilePlaying.h"

wxBEGIN_EVENT_TABLE(ToolRPPanel, ToolPanel)
    EVT_BUTTON(ToolRPPanel::kPerform, ToolRPPanel::OnButtonPerformRotation)
    EVT_SPINCTRL(ToolRPPanel::kAngle, ToolRPPanel::OnSpinAngle)
    EVT_TEXT_ENTER(ToolRPPanel::kAngle, ToolRPPanel::OnTextEnterAngle)
wxEND_EVENT_TABLE()

ToolRPPanel::ToolRPPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    CreateSection0(_("Rotate"));
    wxSizer* section = sectionSizer[0];
    section->Add(new myStaticText(this, wxID_ANY, _("Rotate Selection:")), 0, wxRIGHT | wxTOP | wxBOTTOM, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The range allows three full turns either way (3 x 360 = 1080). wxTE_PROCESS_ENTER is needed
    // for the EVT_TEXT_ENTER entry to fire.
    angle = new mySpinCtrl(this, kAngle, wxEmptyString, wxDefaultPosition, wxSize(60, 20),
                           wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER, -1080, 1080, 0);
    row->Add(angle, 0, wxALL, 5);
    row->Add(new myStaticText(this, wxID_ANY, _("Degrees")), 0, wxALIGN_CENTRE_VERTICAL);
    section->Add(row, 0, wxALIGN_CENTRE_HORIZONTAL);
    section->Add(new myPropertiesButton(this, kPerform, _("Perform Rotation")), 0, wxALIGN_CENTRE_HORIZONTAL | wxALL,
                 5);
    LayoutSections();
}

// Null when no tool is attached or it is of another type, so callers must test the result.
ToolRotatePath* ToolRPPanel::prv_Tool() const
{
    return dynamic_cast<ToolRotatePath*>(tool);
}

void ToolRPPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    ToolRotatePath* owner = prv_Tool();
    const bool pending = owner != nullptr && owner->HasPendingRotations();
    EnableSection(0, pending);
    if (!pending)
        return;
    // The cast drops the fraction: a dragged angle of 44.9 shows as 44, while the handle keeps
    // 44.9 until the user enters a new value here.
    angle->SetValue(static_cast<int>(owner->GetHandle().GetAngle()));
    Refresh(false);
    Update();
}

void ToolRPPanel::OnSpinAngle(wxSpinEvent&)
{
    if (ToolRotatePath* owner = prv_Tool())
        owner->SetAngle(static_cast<float>(angle->GetValue()));
    UpdateToolDisplay();
}

void ToolRPPanel::OnTextEnterAngle(wxCommandEvent& event)
{
    event.StopPropagation();
    // OnSpinAngle ignores its event and reads the control, so an empty event is enough.
    wxSpinEvent spin;
    OnSpinAngle(spin);
}

void ToolRPPanel::OnButtonPerformRotation(wxCommandEvent&)
{
    if (ToolRotatePath* owner = prv_Tool())
        owner->PerformRotation();
    ToolSingleton::PostCommandToFrame(0);
}
