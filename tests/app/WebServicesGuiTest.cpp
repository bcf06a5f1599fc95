// The application object's web requests against servers the tests start on 127.0.0.1, under Xvfb
// with scripted dialogs and an injected clock: the requests' addresses, failures that are only
// logged, the update offer and the installer saved (never run) in the downloads folder, the release
// notes' one callback per outcome, the notifications' dialogs and stored time stamp, and the local
// notification history.
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include "app/Tremolan.h"
#include "app/TremolanWebSupport.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Header.h"
#include "foundation/MiscRegistry.h"
#include "frame/FrameFixture.h"
#include "frame/NotificationHistory.h"
#include "frame/PanelMain.h"
#include "frame/PumpUntil.h"
#include "platform/Folders.h"
#include "platform/HttpClient.h"
#include "platform/ScriptedPromptService.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"
#include "support/StartupWizard.h"
#include "view/GL_Window.h"

namespace webservices_test
{
using zeq::test::LocalHttpServer;
using zeq::test::PumpUntil;

// 2024-05-31 13:45:00 UTC.
wxDateTime FixedNow()
{
    // The constructor takes the fields as local time, and MakeFromTimezone then shifts the value
    // as if they had been UTC. The instant is therefore the same in whatever time zone the tests
    // run. The expected default of 2024-05-01T13:45:00Z in the notification tests is this instant
    // less 30 days, so the two must change together.
    return wxDateTime(31, wxDateTime::May, 2024, 13, 45, 0).MakeFromTimezone(wxDateTime::UTC);
}

// A successful answer as a handler receives it, with the failure field left at its default. Tests
// pass it straight to a handler, or as an event's payload, to check the reading of a body without
// a server.
zeq::http::HttpResponse Answer(int id, const std::string& body)
{
    zeq::http::HttpResponse response;
    response.requestId = id;
    response.status = 200;
    response.body = body;
    return response;
}

// The counterpart of Answer for a request that got no usable reply: status and body keep their
// defaults, and the handler has the failure kind and the error text to go by.
zeq::http::HttpResponse Failed(int id, zeq::http::Failure failure, const std::string& error)
{
    zeq::http::HttpResponse response;
    response.requestId = id;
    response.failure = failure;
    response.error = error;
    return response;
}

// Where an accepted update is expected. The folder is asked for on each call instead of being kept
// in a constant, so the path follows the user folders the running test has set up.
wxString UpdateTarget()
{
    return zeq::folders::DownloadsDir() + "/Tremolan_Update.exe";
}

// Files of the downloads folder (none when it does not exist).
std::vector<wxString> DownloadFiles()
{
    std::vector<wxString> names;
    wxDir folder(zeq::folders::DownloadsDir());
    // A missing folder and an empty one both give an empty list, so a test can check that nothing
    // was saved without knowing whether the program created the folder.
    if (!wxDir::Exists(zeq::folders::DownloadsDir()) || !folder.IsOpened())
        return names;
    wxString name;
    // Hidden files are listed too, so a partial download left behind under a dot name would fail
    // the tests that compare the whole list. Subfolders are not listed.
    for (bool more = folder.GetFirst(&name, "", wxDIR_FILES | wxDIR_HIDDEN); more; more = folder.GetNext(&name))
        names.push_back(name);
    return names;
}

// Exercises the request functions without a main window. GoogleTest builds the members before
// SetUp and destroys them after TearDown, so the scripted prompts and the scoped folders are still
// in place while TearDown ends the remaining requests.
class WebServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No main window here: the answers are handled as before any window, not dropped as after
        // an earlier test's window was shut down.
        DrillFrame::ForgetShutdown();
        // The fixed clock makes the default start of the notification period predictable. The
        // operative setting is cleared because it adds a parameter to the update address; a test
        // that wants it switches it on itself.
        Tremolan::SetClock(&FixedNow);
        GlobalSettings::Instance()->GetAdministrationSettings().SetOperative(false);
    }
    void TearDown() override
    {
        // Requests still running are ended first, before the clock and the web address they may
        // depend on are changed. The test's own local servers are already gone here, since they
        // were locals of the test body.
        HttpClient::Instance().CancelAllAndJoin();
        // An empty function takes the injected clock out again; without this the fixed date would
        // leak into later tests of the same process.
        Tremolan::SetClock({});
        zeq::test::UseLocalWebService();
    }
    // The stored address ends in "/api", and the builders append to it, which is why the request
    // lines seen by the servers start with "GET /api/". The server passed in has to outlive the
    // requests made to it.
    void UseServer(const LocalHttpServer& server) { Tremolan::SetConfigValue("Vyk_API_URL", server.BaseUrl() + "/api"); }

    ScriptedPromptService prompts;
    zeq::test::ScopedUserFolders folders;
};

