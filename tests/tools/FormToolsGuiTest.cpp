// The six form tools in the main window: their opening state, a form replaced during its creation,
// leaving the forms mode, the form tool commands, and how the panels' events are routed where ids
// repeat.
#include <wx/combobox.h>

#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "tools/ToolFixture.h"
#include "tools/forms/ToolBezPanel.h"
#include "tools/forms/ToolFBPanel.h"
#include "tools/forms/ToolFClPanel.h"
#include "tools/forms/ToolFLPanel.h"
#include "tools/forms/ToolFormBlock.h"
#include "tools/forms/ToolFormLine.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/wxSkinButton.h"

namespace formtools_test
{
class FormTools : public zeq::test::ToolFixture
{
protected:
    // Starts a creation the way each tool's panel does and makes the half-made form where the
    // kind has one (a press without a release, a first node or point); false when the kind's
    // creation leaves no half-made form.
    bool BeginHalfMadeForm(int id)
    {
        auto* tool = ToolAs<ToolForm>();
        if (!tool->IsCreationMode() && id == 815)
            ClickOn(PanelAs<ToolFClPanel>()->GetFinishButton());
        else if (!tool->IsCreationMode())
            ClickControl(FormToolPanel::kCreateNewForm);
        EXPECT_TRUE(tool->IsCreationMode());
        if (id == 811 || id == 812)
            return false;
        Press(0.75f, 0.75f);
        return true;
    }
};

TEST_F(FormTools, EachToolOpensInItsStateAndAHalfMadeFormGoesWithItsStepWhenReplaced)
{
    struct Case
    {
        int id;
        int kind;
        bool creating;
    } cases[] = {{814, Form::kKindArc, true},   {811, Form::kKindLine, true},    {812, Form::kKindCircle, true},
                 {815, Form::kKindClone, true}, {810, Form::kKindBezier, false}, {813, Form::kKindBlock, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        SetUp();
        ASSERT_TRUE(OpenTool(c.id));
        auto* tool = ToolAs<ToolForm>();
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->GetToolId(), c.id);
        EXPECT_EQ(tool->IsCreationMode(), c.creating);
        EXPECT_EQ(tool->TakesCanvasClicks(), c.creating);

        // The same form again: nothing is taken out.
        const bool halfMade = BeginHalfMadeForm(c.id);
        EXPECT_EQ(FormCount(), halfMade ? 1 : 0);
        tool->SetCurrentForm(tool->GetCurrentForm());
        EXPECT_EQ(FormCount(), halfMade ? 1 : 0);
        EXPECT_EQ(Undo().GetUndoCount(), halfMade ? 1 : 0);

        // Another form: the half-made one goes, and its paste step with it.
        BeginHalfMadeForm(c.id);
        const int forms = FormCount();
        const std::shared_ptr<Form> other = FormOutline::Create(c.kind);
        other->Select(false);
        tool->SetCurrentForm(other);
        EXPECT_EQ(FormCount(), halfMade ? forms - 1 : forms);
        EXPECT_EQ(Undo().GetUndoCount(), halfMade ? 1 : 0);
        EXPECT_FALSE(Undo().CanRedo());
        EXPECT_EQ(tool->GetCurrentForm(), other);
        EXPECT_FALSE(tool->IsCreationMode());

        // Leaving the forms mode drops a form being created, and only then.
        BeginHalfMadeForm(c.id);
        const int before = FormCount();
        tool->DropCurrentForm();
        EXPECT_EQ(FormCount(), halfMade ? before - 1 : before);
        EXPECT_FALSE(tool->IsCreationMode());
        EXPECT_FALSE(tool->TakesCanvasClicks());
        TearDown();
    }
}

TEST_F(FormTools, ModeCommandsDropAFormBeingCreatedAndFormCommandsStartOne)
{
    if (zeq::test::ToolHarness::Registry() == nullptr)
        GTEST_SKIP() << "the main window's commands switch tools through the tool registry";
    for (const int mode : {1101, 1103})
    {
        SCOPED_TRACE(mode);
        FrameCommand(814);
        ASSERT_TRUE(ToolAs<ToolForm>() != nullptr && ToolAs<ToolForm>()->IsCreationMode());
        Press(0.0f, 0.0f);
        ASSERT_EQ(FormCount(), 1);
        FrameCommand(mode);
        EXPECT_EQ(FormCount(), 0);
        FrameCommand(1101);
    }
    FrameCommand(810);
    auto* curve = ToolAs<ToolForm>();
    ASSERT_NE(curve, nullptr);
    EXPECT_TRUE(curve->IsCreationMode());
    EXPECT_EQ(PanelAs<ToolBezPanel>()->GetDeleteButton()->GetLabel(), "Cancel");
}

TEST_F(FormTools, RepeatedIdsReachTheHandlerOfTheirOwnControl)
{
    // Block: the horizontal interval spin (16) never reaches the "Left" radio button (16).
    ASSERT_TRUE(OpenTool(813));
    ClickControl(FormToolPanel::kCreateNewForm);
    Press(0.0f, 0.0f);
    DragTo(3.0f, 1.5f);
    Release(3.0f, 1.5f);
    auto* block = dynamic_cast<FormBlock*>(ToolAs<ToolForm>()->GetCurrentForm().get());
    ASSERT_NE(block, nullptr);
    ClickOn(PanelAs<ToolFBPanel>()->GetRadio(ToolFBPanel::kStartRight)->GetControl());
    ASSERT_EQ(block->GetStartCorner(0), FormBlock::kCornerRight);
    const int steps = Undo().GetUndoCount();
    TypeFloat(ToolFBPanel::kHorizontalInterval, 4.0f);
    EXPECT_FLOAT_EQ(block->GetInterval(0), 4.0f);
    EXPECT_EQ(block->GetStartCorner(0), FormBlock::kCornerRight);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);

