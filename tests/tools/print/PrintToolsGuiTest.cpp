// The print tools through their real panels in the main window under Xvfb: Print Mode (700), Text
// Boxes (840), Arrows (841) and Dot Sheets (842), driven by posted control events and by mouse
// events on the print-layout page, with the model and the undo history checked.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/clrpicker.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/textctrl.h>

#include "drill/FieldGeometry.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "print/PageTextBoxEditor.h"
#include "ensemble/PlaybackRange.h"
#include "foundation/Bezier.h"
#include "foundation/GlobalSettings.h"
#include "widgets/HighlightTextCtrl.h"
#include "frame/PumpUntil.h"
#include "support/PdfProbe.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolFixture.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "print/DrillPanel.h"
#include "print/DrillPrintout.h"
#include "print/PrintJob.h"
#include "print/PrintRange.h"
#include "print/PrintoutDotSheet.h"
#include "tools/print/ToolPAPanel.h"
#include "tools/print/ToolPDSPanel.h"
#include "tools/print/ToolPMPanel.h"
#include "tools/print/ToolPTPanel.h"
#include "tools/print/ToolPrintArrow.h"
#include "tools/print/ToolPrintDotSheet.h"
#include "tools/print/ToolPrintMode.h"
#include "tools/print/ToolPrintTxtCtrl.h"
#include "view/Gui.h"

namespace printtools_guitest
{
using zeq::test::PumpUntil;
using zeq::test::RunPending;

// Builds a twelve-set drill with its performers in one column, puts the frame in mode 700 and
// empties the undo history, so a test starts in Print Mode with no steps recorded. Sub-tool tests
// then go through OpenFromPrintMode and work the page with Mouse and Drag, which take their pixels
// from At. Message boxes, choosers and the print dialog are answered by a ScriptedPromptService or
// a PrintJob runner, which has to be in place before the click that needs it. The drill, roster
// and settings are singletons, so several tests put back what they changed.
class PrintTools : public zeq::test::ToolFixture
{
public:
    // SetUp's loop adds only eleven sets, because one is already there after the base set-up. The
    // page ranges such as "1 - 12" rest on this number.
    static constexpr int kSets = 12;

    // The drill is built before command 700 opens Print Mode, so the panel first shows the
    // finished set list. The undo history is emptied last, which lets tests compare step counts
    // with plain numbers. A failed ASSERT leaves this method at once and skips the lines after it.
    void SetUp() override
    {
        ToolFixture::SetUp();
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        for (int s = 1; s < kSets; ++s)
            sets->AddNewSet(8, -1, true, true);
        sets->SetCurrentSetAndCount(1, 0);
        // Puts the performers in a column at x = 15, half a unit apart: 6.0, 5.5, 5.0, 4.5 and so
        // on downwards. The selection-square test depends on these places to catch exactly three
        // of them.
        for (int i = 0; i < kPerformers; ++i)
            PerformerListSingleton::Instance()
                ->GetPerformerByName(performerIds[static_cast<size_t>(i)])
                ->GetPosition() = VECTOR3(15.0f, 6.0f - 0.5f * i, 0.0f);
        GlobalSettings::Instance()->ResetPrintData();
        FrameCommand(700);
        // Converting field points to pixels and sending mouse events need a page that is really
        // laid out, so the set-up waits for the window instead of assuming that the command has
        // finished.
        ASSERT_TRUE(zeq::test::WaitUntilOnScreen(Page()));
        Page()->SetPageViewLocked(false);
        Undo().ClearAll();
        // Marks the drill as saved, so that a later false from IsSaved can only come from what the
        // test itself did.
        Undo().SetSaved(true);
    }
    void TearDown() override
    {
        ToolFixture::TearDown();
        FrameCommand(702);
    }

    static DrillPanel* Page() { return Frame()->GetPanelMain()->GetDrillPanel(); }
    static ToolSingleton* Tools() { return ToolSingleton::Instance(); }
    // Handles the event at once through ProcessEvent, then runs what the handler queued, so the
    // caller can check the model straight after. Moves that belong to a drag must pass left =
    // true, since the event carries the button state itself; a release leaves it false.
    static void Mouse(wxEventType type, const wxPoint& at, bool left = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(Page());
        event.SetPosition(at);
        event.m_leftDown = left;
        Page()->GetEventHandler()->ProcessEvent(event);
        RunPending();
    }
    // The result is in whole pixels, so a coordinate that comes back from the model can be off by
    // a fraction. That is why the tests compare positions with a tolerance. The conversion is made
    // afresh at each call and follows the page's present view.
    static wxPoint At(float x, float y) { return Page()->FieldToDevicePoint(x, y); }
    // A press, a drag through the middle and a release, in field points.
    static void Drag(float x1, float y1, float x2, float y2)
    {
        Mouse(wxEVT_LEFT_DOWN, At(x1, y1), true);
        Mouse(wxEVT_MOTION, At((x1 + x2) / 2, (y1 + y2) / 2), true);
        Mouse(wxEVT_MOTION, At(x2, y2), true);
        Mouse(wxEVT_LEFT_UP, At(x2, y2));
    }
    static void Button(wxWindow* button)
    {
        ASSERT_NE(button, nullptr);
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
        RunPending();
    }
    static void Check(mySkinCheckBox* box, bool value)
    {
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetControl()->GetId());
        event.SetEventObject(box->GetControl());
        event.SetInt(value ? 1 : 0);
        box->GetControl()->GetEventHandler()->ProcessEvent(event);
        RunPending();
    }
    // Opens a print sub-tool through its Print Mode button, as a user does.
    static void OpenFromPrintMode(int id)
    {
        // The sub-tool buttons sit on the Print Mode panel, so this works only while that tool is
        // current. A failed ASSERT here ends just this helper; the calling test carries on.
        ASSERT_EQ(Tools()->GetCurrentToolId(), ToolPrintMode::kToolId);
        ClickControl(id);
        // The tool may change only after the click has returned, so the switch is polled for.
        ASSERT_TRUE(PumpUntil([id] { return Tools()->GetCurrentToolId() == id; }));
    }
    // Gives the live list of whichever set is current at the call, not a copy, so boxes added,
    // pasted or undone show up at the next look.
    static std::list<DrillTextCtrlObj>& Boxes() { return CurrentSet()->GetSubset(-1)->GetTextCtrlList(); }
};

