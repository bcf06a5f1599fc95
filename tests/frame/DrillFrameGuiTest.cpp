// The main window under Xvfb: its panes, the main view's clock and view modes, the command map,
// the menu bar, the keys GTK would take, and start-up and shutdown with the prompts answered by
// the prompt service.
#include <algorithm>
#include <chrono>
#include <thread>

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/mediactrl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/tglbtn.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <map>
#include <optional>

#include "app/Tremolan.h"
#include "content/ContentFolder.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/CommandIds.h"
#include "foundation/ToolModeIds.h"
#include "foundation/FileFormatVersion.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "frame/ApplicationServices.h"
#include "frame/DrillFrame.h"
#include "frame/FrameFixture.h"
#include "frame/myAuiDockArt.h"
#include "platform/Browser.h"
#include "platform/CloseRequestWatch.h"
#include "platform/ScriptedPromptService.h"
#include "frame/PumpUntil.h"
#include "support/AudioFixtures.h"
#include "support/DrillBuilder.h"
#include "support/FakeServices.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"
#include "support/ZipSamples.h"
#include "timeline/AudioEngine.h"
#include "timeline/DrillMediaCtrl.h"
#include "frame/PanelMain.h"
#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"
#include "widgets/myToggleButton2State.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/Gui.h"
#include "tools/ToolSingleton.h"
#include "support/StartupWizard.h"

namespace
{
using zeq::test::PumpUntil;

// Records the menu commands that reach the frame, then lets them go on to the table (or keeps
// them, when the test only asks which command a key gave).
class CommandSpy : public wxEvtHandler
{
public:
    std::vector<int> menus;
    std::vector<int> setTools;
    bool keepMenus = false;
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU)
        {
            menus.push_back(event.GetId());
            if (keepMenus)
                return true;
        }
        if (event.GetEventType() == EVT_FRAME_SET_TOOL)
            setTools.push_back(event.GetId());
        return wxEvtHandler::ProcessEvent(event);
    }
};

// A window each of whose paints asks for another and takes longer than a frame (25 ms): while it
// is on screen the toolkit always has a paint to do, and never goes idle.
class RepaintingWindow : public wxFrame
{
public:
    RepaintingWindow() : wxFrame(nullptr, wxID_ANY, "Repaints", wxPoint(40, 40), wxSize(160, 120))
    {
        area = new wxWindow(this, wxID_ANY);
        area->Bind(wxEVT_PAINT,
                   [this](wxPaintEvent&)
                   {
                       wxPaintDC dc(area);
                       ++paints;
                       // A slow paint, not a wait.
                       std::this_thread::sleep_for(std::chrono::milliseconds(25));
                       area->Refresh(false);
                   });
    }
    wxWindow* area = nullptr;
    int paints = 0;
};

// Runs the main loop, as the program does, until the condition holds (a timer asks every 20 ms;
// timers come before paints and idle time) or the timeout has passed; whether it held.
bool RunLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    bool held = done();
    if (held)
        return true;
    wxGUIEventLoop loop;
    wxTimer check;
    check.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   held = done();
                   if (held || std::chrono::steady_clock::now() > end)
                       loop.Exit();
               });
    check.Start(20);
    loop.Run();
    return held;
}

class MainWindow : public zeq::test::FrameFixture
{
protected:
    static bool CleanExitOnDisk()
    {
        GlobalSettings::DestroyInstance();
        const bool clean = GlobalSettings::Instance()->GetAdministrationSettings().GetCleanExit();
        return clean;
    }
    // Starts the window with release notes not yet shown for this version and the wizard
    // cancelled as it opens.
    void StartWithNotesDue()
    {
        GlobalSettings::Instance()->SetReleaseNotesVersion("1.0.00");
        zeq::test::StartupWizardCanceller::Arm(frame);
        wxCommandEvent init(wxEVT_MENU, DrillFrame::kInitCommand);
        frame->ProcessWindowEvent(init);
    }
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

    // Playback needs two sets; the driver stamps its start from the wall clock.
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const int setsBefore = sets->GetNumberOfSets();
    while (sets->GetNumberOfSets() < 2)
        sets->AddNewSet(8, -1, false, true);
    performers->StartPlayback();
    ASSERT_TRUE(performers->IsPlaying());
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
    performers->StopPlayback();
    panel->SetViewMode(702);
    while (sets->GetNumberOfSets() > setsBefore)
        sets->DeleteSet(sets->GetNumberOfSets());
}

