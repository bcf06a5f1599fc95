// The web service's notifications (request 9): the request, the answer's dialogs and the stored
// time stamp of the newest notification seen; and the local notification history.
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "frame/DialogVersionUpdate.h"
#include "app/Tremolan.h"
#include "app/TremolanWebSupport.h"
#include "foundation/Header.h"
#include "foundation/Json.h"
#include "foundation/MiscNotifications.h"
#include "foundation/MiscRegistry.h"
#include "frame/DrillFrame.h"
#include "frame/NotificationHistory.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/PromptService.h"

namespace tremolannotifications_impl
{
constexpr std::size_t kMaxHistory = 50;
constexpr int kMaxHistoryDepth = 32;
} // namespace tremolannotifications_impl

// Checks only the characters and a length of 1 to 64, not whether the text is a real date:
// "2024-03-10T08:00:00Z" passes, and so does "T-5", while a space, "+" or "&" fails. Texts that
// pass go into the request's query without escaping, so widening the set also affects
// BuildNotificationsUrl.
bool Tremolan::IsTimestampText(const wxString& text)
{
    if (text.empty() || text.length() > 64)
        return false;
    for (const wxUniChar c : text)
        if (!((c >= '0' && c <= '9') || c == '-' || c == ':' || c == 'T' || c == '.' || c == 'Z'))
            return false;
    return true;
}

wxString Tremolan::NotificationsSince(const wxString& stored, const wxDateTime& now)
{
    if (IsTimestampText(stored))
        return stored;
    return NotificationHistory::SinceValue(now);
}

// Nothing is escaped here: since must already be fit for a query, which NotificationsSince sees to
// for a stored value by testing it with IsTimestampText.
wxString Tremolan::BuildNotificationsUrl(const wxString& base, int major, int minor, int revision,
                                         const wxString& since)
{
    return wxString::Format("%s/notifications?major=%d&minor=%d&revision=%d&os=win&since=%s", base, major, minor,
                            revision, since);
}

// Closes a loop with prv_HandleNotificationsResponse: the time stamp stored there after one answer
// becomes the lower bound sent with the next request.
void Tremolan::CheckForNotifications()
{
    ZLOG_STATUS("Tremolan::CheckForNotifications", "Tremolan::CheckForNotifications");
    const wxString stored = zeq::misc::ReadRegistryString(zeq::header::kLastNotificationTimestamp);
    // An empty value is normal before anything has been stored, so it brings no warning. The same
    // test inside NotificationsSince makes the actual replacement; this one only explains it in
    // the log.
    if (!stored.empty() && !IsTimestampText(stored))
        ZLOG_WARNING("Tremolan::CheckForNotifications", "The stored notification time is not a time stamp; asking for 30 days");
    const wxString url = BuildNotificationsUrl(GetConfigValue("Vyk_API_URL"), kMajor, kMinor, kRevision,
                                               NotificationsSince(stored, Now()));
    if (!tremolanweb::SendRequest(url, kNotificationsRequestId))
        ZLOG_ERROR("Tremolan::CheckForNotifications", "Tremolan::CheckForNotifications - request failed");
}