// ---- Print Mode ----

TEST_F(PrintTools, PrintModeShowsTheWholeDrillAndSavesItsPagesAsPdf)
{
    auto* panel = PanelAs<ToolPMPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetBeginLabel(), "Set 1");
    EXPECT_EQ(panel->GetEndLabel(), "Set 12");
    EXPECT_EQ(panel->GetPageRangeText(), "1 - 12");

    zeq::test::TempFolder folder;
    ScriptedPromptService prompts;
    // Both answers are queued before the click, because saving asks its questions while the click
    // is being handled.
    prompts.ReplyToMessage(wxOK);
    prompts.ReplyToFileChooser(folder.File("pages.pdf"));
    // Makes set 4 current, away from both ends of the range. The check near the end of the test
    // then shows that saving twelve pages puts the current set back.
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(4, 0);
    ClickOn(panel->GetControls().savePdfButton);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].message.Find("12 pages"), wxNOT_FOUND);
    EXPECT_NE(prompts.Messages()[0].message.Find("Set 1 and Set 12"), wxNOT_FOUND);
    const std::string info = zeq::test::RunPoppler("pdfinfo", "", folder.File("pages.pdf"));
    EXPECT_NE(info.find("Pages:           12"), std::string::npos) << info;

    // The yard numbers, one every five yards along the front: each a word of its own, with clear
    // space between neighbours.
    struct Word
    {
        // The corners of the word's box as pdftotext reports them, left and top first, then right
        // and bottom.
        double x1, y1, x2, y2;
        std::string text;
    };
    std::vector<Word> numbers;
    // Reads the first page only; the final "-" sends the tool's output to standard output, where
    // it can be parsed line by line.
    std::istringstream boxes(zeq::test::RunPoppler("pdftotext", "-f 1 -l 1 -bbox", folder.File("pages.pdf"), "-"));
    for (std::string line; std::getline(boxes, line);)
    {
        Word word;
        char text[64] = {};
        // Five conversions mean a complete word line; other lines of the output yield fewer and
        // are passed over. The width 63 leaves room for the terminator in text[64], and the cast
        // keeps isdigit defined for bytes above 127.
        if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%63[^<]", &word.x1,
                        &word.y1, &word.x2, &word.y2, text) == 5 &&
            std::isdigit(static_cast<unsigned char>(text[0])))
        {
            word.text = text;
            numbers.push_back(word);
        }
    }
    // The row of the tallest "50" is the yard numbers' row.
    const Word* fifty = nullptr;
    // Keeps a pointer into numbers, which stays valid because nothing is added to that vector from
    // here on. A "50" in smaller type elsewhere on the page loses to the taller one.
    for (const Word& word : numbers)
        if (word.text == "50" && (fifty == nullptr || word.y2 - word.y1 > fifty->y2 - fifty->y1))
            fifty = &word;
    ASSERT_NE(fifty, nullptr) << "no yard number 50 on the first page";
    std::vector<Word> row;
    // Top and bottom must both agree within half a point, so a number of another size that merely
    // touches the same line is left out.
    for (const Word& word : numbers)
        if (std::abs(word.y1 - fifty->y1) < 0.5 && std::abs(word.y2 - fifty->y2) < 0.5)
            row.push_back(word);
    // The order in which words appear in the output need not be their order across the page, so
    // they are sorted by left edge before neighbours are compared.
    std::sort(row.begin(), row.end(), [](const Word& a, const Word& b) { return a.x1 < b.x1; });
    std::vector<std::string> texts;
    for (const Word& word : row)
        texts.push_back(word.text);
    const std::vector<std::string> leftHalf = {"0", "5", "10", "15", "20", "25", "30", "35", "40", "45", "50"};
    // Has to be an ASSERT: the next line forms an iterator leftHalf.size() places into texts,
    // which would run past the end of a shorter row.
    ASSERT_GE(texts.size(), leftHalf.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + leftHalf.size()), leftHalf);
    for (size_t i = 1; i < row.size(); ++i)
    {
        // The distance between the two centres. With boxes from 10 to 20 and 40 to 50 it is (40 +
        // 50 - 10 - 20) / 2 = 30, so the gap of 20 passes the minimum of 0.2 * 30 = 6.
        const double spacing = (row[i].x1 + row[i].x2 - row[i - 1].x1 - row[i - 1].x2) / 2.0;
        EXPECT_GE(row[i].x1 - row[i - 1].x2, 0.2 * spacing)
            << row[i - 1].text << " and " << row[i].text << " run into each other";
    }
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetCurrentSet(), 4);
    EXPECT_EQ(Frame()->GetViewMode(), 700);
}

