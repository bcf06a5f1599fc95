// The main window closed through the window manager (its close box) while the program reads,
// imports, saves or exports a large drill, on a desktop with a window manager and through X input
// only. The close waits for the work (a read gives up as its Cancel would), then the program ends
// cleanly: exit status 0, the shutdown logged, and the next start finds a clean exit.
//
// The drills are written by tremolan_e2e_drills (beside this executable) large enough that their
// work lasts seconds; each close is sent once the work is seen under way (its progress window
// mapped, or its first step logged), so it arrives while the work runs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "e2e/ProgramRun.h"
#include "e2e/XDesktop.h"

namespace e2e
{
extern std::string programPath;

namespace
{
using namespace std::chrono_literals;

constexpr char kMainPrefix[] = "Tremolan ~ ";
constexpr char kWizard[] = "New Drill Wizard";
constexpr int kPerformers = 1000;
constexpr int kSets = 200;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Where the runs leave their pictures and users' folders: $E2E_ARTIFACTS, or a temporary folder.
std::string ArtifactsRoot()
{
    const char* given = std::getenv("E2E_ARTIFACTS");
    return given != nullptr ? std::string(given)
                            : (std::filesystem::temp_directory_path() / "tremolan-e2e-close").string();
}

// The folder of the large drills, written once per run of this executable.
const std::string& LargeDrills()
{
    static const std::string folder = []
    {
        const std::string made = ArtifactsRoot() + "/large-drills";
        std::filesystem::remove_all(made);
        std::filesystem::create_directories(made);
        const std::string writer =
            (std::filesystem::canonical("/proc/self/exe").parent_path() / "tremolan_e2e_drills").string();
        const std::string command = "'" + writer + "' '" + made + "' " + std::to_string(kPerformers) + " " +
                                    std::to_string(kSets) + " > '" + made + "/writer-output.txt' 2>&1";
        if (std::system(command.c_str()) != 0)
            return std::string();
        return made;
    }();
    return folder;
}
} // namespace

class CloseDuringFileWork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.Ok()) << "no X display with the XTest extension";
        ASSERT_FALSE(programPath.empty());
        ASSERT_FALSE(LargeDrills().empty()) << "the large drills could not be written";
        artifacts = ArtifactsRoot() + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(artifacts);
        std::filesystem::create_directories(artifacts);
        home = artifacts + "/home";
        std::printf("e2e: pictures and the user's folder are in %s\n", artifacts.c_str());
        // Written now, or the started program's copy of the buffer writes it again.
        std::fflush(stdout);
    }

    void TearDown() override { run.reset(); }

    ClientWindow MainWindow()
    {
        for (const ClientWindow& client : desktop.Clients())
            if (client.viewable && client.pid == run->Pid() && StartsWith(client.title, kMainPrefix))
                return client;
        return {};
    }

    bool WaitForWindow(const std::string& title, std::chrono::milliseconds timeout = 90s)
    {
        return WaitFor([&] { return desktop.FindClient(title, run->Pid()).id != 0; }, timeout);
    }

    bool WaitGone(const std::string& title, std::chrono::milliseconds timeout = 90s)
    {
        return WaitFor([&] { return desktop.FindClient(title, run->Pid()).id == 0; }, timeout);
    }

    void SaveScreen(const std::string& name)
    {
        desktop.CaptureScreen().SavePpm(artifacts + "/" + std::to_string(++pictures) + "-" + name + ".ppm");
    }

    void Click(const std::string& label, const std::string& top)
    {
        MapEntry entry;
        run->WaitIdle();
        ASSERT_TRUE(run->WaitForEntry(entry, label, top, {}, false, 60s))
            << "no \"" << label << "\" in " << top;
        desktop.Click(entry.rect.CentreX(), entry.rect.CentreY());
    }

    // Presses Return in the message box of that title once it has the focus, and waits until it
    // has gone.
    void AnswerBox(const std::string& title)
    {
        const ClientWindow box = desktop.FindClient(title, run->Pid());
        ASSERT_NE(box.id, 0u) << "no \"" << title << "\" box";
        WaitFor([&] { return desktop.Focused().id == box.id; }, 30s);
        for (int i = 0; i < 4 && desktop.FindClient(title, run->Pid()).id != 0; ++i)
        {
            desktop.Key("Return");
            WaitGone(title, 5s);
        }
        ASSERT_TRUE(WaitGone(title)) << "the \"" << title << "\" box stays";
    }

    // A start of the program in the test's home, up to its main window with the focus: the release
    // notes of the first start answered, the wizard closed. Each start begins a log of its own.
    void Start()
    {
        run = std::make_unique<ProgramRun>(programPath, home);
        ASSERT_TRUE(run->Start());
        ASSERT_TRUE(WaitFor(
            [&]
            {
                if (desktop.FindClient("Tremolan", run->Pid()).id != 0)
                    Click("OK", "Tremolan");
                return desktop.FindClient(kWizard, run->Pid()).id != 0;
            },
            90s))
            << "the wizard did not open";
        Click("Close", kWizard);
        ASSERT_TRUE(WaitGone(kWizard));
        run->WaitIdle();
        ASSERT_TRUE(
            WaitFor([&] { return MainWindow().id != 0 && desktop.Focused().id == MainWindow().id; }, 60s));
    }

    // A file dialog of the toolkit: the path typed (read back as the box's selected text until it
    // is whole), then Return until the dialog has gone.
    void AnswerFileDialog(const std::string& title, const std::string& path)
    {
        ASSERT_TRUE(WaitForWindow(title)) << "no \"" << title << "\" dialog";
        const ClientWindow dialog = desktop.FindClient(title, run->Pid());
        WaitFor([&] { return desktop.Focused().id == dialog.id; }, 30s);
        run->WaitIdle();
        std::string typed;
        for (int attempt = 0; attempt < 4 && typed != path; ++attempt)
        {
            desktop.Key("ctrl+a");
            desktop.Type(path);
            run->WaitIdle();
            desktop.Key("ctrl+a");
            run->WaitIdle();
            typed = desktop.SelectedText();
        }
        EXPECT_EQ(typed, path) << "the path typed into \"" << title << "\"";
        for (int i = 0; i < 4 && desktop.FindClient(title, run->Pid()).id != 0; ++i)
        {
            run->WaitIdle();
            desktop.Key("Return");
            WaitGone(title, 2s);
        }
        ASSERT_TRUE(WaitGone(title)) << "the \"" << title << "\" dialog stays";
    }

    // Opens the file through File > Open, up to its "Import Complete" box answered.
    void OpenWhole(const std::string& path)
    {
        desktop.Key("ctrl+o");
        AnswerFileDialog("Choose a file to open", path);
        ASSERT_TRUE(WaitForWindow("Import Complete", 180s)) << path << " was not imported";
        AnswerBox("Import Complete");
        run->WaitIdle();
    }

    // Closes the main window as its close box does, while the work runs.
    void CloseMainWindow(const std::string& when)
    {
        const ClientWindow main = MainWindow();
        ASSERT_NE(main.id, 0u);
        SaveScreen("closed-" + when);
        desktop.CloseWindow(main.id);
    }

    // The program ends by itself after the close (answering the box of the given title when the
    // work shows it before it ends): exit status 0, the held close and the shutdown logged, and the
    // next start finds a clean exit.
    void ExpectCleanEnd(const std::string& boxOnTheWay = {})
    {
        if (!boxOnTheWay.empty())
        {
            ASSERT_TRUE(WaitFor(
                [&] { return !run->Running() || desktop.FindClient(boxOnTheWay, run->Pid()).id != 0; },
                180s));
            if (run->Running())
            {
                SaveScreen("box-after-close");
                AnswerBox(boxOnTheWay);
            }
        }
        const int status = run->WaitForExit(180s);
        if (status != 0)
            SaveScreen("not-ended");
        EXPECT_EQ(status, 0) << "the program did not end cleanly after the close";
        endedLog = run->LogText();
        EXPECT_TRUE(Has(endedLog, "The close waits until the drill's"))
            << "the close did not arrive during the work";
        EXPECT_TRUE(Has(endedLog, "Shutdown completed successfully"));

        ASSERT_NO_FATAL_FAILURE(Start());
        const std::string next = run->LogText();
        EXPECT_TRUE(Has(next, "Tremolan closed properly last time"));
        EXPECT_FALSE(Has(next, "didn't close properly"));
        desktop.CloseWindow(MainWindow().id);
        EXPECT_EQ(run->WaitForExit(90s), 0);
    }

    Desktop desktop;
    std::unique_ptr<ProgramRun> run;
    std::string artifacts;
    std::string home;
    // The log of the run that the close ended.
    std::string endedLog;
    int pictures = 0;
};