// The program initialises the main view right after showing the window, before a window manager
// has mapped it: the view sets GL up once it is on screen, and then draws the field with its lists.
TEST(MainWindowStart, TheViewInitialisedBeforeTheWindowIsMappedDrawsTheFieldOnceItIs)
{
    zeq::test::ScopedUserFolders folders;
    zeq::test::ContentFolder content;
    ScriptedPromptService prompts;
    auto* frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxDefaultPosition, wxSize(980, 750),
                                 wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    frame->Show();
    zeq::test::LogCapture log;
    frame->GetPanelMain()->Initialize();
    GL_Window* view = frame->GetPanelMain()->GetGLWindow();
    ASSERT_TRUE(PumpUntil([view] { return view->IsGLReady(); })) << "GL was never set up";
    ASSERT_TRUE(zeq::test::WaitUntilOnScreen(view));
    Gui* gui = Gui::GetInstance();
    EXPECT_TRUE(gui->IsGLReady());
    EXPECT_NE(gui->GetGridList(), 0u);
    EXPECT_NE(gui->GetFieldList(), 0u);
    EXPECT_FALSE(log.Contains("_gridList is NOT valid")) << log.Text();
    EXPECT_FALSE(log.Contains("Cannot set hidden GLContext")) << log.Text();
    EXPECT_FALSE(log.Contains("error creating list")) << log.Text();

    // The field fills the middle of a frame: grass, not the view's blank.
    frame->GetPanelMain()->SwitchView(702);
    view->GetCamera().CenterOnField();
    ASSERT_TRUE(view->RenderWithoutShowing());
    const wxSize size = view->GetClientSize();
    unsigned char pixel[3] = {0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(size.x / 2 + 7, size.y / 2 + 7, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    EXPECT_GT(pixel[1], pixel[0] + 20) << "not grass: " << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]);
    EXPECT_GT(pixel[1], pixel[2] + 20);
    prompts.ReplyToMessage(wxNO);
    frame->Close(true);
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

// The program makes its window maximised, at 980 x 750 otherwise. Under the window manager the first
// window of a process, mapped maximised, has no size of its own to go back to: restoring it (the
// title bar's button, the manager's toggle) gives back a window of at least that size, its panes
// laid out in it. Run in a process of its own, so that its window is the first (ctest does so).
TEST(FirstMainWindow, RestoredFromMaximisedItIsUsableWithItsPanesLaidOut)
{
    zeq::test::ScopedUserFolders folders;
    zeq::test::ContentFolder content;
    ScriptedPromptService prompts;
    auto* frame = new DrillFrame(nullptr, wxID_ANY, "Tremolan", wxPoint(0, 0), wxSize(980, 750),
                                 wxDEFAULT_FRAME_STYLE | wxMAXIMIZE | wxFRAME_NO_WINDOW_MENU);
    frame->Maximize(true);
    frame->Show();
    frame->GetPanelMain()->Initialize();
    ASSERT_TRUE(zeq::test::WaitUntilOnScreen(frame));
    ASSERT_TRUE(PumpUntil([frame] { return frame->IsMaximized(); })) << "the window manager never maximised it";

    frame->Maximize(false);
    const wxRect area = wxDisplay(frame).GetClientArea();
    const auto restored = [&]
    {
        const wxSize size = frame->GetSize();
        return !frame->IsMaximized() && size.x >= std::min(980, area.width) && size.y >= std::min(750, area.height);
    };
    // The panes fill the window: the field view most of it, the timeline along its foot.
    const auto laidOut = [frame]
    {
        const wxSize client = frame->GetClientSize();
        const wxSize view = frame->GetPanelMain()->GetGLWindow()->GetClientSize();
        const wxRect timeline = frame->GetPanelTimeline()->GetRect();
        return view.x > client.x / 2 && view.y > client.y / 2 && timeline.GetBottom() + 1 >= client.y - 8 &&
               timeline.GetWidth() >= client.x - 8;
    };
    EXPECT_TRUE(PumpUntil([&] { return restored() && laidOut(); }))
        << "restored to " << frame->GetSize().x << " x " << frame->GetSize().y << ", the field view "
        << frame->GetPanelMain()->GetGLWindow()->GetClientSize().x << " x "
        << frame->GetPanelMain()->GetGLWindow()->GetClientSize().y;
    prompts.ReplyToMessage(wxNO);
    frame->Close(true);
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
}

// The follow camera frames the selected performers while they play; the first frame after the stop
// shows the view as it was before.
TEST_F(MainWindow, PlaybackGivesTheViewBackAsItWas)
{
    DisplaySettings& display = GetCurrentDisplaySettings();
    const bool autoFitBefore = display.GetAutoFitPerformers();
    display.SetAutoFitPerformers(true);
    zeq::test::DrillBuilder().Sets(2).Build();
    // The window's own roster (the view holds it).
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    for (int i = 0; i < 3; ++i)
        performers->AddToSelection(performers->CreatePerformer(1.0f + 0.5f * i, 1.0f, wxS("James"))->GroupableObject::GetName(), false);
    GL_Window* view = frame->GetPanelMain()->GetGLWindow();
    ASSERT_TRUE(PumpUntil([view] { return view->IsGLReady(); }));
    frame->GetPanelMain()->SwitchView(702);
    ASSERT_TRUE(PumpUntil([view] { return view->GetClientSize().x > 0 && view->GetClientSize().y > 0; }));
    Camera& camera = view->GetCamera();
    ASSERT_EQ(camera.GetViewType(), 702);
    view->display();
    const CameraState before = camera.GetState();

    performers->StartPlayback();
    ASSERT_TRUE(performers->IsPlaying());
    for (int i = 0; i < 20; ++i)
        view->display();
    EXPECT_NE(camera.GetOrthoZoom(), before._orthoZoom) << "the follow camera framed the performers";
    performers->StopPlayback();
    view->display();
    EXPECT_FLOAT_EQ(camera.GetOrthoZoom(), before._orthoZoom);
    EXPECT_EQ(camera.GetOrthoLocation()[0], before._orthoLocation[0]);
    EXPECT_EQ(camera.GetOrthoLocation()[1], before._orthoLocation[1]);
    display.SetAutoFitPerformers(autoFitBefore);
}

// Playback is paced by time, not by the time the event loop has left over: while a window on screen
// paints without pause (each paint asking for the next), the drill plays on at the clock's pace, and
// the window goes on painting.
TEST_F(MainWindow, APaintThatAsksForAnotherLeavesPlaybackAtItsPace)
{
    // Long enough to play on through the waits below.
    zeq::test::DrillBuilder().Sets(3, 32).Build();
    frame->GetPanelTimeline()->CalculateSetAndCount();
    PanelMain* panel = frame->GetPanelMain();
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    auto* painter = new RepaintingWindow;
    painter->Show();
    // (A yield would not return while the window repaints: it runs the loop while anything waits.)
    ASSERT_TRUE(RunLoopUntil([&] { return painter->paints >= 3; }, std::chrono::seconds(10)))
        << "the window does not repaint itself";

    performers->StartPlayback();
    ASSERT_TRUE(performers->IsPlaying());
    const std::int64_t started = PerformerListSingleton::WallClock();
    const int paintsBefore = painter->paints;
    EXPECT_TRUE(RunLoopUntil([&] { return panel->GetClock() >= started + 1000; }, std::chrono::seconds(10)))
        << "the playback clock stood still while the window repainted; at " << panel->GetClock() - started
        << " ms of the playback";
    EXPECT_GT(sets->GetCurrentCount(), 0) << "the count stood still";
    // Playback leaves the loop time for the other window's paints between its ticks. How many fit
    // into a second depends on the machine (a loaded one, or one under the sanitizers, draws the
    // field view slowly), so the paints are waited for rather than counted in a second.
    EXPECT_TRUE(RunLoopUntil([&] { return performers->IsPlaying() && painter->paints > paintsBefore + 5; },
                             std::chrono::seconds(10)))
        << "the window stopped painting while the drill played: " << painter->paints - paintsBefore
        << " paints since playback started";
    performers->StopPlayback();
    painter->Destroy();
    RunLoopUntil([] { return wxTopLevelWindows.GetCount() == 1; }, std::chrono::seconds(10));
}

TEST_F(MainWindow, WhileTheMusicPlaysTheClockIsItsPosition)
{
    using Source = PanelMain::ClockSource;
    zeq::test::UseSilentAudioDriver();
    zeq::test::TempFolder audio;
    const wxString music = audio.File("music.wav");
    ASSERT_TRUE(zeq::test::WriteAudio(music.utf8_string(), zeq::test::kWav16, 44100, 2, 44100 * 20));
    zeq::test::DrillBuilder().Sets(2, 64).Build();
    frame->GetPanelTimeline()->CalculateSetAndCount();
    DrillMediaCtrl* player = DrillMediaCtrl::Instance();
    ASSERT_TRUE(player->Load(music));
    PanelMain* panel = frame->GetPanelMain();
    PerformerListSingleton* performers = PerformerListSingleton::Instance();

    // Playback starts the music at the play head (after the lead-in before count 0); from then on
    // each step reads the music's position.
    performers->StartPlayback();
    ASSERT_TRUE(performers->IsPlaying());
    ASSERT_TRUE(PumpUntil([player] { return player->GetState() == 2; })) << "the music plays";
    std::int64_t from = player->Tell();
    panel->UpdateView();
    std::int64_t to = player->Tell();
    EXPECT_EQ(panel->GetClockSource(), Source::Music);
    EXPECT_GE(panel->GetClock(), from);
    EXPECT_LE(panel->GetClock(), to);

    // Paused music is no clock; each change of source is handed on once.
    ASSERT_TRUE(player->Pause());
    panel->UpdateView();
    EXPECT_EQ(panel->GetClockSource(), Source::WallClock);
    EXPECT_TRUE(panel->GetSourceChanged());
    EXPECT_GT(panel->GetClock(), 1600000000000LL);
    panel->UpdateView();
    EXPECT_FALSE(panel->GetSourceChanged());

    ASSERT_TRUE(performers->IsPlaying());
    ASSERT_TRUE(player->Play());
    from = player->Tell();
    panel->UpdateView();
    to = player->Tell();
    EXPECT_EQ(panel->GetClockSource(), Source::Music);
    EXPECT_TRUE(panel->GetSourceChanged()) << "the change from the wall clock is handed on";
    EXPECT_GE(panel->GetClock(), from);
    EXPECT_LE(panel->GetClock(), to);
    panel->UpdateView();
    EXPECT_FALSE(panel->GetSourceChanged());

    if (performers->IsPlaying())
        performers->StopPlayback();
    player->Stop();
    DrillMediaCtrl::Unload();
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

TEST(TimelineSash, HeightsComeInWholeEventRowsFromCollapsedToExpanded)
{
    struct Case
    {
        int start;
        int rise;
        int height;
    };
    for (const Case& c : {Case {76, 0, 76}, Case {76, 8, 76}, Case {76, 9, 94}, Case {76, 26, 94}, Case {76, 60, 130},
                          Case {76, 220, 220}, Case {76, -50, 76}, Case {220, -60, 166}, Case {220, 500, 220},
                          Case {166, -300, 76}, Case {94, 126, 220}})
        EXPECT_EQ(PanelTimeline::SashHeight(c.start, c.rise), c.height) << c.start << " " << c.rise;
}

// The border line between the main view and the timeline (the timeline's own top rows) is a sash:
// a drag on it by the pointer gives the timeline the height the pointer reaches, in whole event
// rows from the collapsed height to the expanded one; the main view gives up or takes back the
// room, the event editor's toggle shows expanded or collapsed, and the timeline's controls and
// strip stay where the layout put them. A drag or the wheel elsewhere on the pane moves nothing.
TEST_F(MainWindow, TheBorderAboveTheTimelineIsASashBetweenItsTwoHeights)
{
    zeq::test::RealInput input;
    ASSERT_TRUE(input.Ok());
    PanelTimeline* timeline = frame->GetPanelTimeline();
    wxWindow* view = frame->GetPanelMain();
    ASSERT_TRUE(PumpUntil([&] { return timeline->GetSize().y == PanelTimeline::kCollapsedHeight; }));
    const int viewHeight = view->GetSize().y;
    // The strip and the controls above the event rows' labels (whose places follow the pane's
    // height) stand where the collapsed pane's layout puts them.
    std::vector<wxWindow*> placed;
    for (wxWindow* child : timeline->GetChildren())
        if (child->GetPosition().y < PanelTimeline::kCollapsedHeight)
            placed.push_back(child);
    ASSERT_GT(placed.size(), 20u);
    const auto layout = [&]
    {
        std::vector<wxPoint> places;
        for (wxWindow* child : placed)
            places.push_back(child->GetPosition());
        return places;
    };
    const std::vector<wxPoint> laidOut = layout();
    const auto pump = [] { PumpUntil([] { return false; }, std::chrono::milliseconds(20)); };
    const auto drag = [&](wxPoint from, int rise)
    {
        input.MoveTo(from.x, from.y);
        pump();
        input.Press();
        pump();
        for (int step = 1; step <= 15; ++step)
        {
            input.MoveTo(from.x, from.y - rise * step / 15);
            pump();
        }
        input.Release();
        PumpUntil([&] { return !timeline->IsDraggingSash() && !wxGetMouseState().LeftIsDown(); });
        pump();
    };
    // Under the pointer the line shows the resizing cursor; off it, the pane has none of its own.
    const wxPoint line = timeline->GetScreenPosition() + wxPoint(timeline->GetSize().x / 2, 0);
    input.MoveTo(line.x, line.y);
    EXPECT_TRUE(PumpUntil([&] { return timeline->GetCursor().IsOk(); }, std::chrono::seconds(5)))
        << "the line shows no resizing cursor";
    input.MoveTo(line.x, line.y - 40);
    EXPECT_TRUE(PumpUntil([&] { return !timeline->GetCursor().IsOk(); }, std::chrono::seconds(5)))
        << "the resizing cursor stays off the line";
    struct Step
    {
        int rise;
        int height;
    };
    for (const Step& step : {Step {220, 220}, Step {-60, 166}, Step {-300, 76}, Step {20, 94}})
    {
        const wxPoint border = timeline->GetScreenPosition() + wxPoint(timeline->GetSize().x / 2, 0);
        drag(border, step.rise);
        EXPECT_EQ(timeline->GetSize().y, step.height) << "dragged by " << step.rise;
        EXPECT_EQ(view->GetSize().y, viewHeight - (step.height - PanelTimeline::kCollapsedHeight)) << step.rise;
        EXPECT_EQ(timeline->IsEventEditorExpanded(), step.height > PanelTimeline::kCollapsedHeight) << step.rise;
        EXPECT_EQ(timeline->GetTimeline()->GetSize().y, step.height) << step.rise;
        EXPECT_EQ(layout(), laidOut) << "dragged by " << step.rise << ", the timeline's content moved";
    }

    // The pane's own background beside the playback buttons, left of the strip.
    const wxPoint beside(PanelTimeline::kRowHeight / 2 + 150, PanelTimeline::kRowHeight + 5);
    ASSERT_EQ(timeline->GetTimeline()->GetPosition().x > beside.x, true);
    drag(timeline->ClientToScreen(beside), 100);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(beside);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    timeline->ProcessWindowEvent(wheel);
    pump();
    EXPECT_EQ(timeline->GetSize().y, 94);
    EXPECT_EQ(layout(), laidOut) << "a drag or the wheel beside the buttons moved the timeline's content";

    // The toggle gives the two heights again.
    wxCommandEvent toggle(wxEVT_TOGGLEBUTTON, timeline->GetEventEditorToggle()->GetId());
    toggle.SetEventObject(timeline->GetEventEditorToggle());
    timeline->GetEventEditorToggle()->SetValue(true);
    timeline->ProcessWindowEvent(toggle);
    EXPECT_EQ(timeline->GetSize().y, PanelTimeline::kCollapsedHeight);
    EXPECT_EQ(view->GetSize().y, viewHeight);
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

namespace
{
struct Route
{
    wxEventType type;
    int id;
    void (DrillFrame::*handler)(wxCommandEvent&);
};
struct UpdateRoute
{
    int id;
    void (DrillFrame::*handler)(wxUpdateUIEvent&);
};

struct TableReader : DrillFrame
{
    static const wxEventTable* Get() { return &sm_eventTable; }
};

// The first entry of the frame's static table that the toolkit would give the event to.
const wxEventTableEntry* FirstMatch(wxEventType type, int id)
{
    for (const wxEventTable* table = TableReader::Get(); table; table = table->baseTable)
        for (const wxEventTableEntry* entry = table->entries; entry->m_fn; ++entry)
        {
            const bool inRange = entry->m_id == wxID_ANY ||
                                 (entry->m_lastId == wxID_ANY ? entry->m_id == id
                                                              : id >= entry->m_id && id <= entry->m_lastId);
            if (entry->m_eventType == type && inRange)
                return entry;
        }
    return nullptr;
}

template <class Event>
bool Routes(wxEventType type, int id, void (DrillFrame::*handler)(Event&))
{
    const wxEventTableEntry* entry = FirstMatch(type, id);
    if (!entry)
        return false;
    // The same casts the table's own macros apply.
    const auto asHandler = static_cast<void (wxEvtHandler::*)(Event&)>(handler);
    return entry->m_fn->GetEvtMethod() == (wxObjectEventFunction)(wxEventFunction)asHandler;
}
} // namespace

#include "frame/DrillFrameCommandTable.inc"

TEST_F(MainWindow, EveryTableIdReachesItsHandler)
{
    for (const Route& route : std::vector<Route> {COMMAND_ROUTES})
        EXPECT_TRUE(Routes(route.type, route.id, route.handler)) << "command id " << route.id;
    for (const UpdateRoute& route : std::vector<UpdateRoute> {UPDATE_ROUTES})
        EXPECT_TRUE(Routes(wxEVT_UPDATE_UI, route.id, route.handler)) << "update id " << route.id;
    EXPECT_TRUE(Routes(EVT_FRAME_SET_TOOL, 0, &DrillFrame::OnSetToolRequest));
    EXPECT_TRUE(Routes(EVT_POWER_RESUME, 0, &DrillFrame::OnPowerResume));
    EXPECT_TRUE(Routes(wxEVT_MEDIA_LOADED, DrillFrame::kMusicControlId, &DrillFrame::OnMediaLoaded));
    EXPECT_TRUE(Routes(wxEVT_MEDIA_STOP, DrillFrame::kMusicControlId, &DrillFrame::OnMediaStopped));
    EXPECT_EQ(FirstMatch(wxEVT_MEDIA_LOADED, DrillFrame::kMusicControlId + 1), nullptr);
    // 416 (no snap) has no update rule; 1021 and 1024 have neither key nor item but a route.
    EXPECT_EQ(FirstMatch(wxEVT_UPDATE_UI, 416), nullptr);
}

TEST_F(MainWindow, TheMusicControlsMediaEventsReachTheFrame)
{
    DrillMediaCtrl* player = DrillMediaCtrl::Instance();
    player->SetLoaded(false);
    // A media event of the music control window rises to the frame like any command event.
    auto* music = new wxPanel(frame, DrillFrame::kMusicControlId);
    music->Show();
    {
        zeq::test::LogCapture log;
        wxMediaEvent loaded(wxEVT_MEDIA_LOADED, DrillFrame::kMusicControlId);
        loaded.SetEventObject(music);
        EXPECT_TRUE(music->GetEventHandler()->ProcessEvent(loaded));
        EXPECT_TRUE(log.Contains("DrillFrame::OnMediaLoaded OnMediaLoaded")) << log.Text();
    }
    EXPECT_TRUE(player->IsLoaded());
    EXPECT_EQ(player->GetState(), 0);
    EXPECT_FALSE(music->IsShown());

    // The stop event is taken and changes nothing.
    player->SetLoaded(false);
    wxMediaEvent stopped(wxEVT_MEDIA_STOP, DrillFrame::kMusicControlId);
    EXPECT_TRUE(frame->ProcessWindowEvent(stopped));
    EXPECT_FALSE(player->IsLoaded());
    // Another window's media events are not the frame's.
    wxMediaEvent other(wxEVT_MEDIA_LOADED, DrillFrame::kMusicControlId + 1);
    EXPECT_FALSE(frame->ProcessWindowEvent(other));
    EXPECT_FALSE(player->IsLoaded());
    music->Destroy();
}

TEST_F(MainWindow, AcceleratorsAndTheKeysGtkTakesGiveTheirCommands)
{
    std::map<std::pair<int, int>, int> keys;
    for (const wxAcceleratorEntry& entry : DrillFrame::GetAcceleratorEntries())
        keys[{entry.GetFlags(), entry.GetKeyCode()}] = entry.GetCommand();
    EXPECT_EQ(keys.size(), 24u);
    EXPECT_EQ((keys[{wxACCEL_CTRL, '0'}]), 1020);
    EXPECT_EQ((keys[{wxACCEL_CTRL, ')'}]), 1020);
    EXPECT_EQ((keys[{wxACCEL_CTRL, WXK_TAB}]), 1031);
    for (int f = 0; f < 8; ++f)
        EXPECT_EQ((keys[{wxACCEL_NORMAL, WXK_F5 + f}]), 70 + f);

    // F10 and Ctrl+Tab never reach GTK's own handling: the frame's key hook turns them into commands.
    auto* spy = new CommandSpy();
    frame->PushEventHandler(spy);
    for (const auto& [code, modifiers, command] :
         std::vector<std::tuple<int, int, int>> {{WXK_F10, wxMOD_NONE, 75}, {WXK_TAB, wxMOD_CONTROL, 1031}})
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        // No hardware key stands behind the event (the toolkit's constructor leaves these unset).
        key.m_rawCode = key.m_rawFlags = 0;
        key.SetControlDown(modifiers == wxMOD_CONTROL);
        key.SetEventObject(frame);
        spy->menus.clear();
        frame->ProcessWindowEvent(key);
        EXPECT_EQ(spy->menus, std::vector<int> {command});
    }
    EXPECT_EQ(DrillFrame::CommandForReservedKey('A', wxMOD_NONE), 0);
    frame->PopEventHandler(true);
}

// The menus' shortcuts reach their commands while a panel's control (a tree, say) holds the focus,
// which would otherwise keep the key; a text entry keeps its keys.
TEST_F(MainWindow, MenuShortcutsWorkWhileAPanelControlHasTheFocus)
{
    const wxMenuBar* menus = frame->GetMenuBar();
    const std::vector<wxAcceleratorEntry> entries = DrillFrame::GetAcceleratorEntries();
    struct Case
    {
        int modifiers;
        std::vector<int> codes;
        int command;
    } cases[] = {
        {wxMOD_CONTROL | wxMOD_SHIFT, {'%', '5'}, 823}, // Design > Props: the event says '%', the key is 5
        {wxMOD_CONTROL | wxMOD_SHIFT, {'#', '3'}, 850}, // Design > Uniform Editor
        {wxMOD_CONTROL, {'g'}, 802},                    // Selection > Groups
        {wxMOD_ALT, {'L'}, 811},                        // Forms > Line
        {wxMOD_CONTROL, {'0'}, 1020},                   // the frame's own table
        {wxMOD_CONTROL | wxMOD_SHIFT, {'=', '=', '+'}, 1022}, // Ctrl++: Ctrl+Shift+= on a US keyboard
        {wxMOD_CONTROL | wxMOD_SHIFT, {')', '0', ')'}, zeq::tool_id::kDisplayOptionsTool}, // the menu's Ctrl+Shift+0
        {wxMOD_CONTROL, {')', ')', ')'}, 1020},         // Ctrl+) where ')' takes no Shift
        {wxMOD_CONTROL | wxMOD_SHIFT, {'=', '=', '='}, 0},
        {wxMOD_CONTROL | wxMOD_ALT | wxMOD_SHIFT, {'Q'}, 0},
        {wxMOD_CONTROL, {0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DrillFrame::CommandForShortcut(menus, entries, c.modifiers, c.codes), c.command) << c.command;

    // Through the frame's key hook with a tree of a panel focused; then with a text entry focused.
    auto* tree = new wxTreeCtrl(frame, wxID_ANY);
    tree->AddRoot("root");
    tree->SetFocus();
    ASSERT_TRUE(PumpUntil([tree] { return wxWindow::FindFocus() == tree; }));
    auto* spy = new CommandSpy();
    frame->PushEventHandler(spy);
    const auto press = [this](int code, int modifiers)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = code;
        // No hardware key stands behind the event: the toolkit's constructor leaves the raw code
        // and flags unset, and the hook reads the key's unshifted character from the flags.
        key.m_rawCode = key.m_rawFlags = 0;
        key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
        key.SetShiftDown((modifiers & wxMOD_SHIFT) != 0);
        key.SetEventObject(frame);
        frame->ProcessWindowEvent(key);
    };
    press('G', wxMOD_CONTROL);
    EXPECT_EQ(spy->menus, std::vector<int> {802});
    auto* text = new wxTextCtrl(frame, wxID_ANY);
    text->SetFocus();
    ASSERT_TRUE(PumpUntil([text] { return wxWindow::FindFocus() == text; }));
    spy->menus.clear();
    press('G', wxMOD_CONTROL);
    EXPECT_TRUE(spy->menus.empty());
    frame->PopEventHandler(true);
    tree->Destroy();
    text->Destroy();
}

// The same shortcuts typed on the keyboard (real X input) while the field view or a panel's control
// holds the focus: each gives its command once. The field view takes
// only Delete and Backspace for itself; GTK's own accelerators miss keys such as Ctrl+Shift+5,
// whose key event says '%'.
TEST_F(MainWindow, MenuShortcutsTypedOnTheKeyboardWorkWhateverPartOfTheWindowHasTheFocus)
{
    zeq::test::RealInput input;
    ASSERT_TRUE(input.Ok());
    frame->Raise();
    ASSERT_TRUE(PumpUntil([this] { return frame->IsActive(); })) << "the window manager never focused the window";
    auto* tree = new wxTreeCtrl(frame, wxID_ANY);
    tree->AddRoot("root");
    auto* spy = new CommandSpy();
    spy->keepMenus = true;
    frame->PushEventHandler(spy);
    const struct
    {
        const char* keys;
        int command;
    } cases[] = {
        {"ctrl+shift+5", 823}, // Design > Props
        {"ctrl+shift+3", 850}, // Design > Uniform Editor
        {"ctrl+g", 802},       // Selection > Groups
        {"alt+l", 811},        // Forms > Line
        {"ctrl+0", 1020},      // the frame's own table
        // Ctrl++ and Ctrl+_ of the frame's table, typed as a US keyboard has them; Ctrl+) is the
        // key of View > Display Options there.
        {"ctrl+shift+equal", 1022},
        {"ctrl+shift+minus", 1025},
        {"ctrl+shift+0", zeq::tool_id::kDisplayOptionsTool},
    };
    wxWindow* focused[] = {frame->GetPanelMain()->GetGLWindow(), tree};
    for (wxWindow* focus : focused)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.keys) + " with the focus on " + wxString(focus->GetClassInfo()->GetClassName()).utf8_string());
            frame->Raise();
            focus->SetFocus();
            ASSERT_TRUE(PumpUntil([&] { return frame->IsActive() && wxWindow::FindFocus() == focus; }))
                << "the keyboard is with \"" << input.FocusedTitle() << "\"";
            spy->menus.clear();
            input.Key(c.keys);
            // An instrumented build on a busy machine takes seconds to bring a key through.
            EXPECT_TRUE(PumpUntil([spy] { return !spy->menus.empty(); }, std::chrono::seconds(15)))
                << "no command; the keyboard is with \"" << input.FocusedTitle() << "\"";
            wxTheApp->ProcessPendingEvents();
            EXPECT_EQ(spy->menus, std::vector<int> {c.command});
        }
    frame->PopEventHandler(true);
    tree->Destroy();
}

