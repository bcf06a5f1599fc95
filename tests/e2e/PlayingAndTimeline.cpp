// The timeline and the playback commands as a user meets them, through the real program and X
// input only: while the drill plays no key, menu item, timeline button or toggle, context menu, tool
// or dialog changes its sets or its performers, nor moves it or changes its speed (the read-outs stay
// with the time played), and all of them work again once it has stopped; no
// tool opened while it plays stops it or holds its clock back; a drag under way when playback starts ends there, one step; a plain click on an event's mark
// selects it, a dragged mark stays selected, and Delete deletes it; Double Time chosen inside a
// subset is the timing of the motion walked there; Loop shows on its menu item and on the
// timeline's toggle whichever of them turned it on; every way of replacing the drill leaves each
// playback toggle showing its flag.
#include <set>

#include "e2e/MenuWalkTables.h"
#include "e2e/Session.h"

namespace e2e
{
namespace
{
// The timeline's set buttons, by their tool tips.
const std::vector<std::string> kSetButtons = {"Add a New Set", "Delete Set or Subset", "Create a Subset",
                                              "Prepend a Set"};
// The timeline's other controls that playback disables, by their tool tips: the moves through the
// drill, the speeds and the toggles that govern edits of the sets' times.
const std::vector<std::string> kPlaybackControls = {
    "Go To Start (Ctrl-Home)", "Go To End (Ctrl-End)", "Next Set (Ctrl+])", "Previous Set (Ctrl+[)",
    "Tortoise Speed",          "Hare Speed",           "Adjust all Following Sets", "Snap to Count Toggle",
    "Lock Timeline"};
// The Drill menu's items that change the drill's sets and subsets, with their keys.
const std::vector<std::pair<std::string, std::string>> kSetItems = {
    {"Drill > Add", "ctrl+n"},
    {"Drill > Delete", "ctrl+j"},
    {"Drill > Insert Subset", "ctrl+alt+n"},
    {"Drill > Convert to Subset", "ctrl+alt+k"},
    {"Drill > Convert to Set", "ctrl+k"},
    {"Drill > Remove Selected From Subset", "ctrl+q"},
    {"Drill > Crop Selected From Subset", "ctrl+alt+q"},
};

// The times the text holds the line.
int Occurrences(const std::string& text, const std::string& line)
{
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

// The commands of the set and subset items and buttons that the main window logged in the text.
std::vector<std::string> SetCommandsLogged(const std::string& log)
{
    std::vector<std::string> found;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line))
        for (const char* id : {" 300 ", " 301 ", " 302 ", " 303 ", " 304 ", " 315 ", " 316 ", " 1214 "})
            if (line.find("DrillFrame::NoteCommand: #") != std::string::npos &&
                line.find(std::string(" command") + id) != std::string::npos)
                found.push_back(line.substr(line.find("command")));
    return found;
}

// The look of a timeline toggle that is on: blue.
bool ToggleOn(Colour c)
{
    return c.b > 150 && c.r < 120 && c.b > c.r + 60;
}
} // namespace

class PlayingAndTimeline : public Session
{
protected:
    PlayingAndTimeline() { folderPerTest = true; }

    // The main window's entry of that label (a timeline button by its tool tip).
    MapEntry MainEntry(const std::string& label) { return Entry(label, MainWindow().title); }

    // The kind of a menu item as its menu shows it when opened by a click on its title
    // ("MenuItem", "MenuItemDisabled", "MenuItemChecked"); the menu is closed again.
    std::string MenuItemKind(const std::string& path)
    {
        const std::string main = MainWindow().title;
        const std::string title = path.substr(0, path.find(" > "));
        run->WaitIdle();
        MapEntry titleEntry;
        for (const MapEntry& entry : run->Map())
            if (entry.top == main && entry.kind == "MenuTitle" && entry.name == title)
                titleEntry = entry;
        EXPECT_FALSE(titleEntry.rect.Empty()) << "no menu title " << title;
        desktop.Click(titleEntry.rect.CentreX(), titleEntry.rect.CentreY());
        MapEntry item;
        const bool shown = WaitFor(
            [&]
            {
                for (const MapEntry& entry : run->Map())
                    if (entry.top == main && entry.name == path && !entry.rect.Empty())
                    {
                        item = entry;
                        return true;
                    }
                return false;
            },
            20s);
        SaveScreen("menu " + path);
        for (int i = 0; i < 4 && !desktop.Popups().empty(); ++i)
        {
            desktop.Key("Escape");
            WaitFor([&] { return desktop.Popups().empty(); }, 2s);
        }
        EXPECT_TRUE(shown) << path << " never showed";
        return item.kind;
    }

    // Performance Detail opened by its key, and a facing given to the selected performers at the
    // current location by its fourth arrow button; the tool stays open.
    void GiveAFacing()
    {
        desktop.Key("ctrl+shift+1");
        MapEntry toolPanel;
        ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolPDPanel"; }, 60s))
            << "Ctrl+Shift+1 did not open the Performance Detail tool";
        const MapEntry left = NthOfKind("myButtonArrow", MainWindow().title, 3);
        desktop.Click(left.rect.CentreX(), left.rect.CentreY());
    }

    // Loop turned on (Ctrl+L) and the whole drill played (Ctrl+Shift+P); returns once playback has
    // started, with the log's size before it in logBefore.
    void PlayAllLooping(std::size_t& logBefore)
    {
        desktop.Key("ctrl+l");
        logBefore = run->LogText().size();
        desktop.Key("ctrl+shift+p");
        ASSERT_TRUE(WaitFor([&] { return LogSince(logBefore).find("PLS::StartPlayback()") != std::string::npos; }, 60s))
            << "Ctrl+Shift+P did not start playback";
        run->WaitIdle();
    }

    // Whether the time read-out moves on: it takes two new values (the map is written every tenth
    // of a second).
    bool TimeMovesOn()
    {
        std::set<std::string> times = {Readout("00:")};
        return WaitFor(
            [&]
            {
                times.insert(Readout("00:"));
                return times.size() >= 3;
            },
            30s);
    }

    // The time read-out (minutes, seconds and milliseconds, before the tempo) in milliseconds; -1
    // when the map has none.
    long long PlayedMs()
    {
        for (const MapEntry& entry : run->Map())
            if (StartsWith(entry.top, kMainPrefix) && entry.label.find("Tempo:") != std::string::npos)
            {
                long long minutes = 0, seconds = 0, milliseconds = 0;
                if (std::sscanf(entry.label.c_str(), "%lld:%lld:%lld", &minutes, &seconds, &milliseconds) == 3)
                    return (minutes * 60 + seconds) * 1000 + milliseconds;
            }
        return -1;
    }

    // Waits for what the menu walk's table says the item opens (a tool's panel or a window);
    // returns the window, if it is one.
    ClientWindow WaitForWhatItOpens(const std::string& path)
    {
        for (const menu_walk::Leaves& leaves : menu_walk::kLeaves.at(path))
        {
            if (leaves.kind == menu_walk::Leaves::Tool)
            {
                MapEntry panel;
                EXPECT_TRUE(WaitFor([&] { return OpenToolPanel(panel) && panel.kind == leaves.text; }, 60s))
                    << path << " did not open " << leaves.text << " while the drill played";
            }
            else if (leaves.kind == menu_walk::Leaves::Window)
            {
                const ClientWindow window = WaitForWindow(leaves.text, 60s);
                EXPECT_NE(window.id, 0u) << path << " did not open \"" << leaves.text << "\" while the drill played";
                return window;
            }
        }
        return {};
    }

    // The log's lines from the byte given on.
    std::string LogSince(std::size_t from)
    {
        const std::string log = run->LogText();
        return from < log.size() ? log.substr(from) : std::string();
    }

    // The space bar stops the playing drill (a looping playback's own stop, which starts it again at
    // once, does not count); false when it did not.
    bool StopBySpace()
    {
        const std::size_t from = run->LogText().size();
        desktop.Key("space");
        return WaitFor(
            [&]
            {
                const std::string log = LogSince(from);
                const std::size_t stop = log.rfind("PLS::StopPlayback()");
                const std::size_t start = log.rfind("PLS::StartPlayback()");
                return stop != std::string::npos && (start == std::string::npos || stop > start);
            },
            60s);
    }

    // A toggle of the main window (by its tool tip) as it stands on the screen (its picture saved):
    // whether it looks on, and whether the map says it is on.
    bool ToggleLooksOn(const std::string& tip, const std::string& name, bool& mapOn)
    {
        const MapEntry toggle = MainEntry(tip);
        mapOn = toggle.On();
        const Image image = desktop.CaptureScreen(toggle.rect);
        image.SavePpm(PicturePath(name + "-" + tip));
        return image.CountWhere(ToggleOn) > image.Width() * image.Height() / 3;
    }
    bool LoopToggleLooksOn(const std::string& name, bool& mapOn)
    {
        return ToggleLooksOn("Loop Playback", name, mapOn);
    }

