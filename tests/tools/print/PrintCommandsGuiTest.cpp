// The print commands of the main window under Xvfb: Print through a printer stand-in that renders
// the pages into memory, the print preview, and Print to PDF read back with poppler: page count,
// page size, header texts, the range checks, refused files and folders, and Abort.
#include <filesystem>
#include <fstream>
#include <set>

#include <cairo.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/print.h>

#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "foundation/GlobalSettings.h"
#include "support/PdfProbe.h"
#include "tools/ToolFixture.h"
#include "print/DrillPanel.h"
#include "print/DrillPrintout.h"
#include "print/PdfExport.h"
#include "print/PrintJob.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace printcommands_guitest
{
using zeq::test::PumpUntil;
using zeq::test::RunPending;

// Progress windows that report Cancel at one update.
class CancellingPrompts : public ScriptedPromptService
{
public:
    int cancelAt = -1;
    int updates = 0;
    std::unique_ptr<PromptProgress> StartProgress(const PromptProgressRequest& request) override
    {
        ScriptedPromptService::StartProgress(request);
        class Progress : public PromptProgress
        {
        public:
            explicit Progress(CancellingPrompts* owner) : owner(owner) {}
            bool Update(int, const wxString&) override { return owner->updates++ != owner->cancelAt; }
            void Hide() override {}

        private:
            CancellingPrompts* owner;
        };
        return std::make_unique<Progress>(this);
    }
};

class PrintCommands : public zeq::test::ToolFixture
{
public:
    static constexpr int kSets = 12;

    // File > Print with the print dialog answered by a printer whose context is that size, its
    // paper rectangle paper and its origin moved to origin (with a background, cleared to it
    // first): the first page as printed. The dialog is then cancelled.
    wxImage PrintFirstPage(const wxSize& context, const wxRect& paper, const wxPoint& origin,
                           const wxBrush* background = nullptr)
    {
        wxImage printed;
        PrintJob::Runner previous = PrintJob::SetRunner([&](wxPrintDialogData&, wxPrintout& printout, wxWindow*, bool,
                                                            wxPrintData&) {
            wxBitmap bitmap(context.x, context.y);
            {
                wxMemoryDC memory(bitmap);
                if (background != nullptr)
                {
                    memory.SetBackground(*background);
                    memory.Clear();
                }
                if (origin != wxPoint(0, 0))
                {
                    auto* cairo = static_cast<cairo_t*>(memory.GetImpl()->GetCairoContext());
                    EXPECT_NE(cairo, nullptr);
                    if (cairo != nullptr)
                        cairo_translate(cairo, origin.x, origin.y);
                }
                printout.SetPageSizePixels(context.x, context.y);
                printout.SetPaperRectPixels(paper);
                printout.SetPPIScreen(96, 96);
                printout.SetPPIPrinter(96, 96);
                printout.SetDC(&memory);
                EXPECT_TRUE(printout.OnPrintPage(1));
                printout.SetDC(nullptr);
            }
            printed = bitmap.ConvertToImage();
            return PrintJob::Result::Cancelled;
        });
        FrameCommand(wxID_PRINT);
        PrintJob::SetRunner(previous);
        return printed;
    }

    void SetUp() override
    {
        ToolFixture::SetUp();
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        for (int s = 1; s < kSets; ++s)
            sets->AddNewSet(8, -1, true, true);
        if (Frame()->GetProductionInfo() == nullptr)
            sets->SetProductionInfo(std::make_unique<ProductionInfo>());
        ProductionInfo* production = Frame()->GetProductionInfo();
        if (production->GetNumberOfSegments() == 0)
            production->SetNumberOfSegments(1);
        production->GetSegment(-1)->SetTitle("Opener");
        GlobalSettings::Instance()->ResetPrintData();
        Frame()->SetViewMode(702, false);
        sets->SetCurrentSetAndCount(3, 4);
        RunPending();
    }
    void TearDown() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (dynamic_cast<wxPreviewFrame*>(window) != nullptr)
                window->Close(true);
        RunPending();
        ToolFixture::TearDown();
    }
    static void ExpectWhereItWas()
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        EXPECT_EQ(sets->GetCurrentSet(), 3);
        EXPECT_EQ(sets->GetCurrentCount(), 4);
        EXPECT_EQ(Frame()->GetViewMode(), 702);
    }
    static std::string Info(const wxString& path) { return zeq::test::RunPoppler("pdfinfo", "", path); }
    // The print preview the last command opened and the pages it shows.
    static bool OpenPreview(wxPreviewFrame*& preview, wxPrintPreviewBase*& pages)
    {
        preview = nullptr;
        pages = nullptr;
        if (!PumpUntil([&] {
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* found = dynamic_cast<wxPreviewFrame*>(window))
                        preview = found;
                return preview != nullptr;
            }))
            return false;
        for (wxWindow* child : preview->GetChildren())
            if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
                pages = bar->GetPrintPreview();
        return pages != nullptr;
    }
    static std::string PageText(const wxString& path, int page)
    {
        return zeq::test::RunPoppler("pdftotext", "-layout -f " + std::to_string(page) + " -l " + std::to_string(page),
                                     path, "-");
    }
};

