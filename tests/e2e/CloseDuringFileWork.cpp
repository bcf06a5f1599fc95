// The main window closed through the window manager (its close box) while the program reads,
// imports, saves or exports a large drill, on a desktop with a window manager and through X input
// only. The close waits for the work (a read gives up as its Cancel would), then the program ends
// cleanly: exit status 0, the shutdown logged, and the next start finds a clean exit.
//
// The drills are written by tremolan_e2e_drills (beside this executable) large enough that their
// work lasts seconds; each close is sent once the work is seen under way (its progress window
// mapped, or its first step logged), so it arrives while the work runs.
#include <csignal>

#include "e2e/Session.h"

namespace e2e
{
namespace
{
constexpr int kPerformers = 1000;
constexpr int kSets = 200;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The error lines of a run's log but the banner's test line and the answers of the web service,
// which is offline for these runs.
std::vector<std::string> UnexpectedErrors(const std::string& log)
{
    std::vector<std::string> errors;
    std::stringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (Has(line, "Error:") && !Has(line, "Tremolan Error Test") && !Has(line, "Tremolan::prv_Handle"))
            errors.push_back(line);
    return errors;
}

// The folder of the large drills, written once per run of this executable.
const std::string& LargeDrills()
{
    static const std::string folder = []
    {
        const std::string root = Session::ArtifactsRoot();
        if (root.empty())
            return std::string();
        const std::string made = root + "/large-drills";
        return Session::WriteDrillFiles(made, kPerformers, kSets) ? made : std::string();
    }();
    return folder;
}
} // namespace

class CloseDuringFileWork : public Session
{
protected:
    CloseDuringFileWork() { folderPerTest = true; }

    void SetUp() override
    {
        Session::SetUp();
        ASSERT_FALSE(LargeDrills().empty()) << "the large drills could not be written";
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
    // work shows it before it ends): exit status 0, the held close (or the read given up for it) and
    // the shutdown logged, and the next start finds a clean exit.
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
        // The close waited for the work, or a read gave up for it (on its request alone, before it
        // came through: then it had no work left to wait for).
        EXPECT_TRUE(Has(endedLog, "The close waits until the drill's") ||
                    Has(endedLog, "Loading given up for the close of the main window"))
            << "the close did not arrive during the work";
        EXPECT_TRUE(Has(endedLog, "Shutdown completed successfully"));
        for (const std::string& line : UnexpectedErrors(endedLog))
            ADD_FAILURE() << "logged in the run the close ended: " << line;

        ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
        const std::string next = run->LogText();
        EXPECT_TRUE(Has(next, "Tremolan closed properly last time"));
        EXPECT_FALSE(Has(next, "didn't close properly"));
        desktop.CloseWindow(MainWindow().id);
        EXPECT_EQ(run->WaitForExit(90s), 0);
    }

    // A user's first session: the program started, its wizard closed, and the program closed.
    void EndAFirstSession()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
        desktop.CloseWindow(MainWindow().id);
        ASSERT_EQ(run->WaitForExit(90s), 0);
    }

    void StartAgain()
    {
        run = std::make_unique<ProgramRun>(programPath, home);
        ASSERT_TRUE(run->Start());
    }

    // Closes the main window as its close box does while the window of that title is up: the close
    // waits (and says so), while that window stays up for the user and the program runs on.
    void CloseUnder(const std::string& title, const std::string& when)
    {
        ASSERT_NO_FATAL_FAILURE(CloseMainWindow(when));
        EXPECT_TRUE(WaitFor([&] { return Has(run->LogText(), "DrillFrame::OnClose: The close waits until"); }, 15s))
            << "the close under \"" << title << "\" was dropped";
        run->WaitIdle();
        SaveScreen("close-waits-" + when);
        ASSERT_TRUE(run->Running()) << "the program ended under \"" << title << "\"";
        EXPECT_NE(desktop.FindClient(title, run->Pid()).id, 0u) << "\"" << title << "\" went with the close";
    }