    // The menu item chosen by the pointer through its submenus; the path's last part may be a
    // recent drill's name alone (its folder and time left out, as Steady has them).
    void ChooseItem(const std::string& path)
    {
        const std::string main = MainWindow().title;
        MapEntry title;
        ASSERT_TRUE(run->Find(title, path.substr(0, path.find(" > ")), main, "MenuTitle")) << path;
        desktop.Click(title.rect.CentreX(), title.rect.CentreY());
        for (std::size_t at = path.find(" > "); at != std::string::npos; at = path.find(" > ", at + 1))
        {
            const std::string step = path.substr(0, path.find(" > ", at + 1));
            MapEntry item;
            ASSERT_TRUE(WaitFor(
                [&]
                {
                    for (const MapEntry& entry : run->Map())
                        if (entry.top == main && menu_walk::Steady(entry.name) == step && !entry.rect.Empty())
                        {
                            item = entry;
                            return true;
                        }
                    return false;
                },
                20s))
                << step << " never showed";
            if (step != path)
            {
                // A submenu opens while the pointer rests on its item.
                desktop.MoveTo(item.rect.x + 20, item.rect.CentreY());
                desktop.MoveTo(item.rect.CentreX(), item.rect.CentreY());
                continue;
            }
            desktop.Click(item.rect.CentreX(), item.rect.CentreY());
            WaitFor([&] { return desktop.Popups().empty(); }, 5s);
        }
    }

    // Playback from the current location: true when it ran to its end and started again at once
    // (looping), false when it stopped there; the space bar stops a looping one.
    bool PlaysLooping(const std::string& step)
    {
        const std::size_t from = run->LogText().size();
        desktop.Key("space");
        EXPECT_TRUE(
            WaitFor([&] { return LogSince(from).find("PLS::StopPlayback()") != std::string::npos; }, 90s))
            << step << ": playback never came to its end";
        // A looping playback starts again within the tick that stopped it.
        run->WaitIdle();
        const std::string log = LogSince(from);
        const bool looped = Occurrences(log, "PLS::StartPlayback()") >= 2;
        if (looped)
            EXPECT_TRUE(StopBySpace()) << step << ": the space bar did not stop the looping playback";
        run->WaitIdle();
        return looped;
    }
};

// Play All on a drill of four sets, looping: no key of the Drill menu's set items and no set button
// of the timeline changes the sets while it plays; the buttons and the items show themselves
// disabled. Once playback has stopped they are enabled again and work, by key and by button. Undo,
// which may take a set away, stops the playback first.
TEST_F(PlayingAndTimeline, WhileTheDrillPlaysNothingChangesItsSets)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(4));
    const std::string drill = SaveDrillAs("Playing");
    const DrillFacts before = Facts(drill);
    ASSERT_EQ(before.sets.size(), 4u);

    // Snapping to counts (which holds Adjust all Following Sets on, and disabled), and looping, so
    // that it plays as long as the test needs.
    Click("Snap to Count Toggle", MainWindow().title);
    ASSERT_TRUE(WaitFor([&] { return MainEntry("Adjust all Following Sets").Disabled(); }, 20s))
        << "Snap to Count left Adjust all Following Sets enabled";
    std::size_t logBefore = 0;
    ASSERT_NO_FATAL_FAILURE(PlayAllLooping(logBefore));
    SaveScreen("playing");
    for (const std::string& button : kSetButtons)
        EXPECT_TRUE(MainEntry(button).Disabled()) << "\"" << button << "\" is enabled while the drill plays";

    // Delete, Add, Delete by their keys, then every other set item's key.
    for (const char* key : {"ctrl+j", "ctrl+n", "ctrl+j"})
    {
        desktop.Key(key);
        run->WaitIdle();
    }
    for (const auto& [item, key] : kSetItems)
    {
        desktop.Key(key);
        run->WaitIdle();
    }
    for (const std::string& button : kSetButtons)
    {
        const MapEntry entry = MainEntry(button);
        desktop.Click(entry.rect.CentreX(), entry.rect.CentreY());
        run->WaitIdle();
    }
    for (const auto& [item, key] : kSetItems)
        EXPECT_EQ(MenuItemKind(item), "MenuItemDisabled") << item << " while the drill plays";
    // The timeline's other controls are off too, also after the idle updates of all the time the
    // drill has played by now (the set moves on under Next Set's rule); a click on the tortoise or
    // the lock changes nothing.
    for (const std::string& control : kPlaybackControls)
        EXPECT_TRUE(MainEntry(control).Disabled()) << "\"" << control << "\" is enabled while the drill plays";
    for (const char* toggle : {"Tortoise Speed", "Lock Timeline"})
    {
        const MapEntry entry = MainEntry(toggle);
        desktop.Click(entry.rect.CentreX(), entry.rect.CentreY());
        run->WaitIdle();
    }
    EXPECT_FALSE(MainEntry("Tortoise Speed").On()) << "a click on the tortoise slowed the playing drill";
    EXPECT_TRUE(MainEntry("Lock Timeline").On()) << "a click on the lock unlocked the playing drill's timeline";
    SaveScreen("after-the-keys-and-buttons");
    // Still playing: the last start of the loop came after its last stop.
    const std::string whilePlaying = LogSince(logBefore);
    EXPECT_TRUE(whilePlaying.rfind("PLS::StopPlayback()") == std::string::npos ||
                whilePlaying.rfind("PLS::StopPlayback()") < whilePlaying.rfind("PLS::StartPlayback()"))
        << "playback stopped before the keys and buttons were tried";
    EXPECT_LE(Occurrences(whilePlaying, "PLS::StartPlayback()"), 10) << "the loop plays its drill again and again at once";
    const std::vector<std::string> ran = SetCommandsLogged(whilePlaying);
    EXPECT_TRUE(ran.empty()) << "set commands ran while the drill played, the first: " << ran.front();

    // Stopped: everything comes back, and works.
    const std::size_t logAtStop = run->LogText().size();
    desktop.Key("space");
    ASSERT_TRUE(WaitFor([&] { return LogSince(logAtStop).find("PLS::StopPlayback()") != std::string::npos; }, 60s))
        << "the space bar did not stop playback";
    run->WaitIdle();
    SaveScreen("stopped");
    EXPECT_TRUE(SaveAndRead(drill).sets == before.sets) << "the sets changed while the drill played";
    for (const std::string& button : {"Add a New Set", "Delete Set or Subset", "Prepend a Set", "Go To Start (Ctrl-Home)",
                                      "Go To End (Ctrl-End)", "Tortoise Speed", "Hare Speed", "Snap to Count Toggle",
                                      "Lock Timeline"})
        EXPECT_FALSE(MainEntry(button).Disabled()) << "\"" << button << "\" stays disabled after playback";
    // Still snapping: the adjustment stays held on until Snap to Count is turned off.
    EXPECT_TRUE(MainEntry("Adjust all Following Sets").Disabled()) << "playback's end let go of the adjustment";
    Click("Snap to Count Toggle", MainWindow().title);
    EXPECT_TRUE(WaitFor([&] { return !MainEntry("Adjust all Following Sets").Disabled(); }, 20s))
        << "Adjust all Following Sets stays disabled once snapping is off";
    for (const char* item : {"Drill > Add", "Drill > Delete"})
        EXPECT_EQ(MenuItemKind(item), "MenuItem") << item << " after playback";

    // The keys and the buttons work again: a set deleted by Ctrl+J, one added by the timeline's
    // button, one prepended.
    desktop.Key("ctrl+End");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 4")) << Readout("Set: ");
    desktop.Key("ctrl+j");
    desktop.Key("ctrl+End");
    EXPECT_TRUE(WaitForReadout("Set: ", "Set: 3")) << "Ctrl+J deleted no set after playback; " << Readout("Set: ");
    const MapEntry add = MainEntry("Add a New Set");
    desktop.Click(add.rect.CentreX(), add.rect.CentreY());
    run->WaitIdle();
    const MapEntry prepend = MainEntry("Prepend a Set");
    desktop.Click(prepend.rect.CentreX(), prepend.rect.CentreY());
    run->WaitIdle();
    SaveScreen("edited-after-playback");
    EXPECT_EQ(SaveAndRead(drill).sets.size(), 5u) << "the timeline's Add and Prepend did not act after playback";

    // Undo takes the prepended set away: playing, it stops the playback first.
    const std::size_t logAtUndo = run->LogText().size();
    desktop.Key("ctrl+shift+p");
    ASSERT_TRUE(WaitFor([&] { return LogSince(logAtUndo).find("PLS::StartPlayback()") != std::string::npos; }, 60s))
        << "Ctrl+Shift+P did not start playback again";
    desktop.Key("ctrl+z");
    EXPECT_TRUE(WaitFor([&] { return LogSince(logAtUndo).find("PLS::StopPlayback()") != std::string::npos; }, 60s))
        << "Ctrl+Z left the drill playing";
    EXPECT_EQ(SaveAndRead(drill).sets.size(), 4u) << "Ctrl+Z did not take the prepended set away";

    ExitCleanly(false);
}