TEST_F(PrintTools, PrintModePrintsItsRangeThroughThePrinter)
{
    auto* panel = PanelAs<ToolPMPanel>();
    ASSERT_NE(panel, nullptr);
    int from = 0, to = 0;
    // Stands in for the print dialog: it notes the proposed pages and reports a cancel, so nothing
    // is printed. SetRunner hands back the runner it replaces. That one must be restored before
    // the test returns, because this lambda refers to the test's local variables.
    PrintJob::Runner previous = PrintJob::SetRunner([&](wxPrintDialogData& data, wxPrintout&, wxWindow*, bool,
                                                        wxPrintData&) {
        from = data.GetFromPage();
        to = data.GetToPage();
        return PrintJob::Result::Cancelled;
    });
    ClickOn(panel->GetControls().printButton);
    PrintJob::SetRunner(previous);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 12);
}

// The Print Mode tool's range (the timeline's) is the range the print dialog proposes, from its
// Print button and from the Print button of its preview; File > Print after each, and after a print
// of dot sheets, proposes every page.
TEST_F(PrintTools, ThePrintDialogProposesPrintModesRange)
{
    auto* panel = PanelAs<ToolPMPanel>();
    ASSERT_NE(panel, nullptr);
    PlaybackRange* range = print_range::Get();
    ASSERT_NE(range, nullptr);
    // Each set is a single page in this drill, so sets 3 to 5 are also pages 3 to 5. The range is
    // written straight to the model, hence the explicit refresh of the panel afterwards.
    range->SetStart(DrillLocation(3, 0, 0));
    range->SetEnd(DrillLocation(5, 0, 0));
    panel->UpdateToolDisplay();
    // The proposals for the drill's pages.
    std::vector<std::pair<int, int>> proposed;
    int sheetPrints = 0;
    PrintJob::Runner previous = PrintJob::SetRunner(
        [&](wxPrintDialogData&, wxPrintout& printout, wxWindow*, bool, wxPrintData&)
        {
            int minPage = 0, maxPage = 0, from = 0, to = 0;
            // Asks the printout itself for its range, which works the same for a direct print and
            // for one started from the preview. The type of the printout then separates drill
            // pages from dot sheets.
            printout.GetPageInfo(&minPage, &maxPage, &from, &to);
            if (dynamic_cast<DrillPrintout*>(&printout) != nullptr)
                proposed.emplace_back(from, to);
            else
                ++sheetPrints;
            return PrintJob::Result::Cancelled;
        });
    ClickOn(panel->GetControls().printButton);
    FrameCommand(wxID_PRINT);

    ClickOn(panel->GetControls().previewButton);
    wxPreviewFrame* preview = nullptr;
    // The click does not hand back the preview window, so it is looked for among the application's
    // top-level windows until it appears.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* found = dynamic_cast<wxPreviewFrame*>(window))
                    preview = found;
            return preview != nullptr;
        }));
    wxWindow* print = preview->FindWindow(wxID_PREVIEW_PRINT);
    ASSERT_NE(print, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
    click.SetEventObject(print);
    print->ProcessWindowEvent(click);
    RunPending();
    // Forces the preview shut, and the pending work is run before File > Print is tried again, so
    // that the next proposal is made with the preview closed.
    preview->Close(true);
    RunPending();
    FrameCommand(wxID_PRINT);

    ScriptedPromptService prompts;
    // Printing dot sheets asks for confirmation first; without this answer the print would not go
    // ahead.
    prompts.ReplyToMessage(wxOK);
    OpenFromPrintMode(ToolPrintDotSheet::kToolId);
    auto* sheets = PanelAs<ToolPDSPanel>();
    ASSERT_NE(sheets, nullptr);
    ClickOn(sheets->GetPrintButton());
    FrameCommand(wxID_PRINT);
    PrintJob::SetRunner(previous);
    // In order: Print button, File > Print, the preview's Print button, File > Print, and File >
    // Print after the dot sheets. The dot-sheet print itself adds no pair, as it is counted in
    // sheetPrints.
    const std::vector<std::pair<int, int>> expected {{3, 5}, {1, kSets}, {3, 5}, {1, kSets}, {1, kSets}};
    EXPECT_EQ(proposed, expected);
    EXPECT_EQ(sheetPrints, 1);
}

TEST_F(PrintTools, FitToPageColoursAndOutlineMarkTheDrillChanged)
{
    auto* panel = PanelAs<ToolPMPanel>();
    ASSERT_NE(panel, nullptr);
    FieldGeometry& field = DrillSetListSingleton::Instance()->GetFieldGeometry();
    const int type = field.GetFieldType();

    ClickControl(ToolPMPanel::kFitToPage);
    // The fitted scale depends on the kind of field: 0.1 for a custom one and 0.07 for the others.
    EXPECT_DOUBLE_EQ(CurrentSet()->GetPrintScale().x, type == FieldGeometry::kCustom ? 0.1 : 0.07);
    EXPECT_FALSE(Undo().IsSaved());
    // Fitting the page leaves the drill unsaved but cannot be undone, so the history must stay
    // empty.
    EXPECT_EQ(Undo().GetUndoCount(), 0);

    // Changes a colour first, so that the reset starts from a state that is not the default.
    Gui::GetInstance()->SetCanvasColour(411, *wxRED);
    ClickOn(panel->GetControls().resetColors);
    const int greys[4] = {110, 140, 170, 140};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(panel->GetColourPicker(i)->GetColour(), wxColour(greys[i], greys[i], greys[i])) << i;

    // The slider counts from zero and the outline from one, so position 0 gives width 1, 11 gives
    // 12 and 15 gives 16.
    for (const auto& [position, thickness] : {std::pair {0, 1}, std::pair {11, 12}, std::pair {15, 16}})
    {
        SlideTo(panel->GetControls().outlineSlider->GetId(), position);
        EXPECT_EQ(field.GetOutlineWidth(), thickness) << position;
    }
}

