// The application object's handling of the web service's answers: dispatch by request id and the
// notification history's answer.
#include <rapidjson/document.h>
#include <wx/app.h>

#include "app/Tremolan.h"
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
    const auto response = event.GetPayload<zeq::http::HttpResponse>();
    switch (event.GetId())
    {
    case NotificationHistory::kRequestId:
        prv_HandleNotificationHistoryResponse(response);
        break;
    default:
        ZLOG_WARNING("Tremolan::OnWebRequestComplete", "Unknown request id %d", event.GetId());
        break;
    }
}

void Tremolan::prv_HandleNotificationHistoryResponse(const zeq::http::HttpResponse& response)
{
    if (!response.Succeeded())
    {
        ZLOG_ERROR("Tremolan::prv_HandleNotificationHistoryResponse",
                   "Notification history request failed: %s (%s)", zeq::http::FailureName(response.failure),
                   wxString::FromUTF8(response.error));
        return;
    }
    rapidjson::Document answer;
    std::string error;
    if (!zeq::json::ParseLimited(response.body, answer, tremolanweb_impl::kMaxAnswerDepth, error))
    {
        ZLOG_ERROR("Tremolan::prv_HandleNotificationHistoryResponse",
                   "Notification history answer unreadable: %s", wxString::FromUTF8(error));
        return;
    }
    const rapidjson::Value* notifications = zeq::json::Member(answer, "notifications");
    if (notifications == nullptr)
    {
        ZLOG_ERROR("Tremolan::prv_HandleNotificationHistoryResponse",
                   "Notification history answer has no notifications");
        return;
    }
    DrillFrame* frame = DrillFrame::GetFrame();
    if (frame == nullptr || DrillFrame::IsShutdownDone())
        return;
    DrillFrame::ShowNotificationHistory(frame, *notifications);
}
