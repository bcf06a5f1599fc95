// What a print through GTK is given: the page count GTK lays a ranged print out with, which only the
// toolkit releases that count such a print short have mended, and the pages typed into the print
// dialog's range with each range put in order.
#include <gtest/gtest.h>

#include "platform/PrinterContext.h"

namespace
{
using zeq::platform::PageSpan;

TEST(PrinterContext, OnlyAToolkitThatCountsARangedPrintShortHasGtkGivenTheWholeCount)
{
    EXPECT_TRUE(zeq::platform::ToolkitCountsRangedPrintsShort(3, 2, 2));
    EXPECT_TRUE(zeq::platform::ToolkitCountsRangedPrintsShort(3, 0, 5));
    EXPECT_FALSE(zeq::platform::ToolkitCountsRangedPrintsShort(3, 2, 3));
    EXPECT_FALSE(zeq::platform::ToolkitCountsRangedPrintsShort(3, 3, 0));

    // A printout of pages 1 to 4; the ranges as GTK numbers pages, from 0 (-1: open at its end).
    const struct
    {
        const char* pages;
        bool faultyToolkit;
        bool ranged;
        std::vector<PageSpan> ranges;
        int toolkitCount;
        int given; // 0: the toolkit's count stays
        bool anyPage;
    } cases[] = {
        {"3", true, true, {{2, 2}}, 1, 4, true},
        {"2-3", true, true, {{1, 2}}, 2, 4, true},
        {"2-", true, true, {{1, -1}}, 1, 4, true},
        // The toolkit counts a range beyond the last page as one page: page 4 is printed.
        {"4,9", true, true, {{3, 3}, {8, 8}}, 2, 4, true},
        {"9", true, true, {{8, 8}}, 1, 4, false},
        // The toolkit gave the whole count already.
        {"1-1000", true, true, {{0, 999}}, 4, 0, true},
        {"all", true, false, {}, 4, 0, false},
        // A later toolkit, or one whose count is not the range's: GTK prints what it was told.
        {"3, later toolkit", false, true, {{2, 2}}, 1, 0, true},
        {"3, counted otherwise", true, true, {{2, 2}}, 3, 0, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(zeq::platform::PageCountForGtk(c.faultyToolkit, c.ranged, c.ranges, c.toolkitCount, 1, 4),
                  c.given)
            << c.pages;
        if (c.ranged)
            EXPECT_EQ(zeq::platform::AnyPageOf(c.ranges, 1, 4), c.anyPage) << c.pages;
    }
}

TEST(PrinterContext, ARangeTypedFromItsLastPageToItsFirstIsTurnedRound)
{
    const struct
    {
        const char* typed;
        const char* read;
    } cases[] = {
        {"3-2", "2-3"},       {"10-9", "9-10"}, {"5-1,7", "1-5,7"}, {"1, 4 - 2", "1,2-4"}, {"2-3", "2-3"},
        {"1-1000", "1-1000"}, {"3-", "3-"},     {"-2", "-2"},       {"3--2", "3--2"},      {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zeq::platform::RangesInOrder(c.typed), c.read) << c.typed;
}
} // namespace