TEST_F(PrintTools, SetAllPageViewsKeepsEachSetsCurrentSubset)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // Splits set 3 at count 4 into subsets 0 and 1. Subset 0 is then chosen explicitly, so the
    // test knows which one must still be current after the command has gone through them both.
    sets->SplitSubsetAt(3, 4);
    sets->GetDrillSetAt(3)->SetCurrentSubset(0);
    // Gives the current set's page a scale and origin of its own; these are the values the command
    // must copy to the other pages.
    CurrentSet()->SetPrintScale(0.2, 0.2);
    CurrentSet()->SetPrintOrigin(VECTOR2(12.0f, 34.0f));
    ClickControl(ToolPMPanel::kSetAllPageViews);
    EXPECT_EQ(sets->GetDrillSetAt(3)->GetCurrentSubset(), 0);
    // Sets are numbered from 1 and subsets from 0. With set 3 split, the loops visit thirteen
    // subsets.
    for (int set = 1; set <= kSets; ++set)
        for (int subset = 0; subset < sets->GetDrillSetAt(set)->GetNumberOfSubsets(); ++subset)
        {
            EXPECT_DOUBLE_EQ(sets->GetSubset(set, subset)->GetPrintUserScale().x, 0.2) << set << "," << subset;
            EXPECT_FLOAT_EQ(sets->GetSubset(set, subset)->GetPrintOrigin().v[1], 34.0f);
        }
    EXPECT_FALSE(Undo().IsSaved());
}