// The tools and dialogs that change the sets wait for playback to stop: while the drill plays,
// Set Properties is disabled, whole (its counts' arrows change nothing), Revert, Rotate Path
// and Follow the Leader do not open, Sync Music stops the playback before its dialog opens, and a
// new drill stops it before the sets go, leaving the timeline's controls enabled.
TEST_F(PlayingAndTimeline, ToolsAndDialogsThatChangeSetsWaitForPlaybackToStop)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(4));
    const std::string drill = SaveDrillAs("Tools");
    const DrillFacts before = Facts(drill);
    // Music, which Sync Music needs.
    const std::string music = run->DocumentsFolder() + "/Music/playing.wav";
    std::filesystem::create_directories(run->DocumentsFolder() + "/Music");
    WriteMusic(music);
    desktop.Key("ctrl+shift+m");
    AnswerFileDialog("Choose a music file to open", music);
    run->WaitIdle();

    // Everybody selected in set 2, with Set Properties open; set 2 plays to set 3, looping.
    ASSERT_NO_FATAL_FAILURE(GoToSet(2));
    ASSERT_NO_FATAL_FAILURE(SelectEverybody(12));
    desktop.Key("ctrl+5");
    MapEntry tool;
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(tool) && tool.kind == "ToolSPPanel"; }, 60s))
        << "Ctrl+5 did not open Set Properties";
    EXPECT_FALSE(tool.Disabled());
    const MapEntry counts = NthOfKind("mySpinCtrl", MainWindow().title, 0);
    EXPECT_FALSE(counts.Disabled());
    desktop.Key("ctrl+l");
    const std::size_t logBefore = run->LogText().size();
    desktop.Key("space");
    ASSERT_TRUE(WaitFor([&] { return LogSince(logBefore).find("PLS::StartPlayback()") != std::string::npos; }, 60s))
        << "the space bar did not start playback";

    const auto stillPlaying = [&]
    {
        const std::string log = LogSince(logBefore);
        return log.rfind("PLS::StopPlayback()") == std::string::npos ||
               log.rfind("PLS::StopPlayback()") < log.rfind("PLS::StartPlayback()");
    };
    EXPECT_TRUE(WaitFor([&] { return OpenToolPanel(tool) && tool.Disabled(); }, 20s))
        << "Set Properties is enabled while the drill plays";
    EXPECT_TRUE(NthOfKind("mySpinCtrl", MainWindow().title, 0).Disabled());
    // The counts' up arrow clicked, and the tools that open on the current subset asked for by their
    // keys.
    for (int i = 0; i < 3; ++i)
    {
        desktop.Click(counts.rect.x + counts.rect.w - 6, counts.rect.y + 5);
        run->WaitIdle();
    }
    for (const char* key : {"ctrl+r", "alt+r", "alt+f"})
    {
        desktop.Key(key);
        run->WaitIdle();
        EXPECT_TRUE(OpenToolPanel(tool) && tool.kind == "ToolSPPanel")
            << key << " opened " << tool.kind << " while the drill plays";
        // With its item disabled, Alt+F opens the File menu.
        for (int i = 0; i < 4 && !desktop.Popups().empty(); ++i)
        {
            desktop.Key("Escape");
            WaitFor([&] { return desktop.Popups().empty(); }, 2s);
        }
    }
    SaveScreen("set-properties-while-playing");
    EXPECT_TRUE(stillPlaying()) << "playback stopped before the tools were tried";

    // Sync Music: the drill stops before the dialog opens.
    desktop.Key("ctrl+m");
    const ClientWindow sync = WaitForWindow("Record Set Locations", 60s);
    ASSERT_NE(sync.id, 0u) << "Ctrl+M opened no Record Set Locations";
    EXPECT_FALSE(stillPlaying()) << "the drill plays on under Record Set Locations";
    SaveScreen("record-set-locations");
    desktop.CloseWindow(sync.id);
    ASSERT_TRUE(WaitGone("Record Set Locations"));
    run->WaitIdle();
    if (stillPlaying())
    {
        desktop.Key("space");
        WaitFor([&] { return !stillPlaying(); }, 20s);
    }
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(tool) && !tool.Disabled(); }, 20s))
        << "Set Properties stays disabled after playback";
    SaveScreen("set-properties-after-playback");
    const DrillFacts after = SaveAndRead(drill);
    EXPECT_TRUE(after.sets == before.sets) << "the sets changed while the drill played";
    EXPECT_TRUE(after.performers == before.performers) << "the performers' sets changed while the drill played";

    // File > New while the drill plays: playback stops before the drill goes, and the new drill's
    // timeline has its controls.
    const std::size_t logAtNew = run->LogText().size();
    desktop.Key("space");
    ASSERT_TRUE(WaitFor([&] { return LogSince(logAtNew).find("PLS::StartPlayback()") != std::string::npos; }, 60s))
        << "the space bar did not start playback again";
    desktop.Key("ctrl+shift+alt+n");
    ASSERT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ New Drill"; }, 60s)) << MainWindow().title;
    run->WaitIdle();
    SaveScreen("new-drill-after-playing");
    EXPECT_NE(LogSince(logAtNew).find("PLS::StopPlayback()"), std::string::npos) << "File > New left the drill playing";
    EXPECT_TRUE(MainEntry("Play").On()) << "the new drill's Play shows it playing";
    for (const char* control : {"Go To Start (Ctrl-Home)", "Go To End (Ctrl-End)", "Tortoise Speed", "Lock Timeline"})
        EXPECT_FALSE(MainEntry(control).Disabled()) << "\"" << control << "\" is disabled in the new drill";
    ExitCleanly(false);
}

