/*
 * Builds a modal question with three buttons and turns each way of answering it into a modal
 * result. The constructor lays out the controls, fits and centres the dialog, then binds the
 * handlers. Escape goes through Close and so through OnClose, which gives the same result as the
 * No button.
 */
#include "widgets/DialogOverwrite.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/CloseOnEscape.h"

DialogOverwrite::DialogOverwrite(wxWindow* parent, const wxString& message, wxWindowID id, const wxString& title,
                                 long style, const wxPoint& position, const wxSize& size)
    : wxDialog(parent, id, title, position, size, style, "dialog")
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* warning = new wxStaticText(this, wxID_ANY, _("Warning!"), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    column->Add(warning, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    column->Add(0, 20);
    auto* text = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL,
                                  "staticText");
    column->Add(text, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    // This stretching spacer takes up spare height, so the buttons stay at the bottom when the
    // dialog is taller than its contents.
    column->Add(0, 0, 1, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    yes = new wxButton(this, wxID_ANY, _("Yes"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    row->Add(yes, 0, wxALL, 5);
    no = new wxButton(this, wxID_ANY, _("No"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
    row->Add(no, 0, wxALL, 5);
    yesToAll = new wxButton(this, wxID_ANY, _("Yes To All"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "button");
    row->Add(yesToAll, 0, wxALL, 5);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);

    SetSizerAndFit(column);
    Layout();
    CentreOnParent(wxBOTH);

    // The three buttons have automatic ids, so each handler is bound on its button rather than
    // through an event table.
    yes->Bind(wxEVT_BUTTON, &DialogOverwrite::OnYes, this);
    no->Bind(wxEVT_BUTTON, &DialogOverwrite::OnNo, this);
    yesToAll->Bind(wxEVT_BUTTON, &DialogOverwrite::OnYesToAll, this);
    Bind(wxEVT_CLOSE_WINDOW, &DialogOverwrite::OnClose, this);
    CloseOnEscape(*this);
}

DialogOverwrite::~DialogOverwrite()
{
    // The child buttons still exist here; the base class destroys them after this body has run.
    yes->Unbind(wxEVT_BUTTON, &DialogOverwrite::OnYes, this);
    no->Unbind(wxEVT_BUTTON, &DialogOverwrite::OnNo, this);
    yesToAll->Unbind(wxEVT_BUTTON, &DialogOverwrite::OnYesToAll, this);
    Unbind(wxEVT_CLOSE_WINDOW, &DialogOverwrite::OnClose, this);
}

void DialogOverwrite::OnYes(wxCommandEvent&)
{
    EndModal(wxID_YES);
}

void DialogOverwrite::OnNo(wxCommandEvent&)
{
    EndModal(wxID_NO);
}

void DialogOverwrite::OnYesToAll(wxCommandEvent&)
{
    EndModal(wxID_YESTOALL);
}

void DialogOverwrite::OnClose(wxCloseEvent& event)
{
    // EndModal is valid only while ShowModal runs. Shown without it, the dialog leaves the event
    // to the toolkit's default close handling.
    if (!IsModal())
    {
        event.Skip();
        return;
    }
    EndModal(wxID_NO);
}