TEST_F(PrintCommands, PrintToPdfWritesOneLandscapeLetterPagePerStop)
{
    zeq::test::TempFolder folder;
    ScriptedPromptService prompts;
    prompts.ReplyToFileChooser(folder.File("show"));
    FrameCommand(331);
    const wxString path = folder.File("show.pdf");
    ASSERT_TRUE(wxFileExists(path));
    ASSERT_EQ(prompts.FileRequests().size(), 1u);
    EXPECT_EQ(prompts.FileRequests()[0].file, "Opener.pdf");
    const std::string info = Info(path);
    EXPECT_NE(info.find("Pages:           12"), std::string::npos) << info;
    EXPECT_NE(info.find("792 x 612 pts"), std::string::npos) << info;
    for (int page = 1; page <= kSets; ++page)
    {
        const std::string text = PageText(path, page);
        EXPECT_NE(text.find("Opener"), std::string::npos) << page;
        EXPECT_NE(text.find("Printed on:"), std::string::npos) << page;
        EXPECT_NE(text.find("Set " + std::to_string(page)), std::string::npos) << page;
    }
    EXPECT_TRUE(prompts.Messages().empty());
    ExpectWhereItWas();
    // No temporary file is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(folder.Path().utf8_str())))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

// Sets added after the last one (Drill > Add) show the field on their pages as the set before them
// does: performers standing at the field's corners and centre are all on the printed pages.
TEST_F(PrintCommands, AddedSetsPrintTheWholeFieldAsTheSetBeforeThem)
{
    // A drill of one set, whose page shows the whole field as a new drill's does.
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->ClearSetList();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    DrillPanel* page = Frame()->GetPanelMain()->GetDrillPanel();
    page->SetDrillSet(1);
    sets->GetDrillSetAt(1)->SetPrintScale(0.07, 0.07);
    // Laid out as a new drill's page is, whatever page an earlier print of the fixture drew last.
    page->SetPageSize(wxSize(800, 600));
    page->ResetPageView();
    const VECTOR2 half = Gui::GetInstance()->GetFieldSize();
    const float x = half.v[0] - 0.5f;
    const float y = half.v[1] - 0.5f;
    const std::vector<VECTOR3> spots = {{-x, -y, 0.0f}, {x, -y, 0.0f}, {-x, y, 0.0f}, {x, y, 0.0f}, {0.0f, 0.0f, 0.0f}};
    std::vector<std::shared_ptr<Performer>> placed;
    for (std::size_t i = 0; i < spots.size(); ++i)
    {
        placed.push_back(PerformerListSingleton::Instance()->GetPerformerByName(performerIds[i]));
        placed.back()->SetTag("Q" + std::to_string(i + 1));
    }
    for (const int added : {2, 3})
    {
        FrameCommand(zeq::command_id::kAddSet);
        ASSERT_EQ(sets->GetNumberOfSets(), added);
    }
    for (int set = 1; set <= 3; ++set)
        for (std::size_t i = 0; i < spots.size(); ++i)
            placed[i]->SetPositionFromVector(spots[i], set, 0);

    zeq::test::TempFolder folder;
    ScriptedPromptService prompts;
    prompts.ReplyToFileChooser(folder.File("added"));
    FrameCommand(331);
    const wxString path = folder.File("added.pdf");
    ASSERT_TRUE(wxFileExists(path));
    for (int number = 1; number <= 3; ++number)
    {
        const std::string words = zeq::test::RunPoppler(
            "pdftotext", "-bbox -f " + std::to_string(number) + " -l " + std::to_string(number), path, "-");
        for (const auto& performer : placed)
        {
            // A label beyond the paper is no word of the page.
            zeq::test::PdfWord word;
            EXPECT_TRUE(zeq::test::FindPdfWord(words, performer->GetTag(), word) && word.xMin >= 0.0 &&
                        word.xMax <= 792.0 && word.yMin >= 0.0 && word.yMax <= 612.0)
                << performer->GetTag() << " is not on page " << number;
        }
    }
}

// Six sets made as Drill > Add makes them, the performers' records too, each performer tagged Qn
// and walking from x = -6 in set 5 to x = 6 in set 6; then Drill > Insert Subset at count 4 of set
// 5 makes subset 5A, in which no performer has moved yet. Its page is the sixth.
class SubsetPages : public PrintCommands
{
public:
    std::vector<std::shared_ptr<Performer>> placed;

    void MakeSubset()
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        sets->ClearSetList();
        sets->AddNewSet(8, -1, false, true);
        sets->SetCurrentSetAndCount(1, 0);
        for (int added = 2; added <= 6; ++added)
        {
            FrameCommand(zeq::command_id::kAddSet);
            ASSERT_EQ(sets->GetNumberOfSets(), added);
        }
        for (std::size_t i = 0; i < performerIds.size(); ++i)
        {
            placed.push_back(PerformerListSingleton::Instance()->GetPerformerByName(performerIds[i]));
            placed.back()->SetTag("Q" + std::to_string(i + 1));
            const float y = 5.0f - 1.0f * static_cast<float>(i);
            placed.back()->SetPositionFromVector(VECTOR3(-6.0f, y, 0.0f), 5, 0);
            placed.back()->SetPositionFromVector(VECTOR3(6.0f, y, 0.0f), 6, 0);
        }
        sets->SetCurrentSetAndCount(5, 4);
        FrameCommand(zeq::command_id::kInsertSubset);
        ASSERT_EQ(sets->GetDrillSetAt(5)->GetNumberOfSubsets(), 2);
    }
    // File > Print to PDF: the words (with their boxes) of pages first .. first + count - 1.
    static std::vector<std::string> PrintedWords(int first, int count)
    {
        zeq::test::TempFolder folder;
        ScriptedPromptService prompts;
        prompts.ReplyToFileChooser(folder.File("subset"));
        FrameCommand(331);
        const wxString path = folder.File("subset.pdf");
        EXPECT_TRUE(wxFileExists(path));
        EXPECT_NE(PageText(path, 6).find("5A"), std::string::npos) << PageText(path, 6);
        std::vector<std::string> words;
        for (int page = first; page < first + count; ++page)
            words.push_back(zeq::test::RunPoppler(
                "pdftotext", "-bbox -f " + std::to_string(page) + " -l " + std::to_string(page), path, "-"));
        return words;
    }
};

