// Short sessions with the real program through the real windows: the stock uniform's "Save" looks as
// disabled as it is and its edits are kept under a new name with "Save As"; a click on a performer of
// the print page selects it and leaves a saved drill saved; a right click during a drag of a
// performer leaves the drag going on, and the position lines follow the performer through undo and
// redo; the line above the timeline is a sash and no drag on a border between panes leaves a pane
// undrawn; the autosave writes while the main window is in front.
#include "e2e/Session.h"

namespace e2e
{
namespace
{
int Brightness(Colour c)
{
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

// How far the label's ink stands out from the face of a button: the largest difference in brightness
// from the face (read at the button's left end, clear of the label) across the label's band.
// A position line as a place on its axis: the line it names and the signed steps from it
// ("2.50 Inside 40 Stage Left": "40 Stage Left", 2.5; "1.25 Behind Front Hash": "Front Hash", -1.25;
// "On 40 Stage Left": "40 Stage Left", 0).
std::pair<std::string, double> PlaceOnAxis(const std::string& line)
{
    if (line.rfind("On ", 0) == 0)
        return {line.substr(3), 0.0};
    char* end = nullptr;
    const double steps = std::strtod(line.c_str(), &end);
    std::string rest = Trim(end);
    for (const auto& [word, sign] : {std::pair {"Inside ", 1.0}, std::pair {"Outside ", -1.0},
                                     std::pair {"In Front ", 1.0}, std::pair {"Behind ", -1.0}})
        if (rest.rfind(word, 0) == 0)
            return {rest.substr(std::string(word).size()), sign * steps};
    return {rest, steps};
}

// Two readings of the position lines lie within half a step of each other on both axes.
bool NearPlaces(const std::pair<std::string, std::string>& a, const std::pair<std::string, std::string>& b)
{
    const auto near = [](const std::string& one, const std::string& other)
    {
        const auto [line, steps] = PlaceOnAxis(one);
        const auto [otherLine, otherSteps] = PlaceOnAxis(other);
        return line == otherLine && std::abs(steps - otherSteps) <= 0.5;
    };
    return near(a.first, b.first) && near(a.second, b.second);
}

int LabelContrast(const Image& button)
{
    const int face = Brightness(button.At(4, button.Height() / 2));
    int most = 0;
    for (int y = button.Height() / 4; y < button.Height() * 3 / 4; ++y)
        for (int x = button.Width() / 4; x < button.Width() * 3 / 4; ++x)
            most = std::max(most, std::abs(Brightness(button.At(x, y)) - face));
    return most;
}
} // namespace

class ShortSession : public Session
{
protected:
    ShortSession() { folderPerTest = true; }

    // A click into the field view's corner, then the tool's key; fails unless the tool's panel opens.
    void OpenToolByKey(const std::string& key, const std::string& kind)
    {
        const Rect view = FieldView();
        desktop.Click(view.x + view.w - 40, view.y + view.h - 40);
        desktop.Key(key);
        MapEntry toolPanel;
        ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == kind; }, 60s))
            << key << " did not open the tool " << kind;
    }

    // The information panel's two position lines (side to side, front to back) as the map reads
    // them: the third and fourth of its texts from the top.
    std::pair<std::string, std::string> PositionLines()
    {
        const std::string main = MainWindow().title;
        run->WaitIdle();
        const std::vector<MapEntry> map = run->Map();
        Rect panel;
        for (const MapEntry& entry : map)
            if (entry.top == main && entry.kind == "InfoPanel")
                panel = entry.rect;
        std::vector<MapEntry> texts;
        for (const MapEntry& entry : map)
            if (entry.top == main && entry.kind == "myStaticText" && entry.name == "staticText" &&
                panel.Contains(entry.rect.x, entry.rect.y))
                texts.push_back(entry);
        std::sort(texts.begin(), texts.end(), [](const MapEntry& a, const MapEntry& b) { return a.rect.y < b.rect.y; });
        EXPECT_GE(texts.size(), 4u) << "the information panel's position lines are not in the map";
        return texts.size() < 4 ? std::pair<std::string, std::string>() : std::pair {Trim(texts[2].label), Trim(texts[3].label)};
    }

    // Types the name into the editor's name field, which moves once the typed name is free.
    void TypeName(const std::string& name)
    {
        const std::string main = MainWindow().title;
        const MapEntry box = NthOfKind("ZeqTextCtrl", main, 0);
        desktop.Click(box.rect.x + std::min(20, box.rect.w / 2), box.rect.CentreY());
        const auto holds = [&]
        {
            run->WaitIdle();
            for (const MapEntry& entry : run->Map())
                if (entry.top == main && entry.kind == box.kind && entry.label == name)
                    return true;
            return false;
        };
        for (int attempt = 0; attempt < 4 && !holds(); ++attempt)
        {
            desktop.Key("ctrl+a");
            desktop.Type(name);
        }
        ASSERT_TRUE(holds()) << "the name field never held \"" << name << "\"";
    }
};