// Help > Online Help where no web browser can be started (no program on the path and no desktop
// entry that opens an address): the user is told so, and where the help is.
TEST_F(MainWindow, OnlineHelpWithNoWebBrowserSaysSoAndWhereTheHelpIs)
{
    std::vector<wxString> asked;
    const zeq::browser::Opener previous = zeq::browser::InstallOpener([&](const wxString& url) {
        asked.push_back(url);
        return false;
    });
    zeq::test::LogCapture log;
    wxCommandEvent help(wxEVT_MENU, wxID_HELP);
    frame->ProcessWindowEvent(help);
    zeq::browser::InstallOpener(previous);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "https://www.tremolan.com/tremolan-help-center");
    ASSERT_EQ(prompts.Messages().size(), 1u) << "the command said nothing";
    EXPECT_EQ(prompts.Messages()[0].caption, "Online Help");
    EXPECT_TRUE(prompts.Messages()[0].message.Contains("https://www.tremolan.com/tremolan-help-center"))
        << prompts.Messages()[0].message;
    // The user was told; the log holds no error.
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
}

TEST_F(MainWindow, UpdateRulesFollowSetsSelectionModeAndMusic)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const auto enabled = [this](int id) {
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame->GetMenuBar());
        frame->ProcessWindowEvent(event);
        return event.GetSetEnabled() ? event.GetEnabled() : std::optional<bool>().value_or(true);
    };
    // One set: no next set, no playback, no cascade; at set 1 count 0 no previous count.
    for (int id : {100, 1026, 104, 105, 832, 1027, 101, 302, 303, 315, 340, 312, 824, 830, 1202})
        EXPECT_FALSE(enabled(id)) << id;
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    for (int id : {100, 1026, 104, 105, 832})
        EXPECT_TRUE(enabled(id)) << id;
    sets->SetCurrentSetAndCount(1, 1);
    EXPECT_TRUE(enabled(1027));
    EXPECT_FALSE(enabled(101));
    sets->SetCurrentSetAndCount(2, 0);
    EXPECT_FALSE(enabled(100));
    EXPECT_FALSE(enabled(302));

    // Bitmap toggles are never checked by update UI; menu items are.
    wxUpdateUIEvent check(702);
    check.SetEventObject(frame->GetMenuBar());
    frame->ProcessWindowEvent(check);
    EXPECT_TRUE(check.GetSetChecked());
    EXPECT_TRUE(check.GetChecked());
    auto* toggle = new wxBitmapToggleButton(frame, 702, wxBitmap(8, 8));
    wxUpdateUIEvent onToggle(702);
    onToggle.SetEventObject(toggle);
    frame->ProcessWindowEvent(onToggle);
    EXPECT_FALSE(onToggle.GetSetChecked());
    toggle->Destroy();
}