// A subset nobody has moved in yet shows every performer where it stands at the subset's first
// count, as the set pages do: halfway (count 4 of 8) from its spot of set 5 to its spot of set 6.
TEST_F(SubsetPages, AnInsertedSubsetsPageShowsEveryPerformerWhereItStands)
{
    ASSERT_NO_FATAL_FAILURE(MakeSubset());
    ASSERT_FALSE(placed[0]->HasSubset(5, 1)) << "the subset is no longer one nobody moved in";
    // The pages of set 5, subset 5A and set 6.
    const std::vector<std::string> words = PrintedWords(5, 3);
    for (const auto& performer : placed)
    {
        zeq::test::PdfWord label[3];
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(zeq::test::FindPdfWord(words[static_cast<std::size_t>(i)], performer->GetTag(), label[i]))
                << performer->GetTag() << " is not on page " << 5 + i;
        const double middle = (label[0].xMin + label[2].xMin) / 2.0;
        EXPECT_NEAR(label[1].xMin, middle, 2.0) << performer->GetTag() << " is not halfway on the page of 5A";
        EXPECT_NEAR(label[1].yMin, label[0].yMin, 2.0) << performer->GetTag();
    }
}

// Once performers have the subset (here all, as moving the whole band there gives it to them),
// its page shows its members only: Crop Selected From Subset leaves the selected ones on it,
// Remove Selected From Subset takes them off, and the undo of either puts everybody back.
TEST_F(SubsetPages, ASubsetsPageShowsOnlyThePerformersLeftInIt)
{
    ASSERT_NO_FATAL_FAILURE(MakeSubset());
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    std::unique_ptr<PerformerGroup> everybody(roster->CreateGroupOfSubset(5, 0));
    roster->AddGroupToSubset(5, 1, 4, everybody.get());
    ASSERT_TRUE(placed.back()->HasSubset(5, 1));
    const auto expectOnPage = [&](const std::set<std::size_t>& shown, const char* after)
    {
        const std::string words = PrintedWords(6, 1).front();
        for (std::size_t i = 0; i < placed.size(); ++i)
        {
            zeq::test::PdfWord label;
            EXPECT_EQ(zeq::test::FindPdfWord(words, placed[i]->GetTag(), label), shown.count(i) == 1)
                << placed[i]->GetTag() << (shown.count(i) == 1 ? " is not" : " is") << " on the page of 5A " << after;
        }
    };
    std::set<std::size_t> all;
    for (std::size_t i = 0; i < placed.size(); ++i)
        all.insert(i);
    expectOnPage(all, "with everybody in it");

    struct Case
    {
        int command;
        std::set<std::size_t> shown;
    };
    std::set<std::size_t> rest = all;
    rest.erase(0);
    rest.erase(1);
    for (const Case& cut : {Case{zeq::command_id::kCropSelectedFromSubset, {0, 1}},
                            Case{zeq::command_id::kRemoveSelectedFromSubset, rest}})
    {
        DrillSetListSingleton::Instance()->SetCurrentSetAndCount(5, 4);
        ASSERT_TRUE(roster->AddToSelection(performerIds[0], true));
        ASSERT_TRUE(roster->AddToSelection(performerIds[1], false));
        FrameCommand(cut.command);
        ASSERT_EQ(placed[0]->HasSubset(5, 1), cut.shown.count(0) == 1) << cut.command;
        expectOnPage(cut.shown, cut.command == zeq::command_id::kCropSelectedFromSubset ? "after Crop" : "after Remove");
        FrameCommand(wxID_UNDO);
        ASSERT_TRUE(placed[0]->HasSubset(5, 1) && placed[2]->HasSubset(5, 1));
        expectOnPage(all, "after the undo");
    }
}

