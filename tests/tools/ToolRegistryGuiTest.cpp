// The tool registry with the real main window: the Welcome tool's own pane, the default tool,
// switching, refusals, tool modes and forwarding; the camera tool's panel.
#include <gtest/gtest.h>
#include <wx/aui/aui.h>

#include "content/ContentFolder.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/CameraView.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/VECTOR3.h"
#include "frame/DrillFrame.h"
#include "frame/PumpUntil.h"
#include "platform/ScriptedPromptService.h"
#include "support/TestSupport.h"
#include "frame/PanelMain.h"
#include "tools/Tool.h"
#include "tools/ToolCPanel.h"
#include "tools/ToolCamera.h"
#include "widgets/ToolPanel.h"
#include "tools/ToolSingleton.h"
#include "widgets/wxSkinButton.h"
#include "widgets/mySkinCheckBox.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace toolregistry_test
{
using zeq::test::PumpUntil;

// A panel that refuses to close while told to.
class RefusingPanel : public ToolPanel
{
public:
    // The lambda ends in a veto or in Destroy() and never skips the event, so no earlier bound
    // close handler runs after it. A forced close, which can't be vetoed, destroys the panel even
    // while refuse is set.
    explicit RefusingPanel(wxWindow* parent) : ToolPanel(parent, false, false)
    {
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            if (refuse && event.CanVeto())
                event.Veto();
            else
                Destroy();
        });
    }
    // Read at the moment of the close event, so a test can flip it while the panel is open.
    bool refuse = false;
};

// A tool that records what reaches it; while being created it tries what a tool must not do.
class RecordingTool : public Tool
{
public:
    explicit RecordingTool(bool openedAsDefault) : openedAsDefault(openedAsDefault) {}
    // Runs inside the registry's SetTool, while the switch is still under way. From there it asks
    // for a second switch, for the active state and for a draw, and keeps the answers so that the
    // test can check them once SetTool has returned.
    ToolPanel* CreateToolPanel(wxWindow* parent) override
    {
        ToolSingleton* tools = ToolSingleton::Instance();
        nestedSwitch = tools->SetTool(806);
        activeDuringSwitch = tools->HasActiveTool();
        tools->DrawTool(7168);
        // Kept in a typed pointer too, because the tests need RefusingPanel's refuse flag, which a
        // plain ToolPanel doesn't have.
        panel = new RefusingPanel(parent);
        SetPanel(panel);
        return panel;
    }
    void Draw(int) override { ++draws; }
    // The base class runs first so that its own handling, which the test reads back through
    // GetPickNames, still happens. The count is recorded even when it is 0.
    void ProcessHits(int count, const int* names) override
    {
        Tool::ProcessHits(count, names);
        hitCounts.push_back(count);
    }
    void UpdateToolDisplay() override { ++updates; }

    bool openedAsDefault;
    // Both flags start as true, so finding them false proves that CreateToolPanel ran and that the
    // registry answered no.
    bool nestedSwitch = true;
    bool activeDuringSwitch = true;
    int draws = 0;
    int updates = 0;
    std::vector<int> hitCounts;
    RefusingPanel* panel = nullptr;
};

// The tool most recently built by a Recording() factory. It is a plain observer, not an owner, so
// read it while that tool is still the current one.
RecordingTool* lastMade = nullptr;

// Gives a factory without captures that can be registered under several ids. The tool it builds is
// reached through lastMade, and it remembers whether the registry opened it as the default tool.
ToolSingleton::Factory Recording()
{
    return [](const ToolSingleton::Creation& creation) {
        lastMade = new RecordingTool(creation.openedAsDefault);
        return lastMade;
    };
}

