// What the user changes stands on the screen at once, through the real program and X input only: a
// count event written in the Performance Detail tool stands on its timeline row at once, undo and
// redo take it away and bring it back at once, and the events of a drill opened again stand on
// their rows as soon as the event editor is expanded; the field view is drawn again where the print
// dialogs stood, the print-to-file printer proposes the drills' folder, a range chosen in the print
// dialog prints exactly those pages, a print that cannot be written says why and the print preview
// leaves the drill where it was; a stopped playback leaves the readouts at the count it reached; the
// play button plays the current set of a new drill; the count read-out shows a set's new total as
// soon as it changes; performers deleted leave the field view and the print page at once, by every
// way of deleting them, and log no error.
#include "e2e/Session.h"

namespace e2e
{
// Each test keeps its pictures and user's folder apart, and ends the program as a user does.
class ShownAtOnce : public Session
{
protected:
    ShownAtOnce() { folderPerTest = true; }
};

class EventRows : public ShownAtOnce
{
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
    ASSERT_NO_FATAL_FAILURE(SelectEverybody(12));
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
// where drills are saved, as Print to PDF does, from File > Print and from the previews' Print
// buttons. The printed and previewed charts show what paper should: no selection, the whole field
// of added sets, the field on portrait pages too. Printing takes the print layout's mode with the field
// view on screen, so what the dialogs uncover is not drawn until the print is over; then it is, with
// no input to ask for it.
class Printing : public ShownAtOnce
{
protected:
    static constexpr char kPreview[] = "Drill Print Preview";

    // The print preview's page as it stands on the screen.
    Image PreviewedPage(const std::string& name)
    {
        const MapEntry canvas = Entry("canvas", kPreview, "wxPreviewCanvas", true);
        run->WaitIdle();
        SaveScreen(name);
        const Image image = desktop.CaptureScreen(canvas.rect);
        image.SavePpm(artifacts + "/" + std::to_string(++pictures) + "-" + name + "-page.ppm");
        return image;
    }

    void ClosePreview()
    {
        Click("&Close", kPreview);
        ASSERT_TRUE(WaitGone(kPreview)) << "the preview stays";
    }

    // The previewed sheet of paper.
    static bool Paper(Colour c) { return c.r > 250 && c.g > 250 && c.b > 250; }
    // The printed field's lines and numbers: the print colours' neutral greys.
    static bool FieldLine(Colour c)
    {
        return c.r > 90 && c.r < 200 && std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 12;
    }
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

// Printed charts of a wizard's drill, looked at as the user does: in the PDF file and in the preview.
// The selection made with a rubber band is the screen's, not the paper's; sets added with Drill > Add
// print the whole field, every performer on the page, as set 1 does; a portrait page shows the field
// as a landscape one does (cut at the page's edge).
TEST_F(Printing, ChartsShowNoSelectionAndTheWholeFieldOfAddedSets)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    run->WaitIdle();
    // The whole field in sight, the bull pen above its left end.
    desktop.Key("ctrl+shift+c");
    const Rect view = FieldView();
    desktop.Wheel(view.CentreX(), view.CentreY(), -14);
    Image field = Picture("whole-field");
    ASSERT_TRUE(WaitFor(
        [&]
        {
            const Image now = Picture("whole-field");
            const bool settled = now.CountDifferent(field, 10) == 0;
            field = now;
            return settled;
        },
        60s))
        << "the view never settled";
    // The sidelines: the first and the last rows mostly white.
    int back = -1;
    int front = -1;
    for (int y = 0; y < field.Height(); ++y)
        if (field.CountWhere(White, {0, y, field.Width(), 1}) > field.Width() / 2)
        {
            back = back < 0 ? y : back;
            front = y;
        }
    ASSERT_GT(front - back, 100) << "no sidelines in sight";
    const Rect sideline = field.BoundsWhere(White, {0, back, field.Width(), 1});

