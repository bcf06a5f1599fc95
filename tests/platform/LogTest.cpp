#include <gtest/gtest.h>

#include "platform/Log.h"
#include "support/TestSupport.h"

namespace
{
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
