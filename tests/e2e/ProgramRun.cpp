/*
 * Runs a program as a child process inside a private home folder, steers where it looks for its
 * web service, and watches it through the files it writes. Settings and the choice between a
 * refusing and a silent port go into the config when Start writes it, so both must be made before
 * that. After the fork, Running collects the exit status, and the map, idle count and log are read
 * afresh from disk at each query. Requests reaching the silent socket are either held and answered
 * later on the test's thread, or answered by a background thread that must be joined before the
 * socket is closed.
 */
#include "e2e/ProgramRun.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e
{
namespace
{
// A socket bound to a free local port; its port, or 9 (discard) when none could be bound.
int BindLocalPort(int s)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the system choose a free port; getsockname then reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        return ntohs(address.sin_port);
    return 9;
}

// A local port nothing listens on: connections to it are refused at once, as for a machine
// without a network.
int RefusingPort()
{
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int port = BindLocalPort(s);
    // Closed without ever listening, so the number stays usable in an address while connections to
    // it fail.
    if (s >= 0)
        close(s);
    return port;
}

// The port of a listening socket that never accepts: the system takes the connections, and no
// answer ever comes.
int SilentPort(int& s)
{
    // An open socket is reused, so repeated calls give the same port. Start relies on this to
    // write the port that SetWebServiceSilent opened.
    if (s < 0)
    {
        s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // 9 is BindLocalPort's failure value. Any failure puts s back to -1, so a socket number of
        // 0 or more means one that is listening.
        if (s >= 0 && (BindLocalPort(s) == 9 || listen(s, 64) != 0))
        {
            close(s);
            s = -1;
        }
    }
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (s < 0 || getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return RefusingPort();
    return ntohs(address.sin_port);
}

// Creates each prefix in turn: "/tmp/a" makes "/", "/tmp/" and "/tmp/a/". Results of mkdir are
// ignored because existing folders are normal. Mode 0700 also suits XDG_RUNTIME_DIR, which must
// belong to the user alone.
void MakeFolders(const std::string& path)
{
    std::string partial;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
    {
        partial += part + "/";
        mkdir(partial.c_str(), 0700);
    }
}

// Empty fields between tabs are kept, but a tab at the end adds none: "a\t\tb" gives three fields,
// "a\tb\t" gives two.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::stringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    return fields;
}
} // namespace

// A file that cannot be opened reads as empty text, so callers can poll for files the program has
// not written yet.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// mapPath is built from this->home because the parameter has already been moved from; home must
// therefore be declared before mapPath in the class.
ProgramRun::ProgramRun(std::string program, std::string home)
    : program(std::move(program)), home(std::move(home)), mapPath(this->home + "/window-map.txt")
{
    MakeFolders(this->home);
}

ProgramRun::~ProgramRun()
{
    // The answering thread uses this object and its socket, so it ends before anything else is
    // torn down.
    StopAnswering();
    // Running reaps a child that has already ended and clears pid, so the kill is sent only to one
    // still counted as running.
    if (pid > 0 && Running())
    {
        kill(static_cast<pid_t>(pid), SIGKILL);
        waitpid(static_cast<pid_t>(pid), nullptr, 0);
    }
    for (const auto& held : heldRequests)
        close(held.first);
    SetWebServiceSilent(false);
}

void ProgramRun::SetWebServiceSilent(bool silent)
{
    if (silent)
        SilentPort(silentSocket);
    else if (silentSocket >= 0)
    {
        // Joined first, so the thread cannot poll or accept on a closed descriptor.
        StopAnswering();
        close(silentSocket);
        silentSocket = -1;
    }
}

// Waits up to timeoutMs for a connection and returns its descriptor with the request line. The
// caller then owns the descriptor and must close it, normally through Respond.
bool ProgramRun::TakeRequest(int timeoutMs, std::pair<int, std::string>& request)
{
    pollfd waiting{silentSocket, POLLIN, 0};
    if (silentSocket < 0 || poll(&waiting, 1, timeoutMs) <= 0)
        return false;
    const int client = accept4(silentSocket, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0)
        return false;
    // The request line, read as it comes.
    std::string line;
    char c = 0;
    pollfd reading{client, POLLIN, 0};
    // Reads single bytes so that nothing after the first line is consumed. Each byte may take 5 s;
    // if the client stalls or closes, the part received so far is still returned as the line.
    while (line.find("\r\n") == std::string::npos && poll(&reading, 1, 5000) > 0 && read(client, &c, 1) == 1)
        line += c;
    request = {client, line.substr(0, line.find("\r\n"))};
    return true;
}

