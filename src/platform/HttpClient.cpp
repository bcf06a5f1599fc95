/*
 * Fetches web addresses with GET through libcurl, on a worker thread for each Get or on the
 * calling thread for GetNow, both by way of Perform. Get puts a Transfer in the list guarded by
 * the mutex and starts its thread; Run performs it, queues the answer unless it was cancelled, and
 * marks it finished last. A finished transfer stays listed until a later Get reaps it or a
 * cancelling call takes it out. Destroying a Transfer joins its thread, so the cancelling calls
 * first set its flag and wake its worker.
 */
#include "platform/HttpClient.h"

#include <atomic>
#include <cctype>
#include <thread>

#include <curl/curl.h>

#include "platform/Log.h"

wxDEFINE_EVENT(EVT_HTTP_COMPLETED, wxThreadEvent);

namespace zeq::http
{
const char* FailureName(Failure failure)
{
    switch (failure)
    {
    case Failure::None:
        return "none";
    case Failure::InvalidUrl:
        return "invalid address";
    case Failure::Connect:
        return "cannot connect";
    case Failure::Timeout:
        return "timed out";
    case Failure::TooManyRedirects:
        return "too many redirects";
    case Failure::Certificate:
        return "certificate refused";
    case Failure::BodyTooLarge:
        return "answer too large";
    case Failure::HttpStatus:
        return "error status";
    case Failure::Other:
        // Other shares the text after the switch with values outside the enumeration, so the
        // result is never null.
        break;
    }
    return "transfer failed";
}

std::string UrlForLog(const std::string& url)
{
    // The query and fragment go first, so a slash or @ inside them cannot mislead the searches
    // below.
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const std::size_t scheme = shown.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = shown.find('/', hostStart);
    // The last @ before the path ends the user name and password. In user:pw@host/a@b the slash is
    // at 12, the search back from there finds the @ at 7, and erasing 8 characters leaves
    // host/a@b.
    const std::size_t at = shown.rfind('@', hostEnd == std::string::npos ? shown.size() : hostEnd);
    if (at != std::string::npos && at >= hostStart)
        shown.erase(hostStart, at + 1 - hostStart);
    return shown;
}
} // namespace zeq::http

namespace httpclient_impl
{
using zeq::http::Failure;

bool IsWebUrl(const std::string& url)
{
    const auto startsWith = [&url](const char* prefix)
    {
        const std::size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n)
            return false;
        // The cast matters for bytes above 127: tolower is undefined for negative values other
        // than EOF.
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i])
                return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

Failure FailureOf(CURLcode code, bool bodyTooLarge)
{
    // When Write refuses a body over the cap, libcurl reports only a write error, which would come
    // out as Other; the flag keeps the real reason.
    if (bodyTooLarge)
        return Failure::BodyTooLarge;
    switch (code)
    {
    case CURLE_OK:
        return Failure::None;
    case CURLE_OPERATION_TIMEDOUT:
        return Failure::Timeout;
    case CURLE_TOO_MANY_REDIRECTS:
        return Failure::TooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return Failure::Certificate;
    // libcurl's own size check, set by CURLOPT_MAXFILESIZE_LARGE in Perform, ends here without
    // Write having set the flag.
    case CURLE_FILESIZE_EXCEEDED:
        return Failure::BodyTooLarge;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return Failure::InvalidUrl;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Failure::Connect;
    default:
        return Failure::Other;
    }
}

// Get and GetNow may be called first from different threads; call_once makes the later caller wait
// until libcurl is initialised.
void InitialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
} // namespace httpclient_impl

// One request's whole state. The worker holds a reference to it, so it must stay at one address:
// the list moves the owning pointer, not the object. The atomic members are those that the worker
// and other threads share while it runs; the request id is set before the thread starts and not
// changed after.
struct HttpClient::Transfer
{
    wxEvtHandler* receiver = nullptr;
    std::string url;
    zeq::http::HttpOptions options;
    zeq::http::HttpResponse response;
    CURLM* multi = nullptr;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::atomic<long long> received{0};
    std::atomic<long long> expected{0};
    bool bodyTooLarge = false;
    bool sinkFailed = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::thread thread;

    ~Transfer()
    {
        // The join comes before the cleanup because the worker uses the multi handle until its
        // loop ends. A transfer of GetNow has no thread to join.
        if (thread.joinable())
            thread.join();
        if (multi)
            curl_multi_cleanup(multi);
    }

