// A new user's first session with the real program, on a desktop with a window manager, driven only
// through X input: pointer moves, clicks, drags and wheel notches, keys and typed text.
//
//     tremolan_e2e <program> [gtest options]
#include "e2e/Session.h"

namespace e2e
{
std::string programPath;

class NewUser : public Session
{
};

TEST_F(NewUser, MakesSavesReopensAndPrintsADrillThroughTheWindows)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());

    // ---- The field view draws the field, its lines and the performers ----
    ASSERT_NE(MainWindow().id, 0u);
    Image field = Picture("after-wizard");
    const int area = field.Width() * field.Height();
    EXPECT_GT(field.CountWhere(Grass, {}), area / 10) << "grass";
    EXPECT_GT(field.CountWhere(White, {}), 500) << "yard lines";
    std::vector<Row> rows = MarkerRows(field, {0, 0, field.Width(), field.Height()});
    ASSERT_EQ(rows.size(), 3u) << "the bull pen's three rows of markers";
    EXPECT_EQ(rows[0].performers.size(), 2u) << "snares";
    EXPECT_EQ(rows[1].performers.size(), 4u) << "mellophones";
    EXPECT_EQ(rows[2].performers.size(), 6u) << "trumpets";

    // ---- Restored from maximised, the window keeps its panes and the field; maximised again ----
    const ClientWindow maximised = MainWindow();
    desktop.SetMaximized(maximised.id, false);
    ASSERT_TRUE(WaitFor(
        [&]
        {
            const ClientWindow now = MainWindow();
            return now.rect.w < maximised.rect.w || now.rect.h < maximised.rect.h;
        },
        60s))
        << "the main window was not restored";
    run->WaitIdle();
    const ClientWindow restored = MainWindow();
    SaveScreen("restored");
    EXPECT_GE(restored.rect.w, 970) << "the restored window is too narrow to use";
    EXPECT_GE(restored.rect.h, 700) << "the restored window is too low to use";
    const Image restoredField = Picture("restored-field");
    EXPECT_GT(restoredField.CountWhere(Grass, {}), restoredField.Width() * restoredField.Height() / 10)
        << "the restored window draws no field";
    EXPECT_TRUE(Entry("myGLCanvas", {}, "GL_Window", true).rect.y + 100 < restored.rect.y + restored.rect.h)
        << "the field view is not laid out in the restored window";
    desktop.SetMaximized(maximised.id, true);
    ASSERT_TRUE(WaitFor([&] { return MainWindow().rect.w == maximised.rect.w && MainWindow().rect.h == maximised.rect.h; }, 60s))
        << "the main window was not maximised again";
    field = Picture("maximised-again");
    EXPECT_GT(field.CountWhere(Grass, {}), area / 10) << "grass after maximising again";

    // ---- A shortcut typed after a click on the field: Props opens, and closes leaving the view ----
    const Rect fieldView = FieldView();
    desktop.Click(fieldView.x + fieldView.w - 40, fieldView.y + fieldView.h - 40);
    const Image beforeProps = Picture("before-props");
    desktop.Key("ctrl+shift+5");
    MapEntry toolPanel;
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolPrPanel"; }, 60s))
        << "Ctrl+Shift+5 after a click on the field did not open the props tool";
    SaveScreen("props-tool");
    ASSERT_TRUE(CloseToolByItsPane());
    ASSERT_TRUE(WaitFor([&] { return !OpenToolPanel(toolPanel); }, 60s)) << "the props tool did not close";
    EXPECT_LT(Picture("after-props").CountDifferent(beforeProps, 40), beforeProps.Width() * beforeProps.Height() / 50)
        << "opening and closing the props tool moved the view";

    // ---- The uniform editor: a red overlay picked in the colour dialog shows on the preview figure ----
    desktop.Click(fieldView.x + fieldView.w - 40, fieldView.y + fieldView.h - 40);
    desktop.Key("ctrl+shift+3");
    ASSERT_TRUE(WaitFor([&] { return OpenToolPanel(toolPanel) && toolPanel.kind == "ToolUEPanel"; }, 60s))
        << "Ctrl+Shift+3 did not open the uniform editor";
    const auto plainRed = [](Colour c) { return c.r > 120 && c.g < 60 && c.b < 60; };
    const int redBefore = Picture("uniform-preview").CountWhere(plainRed, {});
    ScrollToolPanelTo("Paste Color");
    const MapEntry picker = Entry("colourpicker", MainWindow().title, "wxColourPickerCtrl", true);
    desktop.Click(picker.rect.CentreX(), picker.rect.CentreY());
    const ClientWindow colours = WaitForWindow("Pick a Color", 60s);
    ASSERT_NE(colours.id, 0u) << "the colour button opened no colour dialog";
    WaitFor([&] { return desktop.Focused().id == colours.id; }, 30s);
    run->WaitIdle();
    SaveScreen("colour-dialog");
    // The palette's first swatch has the focus; its fifth column holds the reds. Return picks the
    // swatch, and a second Return takes it.
    for (const char* key : {"Right", "Right", "Right", "Right", "Down", "Down", "Return", "Return"})
        desktop.Key(key);
    ASSERT_TRUE(WaitGone("Pick a Color", 60s)) << "the colour dialog stays";
    const Image overlaid = Picture("uniform-red-overlay");
    EXPECT_GT(overlaid.CountWhere(plainRed, {}), redBefore + 200) << "the preview does not show the red overlay";
    // The stock uniform is not saved over: the editor closes without a question, and the field is back.
    ASSERT_TRUE(CloseToolByItsPane());
    ASSERT_TRUE(WaitFor([&] { return !OpenToolPanel(toolPanel); }, 60s)) << "the uniform editor did not close";
    EXPECT_GT(Picture("after-uniform-editor").CountWhere(Grass, {}), area / 10) << "the field view did not come back";

    // ---- Two sets more, then set 2 ----
    desktop.Key("ctrl+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));
    desktop.Key("ctrl+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 3"));
    desktop.Key("ctrl+bracketleft");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));

    // ---- A rubber band around the trumpets' row, then a drag of the row ----
    const Rect view = FieldView();
    field = Picture("set-2");
    rows = MarkerRows(field, {0, 0, field.Width(), field.Height()});
    ASSERT_EQ(rows.size(), 3u);
    // Set 2 starts where set 1 ends, in the view as it stays from here on (the pictures of set 1
    // taken earlier may catch the camera still settling after the wizard).
    const std::vector<Row> setTwo = rows;
    const Row trumpets = rows[2];
    ASSERT_EQ(trumpets.performers.size(), 6u);
    const int left = trumpets.performers.front().top - 12;
    const int right = trumpets.performers.back().bottom + 12;
    desktop.Drag(view.x + left, view.y + trumpets.markers.top - 8, view.x + right, view.y + trumpets.labels.bottom + 3);
    EXPECT_TRUE(WaitForReadout("# Selected: ", "# Selected: 6")) << Readout("# Selected: ");
    field = Picture("selected");
    EXPECT_GT(field.CountWhere(SelectedRed, {}), 100) << "the selected look";

    const Band third = trumpets.performers[2];
    const int pressX = view.x + (third.top + third.bottom) / 2;
    const int pressY = view.y + (trumpets.markers.top + trumpets.markers.bottom) / 2;
    // Well above the bull pen, onto no other performer's spot.
    desktop.Drag(pressX, pressY, pressX, pressY - 220, 1, {}, 24);
    field = Picture("dragged");
    rows = MarkerRows(field, {0, 0, field.Width(), field.Height()});
    ASSERT_GE(rows.size(), 3u);
    // The performers of a selected row are found by their labels: its end markers lie under the
    // corners of the expand handle.
    const auto byLabels = [](const Image& image, Row row)
    {
        row.performers = Columns(image, Ink, {0, row.labels.top, image.Width(), row.labels.Height()}, 10);
        return row;
    };
    rows.front() = byLabels(field, rows.front());
    EXPECT_EQ(rows.front().performers.size(), 6u) << "the trumpets stand above the bull pen now";
    // The rows the trumpets left stay where they were: the snares and mellophones do not move.
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(rows[rows.size() - 2 + i].markers.top, setTwo[i].markers.top, 2) << "bull-pen row " << i << " moved";
        EXPECT_EQ(rows[rows.size() - 2 + i].performers.size(), setTwo[i].performers.size());
    }

    // ---- A rubber band after another selection: the handles stand on its row, which the flips
    // keep in place and the rotate handle turns ----
    {
        const auto band = [&](const Row& row)
        {
            desktop.Drag(view.x + row.performers.front().top - 12, view.y + row.markers.top - 8,
                         view.x + row.performers.back().bottom + 12, view.y + row.labels.bottom + 3);
        };
        band(rows.back());
        EXPECT_TRUE(WaitForReadout("# Selected: ", "# Selected: 4")) << Readout("# Selected: ");
        const Row up = rows.front();
        band(up);
        EXPECT_TRUE(WaitForReadout("# Selected: ", "# Selected: 6")) << Readout("# Selected: ");
        const Image banded = Picture("band-after-band");
        const auto pivotBlue = [](Colour c) { return c.b > c.r + 40 && c.b > c.g + 20; };
        const auto handleGreen = [](Colour c) { return c.g > 125 && c.g > c.r + 40 && c.g > c.b + 40; };
        // The pivot, a blue marble, on the row's middle (snapped to the grid, so within half a pace).
        const auto pivotOf = [&](const Image& image, const Row& row)
        {
            const int x = (row.performers.front().top + row.performers.back().bottom) / 2;
            const int y = (row.markers.top + row.markers.bottom) / 2;
            return image.BoundsWhere(pivotBlue, {x - 14, y - 10, 29, 21});
        };
        const Rect pivotBefore = pivotOf(banded, up);
        EXPECT_GT(pivotBefore.w * pivotBefore.h, 60) << "no pivot at the row's middle";
        // The row's markers, and the ink there is of them on its band away from its middle.
        const int left = up.performers.front().top;
        const int right = up.performers.back().bottom;
        const Rect rowBand{left - 6, up.markers.top - 2, right - left + 13, up.markers.Height() + 4};
        const int rowInk = banded.CountWhere(Ink, rowBand);
        // Each flip mirrors the row about its snapped middle: the row keeps its place, give or take
        // the pace the snapping allows (the trumpets stand three paces apart).
        const int pace = (right - left) / 15;
        Rect pivot = pivotBefore;
        for (const char* keys : {"ctrl+shift+v", "ctrl+shift+h"})
        {
            desktop.Key(keys);
            run->WaitIdle();
            const Image flipped = Picture(std::string("flipped-") + keys);
            const std::vector<Row> now = MarkerRows(flipped, {0, 0, flipped.Width(), flipped.Height()});
            ASSERT_FALSE(now.empty());
            const Row row = byLabels(flipped, now.front());
            EXPECT_NEAR(row.markers.top, up.markers.top, 3) << keys << ": the row left its place";
            ASSERT_EQ(row.performers.size(), 6u) << keys;
            EXPECT_NEAR(row.performers.front().top, left, pace + 3) << keys;
            EXPECT_NEAR(row.performers.back().bottom, right, pace + 3) << keys;
            EXPECT_GT(flipped.CountWhere(Ink, rowBand), rowInk * 7 / 10) << keys << ": the row left its band";
            pivot = pivotOf(flipped, row);
            EXPECT_GT(pivot.w * pivot.h, 60) << keys << ": no pivot at the row's middle";
        }
        // The rotate handle, a green marble, hangs below the pivot: dragged a quarter turn round it,
        // the row stands upright through the pivot.
        const Image beforeTurn = Picture("before-turn");
        const int pivotX = pivot.CentreX();
        const int pivotY = pivot.CentreY();
        const Rect handle = beforeTurn.BoundsWhere(handleGreen, {pivotX - 10, pivotY + 8, 21, 150});
        ASSERT_FALSE(handle.Empty()) << "no rotate handle below the pivot";
        const int reach = handle.CentreY() - pivotY;
        desktop.Drag(view.x + handle.CentreX(), view.y + handle.CentreY(), view.x + pivotX + reach,
                     view.y + pivotY, 1, {}, 24);
        const Image turned = Picture("turned");
        const int half = (right - left) / 2;
        EXPECT_LT(turned.CountWhere(Ink, {pivotX - half - 10, rowBand.y, half - 20, rowBand.h}) +
                      turned.CountWhere(Ink, {pivotX + 30, rowBand.y, half - 20, rowBand.h}),
                  rowInk / 10)
            << "the row still lies across";
        EXPECT_GT(turned.CountWhere(Ink, {pivotX - 20, pivotY - half, 41, half - 20}), rowInk / 5)
            << "no performers upright above the pivot";
        // Undone, the turn and the flips give the row and its handles back as they were.
        for (int i = 0; i < 3; ++i)
            desktop.Key("ctrl+z");
        run->WaitIdle();
        const Image undone = Picture("turn-and-flips-undone");
        EXPECT_LT(undone.CountDifferent(banded, 40), undone.Width() * undone.Height() / 400)
            << "three undos did not give the row back";
    }

    // ---- The line tool: a line drawn, the trumpets put onto its dots ----
    const Row moved = rows.front();
    desktop.Key("alt+l");
    Entry("Create New Form");
    const int lineY = view.y + moved.markers.top - 70;
    const int lineX = view.x + (moved.performers.front().top + moved.performers.back().bottom) / 2 - 130;
    desktop.Drag(lineX, lineY, lineX + 260, lineY, 1, {}, 24);
    ASSERT_TRUE(WaitFor([&] { return std::atoi(NthOfKind("ZeqTextCtrl", MainWindow().title, 0).label.c_str()) >= 6; }, 60s))
        << "the line's dots: " << NthOfKind("ZeqTextCtrl", MainWindow().title, 0).label;
    field = Picture("line");
    // The line's dots: black discs on its row (the first, its picked end, is drawn in another colour).
    // The line snaps to the grid: its dots' row is the band of dark rows nearest where it was drawn.
    int dotsY = lineY - view.y;
    int nearest = field.Height();
    for (const Band& band : Bands(field, Ink, {0, lineY - view.y - 20, field.Width(), 41}, 6))
        if (std::abs((band.top + band.bottom) / 2 - (lineY - view.y)) < nearest)
        {
            dotsY = (band.top + band.bottom) / 2;
            nearest = std::abs(dotsY - (lineY - view.y));
        }
    // Rows through the dots above the line itself, which is dark too.
    const std::vector<Band> lineDots = Columns(field, Ink, {0, dotsY - 5, field.Width(), 3}, 3);
    ASSERT_GE(lineDots.size(), 3u) << "the line's dots are not in sight";
    // The line tool closed by its pane gives the field back to the performers: the selection is
    // dragged by its third performer onto the line's third dot.
    ASSERT_TRUE(CloseToolByItsPane());
    ASSERT_TRUE(WaitFor([&] { return !OpenToolPanel(toolPanel); }, 60s)) << "the line tool did not close";
    const Band third3 = moved.performers[2];
    const int fromX = view.x + (third3.top + third3.bottom) / 2;
    const int fromY = view.y + (moved.markers.top + moved.markers.bottom) / 2;
    const int toX = view.x + (lineDots[1].top + lineDots[1].bottom) / 2;
    desktop.Drag(fromX, fromY, toX, view.y + dotsY, 1, {}, 30);
    field = Picture("on-the-line");
    // The line runs through the markers now, so the markers are found by their selected rings: one
    // on each of the line's dots.
    const auto reddish = [](Colour c) { return c.r > 150 && c.r > c.g + 50 && c.r > c.b + 50; };
    for (const Band& dot : lineDots)
    {
        const int x = (dot.top + dot.bottom) / 2;
        EXPECT_GT(field.CountWhere(reddish, {x - 12, dotsY - 12, 25, 25}), 10)
            << "no performer stands on the line's dot at x " << x;
    }
    SaveScreen("line-and-performers");

    // ---- Play All leaves the view as it was ----
    const Image beforePlay = Picture("before-play");
    desktop.Key("ctrl+shift+p");
    // The readouts follow the playback: it starts from set 1 (the view stood at set 2), and the
    // set and count move on, and so does the time.
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 1", 120s)) << "playback did not start from set 1";
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2", 120s)) << "playback did not reach set 2";
    SaveScreen("playing");
    const std::string playedTime = Trim(Readout("00:"));
    EXPECT_FALSE(playedTime.empty()) << "no time readout during playback";
    EXPECT_EQ(playedTime.find("00:00:000"), std::string::npos) << playedTime;
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 3", 120s)) << "playback reached the last set";
    WaitFor([] { return false; }, 3s);
    desktop.Key("ctrl+Home");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 1"));
    // Set 1 is as the wizard left it: the trumpets, still selected (their paths to set 2 cross the
    // rows, so the rows are not read whole), stand on their own set 1 spots; the dot sheets below
    // check every performer's set 1 spot.
    const Image first = Picture("set-1-after-set-2-edits");
    const Row& trumpetsInSetOne = setTwo.back();
    for (const Band& trumpet : trumpetsInSetOne.performers)
    {
        const int x = (trumpet.top + trumpet.bottom) / 2;
        const int y = (trumpetsInSetOne.markers.top + trumpetsInSetOne.markers.bottom) / 2;
        EXPECT_GT(first.CountWhere(reddish, {x - 12, y - 12, 25, 25}), 10) << "no trumpet at its set 1 spot, x " << x;
    }
    desktop.Key("ctrl+bracketright");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 2"));
    const Image afterPlay = Picture("after-play");
    EXPECT_LT(afterPlay.CountDifferent(beforePlay, 40), afterPlay.Width() * afterPlay.Height() / 50)
        << "the view after Play All differs from the view before";

    // ---- Undo and redo of the drop onto the line ----
    desktop.Key("ctrl+z");
    const Image undone = Picture("undone");
    EXPECT_GT(undone.CountDifferent(afterPlay, 40), 200) << "undo changed nothing in sight";
    desktop.Key("ctrl+y");
    const Image redone = Picture("redone");
    EXPECT_LT(redone.CountDifferent(afterPlay, 40), redone.Width() * redone.Height() / 200)
        << "redo did not bring the drop back";

    // ---- Save As, with the show file it asks for ----
    const std::string drill = SaveDrillAs("FallShow");
    ASSERT_TRUE(std::filesystem::exists(drill));
    ASSERT_EQ(MainWindow().title, "Tremolan ~ FallShow.drl");
    const std::string saved = ReadText(drill);

    // ---- Dot sheets to PDF: every performer's coordinates ----
    auto printDotSheets = [&](const std::string& name) -> std::string
    {
        desktop.Key("F4");
        Click("Dot Sheet Tool");
        Entry("Dot Sheet Format:");
        ScrollToolPanelTo("Save PDF");
        SaveScreen("dot-sheet-tool");
        Click("Save PDF");
        // The question before saving, then the file.
        for (int i = 0; i < 20 && desktop.FindClient("Save To PDF", run->Pid()).id == 0; ++i)
        {
            desktop.Key("Return");
            run->WaitIdle();
            WaitForWindow("Save To PDF", 1s);
        }
        AnswerFileDialog("Save To PDF", name);
        const std::string pdf = run->DocumentsFolder() + "/Drills/" + name + ".pdf";
        EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0; }, 120s));
        run->WaitIdle();
        desktop.Key("F2");
        run->WaitIdle();
        EXPECT_TRUE(WaitFor([&] { return run->Find(*std::make_unique<MapEntry>(), "myGLCanvas", {}, "GL_Window", true); }, 60s))
            << "F2 did not bring the 2D view back";
        return RunCommand("pdftotext -layout '" + pdf + "' - 2>/dev/null");
    };
    const std::string sheets = printDotSheets("PrintedSheets");
    for (const char* label : {"T1", "T6", "M1", "M4", "S1", "S2"})
        EXPECT_NE(sheets.find(std::string("Label: ") + label), std::string::npos) << label << " has no dot sheet";
    EXPECT_NE(sheets.find("Behind"), std::string::npos) << "no front-back coordinates";
    // Set 1 is as the wizard made it: the edits of set 2 put no performer onto another's spot.
    std::map<std::string, std::string> spotOf;
    for (const char* label : {"T1", "T2", "T3", "T4", "T5", "T6", "M1", "M2", "M3", "M4", "S1", "S2"})
    {
        const std::string spot = SpotOnDotSheet(sheets, label, 1);
        EXPECT_FALSE(spot.empty()) << label << " has no set 1 line";
        for (const auto& [other, otherSpot] : spotOf)
            EXPECT_NE(spot, otherSpot) << label << " and " << other << " share a spot in set 1";
        spotOf[label] = spot;
    }
    EXPECT_NE(sheets.find("Stage"), std::string::npos) << "no left-right coordinates";

    // ---- The print-layout pages: to PDF, and through the print dialog to the print-to-file printer ----
    desktop.Key("ctrl+alt+f");
    AnswerFileDialog("Save To PDF", "LayoutPages");
    const std::string layout = run->DocumentsFolder() + "/Drills/LayoutPages.pdf";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(layout) && std::filesystem::file_size(layout) > 0; }, 120s));
    run->WaitIdle();
    const std::string printed = artifacts + "/printed-pages.pdf";
    PrintThroughTheDialog(printed);
    ASSERT_TRUE(run->Running()) << "printing ended the program";
    ASSERT_TRUE(std::filesystem::exists(printed)) << "nothing was printed to " << printed;
    const auto pdfInfo = [](const std::string& pdf, const std::string& key)
    {
        const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>/dev/null");
        const std::size_t at = info.find(key + ":");
        return at == std::string::npos ? std::string() : Trim(info.substr(at + key.size() + 1, info.find('\n', at) - at - key.size() - 1));
    };
    EXPECT_EQ(pdfInfo(printed, "Pages"), "3") << "one printed page per set";
    EXPECT_EQ(pdfInfo(printed, "Page size"), pdfInfo(layout, "Page size"));
    // The printer gets a picture of each page: every performer's label stands where the PDF's page
    // (drawn as text) has it.
    RunCommand("pdftoppm -r 72 -f 1 -l 1 '" + printed + "' '" + artifacts + "/printed-page'");
    const Image page = Image::LoadPpm(artifacts + "/printed-page-1.ppm");
    ASSERT_FALSE(page.Empty()) << "the printed page could not be read";
    const std::string words = RunCommand("pdftotext -bbox -f 1 -l 1 '" + layout + "' - 2>/dev/null");
    for (const char* label : {"T1", "T2", "T3", "T4", "T5", "T6", "M1", "M2", "M3", "M4", "S1", "S2"})
    {
        double box[4] = {};
        ASSERT_TRUE(PdfWordBox(words, label, box)) << label << " is not on the PDF's page";
        const Rect area{static_cast<int>(box[0]), static_cast<int>(box[1]),
                        static_cast<int>(box[2] - box[0]) + 2, static_cast<int>(box[3] - box[1]) + 2};
        EXPECT_GT(page.CountWhere([](Colour c) { return c.r < 150 && c.g < 150 && c.b < 150; }, area), 3)
            << label << " is not printed where the page has it";
    }

    // ---- Exit ----
    // A question about unsaved changes would be a fault here: the drill was saved.
    ExitCleanly(false);
    const std::string firstLog = run->LogText();
    EXPECT_NE(firstLog.find("Shutdown completed successfully"), std::string::npos);

    // ---- Second start: the drill from the recent list ----
    run = std::make_unique<ProgramRun>(programPath, home);
    ASSERT_TRUE(run->Start());
    ASSERT_NE(WaitForWindow(kWizard, 120s).id, 0u);
    Click("Close", kWizard);
    ASSERT_TRUE(WaitGone(kWizard));
    ASSERT_NE(MainWindow().id, 0u);
    // The window manager gives the main window the focus back once the wizard has gone.
    run->WaitIdle();
    ASSERT_TRUE(WaitFor([&] { return desktop.Focused().id == MainWindow().id; }, 60s)) << "the main window has no focus";
    // The File menu, the first title of the menu bar at the window's top left (Alt+F is the
    // Follow Leader tool's shortcut); its third item, "Recently Loaded", opens the list of recent
    // drills, whose first is the newest. Menu rows are 25 pixels high.
    const ClientWindow main = MainWindow();
    desktop.Click(main.rect.x + 18, main.rect.y + 12);
    std::vector<Rect> menus;
    ASSERT_TRUE(WaitFor([&] { return !(menus = desktop.Popups()).empty(); }, 60s)) << "the File menu did not open";
    const Rect fileMenu = menus.back();
    desktop.MoveTo(fileMenu.x + 60, fileMenu.y + 12 + 25 * 2);
    ASSERT_TRUE(WaitFor([&] { return (menus = desktop.Popups()).size() >= 2; }, 60s)) << "no list of recent drills";
    const Rect recent = menus.back();
    desktop.MoveTo(recent.x + 20, recent.y + 12);
    desktop.Click(recent.x + recent.w / 2, recent.y + 12);
    ASSERT_TRUE(WaitFor([&] { return StartsWith(MainWindow().title, "Tremolan ~ FallShow"); }, 90s)) << MainWindow().title;
    EXPECT_EQ(ReadText(drill), saved) << "opening changed the saved file";
    const std::string again = printDotSheets("ReopenedSheets");
    auto withoutDates = [](const std::string& text)
    {
        std::stringstream in(text);
        std::string line;
        std::string kept;
        while (std::getline(in, line))
            if (line.find("Printed on") == std::string::npos)
                kept += line + "\n";
        return kept;
    };
    EXPECT_EQ(withoutDates(again), withoutDates(sheets)) << "the reopened drill prints other dot sheets";
    ExitCleanly(false);

    // ---- The logs of both sessions hold no error ----
    for (const std::string& log : {firstLog, run->LogText()})
    {
        std::stringstream in(log);
        std::string line;
        while (std::getline(in, line))
        {
            const bool error = line.find("Error:") != std::string::npos;
            // The banner's own test line, and an offline machine's failed web requests.
            const bool expected = line.find("Tremolan Error Test") != std::string::npos ||
                                  line.find("cannot connect") != std::string::npos;
            EXPECT_FALSE(error && !expected) << line;
        }
    }
}
// Damaged drills a user was sent, opened through File > Open over a drill of its own file: each
// ends in the error box (or, for damage the format tolerates, in the drill imported), which stands
// over a new drill (titled so, not after the damaged file or the drill before, and no "set list was
// empty" from drawing what the read left), no loading window stays, the drill file before is as it
// was, and the program then closes as usual. The first is an archive holding an entry stored as a
// link to a folder, which once left its loading window open for good; the last has set data that
// is no list, so that its refusal comes when the read has reset the drill and read no set.
// E2E_DAMAGED_FILES=folder opens every file of the folder as well (a long run over damaged copies).
TEST_F(NewUser, OpensDamagedDrillsIntoAnErrorAndClosesAfter)
{
    const std::string damaged = artifacts + "/damaged";
    std::filesystem::create_directories(damaged);
    std::vector<std::string> refused;
    for (const char* name :
         {"entry-linked-to-a-folder.drlx", "performer-path-at-1e38.drlx", "sets-of-two-billion-counts.drlx",
          "performer-path-at-1e38.drl", "set-data-damaged-performer-path-at-1e38.drlx"})
    {
        refused.push_back(damaged + "/" + name);
        std::filesystem::copy_file(std::string(TREMOLAN_TEST_DIR) + "/document/damaged/" + name, refused.back());
    }
    std::vector<std::string> more;
    if (const char* folder = std::getenv("E2E_DAMAGED_FILES"))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            more.push_back(entry.path().string());
    std::sort(more.begin(), more.end());
    // The drill open before each damaged one: four performers in three sets, written by the
    // program's own writer.
    const std::string own = artifacts + "/own";
    std::filesystem::create_directories(own);
    const std::string writer =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "tremolan_e2e_drills").string();
    ASSERT_EQ(
        std::system(("'" + writer + "' '" + own + "' 4 3 > '" + own + "/writer-output.txt' 2>&1").c_str()), 0)
        << "the drill could not be written";
    const std::string good = own + "/large.drlx";
    const std::string goodBytes = ReadText(good);

    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    const std::string newDrill = MainWindow().title;

    // Opens the file; true when it ended in the error box, false when it was imported.
    const auto open = [&](const std::string& path, bool& ended)
    {
        ended = false;
        desktop.Key("ctrl+o");
        AnswerFileDialog("Choose a file to open", path);
        std::string shown;
        ClientWindow box;
        WaitFor(
            [&]
            {
                for (const char* title : {"Tremolan Error", "Import Complete"})
                    if ((box = desktop.FindClient(title, run->Pid())).id != 0)
                    {
                        shown = title;
                        return true;
                    }
                return false;
            },
            60s);
        if (shown.empty())
        {
            ADD_FAILURE() << path << ": neither an error nor the drill imported";
            SaveScreen("no-message");
            return false;
        }
        WaitFor([&] { return desktop.Focused().id == box.id; }, 30s);
        run->WaitIdle();
        SaveScreen(shown + "-" + std::filesystem::path(path).filename().string());
        if (shown == "Tremolan Error")
            EXPECT_EQ(MainWindow().title, newDrill) << path << ": the error box stands over another drill";
        desktop.Key("Return");
        EXPECT_TRUE(WaitGone(shown)) << path;
        EXPECT_TRUE(WaitGone("Loading drlx file", 30s)) << path << ": the loading window stays";
        ended = true;
        if (shown == "Import Complete")
            return false;
        EXPECT_TRUE(WaitFor([&] { return MainWindow().title == newDrill; }, 30s))
            << path << ": the window is titled " << MainWindow().title << " after the error";
        return true;
    };
    bool ended = false;
    for (const std::string& path : refused)
    {
        EXPECT_FALSE(open(good, ended)) << good << " was not imported";
        ASSERT_TRUE(ended);
        ASSERT_TRUE(WaitFor([&] { return MainWindow().title == "Tremolan ~ large.drlx"; }, 30s))
            << MainWindow().title;
        const size_t errorsBefore = run->ErrorLines().size();
        EXPECT_TRUE(open(path, ended)) << path << " was not refused";
        ASSERT_TRUE(ended);
        const std::vector<std::string> errors = run->ErrorLines();
        EXPECT_GT(errors.size(), errorsBefore) << path << ": the refusal is not logged";
        for (size_t i = errorsBefore; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].find("Set list was EMPTY"), std::string::npos) << path << ": " << errors[i];
    }
    EXPECT_NE(run->LogText().find("Refusing archive entry 'Music': the entry is a link"), std::string::npos);
    EXPECT_EQ(ReadText(good), goodBytes) << "the drill open before was written";
    int errors = 0;
    for (const std::string& path : more)
    {
        errors += open(path, ended) ? 1 : 0;
        ASSERT_TRUE(ended);
    }
    if (!more.empty())
        std::printf("e2e: %zu damaged files: %d refused, %zu imported\n", more.size(), errors, more.size() - errors);

    desktop.Key("alt+x");
    EXPECT_EQ(run->WaitForExit(90s), 0) << "the program did not end after the damaged files";
    EXPECT_NE(run->LogText().find("Shutdown completed successfully"), std::string::npos);
}
} // namespace e2e

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: tremolan_e2e <program> [gtest options]\n");
        return 2;
    }
    e2e::programPath = argv[1];
    return RUN_ALL_TESTS();
}