// The read gives up as its Cancel would, and the program ends.
TEST_F(CloseDuringFileWork, ADrlxReadEndsAndTheProgramClosesCleanly)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    desktop.Key("ctrl+o");
    AnswerFileDialog("Choose a file to open", LargeDrills() + "/large.drlx");
    ASSERT_TRUE(WaitForWindow("Loading drlx file", 60s));
    ASSERT_NO_FATAL_FAILURE(CloseMainWindow("during-drlx-read"));
    ExpectCleanEnd();
    EXPECT_TRUE(Has(endedLog, "Loading given up for the close of the main window"));
}

// The archive's drill is read whole (a .drl read has no Cancel) and said so; then the program ends.
TEST_F(CloseDuringFileWork, AShareArchiveImportEndsAndTheProgramClosesCleanly)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    desktop.Key("ctrl+o");
    AnswerFileDialog("Choose a file to open", LargeDrills() + "/large.Tremolan");
    // The drill's read has begun: it runs for seconds without handling any event.
    ASSERT_TRUE(
        WaitFor([&] { return Has(run->LogText(), "Load file Name: " + run->DocumentsFolder()); }, 120s));
    ASSERT_NO_FATAL_FAILURE(CloseMainWindow("during-share-import"));
    ExpectCleanEnd("Import Complete");
    EXPECT_TRUE(std::filesystem::exists(home + "/Tremolan/Drills/large.drl"));
}

