// Keys pressed while a mouse gesture of the field view is held, through the real program and X
// input only: the gesture ends first, as its release would, with its step recorded before the
// command's own, and the moves and the release after the key change nothing. Whatever the key does,
// the drill afterwards holds at most the gesture's one move and what the command itself made, and
// undoing exactly those steps gives back the drill saved before. The same holds for the drags of the
// panes around the view (the timeline's sash, a tool panel) and for a flag's drag in Record Set
// Locations, whose own history keeps the drag as one step. A middle press, which holds the pointer
// and changes nothing, lets the keys act as they act with no press.
#include <cmath>

#include "e2e/Session.h"

namespace e2e
{
class HeldGesture : public Session
{
protected:
    // One key of the table: what it is, how many steps the gesture and the command leave between
    // them, whether the command leaves the dragged performers where the drag had them, and the
    // question it asks (answered No).
    struct KeyCase
    {
        const char* keys;
        int steps;
        bool leavesTheSelection;
        bool asks = false;
    };

    // The drill saved before the cases, and where the trumpets of set 2 stand on the screen.
    std::string drill;
    DrillFacts before;
    Rect view;
    Row trumpets;

    void MakeTheDrill()
    {
        ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
        ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(3));
        drill = SaveDrillAs("Held");
        before = Facts(drill);
        ASSERT_EQ(before.sets.size(), 3u);
        ASSERT_NO_FATAL_FAILURE(GoToSet(2));
        view = FieldView();
        ASSERT_NO_FATAL_FAILURE(FindTrumpets(Picture("set-2"), trumpets));
    }

    // The trumpets' row selected by a rubber band drawn around it.
    void SelectTheTrumpets()
    {
        desktop.Drag(view.x + trumpets.performers.front().top - 12, view.y + trumpets.markers.top - 8,
                     view.x + trumpets.performers.back().bottom + 12, view.y + trumpets.labels.bottom + 3);
        ASSERT_TRUE(WaitForReadout("# Selected: ", "# Selected: 6")) << Readout("# Selected: ");
    }

    // The pointer pressed at (x, y) and moved up by the given pixels in steps, the button held.
    void PressAndMoveUp(int x, int y, int up)
    {
        desktop.MoveTo(x, y);
        desktop.Press(1);
        for (int step = 1; step <= 8; ++step)
            desktop.MoveTo(x, y - up * step / 8);
        desktop.MoveTo(x + 1, y - up);
        desktop.MoveTo(x, y - up);
        run->WaitIdle();
    }

    // The moves after the key and the release, far from where the key found the pointer.
    void MoveOnAndRelease(int x, int y)
    {
        for (int step = 1; step <= 8; ++step)
            desktop.MoveTo(x + 10 * step, y - 15 * step);
        run->WaitIdle();
        desktop.Release(1);
        run->WaitIdle();
    }

    // The pointer, held at (x, y), stirs by a pixel there until the condition holds (false when it
    // never does): the toolkit may keep the last of a run of moves back until the next event comes.
    bool StirUntil(int x, int y, const std::function<bool()>& done)
    {
        bool stir = false;
        return WaitFor(
            [&]
            {
                if (done())
                    return true;
                stir = !stir;
                desktop.MoveTo(x + (stir ? 1 : 0), y);
                run->WaitIdle();
                return false;
            },
            30s);
    }

    // The question a key asked answered No; false when none came.
    bool AnswerNo()
    {
        const ClientWindow question = WaitForWindow("Tremolan", 60s);
        if (question.id == 0)
            return false;
        WaitFor([&] { return desktop.Focused().id == question.id; }, 30s);
        desktop.Key("alt+n");
        return WaitGone("Tremolan");
    }

    // Undoes the case's steps one by one, and the drill saved then is the drill saved before.
    void UndoTheStepsAndCompare(const std::string& name, int steps)
    {
        for (int step = 0; step < steps; ++step)
        {
            desktop.Key("ctrl+z");
            run->WaitIdle();
        }
        const DrillFacts undone = SaveAndRead(drill);
        EXPECT_TRUE(undone.sets == before.sets) << name << ": undoing its " << steps << " steps did not give the sets back";
        EXPECT_TRUE(undone.performers == before.performers)
            << name << ": undoing its " << steps << " steps did not give the performers back";
    }
};