class ToolRegistry : public ::testing::Test
{
protected:
    // One main window serves the whole suite. The user folders are redirected before the settings
    // singleton is dropped, so settings created from then on belong to the test folders, and the
    // window is built after both.
    static void SetUpTestSuite()
    {
        prompts = new ScriptedPromptService();
        folders = new zeq::test::ScopedUserFolders();
        GlobalSettings::DestroyInstance();
        content = new zeq::test::ContentFolder();
        frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                               wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        frame->Show();
        // The GL window has to be on screen before the panel is initialised.
        zeq::test::WaitUntilOnScreen(frame->GetPanelMain()->GetGLWindow());
        frame->GetPanelMain()->Initialize();
    }
    static void TearDownTestSuite()
    {
        // The stand-ins leave: the real tools of 700 and 1103 come back for the suites after this one.
        ToolSingleton::RegisterTool(807, nullptr);
        ToolSingleton::RegisterStandardTools();
        // A frame that has already gone through its shutdown must not be closed again. Otherwise
        // No is queued first, in case closing asks a question.
        if (!DrillFrame::IsShutdownDone())
        {
            prompts->ReplyToMessage(wxNO);
            frame->Close(true);
        }
        // wxWidgets destroys top-level windows later, from the event loop, so the loop runs until
        // none is left. Only then are the objects the window relied on deleted, in the reverse
        // order of their creation.
        PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        delete content;
        delete folders;
        delete prompts;
    }
    // The tests share one window, so each starts from the same state: view 702, mode 1101 and the
    // Welcome tool 899. View and mode come first because they decide which tool is the default.
    void SetUp() override
    {
        tools = ToolSingleton::Instance();
        tools->SetViewMode(702);
        tools->SetToolMode(1101);
        ASSERT_TRUE(tools->SetTool(899));
    }
    static size_t PaneCount() { return frame->GetAuiManager().GetAllPanes().GetCount(); }
    // For an unknown name wxAuiManager returns its null pane rather than failing, which is why the
    // tests ask IsOk() to learn whether a pane exists.
    static wxAuiPaneInfo& Pane(const char* name) { return frame->GetAuiManager().GetPane(name); }

    static ScriptedPromptService* prompts;
    static zeq::test::ScopedUserFolders* folders;
    static zeq::test::ContentFolder* content;
    static DrillFrame* frame;
    ToolSingleton* tools = nullptr;
};

ScriptedPromptService* ToolRegistry::prompts = nullptr;
zeq::test::ScopedUserFolders* ToolRegistry::folders = nullptr;
zeq::test::ContentFolder* ToolRegistry::content = nullptr;
DrillFrame* ToolRegistry::frame = nullptr;

TEST_F(ToolRegistry, TheWelcomeToolKeepsItsOwnPaneAndTheDefaultToolFollowsViewAndMode)
{
    ASSERT_TRUE(Pane("Welcome").IsOk());
    EXPECT_TRUE(Pane("Welcome").IsShown());
    EXPECT_FALSE(Pane("ToolPane").IsOk());
    EXPECT_EQ(tools->GetCurrentToolId(), 899);
    Tool* welcome = tools->GetCurrentTool();
    const size_t panes = PaneCount();
    EXPECT_TRUE(tools->SetTool(899));
    // Id 0 asks for the default tool. With view 702 and mode 1101 that is 899, which is already
    // current, so neither the tool object nor the number of panes may change.
    EXPECT_TRUE(tools->SetTool(0));
    EXPECT_EQ(PaneCount(), panes);
    EXPECT_EQ(tools->GetCurrentTool(), welcome);

    // The print layout opens the print-mode tool as the default tool; path mode the Paths tool.
    ToolSingleton::RegisterTool(700, Recording());
    ToolSingleton::RegisterTool(1103, Recording());
    tools->SetViewMode(700);
    ASSERT_TRUE(tools->SetTool(0));
    EXPECT_EQ(tools->GetCurrentToolId(), 700);
    ASSERT_NE(lastMade, nullptr);
    EXPECT_TRUE(lastMade->openedAsDefault);
    EXPECT_FALSE(Pane("Welcome").IsShown());
    ASSERT_TRUE(Pane("ToolPane").IsOk());
    EXPECT_FALSE(Pane("ToolPane").HasCloseButton());
    EXPECT_EQ(Pane("ToolPane").caption, "Print Mode");

    tools->SetViewMode(702);
    tools->SetToolMode(1103);
    ASSERT_TRUE(tools->SetTool(0));
    EXPECT_EQ(tools->GetCurrentToolId(), 1103);
    // This tool was also reached through id 0, yet the flag is false: the path tool isn't treated
    // as opened by default the way the print tool is.
    EXPECT_FALSE(lastMade->openedAsDefault);
    // Leaving path mode closes the Paths tool.
    tools->SetToolMode(1101);
    // No SetTool call comes in between: the mode change itself closes the tool and brings back the
    // same Welcome object as before.
    EXPECT_EQ(tools->GetCurrentToolId(), 899);
    EXPECT_FALSE(Pane("ToolPane").IsOk());
    EXPECT_TRUE(Pane("Welcome").IsShown());
    EXPECT_EQ(tools->GetCurrentTool(), welcome);
}