// A portrait page is cut by its narrower paper, but its field is drawn as a landscape page's is: on
// the printer's page (as the preview renders it too) and in the PDF file.
TEST_F(PrintCommands, PortraitPagesDrawTheFieldAsLandscapeOnesDo)
{
    // The share of a page's field area that the field's grey lines and numbers cover.
    const auto fieldShare = [](const wxImage& page)
    {
        const int top = page.GetHeight() / 4;
        const int bottom = page.GetHeight() * 3 / 4;
        int grey = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < page.GetWidth(); ++x)
            {
                const int r = page.GetRed(x, y);
                grey += r > 90 && r < 200 && std::abs(r - page.GetGreen(x, y)) < 12 &&
                                std::abs(page.GetGreen(x, y) - page.GetBlue(x, y)) < 12
                            ? 1
                            : 0;
            }
        return static_cast<double>(grey) / (page.GetWidth() * (bottom - top));
    };
    zeq::test::TempFolder folder;
    for (const wxPrintOrientation orientation : {wxLANDSCAPE, wxPORTRAIT})
    {
        const bool portrait = orientation == wxPORTRAIT;
        GlobalSettings::Instance()->GetPrintData().SetOrientation(orientation);
        const wxSize paper = portrait ? wxSize(850, 1100) : wxSize(1100, 850);
        const wxImage printed = PrintFirstPage(paper, wxRect(paper), wxPoint(0, 0));
        ASSERT_TRUE(printed.IsOk());
        EXPECT_GT(fieldShare(printed), 0.05) << (portrait ? "portrait" : "landscape") << ": the printed page has no field";

        ScriptedPromptService prompts;
        const wxString name = portrait ? "upright" : "across";
        prompts.ReplyToFileChooser(folder.File(name));
        FrameCommand(331);
        const wxImage exported = zeq::test::PdfPageImage(folder.File(name + ".pdf"), 1);
        ASSERT_TRUE(exported.IsOk());
        EXPECT_EQ(exported.GetHeight() > exported.GetWidth(), portrait);
        EXPECT_GT(fieldShare(exported), 0.05) << (portrait ? "portrait" : "landscape") << ": the exported page has no field";
    }
}

