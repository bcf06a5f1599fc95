// The block and clone tools driven through their panels and the field view's mouse input.
#include <wx/choice.h>

#include <cmath>

#include "forms/FormBlock.h"
#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "tools/ToolFixture.h"
#include "tools/forms/ToolFBPanel.h"
#include "tools/forms/ToolFClPanel.h"
#include "tools/forms/ToolFormClone.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "view/Gui.h"

namespace blockclonetool_test
{
// Drives the block tool (813) and the clone tool (815) through mouse input and panel controls, and
// compares dot positions before and after each edit. A block needs a click on the create button
// before its drag, while the clone tool is already creating when it opens and takes clicks until
// its finish button is pressed. Dots and performers are checked apart, since reordering a form's
// dots must not move the people standing on it. The drill's undo count shows which edits are
// recorded.
class BlockAndCloneTools : public zeq::test::ToolFixture
{
protected:
    FormBlock* DrawBlock(float x0, float y0, float x1, float y1)
    {
        // The tool is not in creation mode after opening or after a finished block, so each drag
        // needs this click first.
        ClickControl(FormToolPanel::kCreateNewForm);
        Press(x0, y0);
        DragTo(x1, y1);
        Release(x1, y1);
        return dynamic_cast<FormBlock*>(ToolAs<ToolForm>()->GetCurrentForm().get());
    }
    FormClone* CurrentClone() { return dynamic_cast<FormClone*>(ToolAs<ToolForm>()->GetCurrentForm().get()); }
    static std::vector<VECTOR3> DotPositions(const Form& form)
    {
        // Positions are copied out as values, so a list taken before an edit stays as it was while
        // the dots move.
        std::vector<VECTOR3> out;
        for (Dot* dot : form.GetDots())
            out.push_back(dot->GetPosition()->GetVector());
        return out;
    }
};

TEST_F(BlockAndCloneTools, TheFourDragDiagonalsGiveOneRectangleNumberedFromItsCorner)
{
    ASSERT_TRUE(OpenTool(813));
    EXPECT_FALSE(ToolAs<ToolForm>()->IsCreationMode());
    const float a = 0.0f, b = 6 * Form::kPace;
    // Each row is a drag from x0, y0 to x1, y1. The first two run along one diagonal in both
    // directions, the last two along the other.
    const float corners[4][4] = {{a, a, b, b}, {b, b, a, a}, {a, b, b, a}, {b, a, a, b}};
    std::vector<VECTOR3> first;
    for (const auto& c : corners)
    {
        SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1] << " to " << c[2] << "," << c[3]);
        FormBlock* block = DrawBlock(c[0], c[1], c[2], c[3]);
        ASSERT_NE(block, nullptr);
        EXPECT_FALSE(ToolAs<ToolForm>()->IsCreationMode());
        const std::vector<VECTOR3> dots = DotPositions(*block);
        ASSERT_EQ(dots.size(), 9u);
        // The first drag sets the reference and is compared with itself. The other three must
        // match it dot for dot, order included.
        if (first.empty())
            first = dots;
        for (std::size_t i = 0; i < dots.size(); ++i)
        {
            EXPECT_NEAR(dots[i].v[0], first[i].v[0], 1e-4f) << i;
            EXPECT_NEAR(dots[i].v[1], first[i].v[1], 1e-4f) << i;
        }
    }
    // Bottom left first.
    EXPECT_NEAR(first[0].v[0], Snapped(a, a).v[0], 1e-4f);
    EXPECT_NEAR(first[0].v[1], Snapped(a, a).v[1], 1e-4f);
    // The four blocks lie on top of each other as separate forms, and each one is its own step.
    EXPECT_EQ(FormCount(), 4);
    EXPECT_EQ(Undo().GetUndoCount(), 4);
    Undo().Undo();
    EXPECT_EQ(FormCount(), 3);
}

