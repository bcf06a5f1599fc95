#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/NotBuiltYet.h"
#include "support/TestSupport.h"

namespace
{
struct Later
{
    int Count() { NOT_BUILT_YET("Later::Count"); }
    wxString Name() { NOT_BUILT_YET("Later::Name"); }
    void Touch() { NOT_BUILT_YET_VOID("Later::Touch"); }
};

struct CountingArg
{
    int* formatted;
    operator int() const
    {
        ++*formatted;
        return 1;
    }
};
} // namespace

TEST(Log, MessageCarriesWhereAndLevelIsTestedFirst)
{
    zeq::test::LogCapture capture;
    const wxString fromFile = "%s %d injected";
    ZLOG_ERROR("Reader::Load", "could not read %s", fromFile);
    EXPECT_TRUE(capture.Contains("Reader::Load: could not read %s %d injected")) << capture.Text();
    EXPECT_EQ(capture.Count(wxLOG_Error), 1);

    const wxLogLevel old = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Info);
    int formatted = 0;
    ZLOG_DEBUG("Reader::Load", "value %d", int(CountingArg{&formatted}));
    wxLog::SetLogLevel(old);
    EXPECT_EQ(formatted, 0);
    EXPECT_EQ(capture.Count(wxLOG_Debug), 0);
}

TEST(Log, NotBuiltYetLogsOnceAndReturnsNeutral)
{
    zeq::test::LogCapture capture;
    Later later;
    EXPECT_EQ(later.Count(), 0);
    EXPECT_EQ(later.Count(), 0);
    EXPECT_TRUE(later.Name().empty());
    later.Touch();
    EXPECT_EQ(capture.Count(wxLOG_Debug), 3) << capture.Text();
    EXPECT_TRUE(capture.Contains("Later::Count: not built yet"));
}