    // A rubber band round the bull pen; a drag of its first trumpet to the far 15-yard line.
    desktop.Drag(view.x + 12, view.y + back / 4, view.x + field.Width() / 3, view.y + back - 3);
    ASSERT_TRUE(WaitForReadout("# Selected: ", "# Selected: 12")) << Readout("# Selected: ");
    const std::vector<Row> rows = MarkerRows(Picture("selected"), {0, 0, field.Width() / 3, back});
    ASSERT_FALSE(rows.empty());
    ASSERT_FALSE(rows.back().performers.empty());
    const Band trumpet = rows.back().performers.front();
    const int fromX = view.x + (trumpet.top + trumpet.bottom) / 2;
    const int fromY = view.y + (rows.back().markers.top + rows.back().markers.bottom) / 2;
    desktop.Drag(fromX, fromY, view.x + sideline.x + sideline.w * 4 / 5, view.y + (back + front) / 2, 1, {}, 24);
    run->WaitIdle();
    field = Picture("moved");
    EXPECT_GT(field.CountWhere(SelectedRed, {field.Width() / 2, 0, field.Width() / 2, field.Height()}), 50)
        << "the band did not go to the far side of the field";
    EXPECT_TRUE(WaitForReadout("# Selected: ", "# Selected: 12")) << Readout("# Selected: ");
    SaveScreen("moved");
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(5));

    // Print to PDF: five charts, each with all twelve performers on its page and no selection.
    desktop.Key("ctrl+alt+f");
    AnswerFileDialog("Save To PDF", "Charts");
    const std::string charts = run->DocumentsFolder() + "/Drills/Charts.pdf";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(charts) && run->WaitIdle(); }, 120s));
    for (int page = 1; page <= 5; ++page)
    {
        const std::string number = std::to_string(page);
        const std::string words = RunCommand("pdftotext -bbox -f " + number + " -l " + number + " '" + charts + "' - 2>/dev/null");
        for (const char* label : {"T1", "T2", "T3", "T4", "T5", "T6", "M1", "M2", "M3", "M4", "S1", "S2"})
        {
            double box[4] = {};
            EXPECT_TRUE(PdfWordBox(words, label, box) && box[0] >= 0.0 && box[2] <= 792.0 && box[1] >= 0.0 &&
                        box[3] <= 612.0)
                << label << " is not on the chart of set " << page;
        }
        RunCommand("pdftoppm -r 72 -f " + number + " -l " + number + " '" + charts + "' '" + artifacts + "/chart'");
        const Image chart = Image::LoadPpm(artifacts + "/chart-" + number + ".ppm");
        ASSERT_FALSE(chart.Empty()) << "the chart of set " << page << " could not be read";
        EXPECT_EQ(chart.CountWhere(SelectedRed, {}), 0) << "the chart of set " << page << " shows the selection";
    }

    // The preview shows no selection either.
    desktop.Key("ctrl+alt+p");
    ASSERT_NE(WaitForWindow(kPreview, 60s).id, 0u) << "no print preview";
    Image previewed = PreviewedPage("preview");
    const Rect landscape = previewed.BoundsWhere(Paper, {});
    EXPECT_GT(previewed.CountWhere(Ink, landscape), 100) << "the preview shows no chart";
    EXPECT_EQ(previewed.CountWhere(SelectedRed, {}), 0) << "the preview shows the selection";
    ClosePreview();

    // Portrait pages: the field is drawn, in the preview and in the PDF file.
    desktop.Key("ctrl+u");
    const ClientWindow setup = WaitForWindow("Page Setup", 60s);
    ASSERT_NE(setup.id, 0u) << "Ctrl+U opened no page setup";
    WaitFor([&] { return desktop.Focused().id == setup.id; }, 30s);
    run->WaitIdle();
    desktop.Key("alt+o");
    run->WaitIdle();
    SaveScreen("portrait-chosen");
    desktop.Key("alt+a");
    ASSERT_TRUE(WaitGone("Page Setup"));
    desktop.Key("ctrl+alt+p");
    ASSERT_NE(WaitForWindow(kPreview, 60s).id, 0u) << "no print preview";
    previewed = PreviewedPage("preview-portrait");
    const Rect sheet = previewed.BoundsWhere(Paper, {});
    EXPECT_LT(sheet.w, landscape.w * 9 / 10) << "the previewed page is not portrait";
    EXPECT_GT(previewed.CountWhere(FieldLine, sheet), sheet.w * sheet.h / 50) << "the portrait preview shows no field";
    ClosePreview();
    desktop.Key("ctrl+alt+f");
    AnswerFileDialog("Save To PDF", "Upright");
    const std::string upright = run->DocumentsFolder() + "/Drills/Upright.pdf";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(upright) && run->WaitIdle(); }, 120s));
    RunCommand("pdftoppm -r 72 -f 1 -l 1 '" + upright + "' '" + artifacts + "/upright'");
    const Image page = Image::LoadPpm(artifacts + "/upright-1.ppm");
    ASSERT_FALSE(page.Empty()) << "the portrait chart could not be read";
    EXPECT_EQ(page.Width(), 612);
    EXPECT_EQ(page.Height(), 792);
    EXPECT_GT(page.CountWhere(FieldLine, {}), page.Width() * page.Height() / 50) << "the portrait chart shows no field";

    ExitCleanly(true);
}