TEST_F(ToolRegistry, ClosingTheToolPaneGivesTheDefaultToolAndLeavesPathMode)
{
    // Sends the close event that wxAUI would send for a click on the pane's close button.
    // ProcessWindowEvent handles it at once, so the veto can be read straight after.
    const auto closeToolPane = [] {
        wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
        close.SetManager(&frame->GetAuiManager());
        close.SetPane(&Pane("ToolPane"));
        frame->ProcessWindowEvent(close);
        return close.GetVeto();
    };
    ToolSingleton::RegisterTool(1103, Recording());
    tools->SetToolMode(1103);
    ASSERT_TRUE(tools->SetTool(0));
    ASSERT_EQ(tools->GetCurrentToolId(), 1103);
    ASSERT_TRUE(Pane("ToolPane").IsOk());
    EXPECT_TRUE(closeToolPane()) << "the pane itself stays";
    EXPECT_EQ(tools->GetToolMode(), 1101);
    EXPECT_EQ(tools->GetCurrentToolId(), 899);
    EXPECT_TRUE(Pane("Welcome").IsShown());

    // Another tool goes back to the default tool of the mode, which stays.
    tools->SetToolMode(1102);
    ASSERT_TRUE(tools->SetTool(806));
    ASSERT_TRUE(Pane("ToolPane").IsOk());
    closeToolPane();
    EXPECT_EQ(tools->GetToolMode(), 1102);
    EXPECT_EQ(tools->GetCurrentToolId(), 899);
}

TEST_F(ToolRegistry, ARefusedCloseOrANestedSwitchKeepsTheOldToolAndNothingIsForwardedMeanwhile)
{
    ToolSingleton::RegisterTool(807, Recording());
    ASSERT_TRUE(tools->SetTool(807));
    RecordingTool* tool = lastMade;
    EXPECT_FALSE(tool->nestedSwitch);
    EXPECT_FALSE(tool->activeDuringSwitch);
    EXPECT_EQ(tool->draws, 0);
    EXPECT_TRUE(tools->IsCurrentTool(807));

    tool->panel->refuse = true;
    // Switching has to close the old panel first. The panel vetoes, so SetTool reports false and
    // the old tool keeps its pane and its panel.
    EXPECT_FALSE(tools->SetTool(806));
    EXPECT_EQ(tools->GetCurrentTool(), tool);
    EXPECT_TRUE(Pane("ToolPane").IsOk());
    EXPECT_EQ(tool->GetPanel(), tool->panel);

    // Forwarding: the category goes, the tool gets the names below it; no refresh during playback.
    const int names[] = {800, 7, 9};
    // With a count of 1 there is just the category 800, so the tool receives 0 names. With a count
    // of 3 it receives the 2 names 7 and 9, while the registry itself keeps all three.
    tools->ProcessHits(1, names);
    tools->ProcessHits(3, names);
    EXPECT_EQ(tool->hitCounts, (std::vector<int>{0, 2}));
    EXPECT_EQ(tools->GetPickNames(), (std::vector<int>{800, 7, 9}));
    EXPECT_EQ(tool->GetPickNames(), (std::vector<int>{7, 9}));
    PerformerListSingleton::Instance()->SetPlaying(true);
    tools->UpdateToolDisplay();
    PerformerListSingleton::Instance()->SetPlaying(false);
    EXPECT_EQ(tool->updates, 0);
    tools->UpdateToolDisplay();
    EXPECT_EQ(tool->updates, 1);

    tool->panel->refuse = false;
    EXPECT_TRUE(tools->SetTool(806));
    EXPECT_NE(dynamic_cast<ToolCamera*>(tools->GetCurrentTool()), nullptr);
    EXPECT_EQ(Pane("ToolPane").caption, "Camera");
    EXPECT_TRUE(tools->SetTool(806));
}

TEST_F(ToolRegistry, ModesOutsideTheRangeAreIgnoredAndAnUnregisteredIdFallsBackToWelcome)
{
    // 1099 and 1149 lie one step outside the accepted range and leave mode 1101 in place; 1100 and
    // 1148 are its two ends and are taken.
    for (int mode : {1099, 1149})
    {
        tools->SetToolMode(mode);
        EXPECT_EQ(tools->GetToolMode(), 1101) << mode;
    }
    for (int mode : {1100, 1148})
    {
        tools->SetToolMode(mode);
        EXPECT_EQ(tools->GetToolMode(), mode);
    }
    // Forms are switched off first so that finding them on shows that entering mode 1102 did it.
    GetCurrentDisplaySettings().SetShowForms(false);
    tools->SetToolMode(1102);
    EXPECT_TRUE(GetCurrentDisplaySettings().GetShowForms());
    tools->SetToolMode(1101);

    ASSERT_TRUE(tools->SetTool(806));
    zeq::test::LogCapture capture;
    // Unlike a refused close, an unknown id doesn't keep the old tool: the camera tool is closed
    // and Welcome opens, though the call returns false and logs one error.
    EXPECT_FALSE(tools->SetTool(7999));
    EXPECT_EQ(tools->GetCurrentToolId(), 899);
    EXPECT_TRUE(Pane("Welcome").IsShown());
    EXPECT_FALSE(Pane("ToolPane").IsOk());
    EXPECT_EQ(capture.Count(wxLOG_Error), 1);
}