TEST_F(PrintCommands, AnInvalidRangeIsRefusedWithoutAFileDialog)
{
    ScriptedPromptService prompts;
    const int stops = DrillSetListSingleton::Instance()->GetNumberOfStops();
    EXPECT_FALSE(Frame()->PrintToPdf(-1, stops));
    EXPECT_FALSE(Frame()->PrintToPdf(0, stops + 1));
    EXPECT_TRUE(prompts.FileRequests().empty());
    EXPECT_TRUE(prompts.Messages().empty());
    ExpectWhereItWas();
}

TEST_F(PrintCommands, AFileOrFolderThatCannotBeWrittenIsRefusedAndTheOldFileStays)
{
    zeq::test::TempFolder folder;
    const wxString locked = folder.File("locked");
    ASSERT_TRUE(wxMkdir(locked));
    const wxString old = folder.File("old.pdf");
    {
        std::ofstream(std::string(old.utf8_str())) << "old";
    }
    std::filesystem::permissions(std::string(old.utf8_str()), std::filesystem::perms::owner_read);
    std::filesystem::permissions(std::string(locked.utf8_str()),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    for (const wxString& target : {locked + "/new.pdf", old})
    {
        ScriptedPromptService prompts;
        prompts.ReplyToFileChooser(target);
        EXPECT_FALSE(Frame()->PrintToPdf(0, 2)) << target;
        ASSERT_EQ(prompts.Messages().size(), 1u) << target;
        EXPECT_NE(prompts.Messages()[0].message.Find("cannot be written"), wxNOT_FOUND);
    }
    EXPECT_FALSE(wxFileExists(locked + "/new.pdf"));
    EXPECT_EQ(zeq::test::ReadFileBytes(old), "old");
    std::filesystem::permissions(std::string(locked.utf8_str()), std::filesystem::perms::owner_all);
    std::filesystem::permissions(std::string(old.utf8_str()), std::filesystem::perms::owner_all);
    ExpectWhereItWas();
}

TEST_F(PrintCommands, AbortAsksAgainAndYesLeavesNoFile)
{
    zeq::test::TempFolder folder;
    {
        // No: the export goes on and writes every page.
        CancellingPrompts prompts;
        prompts.cancelAt = 2;
        prompts.ReplyToFileChooser(folder.File("kept.pdf"));
        prompts.ReplyToMessage(wxNO);
        EXPECT_TRUE(Frame()->PrintToPdf(0, kSets));
        EXPECT_EQ(prompts.Messages().size(), 1u);
        EXPECT_NE(Info(folder.File("kept.pdf")).find("Pages:           12"), std::string::npos);
    }
    {
        CancellingPrompts prompts;
        prompts.cancelAt = 3;
        prompts.ReplyToFileChooser(folder.File("dropped.pdf"));
        prompts.ReplyToMessage(wxYES);
        EXPECT_TRUE(Frame()->PrintToPdf(0, kSets));
        EXPECT_EQ(prompts.updates, 4);
    }
    EXPECT_FALSE(wxFileExists(folder.File("dropped.pdf")));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(folder.Path().utf8_str())))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    ExpectWhereItWas();
}

TEST_F(PrintCommands, ACancelledFileDialogWritesNothing)
{
    ScriptedPromptService prompts;
    prompts.ReplyToFileChooser(wxString());
    EXPECT_FALSE(Frame()->PrintToPdf(0, 1));
    EXPECT_TRUE(prompts.Messages().empty());
    ExpectWhereItWas();
}

TEST(PdfExportNames, DefaultNamesAndExtensions)
{
    EXPECT_EQ(PdfExport::SafeFileName("Opener"), "Opener");
    EXPECT_EQ(PdfExport::SafeFileName("../../etc/passwd"), "______etc_passwd");
    EXPECT_EQ(PdfExport::SafeFileName(wxString("a\tb\x01") + "c"), "a_b_c");
    EXPECT_EQ(PdfExport::SafeFileName(""), "Drill");
    EXPECT_EQ(PdfExport::WithPdfExtension("/x/show"), "/x/show.pdf");
    EXPECT_EQ(PdfExport::WithPdfExtension("/x/show.PDF"), "/x/show.PDF.pdf");
    EXPECT_EQ(PdfExport::WithPdfExtension("/x/show.pdf"), "/x/show.pdf");
}