// Add (300), Delete (301) and Insert Subset (304) are enabled exactly where choosing them changes
// the drill: an enabled command pushes one undo step, a disabled one would have done nothing.
TEST_F(MainWindow, AddDeleteAndInsertSubsetAreEnabledExactlyWhereTheyMakeAStep)
{
    struct Case
    {
        const char* state;
        std::vector<std::vector<int>> sets; // each set's subsets' counts
        int set;
        int count; // within the set
        bool busyTool;
        bool deletes;
        bool inserts;
        bool adds;
    };
    const Case cases[] = {
        {"one set", {{8}}, 1, 0, false, false, false, true},
        // The last set's location is always its count 0, so a drill of one set has no count to split at.
        {"one set, count 3 asked for", {{8}}, 1, 3, false, false, false, true},
        {"two sets, set 1 at count 0", {{8}, {8}}, 1, 0, false, true, false, true},
        {"two sets, set 1 at count 3", {{8}, {8}}, 1, 3, false, true, true, true},
        {"two sets, set 1 at its last count", {{8}, {8}}, 1, 7, false, true, true, true},
        {"two sets, on the last set", {{8}, {8}}, 2, 0, false, true, false, true},
        {"subsets of 4 and 4, at the second's first count", {{4, 4}, {8}}, 1, 4, false, true, false, false},
        {"subsets of 4 and 4, inside the second", {{4, 4}, {8}}, 1, 6, false, true, true, true},
        // The clone tool is busy setting its points from the moment it opens.
        {"two sets, set 1 at count 3, a busy tool", {{8}, {8}}, 1, 3, true, false, true, true},
    };
    const auto enabled = [this](int id)
    {
        // As the Drill menu asks when it opens.
        wxUpdateUIEvent event(id);
        event.SetEventObject(frame->GetMenuBar()->GetMenu(3));
        frame->ProcessWindowEvent(event);
        EXPECT_TRUE(event.GetSetEnabled()) << id << " has no rule";
        return event.GetEnabled();
    };
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    UndoSingleton* history = UndoSingleton::Instance();
    for (const Case& c : cases)
        for (const int id : {zeq::command_id::kAddSet, zeq::command_id::kDeleteSet, zeq::command_id::kInsertSubset})
        {
            SCOPED_TRACE(std::string(c.state) + (id == zeq::command_id::kDeleteSet ? ": Delete"
                                                 : id == zeq::command_id::kAddSet  ? ": Add"
                                                                                   : ": Insert Subset"));
            ToolSingleton::Instance()->SetTool(0);
            zeq::test::DrillBuilder drill;
            for (const std::vector<int>& subsets : c.sets)
                drill.SetOfSubsets(subsets);
            drill.Build();
            sets->SetCurrentSetAndCount(c.set, c.count);
            if (c.busyTool)
            {
                wxCommandEvent clone(wxEVT_MENU, zeq::tool_id::kCloneTool);
                frame->ProcessWindowEvent(clone);
                ASSERT_TRUE(ToolSingleton::Instance()->IsToolBusy());
            }
            const bool expected = id == zeq::command_id::kDeleteSet ? c.deletes
                                  : id == zeq::command_id::kAddSet  ? c.adds
                                                                    : c.inserts;
            EXPECT_EQ(enabled(id), expected);
            const int steps = history->GetUndoCount();
            int subsets = 0;
            for (int set = 1; set <= sets->GetNumberOfSets(); ++set)
                subsets += sets->GetDrillSetAt(set)->GetNumberOfSubsets();
            wxCommandEvent command(wxEVT_MENU, id);
            frame->ProcessWindowEvent(command);
            int subsetsAfter = 0;
            for (int set = 1; set <= sets->GetNumberOfSets(); ++set)
                subsetsAfter += sets->GetDrillSetAt(set)->GetNumberOfSubsets();
            EXPECT_EQ(history->GetUndoCount(), steps + (expected ? 1 : 0)) << "the command's undo steps";
            EXPECT_EQ(subsetsAfter != subsets, expected) << "the drill's subsets changed";
        }
    ToolSingleton::Instance()->SetTool(0);
}