// The builders are checked first with the placeholder base "B", then the same addresses are
// checked as request lines received by a real server, which also covers the configured base, the
// setting and the stored time stamp.
TEST_F(WebServices, RequestsCarryTheirQueriesInOrder)
{
    // The operative parameter appears when the flag is true and is left out altogether when it is
    // false; it is never sent as "false".
    EXPECT_EQ(Tremolan::BuildUpdateUrl("B", 2, 2, 1, 10, 0, false),
              "B/update?version=1.0&major=2&minor=2&revision=1&os=win&osMajor=10&osMinor=0");
    EXPECT_EQ(Tremolan::BuildUpdateUrl("B", 2, 2, 1, 6, 1, true),
              "B/update?version=1.0&major=2&minor=2&revision=1&os=win&osMajor=6&osMinor=1&operative=true");

    // The parts are read as numbers, so "2.2.01" asks for revision=1 without the leading zero, and
    // a fourth part is ignored. Fewer than three parts, an empty part or a part with a letter is
    // refused, which the table marks with a null address.
    const std::pair<const char*, const char*> versions[] = {
        {"2.2.01", "B/version?major=2&minor=2&revision=1"}, {"2.2.01.7", "B/version?major=2&minor=2&revision=1"},
        {"3.0.12", "B/version?major=3&minor=0&revision=12"}, {"2.2", nullptr}, {"2.x.1", nullptr},
        {"", nullptr}, {"2..1", nullptr}, {"2.2.1a", nullptr}};
    for (const auto& [version, url] : versions)
    {
        // The address comes back through the last argument and the return value tells whether it
        // may be used, so the text is compared just for the accepted versions.
        wxString built;
        EXPECT_EQ(Tremolan::BuildReleaseNotesUrl("B", version, built), url != nullptr) << version;
        if (url != nullptr)
            EXPECT_EQ(built, url) << version;
    }

    // The stored stamp goes into the address as it is, so it has to have exactly the expected
    // form. A value such as "...Z&limit=1" would add a parameter of its own; it is replaced, like
    // an empty or differently written one, by the clock's time less 30 days: 31 May 13:45 becomes
    // 1 May 13:45.
    const std::pair<const char*, const char*> since[] = {
        {"2024-05-20T10:00:00.5Z", "2024-05-20T10:00:00.5Z"}, {"", "2024-05-01T13:45:00Z"},
        {"2024-05-20T10:00:00Z&limit=1", "2024-05-01T13:45:00Z"}, {"2024-05-20 10:00", "2024-05-01T13:45:00Z"}};
    for (const auto& [stored, value] : since)
        EXPECT_EQ(Tremolan::NotificationsSince(stored, FixedNow()), value) << stored;
    EXPECT_EQ(Tremolan::BuildNotificationsUrl("B", 2, 2, 1, "S"),
              "B/notifications?major=2&minor=2&revision=1&os=win&since=S");

    LocalHttpServer server;
    server.SetAnswer("{}");
    UseServer(server);
    GlobalSettings::Instance()->GetAdministrationSettings().SetOperative(true);
    zeq::misc::WriteRegistryString(zeq::header::kLastNotificationTimestamp, "2024-05-20T10:00:00Z");
    // The result is false although a request is sent, as the wait on the next line shows; the
    // offer itself comes from the handler of the answer.
    EXPECT_FALSE(Tremolan::CheckForNewVersion());
    // Waiting for the server to have seen one request before starting the next fixes their order.
    // Without these waits the indexes 0, 1 and 2 used below could belong to other requests.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 1; }));
    Tremolan::CheckForNotifications();
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 2; }));
    zeq::misc::WriteRegistryString(zeq::header::kLastNotificationTimestamp, "");
    Tremolan::CheckForNotifications();
    ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 3; }));
    const std::vector<std::string> requests = server.Requests();
    // A search with rfind from position 0 matches at the start or not at all. The compared text
    // stops at "osMajor=" because the test does not fix the system version that follows.
    EXPECT_EQ(requests[0].rfind("GET /api/update?version=1.0&major=2&minor=2&revision=1&os=win&osMajor=", 0), 0u);
    EXPECT_NE(requests[0].find("&operative=true HTTP/1.1"), std::string::npos);
    EXPECT_EQ(requests[1], "GET /api/notifications?major=2&minor=2&revision=1&os=win&since=2024-05-20T10:00:00Z HTTP/1.1");
    EXPECT_EQ(requests[2], "GET /api/notifications?major=2&minor=2&revision=1&os=win&since=2024-05-01T13:45:00Z HTTP/1.1");
}

