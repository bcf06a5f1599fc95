// The Help menu's notification history: the request for the notifications of the last 30 days
// (request id 10, answered through the application object) and the rows its answer shows.
#pragma once

#include <functional>

#include <wx/datetime.h>
#include <wx/string.h>

class wxEvtHandler;

class NotificationHistory
{
public:
    static constexpr int kRequestId = 10;
    static constexpr int kDays = 30;
    static constexpr int kLimit = 50;

    using Clock = std::function<wxDateTime()>;
    // Replaces the clock the request reads; an empty one restores the system's.
    static void SetClock(Clock clock);
    static wxDateTime Now();

    // base + "/notifications?major=..&minor=..&revision=..&os=win&since=..&limit=50".
    static wxString BuildUrl(const wxString& base, int major, int minor, int revision, const wxDateTime& now);
    // now less 30 calendar days of local time, in UTC as "YYYY-MM-DDTHH:MM:SSZ".
    static wxString SinceValue(const wxDateTime& now);
    // The address of a request sent now, from the configured base and the program's version.
    static wxString CurrentUrl();
    // Starts the request; its answer goes to receiver. False (logged) when it could not be created.
    static bool SendRequest(wxEvtHandler* receiver);

    // The Status column: the first character upper case, the others lower case.
    static wxString FormatStatus(const wxString& action);
};
