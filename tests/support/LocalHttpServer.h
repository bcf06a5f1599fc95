// A small HTTP server on 127.0.0.1 (a free port) that runs on a thread of its own for the web
// client's tests. It records the request line of every request and answers by its mode: a fixed
// answer, never answering, redirecting to itself for ever, or the fixed answer over TLS with a
// self-signed certificate for 127.0.0.1 made when the server starts (its PEM file can be handed to
// the client as the trusted certificates).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zeq::test
{
class LocalHttpServer
{
public:
    enum class Mode
    {
        Answer,
        Silent,
        RedirectLoop,
        TlsSelfSigned
    };

    explicit LocalHttpServer(Mode mode = Mode::Answer);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // The answer of Answer and TlsSelfSigned (status 200 unless set).
    void SetAnswer(const std::string& body, int status = 200,
                   const std::string& contentType = "application/json");
    // The Content-Length sent with the answer: the body's size unless set; a negative value sends
    // none, so the body ends when the connection closes.
    void SetDeclaredLength(long long bytes);
    // The PEM file of the TLS certificate (empty without TLS); removed with the server.
    std::string CertificateFile() const;
    // "http://127.0.0.1:port" ("https://..." for TLS).
    std::string BaseUrl() const;
    // The request lines received so far ("GET /path?query HTTP/1.1").
    std::vector<std::string> Requests() const;
    // Connections accepted so far.
    int Connections() const { return connections; }

private:
    struct Tls;
    void Serve();
    void Handle(int client);

    Mode mode;
    int listener = -1;
    int port = 0;
    int stopPipe[2] = {-1, -1};
    std::unique_ptr<Tls> tls;
    mutable std::mutex mutex;
    std::string answerBody;
    std::string answerType = "application/json";
    int answerStatus = 200;
    std::optional<long long> declaredLength;
    std::vector<std::string> requests;
    std::vector<int> heldClients;
    std::atomic<int> connections{0};
    std::thread thread;
};
} // namespace zeq::test