// Runs the three kinds of request against four servers that fail in different ways. What matters
// besides the log lines is that the release notes callback still runs and that the user sees no
// dialog or message.
TEST_F(WebServices, FailedOrUnreadableAnswersAreOnlyLogged)
{
    LocalHttpServer missing;
    missing.SetAnswer("nothing here", 404);
    LocalHttpServer loop(LocalHttpServer::Mode::RedirectLoop);
    LocalHttpServer tls(LocalHttpServer::Mode::TlsSelfSigned);
    // This server replies successfully with a body that is not JSON, so the transport reports no
    // error and the failure appears in the parsing. That is why its expected log lines differ from
    // those of the other three.
    LocalHttpServer garbage;
    garbage.SetAnswer("<html>not json</html>");
    int notes = 0;
    for (const LocalHttpServer* server : {&missing, &loop, &tls, &garbage})
    {
        // A new capture for each server, so the count of three errors below cannot be reached with
        // lines left from the server before.
        zeq::test::LogCapture log;
        UseServer(*server);
        // The wait asks for three connections more than this. It uses "at least" because a server
        // that redirects can be connected to more often than once per request.
        const int before = server->Connections();
        Tremolan::CheckForNewVersion();
        Tremolan::CheckForNotifications();
        // Even a failed request has to call back, with both texts empty, or whoever waits for the
        // notes would wait for ever. The counter is checked after the loop.
        Tremolan::FetchVersionUpdatesFromAPI("2.2.01", [&](const wxString& html, const wxString& text) {
            EXPECT_TRUE(html.empty() && text.empty());
            ++notes;
        });
        // Three answers: each handler logs its own line.
        ASSERT_TRUE(PumpUntil([&] { return log.Count(wxLOG_Error) >= 3 && server->Connections() >= before + 3; },
                              std::chrono::seconds(30)))
            << server->BaseUrl() << log.Text();
        if (server == &garbage)
        {
            EXPECT_TRUE(log.Contains("ERROR: the JSON document is not well-formed ("));
            EXPECT_TRUE(log.Contains("ERROR: notifications JSON document is not well-formed ("));
        }
        else
        {
            EXPECT_TRUE(log.Contains("Tremolan::prv_HandleCheckForUpdateResponse - Error checking for update - "));
            EXPECT_TRUE(log.Contains("Tremolan::prv_HandleNotificationsResponse - Error fetching notifications: "));
            EXPECT_TRUE(log.Contains("Tremolan::prv_HandleVersionUpdatesResponse - Error retrieving version updates: "));
        }
        if (server == &missing)
            EXPECT_TRUE(log.Contains("HTTP status 404"));
    }
    // Four servers with one release notes request each, so four calls: none was lost and none was
    // repeated.
    EXPECT_EQ(notes, 4);

    // A silent service times out; an unknown id is logged and dropped.
    zeq::test::LogCapture log;
    // The handler is given a made-up timeout directly, which spares the test the real waiting
    // time.
    Tremolan::prv_HandleNotificationsResponse(
        Failed(Tremolan::kNotificationsRequestId, zeq::http::Failure::Timeout, "Operation timed out"));
    // The body would be a valid notification under the right id. If the dispatcher chose by
    // content or fell back to some handler, a dialog would open and the check on the dialogs below
    // would fail.
    wxThreadEvent unknown(EVT_HTTP_COMPLETED, 42);
    unknown.SetPayload(Answer(42, R"({"notifications":[{"title":"x"}]})"));
    Tremolan::OnWebRequestComplete(unknown);
    EXPECT_TRUE(log.Contains("Error fetching notifications: timed out (Operation timed out)"));
    EXPECT_TRUE(log.Contains("Unknown request id 42"));
    EXPECT_TRUE(prompts.Dialogs().empty());
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_TRUE(prompts.Failures().empty());
}

TEST_F(WebServices, AnUpdateIsOfferedOnlyForAWebAddressAndAVersion)
{
    // Bodies that must not lead to an offer: the outer object missing, misnamed or not an object;
    // an address that is empty or neither http nor https; and a version that is absent or all
    // zero. Numbers of the wrong type count as absent, so "3" as a string and 1.5 leave no version
    // either.
    const char* noOffer[] = {
        R"({})",
        R"({"TremolanUpdateResponse":"x"})",
        R"({"TremolanUpdateResponse":{"downloadUrl":"","major":3}})",
        R"({"TremolanUpdateResponse":{"downloadUrl":"ftp://h/x.exe","major":3}})",
        R"({"TremolanUpdateResponse":{"downloadUrl":"file:///bin/sh","major":3}})",
        R"({"TremolanUpdateResponse":{"downloadUrl":"https://h/x.exe"}})",
        R"({"TremolanUpdateResponse":{"downloadUrl":"https://h/x.exe","major":0,"minor":0,"revision":0}})",
        R"({"TremolanUpdateResponse":{"downloadUrl":"https://h/x.exe","major":"3","minor":1.5}})",
        R"({"update":{"downloadUrl":"https://h/x.exe","major":3}})",
    };
    for (const char* body : noOffer)
        Tremolan::prv_HandleCheckForUpdateResponse(Answer(Tremolan::kUpdateRequestId, body));
    EXPECT_TRUE(prompts.Dialogs().empty());

    // One version number above zero is enough, and the missing ones are shown as 0. The revision
    // is padded to two digits: 2, 3, 5 gives v2.3.05, a lone revision 3 gives v0.0.03, and 10
    // stays 10. The scheme is accepted in capitals, and unknown fields do no harm.
    const std::pair<const char*, const char*> offers[] = {
        {R"({"TremolanUpdateResponse":{"downloadUrl":"https://h/x.exe","major":2,"minor":3,"revision":5,
            "releaseNotes":"- fixed","extra":true}})", "Tremolan New Version Available v2.3.05"},
        {R"({"TremolanUpdateResponse":{"downloadUrl":"HTTP://h/x.exe","revision":3}})",
         "Tremolan New Version Available v0.0.03"},
        {R"({"TremolanUpdateResponse":{"downloadUrl":"https://h/x.exe","major":1,"revision":10}})",
         "Tremolan New Version Available v1.0.10"},
    };
    for (const auto& [body, title] : offers)
    {
        // The script has to be queued before the handler is called, because the dialog opens and
        // is answered inside that call; the checks below follow without any pumping.
        prompts.ExpectDialog(DialogScript().Press("No"));
        Tremolan::prv_HandleCheckForUpdateResponse(Answer(Tremolan::kUpdateRequestId, body));
        ASSERT_FALSE(prompts.Dialogs().empty());
        EXPECT_EQ(prompts.Dialogs().back().title, title);
        EXPECT_EQ(prompts.Dialogs().back().result, wxID_NO);
    }
    // Declining has to leave no trace: no transfer started in the background and no file, not even
    // a hidden one.
    EXPECT_FALSE(Tremolan::IsDownloadRunning());
    EXPECT_TRUE(DownloadFiles().empty());
    EXPECT_TRUE(prompts.Failures().empty());
}

