// The program's logging macro: every message begins with "Class::Method", carries the source
// file and line, and tests the level before any formatting happens. Format strings are literals;
// text from files is passed as an argument.
#pragma once

#include <vector>

#include <wx/log.h>
#include <wx/string.h>

namespace zeq::log
{
// Levels as the program numbers them (they coincide with the toolkit's).
enum Level : wxLogLevel
{
    Error = wxLOG_Error,     // 1
    Warning = wxLOG_Warning, // 2
    Message = wxLOG_Message, // 3
    Status = wxLOG_Status,   // 4
    Info = wxLOG_Info,       // 5
    Debug = wxLOG_Debug,     // 6
    Trace = wxLOG_Trace,     // 7
};

// One message as the macro gave it.
struct Record
{
    wxLogLevel level;
    const char* where;
    const char* file;
    int line;
    wxString text;
};

// Keeps the messages logged on a worker thread, for the thread that owns the work to write them
// later in the order of the work. Made on the owning thread, which fixes whether and up to which
// level logging is on; while installed on a worker (Scope) every message of that worker goes into
// the record list it is given, and the toolkit's logger is not touched from there.
class Capture
{
public:
    Capture();

    class Scope
    {
    public:
        explicit Scope(const Capture& capture);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Where the messages of the worker that installed this capture go from now on.
    static void SetSink(std::vector<Record>* sink);
    // Writes the kept messages through the toolkit's logger, in order.
    static void Replay(const std::vector<Record>& records);

    // The capture installed on this thread, or none.
    static const Capture* Current() { return current; }
    bool Enabled(wxLogLevel level) const { return enabled && level <= maximum; }
    static void Keep(wxLogLevel level, const char* where, const char* file, int line, const wxString& text);

private:
    bool enabled;
    wxLogLevel maximum;
    static inline thread_local const Capture* current = nullptr;
    static inline thread_local std::vector<Record>* sink = nullptr;
};

inline bool Enabled(wxLogLevel level)
{
    if (const Capture* capture = Capture::Current())
        return capture->Enabled(level);
    return wxLog::IsEnabled() && level <= wxLog::GetLogLevel();
}

// Hands "where: text" to the toolkit's logger with the file and line of the call (to the capture
// when one is installed on this thread).
void Write(wxLogLevel level, const char* where, const char* file, int line, const wxString& text);
} // namespace zeq::log

#define ZLOG(level, where, fmt, ...)                                                                       \
    do                                                                                                     \
    {                                                                                                      \
        if (::zeq::log::Enabled(level))                                                                    \
            ::zeq::log::Write(level, where, __FILE__, __LINE__,                                            \
                              wxString::Format(wxS(fmt) __VA_OPT__(, ) __VA_ARGS__));                      \
    } while (0)

#define ZLOG_ERROR(where, fmt, ...) ZLOG(::zeq::log::Error, where, fmt __VA_OPT__(, ) __VA_ARGS__)
#define ZLOG_WARNING(where, fmt, ...) ZLOG(::zeq::log::Warning, where, fmt __VA_OPT__(, ) __VA_ARGS__)
#define ZLOG_MESSAGE(where, fmt, ...) ZLOG(::zeq::log::Message, where, fmt __VA_OPT__(, ) __VA_ARGS__)
#define ZLOG_STATUS(where, fmt, ...) ZLOG(::zeq::log::Status, where, fmt __VA_OPT__(, ) __VA_ARGS__)
#define ZLOG_INFO(where, fmt, ...) ZLOG(::zeq::log::Info, where, fmt __VA_OPT__(, ) __VA_ARGS__)
#define ZLOG_DEBUG(where, fmt, ...) ZLOG(::zeq::log::Debug, where, fmt __VA_OPT__(, ) __VA_ARGS__)
#define ZLOG_TRACE(where, fmt, ...) ZLOG(::zeq::log::Trace, where, fmt __VA_OPT__(, ) __VA_ARGS__)