// File > Print Preview draws its pages at their sets, and leaves the drill where it found it: the
// set and count read-out and the time read-out stay as they were while the preview is open and
// after it has closed, at a subset (3A) as at a set (2).
TEST_F(Printing, APreviewLeavesTheDrillWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(4));
    ASSERT_NO_FATAL_FAILURE(GoToSet(3));
    for (int count = 1; count <= 4; ++count)
        desktop.Key("ctrl+Right");
    ASSERT_TRUE(WaitForReadout("Set: ", "Count: 4/")) << Readout("Set: ");
    desktop.Key("ctrl+alt+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 3A ")) << Readout("Set: ");
    // The time read-out: the time, then the tempo.
    const auto time = [&]
    {
        for (const MapEntry& entry : run->Map())
            if (StartsWith(entry.top, kMainPrefix) && entry.label.find("Tempo:") != std::string::npos)
                return Trim(entry.label);
        return std::string();
    };
    for (const char* where : {"3A", "2"})
    {
        if (std::string(where) == "2")
            ASSERT_NO_FATAL_FAILURE(GoToSet(2));
        run->WaitIdle();
        const std::string place = Trim(Readout("Set: "));
        const std::string clock = time();
        ASSERT_FALSE(clock.empty()) << "no time read-out";
        desktop.Key("ctrl+alt+p");
        ASSERT_NE(WaitForWindow(kPreview, 60s).id, 0u) << "no print preview";
        PreviewedPage(std::string("preview-at-") + where);
        EXPECT_EQ(Trim(Readout("Set: ")), place) << "the preview opened at " << where << " moved the drill";
        EXPECT_EQ(time(), clock) << "with the preview opened at " << where;
        ClosePreview();
        run->WaitIdle();
        SaveScreen(std::string("preview-closed-at-") + where);
        EXPECT_EQ(Trim(Readout("Set: ")), place) << "the preview closed at " << where << " left the drill elsewhere";
        EXPECT_EQ(time(), clock) << "after the preview opened at " << where;
    }
    ExitCleanly(true);
}

// A subset made with Drill > Insert Subset, in which nobody has moved yet, has a chart of its own
// that shows every performer (the wizard's band in the bull pen) where the set's chart shows them:
// in the PDF file and on the page printed through the print dialog.
TEST_F(Printing, AnInsertedSubsetsChartShowsEveryPerformer)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    run->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(6));
    ASSERT_NO_FATAL_FAILURE(GoToSet(5));
    for (int count = 1; count <= 4; ++count)
        desktop.Key("ctrl+Right");
    ASSERT_TRUE(WaitForReadout("Set: ", "Count: 4/")) << Readout("Set: ");
    desktop.Key("ctrl+alt+n");
    ASSERT_TRUE(WaitForReadout("Set: ", "Set: 5A ")) << Readout("Set: ");
    SaveScreen("subset-inserted");
    // The print layout shows the page of 5A as it will be printed.
    desktop.Key("F4");
    run->WaitIdle();
    SaveScreen("subset-print-layout");
    desktop.Key("F2");
    run->WaitIdle();

    const char* const labels[] = {"T1", "T2", "T3", "T4", "T5", "T6", "M1", "M2", "M3", "M4", "S1", "S2"};
    desktop.Key("ctrl+alt+f");
    AnswerFileDialog("Save To PDF", "Subset");
    const std::string charts = run->DocumentsFolder() + "/Drills/Subset.pdf";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(charts) && run->WaitIdle(); }, 120s));
    // Pages 5, 6 and 7: sets 5, 5A and 6; the band stands still, so at the same places on each.
    const auto words = [&](int page)
    {
        const std::string number = std::to_string(page);
        return RunCommand("pdftotext -bbox -f " + number + " -l " + number + " '" + charts + "' - 2>/dev/null");
    };
    const std::string setFive = words(5);
    const std::string subset = words(6);
    EXPECT_NE(RunCommand("pdftotext -layout -f 6 -l 6 '" + charts + "' - 2>/dev/null").find("5A"), std::string::npos)
        << "page 6 is not the chart of 5A";
    RunCommand("pdftoppm -r 72 -png -f 6 -l 6 -singlefile '" + charts + "' '" + artifacts + "/subset-chart'");
    for (const char* label : labels)
    {
        double set[4] = {};
        double sub[4] = {};
        ASSERT_TRUE(PdfWordBox(setFive, label, set)) << label << " is not on the chart of set 5";
        EXPECT_TRUE(PdfWordBox(subset, label, sub)) << label << " is not on the chart of 5A";
        EXPECT_NEAR(sub[0], set[0], 1.0) << label;
        EXPECT_NEAR(sub[1], set[1], 1.0) << label;
    }

    // The print-to-file printer gets a picture of each chart: 5A's has each label where set 5's
    // chart in the PDF has it.
    const std::string printed = artifacts + "/subset-printed.pdf";
    ASSERT_NO_FATAL_FAILURE(PrintThroughTheDialog(printed));
    ASSERT_TRUE(std::filesystem::exists(printed)) << "nothing was printed to " << printed;
    EXPECT_NE(RunCommand("pdfinfo '" + printed + "' 2>/dev/null").find("Pages:           7"), std::string::npos)
        << "not one printed page per chart";
    RunCommand("pdftoppm -r 72 -f 6 -l 6 '" + printed + "' '" + artifacts + "/subset-printed'");
    const Image page = Image::LoadPpm(artifacts + "/subset-printed-6.ppm");
    ASSERT_FALSE(page.Empty()) << "the printed chart of 5A could not be read";
    for (const char* label : labels)
    {
        double box[4] = {};
        ASSERT_TRUE(PdfWordBox(setFive, label, box)) << label;
        const Rect area{static_cast<int>(box[0]), static_cast<int>(box[1]), static_cast<int>(box[2] - box[0]) + 2,
                        static_cast<int>(box[3] - box[1]) + 2};
        EXPECT_GT(page.CountWhere([](Colour c) { return c.r < 150 && c.g < 150 && c.b < 150; }, area), 3)
            << label << " is not printed on the chart of 5A";
    }
    ExitCleanly(true);
}

