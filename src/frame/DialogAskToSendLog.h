// Asks whether to send the log to the maker, after the program did not close properly (the
// unclean-exit form) or when it has to close after an error. The check box "Do not ask me this
// again" writes the settings' ask-to-send-logs flag each time the user toggles it; it starts ticked,
// so the caller takes its state when the dialog has ended (DoNotAskAgain).
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;

class DialogAskToSendLog : public wxDialog
{
public:
    DialogAskToSendLog(wxWindow* parent, bool uncleanExit, wxWindowID id, const wxString& title,
                       const wxPoint& position, const wxSize& size, long style);
    ~DialogAskToSendLog() override;

    // The message: the reason, the question and where the choice can be changed later.
    static wxString Message(bool uncleanExit);
    // The state of "Do not ask me this again" as the dialog shows it.
    bool DoNotAskAgain() const;

private:
    void OnCheck(wxCommandEvent& event);
    void OnSend(wxCommandEvent& event);
    void OnDontSend(wxCommandEvent& event);

    wxCheckBox* check = nullptr;
    wxButton* sendButton = nullptr;
    wxButton* dontSendButton = nullptr;
};