// Under a held drag of the trumpets (pressed on one of them, the row selected): the undo and redo
// keys, the set keys, Delete, Save, Paste, the flips and a nudge. Under a held rubber band: the set
// keys, Delete and a nudge.
TEST_F(HeldGesture, KeysPressedUnderAHeldDragOrBandLeaveNoEditThatUndoCannotGiveBack)
{
    ASSERT_NO_FATAL_FAILURE(MakeTheDrill());
    // The trumpets' places of set 2 copied, for Paste.
    ASSERT_NO_FATAL_FAILURE(SelectTheTrumpets());
    desktop.Key("ctrl+c");
    run->WaitIdle();
    const auto [x, y] = MarkerOnScreen(view, trumpets, 2);
    const std::size_t errorsBefore = run->ErrorLines().size();

    const KeyCase dragCases[] = {
        {"ctrl+z", 0, false},      // the drag's own step undone
        {"ctrl+y", 1, true},       // nothing to redo after the drag
        {"ctrl+j", 2, false},      // set 2 deleted after the drag's step
        {"ctrl+n", 2, false},      // a set added after it
        {"Delete", 1, true, true}, // the question over an ended drag, answered No
        {"ctrl+shift+h", 2, false},
        {"ctrl+shift+v", 2, false},
        {"ctrl+v", 2, false},
        {"Right", 2, false},
        {"ctrl+s", 1, true},
    };
    for (const KeyCase& c : dragCases)
    {
        const std::string name = std::string("drag then ") + c.keys;
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(GoToSet(2));
        ASSERT_NO_FATAL_FAILURE(SelectTheTrumpets());
        ASSERT_NO_FATAL_FAILURE(PressAndMoveUp(x, y, 90));
        const Rect atKey = Picture(name + " held").BoundsWhere(SelectedRed);
        ASSERT_FALSE(atKey.Empty()) << "no selected trumpet under the pointer";
        desktop.Key(c.keys);
        run->WaitIdle();
        if (c.asks)
            EXPECT_TRUE(AnswerNo()) << "no question came";
        MoveOnAndRelease(x, y - 90);
        SaveScreen(name + " released");
        if (c.leavesTheSelection)
        {
            const Rect atRelease = Picture(name + " after").BoundsWhere(SelectedRed);
            EXPECT_LE(std::abs(atRelease.y - atKey.y) + std::abs(atRelease.x - atKey.x), 2)
                << "the moves after the key dragged the trumpets: ringed at " << atRelease.x << "," << atRelease.y
                << " rather than " << atKey.x << "," << atKey.y;
        }
        if (std::string(c.keys) == "ctrl+s")
        {
            // Saved as the key found the drill: the drag's one move, ended there.
            const DrillFacts saved = Facts(drill);
            EXPECT_TRUE(saved.sets == before.sets);
            EXPECT_FALSE(saved.performers == before.performers) << "the save left the drag's move out";
        }
        ASSERT_NO_FATAL_FAILURE(UndoTheStepsAndCompare(name, c.steps));
    }

    // A rubber band from empty ground above the row, held over the trumpets.
    const int bandX = view.x + trumpets.performers.front().top - 12;
    const int bandY = view.y + trumpets.markers.top - 40;
    const KeyCase bandCases[] = {
        {"ctrl+j", 1, false},
        {"ctrl+n", 1, false},
        {"Delete", 0, false, true},
        {"Right", 1, false},
    };
    for (const KeyCase& c : bandCases)
    {
        const std::string name = std::string("band then ") + c.keys;
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(GoToSet(2));
        desktop.MoveTo(bandX, bandY);
        desktop.Press(1);
        const int endX = view.x + trumpets.performers.back().bottom + 24;
        const int endY = view.y + trumpets.labels.bottom + 4;
        for (int step = 1; step <= 8; ++step)
            desktop.MoveTo(bandX + (endX - bandX) * step / 8, bandY + (endY - bandY) * step / 8);
        // The band is drawn to its last corner before the key. The toolkit may keep the last of a
        // run of moves back until the next event comes (the view draws the band to the move before
        // it), so the pointer stirs by a pixel at the corner until the outline (pale red) reaches
        // below the row.
        const auto bandOutline = [](Colour c) { return c.r > 240 && c.g > 160 && c.g < 200 && c.b > 160 && c.b < 200; };
        EXPECT_TRUE(StirUntil(endX, endY,
                              [&]
                              {
                                  const Rect band = desktop.CaptureScreen(view).BoundsWhere(bandOutline);
                                  return !band.Empty() && band.y + band.h >= trumpets.labels.bottom + 2;
                              }))
            << "the held band never reached below the row";
        SaveScreen(name + " held");
        desktop.Key(c.keys);
        run->WaitIdle();
        if (c.asks)
            EXPECT_TRUE(AnswerNo()) << "no question came";
        // The band ended at the key, as its release would: the trumpets are selected.
        EXPECT_TRUE(WaitForReadout("# Selected: ", "# Selected: 6")) << Readout("# Selected: ");
        MoveOnAndRelease(bandX, bandY);
        ASSERT_NO_FATAL_FAILURE(UndoTheStepsAndCompare(name, c.steps));
    }
    const std::vector<std::string> errors = run->ErrorLines();
    EXPECT_EQ(errors.size(), errorsBefore) << (errors.empty() ? std::string() : errors.back());
    ExitCleanly(false);
}

