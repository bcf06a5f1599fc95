/*
 * Builds a column of buttons, one for each drill path accepted, and uses the window id of each
 * button to carry its list index. A click ends the modal run with that id, so no separate table of
 * choices is kept.
 */
#include "app/DialogProductionChoice.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "drill/ProductionSegment.h"

DialogProductionChoice::DialogProductionChoice(wxWindow* parent, const std::vector<ProductionSegment>& productions,
                                               wxWindowID id, const wxString& title, const wxPoint& position,
                                               const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style, "DialogProductionChoice")
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    int height = 0;
    for (std::size_t i = 0; i < productions.size(); ++i)
    {
        const wxString path = productions[i].GetDrillPath();
        // Skipped entries still use up their index: with a.drl, b.txt and c.drl the buttons get
        // ids 0 and 2, and the height comes to 240.
        if (!path.EndsWith(".drl"))
            continue;
        height += 120;
        auto* button = new wxButton(this, int(i), _("Load Production: ") + path, wxDefaultPosition,
                                    wxSize(wxDefaultCoord, 100));
        column->Add(button, 0, wxALL | wxEXPAND, 5);
        button->Bind(wxEVT_BUTTON, &DialogProductionChoice::OnChoose, this);
    }
    SetSize(600, height);
    SetSizer(column);
    // The size was set before the sizer, so the buttons need this call to be placed.
    Layout();
    CentreOnParent(wxBOTH);
}

void DialogProductionChoice::OnChoose(wxCommandEvent& event)
{
    EndModal(event.GetId());
}