TEST_F(PrintCommands, PrintRendersEveryStopThroughThePrinterAndRestoresTheDrill)
{
    // The second subset of set 2 is a halt: it gets no page, and page 3 shows set 2's third subset.
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->SplitSubsetAt(2, 3);
    sets->SplitSubsetAt(2, 6);
    ASSERT_EQ(sets->GetDrillSetAt(2)->GetNumberOfSubsets(), 3);
    sets->GetSubset(2, 1)->SetIsHalt(true);
    sets->SetCurrentSetAndCount(3, 4);

    std::vector<std::pair<int, int>> shown;
    int pages = 0;
    wxString proposedFile;
    PrintJob::Runner previous = PrintJob::SetRunner(
        [&](wxPrintDialogData& data, wxPrintout& printout, wxWindow*, bool prompt, wxPrintData& chosen)
        {
            EXPECT_TRUE(prompt);
            proposedFile = data.GetPrintData().GetFilename();
            int minPage = 0, maxPage = 0, from = 0, to = 0;
            printout.GetPageInfo(&minPage, &maxPage, &from, &to);
            pages = maxPage;
            wxBitmap bitmap(400, 300);
            wxMemoryDC memory(bitmap);
            printout.SetPageSizePixels(400, 300);
            printout.SetPaperRectPixels(wxRect(0, 0, 400, 300));
            printout.SetPPIScreen(96, 96);
            printout.SetPPIPrinter(96, 96);
            printout.SetDC(&memory);
            printout.SetLogicalOrigin(0, 0);
            for (int page = minPage; page <= maxPage && printout.HasPage(page); ++page)
            {
                EXPECT_TRUE(printout.OnPrintPage(page));
                int subset = 0;
                const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
                shown.emplace_back(set, subset);
            }
            printout.SetDC(nullptr);
            chosen = GlobalSettings::Instance()->GetPrintData();
            chosen.SetOrientation(wxPORTRAIT);
            return PrintJob::Result::Printed;
        });
    FrameCommand(wxID_PRINT);
    PrintJob::SetRunner(previous);

    EXPECT_EQ(pages, sets->GetTotalNumberOfSubsets() - 1);
    ASSERT_GE(shown.size(), 4u);
    EXPECT_EQ(shown[1], std::make_pair(2, 0));
    EXPECT_EQ(shown[2], std::make_pair(2, 2));
    EXPECT_EQ(GlobalSettings::Instance()->GetPrintData().GetOrientation(), wxPORTRAIT);
    ExpectWhereItWas();
    EXPECT_FALSE(Frame()->GetPanelMain()->GetDrillPanel()->IsPrinting());
    // Printed to a file, the pages go where drills are saved, named for the production.
    EXPECT_EQ(proposedFile.ToStdString(),
              wxFileName(GlobalSettings::Instance()->GetLastDrillDirectory(), "Opener.pdf")
                  .GetFullPath()
                  .ToStdString());
}