// Here a main window exists, and one server hands out a body large enough to be cut to the sizes
// the cap test needs. The tests differ in what the server answers and in how the scripted prompts
// react.
class UpdateDownload : public zeq::test::FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Fills 3 MiB with a varying pattern, so that lost or swapped bytes show in the
        // comparison. The product is computed unsigned because it exceeds a 32-bit int from about
        // i = 271,000 on, and unsigned arithmetic wraps in a defined way. For i = 1 it gives 7919
        // >> 3 = 989, stored as the byte 0xDD.
        for (int i = 0; i < (3 << 20); ++i)
            installer.push_back(char((static_cast<unsigned>(i) * 7919u) >> 3));
        server.SetAnswer(installer, 200, "application/octet-stream");
    }
    void TearDown() override
    {
        HttpClient::Instance().CancelAllAndJoin();
        // The cap and the certificates file are settings of the whole process. They are reset here
        // and not in the tests, so that a test ended early by a failed ASSERT cannot pass them on;
        // 0 stands for the program's own cap.
        tremolanweb::SetDownloadCap(0);
        Tremolan::SetConfigValue("HTTP_CA_FILE", "");
        FrameFixture::TearDown();
        zeq::test::UseLocalWebService();
    }
    // Offers version 2.3.05 at the server's address and answers the offer with Yes.
    void OfferAndAccept(const std::string& path = "/files/setup.exe?token=abc") { OfferAndAccept(server, path); }
    // Returns once no download is running, which is also the case when the download failed or was
    // cancelled, so callers have to check the outcome themselves. A failed ASSERT in here leaves
    // this helper but not the calling test.
    void OfferAndAccept(const LocalHttpServer& from, const std::string& path)
    {
        prompts.ExpectDialog(DialogScript().Press("Yes"));
        // The address is pasted into the JSON text without escaping, so the path must not contain
        // quotes or backslashes.
        const std::string body = R"({"TremolanUpdateResponse":{"downloadUrl":")" + from.BaseUrl() + path +
                                 R"(","major":2,"minor":3,"revision":5}})";
        Tremolan::prv_HandleCheckForUpdateResponse(Answer(Tremolan::kUpdateRequestId, body));
        ASSERT_TRUE(PumpUntil([] { return !Tremolan::IsDownloadRunning(); }, std::chrono::seconds(30)));
    }

    LocalHttpServer server;
    std::string installer;
};

TEST_F(UpdateDownload, YesSavesTheServedBytesStartsNothingAndTellsWhereTheyAre)
{
    // A file of the same name is there beforehand, so the test also proves that a finished
    // download replaces it and does not pick another name.
    zeq::test::WriteFileBytes(UpdateTarget(), "old installer");
    zeq::test::LogCapture log;
    OfferAndAccept();
    EXPECT_EQ(zeq::test::ReadFileBytes(UpdateTarget()), installer);
    struct stat info {};
    ASSERT_EQ(::stat(UpdateTarget().fn_str(), &info), 0);
    // The octal mask 0111 covers the execute bits of owner, group and others; none of them may be
    // set.
    EXPECT_EQ(info.st_mode & 0111, 0u) << "the installer is not executable";
    // The exact list also shows that no temporary file stays beside the installer.
    EXPECT_EQ(DownloadFiles(), std::vector<wxString>{"Tremolan_Update.exe"});
    ASSERT_EQ(prompts.Messages().size(), 1u);
    const wxString message = prompts.Messages()[0].message;
    EXPECT_NE(message.Find("2.3.05"), wxNOT_FOUND);
    EXPECT_NE(message.Find(UpdateTarget()), wxNOT_FOUND);
    // The message names the source without its query. The default address ends in "?token=abc",
    // and that part may appear neither in the message nor, as checked below, in the log.
    EXPECT_NE(message.Find(server.BaseUrl() + "/files/setup.exe"), wxNOT_FOUND);
    EXPECT_EQ(message.Find("token"), wxNOT_FOUND);
    EXPECT_FALSE(log.Contains("token=abc"));
    ASSERT_EQ(prompts.ProgressRequests().size(), 1u);
    EXPECT_EQ(prompts.ProgressRequests()[0].title, "Downloading Update");
    EXPECT_EQ(prompts.OpenProgressWindows(), 0);
    // The program keeps running with its window shown: saving the installer neither starts it nor
    // closes the application to make way for it.
    EXPECT_FALSE(DrillFrame::IsShutdownDone());
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(UpdateDownload, AbortConfirmedLeavesNoFileAndAbortDeclinedCompletes)
{
    // The scripted prompt service presses cancel when the progress window shows this text. It
    // stays in force for the second download as well, which is why that one brings up the question
    // again.
    prompts.CancelProgressAt("Downloading Tremolan update...");
    prompts.ReplyToMessage(wxYES);
    OfferAndAccept();
    EXPECT_TRUE(DownloadFiles().empty());
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].message, "Do you really want to cancel?");
    EXPECT_EQ(prompts.Messages()[0].caption, "Tremolan Update");
    EXPECT_EQ(prompts.Messages()[0].style, long(wxYES_NO | wxICON_QUESTION));

    // Two replies for the second run, used in the order they are queued: No to the question, so
    // the transfer goes on, then OK to the notice that the file was saved.
    prompts.ReplyToMessage(wxNO);
    prompts.ReplyToMessage(wxOK);
    OfferAndAccept();
    EXPECT_EQ(zeq::test::ReadFileBytes(UpdateTarget()), installer);
    EXPECT_EQ(DownloadFiles(), std::vector<wxString>{"Tremolan_Update.exe"});
    // The messages add up over both runs: the question answered Yes, the question answered No, and
    // the final notice at index 2.
    ASSERT_EQ(prompts.Messages().size(), 3u);
    EXPECT_NE(prompts.Messages()[2].message.Find("2.3.05"), wxNOT_FOUND);
    EXPECT_FALSE(DrillFrame::IsShutdownDone());
}