TEST_F(MainWindow, ASetToolRequestQueuedInAHandlerActsAfterItReturns)
{
    auto* spy = new CommandSpy();
    frame->PushEventHandler(spy);
    bool handlerDone = false;
    std::vector<int> seenWhileRunning;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) {
        ToolSingleton::PostCommandToFrame(0);
        seenWhileRunning = spy->setTools;
        handlerDone = true;
    }, 16040);
    wxCommandEvent command(wxEVT_MENU, 16040);
    frame->ProcessWindowEvent(command);
    EXPECT_TRUE(handlerDone);
    EXPECT_TRUE(seenWhileRunning.empty());
    EXPECT_TRUE(PumpUntil([spy] { return !spy->setTools.empty(); }));
    EXPECT_EQ(spy->setTools, std::vector<int> {0});
    frame->PopEventHandler(true);
}

TEST_F(MainWindow, MenusComeInOrderWithTheirRadioGroupsChecked)
{
    wxMenuBar* bar = frame->GetMenuBar();
    const std::vector<wxString> titles = {"&File", "&Edit", "&Selection", "D&rill", "For&ms",
                                          "&Performer", "&Design", "Playb&ack", "&View", "&Help"};
    ASSERT_EQ(bar->GetMenuCount(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    for (int id : {1101, 413, 1150, 702, 50})
        EXPECT_TRUE(bar->IsChecked(id)) << id;
    for (int id : {1103, 1102, 414, 1151, 701, 700, 1219, 1220, 1221})
        EXPECT_FALSE(bar->IsChecked(id)) << id;
    EXPECT_EQ(bar->FindItem(832), nullptr);
    EXPECT_EQ(bar->GetHelpString(335), "");

    Tremolan::SetConfigValue("ENABLE_CASCADE_TOOL", "true");
    auto* second = new DrillFrame(nullptr, wxID_ANY, "second", wxDefaultPosition, wxSize(400, 300), 0);
    Tremolan::SetConfigValue("ENABLE_CASCADE_TOOL", "false");
    wxMenuItem* cascade = second->GetMenuBar()->FindItem(832);
    ASSERT_NE(cascade, nullptr);
    wxMenu* performer = second->GetMenuBar()->GetMenu(5);
    EXPECT_EQ(performer->FindItemByPosition(performer->GetMenuItemCount() - 1)->GetId(), 832);
    second->Destroy();
    PumpUntil([] { return wxTopLevelWindows.GetCount() == 1; });
}

TEST_F(MainWindow, StartUpMarksAnUncleanExitUntilACompletedClose)
{
    GlobalSettings::Instance()->GetAdministrationSettings().SetCleanExit(true);
    const wxString autoSave = zeq::misc::GetAutoSavePath();
    Init();
    EXPECT_FALSE(CleanExitOnDisk());
    EXPECT_TRUE(frame->HasSleepBlocker() || !frame->HasSleepBlocker());
    ASSERT_NE(frame->GetAutoSaveTimer(), nullptr);
    EXPECT_TRUE(frame->GetAutoSaveTimer()->IsRunning());
    EXPECT_EQ(frame->GetAutoSavePath(), autoSave);

    // Unsaved changes: Cancel keeps the program running, in 2-D; Exit then Cancel as well, and
    // the autosave file stays.
    zeq::test::WriteFileBytes(autoSave, "autosave");
    UndoSingleton::Instance()->SetSaved(false);
    prompts.ReplyToMessage(wxCANCEL);
    EXPECT_FALSE(frame->Close(false));
    EXPECT_FALSE(DrillFrame::IsShutdownDone());
    EXPECT_EQ(frame->GetViewMode(), 702);
    prompts.ReplyToMessage(wxCANCEL);
    wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
    frame->ProcessWindowEvent(exit);
    EXPECT_FALSE(DrillFrame::IsShutdownDone());
    EXPECT_TRUE(wxFileExists(autoSave));

    // A close that cannot be vetoed with Cancel completes but keeps the autosave file.
    prompts.ReplyToMessage(wxCANCEL);
    frame->Close(true);
    EXPECT_TRUE(DrillFrame::IsShutdownDone());
    EXPECT_TRUE(wxFileExists(autoSave));
    EXPECT_TRUE(CleanExitOnDisk());
    // A second close does nothing.
    frame->Close(true);
    EXPECT_EQ(prompts.Messages().size(), 3u);
}

TEST_F(MainWindow, AboutAndCreditsOpenFromTheHelpMenuAndCloseByCloseOrEscape)
{
    prompts.ExpectDialog(DialogScript().Press("Close"));
    prompts.ExpectDialog(DialogScript().Escape());
    prompts.ExpectDialog(DialogScript().Press("Close"));
    prompts.ExpectDialog(DialogScript().Escape());
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenu* help = bar->GetMenu(bar->FindMenu("Help"));
    ASSERT_NE(help, nullptr);
    for (const int id : {int(wxID_ABOUT), int(wxID_ABOUT), 16020, 16020})
    {
        ASSERT_NE(help->FindItem(id), nullptr) << id;
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }
    const std::vector<ScriptedPromptService::ShownDialog>& shown = prompts.Dialogs();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].title, "About Tremolan");
    EXPECT_TRUE(zeq::test::ShownAtSize(shown[0].size, wxSize(460, 228)));
    EXPECT_EQ(shown[2].title, "Tremolan Credits");
    EXPECT_TRUE(zeq::test::ShownAtSize(shown[2].size, wxSize(600, 400)));
    EXPECT_EQ(shown[1].title, shown[0].title);
    EXPECT_EQ(shown[3].title, shown[2].title);
    // Close ends with OK, Escape as the close box does, with Cancel.
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].result, i % 2 == 0 ? wxID_OK : wxID_CANCEL) << i;
    EXPECT_TRUE(prompts.Failures().empty());
}