    // Once the window the close waited for has closed, the program ends by itself, cleanly (no
    // error logged but those of the given maker, when one is given).
    void ExpectEndAfterTheWait(const std::string& expectedErrorsOf = {})
    {
        if (!WaitFor([&] { return !run->Running(); }, 60s))
            SaveScreen("not-ended");
        EXPECT_EQ(run->WaitForExit(1s), 0) << "the program did not end after the window the close waited for had closed";
        const std::string log = run->LogText();
        EXPECT_TRUE(Has(log, "Shutdown completed successfully"));
        for (const std::string& line : UnexpectedErrors(log))
            if (expectedErrorsOf.empty() || !Has(line, expectedErrorsOf))
                ADD_FAILURE() << "logged: " << line;
    }

    // Once the window the close waited for has closed, the program ends by itself, cleanly, and
    // opens no window on the way: none but the main window and the given ones (the window the
    // close waited for, which may stay listed for a moment after it has gone) is mapped meanwhile.
    void ExpectEndWithNoFurtherWindow(const std::vector<unsigned long>& known, const std::string& expectedErrorsOf = {})
    {
        ClientWindow opened;
        WaitFor(
            [&]
            {
                if (!run->Running())
                    return true;
                for (const ClientWindow& client : desktop.Clients())
                    if (client.pid == run->Pid() && client.viewable && !StartsWith(client.title, kMainPrefix) &&
                        std::find(known.begin(), known.end(), client.id) == known.end())
                        opened = client;
                return opened.id != 0;
            },
            60s);
        if (opened.id != 0)
            SaveScreen("a-window-after-the-close");
        EXPECT_EQ(opened.id, 0u) << "\"" << opened.title << "\" opened after the close";
        ExpectEndAfterTheWait(expectedErrorsOf);
    }

    // Save As with the name typed, the show file's chooser cancelled (no show name) or answered
    // with the show name (the show file saved beside the drill).
    std::string SaveDrill(const std::string& name, const std::string& show = {})
    {
        desktop.Key("ctrl+shift+s");
        AnswerFileDialog("Save Drill As", name);
        EXPECT_NE(WaitForWindow("Save the Show file", 60s).id, 0u) << "no question about the show file";
        desktop.Key("Return");
        WaitGone("Save the Show file");
        const ClientWindow chooser = WaitForWindow("Save Production As");
        EXPECT_NE(chooser.id, 0u) << "no chooser for the show file";
        WaitFor([&] { return desktop.Focused().id == chooser.id; }, 30s);
        if (!show.empty())
            AnswerFileDialog("Save Production As", show);
        for (int i = 0; i < 4 && desktop.FindClient("Save Production As", run->Pid()).id != 0; ++i)
        {
            run->WaitIdle();
            desktop.Key("Escape");
            WaitGone("Save Production As", 5s);
        }
        const std::string drills = run->DocumentsFolder() + "/Drills/";
        const std::string drill = drills + name + ".drl";
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(drill); }, 60s)) << drill;
        if (!show.empty())
            EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(drills + show + ".Zeq"); }, 60s)) << show;
        return drill;
    }

    // A first session whose drill "recovered" (saved with the show file of that name, if one is
    // given), reopened at each start, stands for the one whose work was saved automatically: a copy
    // of it is the automatically saved drill.
    void EndASessionWithASavedDrill(const std::string& show, std::string& drill, std::string& autoSave)
    {
        ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed(
            [&] { ClickButtonLeftOf("Auto-open latest production", kWizard, "CheckBox"); }));
        drill = SaveDrill("recovered", show);
        desktop.CloseWindow(MainWindow().id);
        ASSERT_EQ(run->WaitForExit(90s), 0);
        autoSave = run->DocumentsFolder() + "/Drills/__autoSave.tmp";
        std::filesystem::copy_file(drill, autoSave);
    }

    // Whether the window shows a default button in the desktop's look for it (blue, where every
    // other button is grey), once it has drawn it: a window mapped and focused on a loaded machine
    // can still be waiting for its first paint when the program has gone idle.
    bool ShowsADefaultButton(unsigned long window)
    {
        return WaitFor([&] { return desktop.Capture(window).CountNear(Colour {53, 132, 228}, 24) > 400; }, 30s);
    }

    // A question of the start (a message box of that title) that comes with the keyboard's focus
    // and its default button shown.
    void AwaitQuestion(const std::string& title, const std::string& when, unsigned long& question)
    {
        question = WaitForWindow(title).id;
        ASSERT_NE(question, 0u) << "no question " << when;
        EXPECT_TRUE(WaitFor([&] { return desktop.Focused().id == question; }, 30s))
            << "the question " << when << " has no keyboard focus";
        run->WaitIdle();
        EXPECT_TRUE(ShowsADefaultButton(question)) << "the question " << when << " shows no default button";
    }

    // The question awaited, the close box pressed under it, then the key given to the question.
    void CloseUnderTheQuestion(const std::string& title, const std::string& when, const std::string& key,
                               unsigned long& question)
    {
        ASSERT_NO_FATAL_FAILURE(AwaitQuestion(title, when, question));
        ASSERT_NO_FATAL_FAILURE(CloseUnder(title, when));
        ASSERT_TRUE(WaitFor([&] { return desktop.Focused().id == question; }, 30s));
        desktop.Key(key);
    }

    // The question awaited, then answered by the key at the moment the close box is pressed: the
    // program is held still while both are sent, so that the answer reaches it with the close's
    // request, before that request has come through to the main window.
    void AnswerAsTheCloseComes(const std::string& title, const std::string& when, const std::string& key,
                               unsigned long& question)
    {
        ASSERT_NO_FATAL_FAILURE(AwaitQuestion(title, when, question));
        const unsigned long main = MainWindow().id;
        ASSERT_NE(main, 0u);
        SaveScreen("answered-as-the-close-comes-" + when);
        run->Pause();
        desktop.CloseWindow(main);
        desktop.Key(key);
        run->Resume();
    }

    // The log of the run that the close ended.
    std::string endedLog;
};

