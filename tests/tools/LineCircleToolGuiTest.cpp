// The line and circle tools driven through their panels and the field view's mouse input.
#include "forms/FormCircle.h"
#include "forms/FormLine.h"
#include "tools/ToolFixture.h"
#include "tools/forms/ToolFCPanel.h"
#include "tools/forms/ToolFLPanel.h"
#include "widgets/myLockCheck.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"

namespace linecircletool_test
{
// Draws lines and circles with simulated mouse input, edits them through the panel's spin controls
// and lock boxes, and compares the form, the panel and the undo history. The form's geometry is in
// field units, with Form::kPace as the length of one pace, while the panel shows converted values.
// Most tests keep a raw pointer to the form the tool is editing, so they read it only while that
// form is still in use.
class LineAndCircleTools : public zeq::test::ToolFixture
{
protected:
    // Gives null when the current form is of another kind. The active tool must be a form tool,
    // since its pointer is followed unchecked. The result owns nothing and is valid only as long
    // as the form lives elsewhere.
    template <class Kind> Kind* Current() { return dynamic_cast<Kind*>(ToolAs<ToolForm>()->GetCurrentForm().get()); }
    // Draws a line from (0, 0) along x for that many paces.
    FormLine* DrawLine(int paces)
    {
        Press(0.0f, 0.0f);
        DragTo(paces * Form::kPace, 0.0f);
        Release(paces * Form::kPace, 0.0f);
        return Current<FormLine>();
    }
};

TEST_F(LineAndCircleTools, ALineDrawnToTwelvePacesAndItsTwoUndoSteps)
{
    ASSERT_TRUE(OpenTool(811));
    FormLine* line = DrawLine(12);
    ASSERT_NE(line, nullptr);
    // Five dots make four gaps, and 12 paces over 4 gaps give the interval of 3.00 below. The
    // length box shows 22.50 for the 12 paces, which is 1.875 for each.
    EXPECT_EQ(line->GetNumDots(), 5);
    auto* panel = PanelAs<ToolFLPanel>();
    EXPECT_EQ(panel->GetDotsSpin()->GetValue(), 5);
    EXPECT_EQ(panel->GetIntervalSpin()->GetTextCtrl()->GetValue(), "3.00");
    EXPECT_EQ(panel->GetLengthSpin()->GetTextCtrl()->GetValue(), "22.50");

    // The drag is the set list's form change; the line itself is the paste before it.
    Undo().Undo();
    ASSERT_EQ(FormCount(), 1);
    // Read from the set again and not through line. Undoing the drag leaves the line as it was
    // pasted, with no length.
    EXPECT_FLOAT_EQ(dynamic_cast<FormLine*>(FormAt(0).get())->GetLength(), 0.0f);
    Undo().Undo();
    EXPECT_EQ(FormCount(), 0);
}

TEST_F(LineAndCircleTools, TheLineLockBoxesFollowTheLockRules)
{
    ASSERT_TRUE(OpenTool(811));
    FormLine* line = DrawLine(12);
    ASSERT_NE(line, nullptr);
    // The locks before the click, the box clicked, the locks after it, and whether a step is
    // recorded. While the length is free, one of interval and dots is locked, so clicking the
    // interval box hands the lock from one to the other. Locking the length locks all three, and
    // unlocking it leaves only the interval locked.
    struct Case
    {
        bool interval, dots, length;
        int box;
        bool afterInterval, afterDots, afterLength;
        bool recorded;
    } cases[] = {
        {true, false, false, FormToolPanel::kLockInterval, false, true, false, true},
        {false, true, false, FormToolPanel::kLockInterval, true, false, false, true},
        {true, false, false, FormToolPanel::kLockLength, true, true, true, true},
        {true, true, true, FormToolPanel::kLockLength, true, false, false, true},
        // Refused while the length is locked.
        {true, true, true, FormToolPanel::kLockDots, true, true, true, false},
        {true, true, true, FormToolPanel::kLockInterval, true, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.interval << c.dots << c.length << " box " << c.box);
        line->SetLock(Form::kLockInterval, c.interval);
        line->SetLock(Form::kLockNumDots, c.dots);
        line->SetLock(Form::kLockLength, c.length);
        // The locks were set on the form directly, so the boxes must catch up first; a click on a
        // stale box would toggle the wrong way.
        ToolAs<ToolForm>()->UpdateToolDisplay();
        const int steps = Undo().GetUndoCount();
        ClickControl(c.box);
        EXPECT_EQ(line->IsIntervalLocked(), c.afterInterval);
        EXPECT_EQ(line->IsNumDotsLocked(), c.afterDots);
        EXPECT_EQ(line->IsLengthLocked(), c.afterLength);
        // The boxes are checked as well as the form because a refused click must also leave its
        // box checked.
        EXPECT_EQ(Control<myLockCheck>(FormToolPanel::kLockInterval)->GetValue(), c.afterInterval);
        EXPECT_EQ(Control<myLockCheck>(FormToolPanel::kLockDots)->GetValue(), c.afterDots);
        EXPECT_EQ(Control<myLockCheck>(FormToolPanel::kLockLength)->GetValue(), c.afterLength);
        EXPECT_EQ(Undo().GetUndoCount(), steps + (c.recorded ? 1 : 0));
    }
}

TEST_F(LineAndCircleTools, SpinEditsFollowTheLocksAndNoDotCountFlipsTheLine)
{
    ASSERT_TRUE(OpenTool(811));
    FormLine* line = DrawLine(12);
    // Dots free: the length stays and the interval follows.
    TypeInt(FormToolPanel::kNumberOfDots, 9);
    EXPECT_EQ(line->GetNumDots(), 9);
    EXPECT_NEAR(line->GetLength(), 12 * Form::kPace, 1e-4f);
    // Nine dots make eight gaps, and 12 paces over 8 gives 1.5.
    EXPECT_NEAR(line->GetInterval(), 1.5f, 1e-4f);

    // Dots and interval locked: the length follows the dots.
    line->SetLock(Form::kLockInterval, true);
    line->SetLock(Form::kLockNumDots, true);
    TypeFloat(FormToolPanel::kInterval, 2.0f);
    TypeInt(FormToolPanel::kNumberOfDots, 4);
    // Four dots make three gaps of 2 paces, so the length is 6 paces.
    EXPECT_NEAR(line->GetLength(), 3 * 2.0f * Form::kPace, 1e-4f);

    // Counting gaps as dots less one would give -1 here and put the end point to the left of the
    // start. The end must not pass the start, and the start must stay at the origin.
    TypeInt(FormToolPanel::kNumberOfDots, 0);
    EXPECT_GE(line->GetPoint(1).v[0], line->GetPoint(0).v[0]);
    EXPECT_NEAR(line->GetPoint(0).v[0], 0.0f, 1e-5f);
}

TEST_F(LineAndCircleTools, ACircleGrowsItsDotsWithTheRadius)
{
    ASSERT_TRUE(OpenTool(812));
    Press(0.0f, 0.0f);
    // Fetched while the button is still down: the press alone makes the circle, with no radius and
    // so no dots.
    auto* circle = Current<FormCircle>();
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetNumDots(), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 2); // the paste and the press on the radius point
    DragTo(0.0f, 1.5f);
    Release(0.0f, 1.5f);
    EXPECT_NEAR(circle->GetRadius(), 1.5f, 1e-4f);
    const std::vector<VECTOR2*>& ring = circle->GetVertices();
    ASSERT_GE(ring.size(), 2u);
    const float side = (*ring[1] - *ring[0]).Length();
    // One side times the number of sides is the polygon's perimeter. The circle gets one dot for
    // every 3 paces of it, rounded down.
    EXPECT_EQ(circle->GetNumDots(), static_cast<int>(side * circle->GetNumVertices() / (3.0f * Form::kPace)));
    // The radius box shows ten times the field units: 1.5 becomes 15.00.
    EXPECT_EQ(PanelAs<ToolFCPanel>()->GetRadiusSpin()->GetTextCtrl()->GetValue(), "15.00");