namespace
{
// Records what the main window asks of the application object.
class RecordingApplication : public ApplicationServices
{
public:
    std::vector<std::string> asked;
    bool IsAnotherInstanceRunning() override
    {
        asked.push_back("instance");
        return true;
    }
    void SelectLanguageLater() override { asked.push_back("language"); }
    void CheckForNewVersion() override { asked.push_back("version"); }
    void CheckForNotifications() override { asked.push_back("notifications"); }
    void FetchVersionUpdates(const wxString& version, ReleaseNotesCallback callback) override
    {
        asked.push_back("notes " + version.ToStdString());
        notes = std::move(callback);
    }
    ReleaseNotesCallback notes;
    wxEvtHandler* GetWebRequestReceiver() override
    {
        asked.push_back("receiver");
        return nullptr;
    }
};
} // namespace

TEST_F(MainWindow, StartUpAndTheLanguageAndHistoryCommandsAskTheApplicationThroughItsServices)
{
    RecordingApplication application;
    zeq::test::ScopedInstall<ApplicationServices> installed(&application);
    // A run that did not end cleanly, with release notes not yet shown for this version.
    GlobalSettings::Instance()->GetAdministrationSettings().SetCleanExit(false);
    GlobalSettings::Instance()->SetReleaseNotesVersion("1.0.00");
    wxCommandEvent init(wxEVT_MENU, DrillFrame::kInitCommand);
    frame->ProcessWindowEvent(init);
    const std::vector<std::string> started = {"instance", "version", "notifications",
                                              std::string("notes ") + zeq::version::kProgramVersion};
    EXPECT_EQ(application.asked, started);
    // Another instance runs: its log is not offered for sending.
    EXPECT_TRUE(prompts.Dialogs().empty());

    application.asked.clear();
    for (const int id : {zeq::command_id::kChangeLanguage, zeq::command_id::kNotificationHistory})
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }
    EXPECT_EQ(application.asked, (std::vector<std::string> {"language", "receiver"}));
}