// The read gives up as its Cancel would, and the program ends.
TEST_F(CloseDuringFileWork, ADrlxReadEndsAndTheProgramClosesCleanly)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    desktop.Key("ctrl+o");
    AnswerFileDialog("Choose a file to open", LargeDrills() + "/large.drlx");
    ASSERT_NE(WaitForWindow("Loading drlx file", 60s).id, 0u);
    ASSERT_NO_FATAL_FAILURE(CloseMainWindow("during-drlx-read"));
    ExpectCleanEnd();
    EXPECT_TRUE(Has(endedLog, "Loading given up for the close of the main window"));
}

// The close comes once the JSON has been read, while the drill before it (as large) is cleared away:
// the read gives up after its reset, and the new drill that takes its place is made before anything
// asks for a set of the half-read one.
TEST_F(CloseDuringFileWork, ADrlxReadGivenUpAfterItsResetLeavesNothingAskingForASet)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(OpenWhole(LargeDrills() + "/large.drlx"));
    const unsigned long main = MainWindow().id;
    const std::string parsed = "DrillFrame::LoadDrlxRapid - numErrors:";
    const std::size_t logBefore = run->LogText().size();
    desktop.Key("ctrl+o");
    AnswerFileDialog("Choose a file to open", LargeDrills() + "/large.drlx");
    // The reset's first step, the tool switch, follows the JSON read whole.
    ASSERT_TRUE(WaitFor(
        [&]
        {
            const std::string log = run->LogText();
            const std::size_t read = log.find(parsed, logBefore);
            return read != std::string::npos && log.find("ToolSingleton::SetTool: 0", read) != std::string::npos;
        },
        120s))
        << "the drill's JSON was never read whole";
    desktop.CloseWindow(main);
    ExpectCleanEnd();
    const std::size_t read = endedLog.rfind(parsed);
    const std::size_t givenUp = endedLog.find("Loading given up for the close of the main window", read);
    ASSERT_NE(givenUp, std::string::npos) << "the read was not given up";
    EXPECT_LT(endedLog.find("DrillSet::ClearSubsetList", read), givenUp) << "the read was given up before its reset";
    EXPECT_FALSE(Has(endedLog, "Set list was EMPTY"));
}

// The archive's drill is read whole (a .drl read has no Cancel) and said so; then the program ends.
TEST_F(CloseDuringFileWork, AShareArchiveImportEndsAndTheProgramClosesCleanly)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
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
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(OpenWhole(drill));
    desktop.Key("ctrl+s");
    ASSERT_NE(WaitForWindow("Saving drlx file", 60s).id, 0u);
    ASSERT_NO_FATAL_FAILURE(CloseMainWindow("during-save"));
    ExpectCleanEnd();
    EXPECT_NE(std::filesystem::last_write_time(drill), written) << "the drill was not saved";
    EXPECT_FALSE(Has(endedLog, "SaveDrlxRapid caught"));
}

