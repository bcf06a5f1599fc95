// The program's logging macro: every message begins with "Class::Method", carries the source
// file and line, and tests the level before any formatting happens. Format strings are literals;
// text from files is passed as an argument.
#pragma once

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

inline bool Enabled(wxLogLevel level)
{
    return wxLog::IsEnabled() && level <= wxLog::GetLogLevel();
}

// Hands "where: text" to the toolkit's logger with the file and line of the call.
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