// Shows the notifications one after another in modal dialogs and stores the newest accepted
// publishing time only at the end. Each early return leaves the stored time as it was, so the next
// request asks from the same point again.
void Tremolan::prv_HandleNotificationsResponse(const zeq::http::HttpResponse& response)
{
    const char* const where = "Tremolan::prv_HandleNotificationsResponse";
    if (!response.Succeeded())
    {
        ZLOG_ERROR(where, "Tremolan::prv_HandleNotificationsResponse - Error fetching notifications: %s",
                   tremolanweb::FailureText(response));
        return;
    }
    ZLOG_STATUS(where, "Notifications response: %d bytes", int(response.body.size()));
    try
    {
        rapidjson::Document answer;
        if (!tremolanweb::ParseAnswer(response, where, "ERROR: notifications JSON document is not well-formed",
                                      answer))
            return;
        const rapidjson::Value* notifications = zeq::json::Member(answer, "notifications");
        if (notifications == nullptr)
        {
            ZLOG_DEBUG(where, "No notifications array found");
            return;
        }
        if (!notifications->IsArray() || notifications->Empty())
        {
            ZLOG_DEBUG(where, "No notifications to display");
            return;
        }
        // Stays empty until a notification has been shown, was not answered with choice 1 and
        // carries a usable time stamp.
        wxString newest;
        bool allShown = true;
        for (const rapidjson::Value& notification : notifications->GetArray())
        {
            // A close asked for under the one before goes first: the rest stay unseen, and so the
            // time of the newest is not stored, for them to come at the next start.
            if (!DrillFrame::CanOpenDialogNow())
            {
                ZLOG_STATUS(where, "The main window closes: the remaining notifications stay unseen");
                allShown = false;
                break;
            }
            int id = 0;
            zeq::json::ReadInt(notification, "id", id);
            // The window as it is now: an earlier dialog's nested loop may have replaced it.
            DialogVersionUpdate dialog(tremolanweb::CurrentFrame(), zeq::misc::GetNotificationTitle(notification),
                                       zeq::misc::GetNotificationContentHtml(notification),
                                       zeq::misc::GetNotificationContentPlain(notification), id, 1, true, true,
                                       zeq::misc::GetNotificationLinkUrl(notification),
                                       zeq::misc::GetNotificationLinkText(notification), wxID_ANY,
                                       wxDefaultPosition, wxSize(900, 700), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
            // Blocks until the dialog is closed, while other events go on being handled. The loop
            // therefore asks CanOpenDialogNow and CurrentFrame anew for each notification instead
            // of keeping a window pointer; the JSON being walked belongs to this call and stays
            // valid meanwhile.
            PromptService::Instance().ShowDialog(dialog);
            // With choice 1 this notification's time is left out of newest, so it does not itself
            // move the stored time forward.
            if (dialog.GetUserChoice() == 1)
                continue;
            const wxString published = tremolanweb::TextMember(notification, "publishDateUtc");
            if (published.empty())
                continue;
            // The value comes from the server and would be sent back in a later request's address,
            // so it has to pass the same test as a stored one.
            if (!IsTimestampText(published))
            {
                ZLOG_WARNING(where, "A notification's publishDateUtc is not a time stamp; it is not stored");
                continue;
            }
            // This is a text comparison, which matches time order as long as the stamps share one
            // fixed-width layout: "2024-03-09T10:00:00Z" sorts before "2024-03-10T08:00:00Z" at
            // the day's first digit.
            if (published > newest)
                newest = published;
        }
        // An empty newest is not written, since that would wipe the earlier time and make the next
        // request fall back to 30 days.
        if (allShown && !newest.empty())
            zeq::misc::WriteRegistryString(zeq::header::kLastNotificationTimestamp, newest);
    }
    catch (const std::exception& error)
    {
        ZLOG_ERROR(where, "Error parsing notifications response: %s", wxString::FromUTF8(error.what()));
    }
}

// Reads the whole history, appends one entry and writes everything back. A notification that does
// not parse leaves the registry value untouched.
void Tremolan::StoreNotificationInHistory(const wxString& notificationJson)
{
    rapidjson::Document history = GetNotificationHistoryFromConfig();
    rapidjson::Document notification;
    std::string error;
    if (!zeq::json::ParseLimited(notificationJson.ToStdString(wxConvUTF8), notification,
                                 tremolannotifications_impl::kMaxHistoryDepth, error))
    {
        ZLOG_ERROR("Tremolan::StoreNotificationInHistory",
                   "Tremolan::StoreNotificationInHistory - Failed to parse notification JSON (%s)",
                   wxString::FromUTF8(error));
        return;
    }
    // A deep copy made with the history's own allocator: the notification's values live in its own
    // document's memory, which goes away at the end of this call.
    rapidjson::Value entry(notification, history.GetAllocator());
    history.PushBack(entry, history.GetAllocator());
    // Drops from the front, where the oldest entries are: 50 stored plus the new one make 51, so
    // one goes. The loop also trims a stored list that was already longer.
    while (history.Size() > tremolannotifications_impl::kMaxHistory)
        history.Erase(history.Begin());
    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(text);
    writer.SetIndent(' ', 3);
    history.Accept(writer);
    zeq::misc::WriteRegistryString(zeq::header::kNotificationHistory, wxString::FromUTF8(text.GetString()));
}

// The result is an array in every case, which StoreNotificationInHistory relies on, as PushBack
// works only on arrays.
rapidjson::Document Tremolan::GetNotificationHistoryFromConfig()
{
    rapidjson::Document history;
    const wxString stored = zeq::misc::ReadRegistryString(zeq::header::kNotificationHistory);
    std::string error;
    if (!stored.empty() &&
        (!zeq::json::ParseLimited(stored.ToStdString(wxConvUTF8), history,
                                  tremolannotifications_impl::kMaxHistoryDepth, error) ||
         !history.IsArray()))
        ZLOG_WARNING("Tremolan::GetNotificationHistoryFromConfig",
                     "Tremolan::GetNotificationHistoryFromConfig - Failed to parse history, returning empty array");
    // Covers an absent value, text that failed to parse and valid JSON of another type, such as an
    // object. The registry is not changed here; the old value is replaced only by the next store.
    if (stored.empty() || !history.IsArray())
        history.SetArray();
    return history;
}
