/*
 * Checks how a performer's list of motions is edited: cutting, deleting and moving subsets, adding
 * and resizing holds, moving positions, copying and appending. Lists are written as short tables
 * of pieces, built into a control, edited, and then compared as text with a table of the expected
 * pieces. Edits with awkward arguments come first, then copying between controls together with
 * their count events. At the end, long runs of random edits are checked after each step against
 * the rules a sound list keeps: fixed total, ordered subsets, joined ends and holds only at the
 * edges of a subset.
 */
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "ensemble/CountControl.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MORotate.h"
#include "ensemble/MotionControl.h"
#include "support/TestSupport.h"

namespace motion_editing_test
{
// One motion as the tables write it: subset number, length in counts, both end points and whether
// it is a hold. Leaving out the last value makes it a move. A hold has equal end points.
struct Piece
{
    int subset;
    int counts;
    VECTOR3 from;
    VECTOR3 to;
    bool hold = false;
};

// Turns the pieces into straight motions in the given order. Nothing is sorted or corrected here,
// so a table can also describe a faulty list, such as one with duplicate or negative subsets.
void Build(MotionControl& control, const std::vector<Piece>& pieces)
{
    MotionControl::MotionList list;
    for (const Piece& p : pieces)
    {
        auto mo = MotionObject::Create(MotionObject::kTypeBezier);
        mo->SetStartPoint(p.from);
        mo->SetEndPoint(p.to);
        mo->SetCounts(p.counts);
        mo->SetSubset(p.subset);
        mo->SetSubhold(p.hold);
        list.push_back(mo);
    }
    control.SetMotionObjects(list);
    // The running fractions depend on the total, so they come after the list is in place: counts
    // of 6 and 2 give 0.75 and 1.0.
    control.CalculatePercentOfSet(control.GetTotalCounts());
}

// Writes the motions as text, such as "[s0 c3 hold (8,0)-(8,0)]", so that a failed comparison
// shows both lists in full. The end points are evaluated from the path, not read back from
// settings. Fractions of the set and step multipliers do not appear and need checks of their own.
std::string Describe(const MotionControl& control)
{
    std::ostringstream out;
    for (const auto& mo : control.GetMotionObjects())
    {
        VECTOR3 a, b;
        mo->GetPointAt(a, 0.0f);
        mo->GetPointAt(b, 1.0f);
        out << "[s" << mo->GetSubset() << " c" << mo->GetCounts() << (mo->IsSubhold() ? " hold" : "") << " (" << a[0]
            << "," << a[1] << ")-(" << b[0] << "," << b[1] << ")]";
    }
    return out.str();
}

// The counterpart for expected pieces. Both functions must produce the same format character for
// character, because the tests compare the strings.
std::string Describe(const std::vector<Piece>& pieces)
{
    std::ostringstream out;
    for (const Piece& p : pieces)
        out << "[s" << p.subset << " c" << p.counts << (p.hold ? " hold" : "") << " (" << p.from[0] << ","
            << p.from[1] << ")-(" << p.to[0] << "," << p.to[1] << ")]";
    return out.str();
}

// D is where a straight move from O to C over 8 counts stands at count 6: 8 * 6 / 8 = 6.
const VECTOR3 O(0, 0, 0), A(4, 0, 0), B(4, 4, 0), C(8, 0, 0), D(6, 0, 0);

// Each row is one edit on a fresh control. Counts that a hold or a moved subset start takes come
// from the neighbouring motion, so these edits keep the set's total. Arguments out of range are
// limited and not refused, while a missing subset leaves the list as it was.
TEST(MotionControlEditing, EdgeCases)
{
    struct Case
    {
        const char* name;
        std::vector<Piece> before;
        // Edits that return nothing are wrapped to return 0, and those that return a bool are
        // converted, so a single comparison serves for all rows.
        std::function<int(MotionControl&)> edit;
        // 1 or 0 for edits that report success, and the number of holds taken out for the removing
        // ones.
        int result;
        std::vector<Piece> after;
        // Zero unless a row says otherwise, so a message that an edit is not expected to log fails
        // its row.
        int warnings = 0;
        int errors = 0;
    };
    // A hold leaves its move at least one count if there are any to share: a hold of 8 on 8 counts
    // gives 1 and 7, on none 0 and 0. Deleting a hold returns its counts to the move. A subset
    // start is limited to the set, so 30 of 8 gives 8 and 0, and -3 gives 0 and 8. Deleting a
    // subset stretches the one before it to the deleted end; if that one closes with a hold, the
    // hold takes the counts, 2 + 4 = 6, and moves to the new end.
    const Case cases[] = {
        {"subset inserted at count 6", {{0, 8, O, C}},
         [](MotionControl& m) { m.AddSubsetAtCount(1, 6); return 0; }, 0, {{0, 6, O, D}, {1, 2, D, C}}},
        {"subset inserted twice", {{0, 6, O, D}, {1, 2, D, C}},
         [](MotionControl& m) { m.AddSubsetAtCount(1, 3); return 0; }, 0, {{0, 6, O, D}, {1, 2, D, C}}},
        {"subset inserted past the set's end", {{0, 8, O, C}},
         [](MotionControl& m) { m.AddSubsetAtCount(1, 20); return 0; }, 0, {{0, 8, O, C}, {1, 0, C, C}}},
        {"end hold of 3", {{0, 8, O, C}}, [](MotionControl& m) { return int(m.AddEndSubhold(0, 3)); }, 1,
         {{0, 5, O, C}, {0, 3, C, C, true}}},
        {"end hold as long as the move", {{0, 8, O, C}}, [](MotionControl& m) { return int(m.AddEndSubhold(0, 8)); },
         1, {{0, 1, O, C}, {0, 7, C, C, true}}},
        {"end hold on a move of no counts", {{0, 0, O, C}},
         [](MotionControl& m) { return int(m.AddEndSubhold(0, 3)); }, 1, {{0, 0, O, C}, {0, 0, C, C, true}}},
        {"start hold on a move of no counts", {{0, 0, O, C}},
         [](MotionControl& m) { return int(m.AddStartSubhold(0, 3)); }, 1, {{0, 0, O, O, true}, {0, 0, O, C}}},
        {"end hold of a negative length", {{0, 8, O, C}},
         [](MotionControl& m) { return int(m.AddEndSubhold(0, -2)); }, 1, {{0, 8, O, C}, {0, 0, C, C, true}}},
        {"end hold for a missing subset", {{0, 8, O, C}},
         [](MotionControl& m) { return int(m.AddEndSubhold(3, 2)); }, 0, {{0, 8, O, C}}},
        {"start hold of 2", {{0, 8, O, C}}, [](MotionControl& m) { return int(m.AddStartSubhold(0, 2)); }, 1,
         {{0, 2, O, O, true}, {0, 6, O, C}}},
        {"end hold resized", {{0, 5, O, C}, {0, 3, C, C, true}},
         [](MotionControl& m) { return int(m.ResizeEndSubhold(0, 2)); }, 1, {{0, 6, O, C}, {0, 2, C, C, true}}},
        {"end hold resized past the move", {{0, 5, O, C}, {0, 3, C, C, true}},
         [](MotionControl& m) { return int(m.ResizeEndSubhold(0, 12)); }, 1, {{0, 1, O, C}, {0, 7, C, C, true}}},
        {"end hold resized without a hold", {{0, 8, O, C}},
         [](MotionControl& m) { return int(m.ResizeEndSubhold(0, 2)); }, 0, {{0, 8, O, C}}},
        {"start hold resized", {{0, 2, O, O, true}, {0, 6, O, C}},
         [](MotionControl& m) { return int(m.ResizeStartSubhold(0, 5)); }, 1, {{0, 5, O, O, true}, {0, 3, O, C}}},
        {"end hold deleted", {{0, 6, O, C}, {0, 2, C, C, true}},
         [](MotionControl& m) { return int(m.DeleteEndSubhold(0)); }, 1, {{0, 8, O, C}}},
        {"start hold deleted", {{0, 2, O, O, true}, {0, 6, O, C}},
         [](MotionControl& m) { return int(m.DeleteStartSubhold(0)); }, 1, {{0, 8, O, C}}},
        {"start hold deleted without a hold", {{0, 8, O, C}},
         [](MotionControl& m) { return int(m.DeleteStartSubhold(0)); }, 0, {{0, 8, O, C}}},
        {"holds removed", {{0, 2, O, O, true}, {0, 4, O, C}, {0, 2, C, C, true}},
         [](MotionControl& m) { return m.RemoveSubholds(0); }, 2, {{0, 8, O, C}}},
        {"holds removed from every subset",
         {{0, 2, O, O, true}, {0, 2, O, A}, {1, 2, A, B}, {1, 2, B, B, true}},
         [](MotionControl& m) { return m.RemoveAllSubholds(); }, 2, {{0, 4, O, A}, {1, 4, A, B}}},
        {"several moves without holds stay", {{0, 4, O, A}, {0, 4, A, B}},
         [](MotionControl& m) { return m.RemoveSubholds(0); }, 0, {{0, 4, O, A}, {0, 4, A, B}}},
        {"subset deleted", {{0, 4, O, A}, {1, 4, A, B}}, [](MotionControl& m) { return int(m.DeleteSubset(1)); }, 1,
         {{0, 8, O, B}}},
        {"subset deleted behind an end hold", {{0, 2, O, A}, {0, 2, A, A, true}, {1, 4, A, B}},
         [](MotionControl& m) { return int(m.DeleteSubset(1)); }, 1, {{0, 2, O, B}, {0, 6, B, B, true}}},
        {"first subset is never deleted", {{0, 4, O, A}, {1, 4, A, B}},
         [](MotionControl& m) { return int(m.DeleteSubset(0)); }, 0, {{0, 4, O, A}, {1, 4, A, B}}},
        {"subset start moved", {{0, 4, O, A}, {1, 4, A, B}},
         [](MotionControl& m) { return int(m.MoveSubsetStart(1, 5)); }, 1, {{0, 5, O, A}, {1, 3, A, B}}},
        {"subset start moved past the set's end", {{0, 4, O, A}, {1, 4, A, B}},
         [](MotionControl& m) { return int(m.MoveSubsetStart(1, 30)); }, 1, {{0, 8, O, A}, {1, 0, A, B}}},
        {"subset start moved before the set", {{0, 4, O, A}, {1, 4, A, B}},
         [](MotionControl& m) { return int(m.MoveSubsetStart(1, -3)); }, 1, {{0, 0, O, A}, {1, 8, A, B}}},
        {"subset start of a missing subset", {{0, 8, O, C}},
         [](MotionControl& m) { return int(m.MoveSubsetStart(2, 3)); }, 0, {{0, 8, O, C}}},
        {"duplicate subset removed", {{0, 4, O, A}, {1, 2, A, B}, {1, 2, B, B}},
         [](MotionControl& m) { m.DeleteDuplicates(); return 0; }, 0, {{0, 4, O, A}, {1, 2, A, B}}, 1},
        {"move and end hold are no duplicates", {{0, 4, O, A}, {1, 2, A, B}, {1, 2, B, B, true}},
         [](MotionControl& m) { m.DeleteDuplicates(); return 0; }, 0,
         {{0, 4, O, A}, {1, 2, A, B}, {1, 2, B, B, true}}},
        {"negative subsets removed", {{0, 4, O, A}, {-1, 2, A, B}, {1, 2, A, B}},
         [](MotionControl& m) { m.DeleteDuplicates(); return 0; }, 0, {{0, 4, O, A}, {1, 2, A, B}}, 1},
        {"path list deleted from subset 1", {{0, 4, O, A}, {1, 2, A, B}, {2, 2, B, C}},
         [](MotionControl& m) { m.prv_DeletePathList(1, -1); return 0; }, 0, {{0, 4, O, A}}},
        {"path list of a missing subset", {{0, 4, O, A}, {1, 4, A, B}},
         [](MotionControl& m) { m.prv_DeletePathList(5, -1); return 0; }, 0, {{0, 4, O, A}, {1, 4, A, B}}, 0, 1},
        {"path list up to the last object of an end subset, its hold too",
         {{0, 4, O, A}, {1, 2, A, B}, {2, 1, B, C}, {2, 1, C, C, true}},
         [](MotionControl& m) { m.prv_DeletePathList(1, 2); return 0; }, 0, {{0, 4, O, A}}},
        {"subsets shifted", {{0, 4, O, A}, {1, 2, A, B}, {2, 2, B, C}},
         [](MotionControl& m) { m.ShiftSubsets(1, 2); return 0; }, 0, {{0, 4, O, A}, {3, 2, A, B}, {4, 2, B, C}}},
        {"set start moved through a start hold", {{0, 2, O, O, true}, {0, 6, O, C}},
         [](MotionControl& m) { m.SetStartPosition(A); return 0; }, 0, {{0, 2, A, A, true}, {0, 6, A, C}}},
        {"set end moved through an end hold", {{0, 6, O, C}, {0, 2, C, C, true}},
         [](MotionControl& m) { m.SetEndPosition(B); return 0; }, 0, {{0, 6, O, B}, {0, 2, B, B, true}}},
        {"subset start moved through holds on both sides",
         {{0, 2, O, A}, {0, 2, A, A, true}, {1, 2, A, A, true}, {1, 2, A, C}},
         [](MotionControl& m) { m.SetSubsetStartPosition(1, B); return 0; }, 0,
         {{0, 2, O, B}, {0, 2, B, B, true}, {1, 2, B, B, true}, {1, 2, B, C}}},
        {"straightened subset keeps its ends past a start hold", {{0, 2, O, O, true}, {0, 6, O, C}},
         [](MotionControl& m) { m.ResetSubsetPathToStraight(0); return 0; }, 0, {{0, 8, O, C}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MotionControl control;
        Build(control, c.before);
        // Capturing starts after the list is built, so the counts below belong to the edit alone.
        zeq::test::LogCapture log;
        EXPECT_EQ(c.edit(control), c.result);
        EXPECT_EQ(Describe(control), Describe(c.after));
        EXPECT_EQ(log.Count(wxLOG_Warning), c.warnings) << log.Text();
        EXPECT_EQ(log.Count(wxLOG_Error), c.errors) << log.Text();
    }
}

// A subset cut from a motion at a count: both parts are stepped as the motion was.
TEST(MotionControlEditing, ASubsetCutFromAMotionKeepsItsStepMultiplierOnBothParts)
{
    MotionControl control;
    Build(control, {{0, 8, O, C}});
    control.SetStepMultiplierForSubset(0, 1.5f);
    control.AddSubsetAtCount(1, 6);
    // The layout is asserted first, because the loop below would also pass if no cut had been
    // made.
    ASSERT_EQ(Describe(control), Describe({{0, 6, O, D}, {1, 2, D, C}}));
    for (const auto& mo : control.GetMotionObjects())
        EXPECT_EQ(mo->GetStepMultiplier(), 1.5f) << "subset " << mo->GetSubset();
}

TEST(MotionControlEditing, ReplacingASubsetsMove)
{
    MotionControl control;
    Build(control, {{0, 4, O, A}, {1, 4, A, B}});
    control.SetStepMultiplierForSubset(1, 2.0f);
    auto rotate = std::make_shared<MORotate>();
    control.SetMOForSubset(rotate, 1);
    // The control takes the given object itself and not a copy, then fills in the subset, counts,
    // fraction and step multiplier of the move it replaces.
    ASSERT_EQ(control.GetMotionObjects()[1], rotate);
    EXPECT_EQ(rotate->GetCounts(), 4);
    EXPECT_EQ(rotate->GetSubset(), 1);
    EXPECT_FLOAT_EQ(rotate->GetPercentOfSet(), 1.0f);
    EXPECT_FLOAT_EQ(rotate->GetStepMultiplier(), 2.0f);
    EXPECT_EQ(control.GetMotionObjects().size(), 2u);
    EXPECT_EQ(control.GetStepMultiplierOfSubset(1), 2.0f);

    zeq::test::LogCapture log;
    // Emptying the list directly creates a state in which no subset can be found. The replacement
    // is then logged and dropped, not added as a first motion.
    control.GetMotionObjects().clear();
    control.SetMOForSubset(std::make_shared<MORotate>(), 0);
    EXPECT_TRUE(log.Contains("Couldn't find any MO's for subset=0")) << log.Text();
    EXPECT_TRUE(control.GetMotionObjects().empty());
}

// Copying the paths of a range of subsets (a switch of performers) takes every motion of the range,
// holds too, in place of every motion the target had there: the counts stay the set's.
TEST(MotionControlEditing, CopyingPathsWithHoldsTakesTheWholeRange)
{
    // Both lists give 8 counts to each subset, so either can stand in for the other without
    // changing the set's total of 16.
    const std::vector<Piece> plain = {{0, 8, O, A}, {1, 8, A, B}};
    const std::vector<Piece> held = {{0, 3, O, O, true}, {0, 5, O, A}, {1, 6, A, B}, {1, 2, B, B, true}};
    struct Case
    {
        const char* name;
        // The rows refer to the two lists above, which live until the test ends; the expected
        // pieces are held by value.
        const std::vector<Piece>& target;
        const std::vector<Piece>& source;
        int endSubset;
        std::vector<Piece> expected;
    };
    const Case cases[] = {
        {"holds over a plain path, first subset", plain, held, 0, {{0, 3, O, O, true}, {0, 5, O, A}, {1, 8, A, B}}},
        {"a plain path over holds, first subset", held, plain, 0,
         {{0, 8, O, A}, {1, 6, A, B}, {1, 2, B, B, true}}},
        {"holds over a plain path, both subsets", plain, held, 1, held},
        {"a plain path over holds, both subsets", held, plain, 1, plain},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MotionControl source;
        Build(source, c.source);
        MotionControl target;
        Build(target, c.target);
        // The second argument is the first subset to copy and the fifth the last one. With 0 as
        // the last, subset 1 of the target keeps its own motions, holds included.
        target.CopyFrom(1, 0, 0, source, c.endSubset, 15, true);
        EXPECT_EQ(Describe(target), Describe(c.expected));
        EXPECT_EQ(target.GetTotalCounts(), 16);
    }
}

TEST(MotionControlEditing, CopyingAndAppending)
{
    MotionControl source;
    Build(source, {{0, 4, A, B}, {1, 4, B, C}});
    // These two events lie in different subsets of the source, which lets the tests see which part
    // of the events a copy brings along.
    source.GetCountControl().AddEvent(2, CountControl::CreateCountEvent("angleUpperBody"));
    source.GetCountControl().AddEvent(6, CountControl::CreateCountEvent("equipmentChange"));

    {
        MotionControl target;
        Build(target, {{0, 4, O, D}, {1, 4, D, C}});
        target.GetCountControl().AddEvent(3, CountControl::CreateCountEvent("marchingTechnique"));
        // Copying starts at subset 1, and -1 as the last subset takes everything after it too.
        // Subset 0 of the target keeps its start but now ends at B, where the copied part begins,
        // so the path stays joined.
        target.CopyFrom(1, 1, 3, source, -1, 7, false);
        EXPECT_EQ(Describe(target), Describe(std::vector<Piece>{{0, 4, O, B}, {1, 4, B, C}}));
        EXPECT_FALSE(target.GetCountControl().HasEvent(1706, 3));
        // The source's event at count 2 lies before the copied part and stays behind, while the
        // one at count 6 comes across.
        EXPECT_FALSE(target.GetCountControl().HasEvent(1700, 2));
        EXPECT_TRUE(target.GetCountControl().HasEvent(1702, 6));
    }
    {
        MotionControl target;
        Build(target, {{0, 4, O, D}, {1, 4, D, C}});
        target.CopyFrom(1, 0, 0, source, -1, 7, true);
        EXPECT_EQ(Describe(target), Describe(source));
        // Equal descriptions are not enough: the motions must be separate objects, or editing one
        // performer would change the other.
        EXPECT_NE(target.GetMotionObjects()[0], source.GetMotionObjects()[0]);
    }
    {
        zeq::test::LogCapture log;
        // A null handler switches wxWidgets assertions off, so that the test reaches the logged
        // message. The previous handler is put back right after the call.
        wxAssertHandler_t previous = wxSetAssertHandler(nullptr);
        MotionControl target;
        target.CopyFrom(1, 4, 0, source, -1, 7, true);
        wxSetAssertHandler(previous);
        EXPECT_TRUE(log.Contains("Doesn't have begin subset. subset=4")) << log.Text();
        EXPECT_EQ(target.GetMotionObjects().size(), 1u);
    }

    MotionControl first;
    Build(first, {{0, 8, O, A}, {1, 4, A, A}, {2, 4, A, B}});
    // The appended subsets 0 and 1 are renumbered to follow subset 2 and become 3 and 4. Positions
    // are kept as they are: the list ends at B while the appended part starts at A.
    first.AppendFrom(source, 2);
    EXPECT_EQ(Describe(first), Describe(std::vector<Piece>{
                                   {0, 8, O, A}, {1, 4, A, A}, {2, 4, A, B}, {3, 4, A, B}, {4, 4, B, C}}));
    EXPECT_EQ(first.GetTotalCounts(), 24);
    // The fractions are spread anew over the longer set: the motion at index 3 ends after 8 + 4 +
    // 4 + 4 = 20 of 24 counts.
    EXPECT_FLOAT_EQ(first.GetMotionObjects()[3]->GetPercentOfSet(), 20.0f / 24.0f);
    // Events move by the 16 counts that were there before: 2 becomes 18 and 6 becomes 22.
    EXPECT_TRUE(first.GetCountControl().HasEvent(1700, 18));
    EXPECT_TRUE(first.GetCountControl().HasEvent(1702, 22));
    const std::size_t size = first.GetMotionObjects().size();
    // Appending a control to itself has to leave the list as it is.
    first.AppendFrom(first, 4);
    EXPECT_EQ(first.GetMotionObjects().size(), size);
}

// Random edits, each made the way the set data makes it, must keep the list sound.
void CheckInvariants(const MotionControl& control, int setTotal, const std::string& step)
{
    SCOPED_TRACE(step);
    const auto& list = control.GetMotionObjects();
    // An assertion leaves just this function, which is enough to protect front() and back() below
    // from an empty list.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front()->GetSubset(), 0) << Describe(control);
    int total = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const MotionObject& mo = *list[i];
        EXPECT_GE(mo.GetCounts(), 0) << Describe(control);
        total += mo.GetCounts();
        if (i > 0)
        {
            // Subset numbers may repeat or skip but must not fall. The fractions may be equal too,
            // because motions of zero counts are allowed.
            EXPECT_LE(list[i - 1]->GetSubset(), mo.GetSubset()) << Describe(control);
            EXPECT_LE(list[i - 1]->GetPercentOfSet(), mo.GetPercentOfSet()) << Describe(control);
            VECTOR3 end, start;
            list[i - 1]->GetPointAt(end, 1.0f);
            mo.GetPointAt(start, 0.0f);
            // The end of one motion has to meet the start of the next. The tolerance allows for
            // rounding when paths are cut and moved again and again.
            EXPECT_NEAR(end[0], start[0], 1e-4f) << i << " " << Describe(control);
            EXPECT_NEAR(end[1], start[1], 1e-4f) << i << " " << Describe(control);
        }
        // A hold stands still, so its length is compared with exactly zero.
        if (mo.IsSubhold())
            EXPECT_EQ(mo.GetLength(), 0.0f) << Describe(control);
    }
    EXPECT_EQ(total, setTotal) << Describe(control);
    EXPECT_FLOAT_EQ(list.back()->GetPercentOfSet(), 1.0f);
    // Each subset has a move, with holds only at its ends.
    for (std::size_t i = 0; i < list.size();)
    {
        // i and j enclose the run of motions with one subset number, i included and j not.
        std::size_t j = i;
        while (j < list.size() && list[j]->GetSubset() == list[i]->GetSubset())
            ++j;
        int moves = 0;
        for (std::size_t k = i; k < j; ++k)
        {
            // A hold may be the first or the last of its run: hold, move, hold passes, while move,
            // hold, move fails. A run of holds alone fails the count of moves below.
            if (!list[k]->IsSubhold())
                ++moves;
            else
                EXPECT_TRUE(k == i || k == j - 1) << Describe(control);
        }
        EXPECT_GE(moves, 1) << Describe(control);
        i = j;
    }
}

TEST(MotionControlEditing, RandomEditsKeepTheInvariants)
{
    constexpr int kTotal = 24;
    // Twenty seeds with 200 steps each, and a new control for each seed, so a failure can be
    // traced from a known start.
    for (unsigned seed = 1; seed <= 20; ++seed)
    {
        std::mt19937 random(seed);
        // The generator's sequence is fixed by the standard but the distribution's is not, so a
        // seed repeats the same edits only with the same standard library.
        auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        MotionControl control;
        Build(control, {{0, kTotal, O, VECTOR3(24, 0, 0)}});
        for (int step = 0; step < 200; ++step)
        {
            const int last = control.GetLastSubset();
            const int subset = pick(0, last);
            // The picked number may be one that no motion has. Deleting and moving a start test
            // for this; the other edits get the number regardless and have to cope with it.
            const bool exists = control.FindSubset(subset, nullptr);
            std::string what;
            // Eleven values are drawn. Holds take two of them and so come up twice as often, and
            // 10 goes to the default, the end position.
            switch (pick(0, 10))
            {
            case 0:
            {
                // Insert a subset at a count, numbering the later ones up first.
                const int count = pick(1, kTotal - 1);
                // The motion that covers the count tells which subset is to be cut; the new one
                // gets the next number.
                const int owner = control.GetMotionObjects()[control.GetIndexAtCount(count, nullptr)]->GetSubset();
                short index = 0;
                // No cut is made where a motion already starts; the step then passes without an
                // edit.
                if (control.IsMOStartAtCount(count, &index))
                    break;
                // The number has to be free first, since adding a subset that exists does nothing.
                // Cutting subset 0 of 0, 1, 2 turns 1 and 2 into 2 and 3, and the new one becomes
                // 1.
                control.ShiftSubsets(owner + 1, 1);
                control.AddSubsetAtCount(owner + 1, count);
                // The fractions have to be brought up to date by the caller after this edit, or
                // the checks on them would fail.
                control.CalculatePercentOfSet(control.GetTotalCounts());
                what = "insert at " + std::to_string(count);
                break;
            }
            case 1:
                // The first subset cannot be deleted, and the call comes last in the condition so
                // that it runs just for a subset that exists.
                if (subset > 0 && exists && control.DeleteSubset(subset))
                {
                    control.RecalculateAll();
                    control.CalculatePercentOfSet(control.GetTotalCounts());
                    what = "delete " + std::to_string(subset);
                }
                break;
            case 2:
                if (subset > 0 && exists)
                {
                    // Both ends of the range are included, so a subset may be left with zero
                    // counts, which the checks accept.
                    control.MoveSubsetStart(subset, pick(0, kTotal));
                    what = "move start of " + std::to_string(subset);
                }
                break;
            case 3:
            case 4:
            {
                // A hold of the asked length: deleted, resized or added as the set data does.
                const int counts = pick(-1, 10);
                const bool end = pick(0, 1) == 1;
                const bool has = end ? control.HasEndSubhold(subset) : control.HasStartSubhold(subset);
                if (has && counts <= 0)
                    end ? control.DeleteEndSubhold(subset) : control.DeleteStartSubhold(subset);
                else if (has)
                    end ? control.ResizeEndSubhold(subset, counts) : control.ResizeStartSubhold(subset, counts);
                else if (counts > 0)
                    end ? control.AddEndSubhold(subset, counts) : control.AddStartSubhold(subset, counts);
                what = std::string(end ? "end" : "start") + " hold " + std::to_string(counts) + " in " +
                       std::to_string(subset);
                break;
            }
            case 5:
                control.RemoveSubholds(subset);
                what = "remove holds of " + std::to_string(subset);
                break;
            case 6:
                // The start of a subset is also the end of the motion before it, and holds on
                // either side have to move along; the check for joined ends covers this.
                control.SetSubsetStartPosition(subset, VECTOR3(float(pick(-20, 20)), float(pick(-20, 20)), 0.0f));
                what = "start position of " + std::to_string(subset);
                break;
            case 7:
                control.ResetSubsetPathToStraight(subset);
                what = "straighten " + std::to_string(subset);
                break;
            case 8:
                // Gives multipliers from 0.5 to 2.0 in steps of 0.5.
                control.SetStepMultiplierForSubset(subset, float(pick(1, 4)) * 0.5f);
                what = "step multiplier of " + std::to_string(subset);
                break;
            case 9:
                control.RemoveAllSubholds();
                what = "remove all holds";
                break;
            default:
                control.SetEndPosition(VECTOR3(float(pick(-20, 20)), float(pick(-20, 20)), 0.0f));
                what = "end position";
                break;
            }
            // The seed, the step and the edit go into the trace, so a failure names the edit that
            // caused it.
            CheckInvariants(control, kTotal, "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + what);
            // The first failure ends the whole test, because later edits on a broken list would
            // only add noise. It has to be asked for here, as a failed assertion in the helper
            // does not end its caller.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}
} // namespace motion_editing_test