    // Two sides make no polygon, so the entry is raised to 3 in both the spin control and the
    // circle.
    TypeInt(FormToolPanel::kNumberOfSides, 2);
    EXPECT_EQ(PanelAs<ToolFCPanel>()->GetSidesSpin()->GetValue(), 3);
    EXPECT_EQ(circle->GetNumVertices(), 3);
}

TEST_F(LineAndCircleTools, FlippingACircleReversesItsPerformers)
{
    ASSERT_TRUE(OpenTool(812));
    Press(0.0f, 0.0f);
    DragTo(1.5f, 0.0f);
    Release(1.5f, 0.0f);
    auto* circle = Current<FormCircle>();
    // Four performers are placed next, and each needs a dot.
    ASSERT_GE(circle->GetNumDots(), 4);
    PlacePerformers(*circle, 0, 4);
    std::vector<std::string> before = DotIds(*circle);
    const int steps = Undo().GetUndoCount();
    ClickControl(FormToolPanel::kFlipHorizontal);
    std::vector<std::string> after = DotIds(*circle);
    // Only the order of the performers is compared. The circle may have more than four dots, and
    // where the empty ones land after the flip is left open.
    std::vector<std::string> performersBefore, performersAfter;
    for (const std::string& id : before)
        if (!id.empty())
            performersBefore.push_back(id);
    for (const std::string& id : after)
        if (!id.empty())
            performersAfter.push_back(id);
    std::reverse(performersBefore.begin(), performersBefore.end());
    EXPECT_EQ(performersAfter, performersBefore);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
}
} // namespace linecircletool_test
