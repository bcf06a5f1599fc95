// The arc and curve tools driven through their panels and the field view's mouse input.
#include <cmath>

#include <wx/combobox.h>

#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "foundation/Bezier.h"
#include "tools/ToolFixture.h"
#include "tools/forms/ToolBezPanel.h"
#include "tools/forms/ToolFAPanel.h"
#include "tools/forms/ToolFormArc.h"
#include "tools/forms/ToolFormBezier.h"
#include "widgets/myLockCheck.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"
#include "undo/UAChangeForm.h"

namespace arccurvetool_test
{
// Drives the arc tool (814) and the curve tool (810) with simulated clicks, drags and panel
// controls, then checks the form, the panel and the undo count. Opening a tool comes first,
// because the form and panel lookups go through the tool that is open. Gestures on the field build
// the form, and panel controls then edit or remove it. The drill's undo history is the shared
// measure: its count shows whether a whole gesture became one step, several or none.
class ArcAndCurveTools : public zeq::test::ToolFixture
{
protected:
    // The cast gives null when there is no current form or it is of another kind. The pointer
    // carries no ownership.
    FormArc* CurrentArc() { return dynamic_cast<FormArc*>(ToolAs<ToolForm>()->GetCurrentForm().get()); }
    FormBezier* CurrentCurve() { return dynamic_cast<FormBezier*>(ToolAs<ToolForm>()->GetCurrentForm().get()); }
};

TEST_F(ArcAndCurveTools, AClickWithoutMovingPutsTheArcsPointsAtTheClickInOneStep)
{
    ASSERT_TRUE(OpenTool(814));
    ClickField(1.5f, 0.75f);
    Release(1.5f, 0.75f);
    FormArc* arc = CurrentArc();
    ASSERT_NE(arc, nullptr);
    // The expected place comes from Snapped, not from the raw 1.5 and 0.75, so the check follows
    // the fixture's own mapping of a click.
    const VECTOR3 click = Snapped(1.5f, 0.75f);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(arc->GetControlPoint(i).v[0], click.v[0]) << i;
        EXPECT_FLOAT_EQ(arc->GetControlPoint(i).v[1], click.v[1]) << i;
    }
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_FALSE(ToolAs<ToolForm>()->IsCreationMode());

    // A second press no longer reaches the tool: it takes no canvas clicks now.
    ClickField(3.0f, 3.0f);
    EXPECT_EQ(FormCount(), 1);
    Undo().Undo();
    EXPECT_EQ(FormCount(), 0);
}

TEST_F(ArcAndCurveTools, ADragGivesAHalfCircleAndTheNewArcsPanelValues)
{
    ASSERT_TRUE(OpenTool(814));
    Press(0.0f, 0.0f);
    DragTo(3.0f, 0.0f);
    Release(3.0f, 0.0f);
    FormArc* arc = CurrentArc();
    ASSERT_NE(arc, nullptr);
    // The sign of the angle depends on the direction of the sweep, so a half circle either way
    // passes.
    EXPECT_NEAR(std::fabs(arc->GetArcAngle()), 180.0f, 0.01f);
    const VECTOR3 from = Snapped(0.0f, 0.0f), to = Snapped(3.0f, 0.0f);
    EXPECT_NEAR(arc->GetControlPoint(0).v[0], (from.v[0] + to.v[0]) / 2, 1e-4f); // the centre halfway
    // Points 1 and 2 are the ends in drag order. A swap of start and end would fail here.
    EXPECT_NEAR(arc->GetControlPoint(1).v[0], from.v[0], 1e-4f);
    EXPECT_NEAR(arc->GetControlPoint(2).v[0], to.v[0], 1e-4f);
    EXPECT_EQ(Undo().GetUndoCount(), 1);

    auto* panel = PanelAs<ToolFAPanel>();
    EXPECT_EQ(panel->GetSidesSpin()->GetValue(), 44);
    // The text is compared rather than the number, which also pins the two decimals.
    EXPECT_EQ(panel->GetIntervalSpin()->GetTextCtrl()->GetValue(), "3.00");
    EXPECT_TRUE(Control<myLockCheck>(FormToolPanel::kLockInterval)->GetValue());
    EXPECT_FALSE(Control<myLockCheck>(FormToolPanel::kLockDots)->GetValue());
    // With the interval locked, the dot count follows from the arc's length, so it is read from
    // the arc and not written as a fixed number.
    EXPECT_EQ(panel->GetDotsSpin()->GetValue(), arc->GetNumDots());

    // One side is too few: the spin shows 2 and the arc has 3 vertices.
    TypeInt(FormToolPanel::kNumberOfSides, 1);
    EXPECT_EQ(panel->GetSidesSpin()->GetValue(), 2);
    EXPECT_EQ(arc->GetNumVertices(), 3);
    // The raised value still counts as an edit: the history goes from 1 to 2.
    EXPECT_EQ(Undo().GetUndoCount(), 2);

    // Clicking either lock swaps which of dots and interval is kept.
    ClickControl(FormToolPanel::kLockDots);
    EXPECT_TRUE(arc->IsNumDotsLocked());
    EXPECT_FALSE(arc->IsIntervalLocked());
    EXPECT_EQ(Undo().GetUndoCount(), 3);
}

