// An FTP server on 127.0.0.1 (a free port) for the log upload's tests: Debian's pyftpdlib run by
// the system's Python in a child process, serving a fresh folder to one account. The child is
// ended when the object goes.
#pragma once

#include <string>

#include <sys/types.h>

#include "support/TestSupport.h"

namespace zeq::test
{
class LocalFtpServer
{
public:
    LocalFtpServer(const std::string& user, const std::string& password);
    ~LocalFtpServer();
    LocalFtpServer(const LocalFtpServer&) = delete;
    LocalFtpServer& operator=(const LocalFtpServer&) = delete;

    // False when the server did not come up.
    bool Running() const { return port > 0; }
    // "127.0.0.1:port"
    std::string HostAndPort() const;
    // The folder the account sees as its root.
    const wxString& Root() const { return root.Path(); }

private:
    TempFolder root;
    pid_t child = -1;
    int port = 0;
};
} // namespace zeq::test
