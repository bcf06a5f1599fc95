// The form tools without a display: the lock rules of the form panels, the block tool's states
// from idle through armed and drawing to editing, the removal of a half-made form with its paste
// step, and the undo history's mark for edits that record no action.
#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/FormArc.h"
#include "forms/FormBlock.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "tools/forms/FormToolPanel.h"
#include "tools/forms/ToolFormArc.h"
#include "tools/forms/ToolFormBlock.h"
#include "undo/UAChangeForm.h"
#include "undo/UndoSingleton.h"

namespace formtoolstates_test
{
class FormToolStates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sets->ClearSetList();
        sets->AddNewSet(8, -1, false, true);
        sets->SetCurrentSetAndCount(1, 0);
        undo->ClearAll();
        // Whole paces, as the field's grid snaps.
        Form::SetSnapFunction([](const VECTOR3& p)
                              { return VECTOR3(std::round(p.v[0] / Form::kPace) * Form::kPace,
                                               std::round(p.v[1] / Form::kPace) * Form::kPace, 0.0f); });
    }
    void TearDown() override
    {
        Form::SetSnapFunction(nullptr);
        undo->ClearAll();
        sets->ClearSetList();
    }
    static int Forms() { return DrillSetListSingleton::Instance()->GetDrillSetAt(-1)->GetNumberOfForms(); }

    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    UndoSingleton* undo = UndoSingleton::Instance();
};

struct Locks
{
    bool interval, dots, length;
    bool operator==(const Locks& o) const { return interval == o.interval && dots == o.dots && length == o.length; }
};

std::ostream& operator<<(std::ostream& out, const Locks& l)
{
    return out << "I" << l.interval << " D" << l.dots << " L" << l.length;
}

TEST(FormLockRules, EightStatesTimesThreeBoxes)
{
    struct Case
    {
        Locks before;
        Locks afterInterval, afterDots, afterLength;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}}, {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}, {1, 1, 1}},
        {{0, 1, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}}, {{1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 1}},
        // While the length is locked the other two boxes are refused; unlocking it leaves the
        // interval as it was and frees the dot count.
        {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}}, {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}, {1, 0, 0}},
        {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 0, 0}}, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const std::pair<int, Locks> boxes[] = {{FormToolPanel::kLockInterval, c.afterInterval},
                                               {FormToolPanel::kLockDots, c.afterDots},
                                               {FormToolPanel::kLockLength, c.afterLength}};
        for (const auto& [box, expected] : boxes)
        {
            SCOPED_TRACE(::testing::Message() << c.before << " box " << box);
            FormLine line;
            line.SetLock(Form::kLockInterval, c.before.interval);
            line.SetLock(Form::kLockNumDots, c.before.dots);
            line.SetLock(Form::kLockLength, c.before.length);
            FormToolPanel::ToggleLock(line, box);
            EXPECT_EQ((Locks{line.IsIntervalLocked(), line.IsNumDotsLocked(), line.IsLengthLocked()}), expected);
        }
    }
}

TEST_F(FormToolStates, BlockGoesFromIdleThroughArmedAndDrawingToEditing)
{
    ToolFormBlock tool;
    EXPECT_FALSE(tool.IsCreationMode());
    EXPECT_FALSE(tool.TakesCanvasClicks());
    EXPECT_EQ(tool.GetCurrentForm(), nullptr);

    tool.StartNewForm(); // armed: a selected block in no set
    ASSERT_NE(tool.GetCurrentForm(), nullptr);
    auto* block = dynamic_cast<FormBlock*>(tool.GetCurrentForm().get());
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(tool.IsCreationMode());
    EXPECT_TRUE(tool.TakesCanvasClicks());
    EXPECT_TRUE(block->IsSelected());
    EXPECT_EQ(block->GetOutline()->GetNodeCount(), 0);
    EXPECT_EQ(Forms(), 0);

    EXPECT_TRUE(tool.LeftMouseDown(VECTOR3(0.75f, 0.75f, 0.0f))); // drawing
    EXPECT_EQ(block->GetOutline()->GetNodeCount(), ToolFormBlock::kRectangleNodes);
    EXPECT_EQ(Forms(), 1);
    EXPECT_EQ(undo->GetUndoCount(), 1);

    // A second press while drawing adds neither nodes nor a block.
    EXPECT_TRUE(tool.LeftMouseDown(VECTOR3(3.0f, 3.0f, 0.0f)));
    EXPECT_EQ(block->GetOutline()->GetNodeCount(), ToolFormBlock::kRectangleNodes);
    EXPECT_EQ(Forms(), 1);
    EXPECT_EQ(undo->GetUndoCount(), 1);

    tool.OnMouseMotion(VECTOR3(2.25f, 1.5f, 0.0f));
    tool.OnMouseUp(VECTOR3(2.25f, 1.5f, 0.0f)); // editing
    EXPECT_FALSE(tool.IsCreationMode());
    EXPECT_EQ(tool.GetCurrentForm().get(), block);
    EXPECT_GT(block->GetNumDots(), 0);
    EXPECT_EQ(undo->GetUndoCount(), 1);

    // The release of a drag that was not the tool's own changes nothing.
    tool.OnMouseUp(VECTOR3(5.0f, 5.0f, 0.0f));
    EXPECT_EQ(Forms(), 1);
}

