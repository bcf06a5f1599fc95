/*
 * Checks how a straight form turns two end points, an interval and a dot count into evenly spaced
 * dots. Interval, count and length depend on one another, and the locks decide which of them gives
 * way when another changes. Most tests start from MakeLine, alter the line through a setter, a
 * drag, a widget or a group insertion, and compare the resulting dots and points within a small
 * tolerance. The rest cover the looks, saving and loading, and copies, which must not release the
 * performers of the line they came from.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "forms/Dot.h"
#include "forms/FormLine.h"
#include "forms/FormPerformerFixture.h"
#include "forms/FormTestSupport.h"
#include "support/TestSupport.h"

namespace form_line_test
{
// Sets both points before the interval, so that the last call lays out the dots on the finished
// segment. One interval step is 0.1875 units: an interval of 3 puts dots 0.5625 apart, and a 3
// unit line holds 5 whole gaps and so 6 dots.
std::shared_ptr<FormLine> MakeLine(VECTOR2 start, VECTOR2 end, float interval)
{
    auto line = std::make_shared<FormLine>();
    line->SetName("Form 1 Set 1 Subset 0");
    line->SetPoint(start, 0);
    line->SetPoint(end, 1);
    line->SetEndPointPlaced(true);
    line->SetInterval(interval);
    return line;
}

// Rotating, flipping and scaling round in float, so these points are compared with a tolerance.
void ExpectNear(const VECTOR2& p, float x, float y)
{
    EXPECT_NEAR(p.v[0], x, 1e-5f);
    EXPECT_NEAR(p.v[1], y, 1e-5f);
}

VECTOR3 DotAt(const Form& form, int i)
{
    return form.GetDot(i)->GetPositionVector();
}
} // namespace form_line_test

using form_line_test::DotAt;
using form_line_test::ExpectNear;
using form_line_test::MakeLine;

TEST(FormLine, NewLineOnTheClickHasOneDot)
{
    // Start and end coincide, so there is no gap to fill and the single dot sits on the start
    // point.
    auto line = MakeLine({2, 3}, {2, 3}, 3.0f);
    EXPECT_EQ(line->GetNumDots(), 1);
    ASSERT_EQ(line->GetDotCount(), 1);
    EXPECT_EQ(DotAt(*line, 0), VECTOR3(2, 3, 0));
    EXPECT_TRUE(line->IsSelected());
}

TEST(FormLine, EmptyLineUsesTheIntervalAndOccupiedLineSpreadsToTheEnd)
{
    // Declared before the line and therefore destroyed after it, so the roster still exists when
    // the line goes.
    form_test::RosterFixture roster(1);
    auto line = MakeLine({0, 0}, {3.1f, 0}, 2.0f);
    // An interval of 2 is 0.375 units. 3.1 / 0.375 is 8.27, so 8 whole gaps fit and give 9 dots;
    // the last lies at 3.0, short of the end at 3.1.
    ASSERT_EQ(line->GetDotCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(DotAt(*line, i).v[0], 0.375f * i, 1e-5f);
    EXPECT_NEAR(DotAt(*line, 8).v[0], 3.0f, 1e-5f);

    // A single performer is enough to change the layout. FindDots then keeps the 9 dots and
    // stretches the gaps to 3.1 / 8 = 0.3875, so that the last dot reaches the end.
    ASSERT_TRUE(line->PlacePerformerOnDot(roster.ids[0], 4));
    line->FindDots();
    ASSERT_EQ(line->GetDotCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(DotAt(*line, i).v[0], 3.1f / 8 * i, 1e-5f);
}

TEST(FormLine, DotCountIntervalAndLengthSetters)
{
    auto line = MakeLine({0, 0}, {3, 0}, 3.0f); // 0.5625 apart: 6 dots
    EXPECT_EQ(line->GetNumDots(), 6);
    line->SetNumDots(4);
    // Four dots leave 3 gaps of 1 unit on a 3 unit line, and 1 / 0.1875 gives an interval of about
    // 5.33.
    EXPECT_NEAR(line->GetInterval(), 1.0f / 0.1875f, 1e-4f);
    // A count of 0 is raised to 1. One dot has no gap to derive an interval from, so the length
    // stands in for it, without the division by 0.1875.
    for (int n : {1, 0})
    {
        line->SetNumDots(n);
        EXPECT_EQ(line->GetNumDots(), 1);
        EXPECT_EQ(line->GetDotCount(), 1);
        EXPECT_FLOAT_EQ(line->GetInterval(), 3.0f); // the length itself
    }
    // A zero interval must not end in a division by zero; it gives a single dot.
    line->SetInterval(0.0f);
    EXPECT_EQ(line->GetNumDots(), 1);
    // A tiny interval is capped at the most dots a form holds.
    line->SetInterval(1e-6f);
    EXPECT_EQ(line->GetNumDots(), Form::kMaxDots);
    EXPECT_EQ(line->GetDotCount(), Form::kMaxDots);

    line->SetInterval(3.0f);
    // SetLength takes ten times the length in units and moves the end while the start stays. 6 /
    // 0.5625 is 10.67, hence 10 gaps and 11 dots.
    line->SetLength(60.0); // 6 units: the count follows
    EXPECT_FLOAT_EQ(line->GetLength(), 6.0f);
    EXPECT_EQ(line->GetPoint(0), VECTOR2(0, 0));
    EXPECT_EQ(line->GetNumDots(), 11);
    line->SetLock(Form::kLockNumDots, true);
    line->SetLock(Form::kLockInterval, false);
    line->SetLength(30.0); // the interval follows
    EXPECT_EQ(line->GetNumDots(), 11);
    // 3 units over 10 gaps are 0.3 each, which is an interval of 0.3 / 0.1875 = 1.6.
    EXPECT_NEAR(line->GetInterval(), 0.3f / 0.1875f, 1e-4f);
    // Both locked: the end moves and the dots keep count and interval.
    line->SetLock(Form::kLockInterval, true);
    line->SetLength(60.0);
    EXPECT_EQ(line->GetNumDots(), 11);
    // The segment is 6 units long again, but 10 gaps of 0.3 reach just to x = 3, so the dots cover
    // half of it.
    EXPECT_NEAR(DotAt(*line, 10).v[0], 3.0f, 1e-5f);

    // Coinciding points give no direction in which to stretch the line, so its length stays 0.
    auto zero = MakeLine({1, 1}, {1, 1}, 3.0f);
    zero->SetLength(50.0);
    EXPECT_EQ(zero->GetLength(), 0.0f);

}

TEST(FormLine, UnknownLockIsAnError)
{
    zeq::test::LogCapture log;
    FormLine line;
    // An id that is not a lock is logged and changes nothing. The checks below therefore show the
    // defaults of a new line: count free, interval locked.
    line.SetLock(600, true);
    EXPECT_TRUE(log.Contains("FormLine::SetLock Defaulted"));
    EXPECT_FALSE(line.IsNumDotsLocked());
    EXPECT_TRUE(line.IsIntervalLocked());
}

TEST(FormLine, DraggingTheEndWithTheLengthLockedKeepsTheLength)
{
    form_test::IdentitySnap snap;
    auto line = MakeLine({0, 0}, {3, 0}, 3.0f);
    line->SetLock(Form::kLockLength, true);
    line->SetLock(Form::kLockNumDots, true);
    line->SetLock(Form::kLockInterval, true);
    // The pick path, whose last entry says which part was hit, here the end point. Its length of 3
    // is passed along with it.
    const int names[] = {0, 0, FormLine::kPickEnd};
    // With the length locked the pointer gives the direction alone. Dragging towards (0, 5) turns
    // the line upwards, and the end stops at (0, 3).
    line->DragPickedPoint(0, 5, 3, names);
    EXPECT_NEAR(line->GetLength(), 3.0f, 1e-5f);
    EXPECT_NEAR(line->GetPoint(1).v[0], 0.0f, 1e-5f);
    EXPECT_NEAR(line->GetPoint(1).v[1], 3.0f, 1e-5f);
    EXPECT_EQ(line->GetDotCount(), 6);
    // The locked interval still puts the last dot at 5 * 0.5625 = 2.8125, short of the end.
    EXPECT_NEAR(DotAt(*line, 5).v[1], 2.8125f, 1e-5f);

    // Unlocked, the count follows the new length at the interval.
    line->SetLock(Form::kLockLength, false);
    line->SetLock(Form::kLockNumDots, false);
    // The interval is still locked, so the count gives way: 1.5 / 0.5625 is 2.67, hence 2 gaps and
    // 3 dots.
    line->DragPickedPoint(0, 1.5, 3, names);
    EXPECT_EQ(line->GetNumDots(), 3);
}

TEST(FormLine, InsertRangeAndGroupInsertion)
{
    form_test::RosterFixture roster(6);
    // 1.6875 is exactly 3 gaps of 0.5625, so the last of the 4 dots sits on the end point.
    auto line = MakeLine({0, 0}, {1.6875f, 0}, 3.0f);
    ASSERT_EQ(line->GetDotCount(), 4);
    VECTOR3 out;
    FormLine empty;
    EXPECT_EQ(empty.FindInsertRange(out, VECTOR3(), 3), VECTOR3(0, 0, 100));

    ASSERT_TRUE(line->PlacePerformerOnDot(roster.ids[0], 0));
    ASSERT_TRUE(line->PlacePerformerOnDot(roster.ids[1], 3));
    // Four dots are wanted, but both ends are occupied, so the range is held to the two free dots
    // between them.
    line->FindInsertRange(out, DotAt(*line, 1), 4);
    EXPECT_EQ(line->GetInsertFirst(), 1);
    EXPECT_EQ(line->GetInsertLast(), 2);

    // Takes four performers starting at index 2. Two fill the free dots and two get new ones,
    // which brings the line to 6 dots and moves the performer on the old last dot to dot 5.
    auto group = roster.Group(2, 4);
    line->InsertGroup(group.get());
    const std::vector<std::string> expected{roster.ids[0], roster.ids[2], roster.ids[3], roster.ids[4],
                                            roster.ids[5], roster.ids[1]};
    EXPECT_EQ(form_test::DotIds(*line), expected);
    EXPECT_EQ(line->GetNumDots(), 6);
    EXPECT_TRUE(line->IsNumDotsLocked());
    EXPECT_FALSE(line->IsIntervalLocked());
    EXPECT_EQ(line->GetLastSelection(), (std::vector<int>{1, 2, 3, 4}));
    // The dots are spread over the unchanged segment.
    EXPECT_NEAR(DotAt(*line, 5).v[0], 1.6875f, 1e-5f);
}

TEST(FormLine, InsertRangeExtendsTowardTheNextDotOnATie)
{
    auto line = MakeLine({0, 0}, {2.25f, 0}, 3.0f); // 5 empty dots
    VECTOR3 out;
    // Asked at dot 2 itself, where dots 1 and 3 are equally near, the range takes dot 3.
    line->FindInsertRange(out, DotAt(*line, 2), 2);
    EXPECT_EQ(line->GetInsertFirst(), 2);
    EXPECT_EQ(line->GetInsertLast(), 3);
    line->FindInsertRange(out, VECTOR3(0.05f, 0, 0), 3);
    EXPECT_EQ(line->GetInsertFirst(), 0);
    EXPECT_EQ(line->GetInsertLast(), 2);
    // x = 2.3 is past the last dot at 2.25, so the range can grow only backwards, to dots 3 and 4.
    line->FindInsertRange(out, VECTOR3(2.3f, 0, 0), 2);
    EXPECT_EQ(line->GetInsertFirst(), 3);
    EXPECT_EQ(line->GetInsertLast(), 4);
}

TEST(FormLine, RotateFlipExpandAndWidgets)
{
    auto line = MakeLine({0, 0}, {2, 0}, 3.0f);
    VECTOR2 centre;
    line->GetRotateWidget().GetCentre(centre);
    EXPECT_EQ(centre, VECTOR2(1, 0));
    // The first corner of the expand box holds the larger x. The drag at the end of this test
    // depends on which corner is which.
    EXPECT_EQ(line->GetExpandWidget().GetX1(), 2.0f);
    EXPECT_EQ(line->GetExpandWidget().GetX2(), 0.0f);

    // Turns counter-clockwise about the centre (1, 0): the start lies at (-1, 0) from it, moves to
    // (0, -1) and so ends up at (1, -1).
    line->Rotate(90);
    EXPECT_NEAR(line->GetPoint(0).v[0], 1.0f, 1e-5f);
    EXPECT_NEAR(line->GetPoint(0).v[1], -1.0f, 1e-5f);
    line->Rotate(-90);

    const VECTOR3 pivot(0, 0, 0);
    // Mirrors x about the pivot, so the end goes from 2 to -2 while the start stays on the pivot
    // at 0.
    line->Flip(0, &pivot);
    ExpectNear(line->GetPoint(1), -2, 0);
    line->Flip(0, nullptr); // about its own centre
    // The centre is now (-1, 0), so this flip exchanges the two ends and leaves the segment where
    // it was.
    ExpectNear(line->GetPoint(0), -2, 0);
    ExpectNear(line->GetPoint(1), 0, 0);

    // Expand box now spans (0, 0) to (-2, 0): dragging its first corner to (2, 0) doubles it.
    line->DragExpandWidget(VECTOR3(2, 0, 0), WidgetExpand::kCornerFirst);
    // The corner opposite the dragged one, at x = -2, stays fixed while the width grows from 2 to
    // 4.
    ExpectNear(line->GetPoint(0), -2, 0);
    ExpectNear(line->GetPoint(1), 2, 0);
}

TEST(FormLine, LooksFollowTheState)
{
    FormLine line;
    line.MouseEnter(0, nullptr);
    EXPECT_EQ(line.GetState(), Form::kStateHover);
    EXPECT_EQ(line.GetLineWidth(), 3.0f);
    line.MouseLeave(0);
    EXPECT_EQ(line.GetState(), Form::kStateNormal);
    EXPECT_EQ(line.GetColour(), VECTOR4(1, 1, 1, 0.5f));
    line.Select(false);
    // Hovering does not replace the selected state, unlike for the unselected line above.
    line.MouseEnter(0, nullptr);
    EXPECT_EQ(line.GetState(), Form::kStateSelected);
    line.BeginDotSelection();
    EXPECT_EQ(line.GetColour(), VECTOR4(1, 0, 0, 1));
    // The line is still selected, so it goes back to black and not to the white of rest.
    line.EndDotSelection();
    EXPECT_EQ(line.GetColour(), VECTOR4(0, 0, 0, 1));
    line.Deselect();
    EXPECT_EQ(line.GetState(), Form::kStateNormal);
}

TEST(FormLine, JsonAndArchiveRoundTrips)
{
    auto line = MakeLine({1, 2}, {4, 6}, 2.0f);
    line->SetLock(Form::kLockLength, true);
    line->SetName("Form 1 Set 1 Subset 0");
    auto fromJson = std::dynamic_pointer_cast<FormLine>(form_test::ImportJson(form_test::EmitJson(*line)));
    ASSERT_TRUE(fromJson);
    auto fromArchive = std::dynamic_pointer_cast<FormLine>(form_test::LoadFromText(form_test::SaveToText(*line)));
    ASSERT_TRUE(fromArchive);
    // Both formats must restore the same line, so one set of checks serves for both. The placed
    // flag matters too, as it tells a finished line from one still being drawn.
    for (const auto& read : {fromJson, fromArchive})
    {
        EXPECT_EQ(read->GetName(), "Form 1 Set 1 Subset 0");
        EXPECT_EQ(read->GetPoint(0), VECTOR2(1, 2));
        EXPECT_EQ(read->GetPoint(1), VECTOR2(4, 6));
        EXPECT_FLOAT_EQ(read->GetInterval(), 2.0f);
        EXPECT_EQ(read->GetNumDots(), line->GetNumDots());
        EXPECT_EQ(read->GetDotCount(), line->GetDotCount());
        EXPECT_TRUE(read->IsLengthLocked());
        EXPECT_TRUE(read->IsEndPointPlaced());
    }

    // A single point changes neither point nor the placed flag.
    auto partial = std::dynamic_pointer_cast<FormLine>(
        form_test::ImportJson(R"({"type":"line","points":[[5,5]],"interval":"x","numDots":2.5})"));
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->GetPoint(0), VECTOR2(0, 0));
    EXPECT_FALSE(partial->IsEndPointPlaced());
    // The interval is a string and the count a fraction; neither has the expected type, so the
    // default interval of 3 remains.
    EXPECT_FLOAT_EQ(partial->GetInterval(), 3.0f);
    // An absurd dot count read from a file is capped.
    auto huge = std::dynamic_pointer_cast<FormLine>(
        form_test::ImportJson(R"({"type":"line","points":[[0,0],[1,0]],"numDots":2000000000})"));
    ASSERT_TRUE(huge);
    // The checked bound is the limit, not an exact count, because the number of dots may also
    // follow from the interval and the length.
    EXPECT_LE(huge->GetNumDots(), Form::kMaxDots);
}

TEST(FormLine, CloneIsIndependentAndDoesNotReleasePerformers)
{
    form_test::RosterFixture roster(1);
    auto line = MakeLine({0, 0}, {1, 0}, 3.0f);
    ASSERT_TRUE(line->PlacePerformerOnDot(roster.ids[0], 0));
    auto copy = line->Clone();
    EXPECT_FALSE(copy->GetNotifyPerformerOnDelete());
    EXPECT_EQ(form_test::DotIds(*copy), form_test::DotIds(*line));
    // The clone holds the same id on its dot, so this is where a wrong notify flag would clear the
    // performer's record.
    copy.reset();
    auto performer = PerformerListSingleton::Instance()->GetPerformerByName(roster.ids[0]);
    EXPECT_TRUE(performer->HasForm(line->GetName()));

    // Copying into the live form keeps its own flag, so deleting it still releases the performer.
    auto other = MakeLine({5, 5}, {6, 5}, 3.0f);
    line->CopyFrom(*std::static_pointer_cast<Form>(other));
    // The notify flag belongs to the object and is not part of what is copied. If it were lost
    // here, deleting the live line would leave performers recording a form that is gone.
    EXPECT_TRUE(line->GetNotifyPerformerOnDelete());
}