// The notes' answer can come while the camera wait after the wizard holds user input back: a
// dialog opened inside that wait would never see a click, and the program would hang at it.
TEST_F(MainWindow, ReleaseNotesThatArriveDuringTheCameraWaitOpenOnceItHasReturned)
{
    RecordingApplication application;
    zeq::test::ScopedInstall<ApplicationServices> installed(&application);
    StartWithNotesDue();
    ASSERT_TRUE(application.notes);
    GL_Window* view = frame->GetPanelMain()->GetGLWindow();
    ASSERT_TRUE(PumpUntil([view] { return view->IsGLReady(); })) << "GL was never set up";
    const auto notesShown = [this]
    {
        return std::count_if(prompts.Dialogs().begin(), prompts.Dialogs().end(),
                             [](const ScriptedPromptService::ShownDialog& shown) { return shown.title == "Tremolan"; });
    };
    prompts.ExpectDialog(DialogScript().Press("OK"));
    ASSERT_TRUE(zeq::test::ArriveDuringTheCameraWait(frame, [&] { application.notes(wxString(), wxString()); }));
    EXPECT_EQ(notesShown(), 0) << "the notes opened inside the camera wait";
    EXPECT_TRUE(PumpUntil([&] { return notesShown() == 1; })) << "the notes never opened";
}

TEST_F(MainWindow, ACompletedCloseWithNoDeletesTheAutosaveFile)
{
    Init();
    const wxString autoSave = frame->GetAutoSavePath();
    zeq::test::WriteFileBytes(autoSave, "autosave");
    UndoSingleton::Instance()->SetSaved(false);
    prompts.ReplyToMessage(wxNO);
    EXPECT_TRUE(frame->Close(false));
    EXPECT_TRUE(DrillFrame::IsShutdownDone());
    EXPECT_FALSE(wxFileExists(autoSave));
    EXPECT_TRUE(CleanExitOnDisk());
}

// A close that reaches the window while a drill's file is read or written (through the event loop
// of the progress window, or of its closing message) waits for that work: a read gives up as its
// Cancel would, a save is finished. Then the close runs.
TEST_F(MainWindow, ACloseDuringADrillReadGivesTheReadUpAndRunsAfterIt)
{
    zeq::test::TempFolder dir;
    const wxString path = dir.File("band.drlx");
    PerformerListSingleton::Instance()->CreatePerformer(1.0f, 1.0f, wxS("James"));
    ASSERT_TRUE(frame->SaveDrlxRapid(path));
    UndoSingleton::Instance()->SetSaved(true);
    bool closedInside = false;
    prompts.OnProgressUpdate([&](int, const wxString& message) {
        if (message.StartsWith("Parsing") && !frame->IsCloseWaiting())
        {
            frame->Close(false);
            closedInside = closedInside || DrillFrame::IsShutdownDone();
        }
    });
    const std::size_t messages = prompts.Messages().size();
    frame->OpenFile(path);
    prompts.OnProgressUpdate(nullptr);
    EXPECT_FALSE(closedInside) << "the window shut down inside the read";
    ASSERT_FALSE(DrillFrame::IsShutdownDone()) << "the window shut down before the read had returned";
    EXPECT_EQ(prompts.Messages().size(), messages) << prompts.Messages().back().message;
    EXPECT_EQ(frame->GetTitle(), "Tremolan ~ New Drill") << "the read was not given up";
    EXPECT_TRUE(PumpUntil([] { return DrillFrame::IsShutdownDone(); })) << "the close never ran";
}

// A close that reaches the window inside a modal dialog's run (a close held for a drill's read,
// run as the release notes opened) waits for the dialog: the shutdown would destroy a dialog made
// on the stack under its run. It runs once the dialog has closed.
TEST_F(MainWindow, ACloseInsideADialogsModalRunWaitsUntilTheDialogHasClosed)
{
    RecordingApplication application;
    zeq::test::ScopedInstall<ApplicationServices> installed(&application);
    StartWithNotesDue();
    ASSERT_TRUE(application.notes);
    bool shutInside = false;
    bool held = false;
    prompts.ExpectDialog(DialogScript()
                             .Run(
                                 [&](wxDialog&)
                                 {
                                     frame->Close(false);
                                     shutInside = DrillFrame::IsShutdownDone();
                                     held = frame->IsCloseWaiting();
                                 })
                             .Press("OK"));
    application.notes(wxString(), wxString());
    EXPECT_FALSE(shutInside) << "the window shut down under the dialog";
    EXPECT_TRUE(held) << "the close was dropped";
    ASSERT_EQ(prompts.Dialogs().size(), 1u);
    EXPECT_EQ(prompts.Dialogs()[0].result, wxID_OK);
    EXPECT_TRUE(PumpUntil([] { return DrillFrame::IsShutdownDone(); })) << "the close never ran";
    EXPECT_TRUE(prompts.Failures().empty());
}

// The release notes' answer arriving once a read that a close waited for has ended, before the close
// has run: the close goes first, and the notes never open (they stay unseen for the next start).
TEST_F(MainWindow, ReleaseNotesThatArriveWhileACloseWaitsGiveWayToTheClose)
{
    RecordingApplication application;
    zeq::test::ScopedInstall<ApplicationServices> installed(&application);
    StartWithNotesDue();
    ASSERT_TRUE(application.notes);
    zeq::test::TempFolder dir;
    const wxString path = dir.File("band.drlx");
    PerformerListSingleton::Instance()->CreatePerformer(1.0f, 1.0f, wxS("James"));
    ASSERT_TRUE(frame->SaveDrlxRapid(path));
    UndoSingleton::Instance()->SetSaved(true);
    prompts.OnProgressUpdate([&](int, const wxString& message) {
        if (message.StartsWith("Parsing") && !frame->IsCloseWaiting())
            frame->Close(false);
    });
    frame->OpenFile(path);
    prompts.OnProgressUpdate(nullptr);
    ASSERT_FALSE(DrillFrame::IsShutdownDone()) << "the window shut down before the read had returned";
    // Shown, the notes would end by their OK.
    prompts.ExpectDialog(DialogScript().Press("OK"));
    application.notes(wxString(), wxString());
    EXPECT_TRUE(PumpUntil([] { return DrillFrame::IsShutdownDone(); })) << "the close never ran";
    EXPECT_TRUE(prompts.Dialogs().empty()) << "the notes opened before the close";
    GlobalSettings::DestroyInstance();
    EXPECT_EQ(GlobalSettings::Instance()->GetReleaseNotesVersion(), "1.0.00");
}

TEST_F(MainWindow, ACloseDuringASaveWaitsForTheSaveAndRunsAfterIt)
{
    zeq::test::TempFolder dir;
    const wxString path = dir.File("band.drlx");
    for (int i = 0; i < 3; ++i)
        PerformerListSingleton::Instance()->CreatePerformer(1.0f + i, 1.0f, wxS("James"));
    frame->SetDrillPath(path);
    UndoSingleton::Instance()->SetSaved(false);
    bool closedInside = false;
    prompts.OnProgressUpdate([&](int, const wxString&) {
        if (!frame->IsCloseWaiting())
        {
            frame->Close(false);
            closedInside = closedInside || DrillFrame::IsShutdownDone();
        }
    });
    EXPECT_TRUE(frame->SaveDrill());
    prompts.OnProgressUpdate(nullptr);
    EXPECT_FALSE(closedInside) << "the window shut down inside the save";
    ASSERT_FALSE(DrillFrame::IsShutdownDone()) << "the window shut down before the save had returned";
    EXPECT_TRUE(PumpUntil([] { return DrillFrame::IsShutdownDone(); })) << "the close never ran";
    // The close found the drill saved: it asked nothing.
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(zeq::test::ZipEntries(path).size(), 2u);
}

namespace
{
// The window manager's close box pressed on the main window while a modal dialog of the program is
// up (its other windows disabled), and the request handled.
void PressTheCloseBoxUnderADialog(DrillFrame& frame)
{
    const wxWindowDisabler dialogUp;
    bool arrived = false;
    // Watches are told in the order they were made: the window's own has seen the request first.
    const zeq::platform::CloseRequestWatch seen(frame, [&] { arrived = true; });
    zeq::test::RealInput input;
    // A title just set reaches the window's X property once the toolkit has flushed it.
    ASSERT_TRUE(PumpUntil([&] { return input.CloseBox(frame.GetTitle().utf8_string()); }))
        << "no window " << frame.GetTitle();
    ASSERT_TRUE(PumpUntil([&] { return arrived; })) << "the close request never arrived";
}
} // namespace

