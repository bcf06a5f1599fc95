/*
 * Changes and removes a text box held in a drill's subset, running an undo action built before
 * each change. The first HandleUndo call on an action undoes its change and the next call redoes
 * it, so each check follows one such step.
 */
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "undo/UADrillTextCtrl.h"
#include "undo/UndoTestSupport.h"

namespace text_box_undo_test
{
using undo_test::UndoDrill;

TEST_F(UndoDrill,  TextBoxEditRestoresFontAndRectangleButNotText)
{
    Subset* subset = dls->GetSubset(2, 0);
    DrillTextCtrlObj box(true);
    box.SetText(wxS("original"));
    box.SetDeviceRect(wxRect(10, 10, 100, 40));
    box.SetFontFieldSize(2.0f);
    DrillTextCtrlObj& live = subset->AddTextCtrl(box);

    // Built while the box still has its old rectangle and font size, which the first HandleUndo
    // below puts back.
    UADrillTextCtrl edit(live, 2, 0, false, false);
    live.SetDeviceRect(wxRect(50, 60, 200, 80));
    live.SetFontFieldSize(4.0f);
    live.SetText(wxS("typed"));
    edit.HandleUndo();
    DrillTextCtrlObj* now = subset->GetTextCtrl(box.GetId());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetDeviceRect(), wxRect(10, 10, 100, 40));
    EXPECT_FLOAT_EQ(now->GetFontFieldSize(), 2.0f);
    EXPECT_EQ(now->GetText(), wxS("typed"));
    edit.HandleUndo();
    EXPECT_EQ(subset->GetTextCtrl(box.GetId())->GetDeviceRect(), wxRect(50, 60, 200, 80));

    // A deleted box comes back on undo and goes again on redo.
    UADrillTextCtrl removal(*now, DrillLocation(2, 0, 0), true, true);
    ASSERT_TRUE(subset->RemoveTextCtrl(box.GetId()));
    removal.HandleUndo();
    EXPECT_NE(subset->GetTextCtrl(box.GetId()), nullptr);
    removal.HandleUndo();
    EXPECT_EQ(subset->GetTextCtrl(box.GetId()), nullptr);

    zeq::test::LogCapture log;
    // The redone removal has taken the box away, so the edit's action finds nothing to change and
    // logs one error.
    edit.HandleUndo();
    EXPECT_EQ(log.Count(wxLOG_Error), 1);
}

} // namespace text_box_undo_test
