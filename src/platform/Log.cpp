#include "platform/Log.h"

namespace zeq::log
{
Capture::Capture() : enabled(wxLog::IsEnabled()), maximum(wxLog::GetLogLevel()) {}

Capture::Scope::Scope(const Capture& capture)
{
    current = &capture;
    sink = nullptr;
}

Capture::Scope::~Scope()
{
    current = nullptr;
    sink = nullptr;
}

void Capture::SetSink(std::vector<Record>* records)
{
    sink = records;
}

void Capture::Keep(wxLogLevel level, const char* where, const char* file, int line, const wxString& text)
{
    if (sink)
        sink->push_back(Record {level, where, file, line, text});
}

void Capture::Replay(const std::vector<Record>& records)
{
    for (const Record& record : records)
        if (zeq::log::Enabled(record.level))
            Write(record.level, record.where, record.file, record.line, record.text);
}

void Write(wxLogLevel level, const char* where, const char* file, int line, const wxString& text)
{
    if (Capture::Current())
    {
        Capture::Keep(level, where, file, line, text);
        return;
    }
    wxString message = wxString::FromUTF8(where);
    if (!text.empty())
        message << wxS(": ") << text;
    wxLogger(level, file, line, where, wxLOG_COMPONENT).Log(wxS("%s"), message);
}
} // namespace zeq::log