// The save is finished, not given up: the file is whole, and nothing is left unsaved to ask about.
TEST_F(CloseDuringFileWork, ASaveEndsAndTheProgramClosesCleanly)
{
    const std::string drill = artifacts + "/saved.drlx";
    std::filesystem::copy_file(LargeDrills() + "/large.drlx", drill);
    const auto written = std::filesystem::last_write_time(drill);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenWhole(drill));
    desktop.Key("ctrl+s");
    ASSERT_TRUE(WaitForWindow("Saving drlx file", 60s));
    ASSERT_NO_FATAL_FAILURE(CloseMainWindow("during-save"));
    ExpectCleanEnd();
    EXPECT_NE(std::filesystem::last_write_time(drill), written) << "the drill was not saved";
    EXPECT_FALSE(Has(endedLog, "SaveDrlxRapid caught"));
}

// The share archive of the show is written whole; then the program ends.
TEST_F(CloseDuringFileWork, AShareArchiveExportEndsAndTheProgramClosesCleanly)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenWhole(LargeDrills() + "/large.Tremolan"));
    const std::string archive = artifacts + "/exported.Tremolan";
    desktop.Key("ctrl+shift+e");
    AnswerFileDialog("Save Archive As", archive);
    // The export opens the show's production, which runs for seconds without handling any event.
    ASSERT_TRUE(WaitFor([&] { return Has(run->LogText(), "OnExportShow: i=0"); }, 120s));
    ASSERT_NO_FATAL_FAILURE(CloseMainWindow("during-export"));
    ExpectCleanEnd("Export Complete");
    ASSERT_TRUE(std::filesystem::exists(archive)) << "the archive was not written";
    EXPECT_EQ(ReadText(archive).compare(0, 2, "PK"), 0);
    EXPECT_TRUE(Has(ReadText(archive), "Drills/large.drl"));
}
} // namespace e2e
