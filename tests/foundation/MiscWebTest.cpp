// The registry store "TremolanV2" and the blocking web GET against servers the test starts on
// 127.0.0.1: values round-trip (empty ones too) and never have defaults; a page's bytes come back
// one character each; texts that are no URL and answers that cannot be read throw their messages.
#include <gtest/gtest.h>

#include "foundation/MiscRegistry.h"
#include "foundation/MiscWeb.h"
#include "platform/Folders.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

namespace miscweb_test
{
using zeq::test::LocalHttpServer;

TEST(MiscRegistry, ValuesRoundTripAndMissingOnesReadEmpty)
{
    zeq::test::ScopedUserFolders folders;
    // A value that was never written reads as an empty string, so a reader cannot tell it from one
    // stored empty.
    EXPECT_EQ(zeq::misc::ReadRegistryString("lastNotificationTimestamp"), "");
    // The last value holds a two-byte character and the signs =, [, ; and #, which could be taken
    // for syntax in a configuration file and must come back unchanged.
    const wxString values[] = {"2024-05-01T12:00:00Z", "", wxString::FromUTF8("caf\xC3\xA9 = [x] ; # y")};
    for (const wxString& value : values)
    {
        zeq::misc::WriteRegistryString("lastNotificationTimestamp", value);
        EXPECT_EQ(zeq::misc::ReadRegistryString("lastNotificationTimestamp"), value);
    }
    zeq::misc::WriteRegistryString("other", "kept");
    // Deleting removes one value only; its neighbour in the same store must survive.
    zeq::misc::DeleteRegistryValue("lastNotificationTimestamp");
    EXPECT_EQ(zeq::misc::ReadRegistryString("lastNotificationTimestamp"), "");
    EXPECT_EQ(zeq::misc::ReadRegistryString("other"), "kept");
    EXPECT_TRUE(wxFileExists(zeq::folders::UserDataDir() + "/TremolanV2.conf"));
}

TEST(GetMessageFromWebsite, ReturnsTheBodyByteForByte)
{
    LocalHttpServer server;
    server.SetAnswer("ok \xC3\xA9", 200, "text/plain");
    zeq::test::LogCapture log;
    const wxString text = zeq::misc::GetMessageFromWebsite(server.BaseUrl() + "/downloads/emailOnLog.php?key=secret");
    // Three ASCII characters and two single bytes make five. Decoding the body as UTF-8 would join
    // the last two into one character and give four.
    ASSERT_EQ(text.length(), 5u);
    EXPECT_EQ(int(text[3].GetValue()), 0xC3);
    EXPECT_EQ(int(text[4].GetValue()), 0xA9);
    // The logged address stops before the query, so the key in it does not reach the log. The
    // request itself must still carry the whole query, which is checked last.
    EXPECT_TRUE(log.Contains("Connecting to " + server.BaseUrl() + "/downloads/emailOnLog.php OK!"));
    EXPECT_FALSE(log.Contains("secret"));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0], "GET /downloads/emailOnLog.php?key=secret HTTP/1.1");
}

TEST(GetMessageFromWebsite, FailuresThrowTheirMessages)
{
    LocalHttpServer missing;
    missing.SetAnswer("gone", 404);
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    LocalHttpServer loop(LocalHttpServer::Mode::RedirectLoop);
    LocalHttpServer tls(LocalHttpServer::Mode::TlsSelfSigned);
    zeq::http::HttpOptions quick;
    // Limits the whole request to half a second, so that the server which does not answer cannot
    // hold up the test for long.
    quick.totalTimeoutMs = 500;
    const std::pair<std::string, const char*> cases[] = {
        {"", "Connection to website is not okay. Error "},
        {"no url at all", "Connection to website is not okay. Error "},
        {"http://", "Connection to website is not okay. Error "},
        {missing.BaseUrl() + "/x", "Reading stream failed"},
        {silent.BaseUrl() + "/x", "Reading stream failed"},
        {loop.BaseUrl() + "/x", "Reading stream failed"},
        {tls.BaseUrl() + "/x", "Reading stream failed"},
        {"ftp://127.0.0.1/x", "Reading stream failed"},
    };
    for (const auto& [url, message] : cases)
    {
        zeq::test::LogCapture log;
        try
        {
            zeq::misc::GetMessageFromWebsite(wxString::FromUTF8(url), quick);
            // Reached only when the call returned normally. An exception of another type is not
            // caught below and also fails the test.
            ADD_FAILURE() << url << " did not throw";
        }
        catch (const zeq::website_error& error)
        {
            // A search that may match only at position 0 is a test for the beginning, so the
            // message may go on with details that vary.
            EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << url << ": " << error.what();
        }
        // The capture is made anew for each case, so this asks for exactly one warning per failed
        // call.
        EXPECT_EQ(log.Count(wxLOG_Warning), 1) << url;
    }
}
} // namespace miscweb_test