// While the drill plays no edit changes it, whichever key or menu asks for it: Paste (of positions
// copied in another set), the flips, the timeline's Delete and Backspace (the timeline has the keys
// once playback starts) and its context menu's Delete Events over a selected event's mark, and the
// field view's Backspace and Delete (Delete Selected Performer). The Edit menu shows Paste and the
// flips disabled, the Performer menu Delete Selected Performer, the context menu Delete Events; no
// command of theirs is logged, no question asked, and the drill saved once playback has stopped is
// the drill saved before it started.
TEST_F(PlayingAndTimeline, WhileTheDrillPlaysNoEditChangesIt)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(4));
    // The trumpets dragged out of the bull pen onto the field at set 4, and everybody's positions
    // there copied: pasted in another set, they would move the trumpets.
    ASSERT_NO_FATAL_FAILURE(DragTheTrumpetsUp());
    Picture("trumpets-on-the-field");
    ASSERT_NO_FATAL_FAILURE(SelectEverybody(12));
    desktop.Key("ctrl+c");
    // A facing for everybody at set 2's first count, written in Performance Detail, its mark
    // selected on the timeline.
    ASSERT_NO_FATAL_FAILURE(GoToSet(2));
    Click("Expand for Event Editor", MainWindow().title);
    ASSERT_NO_FATAL_FAILURE(GiveAFacing());
    ASSERT_TRUE(CloseToolByItsPane());
    Image strip = Strip("facing");
    const Rect facing = strip.BoundsWhere(MarkOrange, EventRow(strip, kFacingsRow));
    ASSERT_FALSE(facing.Empty()) << "no mark on the facings' row";
    const Rect stripRect = StripRect();
    const int markX = stripRect.x + facing.CentreX();
    const int markY = stripRect.y + facing.CentreY();
    desktop.Click(markX, markY);
    strip = Strip("facing-selected");
    ASSERT_GT(MarkPixels(strip, kFacingsRow, MarkBlue), 10) << "the click left the facing's mark unselected";
    ASSERT_TRUE(WaitForReadout("# Selected: ", "# Selected: 12")) << Readout("# Selected: ");
    const std::string drill = SaveDrillAs("Edits");
    const DrillFacts before = Facts(drill);
    ASSERT_FALSE(before.events.empty()) << "the reader printed no events";

    std::size_t logBefore = 0;
    ASSERT_NO_FATAL_FAILURE(PlayAllLooping(logBefore));
    // A question that an edit asked (whether to delete the performers) is counted and answered No.
    int questions = 0;
    const auto answerQuestion = [&]
    {
        run->WaitIdle();
        if (const ClientWindow question = desktop.FindClient("Tremolan", run->Pid()); question.id != 0)
        {
            ++questions;
            SaveScreen("question-while-playing");
            WaitFor([&] { return desktop.Focused().id == question.id; }, 30s);
            desktop.Key("alt+n");
            WaitGone("Tremolan");
        }
    };

    // Each refused key gives the desktop's bell, once for each press.
    const auto bellsOf = [&](const std::function<void()>& press)
    {
        const int before = desktop.BellsRung();
        press();
        run->WaitIdle();
        return desktop.BellsRung() - before;
    };
    // The edits' keys, the timeline holding the keys: Paste, the flips, the timeline's deletions, a
    // nudge and Drill > Add.
    for (const char* key : {"ctrl+v", "ctrl+shift+h", "ctrl+shift+v", "Delete", "BackSpace", "Right", "ctrl+n"})
    {
        EXPECT_EQ(bellsOf([&] { desktop.Key(key); }), 1) << "bells for " << key << " while the drill plays";
        answerQuestion();
    }
    // A key held until it repeats is one press.
    EXPECT_EQ(bellsOf(
                  [&]
                  {
                      desktop.KeyDown("ctrl");
                      desktop.KeyDown("v");
                      WaitFor([] { return false; }, 1500ms);
                      desktop.KeyUp("v");
                      desktop.KeyUp("ctrl");
                  }),
              1)
        << "bells for Ctrl+V held down while the drill plays";
    // The context menu over the selected facing's mark (the marks are not drawn while the drill
    // plays): its third item, Delete Events, chosen.
    desktop.Click(markX, markY, 3);
    const bool menuShown = WaitFor([&] { return !desktop.Popups().empty(); }, 20s);
    EXPECT_TRUE(menuShown) << "no context menu over the selected mark";
    if (menuShown)
    {
        run->WaitIdle();
        SaveScreen("context-menu-while-playing");
        const Rect menu = desktop.Popups().front();
        desktop.Click(menu.CentreX(), menu.y + menu.h * 5 / 6);
        for (int i = 0; i < 4 && !desktop.Popups().empty(); ++i)
        {
            desktop.Key("Escape");
            WaitFor([&] { return desktop.Popups().empty(); }, 2s);
        }
        answerQuestion();
    }
    // The field view given the keys by a right click (which picks nothing), then its deletions.
    const Rect view = FieldView();
    desktop.Click(view.x + view.w / 2, view.y + view.h / 2, 3);
    for (const char* key : {"Delete", "BackSpace", "ctrl+shift+h"})
    {
        EXPECT_EQ(bellsOf([&] { desktop.Key(key); }), 1) << "bells for " << key << " in the field view while the drill plays";
        answerQuestion();
    }
    for (const char* item : {"Edit > Paste", "Edit > Flip Horizontally", "Edit > Flip Verticallly",
                             "Performer > Delete Selected Performer"})
        EXPECT_EQ(MenuItemKind(item), "MenuItemDisabled") << item << " while the drill plays";
    SaveScreen("after-the-edits");

    const std::string whilePlaying = LogSince(logBefore);
    EXPECT_TRUE(whilePlaying.rfind("PLS::StopPlayback()") == std::string::npos ||
                whilePlaying.rfind("PLS::StopPlayback()") < whilePlaying.rfind("PLS::StartPlayback()"))
        << "playback stopped before the edits were tried";
    EXPECT_EQ(questions, 0) << "an edit asked to delete the performers while the drill played";
    for (const char* id : {" 5033 ", " 16023 ", " 16024 ", " 312 "})
        EXPECT_EQ(whilePlaying.find(std::string(" command") + id), std::string::npos)
            << "the command" << id << "ran while the drill played";

    const std::size_t logAtStop = run->LogText().size();
    desktop.Key("space");
    ASSERT_TRUE(WaitFor([&] { return LogSince(logAtStop).find("PLS::StopPlayback()") != std::string::npos; }, 60s))
        << "the space bar did not stop playback";
    run->WaitIdle();
    const DrillFacts after = SaveAndRead(drill);
    EXPECT_TRUE(after.sets == before.sets) << "the sets changed while the drill played";
    EXPECT_TRUE(after.performers == before.performers) << "the performers changed while the drill played";
    EXPECT_TRUE(after.starts == before.starts) << "the facings changed while the drill played";
    EXPECT_TRUE(after.events == before.events) << "the events changed while the drill played: "
                                               << before.events.size() << " before, " << after.events.size() << " after";
    ExitCleanly(false);
}

// While the drill plays the moves through it wait for the stop, whichever way they come: the Drill
// menu's moves and the Playback menu's speeds show disabled, and each of their keys rings the bell
// once and leaves the set and time read-outs with the playing drill (never ahead of the time played
// since the key, nor behind the time shown before it), opens no window and stops nothing. Once
// playback has stopped, the items are enabled again and their keys move through the drill.
TEST_F(PlayingAndTimeline, WhileTheDrillPlaysItsLocationIsPlaybacksOwn)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(4));
    struct Move
    {
        std::string item;
        std::string key;
        int presses = 1;
    };
    // Next Set twice, as a user who finds the first press did nothing presses it again.
    const std::vector<Move> moves = {
        {"Drill > Next Set", "ctrl+bracketright", 2},  {"Drill > Previous Set", "ctrl+bracketleft"},
        {"Drill > Go to Set...", "ctrl+alt+g"},        {"Drill > Go to Start", "ctrl+Home"},
        {"Drill > Go to End", "ctrl+End"},             {"Drill > Next Count", "ctrl+Right"},
        {"Drill > Previous Count", "ctrl+Left"},       {"Playback > Turtle Speed", "ctrl+t"},
        {"Playback > Bunny Speed", "ctrl+b"},
    };

    // The drill's end, where Play All stops and its loop starts again: the last set's start, where
    // the sets just added leave the location.
    run->WaitIdle();
    const long long endMs = PlayedMs();
    ASSERT_GT(endMs, 0) << Readout("Set: ");

    std::size_t logBefore = 0;
    ASSERT_NO_FATAL_FAILURE(PlayAllLooping(logBefore));
    const auto stillPlaying = [&]
    {
        const std::string log = LogSince(logBefore);
        return log.rfind("PLS::StopPlayback()") == std::string::npos ||
               log.rfind("PLS::StopPlayback()") < log.rfind("PLS::StartPlayback()");
    };
    for (const Move& move : moves)
        EXPECT_EQ(MenuItemKind(move.item), "MenuItemDisabled") << move.item << " while the drill plays";
    for (const Move& move : moves)
    {
        // The read-outs on a fresh map, with the time the test's clock and the loop's starts took.
        // The clock starts before the wait: the map read is written after the wait began, so the
        // time it shows was played no earlier than that (a loaded machine may take long to read it).
        const auto before = std::chrono::steady_clock::now();
        run->WaitIdle();
        const std::string setBefore = Readout("Set: ");
        const long long shownBefore = PlayedMs();
        const int bells = desktop.BellsRung();
        for (int press = 0; press < move.presses; ++press)
            desktop.Key(move.key);
        run->WaitIdle();
        const long long shownAfter = PlayedMs();
        const std::string setAfter = Readout("Set: ");
        const long long elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before).count();
        SaveScreen("after " + move.key + " while playing");
        EXPECT_EQ(desktop.BellsRung() - bells, move.presses) << "bells for " << move.key << " while the drill plays";
        // The read-out runs with the show's clock: never ahead of the time passed since (a second for
        // the map's tenth and the read-out's rounding) from where it stood or, where the loop started
        // again meanwhile, from the drill's start; and back only where the time played reached the
        // drill's end.
        const std::string shown = " (" + setBefore + " at " + std::to_string(shownBefore) + " ms, then " + setAfter +
                                  " at " + std::to_string(shownAfter) + " ms, " + std::to_string(elapsed) +
                                  " ms later)";
        const bool looped = shownAfter < shownBefore;
        EXPECT_LE(shownAfter, (looped ? 0 : shownBefore) + elapsed + 1000)
            << move.key << " moved the read-outs ahead of the playing drill" << shown;
        if (looped)
            EXPECT_GE(shownBefore + elapsed + 1000, endMs)
                << move.key << " moved the read-outs back behind the playing drill" << shown;
        if (const ClientWindow window = desktop.FindClient("Go to Set", run->Pid()); window.id != 0)
        {
            ADD_FAILURE() << move.key << " opened Go to Set while the drill plays";
            desktop.Key("Escape");
            WaitGone("Go to Set");
        }
        ASSERT_TRUE(stillPlaying()) << move.key << " stopped the drill";
        ASSERT_TRUE(TimeMovesOn()) << "the time read-out stands at " << Readout("00:") << " after " << move.key;
    }

    // Stopped: the items are enabled (at set 2, which every move can leave) and their keys move
    // through the drill.
    ASSERT_TRUE(StopBySpace()) << "the space bar did not stop playback";
    ASSERT_NO_FATAL_FAILURE(GoToSet(2));
    for (const Move& move : moves)
        EXPECT_EQ(MenuItemKind(move.item), "MenuItem") << move.item << " after playback";
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"ctrl+Home", "Set: 1 "},          {"ctrl+bracketright", "Set: 2 "}, {"ctrl+Right", "Count: 1/"},
        {"ctrl+Left", "Count: 0/"},        {"ctrl+bracketleft", "Set: 1 "},  {"ctrl+End", "Set: 4 "},
    };
    for (const auto& [key, shown] : steps)
    {
        desktop.Key(key);
        EXPECT_TRUE(WaitForReadout("Set: ", shown)) << key << " after playback left " << Readout("Set: ");
    }
    desktop.Key("ctrl+t");
    run->WaitIdle();
    EXPECT_EQ(MenuItemKind("Playback > Turtle Speed"), "MenuItemChecked") << "Ctrl+T after playback";
    EXPECT_TRUE(MainEntry("Tortoise Speed").On()) << "Ctrl+T after playback left the timeline's tortoise off";
    ExitCleanly(true);
}
} // namespace e2e