// A printer prints inside its margins. The printed page covers the paper as a printer without
// margins prints it, not squeezed into or shifted by the printable area, whichever way the printer's
// context tells its margins: a paper rectangle reaching beyond its page on every side, or (as GTK's
// does) a context the size of the paper whose origin was moved to the printable area's corner.
TEST_F(PrintCommands, APrintedPageCoversThePaperWhateverThePrintersMargins)
{
    struct Printer
    {
        const char* name;
        wxSize context;
        wxRect paper;
        wxPoint origin; // where the context's origin was moved to
    };
    const auto print = [&](const Printer& printer)
    { return PrintFirstPage(printer.context, printer.paper, printer.origin, wxRED_BRUSH); };
    const wxImage whole = print({"no margins", {400, 300}, {0, 0, 400, 300}, {0, 0}});
    ASSERT_TRUE(whole.IsOk());
    const auto different = [](const wxImage& one, const wxImage& other)
    {
        int count = 0;
        for (int y = 0; y < one.GetHeight(); ++y)
            for (int x = 0; x < one.GetWidth(); ++x)
                count += std::abs(one.GetRed(x, y) - other.GetRed(x, y)) + std::abs(one.GetGreen(x, y) - other.GetGreen(x, y)) +
                                     std::abs(one.GetBlue(x, y) - other.GetBlue(x, y)) >
                                 30
                             ? 1
                             : 0;
        return count;
    };
    for (const Printer& printer : {Printer{"paper beyond the page", {350, 250}, {-25, -25, 400, 300}, {0, 0}},
                                   Printer{"origin moved into the margins", {400, 300}, {0, 0, 400, 300}, {25, 25}}})
    {
        const wxImage printed = print(printer);
        ASSERT_TRUE(printed.IsOk());
        // What the paper shows of the page: the printable area of the context.
        const wxRect area(printer.paper.x < 0 ? -printer.paper.x : 0, printer.paper.y < 0 ? -printer.paper.y : 0,
                          printed.GetWidth(), printed.GetHeight());
        EXPECT_LT(different(printed, whole.GetSubImage(area)), printed.GetWidth() * printed.GetHeight() / 100)
            << printer.name << ": the printed page is not where the paper is";
    }
}

// The print dialog opens while the print layout is the main view's mode, with the field view still
// on screen: what the dialog uncovers there is not drawn then. Once the mode is back, the field view
// draws it, with no input to ask for it.
TEST_F(PrintCommands, TheFieldViewIsDrawnAgainWhenTheDialogsOfAPrintHaveGone)
{
    GL_Window* field = Frame()->GetPanelMain()->GetGLWindow();
    int fieldPaints = 0;
    int paints = 0;
    const auto counted = [&](wxPaintEvent& event)
    {
        ++paints;
        fieldPaints += Frame()->GetViewMode() != 700 ? 1 : 0;
        event.Skip();
    };
    field->Bind(wxEVT_PAINT, counted);
    PrintJob::Runner previous = PrintJob::SetRunner(
        [&](wxPrintDialogData&, wxPrintout&, wxWindow* parent, bool, wxPrintData&)
        {
            // A dialog over the field view comes and goes, as the print dialog and its file chooser do.
            const wxRect over =
                field->GetScreenRect().Deflate(field->GetSize().x / 4, field->GetSize().y / 4);
            auto* dialog = new wxDialog(parent, wxID_ANY, "Print", over.GetPosition(), over.GetSize());
            dialog->Show();
            EXPECT_TRUE(zeq::test::WaitUntilOnScreen(dialog));
            const int before = paints;
            dialog->Destroy();
            EXPECT_TRUE(PumpUntil([&] { return paints > before; })) << "the dialog uncovered nothing";
            return PrintJob::Result::Cancelled;
        });
    FrameCommand(wxID_PRINT);
    PrintJob::SetRunner(previous);
    fieldPaints = 0;
    EXPECT_TRUE(PumpUntil([&] { return fieldPaints > 0; }, std::chrono::seconds(3)))
        << "what the dialog uncovered stays undrawn";
    field->Unbind(wxEVT_PAINT, counted);
    ExpectWhereItWas();
}

TEST_F(PrintCommands, APrinterErrorIsReportedAndTheStoredPaperStays)
{
    ScriptedPromptService prompts;
    PrintJob::Runner previous = PrintJob::SetRunner(
        [](wxPrintDialogData&, wxPrintout&, wxWindow*, bool, wxPrintData&) { return PrintJob::Result::Failed; });
    FrameCommand(wxID_PRINT);
    PrintJob::SetRunner(previous);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_NE(prompts.Messages()[0].message.Find("There was a problem printing."), wxNOT_FOUND);
    EXPECT_EQ(GlobalSettings::Instance()->GetPrintData().GetOrientation(), wxLANDSCAPE);
    ExpectWhereItWas();
}

