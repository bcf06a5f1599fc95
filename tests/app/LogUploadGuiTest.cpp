// The log upload against an FTP server the test starts on 127.0.0.1 (pyftpdlib) and a web page of
// a local HTTP server, with an injected clock: the previous run's log (file 2) is written under the
// time's name, each failure answers false with its message, the password never reaches the log;
// and the main window's start-up command asks and uploads only after an unclean exit of the only
// instance.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filename.h>

#include "app/Tremolan.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "frame/FrameFixture.h"
#include "platform/InstanceLock.h"
#include "support/LocalFtpServer.h"
#include "support/LocalHttpServer.h"
#include "support/TestSupport.h"

namespace logupload_test
{
using zeq::test::LocalFtpServer;
using zeq::test::LocalHttpServer;

// The same pair goes to the local FTP server and into the configuration, so the login works until
// a test changes one side. The password is also the text searched for in the captured logs.
const char* const kUser = "logs@example.org";
const char* const kPassword = "QuietBrassDrumLine42";

// 5 March 2024, 14:07:09 local time.
wxDateTime UploadTime()
{
    // One-digit values for month, day, minute and second make the zero padding of the remote name
    // visible: this time becomes 20240305140709.
    return wxDateTime(5, wxDateTime::Mar, 2024, 14, 7, 9);
}

wxString LogFile(int slot)
{
    return zeq::misc::GetZeqDocumentsDir(true) + AdministrationSettings::MakeLogFileName(std::uint16_t(slot));
}

// gtest builds a new fixture object for each test, so both servers start anew and the page's
// request list begins empty. The clock and the configuration are reached through static calls, so
// they are set here and have to be put back by hand.
class LogUpload : public zeq::test::FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(ftp.Running()) << "pyftpdlib did not start";
        Tremolan::SetClock(&UploadTime);
        page.SetAnswer("mailed", 200, "text/plain");
        // The folder must exist on the server's disk before the upload: a folder that is missing
        // there is expected to end in a failure, not to be created.
        wxFileName::Mkdir(ftp.Root() + "/example.org/html/TremolanLogs", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        Tremolan::SetConfigValue("LOG_FTP_HOST", ftp.HostAndPort());
        Tremolan::SetConfigValue("LOG_FTP_USER", kUser);
        Tremolan::SetConfigValue("LOG_FTP_PASSWORD", kPassword);
        Tremolan::SetConfigValue("LOG_FTP_FOLDER", "example.org/html/TremolanLogs");
        Tremolan::SetConfigValue("LOG_NOTIFY_URL", page.BaseUrl() + "/downloads/emailOnLog.php");
        // Each slot gets a different text, so the uploaded bytes tell which file was sent: "log
        // file 2" can only come from slot 2.
        for (int slot = 1; slot <= 4; ++slot)
            zeq::test::WriteFileBytes(LogFile(slot), "log file " + std::to_string(slot) + "\n");
    }
    void TearDown() override
    {
        FrameFixture::TearDown();
        Tremolan::SetClock({});
        zeq::test::UseLocalWebService();
    }
    wxString Uploaded() const { return ftp.Root() + "/example.org/html/TremolanLogs/TremolanLog20240305140709.log"; }

    LocalFtpServer ftp {kUser, kPassword};
    LocalHttpServer page;
};

TEST_F(LogUpload, ThePreviousRunsLogIsWrittenUnderTheTimesName)
{
    EXPECT_EQ(Tremolan::RemoteLogName(UploadTime()), "TremolanLog20240305140709.log");
    zeq::test::LogCapture log;
    ASSERT_TRUE(Tremolan::SendLogToServer()) << log.Text();
    EXPECT_EQ(zeq::test::ReadFileBytes(Uploaded()), "log file 2\n");
    EXPECT_TRUE(log.Contains("Wrote Log to server successfully. TremolanLog20240305140709.log"));
    // A successful upload calls the notification page exactly once, with a plain GET and nothing
    // added to the path.
    ASSERT_EQ(page.Requests().size(), 1u);
    EXPECT_EQ(page.Requests()[0], "GET /downloads/emailOnLog.php HTTP/1.1");
    EXPECT_FALSE(log.Contains(kPassword));
}

TEST_F(LogUpload, EachFailureAnswersFalseWithItsMessage)
{
    struct Case
    {
        const char* key;
        std::string value;
        const char* message;
        // Kept apart from the message because the two can disagree: once the log is on the server,
        // a notification that fails is logged but the answer stays true.
        bool result;
    };
    // Each case spoils one key and leaves the others valid, so the message can be traced to that
    // key. A refused login and an unreachable host share one message.
    const std::vector<Case> cases = {
        {"LOG_FTP_PASSWORD", "wrong", "Could not connect to the log server", false},
        {"LOG_FTP_HOST", "127.0.0.1:9", "Could not connect to the log server", false},
        {"LOG_FTP_FOLDER", "example.org/missing", "Cannot enter the log folder on the server", false},
        {"LOG_NOTIFY_URL", "http://127.0.0.1:9/downloads/emailOnLog.php", "Sending email failed: Reading stream failed", true},
        {"LOG_NOTIFY_URL", "not a page", "Sending email failed: Connection to website is not okay. Error ", true},
    };
    for (const Case& c : cases)
    {
        const wxString before = Tremolan::GetConfigValue(c.key);
        Tremolan::SetConfigValue(c.key, wxString::FromUTF8(c.value));
        // A new capture for each case, so a message left by an earlier case cannot satisfy the
        // check.
        zeq::test::LogCapture log;
        EXPECT_EQ(Tremolan::SendLogToServer(), c.result) << c.key << " " << c.value;
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        EXPECT_FALSE(log.Contains(kPassword));
        Tremolan::SetConfigValue(c.key, before);
    }
    // The configuration is valid again by now, so the missing file is the only reason left for the
    // answer false.
    wxRemoveFile(LogFile(2));
    zeq::test::LogCapture log;
    EXPECT_FALSE(Tremolan::SendLogToServer());
    EXPECT_TRUE(log.Contains("Failed to open " + LogFile(2).ToStdString()));
}