// A drag of the selection's rotate handle (the green marble below the pivot) ended by a command
// with Ctrl (Ctrl+S, which saves the drill the drag leaves) leaves the trumpets turned as a plain
// release at the same point does: the Ctrl belongs to the command, not to the drag (with Ctrl the
// handle turns by eighths of a turn).
TEST_F(HeldGesture, ARotateDragEndedByACtrlCommandTurnsAsAPlainReleaseThere)
{
    ASSERT_NO_FATAL_FAILURE(MakeTheDrill());
    ASSERT_NO_FATAL_FAILURE(SelectTheTrumpets());
    const Image selected = Picture("rotate-selected");
    const auto pivotBlue = [](Colour c) { return c.b > c.r + 40 && c.b > c.g + 20; };
    const auto handleGreen = [](Colour c) { return c.g > 125 && c.g > c.r + 40 && c.g > c.b + 40; };
    const int middleX = (trumpets.performers.front().top + trumpets.performers.back().bottom) / 2;
    const int middleY = (trumpets.markers.top + trumpets.markers.bottom) / 2;
    const Rect pivot = selected.BoundsWhere(pivotBlue, {middleX - 14, middleY - 10, 29, 21});
    ASSERT_FALSE(pivot.Empty()) << "no pivot at the row's middle";
    const Rect handle = selected.BoundsWhere(handleGreen, {pivot.CentreX() - 10, pivot.CentreY() + 8, 21, 150});
    ASSERT_FALSE(handle.Empty()) << "no rotate handle below the pivot";
    // The handle turned a fifth of a quarter turn round the pivot: an eighth of a turn snaps it
    // back to where it hung.
    const int reach = handle.CentreY() - pivot.CentreY();
    const int fromX = view.x + handle.CentreX();
    const int fromY = view.y + handle.CentreY();
    const int toX = view.x + pivot.CentreX() + static_cast<int>(reach * std::sin(0.31));
    const int toY = view.y + pivot.CentreY() + static_cast<int>(reach * std::cos(0.31));
    const auto turnAndHold = [&]
    {
        desktop.MoveTo(fromX, fromY);
        desktop.Press(1);
        for (int step = 1; step <= 12; ++step)
            desktop.MoveTo(fromX + (toX - fromX) * step / 12, fromY + (toY - fromY) * step / 12);
        run->WaitIdle();
    };

    turnAndHold();
    desktop.Release(1);
    SaveScreen("rotate-released");
    const DrillFacts released = SaveAndRead(drill);
    EXPECT_FALSE(released.performers == before.performers) << "the drag turned nobody";
    const std::string turned = Trim(Readout("Rotate: "));
    desktop.Key("ctrl+z");
    ASSERT_NO_FATAL_FAILURE(SelectTheTrumpets());

    // Held at the point until the read-out shows the angle the release left there.
    turnAndHold();
    EXPECT_TRUE(StirUntil(toX, toY, [&] { return Trim(Readout("Rotate: ")) == turned; }))
        << "the held drag never turned to the release's " << turned << " (" << Readout("Rotate: ") << ")";
    SaveScreen("rotate-held");
    desktop.Key("ctrl+s");
    run->WaitIdle();
    const DrillFacts ended = Facts(drill);
    MoveOnAndRelease(toX, toY);
    for (const auto& [at, facts] : released.performers)
    {
        const auto found = ended.performers.find(at);
        ASSERT_NE(found, ended.performers.end()) << std::get<0>(at);
        EXPECT_NEAR(found->second.x, facts.x, 0.01f) << std::get<0>(at) << " in set " << std::get<1>(at);
        EXPECT_NEAR(found->second.y, facts.y, 0.01f) << std::get<0>(at) << " in set " << std::get<1>(at);
    }
    ExitCleanly(false);
}

