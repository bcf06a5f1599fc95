// Dot-sheet page layout without a display: pages per format, blocks that share or split pages, the
// font size kept within its bounds and the expressive step-size classes.
#include <gtest/gtest.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "print/PrintoutDotSheet.h"

namespace dotsheetlayout_test
{
// Each test sets the dot-sheet format it needs, builds a drill with MakeDrill, constructs a
// printout and checks it through Pages and GetPages. Settings, performers and sets are
// process-wide singletons, so whatever a test changes has to be undone in TearDown or it reaches
// the next test.
class DotSheetLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalSettings* settings = GlobalSettings::Instance();
        // Read before the two setters below overwrite them. The format is saved but not set here,
        // so a test that does not set one runs with the stored format.
        saved = std::make_tuple(settings->GetDotSheetFormat(), settings->GetMergeSubsetHalts(),
                                settings->GetDotSheetPerformers());
        settings->SetMergeSubsetHalts(false);
        settings->SetDotSheetPerformers(0);
    }
    void TearDown() override
    {
        // The indices follow the order of the tuple in SetUp: format, merge flag, performers.
        // GoogleTest runs this even after a failed ASSERT, so the settings come back on that path
        // too.
        GlobalSettings* settings = GlobalSettings::Instance();
        settings->SetDotSheetFormat(std::get<0>(saved));
        settings->SetMergeSubsetHalts(std::get<1>(saved));
        settings->SetDotSheetPerformers(std::get<2>(saved));
        PerformerListSingleton::Instance()->Reset();
        DrillSetListSingleton::Instance()->ClearSetList();
    }
    // A drill of that many sets and performers.
    static void MakeDrill(int sets, int performers)
    {
        DrillSetListSingleton* list = DrillSetListSingleton::Instance();
        list->ClearSetList();
        PerformerListSingleton::Instance()->Reset();
        // The first set exists and is current before any performer is created; the other sets are
        // added afterwards. The loop for those starts at 1, so even a request for 0 sets leaves
        // one.
        list->AddNewSet(8, -1, false, true);
        list->SetCurrentSetAndCount(1, 0);
        for (int i = 0; i < performers; ++i)
            PerformerListSingleton::Instance()->CreatePerformer(0.1f * i, 0.0f, "James");
        for (int s = 1; s < sets; ++s)
            list->AddNewSet(8, -1, true, true);
    }
    // Also checks that the reported range is the whole document, starting at page 1. The zeros it
    // starts with make an output that was never written fail the check on minPage.
    static int Pages(PrintoutDotSheet& printout)
    {
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        EXPECT_EQ(minPage, 1);
        EXPECT_EQ(from, 1);
        EXPECT_EQ(to, maxPage);
        return maxPage;
    }
    std::tuple<int, bool, int> saved;
};

TEST_F(DotSheetLayout, TenPerformersFillPagesByFormat)
{
    MakeDrill(3, 10);
    ASSERT_EQ(DrillSetListSingleton::Instance()->GetNumberOfSets(), 3);
    // Ten blocks of three rows: format 0 puts one on a page (10 pages), format 2 two (5 pages),
    // format 3 four (4, 4, 2). Format 1 fills by height: with 5 lines beyond its rows a block
    // takes 8, six take 48 of 55, so the pages hold 6 and 4.
    const struct
    {
        int format;
        int pages;
        size_t entriesOnLastPage;
    } cases[] = {{0, 10, 1}, {2, 5, 2}, {3, 3, 2}, {1, 2, 4}};
    for (const auto& c : cases)
    {
        GlobalSettings::Instance()->SetDotSheetFormat(c.format);
        PrintoutDotSheet printout(nullptr, 12, "Dot Sheet");
        EXPECT_EQ(Pages(printout), c.pages) << c.format;
        // Stops the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(printout.GetPages().empty());
        EXPECT_EQ(printout.GetPages().back().size(), c.entriesOnLastPage) << c.format;
    }
}