TEST_F(ArcAndCurveTools, ExpandToFitIsOneStepAndSlideOrderNone)
{
    ASSERT_TRUE(OpenTool(814));
    Press(0.0f, 0.0f);
    DragTo(4.5f, 0.0f);
    Release(4.5f, 0.0f);
    FormArc* arc = CurrentArc();
    // The arc must start with more dots than the three performers placed on it, or fitting it to
    // them would change nothing.
    ASSERT_GT(arc->GetNumDots(), 4);
    PlacePerformers(*arc, 0, 3);
    // Counted after the performers are placed, so whatever steps that took do not matter below.
    const int steps = Undo().GetUndoCount();
    SlideTo(FormToolPanel::kSlideOrder, 2);
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    ClickControl(FormToolPanel::kExpandToFit);
    EXPECT_EQ(arc->GetNumDots(), 3);
    ASSERT_EQ(Undo().GetUndoCount(), steps + 1);
    // History indexes start at 0, so the newest entry sits at the old count: with 2 steps before,
    // the third is at index 2.
    EXPECT_NE(dynamic_cast<UAChangeForm*>(Undo().GetUndo(steps)), nullptr);
}

TEST_F(ArcAndCurveTools, TheCurveIsBuiltNodeByNodeAndFinishedAsCurves)
{
    ASSERT_TRUE(OpenTool(810));
    auto* tool = ToolAs<ToolFormBezier>();
    EXPECT_FALSE(tool->IsBusy());
    ClickControl(FormToolPanel::kCreateNewForm); // as the curve command does: a new curve
    auto* panel = PanelAs<ToolBezPanel>();
    EXPECT_TRUE(tool->IsBusy());
    EXPECT_EQ(panel->GetDeleteButton()->GetLabel(), "Cancel");
    EXPECT_TRUE(panel->GetControls().creationHint->IsShown());
    EXPECT_FALSE(panel->GetDotsSpin()->IsEnabled());

    ClickField(0.0f, 0.0f);
    EXPECT_EQ(FormCount(), 1);
    // The first click records the step and later nodes join it, which is why the count is still 1
    // once the curve is finished.
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_FALSE(panel->GetDotsSpin()->IsEnabled());
    EXPECT_TRUE(panel->GetDeleteButton()->IsEnabled());
    EXPECT_EQ(CurrentCurve()->GetNumDots(), ToolFormBezier::kNewCurveDots);

    ClickField(1.5f, 0.0f);
    EXPECT_EQ(panel->GetCreateButton()->GetLabel(), "Finish Setting Points");
    EXPECT_TRUE(panel->GetDotsSpin()->IsEnabled());
    // Two nodes make one segment, and the list names it from 1 although the path counts segments
    // from 0.
    EXPECT_EQ(panel->GetControls().segmentChoice->GetCount(), 1u);
    EXPECT_EQ(panel->GetControls().segmentChoice->GetString(0), "1");

    ClickField(3.0f, 1.5f);
    // The same button starts and finishes a curve. With enough nodes placed, this click ends the
    // creation.
    ClickControl(FormToolPanel::kCreateNewForm);
    FormBezier* curve = CurrentCurve();
    ASSERT_NE(curve, nullptr);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(curve->GetPath()->GetSegmentType(i), FormToolPanel::kSegmentCurve) << i;
    EXPECT_FALSE(tool->IsCreationMode());
    EXPECT_EQ(panel->GetCreateButton()->GetLabel(), "Create New Form");
    EXPECT_FALSE(panel->GetControls().creationHint->IsShown());
    EXPECT_EQ(Undo().GetUndoCount(), 1);

    // "Split Segment" records nothing but leaves the drill changed; a segment choice is a step.
    Undo().SetSaved(true);
    ClickControl(FormToolPanel::kSplitSegment);
    EXPECT_EQ(curve->GetPath()->GetNodeCount(), 4);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_FALSE(Undo().IsSaved());
    // Four nodes give segments 0 to 2, so this picks the last one.
    ChooseSegment(2);
    EXPECT_EQ(curve->GetPath()->GetCurrentSegment(), 2);
    EXPECT_EQ(Undo().GetUndoCount(), 2);
}

