// HTTP GET requests over libcurl for the web service. Each request runs on a worker thread of its
// own; when it ends, an EVT_HTTP_COMPLETED thread event whose id is the request id and whose
// payload is the HttpResponse is queued to the receiver, so the answer is handled on the GUI
// thread. Certificates and host names are checked, only http and https are spoken (redirects
// included, at most three of them), connect and total time-outs apply and the body is capped.
// CancelAllAndJoin stops every request in flight without delivering it; the shutdown calls it
// before the receiver goes away.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

#include <wx/event.h>

namespace zeq::http
{
enum class Failure
{
    None,
    InvalidUrl,
    Connect,
    Timeout,
    TooManyRedirects,
    Certificate,
    BodyTooLarge,
    HttpStatus,
    Other
};

// A short English name of the failure for the log.
const char* FailureName(Failure failure);

struct HttpOptions
{
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    long maxRedirects = 3;
    std::size_t maxBodyBytes = std::size_t(4) << 20;
    // A file of trusted certificates used in place of the system's (empty: the system's).
    std::string caFile;
    // When set, the body goes to this sink (on the worker thread) instead of the response; false
    // from the sink ends the transfer as failed.
    std::function<bool(const char* data, std::size_t size)> bodySink;
};

// How much of a body has arrived, and how much was announced (0 when unknown).
struct HttpProgress
{
    long long received = 0;
    long long expected = 0;
};

struct HttpResponse
{
    int requestId = 0;
    Failure failure = Failure::None;
    // The final answer's status (0 when none arrived).
    long status = 0;
    std::string body;
    // libcurl's description of a failure.
    std::string error;

    bool Succeeded() const { return failure == Failure::None; }
};

// The URL without its query, fragment and any user name or password, for the log.
std::string UrlForLog(const std::string& url);
} // namespace zeq::http

wxDECLARE_EVENT(EVT_HTTP_COMPLETED, wxThreadEvent);

class HttpClient
{
public:
    static HttpClient& Instance();

    // Starts a GET of the URL; its completion is queued to receiver with requestId as the event
    // id. False (logged) when the URL is not http or https or the request could not be set up.
    bool Get(wxEvtHandler* receiver, const std::string& url, int requestId,
             const zeq::http::HttpOptions& options = {});
    // The same GET on the calling thread: returns when the answer has arrived or failed.
    static zeq::http::HttpResponse GetNow(const std::string& url, const zeq::http::HttpOptions& options = {});
    // Cancels the requests in flight with this id and waits for their threads; none is delivered.
    void Cancel(int requestId);
    // The progress of the newest request in flight with this id; false when there is none.
    bool GetProgress(int requestId, zeq::http::HttpProgress& progress);
    // Cancels every request in flight and waits for their threads; none of them is delivered.
    void CancelAllAndJoin();
    // Requests whose threads have not finished.
    int GetInFlightCount();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Transfer;
    static void Run(Transfer& transfer);
    static void Perform(Transfer& transfer);
    // Joins the threads that have finished.
    void ReapFinished();

    std::mutex mutex;
    std::list<std::unique_ptr<Transfer>> transfers;
};
