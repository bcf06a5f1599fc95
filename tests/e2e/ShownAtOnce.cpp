// What the user changes stands on the screen at once, through the real program and X input only: a
// count event written in the Performance Detail tool stands on its timeline row at once, undo and
// redo take it away and bring it back at once, and the events of a drill opened again stand on
// their rows as soon as the event editor is expanded; the field view is drawn again where the print
// dialogs stood, and the print-to-file printer proposes the drills' folder; a stopped playback
// leaves the readouts at the count it reached; the play button plays the current set of a new drill;
// the count read-out shows a set's new total as soon as it changes.
#include "e2e/Session.h"

namespace e2e
{
namespace
{
// A mark of an event that every selected performer has: orange.
bool MarkOrange(Colour c)
{
    return c.r > 200 && c.g > 40 && c.g < 110 && c.b < 60;
}
// A mark of an event with nothing selected: white.
bool MarkWhite(Colour c)
{
    return c.r > 245 && c.g > 245 && c.b > 245;
}

// The rows' marks stand 2 px below the top of their 18-px row; the first row starts at y 72.
constexpr int kFirstRowY = 72;
constexpr int kRowHeight = 18;
constexpr int kFacingsRow = 0;
constexpr int kMarchingTechniqueRow = 4;
} // namespace

// Each test keeps its pictures and user's folder apart, and ends the program as a user does.
class ShownAtOnce : public Session
{
protected:
    ShownAtOnce() { folderPerTest = true; }

    // Drill > Add (Ctrl+N) from the drill's one set until it has that many.
    void AddSetsUpTo(int last)
    {
        for (int set = 2; set <= last; ++set)
        {
            desktop.Key("ctrl+n");
            ASSERT_TRUE(WaitForReadout("Set: ", "Set: " + std::to_string(set)));
        }
    }

    // File > Exit by its key; a changed drill's question about saving is answered No.
    void ExitCleanly(bool changed)
    {
        desktop.Key("alt+x");
        if (changed)
        {
            const ClientWindow question = WaitForWindow("Tremolan", 60s);
            ASSERT_NE(question.id, 0u) << "no question about the unsaved drill";
            WaitFor([&] { return desktop.Focused().id == question.id; }, 30s);
            desktop.Key("alt+n");
        }
        EXPECT_EQ(run->WaitForExit(90s), 0) << "the program did not end cleanly";
    }
};

class EventRows : public ShownAtOnce
{
protected:
    // The strip as it stands on the screen now, once everything sent so far is handled.
    Image Strip(const std::string& name)
    {
        run->WaitIdle();
        const Image image = desktop.CaptureScreen(NthOfKind("Timeline", MainWindow().title).rect);
        image.SavePpm(artifacts + "/" + std::to_string(++pictures) + "-" + name + ".ppm");
        return image;
    }

    static int MarkPixels(const Image& strip, int row, const std::function<bool(Colour)>& colour)
    {
        return strip.CountWhere(colour, {0, kFirstRowY + row * kRowHeight, strip.Width(), kRowHeight});
    }

    void ToggleEventEditor() { Click("Expand for Event Editor", MainWindow().title); }
};

TEST_F(EventRows, EventsStandOnTheirRowsAsSoonAsTheyAreWrittenUndoneOrOpened)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    // Eight sets, the events written at set 7: the rows are rebuilt one set after another, from the
    // first.
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(8));
    desktop.Key("ctrl+bracketleft");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 7"));
    ToggleEventEditor();
    const Rect view = FieldView();
    desktop.Click(view.x + view.w - 40, view.y + view.h - 40);
    desktop.Key("ctrl+a");
    ASSERT_TRUE(WaitForReadout("# Selected: ", "# Selected: 12")) << Readout("# Selected: ");
    desktop.Key("ctrl+shift+1");
    MapEntry toolPanel;
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolPDPanel"; }, 60s))
        << "Ctrl+Shift+1 did not open the Performance Detail tool";
    EXPECT_EQ(MarkPixels(Strip("before-events"), kFacingsRow, MarkOrange), 0);

    // The body facing's left arrow (the fourth of its grid) faces the performers left.
    const MapEntry left = NthOfKind("myButtonArrow", MainWindow().title, 3);
    desktop.Click(left.rect.CentreX(), left.rect.CentreY());
    EXPECT_GT(MarkPixels(Strip("facing-left"), kFacingsRow, MarkOrange), 10) << "no mark on the facings' row";
    SaveScreen("facing-left");

    ScrollToolPanelTo("Crabbing");
    ClickRadio("Crabbing");
    EXPECT_GT(MarkPixels(Strip("crabbing"), kMarchingTechniqueRow, MarkOrange), 10)
        << "no mark on the marching technique's row";
    SaveScreen("crabbing");

    desktop.Key("ctrl+z");
    EXPECT_EQ(MarkPixels(Strip("undone"), kMarchingTechniqueRow, MarkOrange), 0)
        << "the undone event's mark stays";
    desktop.Key("ctrl+y");
    EXPECT_GT(MarkPixels(Strip("redone"), kMarchingTechniqueRow, MarkOrange), 10)
        << "the redone event has no mark";

    // Saved, the editor collapsed, and the drill opened again: its events stand on their rows as soon
    // as the editor is expanded (white: nothing is selected after opening).
    ASSERT_TRUE(CloseToolByItsPane());
    const std::string drill = SaveDrillAs("Rows");
    ToggleEventEditor();
    desktop.Key("ctrl+o");
    AnswerFileDialog("Choose a file to open", drill);
    ASSERT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ Rows.drl"; }, 60s))
        << MainWindow().title;
    run->WaitIdle();
    SaveScreen("reopened");
    ToggleEventEditor();
    const Image reopened = Strip("reopened-expanded");
    SaveScreen("reopened-expanded");
    EXPECT_GT(MarkPixels(reopened, kFacingsRow, MarkWhite), 10) << "the reopened drill's facing has no mark";
    EXPECT_GT(MarkPixels(reopened, kMarchingTechniqueRow, MarkWhite), 10)
        << "the reopened drill's marching technique has no mark";

    ExitCleanly(false);
}