// The Print buttons of the previews open GTK's print dialog too: for a drill not yet saved its
// print-to-file printer prints the drill's pages and its dot sheets where drills are saved, named
// for the production, as File > Print does, never to output.pdf in the program's own folder.
TEST_F(Printing, APreviewsPrintButtonPrintsWhereDrillsAreSaved)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    run->WaitIdle();
    const std::string stray = (std::filesystem::path(programPath).parent_path() / "output.pdf").string();
    std::filesystem::remove(stray);
    const struct
    {
        const char* keys;
        const char* file;
    } previews[] = {{"ctrl+alt+p", "Song1.pdf"}, {"ctrl+d", "Song1_DotSheets.pdf"}};
    for (const auto& preview : previews)
    {
        desktop.Key(preview.keys);
        ASSERT_NE(WaitForWindow(kPreview, 60s).id, 0u) << preview.keys << " opened no preview";
        Click("Print", kPreview);
        const ClientWindow dialog = WaitForWindow("Print", 60s);
        ASSERT_NE(dialog.id, 0u) << "the Print button of the preview of " << preview.file << " opened no print dialog";
        WaitFor([&] { return desktop.Focused().id == dialog.id; }, 30s);
        run->WaitIdle();
        // The printer list has the focus: Down picks its one printer, printing to a file.
        desktop.Key("Down");
        run->WaitIdle();
        SaveScreen(std::string("print-dialog-") + preview.file);
        desktop.Key("alt+p");
        EXPECT_TRUE(WaitGone("Print", 120s)) << "the print dialog stays";
        const std::string proposed = run->DocumentsFolder() + "/Drills/" + preview.file;
        EXPECT_TRUE(WaitFor(
            [&] { return std::filesystem::exists(proposed) && ReadText(proposed).rfind("%PDF", 0) == 0; }, 120s))
            << "nothing printed to " << proposed;
        const bool strayed = std::filesystem::exists(stray);
        std::filesystem::remove(stray);
        EXPECT_FALSE(strayed) << "printed to " << stray;
        ClosePreview();
    }
    ExitCleanly(false);
}

