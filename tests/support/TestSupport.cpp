#include "support/TestSupport.h"

#include <cstdio>

#include <gtest/gtest.h>
#include <wx/debug.h>

namespace zeq::test
{
namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}
} // namespace

void InstallToolkitHooks()
{
    delete wxLog::SetActiveTarget(new wxLogStderr());
    wxLog::SetLogLevel(wxLOG_Max);
    wxLog::SetVerbose(true);
    wxSetAssertHandler(FailOnAssert);
}

std::string FixturePath(const std::string& relative)
{
    std::string path(TREMOLAN_TEST_DIR);
    path.append(1, '/');
    path.append(relative);
    return path;
}

LogCapture::LogCapture() : previous(wxLog::SetActiveTarget(this)) {}

LogCapture::~LogCapture()
{
    wxLog::SetActiveTarget(previous);
}

int LogCapture::Count(wxLogLevel level) const
{
    return level < 16 ? counts[level] : 0;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info)
{
    const std::string line = msg.utf8_string();
    text += line + "\n";
    if (level < 16)
        ++counts[level];
    std::fprintf(stderr, "[log %lu] %s (%s:%d)\n", static_cast<unsigned long>(level), line.c_str(),
                 info.filename ? info.filename : "?", info.line);
}
} // namespace zeq::test