namespace e2e
{
// With the event editor open, a plain click on an event's mark selects it (blue) and takes the
// selection off the mark selected before; Ctrl+click adds a mark; Delete deletes the selected mark's
// events, and the other mark stays. A mark dragged to another count stays selected there, so that
// Delete deletes the events it moved.
TEST_F(PlayingAndTimeline, AnEventsMarkClickedOrDraggedIsSelectedAndDeleteDeletesIt)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(3));
    desktop.Key("ctrl+bracketleft");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));
    Click("Expand for Event Editor", MainWindow().title);
    ASSERT_NO_FATAL_FAILURE(SelectEverybody(12));
    // Two events at set 2's first count, written in Performance Detail: a facing and a marching
    // technique.
    ASSERT_NO_FATAL_FAILURE(GiveAFacing());
    ScrollToolPanelTo("Crabbing");
    ClickRadio("Crabbing");
    ASSERT_TRUE(CloseToolByItsPane());
    Image strip = Strip("two-events");
    ASSERT_GT(MarkPixels(strip, kFacingsRow, MarkOrange), 10) << "no mark on the facings' row";
    ASSERT_GT(MarkPixels(strip, kMarchingTechniqueRow, MarkOrange), 10) << "no mark on the marching technique's row";
    const Rect stripRect = StripRect();
    const auto clickMark = [&](const Image& image, int row, const std::vector<std::string>& held = {})
    {
        const Rect mark = image.BoundsWhere([](Colour c) { return MarkOrange(c) || MarkBlue(c); }, EventRow(image, row));
        ASSERT_FALSE(mark.Empty()) << "no mark on row " << row;
        for (const std::string& key : held)
            desktop.KeyDown(key);
        desktop.Click(stripRect.x + mark.CentreX(), stripRect.y + mark.CentreY());
        for (const std::string& key : held)
            desktop.KeyUp(key);
    };

    clickMark(strip, kFacingsRow);
    strip = Strip("facing-clicked");
    SaveScreen("facing-clicked");
    EXPECT_GT(MarkPixels(strip, kFacingsRow, MarkBlue), 10) << "a plain click left the facing's mark unselected";
    EXPECT_EQ(MarkPixels(strip, kMarchingTechniqueRow, MarkBlue), 0);

    clickMark(strip, kMarchingTechniqueRow);
    strip = Strip("technique-clicked");
    EXPECT_GT(MarkPixels(strip, kMarchingTechniqueRow, MarkBlue), 10)
        << "a plain click left the marching technique's mark unselected";
    EXPECT_EQ(MarkPixels(strip, kFacingsRow, MarkBlue), 0) << "the facing's mark stays selected";
    EXPECT_GT(MarkPixels(strip, kFacingsRow, MarkOrange), 10);

    clickMark(strip, kFacingsRow, {"ctrl"});
    strip = Strip("facing-added");
    EXPECT_GT(MarkPixels(strip, kFacingsRow, MarkBlue), 10) << "Ctrl+click did not add the facing's mark";
    EXPECT_GT(MarkPixels(strip, kMarchingTechniqueRow, MarkBlue), 10);

    // The facing alone selected again (Ctrl+click takes it off), then deleted.
    clickMark(strip, kMarchingTechniqueRow, {"ctrl"});
    strip = Strip("facing-alone");
    EXPECT_GT(MarkPixels(strip, kFacingsRow, MarkBlue), 10);
    EXPECT_EQ(MarkPixels(strip, kMarchingTechniqueRow, MarkBlue), 0);
    desktop.Key("Delete");
    strip = Strip("facing-deleted");
    SaveScreen("facing-deleted");
    EXPECT_EQ(desktop.FindClient("Tremolan", run->Pid()).id, 0u) << "Delete asked to delete the performers";
    EXPECT_EQ(MarkPixels(strip, kFacingsRow, [](Colour c) { return MarkOrange(c) || MarkBlue(c); }), 0)
        << "Delete left the facing's mark";
    EXPECT_GT(MarkPixels(strip, kMarchingTechniqueRow, MarkOrange), 10) << "the other mark went too";

    // Undone, the facing is back.
    desktop.Key("ctrl+z");
    strip = Strip("undone");
    EXPECT_GT(MarkPixels(strip, kFacingsRow, MarkOrange), 10) << "the undone deletion left no mark";

    // The facing's mark dragged three counts on: it stands there selected, none is left where the
    // drag began, and Delete deletes the facing it moved.
    const Rect facing = strip.BoundsWhere(MarkOrange, EventRow(strip, kFacingsRow));
    ASSERT_FALSE(facing.Empty());
    const int y = stripRect.y + facing.CentreY();
    desktop.Drag(stripRect.x + facing.CentreX(), y, stripRect.x + facing.CentreX() + 3 * facing.w, y);
    strip = Strip("facing-dragged");
    SaveScreen("facing-dragged");
    const Rect dragged = strip.BoundsWhere(MarkBlue, EventRow(strip, kFacingsRow));
    EXPECT_GT(MarkPixels(strip, kFacingsRow, MarkBlue), 10) << "the dragged mark is not selected where it was put down";
    EXPECT_GT(dragged.x, facing.x + facing.w) << "the mark did not move";
    EXPECT_EQ(MarkPixels(strip, kFacingsRow, MarkOrange), 0) << "a mark stands where the drag began";
    EXPECT_EQ(MarkPixels(strip, kMarchingTechniqueRow, MarkBlue), 0);
    desktop.Key("Delete");
    strip = Strip("dragged-deleted");
    if (const ClientWindow question = desktop.FindClient("Tremolan", run->Pid()); question.id != 0)
    {
        ADD_FAILURE() << "Delete after the drag asked to delete the performers";
        desktop.Key("alt+n");
        WaitGone("Tremolan");
    }
    EXPECT_EQ(MarkPixels(strip, kFacingsRow, [](Colour c) { return MarkOrange(c) || MarkBlue(c); }), 0)
        << "Delete left the dragged mark";
    EXPECT_GT(MarkPixels(strip, kMarchingTechniqueRow, MarkOrange), 10) << "the other mark went too";
    ExitCleanly(true);
}

// At count 4 of a subset of 8 counts (3A 4/8), Double Time chosen in Performance Detail is the step
// timing of the motion the selected performers walk there: the tool shows it at once and goes on
// showing it, and the saved drill holds it.
TEST_F(PlayingAndTimeline, DoubleTimeInsideASubsetIsTheTimingOfTheMotionWalkedThere)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(5));
    // Set 4 deleted: set 3 takes its counts, 16 in all; a subset cut at count 8 of them.
    ASSERT_NO_FATAL_FAILURE(GoToSet(4));
    desktop.Key("ctrl+j");
    ASSERT_NO_FATAL_FAILURE(GoToSet(3));
    ASSERT_TRUE(WaitForReadout("Set: ", "Count: 0/16")) << Readout("Set: ");
    for (int count = 1; count <= 8; ++count)
    {
        desktop.Key("ctrl+Right");
        ASSERT_TRUE(WaitForReadout("Set: ", "Count: " + std::to_string(count) + "/16")) << Readout("Set: ");
    }
    desktop.Key("ctrl+alt+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 3A")) << Readout("Set: ");
    // The set's count read-out counts through the whole set: 3A 4/8 is count 12 of 16.
    for (int count = 1; count <= 4; ++count)
        desktop.Key("ctrl+Right");
    ASSERT_TRUE(WaitForReadout("Set: ", "Count: 12/16")) << Readout("Set: ");
    const std::string drill = SaveDrillAs("Timing");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 3A")) << Readout("Set: ");

    ASSERT_NO_FATAL_FAILURE(SelectEverybody(12));
    desktop.Key("ctrl+shift+1");
    MapEntry toolPanel;
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolPDPanel"; }, 60s))
        << "Ctrl+Shift+1 did not open the Performance Detail tool";
    ScrollToolPanelTo("Double Time");
    ClickRadio("Double Time");
    run->WaitIdle();
    SaveScreen("double-time");
    MapEntry spin;
    EXPECT_TRUE(WaitFor([&] { return run->Find(spin, "2.00", MainWindow().title); }, 5s))
        << "the step multiplier does not show 2.00";
    // Still there once the program has gone idle again.
    WaitFor([] { return false; }, 1s);
    run->WaitIdle();
    SaveScreen("double-time-later");
    EXPECT_TRUE(run->Find(spin, "2.00", MainWindow().title)) << "the step multiplier went back";

    // The performers stood in the bull pen before the subset was cut: one move carries each of them
    // through set 3, and it is that move's timing, in both subsets; the other sets keep theirs.
    const DrillFacts saved = SaveAndRead(drill);
    int doubled = 0;
    for (const auto& [at, facts] : saved.performers)
    {
        const auto& [name, set, subset] = at;
        EXPECT_FLOAT_EQ(facts.stepMultiplier, set == 3 ? 2.0f : 1.0f) << name << " in " << set << "." << subset;
        doubled += set == 3 && subset == 1 && facts.stepMultiplier == 2.0f ? 1 : 0;
    }
    EXPECT_EQ(doubled, 12) << "performers given Double Time in 3A";
    ExitCleanly(false);
}

