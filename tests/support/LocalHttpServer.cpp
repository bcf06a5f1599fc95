/*
 * Answers HTTP or HTTPS requests on the loopback address from one background thread, one
 * connection at a time. The constructor opens the listener and starts the thread; Serve accepts,
 * and Handle reads the request's header, notes its first line and sends the answer set by the
 * test. The test's thread and the server's share the answer and the request list under the mutex.
 * A pipe carries the stop signal, which both the wait for clients and the wait for request bytes
 * watch.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace zeq::test
{
// The key and certificate are made anew for each server. Only the certificate is written to a
// file, for clients to trust; the key stays in memory.
struct LocalHttpServer::Tls
{
    SSL_CTX* context = nullptr;
    std::string certificateFile;

    Tls()
    {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = X509_new();
        // The field counts from zero, so 2 means X.509 version 3, the one that allows extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Begins a minute in the past, so that the certificate is already valid when the first
        // client connects, and lasts an hour.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        // The address the clients check, and the right to be its own trust anchor.
        X509V3_CTX extensions;
        X509V3_set_ctx_nodb(&extensions);
        // Issuer and subject are the same certificate, as it signs itself.
        X509V3_set_ctx(&extensions, certificate, certificate, nullptr, nullptr, 0);
        for (const auto& [id, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                        std::pair{NID_basic_constraints, "critical,CA:TRUE"}})
        {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &extensions, id, value);
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Comes after all fields and extensions are set, since the signature covers them.
        X509_sign(certificate, key, EVP_sha256());
        context = SSL_CTX_new(TLS_server_method());
        // The context takes its own references to the certificate and the key, so both can be
        // freed below.
        SSL_CTX_use_certificate(context, certificate);
        SSL_CTX_use_PrivateKey(context, key);
        std::string pattern = (std::filesystem::temp_directory_path() / "tremolan-test-ca-XXXXXX.pem").string();
        // The 4 is the length of ".pem", which mkstemps leaves alone while it fills in the X's in
        // place.
        const int descriptor = ::mkstemps(pattern.data(), 4);
        if (descriptor >= 0)
        {
            // Once fdopen succeeds, fclose also closes the descriptor; otherwise it has to be
            // closed by hand.
            if (FILE* file = ::fdopen(descriptor, "w"))
            {
                PEM_write_X509(file, certificate);
                std::fclose(file);
                certificateFile = pattern;
            }
            else
                ::close(descriptor);
        }
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    ~Tls()
    {
        SSL_CTX_free(context);
        if (!certificateFile.empty())
            std::remove(certificateFile.c_str());
    }
};

LocalHttpServer::LocalHttpServer(Mode mode) : mode(mode)
{
    // SSL_write has no counterpart to MSG_NOSIGNAL, so a client that hangs up early could
    // otherwise end the test process. The setting holds for the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    if (mode == Mode::TlsSelfSigned)
        tls = std::make_unique<Tls>();
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0 || ::pipe(stopPipe) != 0)
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    // Port 0 was bound, so the port the system chose has to be read back.
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Started last, because Serve uses the listener and the pipe.
    thread = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer()
{
    const char stop = 1;
    // The byte is never read, so the pipe stays readable and wakes whichever wait comes next, in
    // Handle and then in Serve.
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &stop, 1);
    // The join comes before the closes, so the thread never waits on a closed descriptor, and
    // heldClients can be read without a lock.
    thread.join();
    for (int client : heldClients)
        ::close(client);
    ::close(listener);
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
}

void LocalHttpServer::SetAnswer(const std::string& body, int status, const std::string& contentType)
{
    std::lock_guard<std::mutex> lock(mutex);
    answerBody = body;
    answerStatus = status;
    answerType = contentType;
}

void LocalHttpServer::SetDeclaredLength(long long bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Changes only the header, not the body. With the body "abc", 10 announces ten bytes but sends
    // three and closes; a negative value leaves Content-Length out.
    declaredLength = bytes;
}

std::string LocalHttpServer::CertificateFile() const
{
    return tls ? tls->certificateFile : std::string();
}

std::string LocalHttpServer::BaseUrl() const
{
    // The numeric address is the one named in the certificate; a host name would not match it.
    return std::string(mode == Mode::TlsSelfSigned ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port);
}

std::vector<std::string> LocalHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
}

void LocalHttpServer::Serve()
{
    for (;;)
    {
        pollfd waits[2] = {{listener, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        // Waits without limit; a failed poll, for instance one interrupted by a signal, is tried
        // again.
        if (::poll(waits, 2, -1) < 0)
            continue;
        // Looked at before the listener, so a stop wins over a waiting client.
        if (waits[1].revents)
            return;
        const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++connections;
        if (mode == Mode::Silent)
        {
            // Kept open without a read or an answer until the destructor, so the client has to run
            // into its own timeout.
            heldClients.push_back(client);
            continue;
        }
        Handle(client);
        ::close(client);
    }
}

void LocalHttpServer::Handle(int client)
{
    SSL* ssl = nullptr;
    if (tls)
    {
        ssl = SSL_new(tls->context);
        SSL_set_fd(ssl, client);
        // A connection whose handshake fails is dropped without being listed in the requests.
        if (SSL_accept(ssl) <= 0)
        {
            ERR_clear_error();
            SSL_free(ssl);
            return;
        }
    }
    const auto receive = [&](char* data, int size) -> int
    {
        pollfd waits[2] = {{client, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        // Bytes OpenSSL has already decrypted no longer make the socket readable, so polling then
        // could wait for data that is already here. Otherwise five seconds of quiet or a stop ends
        // the read.
        if ((ssl == nullptr || SSL_pending(ssl) == 0) && (::poll(waits, 2, 5000) <= 0 || waits[1].revents))
            return -1;
        return ssl ? SSL_read(ssl, data, size) : int(::recv(client, data, size_t(size), 0));
    };
    const auto send = [&](const std::string& text)
    {
        if (ssl)
            SSL_write(ssl, text.data(), int(text.size()));
        else
            ::send(client, text.data(), text.size(), MSG_NOSIGNAL);
    };

    std::string request;
    char buffer[4096];
    // Reads up to the blank line after the headers, or about 64 KB; a request body is not waited
    // for. If the client stops early, whatever came is still noted and answered.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536)
    {
        const int got = receive(buffer, sizeof buffer);
        if (got <= 0)
            break;
        request.append(buffer, size_t(got));
    }
    const std::string line = request.substr(0, request.find("\r\n"));
    std::string body;
    std::string type;
    int status = 0;
    std::string length;
    {
        // The answer is copied under the lock and sent after it is released, so a slow client does
        // not block the test's calls.
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(line);
        body = answerBody;
        type = answerType;
        status = answerStatus;
        if (!declaredLength)
            length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
        else if (*declaredLength >= 0)
            length = "Content-Length: " + std::to_string(*declaredLength) + "\r\n";
    }
    std::string answer;
    if (mode == Mode::RedirectLoop)
    {
        // Cuts out the text between the first and the last space: in "GET /a HTTP/1.1" that is 4
        // up to 6, "/a". The client is sent back to the path it asked for, without end.
        const std::size_t start = line.find(' ') + 1;
        const std::string target = line.substr(start, line.rfind(' ') - start);
        answer = "HTTP/1.1 302 Found\r\nLocation: " + target +
                 "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    }
    else
    {
        answer = "HTTP/1.1 " + std::to_string(status) + " Answer\r\nContent-Type: " + type + "\r\n" + length +
                 "Connection: close\r\n\r\n" + body;
    }
    send(answer);
    if (ssl)
    {
        // Tells the client that the TLS stream ends here on purpose; the socket itself is closed
        // by Serve.
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}
} // namespace zeq::test
