// Asks whether an existing file may be replaced: Yes (wxID_YES), No (wxID_NO) or Yes To All
// (wxID_YESTOALL; the caller then overwrites the remaining files without asking). Closing it by
// its close box or Escape answers No, so a dismissed question never overwrites a file.
#pragma once

#include <wx/dialog.h>

class wxButton;

class DialogOverwrite : public wxDialog
{
public:
    // The message is shown centred and unwrapped; the dialog is sized to fit its controls (size
    // only applies until then) and centred on its parent.
    DialogOverwrite(wxWindow* parent, const wxString& message, wxWindowID id, const wxString& title, long style,
                    const wxPoint& position, const wxSize& size);
    ~DialogOverwrite() override;

private:
    void OnYes(wxCommandEvent& event);
    void OnNo(wxCommandEvent& event);
    void OnYesToAll(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxButton* yes = nullptr;
    wxButton* no = nullptr;
    wxButton* yesToAll = nullptr;
};
