// The release notes of a version just installed or available, and the web service's notifications.
#pragma once

#include <wx/dialog.h>

class DialogVersionUpdate : public wxDialog
{
public:
    // The update notice.
    DialogVersionUpdate(wxWindow* parent, const wxString& version, const wxString& html, const wxString& text,
                        wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                        long style, bool newVersionAvailable, const wxString& extraMessage);
    // One notification: showHistoryHint adds the history hint and the Dismiss button,
    // offerRemindLater the "Remind Me Later" button.
    DialogVersionUpdate(wxWindow* parent, const wxString& title, const wxString& html, const wxString& plain,
                        int notificationId, int value, bool showHistoryHint, bool offerRemindLater,
                        const wxString& linkUrl, const wxString& linkText, wxWindowID id,
                        const wxPoint& position, const wxSize& size, long style);
    int ShowModal() override;

    bool IsNotification() const { return notification; }
    int GetNotificationId() const { return notificationId; }
    bool OffersRemindLater() const { return offerRemindLater; }

private:
    bool notification = false;
    int notificationId = 0;
    bool offerRemindLater = false;
};
