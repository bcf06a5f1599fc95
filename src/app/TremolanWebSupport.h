// What the application object's web requests share: sending a request to the web service,
// describing a failed answer, reading an answer's JSON, finding the main window when an answer
// arrives, and the size cap of the installer download.
#pragma once

#include <rapidjson/document.h>
#include <wx/string.h>

class DrillFrame;
class wxDateTime;

namespace zeq::http
{
struct HttpResponse;
}

namespace tremolanweb
{
// Starts a GET of url with the request id; false when it could not be created.
bool SendRequest(const wxString& url, int requestId);
// The HTTP client's description of a failed answer.
wxString FailureText(const zeq::http::HttpResponse& response);
// Parses a completed answer; on failure logs one line "<parseMessage> (<reason>)" at error level
// under where and returns false.
bool ParseAnswer(const zeq::http::HttpResponse& response, const char* where, const char* parseMessage,
                 rapidjson::Document& answer);
// The main window as it is when the answer is handled; null when there is none or it is closing.
DrillFrame* CurrentFrame();
// A text member; empty when absent, null or not text.
wxString TextMember(const rapidjson::Value& object, const char* key);
// The largest installer download accepted: Tremolan::kMaxDownloadBytes unless replaced (tests use a
// small cap rather than move that much); 0 or less puts Tremolan::kMaxDownloadBytes back.
long long DownloadCap();
void SetDownloadCap(long long bytes);
} // namespace tremolanweb