TEST_F(PrintTools, UpdateHaltsMakesEveryStillSubsetAHaltAndTheHeadersNever)
{
    auto* panel = PanelAs<ToolPMPanel>();
    ASSERT_NE(panel, nullptr);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // Nobody moves anywhere: the second subset of set 3 is a page until it becomes a halt.
    sets->SplitSubsetAt(3, 4);
    panel->UpdateToolDisplay();
    // Twelve sets and the extra subset of set 3 make thirteen pages.
    EXPECT_EQ(panel->GetPageRangeText(), "1 - 13");
    for (int header : {0, 0})
    {
        // The click carries the header's index, 0, as its id. Such an event must not be taken for
        // a command: no halt may appear and the drill must stay saved.
        wxCommandEvent click(wxEVT_BUTTON, header);
        click.SetEventObject(panel->GetSectionHeader(header));
        panel->GetSectionHeader(header)->GetEventHandler()->ProcessEvent(click);
        RunPending();
    }
    EXPECT_FALSE(sets->GetSubset(3, 1)->IsHalt());
    EXPECT_TRUE(Undo().IsSaved());

    ClickControl(ToolPMPanel::kUpdateHalts);
    EXPECT_TRUE(sets->GetSubset(3, 1)->IsHalt());
    // A halt has no page of its own, so the count drops from thirteen back to twelve.
    EXPECT_EQ(panel->GetPageRangeText(), "1 - 12");
    // The drill differs from its file; no undo step is recorded.
    EXPECT_FALSE(Undo().IsSaved());
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

// ---- Text boxes ----

TEST_F(PrintTools, TheArmedDragMakesOneBoxAndASecondDragNone)
{
    OpenFromPrintMode(ToolPrintTxtCtrl::kToolId);
    auto* tool = ToolAs<ToolPrintTxtCtrl>();
    // Opening the tool arms it, so the first drag draws without a click on a button first.
    ASSERT_TRUE(tool->IsArmed());
    Drag(-4.0f, 3.0f, 2.0f, -1.0f);
    ASSERT_EQ(Boxes().size(), 1u);
    // Refers to the element inside the list, so it must not be used after the undo below has
    // removed the box.
    const DrillTextCtrlObj& box = Boxes().front();
    EXPECT_NEAR(box.GetExpandWidget().GetX1(), -4.0f, 0.1f);
    EXPECT_NEAR(box.GetExpandWidget().GetY1(), 3.0f, 0.1f);
    // A press, two moves and a release together count as one step.
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_FALSE(tool->IsArmed());
    ASSERT_TRUE(tool->HasSelection());
    EXPECT_TRUE(TextBoxControl(box)->IsShown());

    // The first box disarmed the tool, so the same gesture on an empty part of the page must leave
    // the list alone.
    Drag(-8.0f, 5.0f, -6.0f, 4.0f);
    EXPECT_EQ(Boxes().size(), 1u);
    FrameCommand(wxID_UNDO);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PrintTools, AHandleDragIsOneStepAndFontUndoRestoresFontAndSize)
{
    OpenFromPrintMode(ToolPrintTxtCtrl::kToolId);
    auto* tool = ToolAs<ToolPrintTxtCtrl>();
    Drag(-4.0f, 3.0f, 2.0f, -1.0f);
    ASSERT_EQ(Boxes().size(), 1u);
    // Drops the step that made the box, so the count below covers the handle drag alone.
    Undo().ClearAll();

    // Picks handle 907 directly on the tool instead of pressing on it, which is why only moves and
    // a release follow.
    tool->SetCurrentSelection(&Boxes().front(), 907);
    Mouse(wxEVT_MOTION, At(4.0f, -2.0f), true);
    Mouse(wxEVT_MOTION, At(5.0f, -3.0f), true);
    Mouse(wxEVT_LEFT_UP, At(5.0f, -3.0f));
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    // The left edge stays at -4 and the right edge follows the handle to 5, so the width is 5 -
    // (-4) = 9.
    EXPECT_NEAR(Boxes().front().GetExpandWidget().GetWidth(), 9.0, 0.2);

    ScriptedPromptService prompts;
    // Font and size are copied before the change, because the box they came from is altered in
    // place.
    const wxFont before = Boxes().front().GetFont();
    const float sizeBefore = Boxes().front().GetFontFieldSize();
    prompts.ReplyToFontChooser(wxFont(wxSize(0, 30), wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD));
    tool->SetCurrentSelection(&Boxes().front(), 0);
    ClickControl(ToolPTPanel::kChooseFont);
    EXPECT_NEAR(Boxes().front().GetFont().GetPixelSize().y, 30, 1);
    EXPECT_NE(Boxes().front().GetFontFieldSize(), sizeBefore);
    // One undo has to bring back both the font and its size on the field, as the two were changed
    // by a single command.
    FrameCommand(wxID_UNDO);
    EXPECT_EQ(Boxes().front().GetFont().GetPixelSize().y, before.GetPixelSize().y);
    EXPECT_EQ(Boxes().front().GetFont().GetStyle(), before.GetStyle());
    EXPECT_FLOAT_EQ(Boxes().front().GetFontFieldSize(), sizeBefore);
}

TEST_F(PrintTools, PasteToAllPagesAddsOneBoxPerOtherPageInOneStep)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // Replaces the fixture's drill with a small one: set 1 with one subset and set 2 split in two,
    // three pages in all. Set 1 is made current so that the box is drawn on the first page.
    sets->ClearSetList();
    sets->AddNewSet(8, -1, true, true);
    sets->AddNewSet(8, -1, true, true);
    sets->SplitSubsetAt(2, 4);
    ASSERT_EQ(sets->GetTotalNumberOfSubsets(), 3);
    sets->SetCurrentSetAndCount(1, 0);
    OpenFromPrintMode(ToolPrintTxtCtrl::kToolId);
    Drag(-4.0f, 3.0f, 2.0f, -1.0f);
    ASSERT_EQ(Boxes().size(), 1u);
    TextBoxControl(Boxes().front())->ChangeValue("Company front");
    auto* panel = PanelAs<ToolPTPanel>();
    ClickControl(ToolPTPanel::kCopy);
    EXPECT_TRUE(panel->GetButton(ToolPTPanel::kPasteToAll)->IsEnabled());
    // Drawing the box has already recorded a step, so the paste is measured against the count at
    // this point.
    const int steps = Undo().GetUndoCount();
    ClickControl(ToolPTPanel::kPasteToAll);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    // The page the box was copied from is skipped; otherwise it would now hold two boxes.
    EXPECT_EQ(sets->GetSubset(1, 0)->GetTextCtrlList().size(), 1u);
    // These two are ASSERTs because front() on an empty list is undefined.
    ASSERT_EQ(sets->GetSubset(2, 0)->GetTextCtrlList().size(), 1u);
    ASSERT_EQ(sets->GetSubset(2, 1)->GetTextCtrlList().size(), 1u);
    EXPECT_EQ(sets->GetSubset(2, 1)->GetTextCtrlList().front().GetText(), "Company front");
    FrameCommand(wxID_UNDO);
    EXPECT_TRUE(sets->GetSubset(2, 0)->GetTextCtrlList().empty());
    EXPECT_TRUE(sets->GetSubset(2, 1)->GetTextCtrlList().empty());
    EXPECT_EQ(sets->GetSubset(1, 0)->GetTextCtrlList().size(), 1u);
}

TEST_F(PrintTools, DeleteAndUndoBringTheTextBack)
{
    OpenFromPrintMode(ToolPrintTxtCtrl::kToolId);
    auto* tool = ToolAs<ToolPrintTxtCtrl>();
    Drag(-4.0f, 3.0f, 2.0f, -1.0f);
    ASSERT_EQ(Boxes().size(), 1u);
    TextBoxControl(Boxes().front())->ChangeValue("Hold 8");
    tool->SetCurrentSelection(&Boxes().front(), 0);
    const int steps = Undo().GetUndoCount();
    ClickControl(wxID_DELETE);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    // Nothing selected: Delete removes nothing and records nothing.
    ClickControl(wxID_DELETE);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    // The Delete that found nothing recorded no step, so a single undo reaches the real deletion.
    FrameCommand(wxID_UNDO);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().GetText(), "Hold 8");
}