TEST_F(ShortSession, TheStockUniformsSaveLooksDisabledAndSaveAsKeepsItsRedFront)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(OpenToolByKey("ctrl+shift+3", "ToolUEPanel"));
    const std::string main = MainWindow().title;

    // The stock uniform cannot be saved over: its "Save" is drawn with a greyed label, unlike the
    // "Save As" beneath it.
    const MapEntry save = Entry("Save", main);
    const MapEntry saveAs = Entry("Save As", main);
    SaveScreen("stock-uniform");
    const int disabled = LabelContrast(desktop.CaptureScreen(save.rect));
    const int enabled = LabelContrast(desktop.CaptureScreen(saveAs.rect));
    EXPECT_LT(disabled * 2, enabled) << "\"Save\" does not look disabled (label contrast " << disabled
                                     << " against " << enabled << " of \"Save As\")";

    // A red overlay on the shirt front, picked in the colour dialog.
    ScrollToolPanelTo("Paste Color");
    const MapEntry picker = Entry("colourpicker", main, "wxColourPickerCtrl", true);
    desktop.Click(picker.rect.CentreX(), picker.rect.CentreY());
    const ClientWindow colours = WaitForWindow("Pick a Color", 60s);
    ASSERT_NE(colours.id, 0u) << "the colour button opened no colour dialog";
    WaitFor([&] { return desktop.Focused().id == colours.id; }, 30s);
    run->WaitIdle();
    for (const char* key : {"Right", "Right", "Right", "Right", "Down", "Down", "Return", "Return"})
        desktop.Key(key);
    ASSERT_TRUE(WaitGone("Pick a Color", 60s)) << "the colour dialog stays";

    // Kept under a new name: the written uniform has the red front.
    ScrollToolPanelTo("Save As", 1);
    Click("Save As", main);
    ASSERT_NO_FATAL_FAILURE(TypeName("RedFront"));
    SaveScreen("new-name");
    Click("Accept", main);
    const std::string folder = run->DocumentsFolder() + "/Uniforms/James/";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(folder + "RedFront.uni"); }, 30s))
        << "no RedFront.uni in " << folder;
    run->WaitIdle();
    SaveScreen("saved-as-redfront");
    const std::string material = ReadText(folder + "RedFront/ShirtFront_material.xrf");
    int red = 0, green = 255, blue = 255;
    const std::size_t diffuse = material.find("<DIFFUSE>");
    ASSERT_NE(diffuse, std::string::npos) << material;
    std::sscanf(material.c_str() + diffuse, "<DIFFUSE>%d %d %d", &red, &green, &blue);
    EXPECT_TRUE(red > 150 && green < 80 && blue < 80)
        << "the shirt front was written as " << red << " " << green << " " << blue;
    // The stock uniform stays as it came.
    EXPECT_EQ(ReadText(folder + "Tremolan/ShirtFront_material.xrf").find("<DIFFUSE>224 27 36"),
              std::string::npos);
}