TEST_F(ArcAndCurveTools, CancelAndAOnePointCurveLeaveNothingToRedo)
{
    ASSERT_TRUE(OpenTool(810));
    ClickControl(FormToolPanel::kCreateNewForm);
    ClickField(0.0f, 0.0f);
    ASSERT_EQ(FormCount(), 1);
    ClickControl(FormToolPanel::kDeleteForm); // "Cancel"
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    // Cancel takes the step out of the history instead of undoing it, so redo cannot bring the
    // curve back.
    EXPECT_FALSE(Undo().CanRedo());
    EXPECT_FALSE(ToolAs<ToolForm>()->IsCreationMode());

    // "Create New Form" with one node: the one-point curve goes and a new one starts.
    ClickControl(FormToolPanel::kCreateNewForm);
    ClickField(0.0f, 0.0f);
    ClickControl(FormToolPanel::kCreateNewForm);
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    EXPECT_TRUE(ToolAs<ToolForm>()->IsCreationMode());

    // Closing the tool during a creation takes the curve out as well.
    ClickField(0.0f, 0.0f);
    ClickField(1.5f, 0.0f);
    ASSERT_EQ(FormCount(), 1);
    // Two nodes would be enough to finish the curve, but closing the tool does not finish it: form
    // and step both go.
    Harness().Close();
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(ArcAndCurveTools, DeleteSegmentNeedsThreeNodes)
{
    ASSERT_TRUE(OpenTool(810));
    ClickControl(FormToolPanel::kCreateNewForm);
    ClickField(0.0f, 0.0f);
    ClickField(1.5f, 0.0f);
    ClickControl(FormToolPanel::kCreateNewForm);
    FormBezier* curve = CurrentCurve();
    // Two nodes are a single segment, and deleting it would leave no curve, so the click is
    // ignored.
    ClickControl(FormToolPanel::kDeleteSegment);
    EXPECT_EQ(curve->GetPath()->GetNodeCount(), 2);

    // The split puts a node halfway, giving x near 0, 0.75 and 1.5. Deleting segment 1 then drops
    // the node at 1.5, and node 1 is left at 0.75.
    ClickControl(FormToolPanel::kSplitSegment);
    ASSERT_EQ(curve->GetPath()->GetNodeCount(), 3);
    ChooseSegment(1);
    ClickControl(FormToolPanel::kDeleteSegment);
    EXPECT_EQ(curve->GetPath()->GetNodeCount(), 2);
    EXPECT_NEAR(curve->GetPath()->GetNodePosition(1)->v[0], 0.75f, 0.01f);
}
} // namespace arccurvetool_test
