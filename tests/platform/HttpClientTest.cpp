// The web client against servers the tests start on 127.0.0.1: answers arrive as events with
// their request id; time-outs, redirect loops, untrusted certificates, oversized bodies (announced
// or not) and error statuses are failures without a body; a certificate trusted through the CA
// file is accepted; cancelling ends requests in flight at once.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>

#include "platform/HttpClient.h"
#include "support/LocalHttpServer.h"

namespace httpclient_test
{
using zeq::http::Failure;
using zeq::http::HttpOptions;
using zeq::http::HttpResponse;
using zeq::test::LocalHttpServer;

// Receives the completion events; Wait processes them once one was queued.
class Receiver : public wxEvtHandler
{
public:
    Receiver() { Bind(EVT_HTTP_COMPLETED, &Receiver::OnCompleted, this); }

    void QueueEvent(wxEvent* event) override
    {
        wxEvtHandler::QueueEvent(event);
        std::lock_guard<std::mutex> lock(mutex);
        ++queued;
        changed.notify_all();
    }

    // The next response; nothing when none arrived within the time.
    std::optional<HttpResponse> Wait(std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (!changed.wait_for(lock, timeout, [this] { return queued > 0; }))
                return std::nullopt;
            --queued;
        }
        ProcessPendingEvents();
        if (responses.empty())
            return std::nullopt;
        HttpResponse first = responses.front();
        responses.erase(responses.begin());
        return first;
    }

    std::vector<HttpResponse> responses;
    std::vector<int> ids;

private:
    void OnCompleted(wxThreadEvent& event)
    {
        ids.push_back(event.GetId());
        responses.push_back(event.GetPayload<HttpResponse>());
    }

    std::mutex mutex;
    std::condition_variable changed;
    int queued = 0;
};

TEST(HttpClient, DeliversTheAnswerOfOneGetWithItsRequestId)
{
    LocalHttpServer server;
    server.SetAnswer(R"({"notifications":[]})");
    Receiver receiver;
    ASSERT_TRUE(
        HttpClient::Instance().Get(&receiver, server.BaseUrl() + "/notifications?major=2&limit=50", 10));
    const auto response = receiver.Wait();
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->Succeeded()) << response->error;
    EXPECT_EQ(response->requestId, 10);
    EXPECT_EQ(receiver.ids, std::vector<int>{10});
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, R"({"notifications":[]})");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "GET /notifications?major=2&limit=50 HTTP/1.1");
}

TEST(HttpClient, FailuresArriveWithoutABody)
{
    struct Case
    {
        const char* name;
        LocalHttpServer::Mode mode;
        std::size_t bodyBytes;
        int status;
        Failure expected;
        // The answer carries no Content-Length: the cap is met while the body streams in.
        bool undeclared = false;
    };
    const Case cases[] = {
        {"silent server", LocalHttpServer::Mode::Silent, 0, 200, Failure::Timeout},
        {"redirect loop", LocalHttpServer::Mode::RedirectLoop, 0, 200, Failure::TooManyRedirects},
        {"self-signed certificate", LocalHttpServer::Mode::TlsSelfSigned, 10, 200, Failure::Certificate},
        {"body over the cap", LocalHttpServer::Mode::Answer, (std::size_t(4) << 20) + 1, 200,
         Failure::BodyTooLarge},
        {"undeclared body over the cap", LocalHttpServer::Mode::Answer, (std::size_t(4) << 20) + 1, 200,
         Failure::BodyTooLarge, true},
        {"error status", LocalHttpServer::Mode::Answer, 10, 500, Failure::HttpStatus},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.mode);
        server.SetAnswer(std::string(c.bodyBytes, 'x'), c.status);
        if (c.undeclared)
            server.SetDeclaredLength(-1);
        Receiver receiver;
        HttpOptions options;
        // Short times only for the server that never answers: the connect time also covers the
        // TLS handshake, which a loaded machine can take longer than that over.
        const bool silent = c.mode == LocalHttpServer::Mode::Silent;
        options.totalTimeoutMs = silent ? 400 : 10000;
        options.connectTimeoutMs = silent ? 400 : 10000;
        ASSERT_TRUE(HttpClient::Instance().Get(&receiver, server.BaseUrl() + "/x", 3, options));
        const auto response = receiver.Wait();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->failure, c.expected)
            << zeq::http::FailureName(response->failure) << ": " << response->error;
        EXPECT_FALSE(response->Succeeded());
        EXPECT_TRUE(response->body.empty());
        if (c.mode == LocalHttpServer::Mode::RedirectLoop)
            EXPECT_EQ(server.Requests().size(), 4u) << "the first request and three redirects";
    }
}

