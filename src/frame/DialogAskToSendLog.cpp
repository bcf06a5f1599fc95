/*
 * Puts the send-or-not question and reports the answer as the modal result: 0 from Send, 1 from
 * Don't Send. The check box works apart from the buttons: toggling it writes the setting at once
 * through OnCheck, whichever button ends the dialog afterwards.
 */
#include "frame/DialogAskToSendLog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/CloseOnEscape.h"
#include "foundation/GlobalSettings.h"

DialogAskToSendLog::DialogAskToSendLog(wxWindow* parent, bool uncleanExit, wxWindowID id, const wxString& title,
                                       const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style, "dialog")
{
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* text = new wxStaticText(this, wxID_ANY, Message(uncleanExit), wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL, "staticText");
    // Breaks the text at 500 pixels; it has to happen before the fitting size is computed below,
    // which would otherwise be as wide as the longest line.
    text->Wrap(500);
    column->Add(text, 0, wxALL | wxEXPAND, 5);
    column->AddSpacer(10);

    check = new wxCheckBox(this, wxID_ANY, _("Do not ask me this again. (This can be changed later from Edit->Options..)"),
                           wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    // Setting the value in code sends no checkbox event, so the initial tick does not reach the
    // settings by itself.
    check->SetValue(true);
    column->Add(check, 1, wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer(1);
    sendButton = new wxButton(this, wxID_ANY, _("Send"));
    dontSendButton = new wxButton(this, wxID_ANY, _("Don't Send"));
    row->Add(sendButton, 1, wxALL | wxEXPAND, 5);
    row->Add(dontSendButton, 1, wxALL, 5);
    column->Add(row, 1, wxALL | wxEXPAND, 5);
    sendButton->SetDefault();
    // The keyboard starts on the default button: Return sends, as the button shows.
    sendButton->SetFocus();

    check->Bind(wxEVT_CHECKBOX, &DialogAskToSendLog::OnCheck, this);
    sendButton->Bind(wxEVT_BUTTON, &DialogAskToSendLog::OnSend, this);
    dontSendButton->Bind(wxEVT_BUTTON, &DialogAskToSendLog::OnDontSend, this);

    // Escape counts as closing the window: not sending.
    CloseOnEscape(*this);
    SetSizer(column);
    // The dialog keeps the size it is given, but never one that cuts off its controls: with a larger
    // font or a longer translation the buttons would fall below the bottom edge.
    const wxSize fitted = column->ComputeFittingWindowSize(this);
    // Takes the larger value for each direction on its own: a given 400 x 200 with a fitting 520 x
    // 180 becomes 520 x 200.
    const wxSize kept(std::max(size.x, fitted.x), std::max(size.y, fitted.y));
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    SetMinSize(kept);
    SetMaxSize(kept);
    SetSize(kept);
    Layout();
    CentreOnParent();
}

DialogAskToSendLog::~DialogAskToSendLog()
{
    check->Unbind(wxEVT_CHECKBOX, &DialogAskToSendLog::OnCheck, this);
    sendButton->Unbind(wxEVT_BUTTON, &DialogAskToSendLog::OnSend, this);
    dontSendButton->Unbind(wxEVT_BUTTON, &DialogAskToSendLog::OnDontSend, this);
}

wxString DialogAskToSendLog::Message(bool uncleanExit)
{
    const wxString reason = uncleanExit ? _("Tremolan did not close properly last time.")
                                        : _("Tremolan has encountered an error and will now close.");
    // Each piece is a catalog entry of its own, so changing its English text, even the trailing
    // space, loses its translation until the catalogs follow.
    return _("Oops!") + "\n\n" + reason + "\n" + _("Would you like to send a report to Orlo Software? ") +
           _("We would be grateful for your help.") + "\n\n" +
           _("You can change this choice at any time in the Options found at:  Edit->Options..");
}

bool DialogAskToSendLog::DoNotAskAgain() const
{
    // Reads the control itself, so it must be called before the dialog is destroyed.
    return check->GetValue();
}

void DialogAskToSendLog::OnCheck(wxCommandEvent& event)
{
    // The sense is turned round: a ticked "do not ask" stores false for asking, an unticked one
    // stores true.
    GlobalSettings::Instance()->GetAdministrationSettings().SetAskToSendLogs(!event.IsChecked());
}

void DialogAskToSendLog::OnSend(wxCommandEvent&)
{
    // The results 0 and 1 are plain numbers, not toolkit ids such as wxID_OK, so a caller must
    // compare with them directly.
    EndModal(0);
}

void DialogAskToSendLog::OnDontSend(wxCommandEvent&)
{
    EndModal(1);
}
