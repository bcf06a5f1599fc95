// The main window under Xvfb: its panes, the main view's clock and view modes, the command map,
// the menu bar, the keys GTK would take, and start-up and shutdown with the prompts answered by
// the prompt service.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include "app/Tremolan.h"
#include "content/ContentFolder.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "frame/DrillFrame.h"
#include "frame/myAuiDockArt.h"
#include "platform/ScriptedPromptService.h"
#include "support/TestSupport.h"
#include "timeline/PanelMain.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace
{
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        wxTheApp->ProcessPendingEvents();
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Records the menu commands that reach the frame, then lets them go on to the table.
class CommandSpy : public wxEvtHandler
{
public:
    std::vector<int> menus;
    std::vector<int> setTools;
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU)
            menus.push_back(event.GetId());
        if (event.GetEventType() == EVT_FRAME_SET_TOOL)
            setTools.push_back(event.GetId());
        return wxEvtHandler::ProcessEvent(event);
    }
};

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders = std::make_unique<zeq::test::ScopedUserFolders>();
        content = std::make_unique<zeq::test::ContentFolder>();
        frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                               wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
        frame->Show();
        ASSERT_TRUE(PumpUntil([this] { return frame->GetPanelMain()->GetGLWindow()->IsShownOnScreen(); }));
        frame->GetPanelMain()->Initialize();
    }
    void TearDown() override
    {
        if (!DrillFrame::IsShutdownDone())
        {
            prompts.ReplyToMessage(wxNO);
            frame->Close(true);
        }
        PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }
    void Init()
    {
        wxCommandEvent init(wxEVT_MENU, DrillFrame::kInitCommand);
        frame->ProcessWindowEvent(init);
    }
    static bool CleanExitOnDisk()
    {
        GlobalSettings::DestroyInstance();
        const bool clean = GlobalSettings::Instance()->GetAdministrationSettings().GetCleanExit();
        return clean;
    }

    ScriptedPromptService prompts;
    std::unique_ptr<zeq::test::ScopedUserFolders> folders;
    std::unique_ptr<zeq::test::ContentFolder> content;
    DrillFrame* frame = nullptr;
};

TEST_F(MainWindow, ShowsItsFivePanesOverAHiddenClientAndIsTheNewestFrame)
{
    wxAuiManager& panes = frame->GetAuiManager();
    for (const char* name : {"panelMain", "PanelTimeline", "tb", "tbt", "Information"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(panes.GetPane(name).IsOk());
        EXPECT_TRUE(panes.GetPane(name).IsShown());
    }
    EXPECT_EQ(panes.GetPane("panelMain").dock_direction, wxAUI_DOCK_CENTER);
    ASSERT_NE(frame->GetClientWindow(), nullptr);
    EXPECT_FALSE(frame->GetClientWindow()->IsShown());
    EXPECT_EQ(DrillFrame::GetFrame(), frame);

    auto* second = new DrillFrame(nullptr, wxID_ANY, "second", wxDefaultPosition, wxSize(400, 300), 0);
    EXPECT_EQ(DrillFrame::GetFrame(), second);
    second->Destroy();
    PumpUntil([] { return wxTopLevelWindows.GetCount() == 1; });
}

TEST_F(MainWindow, InitializeCreatesOneSetAndTheFirstLocation)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    ASSERT_EQ(sets->GetNumberOfSets(), 1);
    EXPECT_EQ(sets->GetDrillSetAt(1)->GetNumberOfSubsets(), 1);
    EXPECT_EQ(sets->GetDrillSetAt(1)->GetCounts(), 8);
    EXPECT_FLOAT_EQ(sets->GetDrillSetAt(1)->GetTempo(), 160.0f);
    int subset = -1;
    EXPECT_EQ(sets->GetCurrentSet(&subset), 1);
    EXPECT_EQ(sets->GetCurrentCount(), 0);
    const wxRealPoint scale = sets->GetDrillSetAt(1)->GetSubset(-1)->GetPrintUserScale();
    EXPECT_DOUBLE_EQ(scale.x, 0.07);
    EXPECT_DOUBLE_EQ(scale.y, 0.07);
}