// Printing through GTK's dialogs. Its print-to-file printer proposes a file named for the production
// where drills are saved, as Print to PDF does. Printing takes the print layout's mode with the field
// view on screen, so what the dialogs uncover is not drawn until the print is over; then it is, with
// no input to ask for it.
class Printing : public ShownAtOnce
{
};

TEST_F(Printing, GoesWhereDrillsAreSavedAndTheFieldIsDrawnAgainAfterItsDialogs)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    const Image before = Picture("before");
    const int area = before.Width() * before.Height();

    // The printer's proposal printed as it stands: the new drill's production has no title yet.
    desktop.Key("ctrl+p");
    const ClientWindow dialog = WaitForWindow("Print", 60s);
    ASSERT_NE(dialog.id, 0u) << "Ctrl+P opened no print dialog";
    WaitFor([&] { return desktop.Focused().id == dialog.id; }, 30s);
    run->WaitIdle();
    desktop.Key("Down");
    run->WaitIdle();
    SaveScreen("print-dialog-proposal");
    desktop.Key("alt+p");
    EXPECT_TRUE(WaitGone("Print", 120s)) << "the print dialog stays";
    const std::string proposed = run->DocumentsFolder() + "/Drills/Drill.pdf";
    EXPECT_TRUE(WaitFor(
        [&] { return std::filesystem::exists(proposed) && ReadText(proposed).rfind("%PDF", 0) == 0; }, 120s))
        << "nothing printed to " << proposed;
    EXPECT_LT(Picture("after-proposal").CountDifferent(before, 40), area / 100)
        << "the field view is not drawn where the print dialog stood";

    // A file chosen in the printer's own file chooser.
    PrintThroughTheDialog(artifacts + "/printed.pdf");
    EXPECT_TRUE(std::filesystem::exists(artifacts + "/printed.pdf"));
    EXPECT_LT(Picture("after-print").CountDifferent(before, 40), area / 100)
        << "the field view is not drawn where the print dialogs stood";
    SaveScreen("after-print");

    desktop.Key("ctrl+alt+f");
    AnswerFileDialog("Save To PDF", "Pages");
    const std::string pdf = run->DocumentsFolder() + "/Drills/Pages.pdf";
    ASSERT_TRUE(
        WaitFor([&] { return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0; }, 120s));
    EXPECT_LT(Picture("after-pdf").CountDifferent(before, 40), area / 100)
        << "the field view is not drawn where the file chooser stood";
    SaveScreen("after-pdf");

    ExitCleanly(false);
}

// Playback stopped by the space bar leaves the drill at the count it reached, in the readouts.
class Playback : public ShownAtOnce
{
protected:
    // The set and count the readout shows ("Set: 2         Count: 5/8"); {0, -1} when unreadable.
    std::pair<int, int> Location()
    {
        int set = 0;
        int count = -1;
        std::sscanf(Readout("Set: ").c_str(), "Set: %d Count: %d", &set, &count);
        return {set, count};
    }
};