void ProgramRun::Respond(int client, const std::string& body)
{
    // An empty body means no answer at all: the connection is just closed, which the program sees
    // as a dropped request.
    if (!body.empty())
    {
        const std::string response = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        for (std::size_t sent = 0; sent < response.size();)
        {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL keeps a client
            // that has gone away from ending the test with SIGPIPE.
            const ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
    }
    close(client);
}

// count is the total held, not the number of new ones: with 1 already held, a count of 3 waits for
// two more. On timeout the smaller number is returned.
int ProgramRun::HoldWebRequests(int count, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (silentSocket >= 0 && static_cast<int>(heldRequests.size()) < count &&
           std::chrono::steady_clock::now() < end)
    {
        std::pair<int, std::string> request;
        // Waiting in slices of 100 ms lets the loop look at the deadline again.
        if (TakeRequest(100, request))
            heldRequests.push_back(request);
    }
    return static_cast<int>(heldRequests.size());
}

void ProgramRun::AnswerWebRequests(const std::function<std::string(const std::string& requestLine)>& answer)
{
    for (const auto& [client, line] : heldRequests)
        Respond(client, answer(line));
    // Respond has closed these descriptors; left in the list, they would be closed again by the
    // destructor.
    heldRequests.clear();
}

void ProgramRun::AnswerWebRequestsAsTheyCome(
    std::function<std::string(const std::string& requestLine)> answer)
{
    // The flag may be lowered only after the earlier thread has been joined, or that thread would
    // carry on. The answer function runs on the new thread, so state it shares with the test needs
    // protection.
    StopAnswering();
    stopAnswering = false;
    answering = std::thread(
        [this, answer = std::move(answer)]
        {
            while (!stopAnswering)
            {
                std::pair<int, std::string> request;
                if (TakeRequest(100, request))
                    Respond(request.first, answer(request.second));
            }
        });
}

void ProgramRun::StopAnswering()
{
    // The flag is looked at between requests, so the join waits for a request in progress, or up
    // to about 100 ms when none comes.
    stopAnswering = true;
    if (answering.joinable())
        answering.join();
}

void ProgramRun::SetSetting(const std::string& key, const std::string& value)
{
    // Takes effect at the next Start, which writes these after its own three lines in the order
    // they were added; a repeated key gives repeated lines.
    settings.emplace_back(key, value);
}

void ProgramRun::Pause()
{
    if (pid <= 0)
        return;
    kill(static_cast<pid_t>(pid), SIGSTOP);
    // The signal is sent at once and taken by each thread as it next runs: input sent after this
    // returns must find every thread stopped.
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    WaitFor(
        [&]
        {
            std::error_code error;
            for (const auto& task : std::filesystem::directory_iterator(tasks, error))
            {
                std::ifstream stat(task.path() / "stat");
                std::string line;
                std::getline(stat, line);
                // The line reads "id (name) state ...", and the name may itself hold brackets, so
                // the last ')' is sought: in "12 (a) b) S 1" the state S stands two places after
                // it. T is stopped and t is stopped by a tracer. A thread that ended meanwhile
                // gives an empty line and is passed over.
                const std::size_t name = line.rfind(')');
                if (name != std::string::npos && line.size() > name + 2 && line[name + 2] != 'T' && line[name + 2] != 't')
                    return false;
            }
            // A task folder that could not be opened does not count as stopped.
            return !error;
        },
        std::chrono::seconds(30));
}

void ProgramRun::Resume()
{
    if (pid > 0)
        kill(static_cast<pid_t>(pid), SIGCONT);
}

bool ProgramRun::Start()
{
    // No thread of the test runs across the fork.
    StopAnswering();
    MakeFolders(home + "/.Tremolan");
    // With the silent socket open, the program's requests connect and wait; otherwise they fail at
    // once.
    const int port = silentSocket >= 0 ? SilentPort(silentSocket) : RefusingPort();
    {
        std::ofstream config(home + "/.Tremolan/Tremolan.conf");
        config << "Vyk_API_URL=http://127.0.0.1:" << port << "/api\n"
               << "LOG_FTP_HOST=127.0.0.1:" << port << "\n"
               << "LOG_NOTIFY_URL=http://127.0.0.1:" << port << "/downloads/emailOnLog.php\n";
        for (const auto& [key, value] : settings)
            config << key << "=" << value << "\n";
    }
    const std::string runtime = home + "/.runtime";
    MakeFolders(runtime);
    // A map left by an earlier run would otherwise be taken for the new program's windows and idle
    // count.
    std::remove(mapPath.c_str());
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        // Without these variables, XDG lookups fall back to places under HOME, which keeps the run
        // inside its own folder.
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CACHE_HOME");
        unsetenv("XDG_DOCUMENTS_DIR");
        setenv("GDK_BACKEND", "x11", 1);
        // The dummy driver lets SDL run without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("TREMOLAN_WINDOW_MAP", mapPath.c_str(), 1);
        // The program's own output goes to a file beside the log, for a person reading a failure;
        // its end is printed to the test's output when the program does not end cleanly.
        const std::string output = OutputPath();
        // Append mode keeps the output of earlier runs in the same home.
        if (FILE* out = std::freopen(output.c_str(), "a", stdout))
            (void)out;
        dup2(fileno(stdout), fileno(stderr));
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and buffers copied from the
        // test process; the parent later sees status 127, although Start returned true.
        _exit(127);
    }
    pid = child;
    return true;
}