TEST_F(DotSheetLayout, FormatOneAtTwelvePointsPutsTwoFifteenRowBlocksOnAPage)
{
    MakeDrill(15, 3);
    GlobalSettings::Instance()->SetDotSheetFormat(1);
    PrintoutDotSheet printout(nullptr, 12, "Dot Sheet");
    // 55 lines: two blocks of 20 leave 15, fewer than the third block needs.
    EXPECT_EQ(Pages(printout), 2);
    EXPECT_EQ(printout.GetPages()[0].size(), 2u);
    EXPECT_EQ(printout.GetPages()[1].size(), 1u);
}

// Of the 55 lines, 5 go to the block's own overhead, leaving 50 rows for the first page. The
// second part must start at set 51, so no row is lost or printed twice.
TEST_F(DotSheetLayout, ABlockOfEightyRowsSplitsFiftyAndThirty)
{
    MakeDrill(80, 1);
    GlobalSettings::Instance()->SetDotSheetFormat(0);
    PrintoutDotSheet printout(nullptr, 12, "Dot Sheet");
    ASSERT_EQ(Pages(printout), 2);
    const DotSheetEntry& first = printout.GetPages()[0][0];
    const DotSheetEntry& second = printout.GetPages()[1][0];
    EXPECT_EQ(first.start.GetSet(), 1);
    EXPECT_EQ(first.end.GetSet(), 50);
    EXPECT_EQ(second.start.GetSet(), 51);
    EXPECT_EQ(second.end.GetSet(), 80);
}

// Format 3 holds four blocks, so four performers must fit on one page for every stored size. Both
// ways in, the constructor and SetFontSize, get the same out-of-range values.
TEST_F(DotSheetLayout, FontSizesOutsideTheirBoundsStillLayOut)
{
    MakeDrill(5, 4);
    GlobalSettings::Instance()->SetDotSheetFormat(3);
    for (int stored : {0, -3, 200})
    {
        PrintoutDotSheet printout(nullptr, stored, "Dot Sheet");
        EXPECT_GE(printout.GetFontSize(), PrintoutDotSheet::kMinFontSize);
        EXPECT_LE(printout.GetFontSize(), PrintoutDotSheet::kMaxFontSize);
        EXPECT_EQ(Pages(printout), 1) << stored;
        printout.SetFontSize(stored);
        EXPECT_EQ(Pages(printout), 1) << stored;
    }
}

TEST_F(DotSheetLayout, NoPerformersStillReportsOnePage)
{
    MakeDrill(2, 0);
    PrintoutDotSheet printout(nullptr, 12, "Dot Sheet");
    EXPECT_EQ(Pages(printout), 1);
    EXPECT_TRUE(printout.GetPages().empty());
    // Starting at -1 shows that the zeros were written by the call.
    int people = -1, props = -1;
    printout.CountPerformersAndProps(people, props);
    EXPECT_EQ(people, 0);
    EXPECT_EQ(props, 0);
}

TEST_F(DotSheetLayout, ARangeLimitsTheRows)
{
    MakeDrill(10, 2);
    GlobalSettings::Instance()->SetDotSheetFormat(0);
    PrintoutDotSheet printout(nullptr, 12, "Dot Sheet");
    // Both ends are included: the rows run from set 3 to set 6. Format 0 gives each of the two
    // performers a page, hence two pages.
    printout.SetRange(DrillLocation(3, 0, 0), DrillLocation(6, 0, 0));
    ASSERT_EQ(Pages(printout), 2);
    EXPECT_EQ(printout.GetPages()[0][0].start.GetSet(), 3);
    EXPECT_EQ(printout.GetPages()[0][0].end.GetSet(), 6);
}

// More steps to five yards means a smaller step: 12 and 16 give -1, 7 and 8 give 0, 6 gives 1. A
// leading space is accepted, and text with neither a number nor a size word, such as "x to 5",
// counts as 0.
TEST(DotSheetStepSize, ExpressiveClassesFollowTheStepsPerFiveYards)
{
    const struct
    {
        const char* text;
        int kind;
    } cases[] = {{"16 to 5", -1}, {" 6 to 5", 1}, {" 8 to 5", 0}, {"12 to 5", -1}, {"7 to 5", 0},
                 {"Small", -1},   {"Large", 1},    {"Medium", 0},  {"Halt", 0},     {"x to 5", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PrintoutDotSheet::ClassifyStepSize(c.text), c.kind) << c.text;
}
} // namespace dotsheetlayout_test