// The range chosen in the print dialog prints exactly those pages, wherever the dialog comes from:
// File > Print, the previews' Print buttons, the Print buttons of the Print Mode and Dot Sheets tools
// (Print Mode's dialog proposes the tool's range). Each printed page is the page of that number
// printed with All Pages; a range past the last page prints up to the last, and one typed from its
// last page to its first the pages between its ends. A range of no page the printout has prints
// nothing, and a message says so.
TEST_F(Printing, TheRangeChosenInTheDialogPrintsExactlyThosePages)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());
    run->WaitIdle();
    ASSERT_NO_FATAL_FAILURE(AddSetsUpTo(4));
    const auto pageCount = [](const std::string& pdf)
    {
        const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>/dev/null");
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
    };
    // A chart is a picture, a dot sheet text.
    const auto chart = [&](const std::string& pdf, int page)
    {
        const std::string number = std::to_string(page);
        const std::string picture = artifacts + "/" + std::filesystem::path(pdf).stem().string() + "-" + number;
        RunCommand("pdftoppm -r 72 -f " + number + " -l " + number + " -singlefile '" + pdf + "' '" + picture + "'");
        return Image::LoadPpm(picture + ".ppm");
    };
    const auto sheet = [](const std::string& pdf, int page)
    {
        const std::string number = std::to_string(page);
        return RunCommand("pdftotext -layout -f " + number + " -l " + number + " '" + pdf + "' - 2>/dev/null");
    };
    // Prints the pages (all when none are given) through the dialog that open opens, to a file named
    // in the folder its printer proposes, where drills are saved; the file printed. (Each name starts
    // with a letter of its own, for the file chooser's completion.)
    const auto print = [&](const std::function<void()>& open, const std::string& name, const std::string& pages)
    {
        const std::string pdf = run->DocumentsFolder() + "/Drills/" + name + ".pdf";
        open();
        AnswerPrintDialog(name + ".pdf", pages);
        WaitUntilWritten(pdf);
        SaveScreen("printed-" + name);
        return pdf;
    };
    const auto key = [&](const char* keys) { return [this, keys] { desktop.Key(keys); }; };

    // ---- The charts: one page for each of the four sets ----
    const std::string charts = print(key("ctrl+p"), "all", {});
    ASSERT_EQ(pageCount(charts), 4) << "All Pages printed not every chart";
    // The charts of the wizard's drill differ only in their set's label and count ruler; the same
    // chart printed twice is the same picture.
    const auto sameChart = [&](const std::string& pdf, int page, int allPage)
    {
        const Image printed = chart(pdf, page);
        const Image whole = chart(charts, allPage);
        return !printed.Empty() && printed.Width() == whole.Width() && printed.Height() == whole.Height() &&
               printed.CountDifferent(whole, 40) < 8;
    };
    ASSERT_FALSE(sameChart(charts, 2, 3)) << "the charts of sets 2 and 3 cannot be told apart";
    const std::string third = print(key("ctrl+p"), "three", "3");
    EXPECT_EQ(pageCount(third), 1);
    EXPECT_TRUE(sameChart(third, 1, 3)) << "Pages: 3 printed another chart than the third";
    // A range past the last page prints the pages up to the last; one typed the wrong way round, the
    // pages between its ends.
    const std::string every = print(key("ctrl+p"), "every", "1-1000");
    EXPECT_EQ(pageCount(every), 4) << "Pages: 1-1000 printed not every chart";
    EXPECT_TRUE(sameChart(every, 1, 1) && sameChart(every, 4, 4)) << "Pages: 1-1000 printed other charts";
    const std::string reversed = print(key("ctrl+p"), "reversed", "3-2");
    EXPECT_EQ(pageCount(reversed), 2) << "Pages: 3-2 printed not the charts of sets 2 and 3";
    EXPECT_TRUE(sameChart(reversed, 1, 2) && sameChart(reversed, 2, 3)) << "Pages: 3-2 printed other charts";

    // A page the drill does not have: nothing is printed, and a message says so.
    desktop.Key("ctrl+p");
    const std::string none = run->DocumentsFolder() + "/Drills/nine.pdf";
    const std::size_t logBefore = run->LogText().size();
    AnswerPrintDialog("nine.pdf", "9");
    const ClientWindow message = WaitForWindow("Tremolan", 60s);
    EXPECT_NE(message.id, 0u) << "a range of no page closed the dialog as if it had printed";
    EXPECT_NE(run->LogText().find("none of the pages chosen is among pages 1 to 4", logBefore), std::string::npos)
        << "the message does not say that the drill has no page of the range";
    EXPECT_FALSE(std::filesystem::exists(none));
    if (message.id != 0)
    {
        WaitFor([&] { return desktop.Focused().id == message.id; }, 30s);
        run->WaitIdle();
        SaveScreen("nothing-printed");
        desktop.Key("Return");
        EXPECT_TRUE(WaitGone("Tremolan"));
    }

    // The preview's Print button.
    desktop.Key("ctrl+alt+p");
    ASSERT_NE(WaitForWindow(kPreview, 60s).id, 0u) << "no print preview";
    const std::string previewed = print([&] { Click("Print", kPreview); }, "pair", "2-3");
    EXPECT_EQ(pageCount(previewed), 2);
    EXPECT_TRUE(sameChart(previewed, 1, 2) && sameChart(previewed, 2, 3)) << "Pages: 2-3 printed other charts";
    ClosePreview();

    // ---- The dot sheets, a performer's on each page: from the Dot Sheets tool's Print button, after
    // its question ----
    desktop.Key("F4");
    Click("Dot Sheet Tool");
    const MapEntry format = NthOfKind("wxChoice", MainWindow().title, 0);
    desktop.Click(format.rect.CentreX(), format.rect.CentreY());
    desktop.Key("Up");
    desktop.Key("Return");
    run->WaitIdle();
    SaveScreen("single-performer");
    ScrollToolPanelTo("Save PDF");
    const auto fromTheTool = [&]
    {
        Click("Print", MainWindow().title, "myPropertiesButtonHalf");
        const ClientWindow question = WaitForWindow("Tremolan", 60s);
        ASSERT_NE(question.id, 0u) << "no question before printing dot sheets";
        WaitFor([&] { return desktop.Focused().id == question.id; }, 30s);
        run->WaitIdle();
        desktop.Key("Return");
        ASSERT_TRUE(WaitGone("Tremolan"));
    };
    const std::string sheets = print(fromTheTool, "dots", {});
    const int sheetCount = pageCount(sheets);
    ASSERT_EQ(sheetCount, 12) << "not a dot sheet for each performer";
    const std::string toolRange = print(fromTheTool, "between", "2-3");
    EXPECT_EQ(pageCount(toolRange), 2);
    EXPECT_EQ(sheet(toolRange, 1), sheet(sheets, 2));
    EXPECT_EQ(sheet(toolRange, 2), sheet(sheets, 3));
    // The dot sheets' preview's Print button.
    desktop.Key("ctrl+d");
    ASSERT_NE(WaitForWindow(kPreview, 60s).id, 0u) << "no dot sheets preview";
    const std::string last = std::to_string(sheetCount);
    const std::string lastSheet = print([&] { Click("Print", kPreview); }, "last", last);
    EXPECT_EQ(pageCount(lastSheet), 1);
    EXPECT_EQ(sheet(lastSheet, 1), sheet(sheets, sheetCount));
    ClosePreview();

    // ---- The Print Mode tool's Print button: the dialog proposes the tool's range, sets 2 to 4 once
    // the timeline's blue range marker is dragged from set 1 to set 2 ----
    ASSERT_TRUE(CloseToolByItsPane());
    const Image strip = Strip("print-range");
    const auto blue = [](Colour c) { return std::abs(c.r - 40) < 30 && std::abs(c.g - 96) < 30 && c.b > 170; };
    const Rect marker = strip.BoundsWhere(blue, {0, 0, strip.Width(), kFirstEventRowY});
    // The sets' flags (dark red, below the marker) start where their sets do.
    const auto flag = [](Colour c) { return c.r > 120 && c.g < 60 && c.b < 60; };
    const std::vector<Band> sets =
        Columns(strip, flag, {0, marker.y + marker.h, strip.Width(), kFirstEventRowY - marker.y - marker.h}, 3);
    ASSERT_FALSE(marker.Empty()) << "no range marker on the timeline";
    ASSERT_GE(sets.size(), 4u) << "not a flag for each set";
    const Rect onScreen = StripRect();
    // The range starts at the count nearest to where the pointer lets go of the marker.
    desktop.Drag(onScreen.x + marker.CentreX(), onScreen.y + marker.CentreY(), onScreen.x + sets[1].top + 2,
                 onScreen.y + marker.CentreY());
    MapEntry pages;
    EXPECT_TRUE(WaitFor([&] { return run->Find(pages, "2 - 4", MainWindow().title); }, 60s))
        << "the Print Mode tool's range is not sets 2 to 4";
    Click("Print", MainWindow().title, "myPropertiesButtonHalf");
    const ClientWindow dialog = WaitForWindow("Print", 60s);
    ASSERT_NE(dialog.id, 0u) << "the Print Mode tool's Print button opened no print dialog";
    WaitFor([&] { return desktop.Focused().id == dialog.id; }, 30s);
    run->WaitIdle();
    SaveScreen("print-mode-proposal");
    // Printed as proposed: the printer of the prints before (to a file), the file where drills are saved.
    desktop.Key("alt+p");
    EXPECT_TRUE(WaitGone("Print", 120s)) << "the print dialog stays";
    const std::string toolsRange = run->DocumentsFolder() + "/Drills/Song1.pdf";
    WaitUntilWritten(toolsRange);
    EXPECT_EQ(pageCount(toolsRange), 3);
    EXPECT_TRUE(sameChart(toolsRange, 1, 2) && sameChart(toolsRange, 2, 3) && sameChart(toolsRange, 3, 4))
        << "the Print Mode tool's range printed other charts than those of sets 2 to 4";
    ExitCleanly(true);
}