// A drag on the page ends where the button is released, though the last move handled stops short
// of it (a busy machine delivers moves late or merged): the selection square and an arrow's head.
TEST_F(PrintTools, APageDragEndsWhereTheButtonIsReleased)
{
    // The square's last move covers nobody; the release covers the three top performers.
    PerformerListSingleton::Instance()->ClearSelection();
    // The performers stand at x = 15, so a square that stops at x = 14 holds none. Released at
    // (16, 4.8) it takes in those at y = 6.0, 5.5 and 5.0 and leaves out the next at 4.5.
    Mouse(wxEVT_LEFT_DOWN, At(13.0f, 7.2f), true);
    Mouse(wxEVT_MOTION, At(14.0f, 6.5f), true);
    Mouse(wxEVT_LEFT_UP, At(16.0f, 4.8f));
    EXPECT_EQ(PerformerListSingleton::Instance()->GetSelectedCount(), 3) << "the square ended at its last move";

    OpenFromPrintMode(ToolPrintArrow::kToolId);
    Mouse(wxEVT_LEFT_DOWN, At(-3.0f, -2.0f), true);
    Mouse(wxEVT_MOTION, At(0.0f, 0.0f), true);
    Mouse(wxEVT_LEFT_UP, At(4.0f, 2.0f));
    ASSERT_EQ(CurrentSet()->GetPrintArrows().size(), 1u);
    // Node 0 is the tail and node 1 the head. A head near (0, 0) would mean that the release
    // position was ignored.
    const VECTOR3* head = CurrentSet()->GetPrintArrows()[0]->GetNodePosition(1);
    EXPECT_NEAR(head->v[0], 4.0f, 0.05f) << "the arrow ends at the drag's last move";
    EXPECT_NEAR(head->v[1], 2.0f, 0.05f);
}

// ---- Arrows ----

TEST_F(PrintTools, AnArrowIsDrawnUndoneAndRedone)
{
    OpenFromPrintMode(ToolPrintArrow::kToolId);
    auto* tool = ToolAs<ToolPrintArrow>();
    ASSERT_TRUE(tool->IsArmed());
    Drag(-3.0f, -2.0f, 4.0f, 2.0f);
    auto& arrows = CurrentSet()->GetPrintArrows();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(arrows[0]->GetNodePosition(0)->v[0], -3.0f, 0.05f);
    EXPECT_NEAR(arrows[0]->GetNodePosition(1)->v[0], 4.0f, 0.05f);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_FALSE(tool->IsArmed());
    // A second drag draws nothing until New Arrow.
    Drag(-6.0f, -4.0f, -5.0f, -4.0f);
    EXPECT_EQ(CurrentSet()->GetPrintArrows().size(), 1u);
    FrameCommand(wxID_UNDO);
    EXPECT_TRUE(CurrentSet()->GetPrintArrows().empty());
    FrameCommand(wxID_REDO);
    EXPECT_EQ(CurrentSet()->GetPrintArrows().size(), 1u);
}