    // libcurl's body callback: returning fewer bytes than were offered makes it abort the
    // transfer. The cap is tested before anything is stored, so with the default 4 MiB a body of
    // exactly 4194304 bytes passes and one more byte ends it.
    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        const long long total = self->received + static_cast<long long>(bytes);
        if (static_cast<unsigned long long>(total) > self->options.maxBodyBytes)
        {
            self->bodyTooLarge = true;
            return 0;
        }
        // The sink gets the data as it arrives, before the final status is judged, so it may also
        // be given the body of an error answer.
        if (self->options.bodySink)
        {
            if (!self->options.bodySink(data, bytes))
            {
                self->sinkFailed = true;
                return 0;
            }
        }
        else
            self->response.body.append(data, bytes);
        self->received = total;
        return bytes;
    }

    static int Progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t)
    {
        auto* self = static_cast<Transfer*>(user);
        // A total of 0 means that the length is unknown, so the last known one is kept.
        if (total > 0)
            self->expected = static_cast<long long>(total);
        // A value other than 0 makes libcurl abort, so a cancel also takes effect inside
        // curl_multi_perform.
        return self->cancelled ? 1 : 0;
    }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient()
{
    CancelAllAndJoin();
}

HttpClient& HttpClient::Instance()
{
    static HttpClient client;
    return client;
}

// When this returns false no event follows, so the caller must deal with the refusal itself.
bool HttpClient::Get(wxEvtHandler* receiver, const std::string& url, int requestId,
                     const zeq::http::HttpOptions& options)
{
    const std::string shown = zeq::http::UrlForLog(url);
    if (receiver == nullptr)
    {
        ZLOG_ERROR("HttpClient::Get", "Request %d refused: nothing receives its answer", requestId);
        return false;
    }
    if (!httpclient_impl::IsWebUrl(url))
    {
        ZLOG_ERROR("HttpClient::Get", "Request %d refused: not an http or https address: %s", requestId,
                   wxString::FromUTF8(shown));
        return false;
    }
    httpclient_impl::InitialiseOnce();
    // Ended transfers are collected here, so they do not pile up from one request to the next.
    ReapFinished();

    auto transfer = std::make_unique<Transfer>();
    transfer->receiver = receiver;
    transfer->url = url;
    transfer->options = options;
    transfer->response.requestId = requestId;
    transfer->multi = curl_multi_init();
    if (transfer->multi == nullptr)
    {
        ZLOG_ERROR("HttpClient::Get", "Request %d could not be set up", requestId);
        return false;
    }
    ZLOG_STATUS("HttpClient::Get", "Request %d: GET %s", requestId, wxString::FromUTF8(shown));
    // The reference stays good after the move, which hands over the pointer and leaves the
    // Transfer where it is.
    Transfer& running = *transfer;
    {
        std::lock_guard<std::mutex> lock(mutex);
        transfers.push_back(std::move(transfer));
    }
    running.thread = std::thread([&running] { Run(running); });
    return true;
}

void HttpClient::Run(Transfer& transfer)
{
    Perform(transfer);
    if (!transfer.cancelled)
    {
        wxThreadEvent event(EVT_HTTP_COMPLETED, transfer.response.requestId);
        event.SetPayload(transfer.response);
        // wxQueueEvent takes ownership of the clone and may be called from a worker thread; the
        // receiver must still exist at this point.
        wxQueueEvent(transfer.receiver, event.Clone());
    }
    // Set last, since from here on ReapFinished may take the transfer and destroy it; its
    // destructor still waits for this thread to return.
    transfer.finished = true;
}

// The transfer is local and not listed, so Cancel, GetProgress and GetInFlightCount do not see it.
// Failures to start are reported in the response rather than by a return value.
zeq::http::HttpResponse HttpClient::GetNow(const std::string& url, const zeq::http::HttpOptions& options)
{
    Transfer transfer;
    transfer.url = url;
    transfer.options = options;
    if (!httpclient_impl::IsWebUrl(url))
    {
        transfer.response.failure = zeq::http::Failure::InvalidUrl;
        transfer.response.error = "not an http or https address";
        return transfer.response;
    }
    httpclient_impl::InitialiseOnce();
    transfer.multi = curl_multi_init();
    if (transfer.multi == nullptr)
    {
        transfer.response.failure = zeq::http::Failure::Other;
        transfer.response.error = "cannot create a transfer";
        return transfer.response;
    }
    Perform(transfer);
    return transfer.response;
}

