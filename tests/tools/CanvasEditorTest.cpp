// The canvas editor's arithmetic and its unsaved-changes test, without a window.
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "support/TestSupport.h"
#include "tools/editors/ToolCEPanel.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

namespace canvaseditor_test
{
TEST(CanvasEditorFeetAndInches, SplitsIntoWholeFeetAndRoundedInches)
{
    struct Case
    {
        float feet;
        int whole;
        int inches;
    } cases[] = {
        {100.5f, 100, 6}, {43.97f, 44, 0}, {11.99f, 12, 0}, {-0.5f, -1, 6}, {0.0f, 0, 0},
        {7.5f, 7, 6},     {51.428571f, 51, 5}, {-80.0f, -80, 0}, {360.0f, 360, 0},
        // Half inches round up: 2 ft 1.5 in, and -1 ft plus 1.5 in.
        {2.125f, 2, 2}, {-0.875f, -1, 2},
    };
    for (const Case& c : cases)
    {
        int whole = -99;
        int inches = -99;
        ToolCEPanel::SplitFeetInches(c.feet, whole, inches);
        EXPECT_EQ(whole, c.whole) << c.feet;
        EXPECT_EQ(inches, c.inches) << c.feet;
        EXPECT_GE(inches, 0);
        EXPECT_LE(inches, 11);
    }
}

TEST(CanvasEditorFeetAndInches, JoinsAndSplitsBackToTheSameFeetAndInches)
{
    EXPECT_FLOAT_EQ(ToolCEPanel::JoinFeetInches(100, 6), 100.5f);
    EXPECT_FLOAT_EQ(ToolCEPanel::JoinFeetInches(100, 6) * 0.05f, 5.025f);
    for (int feet : {-100, -1, 0, 1, 15, 999})
        for (int inches = 0; inches < 12; ++inches)
        {
            int whole = 0;
            int back = 0;
            ToolCEPanel::SplitFeetInches(ToolCEPanel::JoinFeetInches(feet, inches), whole, back);
            EXPECT_EQ(whole, feet);
            EXPECT_EQ(back, inches);
        }
}

TEST(CanvasEditorUnsavedChanges, FollowsTheFileAndTheSavedPositionOfTheHistory)
{
    zeq::test::TempFolder folder;
    const wxString file = folder.File("field.cnv");
    zeq::test::WriteFileBytes(file, "canvas");
    UndoSingleton history;

    // A canvas that belongs to no file never has unsaved changes.
    EXPECT_FALSE(ToolCEPanel::HasUnsavedChanges("NONE", history));
    EXPECT_FALSE(ToolCEPanel::HasUnsavedChanges(file, history));
    history.AddUndo(new UAMultipleUndos());
    EXPECT_TRUE(ToolCEPanel::HasUnsavedChanges(file, history));
    EXPECT_FALSE(ToolCEPanel::HasUnsavedChanges("NONE", history));
    // Undoing back to the saved position.
    history.Undo();
    EXPECT_FALSE(ToolCEPanel::HasUnsavedChanges(file, history));
    history.Redo();
    history.SetSaved(true);
    EXPECT_FALSE(ToolCEPanel::HasUnsavedChanges(file, history));
    // The file has gone: unsaved without an edit.
    ASSERT_TRUE(wxRemoveFile(file));
    EXPECT_TRUE(ToolCEPanel::HasUnsavedChanges(file, history));
}
} // namespace canvaseditor_test