// A close asked for while the file chooser is up is not one for the read that follows: the chosen
// drill opens whole and the program keeps running, until it is closed again.
TEST_F(CloseDuringFileWork, ACloseWhileTheChooserIsUpLeavesTheChosenDrillToOpen)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    desktop.Key("ctrl+o");
    ASSERT_NE(WaitForWindow("Choose a file to open").id, 0u);
    run->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(CloseMainWindow("while-choosing"));
    run->WaitIdle();
    AnswerFileDialog("Choose a file to open", LargeDrills() + "/large.drlx");
    // The read ends with its "Import Complete" box, or the program ends.
    ASSERT_TRUE(WaitFor(
        [&] { return !run->Running() || desktop.FindClient("Import Complete", run->Pid()).id != 0; }, 180s));
    SaveScreen("read-after-the-chooser");
    const std::string log = run->LogText();
    EXPECT_FALSE(Has(log, "The close waits until the drill's")) << "the close was held for the read";
    EXPECT_FALSE(Has(log, "Loading given up for the close of the main window"));
    ASSERT_TRUE(run->Running()) << "the program ended after the chooser";
    AnswerBox("Import Complete");
    EXPECT_EQ(MainWindow().title, "Tremolan ~ large.drlx");
    desktop.CloseWindow(MainWindow().id);
    EXPECT_EQ(run->WaitForExit(180s), 0);
    EXPECT_TRUE(Has(run->LogText(), "Shutdown completed successfully"));
}

// The share archive of the show is written whole; then the program ends.
TEST_F(CloseDuringFileWork, AShareArchiveExportEndsAndTheProgramClosesCleanly)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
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

// The first start of a new version reopens the latest drill, a large .drlx, and asks for the
// version's release notes from a web service that fails at once. The main window is closed while
// the drill loads: the load gives up, and the program ends without opening the notes over the
// waiting close (a close inside their modal run destroyed them under it). They come at the next
// start, still unseen.
TEST_F(CloseDuringFileWork, ACloseWhileTheLatestDrillReopensAtAFirstStartEndsBeforeTheNotes)
{
    const auto notesUp = [&] { return desktop.FindClient("Tremolan", run->Pid()).id != 0; };
    // An earlier start whose web service never answered, so that its notes never came: it ticks
    // the wizard's "Auto-open latest production" and opens the large drill.
    run = std::make_unique<ProgramRun>(programPath, home);
    run->SetWebServiceSilent(true);
    ASSERT_TRUE(run->Start());
    ASSERT_NE(WaitForWindow(kWizard).id, 0u) << "the wizard did not open";
    ASSERT_NO_FATAL_FAILURE(ClickButtonLeftOf("Auto-open latest production", kWizard, "CheckBox"));
    run->WaitIdle();
    SaveScreen("auto-open-ticked");
    Click("Close", kWizard);
    ASSERT_TRUE(WaitGone(kWizard));
    ASSERT_NO_FATAL_FAILURE(OpenWhole(LargeDrills() + "/large.drlx"));
    EXPECT_FALSE(notesUp()) << "release notes came from a web service that never answered";
    desktop.CloseWindow(MainWindow().id);
    ASSERT_EQ(run->WaitForExit(180s), 0);

    // The version's first start with its notes: the drill reopens, and the close comes during its
    // read. The failed request's answer arrives meanwhile.
    run = std::make_unique<ProgramRun>(programPath, home);
    ASSERT_TRUE(run->Start());
    ASSERT_NE(WaitForWindow("Loading drlx file", 90s).id, 0u) << "the latest drill did not reopen";
    ASSERT_NO_FATAL_FAILURE(CloseMainWindow("during-reopen"));
    bool notesOverTheClose = false;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            notesOverTheClose = notesOverTheClose || (run->Running() && notesUp());
            return !run->Running();
        },
        180s))
        << "the program did not end after the close";
    EXPECT_FALSE(notesOverTheClose) << "the release notes opened while the close waited";
    EXPECT_EQ(run->WaitForExit(1s), 0) << "the program did not end cleanly after the close";
    std::string log = run->LogText();
    EXPECT_TRUE(Has(log, "The close waits until the drill's")) << "the close did not arrive during the read";
    EXPECT_TRUE(Has(log, "Loading given up for the close of the main window"));
    EXPECT_TRUE(Has(log, "Shutdown completed successfully"));

    // The next start: a clean exit found, the drill reopened whole, then the notes, which wait
    // for the read and its closing box.
    run = std::make_unique<ProgramRun>(programPath, home);
    ASSERT_TRUE(run->Start());
    bool notesDuringTheRead = false;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            notesDuringTheRead = notesDuringTheRead || notesUp();
            return desktop.FindClient("Import Complete", run->Pid()).id != 0;
        },
        180s))
        << "the drill did not reopen";
    EXPECT_FALSE(notesDuringTheRead) << "the release notes opened during the drill's read";
    run->WaitIdle();
    SaveScreen("reopened");
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Import Complete"));
    EXPECT_EQ(MainWindow().title, "Tremolan ~ large.drlx");
    ASSERT_TRUE(WaitFor(notesUp, 120s)) << "the unseen release notes did not come at the next start";
    run->WaitIdle();
    SaveScreen("notes-at-the-next-start");
    Click("OK", "Tremolan");
    ASSERT_TRUE(WaitGone("Tremolan"));
    log = run->LogText();
    EXPECT_TRUE(Has(log, "Tremolan closed properly last time"));
    EXPECT_FALSE(Has(log, "didn't close properly"));
    desktop.CloseWindow(MainWindow().id);
    EXPECT_EQ(run->WaitForExit(180s), 0);
}