// The gestures of the panes around the field view, each with a key pressed under it:
// - the sash over the timeline, dragged up: Ctrl+N (a set added) ends it at the height the last
//   move gave, and the moves after the key leave that height;
// - a tool panel's own background (a label on it hands the panel its presses), dragged: a key that
//   switches tools and that GTK's own accelerators miss (Ctrl+Shift+5) ends the drag and closes
//   the panel under it, and the moves and the release after it reach no closed panel.
TEST_F(HeldGesture, KeysPressedUnderADragOfAPaneEndTheDragFirst)
{
    ASSERT_NO_FATAL_FAILURE(MakeTheDrill());
    const std::size_t errorsBefore = run->ErrorLines().size();
    const std::string main = MainWindow().title;

    // The sash: the timeline's top row.
    {
        SCOPED_TRACE("sash");
        const Rect pane = NthOfKind("PanelTimeline", main).rect;
        const int x = view.x + view.w / 2;
        desktop.MoveTo(x, pane.y);
        desktop.Press(1);
        for (int step = 1; step <= 6; ++step)
            desktop.MoveTo(x, pane.y - 60 * step / 6);
        run->WaitIdle();
        const int held = NthOfKind("PanelTimeline", main).rect.h;
        ASSERT_GT(held, pane.h) << "the sash did not follow the drag";
        desktop.Key("ctrl+n");
        EXPECT_TRUE(WaitForReadout("Set: ", "Set: 3")) << Readout("Set: ");
        for (int step = 1; step <= 6; ++step)
            desktop.MoveTo(x, pane.y - 60 - 100 * step / 6);
        run->WaitIdle();
        desktop.Release(1);
        SaveScreen("sash released");
        EXPECT_EQ(NthOfKind("PanelTimeline", main).rect.h, held) << "the moves after the key moved the sash";
        desktop.Key("ctrl+z");
        run->WaitIdle();
        // Back to the height it had, as a drag of the line down gives it.
        const Rect now = NthOfKind("PanelTimeline", main).rect;
        desktop.Drag(x, now.y, x, now.y + now.h - pane.h);
        EXPECT_EQ(NthOfKind("PanelTimeline", main).rect.h, pane.h);
    }

    // A tool panel's background (a label on it), the trumpets selected (the panel takes no input
    // without a selection).
    {
        SCOPED_TRACE("tool panel");
        ASSERT_NO_FATAL_FAILURE(SelectTheTrumpets());
        desktop.Key("ctrl+shift+1");
        MapEntry tool;
        ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(tool) && tool.kind == "ToolPDPanel" && !tool.Disabled(); }, 60s))
            << "Ctrl+Shift+1 did not open Performance Detail";
        // A label of the panel hands its presses and moves to the panel, as its background does.
        const MapEntry label = Entry("Lower Facing:", main, "myStaticText");
        const int x = label.rect.CentreX();
        const int y = label.rect.CentreY();
        desktop.MoveTo(x, y);
        desktop.Press(1);
        for (int step = 1; step <= 6; ++step)
            desktop.MoveTo(x, y - 10 * step);
        run->WaitIdle();
        desktop.Key("ctrl+shift+5");
        EXPECT_TRUE(WaitFor([&] { return OpenToolPanel(tool) && tool.kind == "ToolPrPanel"; }, 60s))
            << "Ctrl+Shift+5 did not switch to the props tool under the drag";
        for (int step = 1; step <= 6; ++step)
            desktop.MoveTo(x, y - 60 + 20 * step);
        run->WaitIdle();
        desktop.Release(1);
        SaveScreen("tool panel released");
        ASSERT_TRUE(run->Running()) << "the program ended under the drag of a closed panel";
        // The pointer is the user's again: a click on the pane's close button closes the tool.
        EXPECT_TRUE(CloseToolByItsPane()) << "no tool open after the switch";
        EXPECT_FALSE(OpenToolPanel(tool)) << "the tool stays open after its pane's close button";
    }

    const std::vector<std::string> errors = run->ErrorLines();
    EXPECT_EQ(errors.size(), errorsBefore) << (errors.empty() ? std::string() : errors.back());
    ExitCleanly(false);
}