TEST_F(UpdateDownload, AFailedDownloadIsLoggedAndLeavesTheOldFile)
{
    zeq::test::WriteFileBytes(UpdateTarget(), "old installer");
    server.SetAnswer("missing", 404);
    zeq::test::LogCapture log;
    OfferAndAccept();
    EXPECT_TRUE(log.Contains("Download failed: error status (HTTP status 404)"));
    // The old file survives with its content, so an existing installer must not be touched until
    // the new one has arrived in full.
    EXPECT_EQ(zeq::test::ReadFileBytes(UpdateTarget()), "old installer");
    EXPECT_EQ(DownloadFiles(), std::vector<wxString>{"Tremolan_Update.exe"});
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(prompts.OpenProgressWindows(), 0);
}

TEST_F(UpdateDownload, ADownloadOverTheCapIsRefusedAndLeavesNoFile)
{
    // The program's own cap is 1 GiB; an answer announcing more is refused before any byte is kept.
    EXPECT_EQ(Tremolan::kMaxDownloadBytes, 1LL << 30);
    EXPECT_EQ(tremolanweb::DownloadCap(), Tremolan::kMaxDownloadBytes);
    // 1 << 20 is 1,048,576 bytes. Cases with one byte more and with exactly that many, both well
    // within the 3 MiB installer, show that a body as large as the cap is still accepted.
    constexpr long long kSmallCap = 1 << 20;
    struct Case
    {
        const char* name;
        long long cap; // 0: the program's
        long long declared; // -1: no Content-Length, 0: the body's size
        std::size_t bodyBytes;
        bool saved;
    };
    // The first case announces 2^30 + 1 bytes but sends 64, so it can be refused from the
    // announced length alone and needs no gigabyte of data. The streamed cases announce nothing,
    // so the bytes have to be counted as they arrive.
    const Case cases[] = {
        {"announced over the program's cap", 0, Tremolan::kMaxDownloadBytes + 1, 64, false},
        {"announced over a lowered cap", kSmallCap, 0, kSmallCap + 1, false},
        {"streamed over a lowered cap", kSmallCap, -1, kSmallCap + 1, false},
        {"streamed up to a lowered cap", kSmallCap, -1, kSmallCap, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes what an earlier case saved, because the refused cases expect an empty folder.
        wxRemoveFile(UpdateTarget());
        tremolanweb::SetDownloadCap(c.cap);
        const std::string body = installer.substr(0, c.bodyBytes);
        server.SetAnswer(body, 200, "application/octet-stream");
        // In the table 0 means the body's real size. The length is set in both branches, since the
        // cases share one server and no case should depend on the value another one used.
        if (c.declared != 0)
            server.SetDeclaredLength(c.declared);
        else
            server.SetDeclaredLength(static_cast<long long>(body.size()));
        // The list of messages grows over the cases, so each case compares with the count at its
        // own start: one more after a saved file, unchanged after a refusal.
        const std::size_t messages = prompts.Messages().size();
        zeq::test::LogCapture log;
        OfferAndAccept();
        EXPECT_EQ(prompts.OpenProgressWindows(), 0);
        if (c.saved)
        {
            EXPECT_EQ(zeq::test::ReadFileBytes(UpdateTarget()), body);
            EXPECT_EQ(prompts.Messages().size(), messages + 1);
            continue;
        }
        EXPECT_TRUE(log.Contains("Download failed: answer too large"));
        EXPECT_TRUE(DownloadFiles().empty());
        EXPECT_EQ(prompts.Messages().size(), messages);
    }
}

TEST_F(UpdateDownload, AnHttpsDownloadNeedsTheServersCertificateTrusted)
{
    LocalHttpServer secure(LocalHttpServer::Mode::TlsSelfSigned);
    secure.SetAnswer(installer, 200, "application/octet-stream");
    ASSERT_FALSE(secure.CertificateFile().empty());
    {
        // Not trusted by the system: refused, nothing kept.
        zeq::test::LogCapture log;
        // Both attempts use the same server and the same file, so the configured certificates file
        // is what makes the difference between refusal and success.
        OfferAndAccept(secure, "/setup.exe");
        EXPECT_TRUE(log.Contains("Download failed: certificate refused"));
        EXPECT_TRUE(DownloadFiles().empty());
        EXPECT_TRUE(prompts.Messages().empty());
    }
    // Trusted through the configured certificates file.
    Tremolan::SetConfigValue("HTTP_CA_FILE", wxString::FromUTF8(secure.CertificateFile()));
    OfferAndAccept(secure, "/setup.exe");
    EXPECT_EQ(zeq::test::ReadFileBytes(UpdateTarget()), installer);
    // One message in total: the refused attempt added none.
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].message.Find("2.3.05"), wxNOT_FOUND);
}