// The close box pressed while a start's wizard is up (a modal run, under which the toolkit drops
// the request): the close waits for the wizard, which stays for the user, and the program ends
// once the wizard has closed, without a second press.
TEST_F(CloseDuringFileWork, ACloseUnderTheWizardEndsTheProgramOnceTheWizardHasClosed)
{
    ASSERT_NO_FATAL_FAILURE(EndAFirstSession());
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_NE(WaitForWindow(kWizard).id, 0u) << "the wizard did not open";
    run->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(CloseUnder(kWizard, "under-the-wizard"));
    Click("Close", kWizard);
    ExpectEndAfterTheWait();
}

// The close box pressed while a first start's release notes are up, from a web service that
// answers at once: the close waits for the notes, which stay for the user, and once they have
// closed the program ends. The wizard that start-up would open after them does not open: a close
// that is held opens no further dialog. (The notes usually come before the wizard; when the
// wizard comes first, it is closed and the notes follow it.)
TEST_F(CloseDuringFileWork, ACloseUnderTheReleaseNotesEndsTheProgramWithoutOpeningTheWizard)
{
    const auto up = [&](const std::string& title) { return desktop.FindClient(title, run->Pid()).id != 0; };
    run = NewRun();
    run->SetWebServiceSilent(true);
    ASSERT_TRUE(run->Start());
    run->AnswerWebRequestsAsTheyCome(
        [](const std::string& request) -> std::string
        {
            if (Has(request, "/api/version?"))
                return R"({"release_notes_html":"<p>What is new</p>","release_notes":"What is new"})";
            // The update check and the notifications fail.
            return {};
        });
    ASSERT_TRUE(WaitFor([&] { return up("Tremolan") || up(kWizard); }, 90s))
        << "neither the notes nor the wizard came";
    run->WaitIdle();
    if (!up("Tremolan"))
    {
        SaveScreen("the-wizard-before-the-notes");
        Click("Close", kWizard);
        ASSERT_TRUE(WaitGone(kWizard));
        ASSERT_NE(WaitForWindow("Tremolan").id, 0u) << "the release notes did not come after the wizard";
        run->WaitIdle();
    }
    ASSERT_NO_FATAL_FAILURE(CloseUnder("Tremolan", "under-the-release-notes"));
    Click("OK", "Tremolan");
    bool wizardOpened = false;
    WaitFor(
        [&]
        {
            wizardOpened = wizardOpened || up(kWizard);
            return wizardOpened || !run->Running();
        },
        60s);
    if (wizardOpened)
    {
        SaveScreen("the-wizard-after-the-notes");
        Click("Close", kWizard);
    }
    EXPECT_FALSE(wizardOpened) << "the wizard opened after the notes, under the held close";
    ExpectEndAfterTheWait();
}