TEST_F(LogUpload, StartUpAsksAfterAnUncleanExitAndUploadsWhenSendIsChosen)
{
    AdministrationSettings& administration = GlobalSettings::Instance()->GetAdministrationSettings();
    administration.SetCleanExit(false);
    administration.SetAskToSendLogs(true);
    // Starts as false, so that reading true after Init proves that pressing Send stored the
    // choice.
    administration.SetSendLogs(false);
    // The answer is queued before Init because the question comes up during that call.
    prompts.ExpectDialog(DialogScript().Press("Send"));
    Init();
    EXPECT_EQ(prompts.Dialogs().size(), 1u);
    // Made at 522 x 240; it grows only where its controls need more room.
    EXPECT_GE(prompts.Dialogs()[0].size.x, 522 - 24);
    // The slack of 24 makes the lower bounds 498 and 216; there is no upper bound.
    EXPECT_GE(prompts.Dialogs()[0].size.y, 240 - 24);
    EXPECT_TRUE(administration.GetSendLogs());
    EXPECT_FALSE(administration.GetCleanExit());
    EXPECT_EQ(zeq::test::ReadFileBytes(Uploaded()), "log file 2\n");
}

TEST_F(LogUpload, StartUpStoresTheAskAgainBoxAsTheQuestionEndsWithIt)
{
    // The box starts ticked; the answer stored (and read back from the settings file) is the
    // state the dialog ends with, whether the user left the box alone or toggled it.
    const auto toggle = [](wxDialog& dialog) { ASSERT_TRUE(zeq::test::ToggleCheckBoxOf(dialog)); };
    struct Case
    {
        int toggles;
        const char* button;
        bool askAgain;
    };
    // A ticked box means do not ask again. No toggle or two toggles end ticked and store false,
    // one toggle ends unticked and stores true. The first two rows differ only in the button and
    // show that it does not affect this setting.
    const Case cases[] = {{0, "Don't Send", false}, {0, "Send", false}, {1, "Don't Send", true}, {2, "Send", false}};
    AdministrationSettings& administration = GlobalSettings::Instance()->GetAdministrationSettings();
    for (const Case& c : cases)
    {
        // Both flags are set again in each round: Init clears the clean-exit flag, and a round
        // that ended with the box ticked has switched the question off, which would leave the next
        // script without a dialog.
        administration.SetCleanExit(false);
        administration.SetAskToSendLogs(true);
        DialogScript script;
        for (int i = 0; i < c.toggles; ++i)
            script.Run(toggle);
        prompts.ExpectDialog(script.Press(c.button));
        Init();
        EXPECT_EQ(administration.GetAskToSendLogs(), c.askAgain) << c.toggles << " " << c.button;
        // A second settings object reads the file, while the check above looks at the live object
        // in memory.
        GlobalSettings onDisk;
        EXPECT_EQ(onDisk.GetAdministrationSettings().GetAskToSendLogs(), c.askAgain) << c.toggles << " " << c.button;
    }
    EXPECT_TRUE(prompts.Failures().empty());
}

TEST_F(LogUpload, StartUpAfterACleanExitNeitherAsksNorUploads)
{
    AdministrationSettings& administration = GlobalSettings::Instance()->GetAdministrationSettings();
    administration.SetCleanExit(true);
    administration.SetAskToSendLogs(true);
    // Asking and sending are both switched on, so the clean exit alone is what holds back the
    // dialog and the upload.
    administration.SetSendLogs(true);
    Init();
    EXPECT_TRUE(prompts.Dialogs().empty());
    EXPECT_FALSE(wxFileName::FileExists(Uploaded()));
    // Start-up turns the flag from true to false, so a run that is cut short is seen as unclean by
    // the next start.
    EXPECT_FALSE(administration.GetCleanExit());
}

TEST_F(LogUpload, StartUpWithoutAskingLetsTheStoredChoiceDecide)
{
    AdministrationSettings& administration = GlobalSettings::Instance()->GetAdministrationSettings();
    administration.SetCleanExit(false);
    administration.SetAskToSendLogs(false);
    // With the question off and an unclean exit, this stored true is enough to upload without a
    // dialog.
    administration.SetSendLogs(true);
    Init();
    EXPECT_TRUE(prompts.Dialogs().empty());
    EXPECT_EQ(zeq::test::ReadFileBytes(Uploaded()), "log file 2\n");
}

TEST_F(LogUpload, StartUpWhileAnotherInstanceRunsNeitherAsksNorUploads)
{
    // The other instance's lock, held through a descriptor of its own.
    zeq::instance::InstanceLock other("Tremolan-" + wxGetUserId() + ".lock", zeq::instance::InstanceLock::Kind::Exclusive);
    ASSERT_TRUE(other.IsHeld());
    ASSERT_TRUE(Tremolan::IsAnotherInstanceRunning());
    AdministrationSettings& administration = GlobalSettings::Instance()->GetAdministrationSettings();
    administration.SetCleanExit(false);
    administration.SetAskToSendLogs(true);
    // These are the settings that lead to a question or an upload when no other instance runs, so
    // the held lock is what makes the difference.
    administration.SetSendLogs(true);
    Init();
    EXPECT_TRUE(prompts.Dialogs().empty());
    EXPECT_FALSE(wxFileName::FileExists(Uploaded()));
}
} // namespace logupload_test