TEST_F(WebServices, ReleaseNotesCallTheirCallbackOncePerOutcome)
{
    struct Case
    {
        const char* body;
        const char* html;
        const char* text;
    };
    // The outer object decides where the texts are read from: if it is present, even empty, the
    // fields at the top level are ignored; if it is absent, they are used under their other names.
    // A null or missing field gives an empty text, and so does a body that cannot be parsed.
    const Case cases[] = {
        {R"({"TremolanUpdateResponse":{"releaseNotesHtml":"<p>h</p>","releaseNotes":"t"}})", "<p>h</p>", "t"},
        {R"({"TremolanUpdateResponse":{"releaseNotesHtml":"<p>h</p>"}})", "<p>h</p>", ""},
        {R"({"release_notes_html":"<p>s</p>","release_notes":"s"})", "<p>s</p>", "s"},
        {R"({"release_notes_html":null,"release_notes":"s"})", "", "s"},
        {R"({"TremolanUpdateResponse":{},"release_notes":"s"})", "", ""},
        {R"({"TremolanUpdateResponse":{"releaseNotesHtml":null,"releaseNotes":null}})", "", ""},
        {R"([1,2)", "", ""},
    };
    LocalHttpServer server;
    UseServer(server);
    for (const Case& c : cases)
    {
        server.SetAnswer(c.body);
        std::vector<std::pair<wxString, wxString>> calls;
        // Calls are collected in a list and not in a flag, so that a second call for one answer
        // would show in the size check.
        Tremolan::FetchVersionUpdatesFromAPI("2.2.01", [&](const wxString& html, const wxString& text) {
            calls.emplace_back(html, text);
        });
        ASSERT_TRUE(PumpUntil([&] { return !calls.empty(); })) << c.body;
        ASSERT_EQ(calls.size(), 1u) << c.body;
        EXPECT_EQ(calls[0].first, c.html) << c.body;
        EXPECT_EQ(calls[0].second, c.text) << c.body;
    }
    EXPECT_EQ(server.Requests().back(), "GET /api/version?major=2&minor=2&revision=1 HTTP/1.1");

    // Failures before any request call back at once.
    int calls = 0;
    // No event is pumped before the count is checked, so the callback has to run inside the call
    // itself. The second attempt has a valid version but an address that is not a web address, and
    // ends in the same way.
    Tremolan::FetchVersionUpdatesFromAPI("2.x.1", [&](const wxString&, const wxString&) { ++calls; });
    EXPECT_EQ(calls, 1);
    Tremolan::SetConfigValue("Vyk_API_URL", "file:///tmp");
    Tremolan::FetchVersionUpdatesFromAPI("2.2.01", [&](const wxString&, const wxString&) { ++calls; });
    EXPECT_EQ(calls, 2);
    // An answer with nothing pending calls nobody.
    Tremolan::prv_HandleVersionUpdatesResponse(Answer(Tremolan::kReleaseNotesRequestId, "{}"));
    // The callbacks of the earlier requests are used up, so an answer that arrives late must not
    // run one of them again.
    EXPECT_EQ(calls, 2);
}

TEST_F(WebServices, NotificationsShowInOrderAndStoreTheNewestNotDeferredTimeStamp)
{
    // The dates are deliberately out of order: 3, 9 and 5 May. The second one is deferred, so the
    // stamp to store is the newest of the other two, 5 May; storing 9 May would mean that the
    // deferred notification is not asked for again.
    const std::string three = R"({"notifications":[
        {"id":1,"title":"First","publishDateUtc":"2024-05-03T00:00:00Z"},
        {"id":2,"title":"Second","publishDateUtc":"2024-05-09T00:00:00Z","contentPlain":"**b**"},
        {"id":3,"title":null,"publishDateUtc":"2024-05-05T00:00:00Z","linkUrl":"https://x","linkText":"More"}]})";
    LocalHttpServer server;
    server.SetAnswer(three);
    UseServer(server);
    // The scripts are used in the order they are queued, so they have to match the order of the
    // notifications in the body.
    prompts.ExpectDialog(DialogScript().Press("Dismiss"));
    prompts.ExpectDialog(DialogScript().Press("Remind Me Later"));
    prompts.ExpectDialog(DialogScript().Press("Dismiss"));
    Tremolan::CheckForNotifications();
    ASSERT_TRUE(PumpUntil([&] { return prompts.Dialogs().size() == 3; }, std::chrono::seconds(20)));
    EXPECT_EQ(prompts.Dialogs()[0].title, "First");
    EXPECT_EQ(prompts.Dialogs()[1].title, "Second");
    // A null title is replaced by a general one, and the link's text becomes an additional button
    // after the two standard ones.
    EXPECT_EQ(prompts.Dialogs()[2].title, "Tremolan Notification");
    EXPECT_EQ(prompts.Dialogs()[2].buttons, (std::vector<wxString>{"Dismiss", "Remind Me Later", "More"}));
    EXPECT_EQ(zeq::misc::ReadRegistryString(zeq::header::kLastNotificationTimestamp), "2024-05-05T00:00:00Z");

    struct Case
    {
        const char* body;
        std::vector<const char*> presses;
    };
    // Cases that must leave the stamp alone: everything deferred, no date, a date with additional
    // text or of the wrong type, and lists that are empty, missing or not an array. A badly dated
    // notification is still shown, as its press shows.
    const Case nothingStored[] = {
        {R"({"notifications":[{"publishDateUtc":"2024-06-01T00:00:00Z"},{"publishDateUtc":"2024-06-02T00:00:00Z"}]})",
         {"Remind Me Later", "Remind Me Later"}},
        {R"({"notifications":[{"title":"undated"}]})", {"Dismiss"}},
        {R"({"notifications":[{"publishDateUtc":"2024-06-01T00:00:00Z&limit=1"},{"publishDateUtc":7}]})",
         {"Dismiss", "Dismiss"}},
        {R"({"notifications":[]})", {}},
        {R"({"notifications":{}})", {}},
        {R"({"other":[]})", {}},
    };
    for (const Case& c : nothingStored)
    {
        for (const char* press : c.presses)
            prompts.ExpectDialog(DialogScript().Press(press));
        Tremolan::prv_HandleNotificationsResponse(Answer(Tremolan::kNotificationsRequestId, c.body));
        // One press is queued per expected dialog, so none left over means that as many dialogs
        // opened as planned.
        EXPECT_EQ(prompts.PendingDialogs(), 0u) << c.body;
        EXPECT_EQ(zeq::misc::ReadRegistryString(zeq::header::kLastNotificationTimestamp), "2024-05-05T00:00:00Z")
            << c.body;
    }
    EXPECT_TRUE(prompts.Failures().empty());
}

