/*
 * Exercises the process-wide set list through the pointer that GetDLS returns: moving the current
 * location, editing sets and subsets, counting, labels, and saving and loading as JSON and as an
 * archive. Nearly every test follows one path: Build replaces the list with a known shape, a few
 * calls change or query it, and ShapeOf or the getters read the result back. Because that list
 * outlives a test, TearDown empties it, and a test that changes the starting set number must leave
 * it at 1 again. Sets are numbered from 1, while subsets and counts are numbered from 0.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/DrillLocation.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "platform/Archive.h"
#include "support/DrillBuilder.h"
#include "support/TestSupport.h"

// Readable locations in failure messages.
void PrintTo(const DrillLocation& location, std::ostream* os)
{
    *os << "(set " << location.GetSet() << ", count " << location.GetCount() << ", subset " << location.GetSubset()
        << ")";
}

namespace set_list_test
{
using Shape = std::vector<std::vector<int>>;

// Fills the set list with sets whose subsets have the given counts and moves to (1, 0).
class SetList : public ::testing::Test
{
protected:
    // DrillLocation::FromSetSubsetCount takes no list argument, yet its results follow what Build
    // made, so it has to read this same shared list.
    DrillSetListSingleton* dls = GetDLS();

    // The outer vector holds one entry per set and the inner one the counts of its subsets, so
    // {{8, 4}, {16}} is a 12-count set of two subsets and then a 16-count set. A test may call
    // this repeatedly; each call starts a fresh drill rather than adding to the last one.
    void Build(const Shape& shape)
    {
        zeq::test::DrillBuilder drill;
        for (const auto& counts : shape)
            drill.SetOfSubsets(counts);
        drill.Build();
    }

    // Reads the list back in the form Build takes, so an edit can be checked as a whole: a
    // comparison also catches a change in a set that the edit should have left alone.
    Shape ShapeOf() const
    {
        Shape shape;
        for (int s = 1; s <= dls->GetNumberOfSets(); ++s)
        {
            std::vector<int> counts;
            const DrillSet* set = dls->GetDrillSetAt(s);
            for (int i = 0; i < set->GetNumberOfSubsets(); ++i)
                counts.push_back(set->GetSubset(i)->GetCounts());
            shape.push_back(counts);
        }
        return shape;
    }

    void TearDown() override { dls->ClearSetList(); }
};

// A count outside the set goes to count 0, not to the nearest valid count: in the 16-count set
// both 16 and -3 give 0. A set number is clamped instead, 9 to 3 and -4 to 1, and the count is
// then judged in that set. The last set is held at count 0, so (3, 5) becomes (3, 0) and its next
// location is itself.
TEST_F(SetList, MovesClampToTheDrill)
{
    Build({{16}, {8}, {8}});
    struct Case
    {
        int set;
        int count;
        int currentSet;
        int currentCount;
        int nextSet;
        int nextCount;
    };
    // Counts 14 and 15 lie on either side of the boundary: the count after 14 is still in set 1,
    // while the count after 15 is (2, 0).
    for (const Case& c : {Case{1, 15, 1, 15, 2, 0}, Case{1, 14, 1, 14, 1, 15}, Case{1, 16, 1, 0, 1, 0},
                          Case{1, -3, 1, 0, 1, 0}, Case{2, 7, 2, 7, 3, 0}, Case{3, 5, 3, 0, 3, 0},
                          Case{9, 0, 3, 0, 3, 0}, Case{-4, 2, 1, 2, 1, 3}})
    {
        dls->SetCurrentSetAndCount(c.set, c.count);
        EXPECT_EQ(dls->GetCurrentSet(), c.currentSet) << c.set << "," << c.count;
        EXPECT_EQ(dls->GetCurrentCount(), c.currentCount) << c.set << "," << c.count;
        EXPECT_EQ(dls->GetNextSet(), c.nextSet) << c.set << "," << c.count;
        EXPECT_EQ(dls->GetNextCount(), c.nextCount) << c.set << "," << c.count;
    }

    zeq::test::LogCapture log;
    // Set 0 is reported in the log but still acts as set 1, and the valid count 4 is kept.
    dls->SetCurrentSetAndCount(0, 4);
    EXPECT_TRUE(log.Contains("_currentSet should never be 0."));
    EXPECT_EQ(dls->GetCurrentSet(), 1);
    EXPECT_EQ(dls->GetCurrentCount(), 4);
}

// Duration follows from 60000 / tempo: 120 gives 500 ms, 100 gives 600 and 150 gives 400. These
// tempos divide evenly, so the durations can be compared exactly.
TEST_F(SetList, TheCurrentCountIsHandedDownAsOneValue)
{
    Build({{16}, {8}, {8}});
    dls->SetTempoForSet(120.0f, 1);
    dls->SetTempoForSet(100.0f, 2);
    dls->SetTempoForSet(150.0f, 3);
    struct Case
    {
        int set;
        int count;
        // The braces in the cases fill set, count, nextSet, nextCount, setCounts, msPerCount and
        // nextMsPerCount, in the order in which the lambda below compares them.
        DrillCount expected;
    };
    const auto expect = [](const DrillCount& at, const Case& c) {
        EXPECT_EQ(at.set, c.expected.set) << c.set << "," << c.count;
        EXPECT_EQ(at.count, c.expected.count) << c.set << "," << c.count;
        EXPECT_EQ(at.nextSet, c.expected.nextSet) << c.set << "," << c.count;
        EXPECT_EQ(at.nextCount, c.expected.nextCount) << c.set << "," << c.count;
        EXPECT_EQ(at.setCounts, c.expected.setCounts) << c.set << "," << c.count;
        EXPECT_EQ(at.msPerCount, c.expected.msPerCount) << c.set << "," << c.count;
        EXPECT_EQ(at.nextMsPerCount, c.expected.nextMsPerCount) << c.set << "," << c.count;
    };
    // nextMsPerCount belongs to the set that holds the next count. At (1, 15) the next count is
    // (2, 0), so it is 600 while msPerCount is still 500; at (1, 3) both are 500.
    for (const Case& c : {Case{1, 3, {1, 3, 1, 4, 16, 500, 500}}, Case{1, 15, {1, 15, 2, 0, 16, 500, 600}},
                          Case{2, 7, {2, 7, 3, 0, 8, 600, 400}}, Case{3, 5, {3, 0, 3, 0, 8, 400, 400}}})
    {
        dls->SetCurrentSetAndCount(c.set, c.count);
        expect(dls->GetCurrentDrillCount(), c);
    }
    // Another set and count, the current count elsewhere, have their own next count: the next
    // count of the set, the next set's first, or count 0 of the set itself in the last set, from
    // a count outside the set and in a set the list lacks (which has no counts).
    dls->SetCurrentSetAndCount(1, 3);
    // Unlike a move, this query does not clamp: (3, 5) keeps count 5, where SetCurrentSetAndCount
    // would have stored 0. For the missing set 9 the counts are -1, as GetCountsForSet answers for
    // a missing set, and both durations are 0.
    for (const Case& c : {Case{2, 7, {2, 7, 3, 0, 8, 600, 400}}, Case{1, 15, {1, 15, 2, 0, 16, 500, 600}},
                          Case{2, 0, {2, 0, 2, 1, 8, 600, 600}}, Case{3, 5, {3, 5, 3, 0, 8, 400, 400}},
                          Case{2, 9, {2, 9, 2, 0, 8, 600, 600}}, Case{9, 2, {9, 2, 9, 0, -1, 0, 0}}})
    {
        expect(dls->GetDrillCountAt(c.set, c.count), c);
    }
    // Asking about other places must leave the current location at (1, 3), as set above.
    EXPECT_EQ(dls->GetCurrentCount(), 3);
    EXPECT_EQ(dls->GetNextSet(), 1);
}

// With subsets of 8, 4 and 4 counts the starts are 0, 8 and 12, so count 9 is count 1 of subset 1.
TEST_F(SetList, MovingFindsTheSubsetOfTheCount)
{
    Build({{8, 4, 4}, {8}});
    dls->SetCurrentSetAndCount(1, 9);
    int subset = -1;
    EXPECT_EQ(dls->GetCurrentSet(&subset), 1);
    EXPECT_EQ(subset, 1);
    EXPECT_EQ(dls->GetCurrentCountInSubset(), 1);
    EXPECT_EQ(dls->GetCurrentLocation(), DrillLocation(1, 9, 1));

    // Subset 2 starts at 12, so its count 3 is count 15 of the set. Subset 3 does not exist: the
    // call returns false and the location stays where it was.
    EXPECT_TRUE(dls->SetCurrentSetAndSubset(1, 2, 3));
    EXPECT_EQ(dls->GetCurrentCount(), 15);
    EXPECT_FALSE(dls->SetCurrentSetAndSubset(1, 3, 0));
    EXPECT_EQ(dls->GetCurrentCount(), 15);
    // The count is taken within the current subset, here subset 2: 12 + 1 = 13.
    dls->SetCurrentCountInSubset(1);
    EXPECT_EQ(dls->GetCurrentCount(), 13);

    // Stepping crosses the set boundary both ways: forward from count 15 to (2, 0), and back to
    // the last count of set 1 with its subset found again. At the very start of the drill a step
    // back stays put.
    dls->SetCurrentSetAndCount(1, 15);
    dls->MoveToNextCount();
    EXPECT_EQ(dls->GetCurrentLocation(), DrillLocation(2, 0, 0));
    dls->MoveToPreviousCount();
    EXPECT_EQ(dls->GetCurrentLocation(), DrillLocation(1, 15, 2));
    dls->SetCurrentSetAndCount(1, 0);
    dls->MoveToPreviousCount();
    EXPECT_EQ(dls->GetCurrentLocation(), DrillLocation(1, 0, 0));
}

TEST_F(SetList, TempoIsClamped)
{
    Build({{8}, {8}});
    // Stored tempos lie between 40 and 300; a request outside that range takes the nearer limit
    // and 96 passes unchanged.
    for (const auto& [asked, stored] : {std::pair{20.0f, 40.0f}, std::pair{500.0f, 300.0f}, std::pair{96.0f, 96.0f}})
    {
        dls->SetTempoForSet(asked, 2);
        EXPECT_FLOAT_EQ(dls->GetTempoForSet(2), stored) << asked;
    }
    // Set -1 stands for the current set, which is set 1 after Build. The getter gives 0 for set 0
    // and for a set past the end, a value no clamped tempo can have.
    dls->SetTempoForSet(120.0f, -1);
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(1), 120.0f);
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(0), 0.0f);
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(3), 0.0f);
}

TEST_F(SetList, SetCountsMovesTheCurrentCountOnlyInTheEditedCurrentSet)
{
    Build({{4, 6, 2}, {16}, {8}});
    // Editing another set leaves the current location alone.
    dls->SetCurrentSetAndCount(2, 10);
    // A set cannot shrink below what its earlier subsets need. With {4, 6, 2}, a request for 4
    // takes counts from the last subset until one is left: 4 + 6 + 1 = 11.
    dls->SetCountsForSet(1, 4);
    EXPECT_EQ(dls->GetCurrentSet(), 2);
    EXPECT_EQ(dls->GetCurrentCount(), 10);
    EXPECT_EQ(dls->GetCountsForSet(1), 11); // the last subset keeps one count

    // The current set keeps what it stored (4 + 6 + 1), so count 9 stays.
    Build({{4, 6, 2}, {16}});
    // Count 9 is past the 5 asked for but inside the 11 stored. The check on the current count
    // must therefore use the stored length, or the location would move needlessly.
    dls->SetCurrentSetAndCount(1, 9);
    dls->SetCountsForSet(1, 5);
    EXPECT_EQ(dls->GetCountsForSet(1), 11);
    EXPECT_EQ(dls->GetCurrentCount(), 9);
    // A count past what the set stored moves to its last count.
    dls->SetCurrentSetAndCount(1, 10);
    dls->SetCountsForSet(1, 7);
    EXPECT_EQ(dls->GetCurrentCount(), 10);
    // Set -1 again means the current set, which stays at its minimum of 11 although 3 is asked
    // for.
    dls->SetCountsForSet(-1, 3);
    EXPECT_EQ(dls->GetCountsForSet(1), 11);

    Build({{16}, {8}});
    dls->SetCurrentSetAndCount(1, 12);
    dls->SetCountsForSet(9, 6); // beyond the last set: the current set
    EXPECT_EQ(dls->GetCountsForSet(1), 6);
    // Count 12 no longer exists in 6 counts, so the location moves to the last one, 5.
    EXPECT_EQ(dls->GetCurrentLocation(), DrillLocation(1, 5, 0));
}

TEST_F(SetList, SubsetEditsThroughTheSetList)
{
    Build({{8, 8}, {8}});
    // Moving the start of subset 1 from 8 to 5 shifts three counts across the border, giving 5 and
    // 11; the set keeps its 16 counts. The current location goes to the moved start.
    dls->MoveSubsetStart(5, 1, 1);
    EXPECT_EQ(ShapeOf(), (Shape{{5, 11}, {8}}));
    EXPECT_EQ(dls->GetCurrentLocation(), DrillLocation(1, 5, 1));
    // The starts are 0 and 5, so a split at 9 cuts the 11 counts into 4 and 7 and returns the new
    // subset's index, 2.
    EXPECT_EQ(dls->SplitSubsetAt(1, 9), 2);
    EXPECT_EQ(ShapeOf(), (Shape{{5, 4, 7}, {8}}));
    // Count 16 is the end of the set, so there is nothing to split off. The result is 0, which
    // cannot be mistaken for a new subset, since a split leaves subset 0 in front.
    EXPECT_EQ(dls->SplitSubsetAt(1, 16), 0);
    EXPECT_TRUE(dls->IsSubsetStart(1, 9));
    EXPECT_FALSE(dls->IsSubsetStart(1, 10));
    // The 4 counts of the deleted subset go to the one before it: 5 + 4 = 9. The set keeps its
    // length.
    dls->DeleteSubset(1, 1);
    EXPECT_EQ(ShapeOf(), (Shape{{9, 7}, {8}}));
    // Subset 0 has no subset before it to take its counts, and set 4 does not exist; both calls
    // leave the shape as it was.
    dls->DeleteSubset(1, 0);
    dls->DeleteSubset(4, 1);
    EXPECT_EQ(ShapeOf(), (Shape{{9, 7}, {8}}));
}

TEST_F(SetList, InsertingASetTakesTheNeighboursCountsTempoAndFirstSubset)
{
    Build({{4}, {8}, {12}, {16}, {20}});
    // Each set gets its own tempo and notes, so the checks below can tell which neighbour a value
    // came from.
    for (int s = 1; s <= 5; ++s)
    {
        dls->GetDrillSetAt(s)->SetTempo(100.0f + static_cast<float>(s));
        dls->GetSubset(s, 0)->SetNotes(wxString::Format("set %d", s));
    }
    // The 99 is not used as the length here: the new set 3 takes 8 counts and tempo 102 from set
    // 2. First subsets are then swapped with the set pushed along, so the notes "set 3" end up in
    // the new set, while the old one, now set 4, has blank notes and keeps tempo 103.
    dls->AddNewSet(99, 3, false, false);
    EXPECT_EQ(ShapeOf(), (Shape{{4}, {8}, {8}, {12}, {16}, {20}}));
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(3), 102.0f);
    EXPECT_EQ(dls->GetSubset(3, 0)->GetNotes(), "set 3");
    EXPECT_EQ(dls->GetSubset(4, 0)->GetNotes(), "");
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(4), 103.0f);

    // At the end there is no set to swap with, and nothing is wrong: Add Set at the last set adds
    // after it.
    zeq::test::LogCapture log;
    // With six sets in the list, position 7 means append. The new set takes the 20 counts of set
    // 6, not the 8 passed in.
    dls->AddNewSet(8, 7, false, false);
    EXPECT_FALSE(log.Contains("DLS::AddNewSet Swaping first subsets failed"));
    EXPECT_EQ(dls->GetNumberOfSets(), 7);
    EXPECT_EQ(dls->GetCountsForSet(7), 20);

    // The new first set copies counts and tempo from the old set 1, but the notes stay with the
    // old set, which is now number 2.
    dls->PrependSet();
    EXPECT_EQ(dls->GetNumberOfSets(), 8);
    EXPECT_EQ(dls->GetCountsForSet(1), 4);
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(1), 101.0f);
    EXPECT_EQ(dls->GetSubset(2, 0)->GetNotes(), "set 1");
}

// A new set's page shows the field as the page of the set beside it does: inserted, it takes the view
// of the set it pushes along; added after the last set, that of the set before it; prepended, set 1's.
TEST_F(SetList, ANewSetTakesThePageViewOfItsNeighbour)
{
    const struct
    {
        const char* how;
        int at;   // where AddNewSet puts it; 0 for PrependSet
        int from; // the set, before the addition, whose view it takes
    } cases[] = {{"inserted", 2, 2}, {"added after the last", 4, 3}, {"prepended", 0, 1}};
    for (const auto& added : cases)
    {
        Build({{8}, {8}, {8}});
        for (int s = 1; s <= 3; ++s)
        {
            // Every set gets a different view, for example 0.07 and (-42, 22) for set 2, so a view
            // taken from the wrong neighbour shows up.
            dls->GetSubset(s, 0)->SetPrintUserScale(wxRealPoint(0.05 + 0.01 * s, 0.05 + 0.01 * s));
            dls->GetSubset(s, 0)->SetPrintOrigin(VECTOR2(-40.0f - s, 20.0f + s));
        }
        // Read before the addition, because adding a set renumbers those after it and added.from
        // would then name another set.
        const wxRealPoint scale = dls->GetSubset(added.from, 0)->GetPrintUserScale();
        const VECTOR2 origin = dls->GetSubset(added.from, 0)->GetPrintOrigin();
        if (added.at == 0)
            dls->PrependSet();
        else
            dls->AddNewSet(8, added.at, false, false);
        // A prepended set becomes number 1, although the table marks that case with 0.
        const int made = std::max(added.at, 1);
        EXPECT_EQ(dls->GetSubset(made, 0)->GetPrintUserScale(), scale) << added.how;
        EXPECT_EQ(dls->GetSubset(made, 0)->GetPrintOrigin(), origin) << added.how;
    }
}

TEST_F(SetList, DeletingSets)
{
    Build({{8}});
    {
        zeq::test::LogCapture log;
        // The list keeps at least one set: deleting the last one left is refused and logged.
        dls->DeleteSet(1);
        EXPECT_TRUE(log.Contains("DLS::DeleteSet - Attempting to delete set when less than 2 sets."));
        EXPECT_EQ(dls->GetNumberOfSets(), 1);
    }

    Build({{8}, {8}, {8}, {8}, {8}, {8}, {8}, {8}});
    // Deleting the current set moves the location to the start of the set before it, from (5, 3)
    // to (4, 0), instead of keeping count 3.
    dls->SetCurrentSetAndCount(5, 3);
    dls->DeleteSet(5);
    EXPECT_EQ(dls->GetNumberOfSets(), 7);
    EXPECT_EQ(dls->GetCurrentLocation(), DrillLocation(4, 0, 0));
    // A deleted set before the current one leaves the number: the following set becomes current.
    dls->DeleteSet(2);
    EXPECT_EQ(dls->GetCurrentSet(), 4);

    Build({{8}, {8}, {8}});
    {
        zeq::test::LogCapture log;
        // Set 1 going while it is current leaves set 1 current: nothing to report.
        dls->DeleteSet(1);
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
        EXPECT_EQ(dls->GetCurrentSet(), 1);
    }

    // Deleting earlier sets while the last one is current, as cutting a drill down to its last set
    // for a new production does: the current set stays the last one, with no read past the end.
    Build({{8}, {8}, {8}, {8}});
    dls->SetCurrentSetAndCount(4, 0);
    {
        zeq::test::LogCapture log;
        // Each pass removes set 1 while the highest number is current. From four sets with 4
        // current, three remain, so the current number has to drop to 3, then 2, then 1.
        for (int left = 3; left >= 1; --left)
        {
            dls->DeleteSet(1);
            EXPECT_EQ(dls->GetCurrentSet(), left);
        }
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    }

    // The set before a deleted last set becomes the last and keeps only its first subset.
    Build({{8}, {4, 4}, {8}});
    dls->DeleteSet(3);
    EXPECT_EQ(ShapeOf(), (Shape{{8}, {4}}));
}

TEST_F(SetList, ConvertingASubsetToASetAndBack)
{
    // Runs the conversion with and without a set behind the converted one, since the end of the
    // list takes a different path: no set is pushed along, and the last set is held at count 0.
    for (bool last : {false, true})
    {
        if (last)
            Build({{16}, {8, 4, 4}});
        else
            Build({{8, 4, 4}, {16}});
        const int set = last ? 2 : 1;
        dls->GetDrillSetAt(set)->SetTempo(132.0f);
        dls->GetSubset(set, 2)->SetNotes("third");
        if (!last)
            dls->GetSubset(2, 0)->SetNotes("following");

        // The third subset leaves its set and becomes the set right after it, with its notes and
        // the original set's tempo. A set already there moves up to number 3 and must keep its own
        // notes. The new set becomes current.
        dls->ConvertSubsetToSet(set, 2);
        const Shape split = last ? Shape{{16}, {8, 4}, {4}} : Shape{{8, 4}, {4}, {16}};
        EXPECT_EQ(ShapeOf(), split) << last;
        EXPECT_FLOAT_EQ(dls->GetTempoForSet(set + 1), 132.0f);
        EXPECT_EQ(dls->GetSubset(set + 1, 0)->GetNotes(), "third");
        if (!last)
            EXPECT_EQ(dls->GetSubset(3, 0)->GetNotes(), "following");
        EXPECT_EQ(dls->GetCurrentLocation(), DrillLocation(set + 1, 0, 0));

        // Joining back appends the set to the one before it. The location follows it to the start
        // of the rejoined subset, 8 + 4 = 12, unless that set is the last.
        dls->ConvertSetToSubset(set + 1, false);
        const Shape joined = last ? Shape{{16}, {8, 4, 4}} : Shape{{8, 4, 4}, {16}};
        EXPECT_EQ(ShapeOf(), joined) << last;
        EXPECT_EQ(dls->GetSubset(set, 2)->GetNotes(), "third");
        // The last set is only shown at count 0.
        EXPECT_EQ(dls->GetCurrentLocation(), last ? DrillLocation(set, 0, 0) : DrillLocation(set, 12, 2));
    }
}

TEST_F(SetList, ConvertingRefusesSetOneAndSubsetZero)
{
    Build({{8, 8}, {8}});
    // Set 1 has no set before it to join, subset 0 is the start of its own set, and subset 5 does
    // not exist. Each call must leave the shape untouched.
    dls->ConvertSetToSubset(1, false);
    dls->ConvertSubsetToSet(1, 0);
    dls->ConvertSubsetToSet(1, 5);
    EXPECT_EQ(ShapeOf(), (Shape{{8, 8}, {8}}));
    // A set made a halt subset.
    dls->ConvertSetToSubset(2, true);
    EXPECT_EQ(ShapeOf(), (Shape{{8, 8, 8}}));
    EXPECT_TRUE(dls->GetSubset(1, 2)->IsHalt());
}

TEST_F(SetList, AnEmptyListMakesOneSetOnDemand)
{
    dls->ClearSetList();
    zeq::test::LogCapture log;
    // Asking for any set of an empty list creates one of 8 counts and returns it, whatever the
    // number, so the caller gets a usable pointer; the log records that the list was empty.
    DrillSet* set = dls->GetDrillSetAt(3);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(dls->GetNumberOfSets(), 1);
    EXPECT_EQ(set->GetCounts(), 8);
    EXPECT_TRUE(log.Contains("DLS::GetDrillSetAt() Set list was EMPTY! This should never happen."));
}

TEST_F(SetList, CountQueries)
{
    Build({{16}, {8}, {8}});
    // Sums the sets in front: 0, 16, then 16 + 8 = 24. The numbers outside 1 to 3 answer as the
    // last set does.
    for (const auto& [set, before] : {std::pair{1, 0}, std::pair{2, 16}, std::pair{3, 24}, std::pair{0, 24},
                                      std::pair{9, 24}, std::pair{-1, 24}})
        EXPECT_EQ(dls->GetCountsBeforeSet(set), before) << set;
    EXPECT_EQ(dls->GetCountsForSet(0), -1);
    EXPECT_EQ(dls->GetCountsForSet(4), -1);
    EXPECT_EQ(dls->GetCountsForSet(2), 8);

    Build({{16}, {8, 4}, {8}});
    struct Case
    {
        int setA, subsetA, setB, subsetB, counts;
    };
    // Measures from the start of A to the start of B: (1, 0) to (2, 1) is 16 + 8 = 24. A subset
    // index one past the last stands for the end of the set, so (2, 2) gives 16 + 12 = 28. Two
    // past it, a missing set, or B before A gives 0.
    for (const Case& c : {Case{1, 0, 2, 1, 24}, Case{2, 1, 2, 1, 0}, Case{2, 1, 1, 0, 0}, Case{1, 0, 3, 0, 28},
                          Case{1, 0, 2, 2, 28}, Case{2, 0, 2, 1, 8}, Case{2, 0, 2, 3, 0}, Case{1, 0, 4, 0, 0},
                          Case{1, 0, 1, 1, 16}})
        EXPECT_EQ(dls->GetCountsBetween(c.setA, c.subsetA, c.setB, c.subsetB), c.counts)
            << c.setA << "," << c.subsetA << " -> " << c.setB << "," << c.subsetB;

    EXPECT_EQ(dls->GetCountsForSubset(2, 1), 4);
    // Subset 1 of set 2 starts at 8, so count 2 within it is count 10 of the set.
    EXPECT_EQ(dls->GetSetCountForSubset(2, 1, 2), 10);
    EXPECT_EQ(dls->GetSetCountForSubset(2, 7, 2), 1);
    int subset = -1;
    // The inverse direction: count 9 is 1 into the subset that starts at 8. Count 12 lies past the
    // set's last count, 11, and gives -1.
    EXPECT_EQ(dls->GetCountInSubset(2, 9, &subset), 1);
    EXPECT_EQ(subset, 1);
    EXPECT_EQ(dls->GetCountInSubset(2, 12, &subset), -1);
}

TEST_F(SetList, NeighbouringSubsetsAndStops)
{
    Build({{8, 4, 4}, {8, 8}, {4, 4}});
    // A halt is still a subset but not a stop. The seven subsets therefore hold five stops: (1,
    // 0), (1, 2), (2, 0), (2, 1) and (3, 0).
    dls->GetSubset(1, 1)->SetIsHalt(true);
    dls->GetSubset(3, 1)->SetIsHalt(true);
    struct Case
    {
        int set, subset, nextSet, nextSubset, prevSet, prevSubset;
    };
    // At either end of the drill the neighbour is the subset itself. For the missing (7, 9), the
    // next subset is the drill's last and the previous one its first.
    for (const Case& c : {Case{1, 0, 1, 1, 1, 0}, Case{1, 2, 2, 0, 1, 1}, Case{2, 0, 2, 1, 1, 2},
                          Case{3, 1, 3, 1, 3, 0}, Case{7, 9, 3, 1, 1, 0}})
    {
        int s = 0, ss = 0;
        dls->GetNextSubset(c.set, c.subset, &s, &ss);
        EXPECT_EQ(std::pair(s, ss), std::pair(c.nextSet, c.nextSubset)) << c.set << "," << c.subset;
        dls->GetPreviousSubset(c.set, c.subset, &s, &ss);
        EXPECT_EQ(std::pair(s, ss), std::pair(c.prevSet, c.prevSubset)) << c.set << "," << c.subset;
    }
    int s = 0, ss = 0;
    // The halt at (1, 1) is stepped over in both directions between (1, 0) and (1, 2).
    dls->GetNextStop(1, 0, &s, &ss);
    EXPECT_EQ(std::pair(s, ss), std::pair(1, 2));
    dls->GetNextStop(3, 0, &s, &ss); // the last subset of the drill, a halt, is still returned
    EXPECT_EQ(std::pair(s, ss), std::pair(3, 1));
    dls->GetPreviousStop(1, 2, &s, &ss);
    EXPECT_EQ(std::pair(s, ss), std::pair(1, 0));
    dls->GetPreviousStop(2, 0, &s, &ss);
    EXPECT_EQ(std::pair(s, ss), std::pair(1, 2));

    // Moving by subset lands on the first count of the neighbour, so the count changes with it:
    // (2, 8, 1) is where subset 1 of set 2 starts.
    DrillLocation location(1, 12, 2);
    dls->MoveLocationToNextSubset(location);
    EXPECT_EQ(location, DrillLocation(2, 0, 0));
    dls->MoveLocationToNextSubset(location);
    EXPECT_EQ(location, DrillLocation(2, 8, 1));
    dls->MoveLocationToPreviousSubset(location);
    dls->MoveLocationToPreviousSubset(location);
    EXPECT_EQ(location, DrillLocation(1, 12, 2));

    // Running order of subsets and of stops, and their inverses.
    EXPECT_EQ(dls->GetTotalNumberOfSubsets(), 7);
    // Indexes start at 0 and run through the whole drill: three subsets in set 1, plus 1, gives 4.
    EXPECT_EQ(dls->GetSubsetIndex(2, 1), 4);
    for (int index = 0; index < 7; ++index)
    {
        int set = 0, subset = 0;
        dls->GetSetAndSubsetFromIndex(index, &set, &subset);
        EXPECT_EQ(dls->GetSubsetIndex(set, subset), index);
    }
    int unchanged = 42;
    // Index 7 is one past the last, 6; the outputs are left unwritten, so a caller must give them
    // starting values.
    dls->GetSetAndSubsetFromIndex(7, &unchanged, &unchanged);
    EXPECT_EQ(unchanged, 42);
    EXPECT_EQ(dls->GetStopIndex(1, 2), 1);
    EXPECT_EQ(dls->GetStopIndex(2, 1), 3);
    // A halt has no index of its own and answers with that of the stop before it, here (3, 0) with
    // 4.
    EXPECT_EQ(dls->GetStopIndex(3, 1), 4);
    int set = 0, subset = 0;
    dls->GetSetAndSubsetFromStopIndex(3, &set, &subset);
    EXPECT_EQ(std::pair(set, subset), std::pair(2, 1));
    dls->GetSetAndSubsetFromStopIndex(1, &set, &subset);
    EXPECT_EQ(std::pair(set, subset), std::pair(1, 2));
    EXPECT_EQ(dls->GetNumberOfStops(), 5);

    // Both ends are counted: (1, 0), (1, 2) and (2, 0) make 3 stops, and the halt between them
    // makes 4 subsets. That is also why a range from a subset to itself counts 1.
    EXPECT_EQ(dls->CountStopsBetween(DrillLocation(1, 0, 0), DrillLocation(2, 0, 0)), 3);
    EXPECT_EQ(dls->CountStopsBetween(DrillLocation(1, 0, 0), DrillLocation(3, 4, 1)), 5);
    EXPECT_EQ(dls->CountSubsetsBetween(DrillLocation(1, 0, 0), DrillLocation(2, 0, 0)), 4);
    EXPECT_EQ(dls->CountSubsetsBetween(DrillLocation(2, 8, 1), DrillLocation(2, 8, 1)), 1);
    EXPECT_EQ(dls->CountSubsetsBetween(DrillLocation(3, 4, 1), DrillLocation(9, 0, 0)), 1);
}

TEST_F(SetList, SubsetAndSetLabels)
{
    Build({{8, 4, 4}, {8}});
    dls->GetSubset(1, 1)->SetIsHalt(true);
    dls->SetStartingSet(12);
    EXPECT_EQ(dls->GetSubsetLabel(1, 0, false), "");
    EXPECT_EQ(dls->GetSubsetLabel(1, 1, false), "Halt");
    // Letters go to subsets that are not halts, so the subset after the halt is A. Once the halt
    // is cleared further down, the same subset becomes B.
    EXPECT_EQ(dls->GetSubsetLabel(1, 2, false), "A");
    EXPECT_EQ(dls->GetSubsetLabel(1, 1, true), " Subset Halt");
    EXPECT_EQ(dls->GetSubsetLabel(1, 2, true), " Subset A");
    EXPECT_EQ(dls->GetSetLabel(1, 0), "12");
    EXPECT_EQ(dls->GetSetLabel(1, 1), "12Halt");
    EXPECT_EQ(dls->GetSetLabel(1, 2), "12A");
    // The shown number is the starting number plus the set's place: 12 + 2 - 1 = 13.
    EXPECT_EQ(dls->GetSetLabel(2, 0), "13");
    EXPECT_EQ(dls->GetStopIndex(1, 0), 0);
    EXPECT_EQ(dls->GetStopIndex(1, 1), 0);
    EXPECT_EQ(dls->GetStopIndex(1, 2), 1);
    dls->GetSubset(1, 1)->SetIsHalt(false);
    EXPECT_EQ(dls->GetSetLabel(1, 2), "12B");
    // Puts the number back for the tests that follow, which share this list.
    dls->SetStartingSet(1);
}

TEST_F(SetList, RehearsalMarkLabels)
{
    Build({{8}, {8}, {8, 8}});
    EXPECT_EQ(dls->GetRehearsalMarkLabel(1, 0), "[Top]");
    dls->GetSubset(1, 0)->SetRehearsalMark(true);
    dls->GetSubset(3, 0)->SetRehearsalMark(true);
    EXPECT_EQ(dls->GetRehearsalMarkLabel(1, 0), "[A]");
    // A subset without a mark shows the latest mark before it, so set 2 is still in A. Ahead of
    // the first mark the label is [Top].
    EXPECT_EQ(dls->GetRehearsalMarkLabel(2, 0), "[A]");
    EXPECT_EQ(dls->GetRehearsalMarkLabel(3, 0), "[B]");
    EXPECT_EQ(dls->GetRehearsalMarkLabel(3, 1), "[B]");
    EXPECT_EQ(dls->GetRehearsalMarkLabel(8, 8), "[B]"); // a missing subset: the last of the drill
    EXPECT_TRUE(dls->HasRehearsalMark(3, 0));
    EXPECT_FALSE(dls->HasRehearsalMark(3, 5));
    dls->GetSubset(2, 0)->SetRehearsalMarkOverride(wxString("Intro"));
    EXPECT_EQ(dls->GetRehearsalMarkLabel(2, 0), "[Intro]");
    dls->GetSubset(2, 0)->SetRehearsalMarkOverride(wxString());
    EXPECT_EQ(dls->GetRehearsalMarkLabel(2, 0), "[]");

    // Past Z the letters carry into a prefix.
    Build({std::vector<int>(53, 1), {8}});
    // One-count subsets give 53 marks in a single set. Index 25 is the 26th letter, Z, and indexes
    // 26 to 51 run from AA to AZ.
    for (int i = 0; i < 53; ++i)
        dls->GetSubset(1, i)->SetRehearsalMark(true);
    EXPECT_EQ(dls->GetRehearsalMarkLabel(1, 25), "[Z]");
    EXPECT_EQ(dls->GetRehearsalMarkLabel(1, 26), "[AA]");
    EXPECT_EQ(dls->GetRehearsalMarkLabel(1, 51), "[AZ]");
    EXPECT_EQ(dls->GetRehearsalMarkLabel(1, 52), "[ABA]");
}

TEST_F(SetList, LocationsOrderBySetThenCountThenSubset)
{
    struct Case
    {
        DrillLocation a;
        DrillLocation b;
        bool less;
        bool equal;
    };
    const Case cases[] = {
        {{2, 5, 1}, {2, 3, 1}, false, false}, {{2, 5, 1}, {3, 0, 0}, true, false},
        {{2, 8, 1}, {2, 8, 0}, false, false}, {{1, 5, 1}, {1, 7, 0}, true, false},
        {{1, 0, 0}, {1, 0, 0}, false, true},  {{1, 4, 0}, {1, 4, 1}, true, false},
    };
    for (const Case& c : cases)
    {
        // The checks below compare plain booleans, so a failure would not say which pair was
        // tested without this trace.
        SCOPED_TRACE(testing::Message() << c.a.GetSet() << "," << c.a.GetCount() << "," << c.a.GetSubset() << " vs "
                                        << c.b.GetSet() << "," << c.b.GetCount() << "," << c.b.GetSubset());
        EXPECT_EQ(c.a < c.b, c.less);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(c.a > c.b, !c.less && !c.equal);
        EXPECT_EQ(c.a <= c.b, c.less || c.equal);
        EXPECT_EQ(c.a >= c.b, !c.less);
    }
}

TEST_F(SetList, LocationMarkerAndSetters)
{
    DrillLocation a(1, 0, 0);
    DrillLocation b(1, 0, 0);
    b.SetMarkerPosition(40, 3);
    // Equality looks at set, count and subset; the marker's position plays no part.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetMarker(), wxRect(0, 8, 16, 8));
    // Assignment takes the marker's x, 40, but leaves its y at 8, whereas the copy constructor
    // below takes both, 40 and 3.
    a = b;
    EXPECT_EQ(a.GetMarker(), wxRect(40, 8, 16, 8));
    DrillLocation copy(b);
    EXPECT_EQ(copy.GetMarker(), wxRect(40, 3, 16, 8));

    a.Set(3, 7, 2);
    // A subset of -1 keeps the one already stored, here 2, while set and count are replaced.
    a.Set(4, 9, -1);
    EXPECT_EQ(a, DrillLocation(4, 9, 2));
}

TEST_F(SetList, LocationFromACountWithinTheSubset)
{
    Build({{8, 4}, {6, 2}});
    struct Case
    {
        int set, countInSubset, subset;
        DrillLocation expected;
    };
    const Case cases[] = {
        {1, 8, 0, {1, 8, 1}},  // at the end of subset 0: subset 1
        {1, 3, 1, {1, 11, 1}}, // within subset 1
        {1, 4, 1, {2, 0, 0}},  // at the end of the set: the next set
        {1, 9, 1, {2, 5, 0}},  // one step only
        {2, 2, 1, {2, 6, 1}},  // at the end of the drill's last subset: reduced, stays
    };
    // A count at or past the end of its subset is reduced by that subset's length and moved on
    // once. For (1, 9, 1) the subset has 4 counts, so 9 - 4 = 5 in the first subset of set 2. For
    // (2, 2, 1) nothing follows, so 2 - 2 = 0 stays in the subset that starts at 6.
    for (const Case& c : cases)
        EXPECT_EQ(DrillLocation::FromSetSubsetCount(c.set, c.countInSubset, c.subset), c.expected)
            << c.set << "," << c.countInSubset << "," << c.subset;
}

TEST_F(SetList, JsonVersion3SetTimesAreOneCountLater)
{
    zeq::json::Document doc;
    doc.Parse(R"([{"setId": 0, "tempo": 120, "subsets": [{"counts": 8}]},
                  {"setId": 1, "tempo": 150.0, "setTime": 4000, "subsets": [{"counts": 8}]},
                  {"setId": 2, "tempo": 0, "setTime": 9000}])");
    dls->ImportJsonRapid(doc, 3);
    ASSERT_EQ(dls->GetNumberOfSets(), 3);
    // In version 3 a time is moved by one count of the set before it: 4000 + 500 at tempo 120, and
    // 9000 + 400 at tempo 150. Version 4 times are taken as they stand. Set 1 has no setTime and
    // is left out of the result.
    EXPECT_EQ(dls->ReadSetTimesRapid(doc, 3),
              (std::vector<std::pair<int, std::int64_t>>{{2, 4500}, {3, 9400}}));
    EXPECT_EQ(dls->ReadSetTimesRapid(doc, 4), (std::vector<std::pair<int, std::int64_t>>{{2, 4000}, {3, 9000}}));
}

TEST_F(SetList, JsonSubsetsGoOnlyIntoTheirOwnSubset)
{
    zeq::json::Document doc;
    doc.Parse(R"([{"subsets": [{"counts": 4, "notes": "first"}, {"counts": 0, "notes": "second"}]},
                  "not a set",
                  {"subsets": [{"counts": 8, "notes": "other set"}]}])");
    // Loading takes two passes: this one makes the sets, and the next fills their subsets. The
    // string between the sets is skipped without using up a number, so the third element becomes
    // set 2. A subset of 0 counts is kept.
    dls->ImportJsonRapid(doc, 4);
    dls->ImportSubsetsJsonRapid(doc);
    EXPECT_EQ(ShapeOf(), (Shape{{4, 0}, {8}}));
    EXPECT_EQ(dls->GetSubset(1, 0)->GetNotes(), "first");
    EXPECT_EQ(dls->GetSubset(1, 1)->GetNotes(), "second");
    EXPECT_EQ(dls->GetSubset(2, 0)->GetNotes(), "other set");

    // A second reading pass over a shorter structure never spills into the first subset.
    zeq::json::Document more;
    more.Parse(R"([{"subsets": [{"counts": 4, "notes": "a"}, {"notes": "b"}, {"notes": "c"}]}])");
    // Set 1 has two subsets but the document lists three. The notes "c" have no subset to go to
    // and must not overwrite "a".
    dls->ImportSubsetsJsonRapid(more);
    EXPECT_EQ(dls->GetSubset(1, 0)->GetNotes(), "a");
    EXPECT_EQ(dls->GetSubset(1, 1)->GetNotes(), "b");
}

TEST_F(SetList, JsonRoundTrip)
{
    Build({{8, 4}, {16}});
    dls->GetDrillSetAt(2)->SetTempo(144.0f);
    dls->GetSubset(1, 1)->SetIsHalt(true);
    dls->GetSubset(1, 1)->SetNotes("halt here");
    zeq::json::Document doc;
    dls->EmitJsonRapid(doc, doc.GetAllocator());
    ASSERT_TRUE(doc.IsArray());
    ASSERT_EQ(doc.Size(), 2u);
    // The stored setId starts at 0, so set 2 is written as 1.
    EXPECT_EQ(doc[1]["setId"].GetInt(), 1);

    // Emptied first, so that what is checked afterwards can only have come from the document.
    dls->ClearSetList();
    dls->ImportJsonRapid(doc, 4);
    dls->ImportSubsetsJsonRapid(doc);
    EXPECT_EQ(ShapeOf(), (Shape{{8, 4}, {16}}));
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(2), 144.0f);
    EXPECT_TRUE(dls->GetSubset(1, 1)->IsHalt());
    EXPECT_EQ(dls->GetSubset(1, 1)->GetNotes(), "halt here");

    // A value that is not an array still replaces the list, leaving it with no sets.
    dls->ImportJsonRapid(zeq::json::Value(5), 4);
    EXPECT_EQ(dls->GetNumberOfSets(), 0);
}

TEST_F(SetList, ArchiveRoundTripAndVersionZero)
{
    Build({{8, 4}, {16}});
    dls->SetStartingSet(5);
    dls->GetSubset(1, 1)->SetNotes("x");
    std::ostringstream out;
    {
        // The inner scope destroys the writing archive before the text is taken from the stream.
        auto ar = zeq::archive::OpenForWriting(out);
        const DrillSetListSingleton& record = *dls;
        *ar << record;
    }
    const std::string text = out.str();

    dls->ClearSetList();
    {
        std::istringstream in(text);
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> *dls;
    }
    EXPECT_EQ(dls->GetStartingSet(), 5);
    EXPECT_EQ(ShapeOf(), (Shape{{8, 4}, {16}}));
    EXPECT_EQ(dls->GetSubset(1, 1)->GetNotes(), "x");

    // Class version 0 has no starting set: the record begins with the collection.
    const std::string header = "22 serialization::archive 20 ";
    // The cut below relies on this exact beginning, where 5 is the starting set written above; if
    // the layout changes, the test stops here instead of reading a badly made record.
    ASSERT_EQ(text.rfind(header + "0 1 5 ", 0), 0u) << text;
    // Drops the six characters of "0 1 5 " and puts "0 0 " in their place: the version becomes 0
    // and the starting set disappears, with the collection following directly.
    const std::string v0 = header + "0 0 " + text.substr(header.size() + 6);
    dls->ClearSetList();
    // A value other than 1, so that the 1 expected after loading must have been set by the load
    // and not left over.
    dls->SetStartingSet(9);
    {
        std::istringstream in(v0);
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> *dls;
    }
    EXPECT_EQ(dls->GetStartingSet(), 1);
    EXPECT_EQ(ShapeOf(), (Shape{{8, 4}, {16}}));

    // A damaged record leaves the list as it was.
    std::string damaged = text.substr(0, text.size() / 2);
    std::istringstream in(damaged);
    auto ar = zeq::archive::OpenForReading(in);
    // Half of the text ends inside the record, so reading throws. The list must still hold the
    // sets from the load before, which means it may not be changed until the whole record has been
    // read.
    EXPECT_THROW(*ar >> *dls, std::exception);
    EXPECT_EQ(ShapeOf(), (Shape{{8, 4}, {16}}));
}
} // namespace set_list_test