// A print that cannot be written to its file (the folder chosen for it has gone by the time Print is
// pressed) says what went wrong, not that the drill has none of the pages chosen.
TEST_F(Printing, APrintThatCannotBeWrittenSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheWizardClosed());
    const std::string folder = artifacts + "/gone";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/unwritten.pdf";
    const std::size_t logBefore = run->LogText().size();
    desktop.Key("ctrl+p");
    AnswerPrintDialog(file, {}, [&] { std::filesystem::remove_all(folder); });
    const ClientWindow message = WaitForWindow("Tremolan", 60s);
    ASSERT_NE(message.id, 0u) << "a print that could not be written closed the dialog as if it had printed";
    WaitFor([&] { return desktop.Focused().id == message.id; }, 30s);
    run->WaitIdle();
    SaveScreen("cannot-be-written");
    // The message as the program logged it.
    const std::string log = run->LogText().substr(logBefore);
    const std::size_t at = log.find("PrintJob::Report");
    ASSERT_NE(at, std::string::npos) << log;
    const std::string said = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(said.find("There was a problem printing."), std::string::npos) << said;
    EXPECT_NE(said.find("No such file or directory"), std::string::npos) << "the message does not say why: " << said;
    EXPECT_EQ(said.find("none of the pages"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(file));
    desktop.Key("Return");
    EXPECT_TRUE(WaitGone("Tremolan"));
    ExitCleanly(false);
}