TEST_F(WebServices, TheLocalHistoryKeepsTheNewestFiftyAndReadsAnythingElseAsEmpty)
{
    EXPECT_TRUE(Tremolan::GetNotificationHistoryFromConfig().Empty());
    // One more than the history holds: the oldest, id 1, is dropped, which leaves the ids 2 to 51
    // in the order they were stored.
    for (int i = 1; i <= 51; ++i)
        Tremolan::StoreNotificationInHistory(wxString::Format(R"({"id":%d,"title":"n%d"})", i, i));
    rapidjson::Document history = Tremolan::GetNotificationHistoryFromConfig();
    ASSERT_TRUE(history.IsArray());
    ASSERT_EQ(history.Size(), 50u);
    EXPECT_EQ(history[0]["id"].GetInt(), 2);
    EXPECT_EQ(history[49]["id"].GetInt(), 51);
    EXPECT_NE(zeq::misc::ReadRegistryString(zeq::header::kNotificationHistory).Find("[\n   {\n      \"id\": 2,"),
              wxNOT_FOUND);

    zeq::test::LogCapture log;
    // Text that cannot be parsed is logged and must not cost the entries already stored.
    Tremolan::StoreNotificationInHistory("{not json");
    EXPECT_TRUE(log.Contains("Tremolan::StoreNotificationInHistory - Failed to parse notification JSON"));
    EXPECT_EQ(Tremolan::GetNotificationHistoryFromConfig().Size(), 50u);

    // Valid JSON that is not an array is treated like damaged text: the history reads as empty and
    // a warning is logged.
    for (const char* stored : {R"({"id":1})", "garbage", "[[[[", R"("text")"})
    {
        zeq::misc::WriteRegistryString(zeq::header::kNotificationHistory, stored);
        EXPECT_TRUE(Tremolan::GetNotificationHistoryFromConfig().Empty()) << stored;
    }
    // One warning for each of the four stored values. The count is taken before the next store,
    // which reads the last unusable value once more.
    EXPECT_EQ(log.Count(wxLOG_Warning), 4);
    // Storing on top of an unusable value starts a new history with the one entry.
    Tremolan::StoreNotificationInHistory(R"({"id":9})");
    EXPECT_EQ(Tremolan::GetNotificationHistoryFromConfig().Size(), 1u);
}
} // namespace webservices_test