TEST_F(BlockAndCloneTools, DeleteSegmentOnTheLastOfFiveNodesLeavesAClosedTriangle)
{
    ASSERT_TRUE(OpenTool(813));
    FormBlock* block = DrawBlock(0.0f, 0.0f, 1.5f, 1.5f);
    Bezier& outline = *block->GetOutline();
    // A rectangle has five nodes because the outline is closed by repeating its first corner as
    // the last node.
    ASSERT_EQ(outline.GetNodeCount(), 5);
    // Segments run from 0 to 3, so this is the one that ends at the repeated corner. Deleting it
    // must still leave the first and last nodes together.
    ChooseSegment(3);
    ClickControl(FormToolPanel::kDeleteSegment);
    ASSERT_EQ(outline.GetNodeCount(), 4);
    EXPECT_FLOAT_EQ(outline.GetNodePosition(0)->v[0], outline.GetNodePosition(3)->v[0]);
    EXPECT_FLOAT_EQ(outline.GetNodePosition(0)->v[1], outline.GetNodePosition(3)->v[1]);
    // Counted before the segment choice, which is a step itself. With a triangle left, the delete
    // click adds none.
    const int steps = Undo().GetUndoCount();
    ChooseSegment(2);
    ClickControl(FormToolPanel::kDeleteSegment);
    EXPECT_EQ(outline.GetNodeCount(), 4);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1); // the segment choice only
}

TEST_F(BlockAndCloneTools, OrderingRadiosMoveTheDotsButNotThePerformers)
{
    ASSERT_TRUE(OpenTool(813));
    FormBlock* block = DrawBlock(0.0f, 0.0f, 6 * Form::kPace, 6 * Form::kPace);
    PlacePerformers(*block, 0, 9);
    const std::vector<VECTOR3> dotsBefore = DotPositions(*block);
    // Each performer's position is kept by performer, not by dot, since the dot under a given
    // number changes when the order does.
    std::vector<VECTOR3> standing;
    for (int i = 0; i < 9; ++i)
        standing.push_back(PerformerListSingleton::Instance()->GetPerformerByName(performerIds[i])->GetPosition());
    auto* panel = PanelAs<ToolFBPanel>();
    for (const int id : {ToolFBPanel::kAlignHorizontal, ToolFBPanel::kStartTop, ToolFBPanel::kZigZag})
    {
        SCOPED_TRACE(id);
        const int steps = Undo().GetUndoCount();
        // The first click has to change something to be recorded, so each of these options is off
        // when its turn comes.
        ClickOn(panel->GetRadio(id)->GetControl());
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
        // A radio button already set sends nothing.
        ClickOn(panel->GetRadio(id)->GetControl());
        EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    }
    EXPECT_EQ(block->GetAlignment(), 0);
    EXPECT_EQ(block->GetStartCorner(1), FormBlock::kCornerTop);
    EXPECT_FALSE(block->GetAlternate());
    const std::vector<VECTOR3> dotsAfter = DotPositions(*block);
    bool moved = false;
    // One shifted dot is enough. A new order can leave some dots, such as the middle one, where
    // they were.
    for (std::size_t i = 0; i < dotsAfter.size(); ++i)
        moved = moved || std::fabs(dotsAfter[i].v[0] - dotsBefore[i].v[0]) > 1e-4f ||
                std::fabs(dotsAfter[i].v[1] - dotsBefore[i].v[1]) > 1e-4f;
    EXPECT_TRUE(moved);
    for (int i = 0; i < 9; ++i)
    {
        const VECTOR3 now = PerformerListSingleton::Instance()->GetPerformerByName(performerIds[i])->GetPosition();
        EXPECT_FLOAT_EQ(now.v[0], standing[i].v[0]) << i;
        EXPECT_FLOAT_EQ(now.v[1], standing[i].v[1]) << i;
    }
}