// New in the drum and flag editors starts a design whose name field is empty: no warning that the
// name exists, until a listed name is typed. A new name is accepted, written and listed, and the
// editor logs no error on the way (no listed design "could not be loaded").
TEST_F(ShortSession, TheDrumAndFlagEditorsNewWarnsOnlyOfATakenName)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    const Rect fieldView = FieldView();
    const std::string main = MainWindow().title;
    run->WaitIdle();
    const std::size_t errorsBefore = run->ErrorLines().size();
    const auto warningShown = [&]
    {
        run->WaitIdle();
        for (const MapEntry& entry : run->Map())
            if (entry.top == main && entry.label.find("Name already exists") != std::string::npos)
                return true;
        return false;
    };
    struct Editor
    {
        const char* key;
        const char* panel;
        const char* listed;
        const char* file;
    };
    for (const Editor& editor : {Editor{"ctrl+shift+6", "ToolDEPanel", "Orlo Blue", "/Drums/Orlo Green.drum"},
                                 Editor{"ctrl+shift+4", "ToolFEPanel", "Flag1", "/Flags/Orlo Green.flag"}})
    {
        SCOPED_TRACE(editor.panel);
        // The editor's key reaches the window from the field view, not from the name field.
        CloseToolByItsPane();
        desktop.Click(fieldView.x + fieldView.w - 40, fieldView.y + fieldView.h - 40);
        desktop.Key(editor.key);
        MapEntry toolPanel;
        ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == editor.panel; }, 60s))
            << editor.key << " did not open " << editor.panel;
        Click("New", main);
        Entry("Accept", main);
        SaveScreen(std::string(editor.panel) + "-new");
        EXPECT_FALSE(warningShown()) << "New warns that the empty name exists";
        ASSERT_NO_FATAL_FAILURE(TypeName(editor.listed));
        EXPECT_TRUE(warningShown()) << "no warning for the listed name " << editor.listed;
        SaveScreen(std::string(editor.panel) + "-listed-name");
        ASSERT_NO_FATAL_FAILURE(TypeName("Orlo Green"));
        EXPECT_FALSE(warningShown());
        Click("Accept", main);
        const std::string written = run->DocumentsFolder() + editor.file;
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(written); }, 30s)) << "no " << written;
        run->WaitIdle();
        SaveScreen(std::string(editor.panel) + "-accepted");
        const auto listed = [&]
        {
            for (const MapEntry& entry : run->Map())
                if (entry.top == main && entry.kind == "wxListBox" &&
                    entry.label.find("Orlo Green") != std::string::npos &&
                    entry.label.find(editor.listed) != std::string::npos)
                    return true;
            return false;
        };
        EXPECT_TRUE(listed()) << "the list does not hold both " << editor.listed << " and Orlo Green";
    }
    const std::vector<std::string> errors = run->ErrorLines();
    for (std::size_t i = errorsBefore; i < errors.size(); ++i)
        ADD_FAILURE() << errors[i];
}