// Performers deleted with their question answered Yes are gone from the screen at once, with no
// other input: from the field view and the print page (no marker, no selection left where they
// stood) and from the information panel's selection count; and the log holds no error for them.
// The wizard's band goes by every way there is: the trumpets, dragged up out of the bull pen first,
// by the Performer menu's item (and the drag's undo and redo after it bring none of them back), the
// mellophones by its key (Delete), a snare picked on the print page by the menu item there, and the
// other snare by the field view's Backspace.
class Deleting : public ShownAtOnce
{
protected:
    // Deletes the selected performers by the menu item (a path) or a key, and answers Yes.
    void DeleteSelected(const std::string& way)
    {
        const std::size_t errorsBefore = run->ErrorLines().size();
        if (way.find(" > ") != std::string::npos)
            ASSERT_TRUE(ChooseIfEnabled(way));
        else
            desktop.Key(way);
        const ClientWindow question = WaitForWindow("Tremolan", 60s);
        ASSERT_NE(question.id, 0u) << "no question before the deletion";
        WaitFor([&] { return desktop.Focused().id == question.id; }, 30s);
        desktop.Key("alt+y");
        ASSERT_TRUE(WaitGone(question.title, 30s));
        NothingSelectedAndNoErrorSince(errorsBefore);
    }

    void NothingSelectedAndNoErrorSince(std::size_t errorsBefore)
    {
        EXPECT_TRUE(WaitForReadout("# Selected: ", "# Selected: 0", 10s)) << Readout("# Selected: ");
        const std::vector<std::string> errors = run->ErrorLines();
        for (std::size_t e = errorsBefore; e < errors.size(); ++e)
            ADD_FAILURE() << "logged: " << errors[e];
    }

    // Neither a marker nor the selected look in the area of the picture.
    static void Empty(const Image& image, const Rect& area, const std::string& what)
    {
        EXPECT_EQ(image.CountWhere(Ink, area), 0) << what << ": markers drawn";
        EXPECT_EQ(image.CountWhere(SelectedRed, area), 0) << what << ": drawn selected";
    }
};