// The close box pressed while the start asks a question (a message box, which has the keyboard):
// the close waits for the answer, and once it is given the program ends. Start-up reads no drill
// and opens no further window once a close is held. Yes to the automatically saved drill reads
// nothing and keeps it for the next start (Return picks Yes, the default). After an unclean end
// the question about sending the log comes first, and a close under it ends the program before
// the saved drill is offered. No to the saved drill does not read the latest drill either, whose
// show file is missing and whose read would ask for it. Asked for it at the next start (no saved
// drill left), its Yes opens no file chooser.
TEST_F(CloseDuringFileWork, ACloseUnderAStartQuestionEndsTheProgramOnceItIsAnsweredReadingNoDrill)
{
    // The first session's drill names no show file.
    std::string drill;
    std::string autoSave;
    ASSERT_NO_FATAL_FAILURE(EndASessionWithASavedDrill({}, drill, autoSave));

    unsigned long question = 0;
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_NO_FATAL_FAILURE(CloseUnderTheQuestion("Tremolan", "about-the-saved-drill", "Return", question));
    ExpectEndWithNoFurtherWindow({question});
    EXPECT_FALSE(Has(run->LogText(), "Load file Name:")) << "a drill was read after the close";
    EXPECT_TRUE(std::filesystem::exists(autoSave)) << "the automatically saved drill went";

    // A start that ends unclean (killed under the question), and the next one asks whether to send
    // its log: the close under that question ends the program without asking about the saved drill.
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_NE(WaitForWindow("Tremolan").id, 0u) << "no question about the saved drill";
    kill(static_cast<pid_t>(run->Pid()), SIGKILL);
    run->WaitForExit(60s);
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_TRUE(WaitFor([&] { return Has(run->LogText(), "Asking to send log"); }, 90s)) << "the log was not asked for";
    question = WaitForWindow("Tremolan").id;
    ASSERT_NE(question, 0u) << "no question about the log";
    run->WaitIdle();
    EXPECT_TRUE(ShowsADefaultButton(question)) << "the question about the log shows no default button";
    ASSERT_NO_FATAL_FAILURE(CloseUnder("Tremolan", "about-the-log"));
    Click("Don't Send", "Tremolan");
    ExpectEndWithNoFurtherWindow({question});
    EXPECT_TRUE(std::filesystem::exists(autoSave)) << "the automatically saved drill went";

    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_NO_FATAL_FAILURE(CloseUnderTheQuestion("Tremolan", "about-the-saved-drill-again", "alt+n", question));
    ExpectEndWithNoFurtherWindow({question});
    EXPECT_FALSE(Has(run->LogText(), "Load file Name:")) << "a drill was read after the close";

    // The latest drill is read, and its missing show file asked for.
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_TRUE(WaitFor([&] { return Has(run->LogText(), "Load file Name: " + drill); }, 90s))
        << "the latest drill was not read";
    ASSERT_NO_FATAL_FAILURE(
        CloseUnderTheQuestion("Tremolan: Drill design for marching ensembles", "about-the-show-file", "Return", question));
    ExpectEndWithNoFurtherWindow({question}, "DrillFrame::LoadProductionInfo");
}