void HttpClient::Perform(Transfer& transfer)
{
    using zeq::http::Failure;
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
    {
        transfer.response.failure = Failure::Other;
        transfer.response.error = "cannot create a transfer";
    }
    else
    {
        const zeq::http::HttpOptions& options = transfer.options;
        curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Without this libcurl may use signals for time-outs, which does not suit a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tremolan");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        // The buffer belongs to the Transfer and so outlives the easy handle that writes to it.
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
        // Progress callbacks are off by default; this turns them on.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::Progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
        if (!options.caFile.empty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());

        CURLcode result = CURLE_OK;
        bool done = false;
        curl_multi_add_handle(transfer.multi, easy);
        // A cancelled loop leaves result at CURLE_OK, so the failure worked out below means
        // nothing then; Run discards the answer.
        while (!done && !transfer.cancelled)
        {
            int running = 0;
            if (curl_multi_perform(transfer.multi, &running) != CURLM_OK)
            {
                result = CURLE_FAILED_INIT;
                break;
            }
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(transfer.multi, &queued))
            {
                if (message->msg == CURLMSG_DONE)
                {
                    // The result is copied at once because the message does not survive the
                    // removal of the handle.
                    result = message->data.result;
                    done = true;
                }
            }
            // Waits up to a second for network activity; curl_multi_wakeup ends the wait early,
            // even if it was called just before the wait began.
            if (!done)
                curl_multi_poll(transfer.multi, nullptr, 0, 1000, nullptr);
        }
        // The status must be read before the easy handle is cleaned up.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &transfer.response.status);
        curl_multi_remove_handle(transfer.multi, easy);
        curl_easy_cleanup(easy);

        zeq::http::HttpResponse& response = transfer.response;
        response.failure = httpclient_impl::FailureOf(result, transfer.bodyTooLarge);
        // To libcurl a delivered 404 is a success, so a status outside 200 to 299 is turned into a
        // failure here.
        if (response.failure == Failure::None && (response.status < 200 || response.status >= 300))
            response.failure = Failure::HttpStatus;
        if (transfer.sinkFailed && response.failure != Failure::BodyTooLarge)
            response.failure = Failure::Other;
        if (response.failure == Failure::HttpStatus)
            response.error = "HTTP status " + std::to_string(response.status);
        else if (transfer.sinkFailed)
            response.error = "the body could not be stored";
        else if (response.failure != Failure::None)
            response.error = transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(result);
        // A failed response carries no partial body or error page.
        if (response.failure != Failure::None)
            response.body.clear();
    }
}

void HttpClient::ReapFinished()
{
    std::list<std::unique_ptr<Transfer>> ended;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = transfers.begin(); it != transfers.end();)
        {
            // Only finished transfers are taken, so joining them is brief.
            if ((*it)->finished)
            {
                ended.push_back(std::move(*it));
                it = transfers.erase(it);
            }
            else
                ++it;
        }
    }
    // The threads are joined by the transfers' destructors, outside the lock.
}

void HttpClient::Cancel(int requestId)
{
    std::list<std::unique_ptr<Transfer>> matching;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = transfers.begin(); it != transfers.end();)
        {
            if ((*it)->response.requestId == requestId)
            {
                matching.push_back(std::move(*it));
                it = transfers.erase(it);
            }
            else
                ++it;
        }
    }
    // Every match is flagged and woken before the first join, so they wind down together. The flag
    // is set before the wakeup, so the woken loop sees it.
    for (auto& transfer : matching)
    {
        transfer->cancelled = true;
        curl_multi_wakeup(transfer->multi);
    }
    // The transfers' destructors join their threads.
    matching.clear();
}

bool HttpClient::GetProgress(int requestId, zeq::http::HttpProgress& progress)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Get appends, so searching from the back finds the newest request with this id.
    for (auto it = transfers.rbegin(); it != transfers.rend(); ++it)
        if ((*it)->response.requestId == requestId && !(*it)->finished)
        {
            progress.received = (*it)->received;
            progress.expected = (*it)->expected;
            return true;
        }
    return false;
}

void HttpClient::CancelAllAndJoin()
{
    std::list<std::unique_ptr<Transfer>> all;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Emptying the list under the lock leaves the joins outside it, so other callers are not
        // held up.
        all.swap(transfers);
    }
    for (auto& transfer : all)
    {
        transfer->cancelled = true;
        curl_multi_wakeup(transfer->multi);
    }
    // Logged before the wait; a repeated call, such as the destructor's after a shutdown, finds
    // nothing and stays silent.
    if (!all.empty())
        ZLOG_STATUS("HttpClient::CancelAllAndJoin", "Cancelling %d request(s)", int(all.size()));
    all.clear();
}

int HttpClient::GetInFlightCount()
{
    std::lock_guard<std::mutex> lock(mutex);
    int count = 0;
    // Transfers that have finished but are not yet reaped are still listed, so they are skipped.
    for (const auto& transfer : transfers)
        count += transfer->finished ? 0 : 1;
    return count;
}
