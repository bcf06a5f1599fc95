/*
 * Starts a small Python FTP server as a child process and learns its port from the first line the
 * child prints. The constructor blocks until that line arrives, the child ends its output or 20
 * seconds pass; the destructor ends the child and waits for it.
 */
#include "support/LocalFtpServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

extern char** environ;

namespace zeq::test
{
namespace localftpserver_impl
{
// With -c, argv[0] is "-c" itself, so the three arguments start at 1. Port 0 lets the system
// choose a free port, and the flush sends it through the pipe at once.
const char* const kScript = R"(import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
root, user, password = sys.argv[1:4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elradfmwMT")
FTPHandler.authorizer = authorizer
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever(timeout=0.2)
)";
} // namespace localftpserver_impl

LocalFtpServer::LocalFtpServer(const std::string& user, const std::string& password)
{
    int out[2];
    if (::pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string folder = root.Path().ToStdString(wxConvUTF8);
    std::vector<char*> args = {const_cast<char*>("/usr/bin/python3"), const_cast<char*>("-c"),
                               const_cast<char*>(localftpserver_impl::kScript), const_cast<char*>(folder.c_str()),
                               const_cast<char*>(user.c_str()), const_cast<char*>(password.c_str()), nullptr};
    if (posix_spawn(&child, "/usr/bin/python3", &actions, nullptr, args.data(), environ) != 0)
        child = -1;
    // The parent must close its write end, or a child that dies early would never show as end of
    // file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (child > 0 && line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end)
    {
        pollfd ready{out[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[64];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        line.append(buffer, std::size_t(n));
    }
    ::close(out[0]);
    // Without a whole line the port stays 0 and Running() is false.
    if (line.find('\n') != std::string::npos)
        port = std::atoi(line.c_str());
}

LocalFtpServer::~LocalFtpServer()
{
    // The check matters: kill with -1 would signal every process the user may signal.
    if (child > 0)
    {
        ::kill(child, SIGTERM);
        // Waiting reaps the child, so no zombie is left behind.
        int status = 0;
        ::waitpid(child, &status, 0);
    }
}

std::string LocalFtpServer::HostAndPort() const
{
    return "127.0.0.1:" + std::to_string(port);
}
} // namespace zeq::test