TEST(HttpClient, TrustsAServerCertificateOnlyThroughItsCaFile)
{
    LocalHttpServer server(LocalHttpServer::Mode::TlsSelfSigned);
    LocalHttpServer stranger(LocalHttpServer::Mode::TlsSelfSigned);
    ASSERT_FALSE(server.CertificateFile().empty());
    server.SetAnswer("over tls");
    struct Case
    {
        const char* name;
        std::string caFile;
        Failure expected;
    };
    const Case cases[] = {
        {"its own certificate trusted", server.CertificateFile(), Failure::None},
        {"the system's certificates", "", Failure::Certificate},
        {"another server's certificate trusted", stranger.CertificateFile(), Failure::Certificate},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Receiver receiver;
        HttpOptions options;
        options.caFile = c.caFile;
        ASSERT_TRUE(HttpClient::Instance().Get(&receiver, server.BaseUrl() + "/secure", 4, options));
        const auto response = receiver.Wait();
        ASSERT_TRUE(response);
        EXPECT_EQ(response->failure, c.expected)
            << zeq::http::FailureName(response->failure) << ": " << response->error;
        EXPECT_EQ(response->body, c.expected == Failure::None ? "over tls" : "");
    }
    // The same through the calling thread's GET.
    HttpOptions trusted;
    trusted.caFile = server.CertificateFile();
    EXPECT_EQ(HttpClient::GetNow(server.BaseUrl() + "/again", trusted).body, "over tls");
}

TEST(HttpClient, RefusesAddressesThatAreNotHttpOrHttps)
{
    Receiver receiver;
    for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "", "http:/", "gopher://x"})
    {
        SCOPED_TRACE(url);
        EXPECT_FALSE(HttpClient::Instance().Get(&receiver, url, 1));
    }
    EXPECT_FALSE(HttpClient::Instance().Get(nullptr, "http://127.0.0.1/", 1));
    EXPECT_FALSE(receiver.Wait(std::chrono::milliseconds(50)));
}

TEST(HttpClient, CancellingEndsARequestInFlightWithoutDeliveringIt)
{
    LocalHttpServer server(LocalHttpServer::Mode::Silent);
    Receiver receiver;
    HttpOptions options;
    options.totalTimeoutMs = 120000;
    ASSERT_TRUE(HttpClient::Instance().Get(&receiver, server.BaseUrl() + "/slow", 9, options));
    // Cancel once the server holds the connection, so the request is truly in flight.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Connections() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(server.Connections(), 1);
    EXPECT_EQ(HttpClient::Instance().GetInFlightCount(), 1);

    const auto start = std::chrono::steady_clock::now();
    HttpClient::Instance().CancelAllAndJoin();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10))
        << "far less than the request's own two-minute time-out";
    EXPECT_EQ(HttpClient::Instance().GetInFlightCount(), 0);
    EXPECT_FALSE(receiver.Wait(std::chrono::milliseconds(50)));
}

TEST(HttpClient, LoggedAddressesLoseQueryAndCredentials)
{
    EXPECT_EQ(zeq::http::UrlForLog("https://user:secret@host.example/a/b?key=1#top"),
              "https://host.example/a/b");
    EXPECT_EQ(zeq::http::UrlForLog("http://127.0.0.1:8080/notifications?since=x"),
              "http://127.0.0.1:8080/notifications");
    EXPECT_EQ(zeq::http::UrlForLog("http://host/@path"), "http://host/@path");
}
} // namespace httpclient_test
