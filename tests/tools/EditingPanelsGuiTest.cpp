// The tool panels whose edits change the drill, opened through the registry with the real main
// window: while the drill plays each of them is disabled, whole, and once playback has stopped it
// is enabled again.
#include "tools/ToolFixture.h"

#include "foundation/ToolModeIds.h"

namespace editing_panels_test
{
class EditingPanels : public zeq::test::ToolFixture
{
};

TEST_F(EditingPanels, WhileTheDrillPlaysEachPanelThatEditsIsDisabled)
{
    using namespace zeq::tool_id;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    const struct
    {
        int id;
        const char* what;
    } tools[] = {{kPerformanceDetailTool, "Performance Detail"},
                 {kPerformerLabelTool, "Labels"},
                 {kPropsTool, "Props"},
                 {kGroupsTool, "Groups"},
                 {311, "Add Performer"},
                 {kPerformerEditorTool, "Performer Editor"},
                 {kLineTool, "Line"},
                 {kBlockTool, "Block"},
                 {kPathMode, "Paths"},
                 {kCanvasEditorTool, "Canvas Editor"}};
    for (const auto& tool : tools)
    {
        SCOPED_TRACE(tool.what);
        ASSERT_TRUE(OpenTool(tool.id));
        ASSERT_EQ(Harness().CurrentId(), tool.id);
        wxWindow* panel = CurrentTool()->GetPanel();
        ASSERT_NE(panel, nullptr);
        list->StartPlayback();
        ASSERT_TRUE(list->IsPlaying());
        panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_FALSE(panel->IsEnabled()) << "enabled while the drill plays";
        list->StopPlayback();
        panel->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        EXPECT_TRUE(panel->IsEnabled()) << "still disabled after playback";
        Harness().Close();
    }
}
} // namespace editing_panels_test
