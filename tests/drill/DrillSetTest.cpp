/*
 * Checks a drill set, a run of counts cut into consecutive subsets, through its setters, its JSON
 * forms and its text archive. Shape builds a layout on a new set, a test then edits it or sends it
 * through SaveSet and LoadSet, and CountsOf turns the result into one vector that states the whole
 * layout. Splitting changes the current subset, so Shape ends by choosing the first one. Each test
 * makes its own sets, so no layout carries over from one test to the next.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "drill/DrillSet.h"
#include "drill/Subset.h"
#include "platform/Archive.h"
#include "support/TestSupport.h"
#include "platform/CreatedByArchive.h"

namespace drill_set_test
{
// A set whose subsets have the given counts.
void Shape(DrillSet& set, const std::vector<int>& counts)
{
    int total = 0;
    for (int c : counts)
        total += c;
    // The total goes in before the splits, because a split only divides counts that are already
    // there: {4, 6, 2} becomes one subset of 12, which is then split at 4 and at 10.
    set.SetCounts(total);
    int start = 0;
    // The last count gets no split, since its subset is whatever remains after the one before.
    // Writing the test as i + 1 < size also keeps an empty vector from wrapping below zero.
    for (size_t i = 0; i + 1 < counts.size(); ++i)
    {
        start += counts[i];
        set.SplitSubsetAt(start);
    }
    // A split makes the new subset current, so without this line the set would be left on its last
    // subset.
    set.SetCurrentSubset(0);
}

std::vector<int> CountsOf(const DrillSet& set)
{
    std::vector<int> counts;
    for (int i = 0; i < set.GetNumberOfSubsets(); ++i)
        counts.push_back(set.GetSubset(i)->GetCounts());
    return counts;
}

zeq::json::Document Parse(const char* text)
{
    zeq::json::Document doc;
    doc.Parse(text);
    return doc;
}

std::string SaveSet(const DrillSet& set)
{
    std::ostringstream out;
    {
        // The archive sits in an inner scope so that it is destroyed, and whatever it writes on
        // closing has reached the stream, before the string is taken.
        auto ar = zeq::archive::OpenForWriting(out);
        // Saving through a pointer puts a pointer record at the front, which is the form ReadOwned
        // expects; the damaged-archive test counts on those leading fields.
        const DrillSet* p = &set;
        *ar << p;
    }
    return out.str();
}

std::unique_ptr<DrillSet> LoadSet(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    // The set is handed over as a unique_ptr, so it outlives the archive and the stream, which end
    // with this function.
    return CreatedByArchive::ReadOwned<DrillSet>(*ar);
}

TEST(DrillSet, NewSetHasOneSubsetOfEightCountsAtTempo160)
{
    DrillSet set;
    EXPECT_EQ(set.GetNumberOfSubsets(), 1);
    EXPECT_EQ(set.GetCounts(), 8);
    EXPECT_FLOAT_EQ(set.GetTempo(), 160.0f);
    EXPECT_EQ(set.GetNumberOfStops(), 1);
    EXPECT_EQ(set.GetCurrentSubset(), 0);
}

TEST(DrillSet, CountInSubsetTable)
{
    DrillSet set;
    Shape(set, {4, 6, 2});
    struct Case
    {
        int setCount;
        int countInSubset;
        int subset;
    };
    // The subsets start at 0, 4 and 10, so count 9 is 9 - 4 = 5 within subset 1. Count 12 is one
    // past the end: it gives -1, yet the subset is still reported as the last one.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 3, 0}, Case{4, 0, 1}, Case{9, 5, 1}, Case{10, 0, 2}, Case{11, 1, 2},
                          Case{12, -1, 2}})
    {
        // No case expects -7, so a call that leaves the out value untouched fails the comparison
        // below.
        int subset = -7;
        EXPECT_EQ(set.GetCountInSubset(c.setCount, &subset), c.countInSubset) << c.setCount;
        EXPECT_EQ(subset, c.subset) << c.setCount;
    }
    EXPECT_EQ(set.GetSetCount(2, 1), 11);
    for (int start : {0, 4, 10})
        EXPECT_TRUE(set.IsSubsetStart(start)) << start;
    for (int notStart : {1, 5, 12})
        EXPECT_FALSE(set.IsSubsetStart(notStart)) << notStart;
    // The order of the two indexes does not matter: 2 and 0 enclose 4 + 6 = 10 counts. Index 3,
    // one past the last subset, stands for the end of the set and gives 6 + 2 = 8, while index 4
    // gives 0.
    EXPECT_EQ(set.GetCountsBetweenSubsets(2, 0), 10);
    EXPECT_EQ(set.GetCountsBetweenSubsets(1, 3), 8);
    EXPECT_EQ(set.GetCountsBetweenSubsets(0, 4), 0);
}

TEST(DrillSet, SetCountsGivesTheRemainderToTheLastSubsetButAtLeastOne)
{
    DrillSet set;
    Shape(set, {4, 6, 2});
    // The first two subsets already use up all 10 counts, so the last is held at 1 and the subsets
    // add up to 11.
    set.SetCounts(10);
    EXPECT_EQ(CountsOf(set), (std::vector<int>{4, 6, 1}));
    set.SetCounts(20);
    EXPECT_EQ(CountsOf(set), (std::vector<int>{4, 6, 10}));

    // The minimum of one does not apply to a set with a single subset, which may hold 0 counts.
    DrillSet single;
    single.SetCounts(0);
    EXPECT_EQ(CountsOf(single), (std::vector<int>{0}));
}

TEST(DrillSet, SplitAtACountMakesANewSubsetWithThePrintSettings)
{
    DrillSet set;
    set.GetSubset(0)->SetPrintUserScale(wxRealPoint(0.5, 0.25));
    set.GetSubset(0)->SetPrintOrigin(VECTOR2(3, 4));
    set.GetSubset(0)->SetNotes("kept");
    EXPECT_EQ(set.SplitSubsetAt(3), 1);
    EXPECT_EQ(CountsOf(set), (std::vector<int>{3, 5}));
    EXPECT_EQ(set.GetCurrentSubset(), 1);
    const Subset* added = set.GetSubset(1);
    EXPECT_EQ(added->GetPrintUserScale(), wxRealPoint(0.5, 0.25));
    EXPECT_EQ(added->GetPrintOrigin(), VECTOR2(3, 4));
    EXPECT_EQ(added->GetNotes(), "");
    EXPECT_EQ(set.GetSubset(0)->GetNotes(), "kept");

    // Count 8 is the end of the set and leaves nothing to split off, so the call returns 0 and the
    // layout stays.
    EXPECT_EQ(set.SplitSubsetAt(8), 0);
    EXPECT_EQ(CountsOf(set), (std::vector<int>{3, 5}));
}

TEST(DrillSet, DeleteSubsetMergesIntoThePreviousOne)
{
    DrillSet set;
    Shape(set, {4, 6, 2});
    // The last subset is made current so that the return to subset 0 after a real deletion can be
    // seen.
    set.SetCurrentSubset(2);
    set.DeleteSubset(0);
    EXPECT_EQ(CountsOf(set), (std::vector<int>{4, 6, 2}));
    set.DeleteSubset(5);
    EXPECT_EQ(CountsOf(set), (std::vector<int>{4, 6, 2}));
    set.DeleteSubset(1);
    EXPECT_EQ(CountsOf(set), (std::vector<int>{10, 2}));
    EXPECT_EQ(set.GetCurrentSubset(), 0);
}

TEST(DrillSet, StopsSkipHalts)
{
    DrillSet set;
    Shape(set, {2, 2, 2, 2});
    set.GetSubset(1)->SetIsHalt(true);
    set.GetSubset(3)->SetIsHalt(true);
    EXPECT_EQ(set.GetNumberOfStops(), 2);
    // Subset 3 is a halt, so it reports the stop before it: subset 2, which is stop 1. An index
    // outside the set gives 0.
    EXPECT_EQ(set.GetStopNumber(3), 1);
    EXPECT_EQ(set.GetStopNumber(9), 0);
    int index = -1;
    EXPECT_EQ(set.GetSubsetAtStop(1, &index), set.GetSubset(2));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(set.GetSubsetAtStop(0, &index), set.GetSubset(0));
    EXPECT_EQ(index, 0);
}

TEST(DrillSet, OutOfRangeSubsetIndexGivesTheFirstSubset)
{
    DrillSet set;
    Shape(set, {4, 6});
    set.SetCurrentSubset(1);
    // Index -1 means the current subset, unlike other indexes out of range; subset 1 is current so
    // that the two answers differ.
    EXPECT_EQ(set.GetSubset(-1), set.GetSubset(1));
    EXPECT_EQ(set.GetSubset(7), set.GetSubset(0));
    set.SetCurrentSubset(9);
    EXPECT_EQ(set.GetCurrentSubset(), 1);
}

TEST(DrillSet, ImportSizesOneSubsetPerElement)
{
    struct Case
    {
        const char* json;
        std::vector<int> counts;
        float tempo;
    };
    // A count that is absent or no integer, such as 2.5, becomes 8. A missing array keeps the new
    // set's one subset of 8, but an empty array leaves one subset of 0. The twenty-digit number is
    // too long for a 64-bit integer, so it is read as a double and also gives 8, whereas
    // 3000000000 is an integer and is held at 10000.
    const Case cases[] = {
        {R"({"subsets": [{"counts": 4}, {}, {"counts": 2.5}], "tempo": 152.5})", {4, 8, 8}, 152.5f},
        {R"({"tempo": 20})", {8}, 20.0f},
        {R"({"subsets": [], "tempo": "fast"})", {0}, 160.0f},
        {R"({"subsets": [{"counts": 4}, {"counts": 0}]})", {4, 0}, 160.0f},
        {R"({"subsets": [{"counts": 0}, {"counts": 0}, {"counts": 3}]})", {0, 0, 3}, 160.0f},
        {R"({"subsets": [5, {"counts": 2}], "tempo": 90})", {8, 2}, 90.0f},
        // Absurd counts are held in range, so the sum cannot overflow.
        {R"({"subsets": [{"counts": -5}, {"counts": 3000000000}, {"counts": 2147483647}]})", {0, 10000, 10000},
         160.0f},
        {R"({"subsets": [{"counts": 99999999999999999999}]})", {8}, 160.0f},
    };
    for (const Case& c : cases)
    {
        DrillSet set;
        set.ImportJsonRapid(Parse(c.json));
        EXPECT_EQ(CountsOf(set), c.counts) << c.json;
        EXPECT_FLOAT_EQ(set.GetTempo(), c.tempo) << c.json;
    }
}

TEST(DrillSet, JsonOfANewSetHasItsKeysInOrder)
{
    DrillSet set;
    zeq::json::Document doc;
    // The set appends its object to the value it is given, so that value has to be an array.
    doc.SetArray();
    set.EmitJsonRapid(doc, 4, doc.GetAllocator());
    ASSERT_EQ(doc.Size(), 1u);
    const auto& object = doc[0];
    std::vector<std::string> keys;
    for (const auto& m : object.GetObject())
        keys.emplace_back(m.name.GetString());
    EXPECT_EQ(keys, (std::vector<std::string>{"setId", "tempo", "subsets"}));
    EXPECT_EQ(object["setId"].GetInt(), 4);
    EXPECT_DOUBLE_EQ(object["tempo"].GetDouble(), 160.0);
    EXPECT_EQ(object["subsets"].Size(), 1u);
}

TEST(DrillSet, ArchiveRoundTripAndTempoClamp)
{
    DrillSet set;
    Shape(set, {4, 6, 2});
    set.GetSubset(1)->SetIsHalt(true);
    set.GetSubset(2)->SetNotes("last");
    set.SetTempo(120.0f);
    auto back = LoadSet(SaveSet(set));
    EXPECT_EQ(CountsOf(*back), (std::vector<int>{4, 6, 2}));
    EXPECT_TRUE(back->GetSubset(1)->IsHalt());
    EXPECT_EQ(back->GetSubset(2)->GetNotes(), "last");
    EXPECT_FLOAT_EQ(back->GetTempo(), 120.0f);

    // A tempo outside the range comes back from the round trip as the nearest limit: 500 as 300
    // and 12 as 40.
    for (const auto& [stored, loaded] : {std::pair{500.0f, 300.0f}, std::pair{12.0f, 40.0f}})
    {
        DrillSet odd;
        odd.SetTempo(stored);
        EXPECT_FLOAT_EQ(LoadSet(SaveSet(odd))->GetTempo(), loaded) << stored;
    }
}

TEST(DrillSet, LoadingClearsAHaltOnTheFirstSubset)
{
    DrillSet set;
    set.GetSubset(0)->SetIsHalt(true);
    zeq::test::LogCapture log;
    auto back = LoadSet(SaveSet(set));
    EXPECT_FALSE(back->GetSubset(0)->IsHalt());
    EXPECT_TRUE(log.Contains("isHalt is True for first Subset -> setting isHalt to False"));
}

TEST(DrillSet, DamagedArchiveFailsCleanly)
{
    DrillSet set;
    Shape(set, {4, 4});
    const std::string good = SaveSet(set);
    // Truncations at every point either fail with an archive error or read a whole set.
    for (size_t cut = good.find("archive") + 10; cut < good.size(); cut += 3)
    {
        // The first prefix ends just after the header's 20, and steps of 3 also cut inside
        // numbers. Such a cut can leave a shorter number that still reads, so a load that succeeds
        // is accepted if it gives at least one subset.
        try
        {
            auto back = LoadSet(good.substr(0, cut));
            ASSERT_TRUE(back);
            EXPECT_GE(back->GetNumberOfSubsets(), 1);
        }
        catch (const std::exception&)
        {
        }
    }
    // A huge subset count is refused before anything is allocated for it.
    std::string huge = good;
    const std::string header = "22 serialization::archive 20 ";
    ASSERT_EQ(huge.rfind(header, 0), 0u);
    std::istringstream fields(huge.substr(header.size()));
    std::vector<std::string> words;
    for (std::string w; fields >> w;)
        words.push_back(w);
    // Pointer record header of the set (class id, tracking, version), the collection's class
    // record (tracking, version), then the subset count.
    ASSERT_GE(words.size(), 7u);
    // Word 5 follows three fields of the pointer record and two of the collection. Checking that
    // it is 2, the subsets made from {4, 4}, shows that the index still points at the count before
    // it is replaced.
    ASSERT_EQ(words[5], "2");
    words[5] = "4000000000";
    std::string rebuilt = header;
    for (const auto& w : words)
        rebuilt += w + " ";
    EXPECT_THROW(LoadSet(rebuilt), std::exception);
}
} // namespace drill_set_test