// ---- The camera tool ----

ToolCPanel* OpenCamera(ToolSingleton* tools)
{
    if (!tools->SetTool(806))
        return nullptr;
    return dynamic_cast<ToolCPanel*>(tools->GetCurrentTool()->GetPanel());
}

// The section headers are children of the same panel and are passed over, so an id that a header
// shares with a button still finds the button. The event goes to the child's handler and travels
// up to the panel like a real click.
void Click(ToolCPanel* panel, int id)
{
    for (wxWindow* child : panel->GetChildren())
    {
        if (child->GetId() == id && dynamic_cast<ToolPanel*>(panel) && child != panel->GetSectionHeader(0) &&
            child != panel->GetSectionHeader(1) && child != panel->GetSectionHeader(2) &&
            child != panel->GetSectionHeader(3))
        {
            wxCommandEvent click(wxEVT_BUTTON, id);
            click.SetEventObject(child);
            child->GetEventHandler()->ProcessEvent(click);
            return;
        }
    }
    ADD_FAILURE() << "no button " << id;
}

TEST_F(ToolRegistry, CameraPresetsChooseTheirViewAndAUserViewSurvivesASettingsReload)
{
    ToolCPanel* panel = OpenCamera(tools);
    ASSERT_NE(panel, nullptr);
    PanelMain* main = frame->GetPanelMain();
    // The ids start at 0. Preset 0 leads to view 702, the others to 701.
    for (int id = 0; id < ToolCPanel::kPresetCount; ++id)
    {
        Click(panel, id);
        EXPECT_EQ(main->GetViewMode(), id == 0 ? 702 : 701) << id;
    }

    Camera* camera = GetGui()->GetCamera();
    camera->SetLocationAndFocus(VECTOR3(3.0f, -12.0f, 8.0f), VECTOR3(1.0f, 2.0f, 0.0f));
    const VECTOR3 eye = camera->GetLocation();
    const VECTOR3 focus = camera->GetFocus();
    // Stores the camera's present position in the first user view. Saving and then dropping the
    // settings forces the next access to read them back from disk.
    Click(panel, ToolCPanel::kFirstUpdateId);
    GlobalSettings::Instance()->Save();
    GlobalSettings::DestroyInstance();
    // Moves the camera away first; otherwise the user view could seem to work without moving
    // anything.
    Click(panel, ToolCPanel::kFirstPresetId + 1);
    Click(panel, ToolCPanel::kFirstUserViewId);
    EXPECT_EQ(main->GetViewMode(), 701);
    for (int axis = 0; axis < 3; ++axis)
    {
        EXPECT_NEAR(camera->GetLocation().v[axis], eye.v[axis], 0.01f) << axis;
        EXPECT_NEAR(camera->GetFocus().v[axis], focus.v[axis], 0.01f) << axis;
    }
}

TEST_F(ToolRegistry, WithAnEmptyRosterFollowingStaysOffAndTheCameraPans)
{
    PerformerListSingleton::Instance()->ClearAll();
    ToolCPanel* panel = OpenCamera(tools);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetControls().performerChoice->IsEmpty());
    // Cleared beforehand so that pan mode being on at the end can be credited to the tick.
    GetGui()->GetCamera()->SetPanMode(false);
    mySkinCheckBox* follow = panel->GetControls().followCheck;
    follow->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, ToolCPanel::kFollowId);
    tick.SetInt(1);
    tick.SetEventObject(follow->GetControl());
    // The box is set and its event sent by hand, as a user's tick would do both. With nobody to
    // follow, the handler unticks the box and turns pan mode on.
    follow->GetControl()->GetEventHandler()->ProcessEvent(tick);
    EXPECT_FALSE(follow->GetValue());
    EXPECT_TRUE(GetGui()->GetCamera()->IsPanMode());
}
} // namespace toolregistry_test
