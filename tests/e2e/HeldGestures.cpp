// Keys pressed while a mouse gesture of the field view is held, through the real program and X
// input only: the gesture ends first, as its release would, with its step recorded before the
// command's own, and the moves and the release after the key change nothing. Whatever the key does,
// the drill afterwards holds at most the gesture's one move and what the command itself made, and
// undoing exactly those steps gives back the drill saved before.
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
} // namespace e2e