// A trumpet dragged in set 2, and Play All's key (Ctrl+Shift+P) pressed while the button still
// holds it (the field view keeps the other keys, the space bar among them, while it holds the
// pointer; the menus' keys still act): the drag ends as playback starts, where the pointer had the
// trumpet then. The pointer goes on upwards and lets go while the drill plays, which moves the
// trumpet no further; once playback has stopped, set 2 shows it where the drag ended, the saved
// drill holds that one move and nothing else, and one undo takes the move back whole.
TEST_F(PlayingAndTimeline, ADragUnderWayWhenPlaybackStartsEndsThere)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(3));
    const std::string drill = SaveDrillAs("Held");
    const DrillFacts before = Facts(drill);
    ASSERT_EQ(before.sets.size(), 3u);
    // Looping, so that the drill plays as long as the test needs.
    desktop.Key("ctrl+l");
    ASSERT_NO_FATAL_FAILURE(GoToSet(2));

    const Rect view = FieldView();
    Row trumpets;
    ASSERT_NO_FATAL_FAILURE(FindTrumpets(Picture("set-2"), trumpets));
    const auto trumpetsIn = [&](const Image& image) { return PerformersOnRow(image, trumpets); };
    const auto [x, y] = MarkerOnScreen(view, trumpets, 2);
    // How far up the pointer has the trumpet when playback starts, and where it lets go of it.
    const int held = 100;
    const int released = 240;
    const std::size_t errorsBefore = run->ErrorLines().size();

    desktop.MoveTo(x, y);
    desktop.Press(1);
    for (int step = 1; step <= 10; ++step)
        desktop.MoveTo(x, y - held * step / 10);
    // A last small move, so that the program has the pointer's last place.
    desktop.MoveTo(x + 1, y - held);
    desktop.MoveTo(x, y - held);
    // The trumpet, ringed as the one selected, where the drag has it now.
    const Rect whenPlayed = Picture("dragged-before-playback").BoundsWhere(SelectedRed);
    ASSERT_FALSE(whenPlayed.Empty()) << "no selected trumpet under the pointer";
    ASSERT_LT(whenPlayed.y, trumpets.markers.top - held / 2) << "the drag did not take the trumpet up";
    const Rect atRelease{whenPlayed.x, whenPlayed.y - (released - held), whenPlayed.w, whenPlayed.h};
    const std::size_t logBefore = run->LogText().size();
    desktop.Key("ctrl+shift+p");
    ASSERT_TRUE(WaitFor([&] { return LogSince(logBefore).find("PLS::StartPlayback()") != std::string::npos; }, 60s))
        << "Ctrl+Shift+P did not start playback while the button held the trumpet";
    run->WaitIdle();
    for (int step = 1; step <= 14; ++step)
        desktop.MoveTo(x, y - held - (released - held) * step / 14);
    run->WaitIdle();
    SaveScreen("moved-on-while-playing");
    desktop.Release(1);
    run->WaitIdle();
    SaveScreen("released-while-playing");
    const std::string whilePlaying = LogSince(logBefore);
    EXPECT_TRUE(whilePlaying.rfind("PLS::StopPlayback()") == std::string::npos ||
                whilePlaying.rfind("PLS::StopPlayback()") < whilePlaying.rfind("PLS::StartPlayback()"))
        << "playback stopped before the button was let go";

    ASSERT_TRUE(StopBySpace()) << "the space bar did not stop playback";
    ASSERT_NO_FATAL_FAILURE(GoToSet(2));
    const Image dragged = Picture("set-2-after-playback");
    EXPECT_EQ(trumpetsIn(dragged), 5u) << "the trumpet did not leave its row";
    const Rect ring = dragged.BoundsWhere(SelectedRed);
    EXPECT_LE(std::abs(ring.y - whenPlayed.y) + std::abs(ring.x - whenPlayed.x), 2)
        << "the trumpet is not where the drag stood as playback began: ringed at " << ring.x << "," << ring.y
        << " rather than " << whenPlayed.x << "," << whenPlayed.y;
    EXPECT_EQ(dragged.CountWhere(Ink, atRelease), 0) << "the moves made while the drill played dragged the trumpet";
    const std::vector<std::string> errors = run->ErrorLines();
    EXPECT_EQ(errors.size(), errorsBefore) << (errors.empty() ? std::string() : errors.back());

    // The saved drill: one place of one performer changed (the reader gives the place each set
    // starts from: set 2's dot is where set 3 starts), nothing else.
    const DrillFacts after = SaveAndRead(drill);
    EXPECT_TRUE(after.sets == before.sets);
    std::vector<PerformerAt> changed;
    for (const auto& [at, facts] : after.performers)
        if (const auto found = before.performers.find(at); found == before.performers.end() || !(found->second == facts))
            changed.push_back(at);
    EXPECT_EQ(after.performers.size(), before.performers.size());
    EXPECT_EQ(changed.size(), 1u) << "the drag changed more than one place";

    // One undo takes the drag back, and only the drag.
    desktop.Key("ctrl+z");
    const Image undone = Picture("drag-undone");
    EXPECT_EQ(trumpetsIn(undone), 6u) << "one undo did not take the drag back";
    const DrillFacts restored = SaveAndRead(drill);
    EXPECT_TRUE(restored.sets == before.sets) << "the undo took back a set";
    EXPECT_TRUE(restored.performers == before.performers) << "one undo did not give the drill back as it was";
    ExitCleanly(false);
}

// Typing into the print page's notes ends as playback starts: Play All's key pressed while the notes
// hold the keys leaves them disabled and the page with the keys, so that letters typed then reach
// no set's notes and the space bar stops the playback; once it has stopped, the notes take typing
// again.
TEST_F(PlayingAndTimeline, TypingIntoThePagesNotesEndsAsPlaybackStarts)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(3));
    const std::string drill = SaveDrillAs("Notes");
    desktop.Key("ctrl+l");
    desktop.Key("F4");
    const std::string main = MainWindow().title;
    ASSERT_TRUE(WaitFor([&] { return !NthOfKind("HighlightTextCtrl", main).rect.Empty(); }, 60s))
        << "F4 showed no notes on the print page";
    TypeInto(NthOfKind("HighlightTextCtrl", main), "Horns up");
    SaveScreen("notes-typed");

    const std::size_t logBefore = run->LogText().size();
    desktop.Key("ctrl+shift+p");
    ASSERT_TRUE(WaitFor([&] { return LogSince(logBefore).find("PLS::StartPlayback()") != std::string::npos; }, 60s))
        << "Ctrl+Shift+P did not start playback from the notes";
    run->WaitIdle();
    desktop.Type("zqxv");
    run->WaitIdle();
    SaveScreen("typed-while-playing");
    const MapEntry notes = NthOfKind("HighlightTextCtrl", main);
    EXPECT_TRUE(notes.Disabled()) << "the notes take typing while the drill plays";
    EXPECT_EQ(notes.label.find("zqxv"), std::string::npos) << "the notes took the letters typed while the drill played";

    ASSERT_TRUE(StopBySpace()) << "the space bar did not stop playback: the page did not take the keys";
    run->WaitIdle();
    SaveScreen("stopped");
    EXPECT_TRUE(WaitFor([&] { return !NthOfKind("HighlightTextCtrl", main).Disabled(); }, 20s))
        << "the notes stay disabled after playback";
    SaveAndRead(drill);
    const std::string saved = ReadText(drill);
    EXPECT_NE(saved.find("Horns up"), std::string::npos) << "the notes typed before playback are not in the drill";
    EXPECT_EQ(saved.find("zqxv"), std::string::npos) << "letters typed while the drill played are in its notes";
    ExitCleanly(false);
}