// A click that picks a performer on the print page moves nothing: the saved drill stays saved, and
// the program closes without asking about changes.
TEST_F(ShortSession, AClickOnAPerformerOfThePrintPageLeavesTheDrillSaved)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    SaveDrillAs("Apage");
    desktop.Key("F4");
    const MapEntry page = Entry("DrillPanel", MainWindow().title, "DrillPanel", true);
    run->WaitIdle();
    // The bull pen's markers stand in rows in the top left corner of the page's red frame, above the
    // field.
    const Image picture = desktop.CaptureScreen(page.rect);
    const Rect frame = picture.BoundsWhere([](Colour c) { return c.r > 200 && c.g < 60 && c.b < 60; },
                                           {30, 0, picture.Width() - 30, picture.Height()});
    ASSERT_FALSE(frame.Empty()) << "no frame on the print page";
    const std::vector<Row> rows = MarkerRows(picture, {frame.x + 3, frame.y + 3, frame.w / 4, frame.h / 6});
    SaveScreen("print-page");
    ASSERT_FALSE(rows.empty()) << "no markers on the print page";
    ASSERT_FALSE(rows[0].performers.empty());
    const Band& marker = rows[0].performers[0];
    const Rect around{marker.top - 2, rows[0].markers.top - 4, marker.Height() + 8,
                      rows[0].markers.Height() + 8};
    const auto red = [](Colour c) { return c.r > 200 && c.g < 80 && c.b < 80; };
    EXPECT_EQ(picture.CountWhere(red, around), 0);
    desktop.Click(page.rect.x + (marker.top + marker.bottom) / 2,
                  page.rect.y + (rows[0].markers.top + rows[0].markers.bottom) / 2);
    run->WaitIdle();
    SaveScreen("performer-clicked");
    // The picked performer is ringed in red, and the information panel counts it.
    EXPECT_GT(desktop.CaptureScreen(page.rect).CountWhere(red, around), 5) << "the click picked no performer";
    EXPECT_TRUE(WaitForReadout("# Selected: ", "# Selected: 1")) << Readout("# Selected: ");

    desktop.CloseWindow(MainWindow().id);
    ASSERT_TRUE(
        WaitFor([&] { return !run->Running() || desktop.FindClient("Tremolan", run->Pid()).id != 0; }, 60s));
    if (run->Running())
    {
        SaveScreen("asked-about-changes");
        ADD_FAILURE() << "the close asked about changes after a click";
        Click("No", "Tremolan");
    }
    EXPECT_EQ(run->WaitForExit(90s), 0);
}

// The autosave writes unsaved edits at its next tick while the main window is in front, whether a
// control of the window has the keyboard or not: after a first start's wizard, with the drill
// edited by keys only, and after a print preview has closed. The ticks come every two seconds here.
TEST_F(ShortSession, TheAutosaveWritesAfterTheWizardAndAfterAPreviewWithNothingClicked)
{
    programSettings.emplace_back("AUTOSAVE_INTERVAL_MS", "2000");
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    const std::string autoSave = run->DocumentsFolder() + "/Drills/__autoSave.tmp";
    // Waits for a tick after now to write the autosave file; the number of sets it then holds.
    const auto autosavedSets = [&](const std::string& step) -> std::size_t
    {
        const std::size_t logBefore = run->LogText().size();
        const bool written =
            WaitFor([&] { return run->LogText().find("Saved.", logBefore) != std::string::npos; }, 60s);
        SaveScreen(step);
        EXPECT_TRUE(written) << "no autosave " << step;
        return written ? Facts(autoSave).sets.size() : 0;
    };

    desktop.Key("ctrl+n");
    desktop.Key("ctrl+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 3 ")) << Readout("Set: ");
    EXPECT_EQ(autosavedSets("after-the-wizard"), 3u);

    desktop.Key("ctrl+d");
    ASSERT_NE(WaitForWindow("Drill Print Preview", 60s).id, 0u) << "Ctrl+D opened no preview";
    run->WaitIdle();
    SaveScreen("dot-sheets-preview");
    Click("&Close", "Drill Print Preview");
    ASSERT_TRUE(WaitGone("Drill Print Preview"));
    desktop.Key("ctrl+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 4 ")) << Readout("Set: ");
    EXPECT_EQ(autosavedSets("after-the-preview"), 4u);

    ExitCleanly(true);
}