// The close box pressed as a question of the start is answered, the answer reaching the program
// before the close has come through to the main window: the answer reads and asks nothing more, as
// under a close that has come through, and the program ends. Yes to the automatically saved drill
// reads no drill and keeps it for the next start (no question about saving a recovered drill
// follows); Yes to the latest drill's show file, found elsewhere, does not read it; Yes to looking
// for the missing show file opens no file chooser.
TEST_F(CloseDuringFileWork, AStartQuestionAnsweredAsTheCloseComesReadsAndAsksNothingMore)
{
    std::string drill;
    std::string autoSave;
    ASSERT_NO_FATAL_FAILURE(EndASessionWithASavedDrill("recovered-show", drill, autoSave));
    const std::string drills = run->DocumentsFolder() + "/Drills/";

    unsigned long question = 0;
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_NO_FATAL_FAILURE(AnswerAsTheCloseComes("Tremolan", "about-the-saved-drill", "Return", question));
    ExpectEndWithNoFurtherWindow({question});
    EXPECT_FALSE(Has(run->LogText(), "Load file Name:")) << "a drill was read after the close";
    EXPECT_TRUE(std::filesystem::exists(autoSave)) << "the automatically saved drill went";
    std::filesystem::remove(autoSave);

    // The show file renamed as another system may have stored it: found in the drills' folder under
    // another case, and asked about.
    std::filesystem::rename(drills + "recovered-show.Zeq", drills + "RECOVERED-SHOW.Zeq");
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_TRUE(WaitFor([&] { return Has(run->LogText(), "Load file Name: " + drill); }, 90s))
        << "the latest drill was not read";
    ASSERT_NO_FATAL_FAILURE(AnswerAsTheCloseComes("Tremolan", "about-the-found-show-file", "Return", question));
    ExpectEndWithNoFurtherWindow({question}, "DrillFrame::LoadProductionInfo");
    EXPECT_FALSE(Has(run->LogText(), "user loaded the .Zeq file that was found")) << "the show file was read";

    std::filesystem::remove(drills + "RECOVERED-SHOW.Zeq");
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_TRUE(WaitFor([&] { return Has(run->LogText(), "Load file Name: " + drill); }, 90s))
        << "the latest drill was not read";
    ASSERT_NO_FATAL_FAILURE(AnswerAsTheCloseComes("Tremolan: Drill design for marching ensembles",
                                                  "about-the-missing-show-file", "Return", question));
    ExpectEndWithNoFurtherWindow({question}, "DrillFrame::LoadProductionInfo");
}

// The notifications and the new version's offer of starts whose web service answers while the
// wizard is up: nothing opens over the wizard; each comes once the wizard has closed. The close box
// pressed under the first notification ends the program once that has closed, the second unseen;
// pressed under the offer, whose Yes is then given, it ends the program with no download begun.
TEST_F(CloseDuringFileWork, ACloseUnderANotificationOrTheNewVersionsOfferEndsTheProgramWithNoOtherWindow)
{
    const std::string offer = "Tremolan New Version Available v9.9.09";
    const auto up = [&](const std::string& title) { return desktop.FindClient(title, run->Pid()).id != 0; };
    ASSERT_NO_FATAL_FAILURE(EndAFirstSession());
    // A start with the answers that the body gives (an empty one fails the request), held until the
    // wizard is up; returns once they are handled.
    const auto startWith = [&](const std::function<std::string(const std::string&)>& answer)
    {
        run = NewRun();
        run->SetWebServiceSilent(true);
        ASSERT_TRUE(run->Start());
        ASSERT_NE(WaitForWindow(kWizard).id, 0u) << "the wizard did not open";
        ASSERT_EQ(run->HoldWebRequests(2, 60s), 2) << "the start did not ask for the new version and the notifications";
        run->WaitIdle();
        const std::size_t logBefore = run->LogText().size();
        run->AnswerWebRequests(answer);
        ASSERT_TRUE(WaitFor(
            [&]
            {
                return run->LogText().find("waits until no dialog is open", logBefore) != std::string::npos ||
                       up(offer) || up("A notice");
            },
            60s))
            << "the answer was not handled";
        run->WaitIdle();
        SaveScreen("answer-under-the-wizard");
        ASSERT_FALSE(up(offer) || up("A notice")) << "the answer's window opened over the wizard";
        Click("Close", kWizard);
        ASSERT_TRUE(WaitGone(kWizard));
    };

    ASSERT_NO_FATAL_FAILURE(startWith(
        [](const std::string& request) -> std::string
        {
            if (Has(request, "/api/update?"))
                return {};
            return R"({"notifications":[{"id":1,"title":"A notice","contentPlain":"Read me"},)"
                   R"({"id":2,"title":"Another notice","contentPlain":"Read me too"}]})";
        }));
    ClientWindow shown = WaitForWindow("A notice", 60s);
    ASSERT_NE(shown.id, 0u) << "the notification did not come after the wizard";
    run->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(CloseUnder("A notice", "under-a-notice"));
    Click("Dismiss", "A notice");
    ExpectEndWithNoFurtherWindow({shown.id});

    ASSERT_NO_FATAL_FAILURE(startWith(
        [](const std::string& request) -> std::string
        {
            if (Has(request, "/api/update?"))
                return R"({"TremolanUpdateResponse":{"downloadUrl":"http://127.0.0.1:9/x.exe","major":9,"minor":9,"revision":9}})";
            return {};
        }));
    shown = WaitForWindow(offer, 60s);
    ASSERT_NE(shown.id, 0u) << "the offer did not come after the wizard";
    run->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(CloseUnder(offer, "under-the-offer"));
    Click("Yes", offer);
    ExpectEndWithNoFurtherWindow({shown.id});
    EXPECT_FALSE(Has(run->LogText(), "Download failed")) << "a download was begun after the close";
}