TEST_F(Playback, AStopLeavesTheDrillAtTheCountItReached)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(4));
    desktop.Key("ctrl+shift+p");
    // Stopped well inside set 2.
    std::pair<int, int> reached;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            reached = Location();
            return reached.first == 2 && reached.second >= 3;
        },
        120s))
        << Readout("Set: ");
    desktop.Key("space");
    run->WaitIdle();
    const std::pair<int, int> stopped = Location();
    SaveScreen("stopped");
    EXPECT_TRUE(stopped >= reached) << "stopped at set " << stopped.first << " count " << stopped.second
                                    << " after set " << reached.first << " count " << reached.second;
    EXPECT_EQ(stopped.first, 2);
    // It stays there.
    run->WaitIdle();
    WaitFor([] { return false; }, 500ms);
    EXPECT_EQ(Location(), stopped);

    ExitCleanly(true);
}

// The timeline's play button plays the active range, the current set up to the next, in a new
// drill without music made after a drill was opened (which leaves the range's end locked at its
// last set): from set 5 of 7 it plays set 5 and stops at set 6's flag.
TEST_F(Playback, ThePlayButtonPlaysTheCurrentSetOfANewDrillWithoutMusic)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(3));
    const std::string drill = SaveDrillAs("Opened");
    desktop.Key("ctrl+o");
    AnswerFileDialog("Choose a file to open", drill);
    ASSERT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ Opened.drl"; }, 60s)) << MainWindow().title;
    run->WaitIdle();
    // File > New.
    desktop.Key("ctrl+shift+alt+n");
    ASSERT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ New Drill"; }, 60s)) << MainWindow().title;
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 1"));
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(7));

    ASSERT_NO_FATAL_FAILURE(GoToSet(5));
    SaveScreen("at-set-5");

    const std::size_t logBefore = run->LogText().size();
    Click("Play", MainWindow().title);
    // Inside set 5, or anywhere else playback went instead.
    std::pair<int, int> reached;
    WaitFor(
        [&]
        {
            reached = Location();
            return reached.first != 5 || reached.second >= 3;
        },
        120s);
    SaveScreen("playing");
    ASSERT_EQ(reached.first, 5) << Readout("Set: ");
    ASSERT_GE(reached.second, 3) << Readout("Set: ");
    // The range's end, set 6's flag, stops it.
    ASSERT_TRUE(WaitFor([&] { return run->LogText().find("PLS::StopPlayback()", logBefore) != std::string::npos; }, 120s))
        << "playback did not stop; " << Readout("Set: ");
    run->WaitIdle();
    SaveScreen("stopped-at-set-6");
    EXPECT_EQ(Location(), (std::pair<int, int>(6, 0))) << Readout("Set: ");

    ExitCleanly(true);
}
// The information panel's count read-out shows a set's new total as soon as Set Properties changes
// it, and when the change is undone and redone, with the location left where it was.
TEST_F(Playback, TheCountReadoutShowsTheSetsNewTotalAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(3));
    desktop.Key("ctrl+bracketleft");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2")) << Readout("Set: ");
    ASSERT_TRUE(WaitForReadout("Set: ", "Count: 0/8")) << Readout("Set: ");

    // Drill > Set Properties, its Counts box typed over.
    desktop.Key("ctrl+5");
    MapEntry toolPanel;
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolSPPanel"; }, 60s))
        << "Ctrl+5 did not open Set Properties";
    const MapEntry label = Entry("Counts:", MainWindow().title);
    MapEntry box;
    for (const MapEntry& entry : run->Map())
        if (entry.top == label.top && entry.kind == "ZeqTextCtrl" && entry.rect.y > label.rect.y &&
            (box.rect.Empty() || entry.rect.y < box.rect.y))
            box = entry;
    ASSERT_FALSE(box.rect.Empty()) << "no Counts box under its label";
    ASSERT_EQ(box.label, "8");
    TypeInto(box, "10");
    desktop.Key("Return");
    const bool shown = WaitForReadout("Set: ", "Count: 0/10", 30s);
    SaveScreen("set-2-of-10-counts");
    EXPECT_TRUE(shown) << Readout("Set: ");
    EXPECT_NE(Readout("Set: ").find("Set: 2 "), std::string::npos) << Readout("Set: ");

    desktop.Key("ctrl+z");
    const bool undone = WaitForReadout("Set: ", "Count: 0/8", 30s);
    SaveScreen("undone");
    EXPECT_TRUE(undone) << Readout("Set: ");
    desktop.Key("ctrl+y");
    const bool redone = WaitForReadout("Set: ", "Count: 0/10", 30s);
    SaveScreen("redone");
    EXPECT_TRUE(redone) << Readout("Set: ");

    ExitCleanly(true);
}
} // namespace e2e
