// Starts a program, waits until it has mapped a top-level window with the given title, then (with
// --close) asks the window to close as a window manager would (WM_DELETE_WINDOW) and waits for the
// program to end, asking again every few seconds while the window stays (a close that meets a
// modal run is dropped; "close_again_ms N" each time). Prints "mapped_ms N" (launch to window
// mapped) and "exit_ms N". Exit status: the
// program's own, 124 when a wait failed (the program is then killed), 125 for a usage or display
// error. A wait fails when the program sits idle for --idle seconds (no thread runs, waits for the
// processor or for the disk, and none uses processor time): a loaded machine slows the program
// down but keeps it busy, a program that hangs goes idle. --timeout bounds each wait before the
// close (each from when it begins) and --close-timeout the wait for the end, however busy the
// program is (the wait for --hold-until's file has the cap only). --any-pid accepts a
// window of any process (the program started through a debugger, say); otherwise the window must
// belong to the started process. --hold-until delays the close until the file exists (and, with
// --hold-text, holds that text). --close-first T first waits for the program's window titled T (a
// modal window that keeps the main window from closing), closes it the same way and waits until it
// is gone. --close-also T closes, whenever one is up after the mapping, a window of the program
// titled T other than the main window (one the program opens on its own, as the release notes of a
// first start once the web service's requests time out), printing "closed_also_ms N" each time.
// --until-drawn waits after the mapping until the window shows the field (the field view's first
// frame) and prints "drawn_ms N".
//
//     WindowDriver [--title T] [--timeout S] [--idle S] [--close] [--close-timeout S]
//                  [--hold-until FILE [--hold-text T]] [--close-first T] [--close-also T] [--any-pid]
//                  [--until-drawn]
//                  -- program args...
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "support/AskToClose.h"
#include "support/XWindowProperty.h"

namespace windowdriver
{
using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(10);
// How long a close may go unanswered before it is sent again, and how many closes are sent.
constexpr auto kCloseAgainAfter = std::chrono::seconds(3);
constexpr int kMostCloses = 5;

long MillisecondsSince(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// A property of 8-bit items as text; empty when the window has none of that type.
std::string PropertyText(Display* display, Window window, Atom property, Atom type)
{
    return zeq::test::WindowProperty(display, window, property, type, 8);
}

long WindowPid(Display* display, Window window)
{
    long pid = -1;
    const std::string bytes =
        zeq::test::WindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, 1);
    if (bytes.size() == sizeof(long))
        std::memcpy(&pid, bytes.data(), sizeof(long));
    return pid;
}

bool Matches(Display* display, Window window, const std::string& title, pid_t pid)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const std::string name = PropertyText(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8);
    const std::string legacy = PropertyText(display, window, XA_WM_NAME, AnyPropertyType);
    // The main window carries the document after its name ("Tremolan ~ New Drill").
    const auto named = [&title](const std::string& text) { return text == title || text.rfind(title + " ~ ", 0) == 0; };
    if (!named(name) && !named(legacy))
        return false;
    const long owner = WindowPid(display, window);
    return pid <= 0 || owner < 0 || owner == pid;
}

// The first viewable window of that title (of the process, unless pid is 0) but the one passed over.
Window Find(Display* display, Window parent, const std::string& title, pid_t pid, int depth, Window passOver = 0)
{
    Window root = 0;
    Window up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        if (children[i] != passOver && Matches(display, children[i], title, pid))
            found = children[i];
    for (unsigned int i = 0; i < count && found == 0 && depth > 0; ++i)
        found = Find(display, children[i], title, pid, depth - 1, passOver);
    if (children != nullptr)
        XFree(children);
    return found;
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    // Windows come and go while the tree is walked.
    return 0;
}

// The file exists and, when text is not empty, contains it.
bool HoldsText(const std::string& path, const std::string& text)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return false;
    if (text.empty())
        return true;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::string contents;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        contents.append(buffer, n);
    std::fclose(file);
    return contents.find(text) != std::string::npos;
}

