// What a set gives the print-layout page: the text boxes of a subset and the current subset's
// print placement.
#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillTextCtrlObj.h"
#include "drill/Subset.h"
#include "support/TestSupport.h"

namespace drillsetprint_test
{
TEST(DrillSetPrint, TextBoxListsAndPlacementFollowTheSubset)
{
    DrillSet set;
    set.SetCounts(16);
    ASSERT_EQ(set.SplitSubsetAt(8), 1);
    DrillTextCtrlObj first(true);
    first.SetText("first");
    set.GetSubset(0)->AddTextCtrl(first);
    DrillTextCtrlObj second(true);
    second.SetText("second");
    set.GetSubset(1)->AddTextCtrl(second);

    EXPECT_EQ(set.GetTextCtrlList(1).front().GetText(), "second");
    set.SetCurrentSubset(1);
    EXPECT_EQ(&set.GetTextCtrlList(-1), &set.GetSubset(1)->GetTextCtrlList());
    {
        // A subset out of range is logged and answers the first subset's boxes.
        zeq::test::LogCapture log;
        EXPECT_EQ(&set.GetTextCtrlList(7), &set.GetSubset(0)->GetTextCtrlList());
        EXPECT_TRUE(log.Contains("DrillSet::GetTextCtrlList: subset=7 is not in range."));
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
    }

    // Scale and origin belong to the current subset only; new subsets start at 0.1 and zero.
    EXPECT_EQ(set.GetPrintScale(), wxRealPoint(0.1, 0.1));
    set.SetPrintScale(0.25, 0.3);
    set.SetPrintOrigin(VECTOR2(12.0f, -4.0f));
    EXPECT_EQ(set.GetSubset(1)->GetPrintUserScale(), wxRealPoint(0.25, 0.3));
    EXPECT_EQ(set.GetSubset(0)->GetPrintUserScale(), wxRealPoint(0.1, 0.1));
    set.SetCurrentSubset(0);
    EXPECT_EQ(set.GetPrintOrigin().v[0], 0.0f);
    set.SetCurrentSubset(1);
    EXPECT_EQ(set.GetPrintOrigin().v[1], -4.0f);
}
} // namespace drillsetprint_test