// A middle press held in the field view (on empty ground) or on the timeline strip holds the pointer
// and changes nothing. The keys the main window takes in its key hook act under it as they act
// after a middle click there: Right nudges the selected trumpets (the saved drill shows the same
// nudge) and Ctrl+Tab switches to form mode, which a second Ctrl+Tab leaves again.
TEST_F(HeldGesture, KeysPressedUnderAHeldMiddleButtonActAsWithNoPress)
{
    ASSERT_NO_FATAL_FAILURE(MakeTheDrill());
    const std::size_t errorsBefore = run->ErrorLines().size();
    // The mode switch chooses the mode's menu item, which the main window logs as a command (1102
    // form mode, 1101 performer mode).
    const auto chose = [&](std::size_t from, const std::string& command)
    {
        const std::string logged = " command " + command + " ";
        return WaitFor([&] { return run->LogText().find(logged, from) != std::string::npos; }, 20s);
    };
    // Right then Ctrl+Tab twice, pressed with the pointer at (x, y) and the middle button held
    // there or clicked there first; the drill as Right left it.
    const auto rightAndCtrlTab = [&](const std::string& name, int x, int y, bool held)
    {
        desktop.MoveTo(x, y);
        desktop.Press(2);
        if (!held)
            desktop.Release(2);
        run->WaitIdle();
        desktop.Key("Right");
        std::size_t from = run->LogText().size();
        desktop.Key("ctrl+Tab");
        EXPECT_TRUE(chose(from, "1102")) << name << ": Ctrl+Tab did not switch to form mode";
        SaveScreen(name);
        from = run->LogText().size();
        desktop.Key("ctrl+Tab");
        EXPECT_TRUE(chose(from, "1101")) << name << ": the second Ctrl+Tab did not switch back";
        if (held)
            desktop.Release(2);
        return SaveAndRead(drill);
    };
    const Rect strip = StripRect();
    const struct
    {
        const char* name;
        int x, y;
    } places[] = {
        {"field view", view.x + 60, view.y + 60},
        {"timeline", strip.x + 200, strip.y + 15},
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        ASSERT_NO_FATAL_FAILURE(SelectTheTrumpets());
        const DrillFacts plain = rightAndCtrlTab(std::string(place.name) + " clicked", place.x, place.y, false);
        ASSERT_FALSE(plain.performers == before.performers) << "Right after a middle click nudged nobody";
        desktop.Key("ctrl+z");
        ASSERT_NO_FATAL_FAILURE(SelectTheTrumpets());
        const DrillFacts held = rightAndCtrlTab(std::string(place.name) + " held", place.x, place.y, true);
        // A nudge lost leaves the next undo to another step: the places after it would prove nothing.
        ASSERT_TRUE(held.performers == plain.performers) << "Right under the held middle button nudged otherwise";
        ASSERT_NO_FATAL_FAILURE(UndoTheStepsAndCompare(place.name, 1));
    }
    const std::vector<std::string> errors = run->ErrorLines();
    EXPECT_EQ(errors.size(), errorsBefore) << (errors.empty() ? std::string() : errors.back());
    ExitCleanly(false);
}

// ---- Record Set Locations ----

inline constexpr char kSync[] = "Record Set Locations";

