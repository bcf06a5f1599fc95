// The show manager panel's enable rules and texts, without a window.
#include <gtest/gtest.h>

#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "tools/show/ShowManagerRules.h"

namespace showmanagerrules_test
{
using Situation = ShowManagerRules::Situation;

// One row of the table: the situation passed to Compute and the flags expected back. Rows are
// filled by position, so a new or moved field must be matched in every row; two swapped bools
// would still compile.
struct EnableCase
{
    const char* what;
    Situation situation;
    bool fields, load, up, down, remove, first, last;
};

// Indices count from 0. In the last row entry 2 of 3 is selected while 1 is loaded: loading is
// offered, up is possible, down is not, and both updates stay off although a previous file exists,
// because the selection is not the loaded production.
TEST(ShowManagerRulesTest, EnablesFollowSelectionAndNeighbourFiles)
{
    // count, selected, loaded, previous file, next file, loaded file
    const EnableCase cases[] = {
        {"one production", {1, 0, 0, false, false, true}, true, false, false, false, false, false, false},
        {"first of three, loaded", {3, 0, 0, false, true, true}, true, false, false, true, true, false, true},
        {"middle, loaded, both files", {3, 1, 1, true, true, true}, true, false, true, true, true, true, true},
        {"middle, loaded, no next file", {3, 1, 1, true, false, true}, true, false, true, true, true, true, false},
        {"middle, loaded, never saved", {3, 1, 1, true, true, false}, true, false, true, true, true, false, false},
        {"other entry selected", {3, 2, 1, true, false, true}, false, true, true, false, true, false, false},
    };
    for (const EnableCase& c : cases)
    {
        const ShowManagerRules::Enables e = ShowManagerRules::Compute(c.situation);
        EXPECT_EQ(e.productionFields, c.fields) << c.what;
        EXPECT_EQ(e.loadProduction, c.load) << c.what;
        EXPECT_EQ(e.up, c.up) << c.what;
        EXPECT_EQ(e.down, c.down) << c.what;
        EXPECT_EQ(e.remove, c.remove) << c.what;
        EXPECT_EQ(e.updateFirst, c.first) << c.what;
        EXPECT_EQ(e.updateLast, c.last) << c.what;
    }
}

TEST(ShowManagerRulesTest, TextsOfListDateAndMusic)
{
    // The index counts from 0 and the shown number from 1, so index 11 reads "12".
    EXPECT_EQ(ShowManagerRules::ListEntry(0, "Best Drill Ever"), "1: Best Drill Ever");
    EXPECT_EQ(ShowManagerRules::ListEntry(11, "x"), "12: x");

    // A default-constructed wxDateTime is invalid, which stands for a show that was never saved.
    EXPECT_EQ(ShowManagerRules::SaveDateText(wxDateTime()), "Never");
    const wxDateTime saved(5, wxDateTime::Mar, 2024, 14, 7, 9);
    // The time part depends on the locale, so the expected text is built with the same FormatTime
    // call.
    EXPECT_EQ(ShowManagerRules::SaveDateText(saved), "2024.03.05 " + saved.FormatTime());

    // Both slash kinds separate folders on any platform, and a path ending in one has no file
    // name.
    const std::pair<const char*, const char*> music[] = {
        {"a/b/x.mp3", "x.mp3"}, {"x.mp3", "x.mp3"}, {"C:\\Music\\y.mp3", "y.mp3"}, {"", ""}, {"dir/", ""}};
    for (const auto& [path, shown] : music)
        EXPECT_EQ(ShowManagerRules::MusicFileName(path), shown) << path;
}

TEST(ShowManagerRulesTest, NewTitlesAreUnique)
{
    ProductionInfo show;
    // The checks below rely on one production at index 0.
    ASSERT_EQ(show.GetNumberOfSegments(), 1);
    EXPECT_TRUE(show.HasSegmentTitled("Best Drill Ever"));
    EXPECT_FALSE(show.HasSegmentTitled("Untitled1"));

    show.SetNumberOfSegments(3);
    EXPECT_TRUE(ShowManagerRules::NameNewProduction(show, 1));
    EXPECT_EQ(show.GetSegment(1)->GetTitle(), "Untitled1");
    EXPECT_TRUE(ShowManagerRules::NameNewProduction(show, 2));
    EXPECT_EQ(show.GetSegment(2)->GetTitle(), "Untitled2");
    // A production renamed again keeps a number no other production has.
    EXPECT_TRUE(ShowManagerRules::NameNewProduction(show, 1));
    EXPECT_EQ(show.GetSegment(1)->GetTitle(), "Untitled1");
    // With three productions the valid indices are 0 to 2.
    EXPECT_FALSE(ShowManagerRules::NameNewProduction(show, 3));
    EXPECT_FALSE(ShowManagerRules::NameNewProduction(show, -1));

    // The number is added even though no production is titled plain "Opener".
    EXPECT_EQ(ShowManagerRules::FreeNumberedTitle(show, "Opener"), "Opener(1)");
    // Once production 0 holds "Opener(1)", the search must move on to 2.
    ASSERT_TRUE(show.SetSegmentTitle("Opener(1)", 0));
    EXPECT_EQ(ShowManagerRules::FreeNumberedTitle(show, "Opener"), "Opener(2)");
}
} // namespace showmanagerrules_test
