/*
 * Writes each message handed to the log target as one line on the given stream; the formatter
 * builds that line, and debug and trace texts take the same path.
 */
#include "app/TremolanLog.h"

#include <wx/datetime.h>

TremolanLog::TremolanLog(std::ostream* stream) : wxLogStream(stream)
{
    SetFormatter(new TremolanLogFormatter());
}

void TremolanLog::DoLogTextAtLevel(wxLogLevel, const wxString& text)
{
    DoLogText(text);
}

wxString TremolanLogFormatter::Format(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) const
{
    // An empty global time-stamp format falls back to the target's own, so lines keep their stamp.
    const wxString stamp = wxLog::GetTimestamp().empty() ? wxString(TremolanLog::kTimestamp) : wxLog::GetTimestamp();
    wxString line = wxDateTime(wxLongLong(info.timestampMS)).Format(stamp);
    if (level == wxLOG_Error || level == wxLOG_FatalError)
        line += "Error: ";
    else if (level == wxLOG_Warning)
        line += "Warning: ";
    return line + text;
}
