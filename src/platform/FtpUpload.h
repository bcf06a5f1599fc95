// Storing one file on an FTP server over libcurl: log in, enter a folder, write the file. Time-outs
// apply, TLS is used when the server offers it (with its certificate checked), and the password
// travels only in the login, never in an address or a message.
#pragma once

#include <cstdio>
#include <string>

namespace zeq::ftp
{
struct Account
{
    // "name" or "name:port".
    std::string host;
    std::string user;
    std::string password;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 120000;
};

enum class Step
{
    None,
    Connect,
    Folder,
    Write
};

class Session
{
public:
    explicit Session(Account account);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Connects and logs in; false with a description in error.
    bool Connect(std::string& error);
    // Enters folder ("a/b/c", each part taken literally) and writes the contents of source under
    // name. False with the step that failed and a description.
    bool Store(const std::string& folder, const std::string& name, std::FILE* source, Step& failed,
               std::string& error);

private:
    bool Perform(std::string& error, long& code);

    Account account;
    void* easy = nullptr;
    char errorText[256] = {};
};
} // namespace zeq::ftp