class HeldFlagDrag : public HeldGesture
{
protected:
    // The dialog's strip: its bottom 72 rows, the ruler and play head above, the set flags' rows and
    // the flags' lines down to its bottom.
    Rect SyncStrip()
    {
        const ClientWindow dialog = desktop.FindClient(kSync, run->Pid());
        return {dialog.rect.x, dialog.rect.y + dialog.rect.h - 72, dialog.rect.w, 72};
    }

    // Where the flags stand: each flag's line runs black down the strip's bottom rows, under the
    // count labels.
    std::vector<int> Flags(const std::string& name)
    {
        run->WaitIdle();
        const Rect strip = SyncStrip();
        const Image image = desktop.CaptureScreen(strip);
        image.SavePpm(PicturePath(name));
        const auto black = [](Colour c) { return c.r < 40 && c.g < 40 && c.b < 40; };
        std::vector<int> flags;
        for (int x = 0; x < image.Width(); ++x)
            if (image.CountWhere(black, {x, 50, 1, 20}) == 20)
                flags.push_back(x);
        return flags;
    }

    // A strip time as its x: 25 pixels of margin, then 20 pixels a second.
    static int XOf(int ms) { return 25 + ms / 50; }

    // The dialog opened over a drill of four sets of 8 counts with music of half a minute: the
    // sets' times follow their tempo, a flag every 3 seconds.
    void OpenTheDialogWithFlags()
    {
        ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
        ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(4));
        drill = SaveDrillAs("Synced");
        const std::string music = run->DocumentsFolder() + "/Music/synced.wav";
        std::filesystem::create_directories(run->DocumentsFolder() + "/Music");
        WriteMusic(music, 30);
        desktop.Key("ctrl+shift+m");
        AnswerFileDialog("Choose a music file to open", music);
        run->WaitIdle();
        desktop.Key("ctrl+m");
        const ClientWindow sync = WaitForWindow(kSync, 60s);
        ASSERT_NE(sync.id, 0u) << "Ctrl+M opened no Record Set Locations";
        WaitFor([&] { return desktop.Focused().id == sync.id; }, 30s);
        SaveScreen("sync-opened");
        ASSERT_EQ(Flags("opened").size(), 4u) << "the dialog does not show the four sets' flags";
    }

    // The flag of set 3 pressed and dragged 30 pixels right in steps, the button held; the flags
    // as they stand then.
    std::vector<int> PressAndDragSetThree(const std::string& name)
    {
        const std::vector<int> flags = Flags(name + " before");
        const Rect strip = SyncStrip();
        const int x = strip.x + flags.at(2) + 12;
        const int y = strip.y + 19;
        desktop.MoveTo(x, y);
        desktop.Press(1);
        for (int step = 1; step <= 6; ++step)
            desktop.MoveTo(x + 5 * step, y);
        run->WaitIdle();
        return Flags(name + " held");
    }

    // The moves after the key, 40 pixels further right, and the release.
    void MoveOnAndReleaseRight(int from)
    {
        const Rect strip = SyncStrip();
        const int x = strip.x + from + 12 + 30;
        for (int step = 1; step <= 8; ++step)
            desktop.MoveTo(x + 5 * step, strip.y + 19);
        run->WaitIdle();
        desktop.Release(1);
        run->WaitIdle();
    }
};