// A right click while the left button drags a performer is no end of the drag: the performer follows
// the pointer on to where the left button lets go, nothing is logged as an error, and one undo takes
// the whole drag back. The information panel's position lines read the performer's place after the
// undo, a redo and another undo, the pointer resting where it let go.
TEST_F(ShortSession, ARightClickDuringADragLeavesTheDragGoingOn)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    desktop.Key("ctrl+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));
    const Rect view = FieldView();
    const Image before = Picture("set-2");
    Row trumpets;
    ASSERT_NO_FATAL_FAILURE(FindTrumpets(before, trumpets));
    // The trumpets' row as a picture shows it: its performers, read across the row's markers.
    const auto trumpetsIn = [&](const Image& image) { return PerformersOnRow(image, trumpets); };

    const auto [x, y] = MarkerOnScreen(view, trumpets, 2);
    const int rise = 220;
    const std::size_t errorsBefore = run->ErrorLines().size();
    desktop.MoveTo(x, y);
    const auto onTheTrumpet = PositionLines();
    desktop.Press(1);
    for (int step = 1; step <= 8; ++step)
        desktop.MoveTo(x, y - rise * step / 24);
    run->WaitIdle();
    desktop.Press(3);
    desktop.Release(3);
    run->WaitIdle();
    for (int step = 9; step <= 24; ++step)
        desktop.MoveTo(x, y - rise * step / 24);
    desktop.MoveTo(x + 1, y - rise);
    desktop.MoveTo(x, y - rise);
    run->WaitIdle();
    desktop.Release(1);
    const Image dragged = Picture("dragged-through-a-right-click");
    const std::vector<std::string> errors = run->ErrorLines();
    EXPECT_EQ(errors.size(), errorsBefore) << (errors.empty() ? std::string() : errors.back());
    EXPECT_EQ(trumpetsIn(dragged), 5u) << "the trumpet did not leave its row";
    const Rect landing{x - view.x - 20, y - view.y - rise - 20, 41, 41};
    EXPECT_GT(dragged.CountWhere(Ink, landing), 20) << "the trumpet is not where the left button let go";
    EXPECT_EQ(before.CountWhere(Ink, landing), 0);

    const auto letGo = PositionLines();
    SaveScreen("position-lines-let-go");
    EXPECT_FALSE(NearPlaces(letGo, onTheTrumpet)) << letGo.first << " / " << letGo.second;

    desktop.Key("ctrl+z");
    const Image undone = Picture("drag-undone");
    EXPECT_EQ(trumpetsIn(undone), 6u) << "one undo did not take the drag back";
    EXPECT_EQ(undone.CountWhere(Ink, landing), 0);

    // The position lines follow the trumpet through the undo, a redo and another undo: they read its
    // place each time, with the pointer still where it let go.
    const auto undoneLines = PositionLines();
    SaveScreen("position-lines-after-undo");
    EXPECT_TRUE(NearPlaces(undoneLines, onTheTrumpet))
        << "after the undo the position lines read " << undoneLines.first << " / " << undoneLines.second
        << ", not the trumpet's place " << onTheTrumpet.first << " / " << onTheTrumpet.second;
    desktop.Key("ctrl+y");
    EXPECT_EQ(trumpetsIn(Picture("drag-redone")), 5u) << "the redo did not move the trumpet again";
    const auto redoneLines = PositionLines();
    SaveScreen("position-lines-after-redo");
    EXPECT_TRUE(NearPlaces(redoneLines, letGo))
        << "after the redo the position lines read " << redoneLines.first << " / " << redoneLines.second
        << ", not the trumpet's place " << letGo.first << " / " << letGo.second;
    desktop.Key("ctrl+z");
    EXPECT_EQ(trumpetsIn(Picture("drag-undone-again")), 6u);
    EXPECT_EQ(PositionLines(), undoneLines) << "the second undo's position lines differ from the first's";

    // File > Exit; the question about the changed drill is answered No.
    ExitCleanly(true);
}