// Loop shows whether looping is on, on its menu item and on the timeline's toggle, whether Ctrl+L,
// the menu item or the toggle turned it on or off; and playback then loops.
TEST_F(PlayingAndTimeline, LoopShowsOnItsMenuItemAndItsToggle)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(2));
    const auto expectShown = [&](bool on, const std::string& how)
    {
        SCOPED_TRACE(how);
        run->WaitIdle();
        bool mapOn = false;
        EXPECT_EQ(LoopToggleLooksOn(how, mapOn), on) << "the toggle's look";
        EXPECT_EQ(mapOn, on) << "the toggle's state";
        EXPECT_EQ(MenuItemKind("Playback > Loop"), on ? "MenuItemChecked" : "MenuItem");
    };
    expectShown(false, "at-the-start");
    desktop.Key("ctrl+l");
    expectShown(true, "ctrl-l-on");
    desktop.Key("ctrl+l");
    expectShown(false, "ctrl-l-off");

    const auto chooseItem = [&]
    {
        MapEntry title;
        ASSERT_TRUE(run->Find(title, "Playback", MainWindow().title, "MenuTitle"));
        desktop.Click(title.rect.CentreX(), title.rect.CentreY());
        MapEntry item;
        ASSERT_TRUE(WaitFor([&] { return run->Find(item, "Loop", MainWindow().title) && !item.rect.Empty(); }, 20s));
        desktop.Click(item.rect.CentreX(), item.rect.CentreY());
        WaitFor([&] { return desktop.Popups().empty(); }, 5s);
    };
    chooseItem();
    expectShown(true, "item-on");
    chooseItem();
    expectShown(false, "item-off");

    Click("Loop Playback", MainWindow().title);
    expectShown(true, "toggle-on");
    SaveScreen("toggle-on");

    // The current set plays to the next set's flag, and starts again. Where it starts (count 0 of
    // set 1, a count before the time starts) the time read-out shows the start, not a time before.
    desktop.Key("ctrl+Home");
    EXPECT_TRUE(WaitForReadout("Set: ", "Set: 1 "));
    EXPECT_TRUE(WaitForReadout("00:", "00:00:000")) << "the read-out at set 1, count 0: " << Readout("-00:");
    const std::size_t logBefore = run->LogText().size();
    desktop.Key("space");
    EXPECT_TRUE(WaitFor([&] { return Occurrences(LogSince(logBefore), "PLS::StartPlayback()") >= 2; }, 60s))
        << "playback did not start again";
    desktop.Key("space");
    ASSERT_TRUE(WaitFor([&] {
        const std::string log = LogSince(logBefore);
        return log.rfind("PLS::StopPlayback()") != std::string::npos &&
               log.rfind("PLS::StopPlayback()") > log.rfind("PLS::StartPlayback()");
    }, 60s)) << "the space bar did not stop playback";

    Click("Loop Playback", MainWindow().title);
    expectShown(false, "toggle-off");
    ExitCleanly(true);
}

// Every way of replacing the drill or its production (File > Open, a recent drill, the show
// manager's Add Production and Load, a .drlx drill, a share archive, the wizard, File > New) leaves
// each playback toggle showing its flag as playback uses it: after each, Loop is off on its toggle,
// on its menu item and in what Play does (it plays once and stops), and one Ctrl+L turns it on in
// all three; the metronome, the speeds (toggles and menu items), snapping and the unlocked timeline
// are off again, and the toggle toolbar's Performers Drawn, turned off before, shows the new drill's
// performers drawn. The main window's title names the drill's file in one form, whether a read or
// Save As named it. (A recovery of the autosave comes only at a start, before any toggle can be
// turned on.)
TEST_F(PlayingAndTimeline, ReplacingTheDrillLeavesEveryPlaybackToggleShowingItsFlag)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(2));
    const std::string drill = SaveDrillAs("Loops");
    const std::string archives = artifacts + "/archives";
    ASSERT_TRUE(WriteDrillFiles(archives, 4, 2)) << "the drill and the share archive could not be written";

    // The toggles and the items that show the flags, each with what it shows after a replacement.
    const std::vector<std::pair<std::string, bool>> kToggles = {
        {"Loop Playback", false},         {"Enable Metronome", false},
        {"Tortoise Speed", false},        {"Hare Speed", false},
        {"Snap to Count Toggle", false},  {"Lock Timeline", true},
        {"Toggle Performers Drawn", true}};
    const auto expectShown = [&](const std::string& step, const std::string& tip, bool on)
    {
        bool mapOn = false;
        EXPECT_EQ(ToggleLooksOn(tip, step, mapOn), on) << step << ": the look of \"" << tip << "\"";
        EXPECT_EQ(mapOn, on) << step << ": the state of \"" << tip << "\"";
    };
    const auto expectItem = [&](const std::string& step, const std::string& item, bool checked)
    { EXPECT_EQ(MenuItemKind(item), checked ? "MenuItemChecked" : "MenuItem") << step << ": " << item; };

    // Every flag turned on (Loop by one Ctrl+L, and then looping), Performers Drawn off.
    const auto turnOn = [&](const std::string& step)
    {
        desktop.Key("ctrl+l");
        run->WaitIdle();
        expectShown(step + " ctrl-l", "Loop Playback", true);
        expectItem(step + " ctrl-l", "Playback > Loop", true);
        desktop.Key("ctrl+Home");
        EXPECT_TRUE(PlaysLooping(step + " ctrl-l")) << step << ": one Ctrl+L, and Play does not loop";
        for (const char* toggle :
             {"Enable Metronome", "Snap to Count Toggle", "Lock Timeline", "Toggle Performers Drawn"})
            Click(toggle, MainWindow().title);
        desktop.Key("ctrl+t");
        run->WaitIdle();
        for (const auto& [tip, after] : kToggles)
            if (tip != "Hare Speed")
                expectShown(step + " on", tip, !after);
        expectItem(step + " on", "Playback > Turtle Speed", true);
    };
    // What a replacement leaves: every flag off on its toggle and its item, and Play plays once.
    const auto expectReset = [&](const std::string& step)
    {
        // No toggle under the pointer, which shows a toggle's picture under the pointer.
        const Rect view = FieldView();
        desktop.MoveTo(view.x + view.w - 40, view.y + view.h - 40);
        run->WaitIdle();
        SaveScreen(step);
        for (const auto& [tip, after] : kToggles)
            expectShown(step, tip, after);
        EXPECT_FALSE(MainEntry("Adjust all Following Sets").Disabled())
            << step << ": snapping holds the adjustment";
        expectItem(step, "Playback > Loop", false);
        expectItem(step, "Playback > Turtle Speed", false);
        desktop.Key("ctrl+Home");
        EXPECT_FALSE(PlaysLooping(step)) << step << ": the drill loops";
    };

    const std::string loadDone = "DrillFrame::Load loading completed successfully";
    const auto opened = [&](std::size_t from)
    { return WaitFor([&] { return LogSince(from).find(loadDone) != std::string::npos; }, 90s); };
    // The show manager's production of that row (0 the first) loaded by its Load button.
    const auto loadProduction = [&](int row)
    {
        const std::string main = MainWindow().title;
        ASSERT_NO_FATAL_FAILURE(ScrollToolPanelTo("Add Production"));
        // The list's rows as it shows them: bands of its text, or of the selection's colour.
        const MapEntry list = NthOfKind("wxListBox", main);
        const Image rows = desktop.CaptureScreen(list.rect);
        const std::vector<Band> shown = Bands(
            rows, [](Colour c) { return c.r < 200 || c.g < 200 || c.b < 200; },
            {4, 2, rows.Width() - 8, rows.Height() - 4}, 3);
        ASSERT_GT(shown.size(), static_cast<std::size_t>(row))
            << "the production list shows no row " << row + 1;
        const Band& wanted = shown[static_cast<std::size_t>(row)];
        desktop.Click(list.rect.x + 30, list.rect.y + (wanted.top + wanted.bottom) / 2);
        const MapEntry label = MainEntry("Load Production from File:");
        MapEntry load;
        for (const MapEntry& entry : run->Map())
            if (entry.top == main && entry.label == "Load" &&
                (load.rect.Empty() || std::abs(entry.rect.CentreY() - label.rect.CentreY()) <
                                          std::abs(load.rect.CentreY() - label.rect.CentreY())))
                load = entry;
        SaveScreen("production-" + std::to_string(row + 1) + "-chosen");
        const std::size_t from = run->LogText().size();
        desktop.Click(load.rect.CentreX(), load.rect.CentreY());
        ASSERT_TRUE(opened(from)) << "production " << row + 1 << " was not loaded";
    };
    // A new drill has one set: a second one for Play (Drill > Add, which goes to it).
    const auto secondSet = [&](const std::string& readout = "Set: 2")
    {
        desktop.Key("ctrl+n");
        ASSERT_TRUE(WaitForReadout("Set: ", readout)) << Readout("Set: ");
    };

    // Each way, with the main window's title after it: the drill's file named as a read names it
    // (Save As too), a new drill as such.
    struct Path
    {
        std::string name;
        std::function<void()> replace;
        std::string title;
    };
    const std::vector<Path> paths = {
        {"open",
         [&]
         {
             const std::size_t from = run->LogText().size();
             desktop.Key("ctrl+o");
             AnswerFileDialog("Choose a file to open", drill);
             ASSERT_TRUE(opened(from)) << "File > Open read nothing";
         },
         "Loops.drl"},
        {"add-production",
         [&]
         {
             Click("Show Manager", MainWindow().title, "wxBitmapButton");
             ASSERT_NO_FATAL_FAILURE(ScrollToolPanelTo("Add Production"));
             Click("Add Production", MainWindow().title);
             AnswerFileDialog("Save Drill As", "Second");
             const std::string second = run->DocumentsFolder() + "/Drills/Second.drl";
             ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(second); }, 60s)) << second;
             ASSERT_TRUE(WaitFor([&] { return StartsWith(MainWindow().title, "Tremolan ~ Second"); }, 60s))
                 << MainWindow().title;
             EXPECT_EQ(MainWindow().title, "Tremolan ~ Second.drl") << "Save As of the new production";
             // The new production keeps its performers, and whether they are drawn; they are
             // drawn again before its drill is saved, as the first production's is.
             EXPECT_FALSE(MainEntry("Toggle Performers Drawn").On())
                 << "a new production draws its performers";
             Click("Toggle Performers Drawn", MainWindow().title);
             // The new production's set goes on from the number of the set it was cut from.
             ASSERT_NO_FATAL_FAILURE(secondSet("Set: 3"));
             SaveAndRead(second);
         },
         "Second.drl"},
        {"load-production-1", [&] { loadProduction(0); }, "Loops.drl"},
        {"load-production-2", [&] { loadProduction(1); }, "Second.drl"},
        {"recent",
         [&]
         {
             const std::size_t from = run->LogText().size();
             ChooseItem("File > Recently Loaded > Loops.drl");
             ASSERT_TRUE(opened(from)) << "the recent drill was not read";
         },
         "Loops.drl"},
        {"open-drlx", [&] { ASSERT_NO_FATAL_FAILURE(OpenWhole(archives + "/large.drlx")); }, "large.drlx"},
        {"share-archive", [&] { ASSERT_NO_FATAL_FAILURE(OpenWhole(archives + "/large.Tremolan")); },
         "large.drl"},
        {"wizard",
         [&]
         {
             desktop.Key("Home");
             ASSERT_NE(WaitForWindow(kWizard).id, 0u) << "Home opened no wizard";
             ASSERT_NO_FATAL_FAILURE(WalkTheWizardToANewShow("Wizard Show"));
             ASSERT_NO_FATAL_FAILURE(secondSet());
         },
         "New Drill"},
        {"new",
         [&]
         {
             desktop.Key("ctrl+shift+alt+n");
             const ClientWindow question = WaitForWindow("Tremolan", 60s);
             ASSERT_NE(question.id, 0u) << "no question about the drill's unsaved set";
             WaitFor([&] { return desktop.Focused().id == question.id; }, 30s);
             desktop.Key("alt+n");
             ASSERT_TRUE(WaitGone("Tremolan"));
             ASSERT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ New Drill"; }, 60s))
                 << MainWindow().title;
             SaveScreen("new-drill");
             ASSERT_NO_FATAL_FAILURE(secondSet());
         },
         "New Drill"},
    };
    turnOn("before");
    for (const Path& path : paths)
    {
        SCOPED_TRACE(path.name);
        ASSERT_NO_FATAL_FAILURE(path.replace());
        EXPECT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ " + path.title; }, 60s))
            << MainWindow().title;
        expectReset(path.name);
        turnOn(path.name);
    }
    ExitCleanly(true);
}