TEST_F(PrintTools, ANodeDragIsOneStepAndDeleteAfterUndoDoesNothing)
{
    OpenFromPrintMode(ToolPrintArrow::kToolId);
    Drag(-3.0f, -2.0f, 4.0f, 2.0f);
    ASSERT_EQ(CurrentSet()->GetPrintArrows().size(), 1u);
    Undo().ClearAll();
    // Pressing the head picks it; the drag moves it; one step.
    Drag(4.0f, 2.0f, 6.0f, 3.0f);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    auto arrow = CurrentSet()->GetPrintArrows()[0];
    EXPECT_NEAR(arrow->GetNodePosition(1)->v[0], 6.0f, 0.05f);
    // Only the picked node may move; the tail stays where the arrow was first drawn.
    EXPECT_NEAR(arrow->GetNodePosition(0)->v[0], -3.0f, 0.05f);
    FrameCommand(wxID_UNDO);
    EXPECT_NEAR(CurrentSet()->GetPrintArrows()[0]->GetNodePosition(1)->v[0], 4.0f, 0.05f);
    // The subset's arrows are copies now: the held arrow is not among them.
    const int steps = Undo().GetUndoCount();
    ClickControl(wxID_DELETE);
    EXPECT_EQ(CurrentSet()->GetPrintArrows().size(), 1u);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(PrintTools, DeleteRemovesTheArrowJustDrawn)
{
    OpenFromPrintMode(ToolPrintArrow::kToolId);
    Drag(-3.0f, -2.0f, 4.0f, 2.0f);
    // The new arrow is still selected after its drag, so Delete works without picking it first.
    ClickControl(wxID_DELETE);
    EXPECT_TRUE(CurrentSet()->GetPrintArrows().empty());
    // Drawing and deleting are separate steps, so the undo that follows takes back the deletion
    // and leaves the arrow drawn.
    EXPECT_EQ(Undo().GetUndoCount(), 2);
    FrameCommand(wxID_UNDO);
    EXPECT_EQ(CurrentSet()->GetPrintArrows().size(), 1u);
    ClickControl(ToolPAPanel::kNewArrow);
    EXPECT_TRUE(ToolAs<ToolPrintArrow>()->IsArmed());
}

// ---- Dot sheets ----

class DotSheetTool : public PrintTools
{
public:
    // Fixes the settings that decide the number of pages and the type size before the tool is
    // opened, so the panel starts from known values: format 0, size 12 and the whole roster.
    void SetUp() override
    {
        PrintTools::SetUp();
        GlobalSettings* settings = GlobalSettings::Instance();
        settings->SetDotSheetFormat(0);
        settings->SetDotSheetFontSize(12);
        settings->SetDotSheetPerformers(0);
        settings->SetMergeSubsetHalts(false);
        OpenFromPrintMode(ToolPrintDotSheet::kToolId);
    }
    static ToolPDSPanel* Panel() { return PanelAs<ToolPDSPanel>(); }
};

TEST_F(DotSheetTool, FormatsSetTheirFontSizesAndShortForms)
{
    ToolPDSPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // Format 0 gives each performer a page. Format 3 below puts four on a page, so twelve
    // performers need three.
    EXPECT_EQ(panel->GetLastPage(), kPerformers);
    Choose(panel->GetFormatChoice(), 3, wxEVT_CHOICE);
    EXPECT_EQ(GlobalSettings::Instance()->GetDotSheetFontSize(), 9);
    EXPECT_EQ(panel->GetFontSpin()->GetValue(), 9);
    EXPECT_EQ(panel->GetFontSlider()->GetValue(), 4);
    EXPECT_FALSE(panel->GetShortFormsCheck()->GetControl()->IsEnabled());
    EXPECT_EQ(panel->GetLastPage(), 3);
    Choose(panel->GetFormatChoice(), 1, wxEVT_CHOICE);
    EXPECT_EQ(GlobalSettings::Instance()->GetDotSheetFontSize(), 12);
    EXPECT_TRUE(panel->GetShortFormsCheck()->GetControl()->IsEnabled());
}

TEST_F(DotSheetTool, ANarrowerRangeMovesThePageToTheLastOne)
{
    ToolPDSPanel* panel = Panel();
    Choose(panel->GetFormatChoice(), 0, wxEVT_CHOICE);
    // Page 9 exists among the twelve of format 0 but not among the six of format 2, which forces
    // the correction checked below.
    TypeInt(ToolPDSPanel::kPageSpin, 9);
    EXPECT_EQ(panel->GetPage(), 9);
    // The slider counts from zero while the spin box and the preview count from one.
    EXPECT_EQ(panel->GetPageSlider()->GetValue(), 8);
    EXPECT_EQ(panel->GetPreviewHandler()->GetPage(), 9);
    Choose(panel->GetFormatChoice(), 2, wxEVT_CHOICE);
    // Halves of twelve performers: six pages.
    EXPECT_EQ(panel->GetLastPage(), 6);
    EXPECT_EQ(panel->GetPage(), 6);
    EXPECT_EQ(panel->GetPageCountText(), "/ 6");
    EXPECT_EQ(panel->GetPageSpin()->GetMax(), 6);
    EXPECT_EQ(panel->GetPreviewHandler()->GetPage(), 6);
}

TEST_F(DotSheetTool, TheConfirmationCountsPeopleAndProps)
{
    ToolPDSPanel* panel = Panel();
    wxString count, detail;
    panel->GetConfirmationTexts(count, detail);
    EXPECT_EQ(count, wxString::Format("ALL %d Performers", kPerformers));
    EXPECT_EQ(detail, wxString::Format("%d People", kPerformers));
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->GetPerformerByName(performerIds[0])->SetIsProp(true);
    // Value 1 limits the sheets to the selected performers, where 0 takes them all.
    GlobalSettings::Instance()->SetDotSheetPerformers(1);
    roster->ClearSelection();
    for (int i = 0; i < 3; ++i)
        roster->AddToSelection(performerIds[static_cast<size_t>(i)], false);
    panel->GetConfirmationTexts(count, detail);
    EXPECT_EQ(count, "3 SELECTED Performers");
    // One of the three selected was made a prop above, which leaves two people; a single prop is
    // named in the singular.
    EXPECT_EQ(detail, "2 People and 1 Prop");
    // Puts the selection, the setting and the prop mark back, since they live in singletons.
    // EXPECT does not stop a test, so a failed comparison above still reaches these lines.
    roster->ClearSelection();
    GlobalSettings::Instance()->SetDotSheetPerformers(0);
    roster->GetPerformerByName(performerIds[0])->SetIsProp(false);
}

TEST_F(DotSheetTool, ThePageIgnoresEditingWhileThePreviewIsShown)
{
    const size_t arrows = CurrentSet()->GetPrintArrows().size();
    const VECTOR2 origin = CurrentSet()->GetPrintOrigin();
    // The same drag draws an arrow when the arrow tool is open, so here it shows that the preview
    // keeps the page from reacting.
    Drag(-3.0f, -2.0f, 4.0f, 2.0f);
    EXPECT_EQ(CurrentSet()->GetPrintArrows().size(), arrows);
    EXPECT_EQ(CurrentSet()->GetPrintOrigin().v[0], origin.v[0]);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(DotSheetTool, ThePagesNotesBoxStaysHiddenUnderThePreview)
{
    HighlightTextCtrl* notes = Page()->GetNotesTextCtrl();
    ASSERT_NE(notes, nullptr);
    EXPECT_FALSE(notes->IsShown());
    // A drawing of the page before the preview took its place showed the box again.
    Page()->ShowNotesTextCtrl(true);
    Page()->Refresh(true);
    // Update paints at once instead of waiting for the next paint event, so the page has its
    // chance to show the box before the check.
    Page()->Update();
    EXPECT_TRUE(PumpUntil([notes] { return !notes->IsShown(); })) << "the notes box shows over the dot sheets";
}

TEST_F(DotSheetTool, SavePdfWritesPortraitPagesThatNameTheirPerformers)
{
    ToolPDSPanel* panel = Panel();
    Choose(panel->GetFormatChoice(), 2, wxEVT_CHOICE);
    zeq::test::TempFolder folder;
    ScriptedPromptService prompts;
    prompts.ReplyToMessage(wxOK);
    // The name is given without an extension; the tool has to add ".pdf" itself, as the path below
    // expects.
    prompts.ReplyToFileChooser(folder.File("sheets"));
    ClickOn(panel->GetSavePdfButton());
    const wxString path = folder.File("sheets.pdf");
    ASSERT_TRUE(wxFileExists(path));
    const std::string info = zeq::test::RunPoppler("pdfinfo", "", path);
    EXPECT_NE(info.find("Pages:           6"), std::string::npos) << info;
    // Letter paper upright: 8.5 by 11 inches at 72 points to the inch.
    EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    const auto& pages = panel->GetPrintout()->GetPages();
    ASSERT_EQ(pages.size(), 6u);
    for (int page = 1; page <= 6; ++page)
    {
        const std::string text = zeq::test::RunPoppler(
            "pdftotext", "-f " + std::to_string(page) + " -l " + std::to_string(page), path, "-");
        // PDF pages count from 1 and the printout's list from 0. The printout says which
        // performers belong on each page, so the test does not repeat the layout rule.
        for (const DotSheetEntry& entry : pages[static_cast<size_t>(page - 1)])
        {
            const std::string tag = roster->GetPerformerByName(entry.performer)->GetTag();
            EXPECT_NE(text.find("Label: " + tag), std::string::npos) << page << " " << tag;
        }
    }
    // The sheets are written upright, but the stored print settings, which the drill's pages use,
    // must remain landscape.
    EXPECT_EQ(GlobalSettings::Instance()->GetPrintData().GetOrientation(), wxLANDSCAPE);
}

TEST_F(DotSheetTool, PrintingUsesPortraitAndKeepsTheStoredOrientation)
{
    ToolPDSPanel* panel = Panel();
    ScriptedPromptService prompts;
    prompts.ReplyToMessage(wxOK);
    // Starts with the wrong answer, so the portrait check cannot pass if the runner is never
    // called.
    wxPrintOrientation used = wxLANDSCAPE;
    wxString proposedFile;
    PrintJob::Runner previous = PrintJob::SetRunner([&](wxPrintDialogData& data, wxPrintout&, wxWindow*, bool,
                                                        wxPrintData& chosen) {
        used = data.GetPrintData().GetOrientation();
        proposedFile = data.GetPrintData().GetFilename();
        // Hands the portrait data back as a finished print does. This is the way the orientation
        // could leak into the stored settings, which the check after the print rules out.
        chosen = data.GetPrintData();
        return PrintJob::Result::Printed;
    });
    ClickOn(panel->GetPrintButton());
    PrintJob::SetRunner(previous);
    EXPECT_EQ(used, wxPORTRAIT);
    EXPECT_EQ(GlobalSettings::Instance()->GetPrintData().GetOrientation(), wxLANDSCAPE);
    // Printed to a file, the sheets go where drills are saved, named as Save PDF names them.
    const wxFileName proposed(proposedFile);
    // Both sides go through wxFileName, so a separator at the end of the stored folder makes no
    // difference.
    EXPECT_EQ(proposed.GetPath().ToStdString(),
              wxFileName::DirName(GlobalSettings::Instance()->GetLastDrillDirectory()).GetPath().ToStdString());
    EXPECT_TRUE(proposed.GetFullName().EndsWith("_DotSheets.pdf")) << proposedFile;
}

TEST_F(DotSheetTool, DrawnRowsFollowTheRulesOfTheSheet)
{
    PrintoutDotSheet* printout = Panel()->GetPrintout();
    // The bitmap has the proportions of upright letter paper, 100 pixels to the inch.
    wxBitmap bitmap(850, 1100);
    wxMemoryDC dc(bitmap);
    const wxColour grey(110, 110, 110);
    for (bool allBlack : {false, true})
    {
        GlobalSettings::Instance()->SetAllTextBlack(allBlack);
        printout->DrawDotSheet(dc, 1, 0);
        // The texts of each row, by their line.
        std::map<int, std::vector<PrintoutDotSheet::DrawnText>> rows;
        // Texts of one line share exactly the same y, and the map keeps its keys in order, so the
        // rows come out from top to bottom.
        for (const auto& text : printout->GetDrawnTexts())
            rows[text.at.y].push_back(text);
        // Title, printed-on and heading lines, then one line per set.
        ASSERT_EQ(rows.size(), 3u + kSets);
        std::vector<std::vector<PrintoutDotSheet::DrawnText>> lines;
        for (auto& [y, texts] : rows)
            lines.push_back(texts);
        // Indexes 0 to 2 are the heading lines, so 3 is set 1, 4 is set 2 and the last is set 12.
        const auto& first = lines[3];
        const auto& middle = lines[4];
        const auto& last = lines.back();
        // Set label, two positions, counts in (not on the first row), counts out and step size
        // (not on the last set).
        EXPECT_EQ(last.size(), middle.size() - 2);
        EXPECT_EQ(first[0].text, "1");
        EXPECT_EQ(last[0].text, "12");
        // The first row is never grey; later rows repeat the spot (or have none) and are grey,
        // unless all text is black.
        EXPECT_NE(first[1].colour, grey);
        // Index 1 is the first position text. With allBlack false the comparison must be true, so
        // the text is grey; with allBlack true it must be false.
        EXPECT_EQ(middle[1].colour == grey, !allBlack);
        EXPECT_EQ(last[1].colour == grey, !allBlack);
    }
    // The setting is shared by the whole program and the loop leaves it on, so it is switched off
    // again for later tests.
    GlobalSettings::Instance()->SetAllTextBlack(false);
}
} // namespace printtools_guitest