TEST_F(FormToolStates, ANewBlockTakesOutAHalfDrawnOneWithItsPasteStep)
{
    {
        ToolFormBlock tool;
        tool.StartNewForm();
        tool.LeftMouseDown(VECTOR3(0.0f, 0.0f, 0.0f));
        ASSERT_EQ(Forms(), 1);
        tool.StartNewForm();
        EXPECT_EQ(Forms(), 0);
        EXPECT_EQ(undo->GetUndoCount(), 0);
        EXPECT_FALSE(undo->CanRedo());

        // Closing the tool while drawing takes the block out too.
        tool.LeftMouseDown(VECTOR3(0.0f, 0.0f, 0.0f));
        ASSERT_EQ(Forms(), 1);
    }
    EXPECT_EQ(Forms(), 0);
    EXPECT_EQ(undo->GetUndoCount(), 0);
}

TEST_F(FormToolStates, TheHalfMadeFormKeepsAPasteStepThatIsNoLongerTheNewest)
{
    ToolFormArc tool;
    tool.LeftMouseDown(VECTOR3(0.0f, 0.0f, 0.0f));
    ASSERT_EQ(Forms(), 1);
    const std::shared_ptr<Form> arc = tool.GetCurrentForm();

    // The same form: nothing is removed.
    tool.SetCurrentForm(arc);
    EXPECT_EQ(Forms(), 1);
    EXPECT_EQ(undo->GetUndoCount(), 1);

    // Another half-made arc with an edit recorded over its paste step: the arc goes, both steps
    // stay.
    tool.StartNewForm();
    tool.LeftMouseDown(VECTOR3(1.5f, 0.0f, 0.0f));
    ASSERT_EQ(Forms(), 2);
    undo->AddUndo(new UAChangeForm(tool.GetCurrentForm()));
    auto other = std::make_shared<FormArc>();
    tool.SetCurrentForm(other);
    EXPECT_EQ(Forms(), 1);
    EXPECT_EQ(undo->GetUndoCount(), 3);
    EXPECT_EQ(tool.GetCurrentForm(), other);
    EXPECT_FALSE(tool.IsCreationMode());
}

TEST_F(FormToolStates, DeletingWithNoFormSelectedRecordsNothing)
{
    sets->DeleteSelectedForms();
    EXPECT_EQ(undo->GetUndoCount(), 0);
    EXPECT_TRUE(undo->IsSaved());
}

TEST_F(FormToolStates, AnUnrecordedEditLeavesTheDrillUnsavedThroughUndoAndRedo)
{
    ToolFormArc tool;
    tool.LeftMouseDown(VECTOR3(0.0f, 0.0f, 0.0f));
    tool.OnMouseUp(VECTOR3(0.0f, 0.0f, 0.0f));
    undo->SetSaved(true);
    undo->MarkChanged();
    EXPECT_FALSE(undo->IsSaved());
    EXPECT_EQ(undo->GetSavedPosition(), UndoSingleton::kUnreachable);
    undo->Undo();
    EXPECT_FALSE(undo->IsSaved());
    undo->Redo();
    EXPECT_FALSE(undo->IsSaved());
}
} // namespace formtoolstates_test
