// The real program started as a user starts it, for the end-to-end tests: its own HOME (kept across
// starts, so a second start finds what the first left), the web service on a local port that
// refuses connections (a machine offline) or, when asked, one that takes connections and never
// answers (unless the test answers a request it holds), and the window map (TREMOLAN_WINDOW_MAP) that tells the test where each control stands.
// The test then drives it only through X input.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e/XDesktop.h"

namespace e2e
{
// One line of the window map.
struct MapEntry
{
    std::string top;
    std::string kind;
    std::string name;
    std::string label;
    Rect rect;
    // "disabled" for a window that takes no input, "on" for a toggle that is on, "focus" for the
    // window that has the keyboard.
    std::string state;
    bool Disabled() const { return state.find("disabled") != std::string::npos; }
    bool On() const { return state.find("on") != std::string::npos; }
    bool Focused() const { return state.find("focus") != std::string::npos; }
};

class ProgramRun
{
public:
    // home: the user's folder (made when missing). The program's log and files live under it.
    ProgramRun(std::string program, std::string home);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The web service of the next starts takes connections and never answers (true), or refuses
    // them at once (false, the default).
    void SetWebServiceSilent(bool silent);
    // The silent service's requests: takes up to count of them (waiting at most timeout) and holds
    // them unanswered; the number held. Each is known by its request line ("GET /api/update?...").
    int HoldWebRequests(int count, std::chrono::milliseconds timeout);
    // Answers each held request with the body answer gives for its request line (status 200, JSON),
    // or, for an empty body, closes the connection without an answer.
    void AnswerWebRequests(const std::function<std::string(const std::string& requestLine)>& answer);
    // From now on answers each request of the silent service as it comes, as AnswerWebRequests does,
    // until this run ends or starts again: a web service that answers at once. Called after Start,
    // so that no thread of the test runs while the program is started.
    void AnswerWebRequestsAsTheyCome(std::function<std::string(const std::string& requestLine)> answer);
    // A value of the program's configuration store (Tremolan.conf) for the next starts.
    void SetSetting(const std::string& key, const std::string& value);
    // Stops the program's process (every thread of it, returning once each has stopped) and lets
    // it go on, as a loaded machine does.
    void Pause();
    void Resume();
    bool Start();
    long Pid() const { return pid; }
    // Whether the program still runs. One found ended with a status other than 0 (a crash, a
    // sanitizer's exit code) has the end of its own output printed to the test's output.
    bool Running();
    // Waits for the program to end by itself; its exit status, or -1 when it did not end in time
    // (it is then killed, and the end of its own output printed).
    int WaitForExit(std::chrono::milliseconds timeout);
    // The program's own standard output and error (every start's, in the user's folder), and its
    // last lines.
    std::string OutputPath() const { return home + "/program-output.txt"; }
    std::string OutputTail(std::size_t lines) const;

    // The window map as the program last wrote it.
    std::vector<MapEntry> Map() const;
    // The idle rounds the map counts (-1 before the first map).
    long IdleRounds() const;
    // Waits until the program has been idle since now: everything sent before the call is handled
    // and drawn, and the map shows it. False when the program stayed busy for the whole timeout.
    bool WaitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(120)) const;
    // The first entry whose label (or name, when byName) equals the text, in the top-level window
    // titled top (any when empty), of the kind (any when empty).
    bool Find(MapEntry& found, const std::string& text, const std::string& top = {}, const std::string& kind = {},
              bool byName = false) const;
    // Waits until such an entry is on the map.
    bool WaitForEntry(MapEntry& found, const std::string& text, const std::string& top = {},
                      const std::string& kind = {}, bool byName = false,
                      std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;

    std::string Home() const { return home; }
    std::string DocumentsFolder() const { return home + "/Tremolan"; }
    std::string LogText() const;
    // Log lines at error level (and "Error:" lines), the banner's test line left out.
    std::vector<std::string> ErrorLines() const;

private:
    // Prints why the program ended and the end of its own output: the test's output then shows
    // what the program said as it ended (a sanitizer's report, LeakSanitizer's tracer crash).
    void ReportUncleanEnd(const std::string& how) const;
    // Takes one request of the silent service (waiting at most timeoutMs): its connection and
    // request line; false when none came.
    bool TakeRequest(int timeoutMs, std::pair<int, std::string>& request);
    // Answers a request (an empty body closes the connection without an answer).
    static void Respond(int client, const std::string& body);
    void StopAnswering();

    std::string program;
    std::string home;
    std::string mapPath;
    long pid = -1;
    int exitStatus = -1;
    // The listening socket of the silent web service; -1 while the service refuses.
    int silentSocket = -1;
    // The requests held unanswered: their connections and request lines.
    std::vector<std::pair<int, std::string>> heldRequests;
    // The configuration store's values set by the test.
    std::vector<std::pair<std::string, std::string>> settings;
    // The thread that answers the requests as they come, and its stop.
    std::thread answering;
    std::atomic<bool> stopAnswering {false};
};

std::string ReadText(const std::string& path);
} // namespace e2e
