// Asks whether to send the log after the program did not close properly (mode 1).
#pragma once

#include <wx/dialog.h>

class DialogAskToSendLog : public wxDialog
{
public:
    DialogAskToSendLog(wxWindow* parent, int mode, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style);
    // 0 for Send, 1 for Don't Send.
    int ShowModal() override;
};