TEST_F(BlockAndCloneTools, ClonesRepeatThePatternEightMinorStepsApartAndTurnIt)
{
    ASSERT_TRUE(OpenTool(815));
    auto* tool = ToolAs<ToolFormClone>();
    auto* panel = PanelAs<ToolFClPanel>();
    // No click on a create button is needed here, as the tool starts creating by itself.
    EXPECT_TRUE(tool->IsBusy());
    EXPECT_EQ(panel->GetFinishButton()->GetLabel(), "Finish Setting Points");
    EXPECT_FALSE(panel->GetDeleteButton()->IsEnabled());
    EXPECT_TRUE(panel->GetFinishButton()->IsEnabled());

    const float points[3][2] = {{0.0f, 0.0f}, {0.75f, 0.0f}, {0.75f, 0.75f}};
    for (const auto& p : points)
        ClickField(p[0], p[1]);
    // Three clicks on the field make one step, as with the curve's nodes.
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    ClickOn(panel->GetFinishButton());
    FormClone* clone = CurrentClone();
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(tool->IsBusy());
    EXPECT_EQ(clone->GetNumDots(), 3);
    EXPECT_EQ(panel->GetFinishButton()->GetLabel(), "Create New Form");

    TypeInt(ToolFClPanel::kNumberOfClones, 3);
    // The number of clones counts the original pattern: 3 patterns of 3 points are 9 dots.
    ASSERT_EQ(clone->GetNumDots(), 9);
    EXPECT_EQ(Undo().GetUndoCount(), 1); // clone parameters record nothing
    EXPECT_FALSE(Undo().IsSaved());
    // The spacing is divided by ten to bring it to the scale of the dot positions.
    const float step = 8 * Gui::GetInstance()->GetMinorGridSpacing(0) / 10.0f;
    const std::vector<VECTOR3> shifted = DotPositions(*clone);
    // Copy 0 is the clicked pattern, so checking starts at 1. Dots are stored pattern by pattern:
    // point 1 of copy 2 is dot 2 * 3 + 1 = 7, and it stands two steps to the side.
    for (int copy = 1; copy < 3; ++copy)
        for (int i = 0; i < 3; ++i)
        {
            const VECTOR3 clicked = Snapped(points[i][0], points[i][1]);
            EXPECT_NEAR(shifted[copy * 3 + i].v[0], clicked.v[0] + copy * step, 1e-3f) << copy << i;
            EXPECT_NEAR(shifted[copy * 3 + i].v[1], clicked.v[1], 1e-3f) << copy << i;
        }

    TypeFloat(ToolFClPanel::kRotationalOffset, 90.0f);
    const std::vector<VECTOR3> turned = DotPositions(*clone);
    const VECTOR2 pivot = clone->GetPivot();
    for (int copy = 1; copy < 3; ++copy)
    {
        // The turn adds up from copy to copy: 90 degrees for copy 1, 180 for copy 2, all around
        // the one pivot.
        const double angle = copy * 90.0 * M_PI / 180.0;
        for (int i = 0; i < 3; ++i)
        {
            // The turn applies to the already shifted place. An offset (x, y) from the pivot
            // becomes (-y, x) for copy 1 and (-x, -y) for copy 2.
            const double x = shifted[copy * 3 + i].v[0] - pivot.v[0];
            const double y = shifted[copy * 3 + i].v[1] - pivot.v[1];
            EXPECT_NEAR(turned[copy * 3 + i].v[0], pivot.v[0] + x * std::cos(angle) - y * std::sin(angle), 1e-3f);
            EXPECT_NEAR(turned[copy * 3 + i].v[1], pivot.v[1] + x * std::sin(angle) + y * std::cos(angle), 1e-3f);
        }
    }
}

TEST_F(BlockAndCloneTools, AnUnfinishedCloneLeavesTheDrillWithItsStepWhenTheToolCloses)
{
    ASSERT_TRUE(OpenTool(815));
    ClickField(0.0f, 0.0f);
    ClickField(0.75f, 0.0f);
    ASSERT_EQ(FormCount(), 1);
    ASSERT_EQ(Undo().GetUndoCount(), 1);
    Harness().Close();
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    // The step is removed rather than undone, so redo cannot bring back a half-made clone.
    EXPECT_FALSE(Undo().CanRedo());
}
} // namespace blockclonetool_test
