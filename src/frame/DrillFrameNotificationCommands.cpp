// The notification history command and the dialog its answer opens.
#include "frame/DrillFrame.h"

#include <rapidjson/document.h>

#include "frame/ApplicationServices.h"
#include "frame/NotificationHistory.h"
#include "frame/NotificationHistoryDialog.h"
#include "platform/Log.h"
#include "platform/PromptService.h"

void DrillFrame::OnNotificationHistory(wxCommandEvent&)
{
    ZLOG_STATUS("DrillFrame::OnNotificationHistory",
                "DrillFrame::OnNotificationHistory - Fetching history from server");
    // Only a request that could not be made is reported here; after a successful call the handler
    // returns without showing any history.
    if (!NotificationHistory::SendRequest(ApplicationServices::Instance().GetWebRequestReceiver()))
        ShowNotificationHistoryFailure(this, _("The request to the web service could not be made."));
}

void DrillFrame::ShowNotificationHistoryFailure(wxWindow* parent, const wxString& reason)
{
    PromptService::Instance().ShowMessage(_("The notification history could not be fetched.") + "\n" + reason,
                                          _("Notification History"), wxOK | wxICON_ERROR, parent);
}

void DrillFrame::ShowNotificationHistory(wxWindow* parent, const rapidjson::Value& notifications)
{
    // IsArray is asked first because rapidjson's Empty asserts on a value that is not an array. A
    // null, an object and an empty array thus all end in the same message.
    if (!notifications.IsArray() || notifications.Empty())
    {
        PromptService::Instance().ShowMessage(_("No past notifications."), _("Notification History"),
                                              wxOK | wxICON_INFORMATION, nullptr);
        return;
    }
    // ShowModal returns once the dialog has closed, so the notifications must stay alive until
    // then. Closing only hides a modal dialog; Destroy frees it.
    auto* dialog = new NotificationHistoryDialog(parent, notifications);
    dialog->ShowModal();
    dialog->Destroy();
}