// While the drill plays (Play All, looping), every tool of the Forms and Performer menus, chosen by
// the pointer, and every tool of the toolbars that no item of those menus stands for, clicked, leaves
// it playing: the time read-out moves on while the tool's pane is open (a form tool that waits for
// the points of a new form holds the user's moves of the location back, not playback's), and while
// Save's file dialog is open. The items that wait for playback to stop show disabled. (The toolbar
// buttons of those menus' tools send the items' own commands.)
TEST_F(PlayingAndTimeline, NoToolOpenedWhileTheDrillPlaysStopsIt)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(3));
    ASSERT_NO_FATAL_FAILURE(SelectEverybody(12));
    std::size_t logBefore = 0;
    ASSERT_NO_FATAL_FAILURE(PlayAllLooping(logBefore));
    ASSERT_TRUE(TimeMovesOn()) << "the time read-out stands still at " << Readout("00:") << " as the drill plays";
    const auto stillPlaying = [&]
    {
        const std::string log = LogSince(logBefore);
        return log.rfind("PLS::StopPlayback()") == std::string::npos ||
               log.rfind("PLS::StopPlayback()") < log.rfind("PLS::StartPlayback()");
    };
    // The tool (or window) is open, then the read-out must move on.
    const auto expectPlaying = [&](const std::string& step)
    {
        SaveScreen("playing-with " + step);
        ASSERT_TRUE(TimeMovesOn()) << step << " left the time read-out at " << Readout("00:") << ", "
                                   << Readout("Set: ");
        ASSERT_TRUE(stillPlaying()) << step << " stopped the drill";
    };

    const std::vector<std::string> items = {"Forms > Multi-Curve",
                                            "Forms > Line",
                                            "Forms > Circle",
                                            "Forms > Arc",
                                            "Forms > Block",
                                            "Forms > Clone",
                                            "Forms > Save Forms",
                                            "Forms > Load Forms",
                                            "Performer > Performer Editor",
                                            "Performer > Add Performer",
                                            "Performer > Delete Selected Performer",
                                            "Performer > Performance Detail (Events)",
                                            "Performer > Labels",
                                            "Performer > Switch Performer",
                                            "Performer > Revert Performer",
                                            "Performer > Rotate Path",
                                            "Performer > Follow Leader"};
    const std::set<std::string> waitForTheStop = {"Forms > Save Forms",          "Forms > Load Forms",
                                                  "Performer > Delete Selected Performer",
                                                  "Performer > Revert Performer", "Performer > Rotate Path",
                                                  "Performer > Follow Leader"};
    for (const std::string& item : items)
    {
        const bool chosen = ChooseIfEnabled(item);
        EXPECT_EQ(chosen, waitForTheStop.count(item) == 0)
            << item << (chosen ? " is enabled" : " is disabled") << " while the drill plays";
        if (chosen)
            WaitForWhatItOpens(item);
        ASSERT_NO_FATAL_FAILURE(expectPlaying(item));
    }

    // The toolbars' tools that the menus above do not have, and Save's file dialog (the drill has no
    // file yet).
    const std::string main = MainWindow().title;
    for (const auto& [tip, path] : menu_walk::kToolbarButtons)
    {
        if (path.rfind("Forms > ", 0) == 0 || path.rfind("Performer > ", 0) == 0 || path == "File > Open" ||
            path == "Edit > Undo" || path == "Edit > Redo")
            continue;
        MapEntry button;
        ASSERT_TRUE(run->Find(button, tip, main, "wxBitmapButton")) << "no toolbar button " << tip;
        desktop.Click(button.rect.CentreX(), button.rect.CentreY());
        const ClientWindow window = WaitForWhatItOpens(path == "File > Save" ? "File > Save As" : path);
        ASSERT_NO_FATAL_FAILURE(expectPlaying("toolbar: " + tip));
        if (window.id != 0)
        {
            desktop.CloseWindow(window.id);
            ASSERT_TRUE(WaitGone(window.title)) << window.title << " stays";
        }
    }
    // The toggle toolbar's tool: the paths.
    Click("Path Mode", main, "wxBitmapToggleButton");
    WaitForWhatItOpens("Edit > Selection Mode > Path Mode");
    ASSERT_NO_FATAL_FAILURE(expectPlaying("toolbar: Path Mode"));

    ASSERT_TRUE(StopBySpace()) << "the space bar did not stop playback";
    desktop.Key("alt+x");
    if (const ClientWindow question = WaitForWindow("Tremolan", 30s); question.id != 0)
    {
        WaitFor([&] { return desktop.Focused().id == question.id; }, 30s);
        desktop.Key("alt+n");
    }
    EXPECT_EQ(run->WaitForExit(90s), 0) << "the program did not end cleanly";
}
} // namespace e2e
