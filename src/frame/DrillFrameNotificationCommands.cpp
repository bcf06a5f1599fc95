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
    NotificationHistory::SendRequest(ApplicationServices::Instance().GetWebRequestReceiver());
}

void DrillFrame::ShowNotificationHistory(wxWindow* parent, const rapidjson::Value& notifications)
{
    if (!notifications.IsArray() || notifications.Empty())
    {
        PromptService::Instance().ShowMessage(_("No past notifications."), _("Notification History"),
                                              wxOK | wxICON_INFORMATION, nullptr);
        return;
    }
    auto* dialog = new NotificationHistoryDialog(parent, notifications);
    dialog->ShowModal();
    dialog->Destroy();
}
