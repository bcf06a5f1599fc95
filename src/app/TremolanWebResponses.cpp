// The application object's handling of the web service's answers: the shared request helpers,
// dispatch by request id and the notification history's answer.
#include <memory>

#include <rapidjson/document.h>
#include <wx/app.h>

#include "app/Tremolan.h"
#include "app/TremolanWebSupport.h"
#include "foundation/Json.h"
#include "frame/DrillFrame.h"
#include "frame/NotificationHistory.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace tremolanweb_impl
{
// Answers nest a few levels; anything deeper is refused before it is built.
constexpr int kMaxAnswerDepth = 32;
} // namespace tremolanweb_impl

namespace tremolanweb
{
bool SendRequest(const wxString& url, int requestId)
{
    wxEvtHandler* receiver = Tremolan::GetWebRequestReceiver();
    return receiver != nullptr &&
           HttpClient::Instance().Get(receiver, url.ToStdString(wxConvUTF8), requestId, Tremolan::WebOptions());
}

wxString FailureText(const zeq::http::HttpResponse& response)
{
    return wxString::Format("%s (%s)", zeq::http::FailureName(response.failure), wxString::FromUTF8(response.error));
}

bool ParseAnswer(const zeq::http::HttpResponse& response, const char* where, const char* parseMessage,
                 rapidjson::Document& answer)
{
    std::string error;
    if (zeq::json::ParseLimited(response.body, answer, tremolanweb_impl::kMaxAnswerDepth, error))
        return true;
    ZLOG_ERROR(where, "%s (%s)", parseMessage, wxString::FromUTF8(error));
    return false;
}

DrillFrame* CurrentFrame()
{
    if (DrillFrame::IsShutdownDone())
        return nullptr;
    DrillFrame* frame = DrillFrame::GetFrame();
    return frame != nullptr && !frame->IsBeingDeleted() ? frame : nullptr;
}

wxString TextMember(const rapidjson::Value& object, const char* key)
{
    const rapidjson::Value* member = zeq::json::Member(object, key);
    return member != nullptr && member->IsString() ? zeq::json::TextOf(*member) : wxString();
}
} // namespace tremolanweb

// One clock for every request that carries a time (the history's too).
void Tremolan::SetClock(Clock clock)
{
    NotificationHistory::SetClock(std::move(clock));
}

wxDateTime Tremolan::Now()
{
    return NotificationHistory::Now();
}

zeq::http::HttpOptions Tremolan::WebOptions()
{
    zeq::http::HttpOptions options;
    options.caFile = GetConfigValue("HTTP_CA_FILE").ToStdString(wxConvUTF8);
    return options;
}

wxEvtHandler* Tremolan::GetWebRequestReceiver()
{
    static wxEvtHandler* boundTo = nullptr;
    wxEvtHandler* app = wxTheApp;
    if (app != nullptr && app != boundTo)
    {
        app->Bind(EVT_HTTP_COMPLETED, &Tremolan::OnWebRequestComplete);
        boundTo = app;
    }
    return app;
}

void Tremolan::OnWebRequestComplete(wxThreadEvent& event)
{
    // The shutdown cancels the requests in flight, but an answer that ended just before is queued
    // already, and would be handled once the main window has gone: every answer is dropped from
    // the shutdown's start on, and no window opens.
    if (DrillFrame::IsShutdownBegun())
    {
        ZLOG_STATUS("Tremolan::OnWebRequestComplete", "The program is shutting down: web answer %d dropped",
                    event.GetId());
        return;
    }
    // An answer may open a dialog, and one opened inside a yield that lets no user input through
    // (the camera wait after the wizard) would never take a click: the answer waits for its end.
    // Nor does it open a dialog inside the work on the drill's files, which would stop under it,
    // or before a close that waits to run or has just been asked for: the close goes first. An
    // answer that opens a window of its own (the new version's offer, a notification, the
    // release notes, the history) also waits until no other dialog is open, as start-up's dialogs
    // do; the download's end, whose progress window is up, only for the rest.
    if (DrillFrame* frame = tremolanweb::CurrentFrame();
        frame != nullptr &&
        (event.GetId() == kDownloadRequestId
             ? DrillFrame::IsUserInputHeldBack() || frame->IsCloseHeld() || frame->IsDocumentWorkRunning()
             : !DrillFrame::CanOpenDialogNow()))
    {
        ZLOG_STATUS("Tremolan::OnWebRequestComplete", "Web answer %d waits until no dialog is open", event.GetId());
        std::shared_ptr<wxThreadEvent> later(static_cast<wxThreadEvent*>(event.Clone()));
        frame->WhenNoDialogIsOpen([later] { OnWebRequestComplete(*later); });
        return;
    }
    const auto response = event.GetPayload<zeq::http::HttpResponse>();
    ZLOG_DEBUG("Tremolan::OnWebRequestComplete", "webrequest ID %d", event.GetId());
    switch (event.GetId())
    {
    case kUpdateRequestId:
        prv_HandleCheckForUpdateResponse(response);
        break;
    case kReleaseNotesRequestId:
        prv_HandleVersionUpdatesResponse(response);
        break;
    case kNotificationsRequestId:
        prv_HandleNotificationsResponse(response);
        break;
    case NotificationHistory::kRequestId:
        prv_HandleNotificationHistoryResponse(response);
        break;
    case kDownloadRequestId:
        prv_OnUpdateDownloadState(response);
        break;
    default:
        ZLOG_WARNING("Tremolan::OnWebRequestComplete", "Unknown request id %d", event.GetId());
        break;
    }
}

void Tremolan::prv_HandleNotificationHistoryResponse(const zeq::http::HttpResponse& response)
{
    // The user asked for the history: a failure is told to them as well as logged.
    const auto tell = [](const wxString& reason)
    {
        if (DrillFrame* frame = tremolanweb::CurrentFrame())
            DrillFrame::ShowNotificationHistoryFailure(frame, reason);
    };
    if (!response.Succeeded())
    {
        ZLOG_ERROR("Tremolan::prv_HandleNotificationHistoryResponse",
                   "Tremolan::prv_HandleNotificationHistoryResponse - Error fetching history: %s",
                   tremolanweb::FailureText(response));
        tell(_("The web service could not be reached:") + " " + tremolanweb::FailureText(response));
        return;
    }
    rapidjson::Document answer;
    std::string error;
    if (!zeq::json::ParseLimited(response.body, answer, tremolanweb_impl::kMaxAnswerDepth, error))
    {
        ZLOG_ERROR("Tremolan::prv_HandleNotificationHistoryResponse",
                   "Notification history answer unreadable: %s", wxString::FromUTF8(error));
        tell(_("The web service's answer could not be read."));
        return;
    }
    const rapidjson::Value* notifications = zeq::json::Member(answer, "notifications");
    if (notifications == nullptr)
    {
        ZLOG_ERROR("Tremolan::prv_HandleNotificationHistoryResponse",
                   "Notification history answer has no notifications");
        tell(_("The web service's answer could not be read."));
        return;
    }
    DrillFrame* frame = DrillFrame::GetFrame();
    if (frame == nullptr || DrillFrame::IsShutdownDone())
        return;
    DrillFrame::ShowNotificationHistory(frame, *notifications);
}