    // "Slide Order:" (3002) slides the performers and never scrolls the panel.
    PlacePerformers(*block, 0, 3);
    const std::vector<std::string> before = DotIds(*block);
    const int offset = PanelAs<ToolFBPanel>()->GetScrollOffset();
    SlideTo(FormToolPanel::kSlideOrder, 1);
    EXPECT_NE(DotIds(*block), before);
    EXPECT_EQ(PanelAs<ToolFBPanel>()->GetScrollOffset(), offset);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_FALSE(Undo().IsSaved());

    // Curve: " Line" (2) makes the segment straight and never folds section 2.
    ASSERT_TRUE(OpenTool(810));
    ClickControl(FormToolPanel::kCreateNewForm);
    ClickField(0.0f, 0.0f);
    ClickField(1.5f, 0.0f);
    ClickControl(FormToolPanel::kCreateNewForm);
    auto* curve = dynamic_cast<FormBezier*>(ToolAs<ToolForm>()->GetCurrentForm().get());
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->GetPath()->GetSegmentType(0), FormToolPanel::kSegmentCurve);
    auto* panel = PanelAs<ToolBezPanel>();
    const bool orderingShown = panel->GetSlideSlider()->IsShown();
    ClickOn(panel->GetControls().lineRadio->GetControl());
    EXPECT_EQ(curve->GetPath()->GetSegmentType(0), FormToolPanel::kSegmentStraight);
    EXPECT_EQ(panel->GetSlideSlider()->IsShown(), orderingShown);
}

TEST_F(FormTools, DeleteFormTakesEverySelectedFormInOneStep)
{
    ASSERT_TRUE(OpenTool(811));
    Press(0.0f, 0.0f);
    DragTo(1.5f, 0.0f);
    Release(1.5f, 0.0f);
    ClickControl(FormToolPanel::kCreateNewForm);
    Press(0.0f, 1.5f);
    DragTo(1.5f, 1.5f);
    Release(1.5f, 1.5f);
    ASSERT_EQ(FormCount(), 2);
    DrillSetListSingleton::Instance()->SelectForm(FormAt(0));
    const int steps = Undo().GetUndoCount();
    ClickControl(FormToolPanel::kDeleteForm);
    EXPECT_EQ(FormCount(), 0);
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    Undo().Undo();
    EXPECT_EQ(FormCount(), 2);
}
} // namespace formtools_test
