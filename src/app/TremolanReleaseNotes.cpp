// The release notes of a version (request 8): the request, its one pending callback and the answer.
#include <wx/tokenzr.h>

#include "app/Tremolan.h"
#include "app/TremolanWebSupport.h"
#include "foundation/Json.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace tremolanreleasenotes_impl
{
// The one slot that links FetchVersionUpdatesFromAPI, which fills it, to the answer's handler,
// which empties it through Deliver.
Tremolan::ReleaseNotesCallback& Pending()
{
    static Tremolan::ReleaseNotesCallback pending;
    return pending;
}

// Takes the pending callback out first, so a callback that starts another fetch keeps it.
void Deliver(const wxString& html, const wxString& text)
{
    Tremolan::ReleaseNotesCallback callback = std::move(Pending());
    // A moved-from std::function has an unspecified value, so the slot is cleared explicitly;
    // otherwise a later Deliver might find something to call.
    Pending() = nullptr;
    if (callback)
        callback(html, text);
}

// A text member that is present and not null; other types give their JSON text.
bool NotesMember(const rapidjson::Value& object, const char* key, wxString& out)
{
    const rapidjson::Value* member = zeq::json::Member(object, key);
    if (member == nullptr || member->IsNull())
        return false;
    out = tremolanweb::TextMember(object, key);
    return true;
}
} // namespace tremolanreleasenotes_impl

// Reads the first three pieces as decimal numbers and ignores further ones. "2.2.01" gives
// major=2, minor=2 and revision=1, the leading zero being lost; "2.2" fails on the absent third
// piece and "2.x.1" on the second. On failure url keeps its former value.
bool Tremolan::BuildReleaseNotesUrl(const wxString& base, const wxString& version, wxString& url)
{
    wxArrayString pieces = wxSplit(version, '.', '\0');
    long numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
    {
        const wxString piece = i < int(pieces.size()) ? pieces[i] : wxString();
        if (piece.empty() || !piece.ToLong(&numbers[i], 10))
            return false;
    }
    url = wxString::Format("%s/version?major=%ld&minor=%ld&revision=%ld", base, numbers[0], numbers[1], numbers[2]);
    return true;
}

// When the request cannot be started, the callback runs inside this call, before it returns;
// otherwise it runs later, from the answer's handler. Callers must be ready for both.
void Tremolan::FetchVersionUpdatesFromAPI(const wxString& version, ReleaseNotesCallback callback)
{
    ZLOG_STATUS("Tremolan::FetchVersionUpdatesFromAPI", "Tremolan::FetchVersionUpdatesFromAPI for version %s",
                version);
    wxString url;
    if (!BuildReleaseNotesUrl(GetConfigValue("Vyk_API_URL"), version, url))
    {
        ZLOG_ERROR("Tremolan::FetchVersionUpdatesFromAPI",
                   "Tremolan::FetchVersionUpdatesFromAPI - Failed to parse version string: %s", version);
        if (callback)
            callback(wxString(), wxString());
        return;
    }
    ZLOG_DEBUG("Tremolan::FetchVersionUpdatesFromAPI", "Tremolan::FetchVersionUpdatesFromAPI - URL: %s",
               wxString::FromUTF8(zeq::http::UrlForLog(url.ToStdString(wxConvUTF8))));
    if (!tremolanweb::SendRequest(url, kReleaseNotesRequestId))
    {
        ZLOG_ERROR("Tremolan::FetchVersionUpdatesFromAPI",
                   "Tremolan::FetchVersionUpdatesFromAPI - Request failed to initialize");
        if (callback)
            callback(wxString(), wxString());
        return;
    }
    // Stored only once the request has started: a callback already answered above must not stay in
    // the slot, where a later answer would run it again.
    tremolanreleasenotes_impl::Pending() = std::move(callback);
}

// Each way out goes through Deliver, so a failed request or unreadable answer still releases the
// waiting callback, with empty texts. Keep this when adding a return.
void Tremolan::prv_HandleVersionUpdatesResponse(const zeq::http::HttpResponse& response)
{
    using tremolanreleasenotes_impl::Deliver;
    using tremolanreleasenotes_impl::NotesMember;
    const char* const where = "Tremolan::prv_HandleVersionUpdatesResponse";
    if (!response.Succeeded())
    {
        ZLOG_ERROR(where, "Tremolan::prv_HandleVersionUpdatesResponse - Error retrieving version updates: %s",
                   tremolanweb::FailureText(response));
        Deliver(wxString(), wxString());
        return;
    }
    ZLOG_STATUS(where, "Version updates response: %d bytes", int(response.body.size()));
    wxString html;
    wxString text;
    try
    {
        rapidjson::Document answer;
        if (!tremolanweb::ParseAnswer(response, where, "ERROR: the JSON document is not well-formed", answer))
        {
            Deliver(wxString(), wxString());
            return;
        }
        // Two answer layouts are understood: notes nested in this member under camelCase names, or
        // snake_case names at the top level. If the member is present, the top-level names are not
        // tried, even when it holds no notes.
        if (const rapidjson::Value* notes = zeq::json::Member(answer, "TremolanUpdateResponse"))
        {
            if (NotesMember(*notes, "releaseNotesHtml", html))
                ZLOG_DEBUG(where, "Tremolan::prv_HandleVersionUpdatesResponse - HTML release notes available (camelCase)");
            if (NotesMember(*notes, "releaseNotes", text))
                ZLOG_DEBUG(where, "Tremolan::prv_HandleVersionUpdatesResponse - Plain text release notes available (camelCase)");
        }
        else
        {
            if (NotesMember(answer, "release_notes_html", html))
                ZLOG_DEBUG(where, "Tremolan::prv_HandleVersionUpdatesResponse - HTML release notes available (snake_case)");
            if (NotesMember(answer, "release_notes", text))
                ZLOG_DEBUG(where, "Tremolan::prv_HandleVersionUpdatesResponse - Plain text release notes available (snake_case)");
        }
        // Only logged: the two empty texts are still delivered below, and they are how the
        // callback learns that there are no notes. One text alone is enough to avoid the error.
        if (html.empty() && text.empty())
            ZLOG_ERROR(where, "Tremolan::prv_HandleVersionUpdatesResponse - Response doesn't contain release notes");
    }
    catch (const std::exception& error)
    {
        ZLOG_ERROR(where, "Error parsing version updates response: %s", wxString::FromUTF8(error.what()));
        // Passes empty texts rather than html and text, which may have been only partly filled
        // when the exception came.
        Deliver(wxString(), wxString());
        return;
    }
    // Outside the try block, so an exception thrown by the callback on this path is not logged as
    // a parsing error.
    Deliver(html, text);
}