// Keys pressed while a set flag of Record Set Locations is dragged (the button held): the drag ends
// first, as one step of the dialog's history, and the key acts on what it left; the moves and the
// release after the key move no flag. Undo and redo afterwards go back and forth over exactly
// those steps. Escape closes the dialog over the ended drag, whose set times the drill keeps.
TEST_F(HeldFlagDrag, KeysPressedUnderAFlagDragActOnTheDragsEnd)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheDialogWithFlags());
    const std::size_t errorsBefore = run->ErrorLines().size();

    // Ctrl+Z: the drag's own step undone; Ctrl+Y gives it back.
    {
        SCOPED_TRACE("ctrl+z");
        const std::vector<int> before = Flags("z before");
        const std::vector<int> held = PressAndDragSetThree("z");
        ASSERT_NE(held, before) << "the drag moved no flag";
        desktop.Key("ctrl+z");
        MoveOnAndReleaseRight(before.at(2));
        EXPECT_EQ(Flags("z released"), before) << "the moves after Ctrl+Z moved the flag, or it undid another step";
        desktop.Key("ctrl+y");
        EXPECT_EQ(Flags("z redone"), held) << "redo did not give the drag's end back";
        desktop.Key("ctrl+z");
        EXPECT_EQ(Flags("z undone"), before);
    }
    // Ctrl+Y: nothing to redo after the drag's step, which undo then takes back whole.
    {
        SCOPED_TRACE("ctrl+y");
        const std::vector<int> before = Flags("y before");
        const std::vector<int> held = PressAndDragSetThree("y");
        desktop.Key("ctrl+y");
        MoveOnAndReleaseRight(before.at(2));
        EXPECT_EQ(Flags("y released"), held) << "the moves after Ctrl+Y moved the flag";
        desktop.Key("ctrl+z");
        EXPECT_EQ(Flags("y undone"), before);
        desktop.Key("ctrl+y");
        EXPECT_EQ(Flags("y redone"), held);
        desktop.Key("ctrl+z");
        EXPECT_EQ(Flags("y undone again"), before);
    }
    // Ctrl+Z then Ctrl+Y, both under the drag: the drag's end given back, the moves after it
    // moving nothing.
    {
        SCOPED_TRACE("ctrl+z ctrl+y");
        const std::vector<int> before = Flags("zy before");
        const std::vector<int> held = PressAndDragSetThree("zy");
        desktop.Key("ctrl+z");
        desktop.Key("ctrl+y");
        MoveOnAndReleaseRight(before.at(2));
        EXPECT_EQ(Flags("zy released"), held) << "the moves after the keys moved the flag";
        desktop.Key("ctrl+z");
        EXPECT_EQ(Flags("zy undone"), before);
    }
    // The space bar while the music plays (from 16 seconds on): a set time recorded after the
    // drag's step, each its own step. Escape then stops the music.
    {
        SCOPED_TRACE("space");
        const std::vector<int> before = Flags("space before");
        const Rect strip = SyncStrip();
        desktop.Click(strip.x + XOf(16000), strip.y + 5);
        Click("Play", kSync);
        const std::vector<int> held = PressAndDragSetThree("space");
        desktop.Key("space");
        MoveOnAndReleaseRight(before.at(2));
        // Escape while the music plays stops it, as Stop does, and leaves the dialog open.
        desktop.Key("Escape");
        run->WaitIdle();
        ASSERT_NE(desktop.FindClient(kSync, run->Pid()).id, 0u) << "Escape closed the dialog while the music played";
        const std::vector<int> released = Flags("space released");
        ASSERT_EQ(released.size(), held.size() + 1) << "the space bar recorded no set time";
        EXPECT_EQ(std::vector<int>(released.begin(), released.begin() + 4), held)
            << "the moves after the space bar moved the flag";
        desktop.Key("ctrl+z");
        EXPECT_EQ(Flags("space undone once"), held) << "the recorded time is no step of its own";
        desktop.Key("ctrl+z");
        EXPECT_EQ(Flags("space undone twice"), before);
        desktop.Key("ctrl+y");
        desktop.Key("ctrl+y");
        EXPECT_EQ(Flags("space redone"), released) << "redo did not give back what the release left";
    }
    // Escape closes the dialog over the ended drag; the drill keeps its set times, which the dialog
    // opened again shows.
    {
        SCOPED_TRACE("escape");
        const std::vector<int> before = Flags("escape before");
        const std::vector<int> held = PressAndDragSetThree("escape");
        desktop.Key("Escape");
        EXPECT_TRUE(WaitGone(kSync)) << "Escape did not close the dialog";
        MoveOnAndReleaseRight(before.at(2));
        SaveScreen("escape released");
        desktop.Key("ctrl+m");
        const ClientWindow sync = WaitForWindow(kSync, 60s);
        ASSERT_NE(sync.id, 0u);
        EXPECT_EQ(Flags("escape reopened"), held) << "the drill does not keep the drag's end";
        desktop.CloseWindow(sync.id);
        ASSERT_TRUE(WaitGone(kSync));
    }
    const std::vector<std::string> errors = run->ErrorLines();
    EXPECT_EQ(errors.size(), errorsBefore) << (errors.empty() ? std::string() : errors.back());
    ExitCleanly(true);
}
} // namespace e2e
