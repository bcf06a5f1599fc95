/*
 * Builds a one-section panel with two buttons whose clicks reach the tool the panel holds through
 * the event table. Both handlers test the tool for null first, so without one a click does
 * nothing.
 */
#include "tools/print/ToolPAPanel.h"

#include "foundation/WindowServices.h"
#include "widgets/myPropertiesButton.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/print/ToolPrintArrow.h"

wxBEGIN_EVENT_TABLE(ToolPAPanel, ToolPanel)
    EVT_BUTTON(ToolPAPanel::kNewArrow, ToolPAPanel::OnButtonNewArrow)
    EVT_BUTTON(wxID_DELETE, ToolPAPanel::OnButtonDelete)
wxEND_EVENT_TABLE()

ToolPAPanel::ToolPAPanel(wxWindow* parent) : ToolPanelOf(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    CreateSection0(_("Create + Edit"));
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    sectionSizer[0]->Add(new myPropertiesButton(this, kNewArrow, _("New Arrow")), 0, centred, 5);
    sectionSizer[0]->Add(new myPropertiesButton(this, wxID_DELETE, _("Delete")), 0, centred, 5);
    LayoutSections();
}

void ToolPAPanel::OnButtonNewArrow(wxCommandEvent&)
{
    if (tool != nullptr)
        tool->Arm();
}

void ToolPAPanel::OnButtonDelete(wxCommandEvent&)
{
    // DeleteArrow runs only with a tool present, and the view is redrawn only when it returns
    // true.
    if (tool != nullptr && tool->DeleteArrow())
        WindowServices::Instance().RefreshDrillView();
}