bool Exited(pid_t pid, int& status)
{
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Asks the window to close as a window manager would.
void SendClose(Display* display, Window window)
{
    zeq::test::AskToClose(display, window);
    XFlush(display);
}

// The window shows the field: a twentieth of its pixels are grass green (the field view has drawn
// its first frame; before that the view is blank). Every fourth pixel of 16 rows spread over the
// window is read: enough to see a field, and little enough work for the X server and this driver
// that polling every few milliseconds takes next to nothing from the program being timed.
bool ShowsField(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    constexpr int kRows = 16;
    const int width = attributes.width;
    const int height = attributes.height;
    if (width <= 0 || height <= 0)
        return false;
    long green = 0;
    long sampled = 0;
    for (int row = 0; row < kRows && row < height; ++row)
    {
        const int y = static_cast<int>((static_cast<long>(row) * 2 + 1) * height / (2 * kRows));
        XImage* picture = XGetImage(display, window, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (picture == nullptr)
            return false;
        for (int x = 0; x < picture->width; x += 4)
        {
            const unsigned long pixel = XGetPixel(picture, x, 0);
            const int r = static_cast<int>((pixel & picture->red_mask) >> 16);
            const int g = static_cast<int>((pixel & picture->green_mask) >> 8);
            const int b = static_cast<int>(pixel & picture->blue_mask);
            if (g > r + 25 && g > b + 25)
                ++green;
            ++sampled;
        }
        XDestroyImage(picture);
    }
    return sampled > 0 && green * 20 >= sampled;
}

// What the program's threads are doing: processor time used so far (clock ticks) and whether one of
// them runs or waits for the processor or the disk.
struct Activity
{
    unsigned long long ticks = 0;
    bool busy = false;
};

Activity ReadActivity(pid_t pid)
{
    Activity activity;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr)
        return activity;
    while (const dirent* entry = readdir(folder))
    {
        if (entry->d_name[0] == '.')
            continue;
        std::FILE* file = std::fopen((tasks + "/" + entry->d_name + "/stat").c_str(), "r");
        if (file == nullptr)
            continue;
        char line[1024] = {};
        const std::size_t length = std::fread(line, 1, sizeof line - 1, file);
        std::fclose(file);
        line[length] = '\0';
        // The fields after the command name (which may hold spaces) in parentheses.
        const char* rest = std::strrchr(line, ')');
        if (rest == nullptr)
            continue;
        char state = '?';
        unsigned long long user = 0;
        unsigned long long system = 0;
        if (std::sscanf(rest + 1, " %c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &state, &user, &system) == 3)
        {
            activity.ticks += user + system;
            activity.busy = activity.busy || state == 'R' || state == 'D';
        }
    }
    closedir(folder);
    return activity;
}

// Tells whether the program has sat idle for the given time: no processor time used and no thread
// running, waiting for the processor or for the disk, each time it was looked at in that time.
class IdleWatch
{
public:
    IdleWatch(pid_t pid, double seconds)
        : pid(pid), limit(std::chrono::milliseconds(static_cast<long>(seconds * 1000))), lastActive(Clock::now())
    {
    }

    bool Idle()
    {
        const Activity now = ReadActivity(pid);
        if (now.busy || now.ticks != ticks)
        {
            ticks = now.ticks;
            lastActive = Clock::now();
        }
        return Clock::now() - lastActive > limit;
    }

    void Restart() { lastActive = Clock::now(); }

private:
    pid_t pid;
    Clock::duration limit;
    Clock::time_point lastActive;
    unsigned long long ticks = 0;
};

int KillAndReport(pid_t pid, const char* what)
{
    std::fprintf(stderr, "WindowDriver: gave up waiting for %s\n", what);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    return 124;
}
} // namespace windowdriver

int main(int argc, char** argv)
{
    using namespace windowdriver;
    std::string title = "Tremolan";
    double timeout = 300;
    double closeTimeout = 120;
    double idle = 10;
    bool close = false;
    bool anyPid = false;
    bool untilDrawn = false;
    std::string holdUntil;
    std::string holdText;
    std::string closeFirst;
    std::string closeAlso;
    int first = -1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--")
        {
            first = i + 1;
            break;
        }
        if (arg == "--close")
            close = true;
        else if (arg == "--any-pid")
            anyPid = true;
        else if (arg == "--until-drawn")
            untilDrawn = true;
        else if (arg == "--title" && i + 1 < argc)
            title = argv[++i];
        else if (arg == "--timeout" && i + 1 < argc)
            timeout = std::atof(argv[++i]);
        else if (arg == "--close-timeout" && i + 1 < argc)
            closeTimeout = std::atof(argv[++i]);
        else if (arg == "--idle" && i + 1 < argc)
            idle = std::atof(argv[++i]);
        else if (arg == "--hold-until" && i + 1 < argc)
            holdUntil = argv[++i];
        else if (arg == "--hold-text" && i + 1 < argc)
            holdText = argv[++i];
        else if (arg == "--close-first" && i + 1 < argc)
            closeFirst = argv[++i];
        else if (arg == "--close-also" && i + 1 < argc)
            closeAlso = argv[++i];
        else
            first = -1, i = argc;
    }
    if (first < 0 || first >= argc)
    {
        std::fprintf(stderr, "usage: WindowDriver [--title T] [--timeout S] [--idle S] [--close] [--close-timeout S] "
                             "[--hold-until FILE] -- program args...\n");
        return 125;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "WindowDriver: no display\n");
        return 125;
    }
    XSetErrorHandler(&IgnoreErrors);

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        execvp(argv[first], argv + first);
        std::perror("WindowDriver: exec");
        _exit(127);
    }
    // Each wait has its cap from when it begins: a long wait for another program (--hold-until)
    // leaves the waits after it their whole time.
    const auto capFromNow = [timeout] { return Clock::now() + std::chrono::milliseconds(static_cast<long>(timeout * 1000)); };
    auto deadline = capFromNow();
    IdleWatch watch(pid, idle);
    // A wait ends badly when the program has gone idle without getting there, or after the cap.
    const auto givenUp = [&](Clock::time_point cap) { return watch.Idle() || Clock::now() > cap; };
    Window window = 0;
    int status = 0;
    while (window == 0)
    {
        if (Exited(pid, status))
        {
            if (WIFSIGNALED(status))
                std::fprintf(stderr, "WindowDriver: the program died of signal %d before its window was mapped\n",
                             WTERMSIG(status));
            else
                std::fprintf(stderr, "WindowDriver: the program ended with status %d before its window was mapped\n",
                             WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            return WIFEXITED(status) && WEXITSTATUS(status) != 0 ? WEXITSTATUS(status) : 125;
        }
        if (givenUp(deadline))
            return KillAndReport(pid, "the window");
        window = Find(display, DefaultRootWindow(display), title, anyPid ? 0 : pid, 2);
        if (window == 0)
            std::this_thread::sleep_for(kPoll);
    }
    std::printf("mapped_ms %ld\n", MillisecondsSince(start));
    std::fflush(stdout);
    if (untilDrawn)
    {
        deadline = capFromNow();
        while (!ShowsField(display, window))
        {
            if (givenUp(deadline))
                return KillAndReport(pid, "the field view's first frame");
            std::this_thread::sleep_for(kPoll);
        }
        std::printf("drawn_ms %ld\n", MillisecondsSince(start));
        std::fflush(stdout);
    }
    if (!close)
    {
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
    }
    if (!holdUntil.empty())
    {
        // The file may be another program's to write, while this one waits idle for its user.
        deadline = capFromNow();
        while (!HoldsText(holdUntil, holdText))
        {
            if (Clock::now() > deadline)
                return KillAndReport(pid, holdUntil.c_str());
            std::this_thread::sleep_for(kPoll);
        }
        watch.Restart();
    }

    // A window of the --close-also title that the program opens on its own meanwhile is closed as a
    // user closes it (the main window passed over), again now and then while it stays.
    Window other = 0;
    Clock::time_point otherClosed;
    const auto closeOther = [&]
    {
        if (closeAlso.empty())
            return;
        const Window found = Find(display, DefaultRootWindow(display), closeAlso, anyPid ? 0 : pid, 2, window);
        if (found != 0 && (found != other || Clock::now() - otherClosed > kCloseAgainAfter))
        {
            SendClose(display, found);
            other = found;
            otherClosed = Clock::now();
            std::printf("closed_also_ms %ld\n", MillisecondsSince(start));
            std::fflush(stdout);
        }
    };

    if (!closeFirst.empty())
    {
        deadline = capFromNow();
        Window modal = 0;
        while ((modal = Find(display, DefaultRootWindow(display), closeFirst, anyPid ? 0 : pid, 2)) == 0)
        {
            if (givenUp(deadline))
                return KillAndReport(pid, closeFirst.c_str());
            closeOther();
            std::this_thread::sleep_for(kPoll);
        }
        SendClose(display, modal);
        deadline = capFromNow();
        while (Find(display, DefaultRootWindow(display), closeFirst, anyPid ? 0 : pid, 2) != 0)
        {
            if (givenUp(deadline))
                return KillAndReport(pid, "the first window to close");
            closeOther();
            std::this_thread::sleep_for(kPoll);
        }
    }

    const Clock::time_point closing = Clock::now();
    std::printf("close_ms %ld\n", MillisecondsSince(start));
    std::fflush(stdout);
    SendClose(display, window);

    const auto closeDeadline = closing + std::chrono::milliseconds(static_cast<long>(closeTimeout * 1000));
    watch.Restart();
    bool gone = false;
    // The toolkit drops a close that reaches a window while a modal dialog still holds it: one sent
    // as the first window leaves the screen can arrive before its modal run has ended. While the
    // window stays, the close is sent again now and then, as a user clicks again.
    Clock::time_point lastClose = closing;
    int closesSent = 1;
    while (!Exited(pid, status))
    {
        if (givenUp(closeDeadline))
            return KillAndReport(pid, "the program to end");
        if (!gone && closesSent < kMostCloses && Clock::now() - lastClose > kCloseAgainAfter)
        {
            SendClose(display, window);
            lastClose = Clock::now();
            ++closesSent;
            std::printf("close_again_ms %ld\n", MillisecondsSince(start));
            std::fflush(stdout);
        }
        closeOther();
        // The window leaves the screen when the program has closed it; the rest is the program's
        // own ending.
        if (!gone && Find(display, DefaultRootWindow(display), title, anyPid ? 0 : pid, 2) == 0)
        {
            gone = true;
            std::printf("unmapped_ms %ld\n", MillisecondsSince(closing));
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(kPoll);
    }
    std::printf("exit_ms %ld\n", MillisecondsSince(closing));
    XCloseDisplay(display);
    if (WIFSIGNALED(status))
    {
        std::fprintf(stderr, "WindowDriver: the program died of signal %d\n", WTERMSIG(status));
        return 125;
    }
    return WEXITSTATUS(status);
}