namespace webservices_test
{
class StartUpNotes : public zeq::test::FrameFixture
{
protected:
    // The start-up command as at the first start of this version.
    void InitWithNotes()
    {
        GlobalSettings::Instance()->SetReleaseNotesVersion("");
        // ProcessWindowEvent runs the start-up command before it returns, so whatever is to cancel
        // the wizard has to be armed before the event is sent.
        zeq::test::StartupWizardCanceller::Arm(frame);
        wxCommandEvent init(wxEVT_MENU, DrillFrame::kInitCommand);
        frame->ProcessWindowEvent(init);
    }
    void TearDown() override
    {
        FrameFixture::TearDown();
        zeq::test::UseLocalWebService();
    }
};

TEST_F(StartUpNotes, AnOfflineFirstStartShowsTheInstalledNoticeAndRecordsTheVersion)
{
    prompts.ExpectDialog(DialogScript().Press("OK"));
    InitWithNotes();
    ASSERT_TRUE(PumpUntil([&] { return prompts.Dialogs().size() == 1; }, std::chrono::seconds(20)));
    const ScriptedPromptService::ShownDialog& shown = prompts.Dialogs()[0];
    EXPECT_EQ(shown.title, "Tremolan");
    EXPECT_NE(std::find(shown.texts.begin(), shown.texts.end(), "You have just installed Tremolan version 2.2.01"),
              shown.texts.end());
    EXPECT_NE(std::find(shown.texts.begin(), shown.texts.end(), "No release notes available."), shown.texts.end());
    // The version is recorded although no notes could be fetched, so being offline counts as
    // having shown the notice.
    EXPECT_EQ(GlobalSettings::Instance()->GetReleaseNotesVersion(), "2.2.01");
    EXPECT_TRUE(prompts.Failures().empty());
}

// A web answer that opens a dialog can come while the camera wait after the wizard lets no user
// input through: a dialog opened inside the wait would never take a click.
TEST_F(StartUpNotes, AnAnswerArrivingDuringTheCameraWaitOpensItsDialogOnceItHasReturned)
{
    // This server leaves requests unanswered, so the program's own start-up requests cannot open a
    // dialog that would be mistaken for the one handed in below.
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    Tremolan::SetConfigValue("Vyk_API_URL", silent.BaseUrl());
    zeq::test::StartupWizardCanceller::Arm(frame);
    Init();
    GL_Window* view = frame->GetPanelMain()->GetGLWindow();
    ASSERT_TRUE(PumpUntil([view] { return view->IsGLReady(); })) << "GL was never set up";

    prompts.ExpectDialog(DialogScript().Press("Dismiss"));
    // The answer is handed to the dispatcher while the wait is running, in the same form as a
    // finished request's event. The two checks after it belong together: no dialog directly after
    // the wait, then the dialog once events are pumped.
    ASSERT_TRUE(zeq::test::ArriveDuringTheCameraWait(
        frame,
        []
        {
            wxThreadEvent event(EVT_HTTP_COMPLETED, Tremolan::kNotificationsRequestId);
            event.SetPayload(
                Answer(Tremolan::kNotificationsRequestId, R"({"notifications":[{"id":1,"title":"First"}]})"));
            Tremolan::OnWebRequestComplete(event);
        }));
    EXPECT_TRUE(prompts.Dialogs().empty()) << "the notification opened inside the camera wait";
    ASSERT_TRUE(PumpUntil([&] { return prompts.Dialogs().size() == 1; })) << "the notification never opened";
    EXPECT_EQ(prompts.Dialogs()[0].title, "First");
    EXPECT_TRUE(prompts.Failures().empty());
}

// The shutdown cancels the requests in flight, but answers that ended just before it are queued
// already and are handled after it, while the window goes or once it has gone: each is dropped,
// and no window opens. The release notes stay unseen for the next start.
TEST_F(StartUpNotes, AnswersHandledAfterTheShutdownOpenNoWindow)
{
    LocalHttpServer silent(LocalHttpServer::Mode::Silent);
    Tremolan::SetConfigValue("Vyk_API_URL", silent.BaseUrl());
    InitWithNotes();
    // Waits until the start-up requests have really reached the server, so that the window closes
    // with requests in flight.
    ASSERT_TRUE(PumpUntil([&] { return silent.Connections() >= 3; }));
    prompts.ReplyToMessage(wxNO);
    frame->Close(true);
    // At this point the shutdown is done but the window object still exists, because wxWidgets
    // deletes a closed top-level window later from the event loop. The first round below relies on
    // that state.
    ASSERT_TRUE(DrillFrame::IsShutdownDone());

    // Bodies that would each have something to show if they were handled, so the absence of
    // dialogs proves that they were dropped and not merely empty.
    const std::pair<int, const char*> answers[] = {
        {Tremolan::kUpdateRequestId, R"({"TremolanUpdateResponse":{"downloadUrl":"https://h/x.exe","major":9}})"},
        {Tremolan::kReleaseNotesRequestId, R"({"release_notes":"- new"})"},
        {Tremolan::kNotificationsRequestId, R"({"notifications":[{"id":1,"title":"First"}]})"},
        {NotificationHistory::kRequestId, R"({"notifications":[{"id":1,"title":"First"}]})"},
    };
    // Used for both states of the window. The log capture is local to the call, so the second
    // round cannot pass on lines logged by the first.
    const auto handAllIn = [&](const char* when)
    {
        zeq::test::LogCapture log;
        for (const auto& [id, body] : answers)
        {
            wxThreadEvent event(EVT_HTTP_COMPLETED, id);
            event.SetPayload(Answer(id, body));
            Tremolan::OnWebRequestComplete(event);
            EXPECT_TRUE(log.Contains(wxString::Format("web answer %d dropped", id).utf8_string())) << id << when;
        }
        EXPECT_TRUE(prompts.Dialogs().empty()) << prompts.Dialogs().front().title << when;
    };
    handAllIn(" while the window goes");

    // Gone altogether (deleted), the window is shown nothing either, nor does anything open in its
    // place (the update's offer has no parent to open over).
    ASSERT_TRUE(PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
    ASSERT_EQ(DrillFrame::GetFrame(), nullptr);
    handAllIn(" once the window was deleted");
    // Calls the handler directly, past the dispatcher that drops answers after the shutdown: the
    // handler on its own must not open anything either.
    Tremolan::prv_HandleVersionUpdatesResponse(
        Answer(Tremolan::kReleaseNotesRequestId, R"({"release_notes":"- new"})"));
    EXPECT_TRUE(prompts.Dialogs().empty()) << prompts.Dialogs().front().title;
    EXPECT_EQ(GlobalSettings::Instance()->GetReleaseNotesVersion(), "");
    EXPECT_TRUE(prompts.Failures().empty());
}
} // namespace webservices_test
