// The release notes of a version just installed or available, and the web service's notifications.
#pragma once

#include <wx/dialog.h>

class DialogVersionUpdate : public wxDialog
{
public:
    DialogVersionUpdate(wxWindow* parent, const wxString& version, const wxString& html, const wxString& text,
                        wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                        long style, bool newVersionAvailable, const wxString& extraMessage);
    int ShowModal() override;
};