TEST_F(MainWindow, ClockComesFromTheVideoStepMusicOrWallClock)
{
    using Source = PanelMain::ClockSource;
    EXPECT_EQ(PanelMain::ChooseClockSource(99, true), Source::VideoStep);
    EXPECT_EQ(PanelMain::ChooseClockSource(702, true), Source::Music);
    EXPECT_EQ(PanelMain::ChooseClockSource(701, false), Source::WallClock);

    PanelMain* panel = frame->GetPanelMain();
    PerformerListSingleton* performers = PerformerListSingleton::Instance();

    // Not playing: only a redraw, the clock stays.
    const std::int64_t before = panel->GetClock();
    panel->UpdateView();
    EXPECT_EQ(panel->GetClock(), before);

    performers->SetPlaying(true);
    panel->UpdateView();
    EXPECT_EQ(panel->GetClockSource(), Source::WallClock);
    const std::int64_t wall = panel->GetClock();
    EXPECT_GT(wall, 1600000000000LL);

    panel->SetViewMode(99);
    panel->UpdateView();
    EXPECT_TRUE(panel->GetSourceChanged());
    EXPECT_EQ(panel->GetClock(), wall + 33);
    panel->UpdateView();
    EXPECT_FALSE(panel->GetSourceChanged());
    EXPECT_EQ(panel->GetClock(), wall + 66);
    performers->SetPlaying(false);
    panel->SetViewMode(702);
}

TEST_F(MainWindow, ViewModesStoreTheirModeAndGiveTheFieldViewItsType)
{
    PanelMain* panel = frame->GetPanelMain();
    frame->SetViewMode(704, true);
    EXPECT_EQ(panel->GetViewMode(), 701);
    EXPECT_EQ(panel->GetGLWindow()->GetCamera().GetViewType(), 704);
    frame->SetViewMode(703, true);
    EXPECT_EQ(panel->GetViewMode(), 703);
    EXPECT_EQ(panel->GetGLWindow()->GetCamera().GetViewType(), 702);

    // Skyboxes reload only when the canvas textures of the settings in force change.
    frame->SetViewMode(702, true);
    GlobalSettings* settings = GlobalSettings::Instance();
    settings->GetDisplaySettings(0).SetCanvasTexturesEnabled(true);
    settings->GetDisplaySettings(1).SetCanvasTexturesEnabled(true);
    int loads = Gui::GetTextureLoadCount();
    frame->SetViewMode(701, true);
    EXPECT_EQ(Gui::GetTextureLoadCount(), loads);
    settings->GetDisplaySettings(0).SetCanvasTexturesEnabled(false);
    loads = Gui::GetTextureLoadCount();
    frame->SetViewMode(702, true);
    EXPECT_GT(Gui::GetTextureLoadCount(), loads);
}

TEST_F(MainWindow, TogglePanesFlipsItsGroups)
{
    wxAuiManager& panes = frame->GetAuiManager();
    const auto shown = [&panes](const char* name) { return panes.GetPane(name).IsShown(); };
    frame->TogglePanes(16);
    EXPECT_FALSE(shown("Information"));
    frame->TogglePanes(16);
    EXPECT_TRUE(shown("Information"));
    frame->TogglePanes(64);
    EXPECT_FALSE(shown("tb"));
    EXPECT_FALSE(shown("tbt"));
    frame->TogglePanes(64);
    frame->TogglePanes(128);
    EXPECT_FALSE(shown("PanelTimeline"));
    // 240 sets all to the opposite of the timeline's state.
    frame->TogglePanes(16);
    frame->TogglePanes(240);
    for (const char* name : {"PanelTimeline", "tb", "tbt", "Information"})
        EXPECT_TRUE(shown(name)) << name;
    frame->TogglePanes(240);
    for (const char* name : {"PanelTimeline", "tb", "tbt", "Information"})
        EXPECT_FALSE(shown(name)) << name;
    frame->TogglePanes(32);
    for (const char* name : {"PanelTimeline", "tb", "tbt", "Information"})
        EXPECT_FALSE(shown(name)) << name;
}

TEST(CaptionArt, ChopTextKeepsWhatFitsOrGivesAnEllipsis)
{
    wxBitmap bitmap(200, 40);
    wxMemoryDC dc(bitmap);
    dc.SetFont(*wxNORMAL_FONT);
    EXPECT_EQ(myAuiDockArt::ChopText(dc, "Toolbar", 1000), "Toolbar");
    EXPECT_EQ(myAuiDockArt::ChopText(dc, "Toolbar", 0), "...");
    const int ellipsis = dc.GetTextExtent("...").GetWidth();
    const wxString chopped = myAuiDockArt::ChopText(dc, "Toggle Toolbar", ellipsis + dc.GetTextExtent("Tog").GetWidth());
    EXPECT_TRUE(chopped.EndsWith("...")) << chopped;
    EXPECT_TRUE(wxString("Toggle Toolbar").StartsWith(chopped.Left(chopped.length() - 3))) << chopped;
}
} // namespace