// The field view's bottom edge, grabbed with a tool pane open and dragged far up in many moves and
// then back down, leaves the timeline where it was, whole; the line right under it, the timeline's
// top row, is a sash that gives the timeline its expanded height and back; drags across the other
// borders between panes move no pane; a click on the view's bottom edge hides the timeline, and a
// click on the new bottom edge brings it back.
TEST_F(ShortSession, DraggingTheBorderAboveTheTimelineKeepsTheTimeline)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(OpenToolByKey("ctrl+shift+1", "ToolPDPanel"));
    const std::string main = MainWindow().title;
    const auto timeline = [&] { return NthOfKind("PanelTimeline", main).rect; };
    const Rect view = FieldView();
    const Rect strip = timeline();
    ASSERT_GE(strip.h, 76);
    ASSERT_LE(view.y + view.h, strip.y + 2) << "the timeline is not below the view";
    const Image before = desktop.CaptureScreen(strip);
    SaveScreen("performance-detail-open");

    // The timeline as it was: in its place, at its size, drawn as before.
    const auto expectTimelineKept = [&](const std::string& step)
    {
        run->WaitIdle();
        SaveScreen(step);
        bool shown = false;
        for (const MapEntry& entry : run->Map())
            shown = shown || (entry.top == main && entry.kind == "PanelTimeline" && !entry.rect.Empty());
        ASSERT_TRUE(shown) << step << ": the timeline is gone";
        const Rect now = timeline();
        EXPECT_EQ(now.y, strip.y) << step;
        EXPECT_GE(now.h, 76) << step;
        EXPECT_EQ(FieldView().h, view.h) << step;
        EXPECT_LT(desktop.CaptureScreen(strip).CountDifferent(before, 24), strip.w * strip.h / 50)
            << step << ": the timeline is not drawn as it was";
    };
    const int x = view.x + view.w / 2;
    const int border = view.y + view.h - 2;
    const auto dragFromBorder = [&](int rise)
    {
        desktop.MoveTo(x, border);
        desktop.Press(1);
        for (int step = 1; step <= 15; ++step)
            desktop.MoveTo(x, border - rise * step / 15);
        desktop.Release(1);
    };
    dragFromBorder(270);
    ASSERT_NO_FATAL_FAILURE(expectTimelineKept("border-dragged-up"));
    dragFromBorder(-std::min(270, desktop.Screen().h - 2 - border));
    ASSERT_NO_FATAL_FAILURE(expectTimelineKept("border-dragged-back"));

    // The light line between the view and the timeline (the timeline pane's top row) is a sash: a
    // drag up by 220 pixels in 15 moves gives the timeline its tallest height, every event row
    // shown, and the view gives up the room; the ruler, flags and transport are drawn as before,
    // only higher. A drag back down gives the timeline as it was.
    ASSERT_EQ(MainWindow().rect.w, desktop.Screen().w) << "the main window is not maximised";
    const Rect pane = NthOfKind("PanelTimeline", main).rect;
    ASSERT_EQ(pane.y, view.y + view.h) << "the timeline does not start right under the view";
    // The strip's ruler, flag and focus rows (above its first event row), and the column's playback
    // row and the two rows of buttons under it, where they stand now.
    const auto stripNow = [&] { return NthOfKind("Timeline", main).rect; };
    const Rect stripBefore = stripNow();
    const auto ruler = [&](const Rect& at) { return Rect {at.x, at.y, at.w, kFirstEventRowY}; };
    const auto transport = [&](const Rect& at) { return Rect {at.x, at.y, 150, 54}; };
    const Image rulerBefore = desktop.CaptureScreen(ruler(stripBefore));
    const Image transportBefore = desktop.CaptureScreen(transport(pane));
    const auto dragTheLine = [&](int rise)
    {
        const int line = NthOfKind("PanelTimeline", main).rect.y;
        desktop.MoveTo(x, line);
        desktop.Press(1);
        for (int step = 1; step <= 15; ++step)
            desktop.MoveTo(x, line - rise * step / 15);
        desktop.Release(1);
        run->WaitIdle();
    };
    dragTheLine(220);
    SaveScreen("line-dragged-up");
    const Rect tall = NthOfKind("PanelTimeline", main).rect;
    EXPECT_EQ(tall.h, 220) << "the timeline did not take its tallest height";
    EXPECT_EQ(tall.y + tall.h, pane.y + pane.h) << "the timeline left the window's bottom";
    EXPECT_EQ(FieldView().h, view.h - (tall.h - pane.h)) << "the view did not give up the room";
    const Rect tallStrip = stripNow();
    EXPECT_EQ(tallStrip.y - tall.y, stripBefore.y - pane.y) << "the strip moved inside the timeline";
    EXPECT_LT(desktop.CaptureScreen(ruler(tallStrip)).CountDifferent(rulerBefore, 24),
              stripBefore.w * kFirstEventRowY / 50)
        << "the timeline's ruler and flags are not drawn";
    EXPECT_LT(desktop.CaptureScreen(transport(tall)).CountDifferent(transportBefore, 24), 150 * 54 / 50)
        << "the timeline's transport is not drawn";
    // The event rows under them: rows parted by grey lines across the strip, no blank strip.
    const Image rows = desktop.CaptureScreen(
        {tallStrip.x, tallStrip.y + kFirstEventRowY, tallStrip.w, tall.y + tall.h - tallStrip.y - kFirstEventRowY});
    const auto rowLine = [](Colour c) { return c.r > 110 && c.r < 145 && std::abs(c.r - c.b) < 12; };
    EXPECT_GE(Bands(rows, rowLine, {0, 0, rows.Width(), rows.Height()}, rows.Width() * 9 / 10).size(), 7u)
        << "the event rows are not drawn";
    dragTheLine(-220);
    ASSERT_NO_FATAL_FAILURE(expectTimelineKept("line-dragged-back"));
    EXPECT_EQ(NthOfKind("PanelTimeline", main).rect.h, pane.h);

    // The other borders between panes: the left column's edge beside the view, the line between the
    // tool pane and the information panel, the toolbars' bottom edge. A drag across each leaves
    // every pane where it was and drawn.
    const auto kinds = {"GL_Window", "PanelTimeline", "Timeline", "InfoPanel", "ToolPDPanel", "MainToolbar",
                        "ToggleToolbar"};
    const auto places = [&]
    {
        run->WaitIdle();
        const std::vector<MapEntry> map = run->Map();
        std::vector<Rect> rects;
        for (const char* kind : kinds)
        {
            const auto entry = std::find_if(map.begin(), map.end(), [&](const MapEntry& e)
                                            { return e.top == main && e.kind == kind && !e.rect.Empty(); });
            rects.push_back(entry == map.end() ? Rect {} : entry->rect);
        }
        return rects;
    };
    const std::vector<Rect> laidOut = places();
    const Rect info = laidOut[3];
    const Image screen = desktop.CaptureScreen();
    struct Border
    {
        const char* name;
        int x, y, dx, dy;
    };
    for (const Border& b : {Border {"left-column-edge", view.x - 1, view.y + view.h / 2, 200, 0},
                            Border {"tool-pane-over-information", info.x + info.w / 2, info.y - 1, 0, -200},
                            Border {"information-over-timeline", info.x + info.w / 2, info.y + info.h, 0, -200},
                            Border {"toolbars-over-view", view.x + view.w - 60, view.y - 1, 0, 200}})
    {
        desktop.Drag(b.x, b.y, b.x + b.dx, b.y + b.dy, 1, {}, 5);
        EXPECT_EQ(places(), laidOut) << b.name << " moved a pane";
        const Image now = desktop.CaptureScreen();
        now.SavePpm(PicturePath(std::string("dragged-") + b.name));
        // The position read-out changes as the pointer crosses the view; a pane left undrawn would
        // change a twentieth of the screen.
        EXPECT_LT(now.CountDifferent(screen, 24), screen.Width() * screen.Height() / 100)
            << b.name << ": a pane is not drawn as it was";
    }

    // A click on the bottom edge hides the timeline; one on the bottom edge of the view grown
    // into its place shows it again.
    desktop.Click(x, border);
    ASSERT_TRUE(WaitFor([&] { return FieldView().h > view.h; }, 30s)) << "a click on the edge kept the timeline";
    SaveScreen("edge-clicked");
    const Rect grown = FieldView();
    desktop.Click(x, grown.y + grown.h - 2);
    ASSERT_TRUE(WaitFor([&] { return FieldView().h == view.h; }, 30s)) << "a second click did not bring it back";
    ASSERT_NO_FATAL_FAILURE(expectTimelineKept("edge-clicked-again"));
    ExitCleanly(false);
}
} // namespace e2e
