// What the set list asks of the windows, seen through recording window services: the tool display
// and the print page follow the current location, set deletion first closes the active tool, the
// page decides whether halts count as stops, and the status texts are kept without any window.
#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "support/DrillBuilder.h"

namespace set_list_windows_test
{
class SetListWindows : public ::testing::Test
{
protected:
    zeq::test::FakeWindowServices windows;
    // Points to the singleton, which outlives the fixture; the sets built for a test are therefore
    // cleared in teardown.
    DrillSetListSingleton* dls = GetDLS();

    void SetUp() override
    {
        zeq::test::DrillBuilder().Sets(3).Build();
    }
    void TearDown() override { dls->ClearSetList(); }
};

TEST_F(SetListWindows, MovingShowsTheSetOnThePageAndRefreshesTheTool)
{
    // Building the drill may already have refreshed the tool, so the count is compared with this
    // starting value and the page list is cleared.
    const int toolUpdates = windows.Calls("UpdateToolDisplay");
    windows.setsShownOnPage.clear();
    dls->SetCurrentSetAndCount(2, 3);
    dls->SetCurrentSetAndCount(3, 0);
    // Each move reports its set number once, whatever the count: set 2 at count 3 gives 2, set 3
    // at count 0 gives 3.
    EXPECT_EQ(windows.setsShownOnPage, (std::vector<int>{2, 3}));
    EXPECT_EQ(windows.Calls("UpdateToolDisplay"), toolUpdates + 2);
}

TEST_F(SetListWindows, DeletingASetClosesTheToolUnlessItIsBusyOrRefuses)
{
    windows.toolBusy = true;
    DrillSetListSingleton::DeleteSet(2, 0, false, true);
    EXPECT_EQ(dls->GetNumberOfSets(), 3) << "refused while the tool is busy";
    // The busy check comes before any attempt to close the tool, so no tool change is recorded.
    EXPECT_TRUE(windows.toolsSet.empty());

    windows.toolBusy = false;
    windows.toolId = 811;
    windows.toolRefusesToClose = true;
    {
        zeq::test::LogCapture log;
        DrillSetListSingleton::DeleteSet(2, 0, false, true);
        // A tool that refuses to close stops the deletion: the refusal is logged and all three
        // sets remain.
        EXPECT_TRUE(log.Contains("DrillFrame::DeleteSet tool of type '811' will not close."));
    }
    EXPECT_EQ(dls->GetNumberOfSets(), 3);

    // The show manager stays open; any other tool is closed first.
    windows.toolRefusesToClose = false;
    // The refused attempt may have left an entry, which would spoil the check for an untouched
    // tool.
    windows.toolsSet.clear();
    windows.toolId = 808;
    DrillSetListSingleton::DeleteSet(2, 0, false, true);
    EXPECT_EQ(dls->GetNumberOfSets(), 2);
    EXPECT_TRUE(windows.toolsSet.empty());
    // The count covers the whole test so far, so it also shows that the two refused deletions did
    // not refresh the view.
    EXPECT_EQ(windows.Calls("UpdateView"), 1);

    windows.toolId = 811;
    DrillSetListSingleton::DeleteSet(2, 0, false, false);
    EXPECT_EQ(dls->GetNumberOfSets(), 1);
    // Tool 0 stands for no tool, so this single entry is the closing of tool 811.
    EXPECT_EQ(windows.toolsSet, (std::vector<int>{0}));
    EXPECT_EQ(windows.Calls("UpdateView"), 1) << "no refresh asked";
}

TEST_F(SetListWindows, ThePageDecidesWhetherHaltsAreStops)
{
    // The split gives set 2 a second subset, at index 1, which is then marked as the halt.
    dls->GetDrillSetAt(2)->SplitSubsetAt(4);
    dls->GetDrillSetAt(2)->GetSubset(1)->SetIsHalt(true);
    windows.mergeHalts = true;
    // The setting is asked for on each call, so the merged number must be taken before the flag
    // changes. With n subsets and this one halt, merging gives n - 1 stops and not merging gives
    // n.
    const int merged = dls->GetNumberOfStops();
    windows.mergeHalts = false;
    EXPECT_EQ(dls->GetNumberOfStops(), dls->GetTotalNumberOfSubsets());
    EXPECT_EQ(merged, dls->GetTotalNumberOfSubsets() - 1);
}

TEST_F(SetListWindows, StatusTextsAreKeptWithoutWindows)
{
    dls->SetLargestStepText(wxS("8 to 5"));
    dls->SetSelectionText(wxS("3 selected"));
    dls->SetFieldPositionText(wxS("On 50"), wxS("Front hash"));
    const SetListStatusTexts& texts = dls->GetStatusTexts();
    // Only the largest step gets a label in front; the other texts are stored as given. One field
    // position call fills two separate texts, X and Y.
    EXPECT_EQ(texts.GetText(SetListStatusTexts::kLargestStep), wxS("Largest Step: 8 to 5"));
    EXPECT_EQ(texts.GetText(SetListStatusTexts::kSelection), wxS("3 selected"));
    EXPECT_EQ(texts.GetText(SetListStatusTexts::kFieldPositionX), wxS("On 50"));
    EXPECT_EQ(texts.GetText(SetListStatusTexts::kFieldPositionY), wxS("Front hash"));
    // No observer is attached, so the texts read above come from the store itself and not from a
    // window.
    EXPECT_EQ(texts.GetObserver(), nullptr);
    EXPECT_EQ(windows.Calls("RepaintTimeline"), 1) << "the timeline repaints for the selection text";
}
} // namespace set_list_windows_test