bool ProgramRun::Running()
{
    if (pid <= 0)
        return false;
    int status = 0;
    // WNOHANG returns 0 while the child lives. An exit status can be collected only once, so it is
    // kept in exitStatus and pid becomes -1.
    const pid_t done = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    if (done == static_cast<pid_t>(pid))
    {
        // As in a shell, an end by signal becomes 128 plus its number: SIGKILL, 9, gives 137.
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid = -1;
        if (exitStatus != 0)
            ReportUncleanEnd(WIFEXITED(status) ? "exited with status " + std::to_string(exitStatus)
                                               : "was ended by signal " + std::to_string(WTERMSIG(status)));
        return false;
    }
    return true;
}

int ProgramRun::WaitForExit(std::chrono::milliseconds timeout)
{
    // Running stores exitStatus as it reaps the child, so the value returned below is ready once
    // this wait succeeds.
    if (!WaitFor([this] { return !Running(); }, timeout))
    {
        kill(static_cast<pid_t>(pid), SIGKILL);
        waitpid(static_cast<pid_t>(pid), nullptr, 0);
        pid = -1;
        ReportUncleanEnd("did not end within " + std::to_string(timeout.count() / 1000) + " s and was killed");
        return -1;
    }
    return exitStatus;
}

std::string ProgramRun::OutputTail(std::size_t lines) const
{
    std::vector<std::string> all;
    std::stringstream in(ReadText(OutputPath()));
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    std::string tail;
    // With 100 lines and 60 wanted, this starts at index 40. The comparison comes first because
    // the unsigned subtraction would wrap for a shorter file.
    for (std::size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i)
        tail += all[i] + "\n";
    return tail;
}

void ProgramRun::ReportUncleanEnd(const std::string& how) const
{
    constexpr std::size_t kLines = 60;
    std::printf("e2e: the program %s; the last %zu lines of its own output (%s):\n%se2e: (end of the "
                "program's output)\n",
                how.c_str(), kLines, OutputPath().c_str(), OutputTail(kLines).c_str());
    std::fflush(stdout);
}

std::vector<MapEntry> ProgramRun::Map() const
{
    std::vector<MapEntry> entries;
    std::stringstream in(ReadText(mapPath));
    std::string line;
    while (std::getline(in, line))
    {
        const std::vector<std::string> fields = SplitTabs(line);
        // Skips lines that are not entries, such as the "#idle" line. Eight fields are required:
        // top, kind, name, label and four rectangle numbers.
        if (fields.size() < 8)
            continue;
        MapEntry entry;
        entry.top = fields[0];
        entry.kind = fields[1];
        entry.name = fields[2];
        entry.label = fields[3];
        entry.rect = {std::atoi(fields[4].c_str()), std::atoi(fields[5].c_str()), std::atoi(fields[6].c_str()),
                      std::atoi(fields[7].c_str())};
        // The state is optional; an empty one after a final tab yields no ninth field.
        if (fields.size() > 8)
            entry.state = fields[8];
        entries.push_back(entry);
    }
    return entries;
}

// The count is taken only from the very start of the map: "#idle\t42" gives 42. A missing or empty
// file gives -1.
long ProgramRun::IdleRounds() const
{
    const std::string text = ReadText(mapPath);
    const std::string key = "#idle\t";
    if (text.compare(0, key.size(), key) != 0)
        return -1;
    return std::atol(text.c_str() + key.size());
}

bool ProgramRun::WaitIdle(std::chrono::milliseconds timeout) const
{
    // The count read now may have been taken before the input arrived; the second round after it
    // began after it.
    long start = IdleRounds();
    return WaitFor(
        [&]
        {
            const long now = IdleRounds();
            // If no count has been written yet, the first one seen becomes the start. From a start
            // of 7, the wait ends at 9.
            if (start < 0)
                start = now;
            return start >= 0 && now >= start + 2;
        },
        timeout);
}

// Returns the first match in file order. An empty top or kind matches anything, entries with an
// empty rectangle are passed over, and found is left unchanged when nothing matches.
bool ProgramRun::Find(MapEntry& found, const std::string& text, const std::string& top, const std::string& kind,
                      bool byName) const
{
    for (const MapEntry& entry : Map())
        if ((byName ? entry.name : entry.label) == text && (top.empty() || entry.top == top) &&
            (kind.empty() || entry.kind == kind) && !entry.rect.Empty())
        {
            found = entry;
            return true;
        }
    return false;
}

bool ProgramRun::WaitForEntry(MapEntry& found, const std::string& text, const std::string& top,
                              const std::string& kind, bool byName, std::chrono::milliseconds timeout) const
{
    // Each try reads the map again, so an entry that appears during the wait is found.
    return WaitFor([&] { return Find(found, text, top, kind, byName); }, timeout);
}

std::string ProgramRun::LogText() const
{
    return ReadText(DocumentsFolder() + "/TremolanLog_1.log");
}

// Lines that also contain "Tremolan Error Test" are left out. A log that does not exist gives an
// empty list too, so an empty result alone does not prove the program logged anything.
std::vector<std::string> ProgramRun::ErrorLines() const
{
    std::vector<std::string> lines;
    std::stringstream in(LogText());
    std::string line;
    while (std::getline(in, line))
        if (line.find("Error:") != std::string::npos && line.find("Tremolan Error Test") == std::string::npos)
            lines.push_back(line);
    return lines;
}
} // namespace e2e
