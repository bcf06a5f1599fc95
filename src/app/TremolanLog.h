// The program's log target: every message, whatever its level, is written as one time-stamped line
// to the current run's log file ("[%Y-%m-%d %H:%M:%S] ", "Error: " or "Warning: " for those
// levels, then the text).
#pragma once

#include <wx/log.h>

class TremolanLog : public wxLogStream
{
public:
    static constexpr const char* kTimestamp = "[%Y-%m-%d %H:%M:%S] ";

    explicit TremolanLog(std::ostream* stream);

protected:
    // Debug and trace texts go to the file too, not to a debugger.
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override;
};

// The line layout of TremolanLog.
class TremolanLogFormatter : public wxLogFormatter
{
public:
    wxString Format(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) const override;
};