TEST_F(Deleting, DeletedPerformersLeaveTheScreenAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(FirstStartWithABand());

    // The print page: the bull pen's rows in the top left corner of the page's red frame, packed so
    // close that a row's markers are only told apart as the first band of ink; its first snare
    // picked by a click.
    desktop.Key("F4");
    const MapEntry page = Entry("DrillPanel", MainWindow().title, "DrillPanel", true);
    const auto pagePicture = [&](const std::string& name)
    {
        run->WaitIdle();
        const Image image = desktop.CaptureScreen(page.rect);
        image.SavePpm(PicturePath(name));
        return image;
    };
    const Image printed = pagePicture("print-page");
    const Rect frame = printed.BoundsWhere([](Colour c) { return c.r > 200 && c.g < 60 && c.b < 60; },
                                           {30, 0, printed.Width() - 30, printed.Height()});
    ASSERT_FALSE(frame.Empty()) << "no frame on the print page";
    const Rect pen = {frame.x + 3, frame.y + 3, frame.w / 4, frame.h / 6};
    const std::vector<Band> inkRows = Bands(printed, Ink, pen, 3);
    ASSERT_FALSE(inkRows.empty()) << "no markers on the print page";
    const Rect snareMarkers = {pen.x, inkRows[0].top, pen.w, inkRows[0].Height()};
    const auto snaresOnPage = [&](const Image& image) { return Columns(image, Ink, snareMarkers, 6); };
    const std::vector<Band> printedSnares = snaresOnPage(printed);
    ASSERT_EQ(printedSnares.size(), 2u) << "not the wizard's two snares on the print page";
    const Band& first = printedSnares[0];
    desktop.Click(page.rect.x + (first.top + first.bottom) / 2, page.rect.y + snareMarkers.CentreY());
    ASSERT_TRUE(WaitForReadout("# Selected: ", "# Selected: 1")) << Readout("# Selected: ");
    ASSERT_NO_FATAL_FAILURE(DeleteSelected("Performer > Delete Selected Performer"));
    const Image snareGone = pagePicture("snare-deleted-on-the-page");
    SaveScreen("snare-deleted-on-the-page");
    EXPECT_EQ(snaresOnPage(snareGone).size(), 1u) << "on the print page";
    Empty(snareGone, {first.top - 3, snareMarkers.y - 3, first.Height() + 6, snareMarkers.h + 6},
          "where the snare stood on the print page");

    // The field view.
    desktop.Key("F2");
    const Rect view = FieldView();
    const Image band = Picture("band");
    const std::vector<Row> rows = MarkerRows(band, {0, 0, band.Width(), band.Height()});
    ASSERT_EQ(rows.size(), 3u);
    ASSERT_EQ(rows[0].performers.size(), 1u) << "not the one snare left";
    ASSERT_EQ(rows[2].performers.size(), 6u);
    const std::size_t mellophones = rows[1].performers.size();
    // Everything above the bull pen, where the trumpets stand once dragged up.
    const Rect above = {0, 0, band.Width(), rows[0].markers.top - 30};
    Empty(band, above, "above the bull pen");

    ASSERT_NO_FATAL_FAILURE(DragTheTrumpetsUp());
    ASSERT_GT(Picture("trumpets-up").CountWhere(SelectedRed, above), 20) << "the trumpets did not go up";
    ASSERT_NO_FATAL_FAILURE(DeleteSelected("Performer > Delete Selected Performer"));
    const auto trumpetsGone = [&](const std::string& step)
    {
        SCOPED_TRACE(step);
        const Image image = Picture(step);
        Empty(image, above, "where the trumpets stood");
        EXPECT_EQ(PerformersOnRow(image, rows[0]), 1u);
        EXPECT_EQ(PerformersOnRow(image, rows[1]), mellophones);
    };
    trumpetsGone("trumpets-deleted");
    SaveScreen("trumpets-deleted");
    for (const char* key : {"ctrl+z", "ctrl+y"})
    {
        const std::size_t errorsBefore = run->ErrorLines().size();
        desktop.Key(key);
        trumpetsGone(std::string("trumpets-deleted-") + key);
        NothingSelectedAndNoErrorSince(errorsBefore);
    }

    ASSERT_NO_FATAL_FAILURE(SelectRow(view, rows[1]));
    ASSERT_NO_FATAL_FAILURE(DeleteSelected("Delete"));
    const Image noMellophones = Picture("mellophones-deleted");
    Empty(noMellophones, {0, rows[1].markers.top - 8, band.Width(), rows[1].labels.bottom - rows[1].markers.top + 12},
          "where the mellophones stood");
    EXPECT_EQ(PerformersOnRow(noMellophones, rows[0]), 1u);

    ASSERT_NO_FATAL_FAILURE(SelectRow(view, rows[0]));
    ASSERT_NO_FATAL_FAILURE(DeleteSelected("BackSpace"));
    Empty(Picture("nobody-left"), {0, 0, band.Width(), rows[2].labels.bottom + 4}, "the bull pen");

    ExitCleanly(true);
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
