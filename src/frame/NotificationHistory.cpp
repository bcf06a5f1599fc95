/*
 * Asks the server for recent notifications and tidies the action text for display. SendRequest
 * builds the address from the configured base, the program version and a start time counted back
 * from Now(), then hands it to the HTTP client with the receiver. A replaceable clock makes that
 * start time predictable.
 */
#include "frame/NotificationHistory.h"

#include "foundation/ConfigurationValues.h"
#include "foundation/FileFormatVersion.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace notificationhistory_impl
{
NotificationHistory::Clock& InjectedClock()
{
    // Created on first use, so it is ready even for a call made during static initialisation.
    static NotificationHistory::Clock clock;
    return clock;
}
} // namespace notificationhistory_impl

void NotificationHistory::SetClock(Clock clock)
{
    notificationhistory_impl::InjectedClock() = std::move(clock);
}

wxDateTime NotificationHistory::Now()
{
    const Clock& clock = notificationhistory_impl::InjectedClock();
    // An empty clock means the system time.
    return clock ? clock() : wxDateTime::Now();
}

wxString NotificationHistory::SinceValue(const wxDateTime& now)
{
    const wxDateTime since = now - wxDateSpan::Days(kDays);
    // Converted to UTC, because the literal Z at the end claims UTC.
    return since.Format("%Y-%m-%dT%H:%M:%SZ", wxDateTime::UTC);
}

wxString NotificationHistory::BuildUrl(const wxString& base, int major, int minor, int revision,
                                       const wxDateTime& now)
{
    // The base must not end in a slash, since one is added here.
    return wxString::Format("%s/notifications?major=%d&minor=%d&revision=%d&os=win&since=%s&limit=%d", base,
                            major, minor, revision, SinceValue(now), kLimit);
}

wxString NotificationHistory::CurrentUrl()
{
    return BuildUrl(zeq::configvalues::Get("Vyk_API_URL"), zeq::version::kProgramMajor, zeq::version::kProgramMinor,
                    zeq::version::kProgramRevision, Now());
}

bool NotificationHistory::SendRequest(wxEvtHandler* receiver)
{
    const wxString url = CurrentUrl();
    // A null receiver is caught first, so no request is started without someone to answer.
    if (receiver == nullptr || !HttpClient::Instance().Get(receiver, url.ToStdString(wxConvUTF8), kRequestId))
    {
        ZLOG_ERROR("NotificationHistory::SendRequest", "Failed to create notification history request");
        return false;
    }
    return true;
}

wxString NotificationHistory::FormatStatus(const wxString& action)
{
    if (action.empty())
        return action;
    // "DELETED" and "deleted" both become "Deleted".
    return action.Left(1).Upper() + action.Mid(1).Lower();
}