// A print whose dialog was answered with Print but that drew no page (none of the pages chosen is
// the printout's) is reported with the printout's pages, whether File > Print or the Print button of
// a preview started it, and the stored paper stays.
TEST_F(PrintCommands, APrintOfNoPageIsReportedWhereverItStarted)
{
    ScriptedPromptService prompts;
    std::vector<int> lastPages;
    PrintJob::Runner previous = PrintJob::SetRunner(
        [&](wxPrintDialogData&, wxPrintout& printout, wxWindow*, bool prompt, wxPrintData&)
        {
            EXPECT_TRUE(prompt);
            int minPage = 0, maxPage = 0, from = 0, to = 0;
            printout.GetPageInfo(&minPage, &maxPage, &from, &to);
            lastPages.push_back(maxPage);
            return PrintJob::Result::NothingPrinted;
        });
    const auto printFromPreview = [&](int command)
    {
        FrameCommand(command);
        wxPreviewFrame* preview = nullptr;
        wxPrintPreviewBase* pages = nullptr;
        ASSERT_TRUE(OpenPreview(preview, pages));
        wxWindow* button = preview->FindWindow(wxID_PREVIEW_PRINT);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, wxID_PREVIEW_PRINT);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        RunPending();
        preview->Close(true);
        RunPending();
    };
    const struct
    {
        const char* start;
        std::function<void()> print;
    } starts[] = {{"File > Print", [] { FrameCommand(wxID_PRINT); }},
                  {"the preview's Print button", [&] { printFromPreview(wxID_PREVIEW); }},
                  {"the dot sheets preview's Print button",
                   [&] { printFromPreview(zeq::command_id::kPreviewDotSheets); }}};
    for (const auto& start : starts)
    {
        const std::size_t before = prompts.Messages().size();
        start.print();
        ASSERT_EQ(lastPages.size(), static_cast<std::size_t>(&start - starts + 1)) << start.start << " did not print";
        ASSERT_EQ(prompts.Messages().size(), before + 1) << start.start;
        const wxString message = prompts.Messages().back().message;
        EXPECT_NE(message.Find("Nothing was printed"), wxNOT_FOUND) << start.start << ": " << message;
        EXPECT_NE(message.Find(wxString::Format("pages 1 to %d.", lastPages.back())), wxNOT_FOUND)
            << start.start << ": " << message;
    }
    PrintJob::SetRunner(previous);
    EXPECT_EQ(lastPages.front(), kSets);
    EXPECT_EQ(GlobalSettings::Instance()->GetPrintData().GetOrientation(), wxLANDSCAPE);
    ExpectWhereItWas();
}

// A preview's Print button opens the print dialog on the preview's print data: its print-to-file
// printer proposes a file named for the production where drills are saved, as File > Print does,
// for the drill's pages and for the dot sheets.
TEST_F(PrintCommands, APreviewPrintsToAFileWhereDrillsAreSaved)
{
    const struct
    {
        int command;
        const char* file;
    } previews[] = {{wxID_PREVIEW, "Opener.pdf"}, {zeq::command_id::kPreviewDotSheets, "Opener_DotSheets.pdf"}};
    for (const auto& shown : previews)
    {
        FrameCommand(shown.command);
        wxPreviewFrame* preview = nullptr;
        wxPrintPreviewBase* pages = nullptr;
        ASSERT_TRUE(OpenPreview(preview, pages)) << shown.file;
        EXPECT_EQ(pages->GetPrintDialogData().GetPrintData().GetFilename().ToStdString(),
                  wxFileName(GlobalSettings::Instance()->GetLastDrillDirectory(), shown.file).GetFullPath().ToStdString());
        preview->Close(true);
        RunPending();
    }
}

TEST(DrillPrintoutBitmap, WidePagesAreHalvedUntilTheyFit)
{
    EXPECT_EQ(DrillPrintout::BitmapSizeFor(wxSize(4400, 3400)), wxSize(4400, 3400));
    EXPECT_EQ(DrillPrintout::BitmapSizeFor(wxSize(9000, 7000)), wxSize(2250, 1750));
}

TEST_F(PrintCommands, ThePreviewShowsOnePagePerStop)
{
    FrameCommand(wxID_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    wxPrintPreviewBase* pages = nullptr;
    ASSERT_TRUE(OpenPreview(preview, pages));
    EXPECT_EQ(preview->GetTitle(), "Drill Print Preview");
    ASSERT_NE(pages->GetPrintout(), nullptr);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    pages->GetPrintout()->GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(minPage, 1);
    EXPECT_EQ(maxPage, kSets);
    EXPECT_TRUE(pages->GetPrintout()->HasPage(kSets));
    EXPECT_FALSE(pages->GetPrintout()->HasPage(kSets + 1));
    preview->Close(true);
    RunPending();
}
} // namespace printcommands_guitest