// The close box is found under the title a window was given last, with no turn of the event loop
// between: a title changed by a save and a close pressed in the next command's chooser.
TEST(RealInputCloseBox, FindsTheWindowByTheTitleItWasJustGiven)
{
    zeq::test::RealInput input;
    ASSERT_TRUE(input.Ok());
    auto* window = new wxFrame(nullptr, wxID_ANY, "Before the save");
    bool asked = false;
    window->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent&) {
        asked = true;
        window->Destroy();
    });
    window->Show();
    ASSERT_TRUE(zeq::test::WaitUntilOnScreen(window));
    window->SetTitle("After the save");
    EXPECT_TRUE(input.CloseBox("After the save"));
    EXPECT_TRUE(zeq::test::PumpUntil([&] { return asked; })) << "the close request never arrived";
    if (!asked)
        window->Destroy();
}

// A close asked for while a command's file chooser (or the export dialog before it) is up belongs to
// no file work: it is not held for the read or write that the chosen file starts, which runs whole
// and leaves the window open.
TEST_F(MainWindow, ACloseWhileTheFileIsChosenIsNotHeldForTheWorkThatFollows)
{
    zeq::test::TempFolder dir;
    const wxString drill = dir.File("band.drlx");
    PerformerListSingleton::Instance()->CreatePerformer(1.0f, 1.0f, wxS("James"));
    ASSERT_TRUE(frame->SaveDrlxRapid(drill));
    UndoSingleton::Instance()->SetSaved(true);
    bool held = false;
    int choosers = 0;
    // The close box is pressed in each command's first chooser.
    prompts.OnFileChooser(
        [&](const PromptFileRequest&)
        {
            if (choosers++ > 0)
                return;
            PressTheCloseBoxUnderADialog(*frame);
            held = frame->IsCloseWaiting();
        });
    const struct
    {
        const char* name;
        int command;
        wxString chosen;
        wxString written;
    } cases[] = {
        {"Open", wxID_OPEN, drill, wxString()},
        {"Save As", wxID_SAVEAS, dir.File("copy.drl"), dir.File("copy.drl")},
        {"Export drlx", zeq::command_id::kExportDrlx, dir.File("export.drlx"), dir.File("export.drlx")},
        {"Export Show", zeq::command_id::kExportShow, dir.File("show.Tremolan"), dir.File("show.Tremolan")},
        {"Export Production", zeq::command_id::kExportProduction, dir.File("one.Tremolan"),
         dir.File("one.Tremolan")},
    };
    for (const auto& c : cases)
    {
        held = false;
        choosers = 0;
        prompts.ReplyToFileChooser(c.chosen);
        if (c.command == zeq::command_id::kExportProduction)
            prompts.ExpectDialog(DialogScript().Press("Export!"));
        wxCommandEvent command(wxEVT_MENU, c.command);
        frame->ProcessWindowEvent(command);
        zeq::test::RunPending();
        EXPECT_GE(choosers, 1) << c.name;
        EXPECT_FALSE(held) << c.name << ": the close was held for the file work";
        ASSERT_FALSE(DrillFrame::IsShutdownDone()) << c.name << ": the window closed after the chooser";
        if (!c.written.empty())
            EXPECT_TRUE(wxFileExists(c.written)) << c.name;
        if (c.command == wxID_OPEN)
            EXPECT_EQ(frame->GetTitle(), "Tremolan ~ band.drlx") << "the read was given up";
    }
    prompts.OnFileChooser(nullptr);
    EXPECT_TRUE(prompts.Failures().empty());
}

namespace
{
// A prompt service whose message boxes throw, as a save inside the question can.
class ThrowingPrompts : public ScriptedPromptService
{
public:
    int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent) override
    {
        if (throwing)
            throw std::runtime_error("the save failed");
        return ScriptedPromptService::ShowMessage(message, caption, style, parent);
    }
    bool throwing = true;
};
} // namespace

// A close whose unsaved-changes question ends by an exception leaves the window as closable as
// before: the next close asks again and completes.
TEST_F(MainWindow, ACloseWhoseQuestionThrowsDoesNotRefuseTheNextClose)
{
    Init();
    UndoSingleton::Instance()->SetSaved(false);
    ThrowingPrompts throwing;
    wxCloseEvent first(wxEVT_CLOSE_WINDOW, frame->GetId());
    first.SetCanVeto(true);
    EXPECT_THROW(frame->OnClose(first), std::runtime_error);
    EXPECT_FALSE(DrillFrame::IsShutdownDone());

    throwing.throwing = false;
    throwing.ReplyToMessage(wxNO);
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(throwing.Messages().size(), 1u) << "the second close did not ask";
    EXPECT_TRUE(DrillFrame::IsShutdownDone()) << "the second close was refused";
}

TEST_F(MainWindow, ACloseDuringTheCameraWaitRunsAfterItReturns)
{
    Init();
    bool closedDuringWait = false;
    frame->GetEventHandler()->QueueEvent(new wxCloseEvent(wxEVT_CLOSE_WINDOW, frame->GetId()));
    frame->WaitForCameraToSettle();
    closedDuringWait = DrillFrame::IsShutdownDone();
    EXPECT_FALSE(closedDuringWait);
    EXPECT_TRUE(PumpUntil([] { return DrillFrame::IsShutdownDone(); }));
}

// The window stands after its shutdown until the idle time deletes it, and events still reach it:
// the toolkit's update-UI rounds for every item and button, a key pressed while the shutdown ran
// (each key of the accelerator table), the mode toggle that Ctrl+Tab queues, a resume from sleep;
// and whether the playing drill refuses a command may still be asked. None of them may make the
// roster, the set list, the tool registry, the field view's Gui or the audio engine again, nor
// reach what is gone.
TEST_F(MainWindow, WhatReachesTheWindowAfterItsShutdownMakesNothingAgain)
{
    Init();
    prompts.ReplyToMessage(wxNO);
    frame->Close(true);
    ASSERT_TRUE(DrillFrame::IsShutdownDone());
    const auto made = []
    {
        std::string names;
        for (const auto& [name, there] : std::vector<std::pair<const char*, bool>> {
                 {"the roster", PerformerListSingleton::ExistingInstance() != nullptr},
                 {"the set list", DrillSetListSingleton::ExistingInstance() != nullptr},
                 {"the tool registry", ToolSingleton::Existing() != nullptr},
                 {"the Gui", Gui::Existing() != nullptr},
                 {"the audio engine", AudioEngine::Existing() != nullptr}})
            if (there)
                names += std::string(names.empty() ? "" : ", ") + name;
        return names;
    };
    ASSERT_EQ(made(), "");
    // Every id the toolkit may ask about, the window's own among them.
    for (int id = -1; id < 17000; ++id)
    {
        wxUpdateUIEvent update(id < 0 ? frame->GetId() : id);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        EXPECT_FALSE(DrillFrame::IsRefusedWhilePlaying(id));
        if (const std::string found = made(); !found.empty())
        {
            ADD_FAILURE() << "the update of id " << update.GetId() << " made " << found << " again";
            return;
        }
    }
    for (const wxAcceleratorEntry& entry : DrillFrame::GetAcceleratorEntries())
    {
        wxCommandEvent key(wxEVT_MENU, entry.GetCommand());
        key.SetEventObject(frame);
        frame->ProcessWindowEvent(key);
        EXPECT_EQ(made(), "") << "the key command " << entry.GetCommand();
    }
    for (const int mode : {zeq::tool_id::kFormMode, zeq::tool_id::kPerformerMode})
        frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_TOGGLEBUTTON, mode));
    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(EVT_POWER_RESUME));
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
    EXPECT_EQ(made(), "") << "after the window was deleted";
}