// The close box pressed while a read's closing box ("Import Complete", a message box) is up: the
// close waits for the box, and the program ends once it has been answered.
TEST_F(CloseDuringFileWork, ACloseUnderTheImportCompleteBoxEndsTheProgramOnceItIsAnswered)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    desktop.Key("ctrl+o");
    AnswerFileDialog("Choose a file to open", LargeDrills() + "/large.drlx");
    ASSERT_NE(WaitForWindow("Import Complete", 180s).id, 0u) << "the drill was not imported";
    run->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(CloseUnder("Import Complete", "under-import-complete"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Import Complete"));
    ExpectEndAfterTheWait();
}

// The web service's answers end just as the close comes (a network whose requests time out, and a
// close pressed as they do): the shutdown cancels the requests, but the answers that ended before
// it are queued already and are handled after it. They are dropped: no window opens once the main
// window has closed (before, the new version's offer, the release notes and the notification
// opened with no window under them), and the program ends.
TEST_F(CloseDuringFileWork, WebAnswersThatEndAsTheProgramClosesOpenNoWindow)
{
    // A first session whose web service never answered, so that the version's notes are asked for
    // again at the next start.
    run = std::make_unique<ProgramRun>(programPath, home);
    run->SetWebServiceSilent(true);
    ASSERT_TRUE(run->Start());
    ASSERT_NE(WaitForWindow(kWizard).id, 0u) << "the wizard did not open";
    Click("Close", kWizard);
    ASSERT_TRUE(WaitGone(kWizard));
    desktop.CloseWindow(MainWindow().id);
    ASSERT_EQ(run->WaitForExit(90s), 0);

    // The next start: its three requests (update check, notifications, release notes) are held.
    run = std::make_unique<ProgramRun>(programPath, home);
    run->SetWebServiceSilent(true);
    ASSERT_TRUE(run->Start());
    ASSERT_NE(WaitForWindow(kWizard).id, 0u) << "the wizard did not open";
    Click("Close", kWizard);
    ASSERT_TRUE(WaitGone(kWizard));
    ASSERT_EQ(run->HoldWebRequests(3, 60s), 3) << "the start did not ask the web service three things";
    run->WaitIdle();
    const unsigned long main = MainWindow().id;
    ASSERT_NE(main, 0u);
    SaveScreen("before-the-close");

    // The close and the answers reach the program together.
    run->Pause();
    desktop.CloseWindow(main);
    run->AnswerWebRequests(
        [](const std::string& request) -> std::string
        {
            if (Has(request, "/api/update?"))
                return R"({"TremolanUpdateResponse":{"downloadUrl":"http://127.0.0.1:9/x.exe","major":9,"minor":9,"revision":9}})";
            if (Has(request, "/api/notifications?"))
                return R"({"notifications":[{"id":1,"title":"A notice","contentPlain":"Read me"}]})";
            // The release notes' request fails.
            return {};
        });
    run->Resume();

    ClientWindow opened;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            if (!run->Running())
                return true;
            for (const ClientWindow& client : desktop.Clients())
                if (client.pid == run->Pid() && client.viewable && client.id != main)
                    opened = client;
            return opened.id != 0;
        },
        60s))
        << "the program neither ended nor opened a window";
    if (opened.id != 0)
        SaveScreen("a-window-after-the-close");
    EXPECT_EQ(opened.id, 0u) << "\"" << opened.title << "\" opened after the close";
    EXPECT_EQ(run->WaitForExit(1s), 0) << "the program did not end after the close";
    const std::string log = run->LogText();
    const std::size_t shutdown = log.find("Shutdown completed successfully");
    ASSERT_NE(shutdown, std::string::npos);
    EXPECT_TRUE(Has(log, "The program is shutting down: web answer")) << "no answer came after the shutdown began";
    EXPECT_FALSE(Has(log.substr(shutdown), "Tremolan::prv_Handle")) << "an answer was handled after the shutdown";
}
} // namespace e2e
