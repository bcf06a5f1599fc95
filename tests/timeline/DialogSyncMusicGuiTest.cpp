// The sync-to-music dialog, shown modeless under Xvfb: taps, the crunch ahead of the playback,
// Move, deleting flags, its own history and keys, drags and the wheel on its strip, and the one
// step the closing leaves on the drill's history.
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "content/ContentFolder.h"
#include "drill/DrillSetListSingleton.h"
#include "frame/FrameWindowServices.h"
#include "frame/PumpUntil.h"
#include "platform/KeyState.h"
#include "support/AudioFiles.h"
#include "support/AudioFixtures.h"
#include "support/DrillBuilder.h"
#include "support/TestSupport.h"
#include "support/FakeServices.h"
#include "timeline/DialogSyncMusic.h"
#include "timeline/DrillMediaCtrl.h"
#include "timeline/PanelTimeline.h"
#include "undo/UndoSingleton.h"

namespace dialog_sync_music_gui_test
{
using zeq::test::PumpUntil;

// Opens the dialog over a timeline panel and feeds it key, button and mouse events directly, then
// reads the result from the panel's time model, which the dialog edits. Two histories are in play:
// the dialog's own, which undoes single edits while it is open, and the drill's UndoSingleton,
// which gets one step from CommitSync. That step is measured against the state Open captures, so a
// test that commits must open first. Set times are in milliseconds.
class SyncDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        content = std::make_unique<zeq::test::ContentFolder>();
        installed = std::make_unique<zeq::test::ScopedInstall<WindowServices>>(&services);
        // One set: the layout adds no set times of its own for sets beyond the list.
        zeq::test::DrillBuilder().Sets(1).Build();
        frame = new wxFrame(nullptr, wxID_ANY, wxS("sync"));
        panel = new PanelTimeline(frame);
        PanelTimeline::SetShown(panel);
        UndoSingleton::Instance()->ClearAll();
    }
    // The order matters. The dialog is a child window of the panel, so it must go before the frame
    // deletes its children. Destroying a frame is deferred in wxWidgets, so events are pumped
    // until no top-level window is left, and only then are the window services taken away.
    void TearDown() override
    {
        dialog.reset();
        UndoSingleton::Instance()->ClearAll();
        frame->Destroy();
        PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        installed.reset();
        DrillMediaCtrl::DestroyInstance();
        dls->ClearSetList();
    }
    void Open(std::vector<int> times)
    {
        Model().SetSetTimes(std::move(times));
        Model().ApplySetTimes();
        // Captured after the starting times are applied and before the dialog exists, so that only
        // what happens in the dialog counts as a change.
        before = UASyncMusic::Capture(Model());
        dialog = std::make_unique<DialogSyncMusic>(panel, wxID_ANY, wxS("Record Set Locations"), wxDefaultPosition,
                                                   wxSize(1200, 250), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX,
                                                   wxS("dialogBox"));
    }
    // Calls the handler itself, so the dialog needs neither focus nor to be shown. Only Ctrl is
    // carried over from the modifiers.
    void Key(int code, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        dialog->OnKeyDown(key);
    }
    void Tap(int ms)
    {
        dialog->SetMusicPositionForTest(ms);
        Key(WXK_SPACE);
    }
    TimelineModel& Model() { return panel->GetModel(); }
    const std::vector<int>& Times() { return Model().GetSetTimes(); }

    std::unique_ptr<zeq::test::ContentFolder> content;
    FrameWindowServices services;
    std::unique_ptr<zeq::test::ScopedInstall<WindowServices>> installed;
    DrillSetListSingleton* dls = GetDLS();
    wxFrame* frame = nullptr;
    PanelTimeline* panel = nullptr;
    std::unique_ptr<DialogSyncMusic> dialog;
    UASyncMusic::State before;
};

TEST_F(SyncDialog, TapsReplaceANearSetTimeOrAddOne)
{
    Open({0, 5000});
    Tap(4000);
    EXPECT_EQ(Times(), (std::vector<int> {0, 5000})) << "not recording: the tap is an ordinary key";
    Model().SetRecordingSetTimes(true);
    // The nearest time, 5000, is 1000 ms away and is replaced; the tap at 2500 below is 1500 ms
    // from 4000 and is added instead.
    Tap(4000);
    EXPECT_EQ(Times(), (std::vector<int> {0, 4000}));
    Tap(2500);
    EXPECT_EQ(Times(), (std::vector<int> {0, 2500, 4000})) << "1500 ms before adds";
    Tap(6000);
    EXPECT_EQ(Times(), (std::vector<int> {0, 2500, 4000, 6000}));
    dialog->SetLockSets(true);
    Tap(7000);
    EXPECT_EQ(Times().size(), 4u);
    dialog->SetLockSets(false);

    // Ctrl+Z and Ctrl+Y go through the dialog's history; Z alone does nothing.
    Key('Z');
    EXPECT_EQ(Times().size(), 4u);
    // One undo takes back the tap at 6000, which also shows that the locked tap at 7000 left no
    // step: had it moved 6000, this undo would still leave four times.
    Key('Z', wxMOD_CONTROL);
    EXPECT_EQ(Times(), (std::vector<int> {0, 2500, 4000}));
    Key('Y', wxMOD_CONTROL);
    EXPECT_EQ(Times().size(), 4u);
}

TEST_F(SyncDialog, CrunchKeepsTimesAheadAndApartAndRedoesAfterUndo)
{
    Open({0, 2100, 2200});
    dialog->GetReferenceSetTimes() = Times();
    // The music stands 100 ms before the time at 2100. The idle step has to push that time to 2200
    // or later, and the next one at least 500 ms beyond it.
    dialog->SetMusicPositionForTest(2000);
    dialog->IdleStep();
    // A copy, since Times() refers to the model's live list, which the undo and redo below change.
    const std::vector<int> crunched = Times();
    ASSERT_EQ(crunched.size(), 3u);
    EXPECT_GE(crunched[1], 2200);
    EXPECT_GE(crunched[2], crunched[1] + 500);
    EXPECT_EQ(crunched[0], 0);
    dialog->GetHistory().Undo();
    EXPECT_EQ(Times(), (std::vector<int> {0, 2100, 2200}));
    dialog->GetHistory().Redo();
    EXPECT_EQ(Times(), crunched);

    dialog->SetLockSets(true);
    Model().SetSetTimes({0, 2100, 2200});
    EXPECT_FALSE(dialog->CrunchTime());
}

TEST_F(SyncDialog, MoveAndDeleteFlagsAreStepsOfTheDialog)
{
    wxCommandEvent move(wxEVT_BUTTON, 1);
    Open({-4000, -1000, 2000, 8000});
    dialog->OnMove(move);
    // Not one shift for all: adding 4000 throughout would put the last time at 12000.
    EXPECT_EQ(Times(), (std::vector<int> {0, 3000, 6000, 9000}));
    dialog->GetHistory().Undo();
    EXPECT_EQ(Times(), (std::vector<int> {-4000, -1000, 2000, 8000}));
    dialog->GetHistory().Redo();
    EXPECT_EQ(Times(), (std::vector<int> {0, 3000, 6000, 9000}));
    Model().SetSetTimes({5000, 6000, 9000});
    dialog->OnMove(move);
    // With no negative time, only the first one moves to 0 and the others stay.
    EXPECT_EQ(Times(), (std::vector<int> {0, 6000, 9000}));

    Model().SetSetTimes({0, 1000, 2000, 3000, 4000});
    // Selected flags are zero-based indexes into the set times, so 1 and 2 remove 1000 and 2000.
    // The next selection counts in the shortened list and covers all of it, which is refused.
    dialog->SetSelectedFlags({1, 2});
    wxCommandEvent remove(wxEVT_BUTTON, 5);
    dialog->OnDeleteFlag(remove);
    EXPECT_EQ(Times(), (std::vector<int> {0, 3000, 4000}));
    dialog->SetSelectedFlags({0, 1, 2});
    dialog->OnDeleteFlag(remove);
    EXPECT_EQ(Times().size(), 3u) << "never every set time";
}

TEST_F(SyncDialog, ClosingLeavesOneStepOnlyWhenSomethingChanged)
{
    Open({0, 3000, 6000});
    panel->CommitSync(before);
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 0);

    const float tempo = dls->GetTempoForSet(1);
    Model().SetRecordingSetTimes(true);
    Tap(2000);
    wxCommandEvent stop(wxEVT_BUTTON, 106);
    dialog->OnStop(stop);
    // Makes sure the tempo really changed; otherwise the tempo check after the undo would prove
    // nothing.
    ASSERT_NE(dls->GetTempoForSet(1), tempo);
    wxCommandEvent deSync(wxEVT_BUTTON, 2);
    dialog->OnDeSync(deSync);
    EXPECT_FALSE(Model().IsUsingMusicTempo());
    // The tap, the new tempo and the switched-off music tempo all go into one step, so a single
    // undo restores the three of them.
    panel->CommitSync(before);
    ASSERT_EQ(UndoSingleton::Instance()->GetUndoCount(), 1);
    UndoSingleton::Instance()->Undo();
    EXPECT_EQ(Times(), (std::vector<int> {0, 3000, 6000}));
    EXPECT_TRUE(Model().IsUsingMusicTempo());
    EXPECT_FLOAT_EQ(dls->GetTempoForSet(1), tempo);
}

// A flag's drag and a pan of the dialog's strip end where the button is released, though the last
// move handled stops short of it (a busy machine delivers moves late or merged); the wheel zooms by
// the Ctrl of its own event, whatever the keyboard holds when it is handled.
TEST_F(SyncDialog, DragsEndAtTheReleaseAndTheWheelReadsItsOwnEvent)
{
    Open({0, 3000, 6000});
    dialog->Show();
    ASSERT_TRUE(zeq::test::WaitUntilOnScreen(dialog.get())) << "the dialog takes no mouse grab before it is mapped";
    const auto post = [this](wxEventType type, wxPoint at, bool left, bool right)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(left);
        event.SetRightDown(right);
        event.SetEventObject(dialog.get());
        dialog->GetEventHandler()->ProcessEvent(event);
    };
    // Half a pixel a 25 ms unit: 50 ms a pixel.
    ASSERT_DOUBLE_EQ(dialog->GetScale(), 0.5);
    const int top = dialog->GetClientSize().y - DialogSyncMusic::kStripHeight;
    const wxRect flag = PanelTimeline::GetFlagRect(dialog->GetFlagPositions()[1], true, top);
    const wxPoint grip(flag.x + flag.width / 2, flag.y + flag.height / 2);
    // At 50 ms a pixel the move reaches 4000 and the release, 40 pixels from the grip, reaches
    // 5000. The tolerance of 50 ms is one pixel, so stopping at the move fails.
    post(wxEVT_LEFT_DOWN, grip, true, false);
    post(wxEVT_MOTION, grip + wxPoint(20, 0), true, false);
    post(wxEVT_LEFT_UP, grip + wxPoint(40, 0), false, false);
    EXPECT_NEAR(Times()[1], 5000, 50) << "the flag stopped at the drag's last move";

    const int origin = dialog->GetOrigin();
    post(wxEVT_RIGHT_DOWN, wxPoint(600, top + 30), false, true);
    post(wxEVT_MOTION, wxPoint(580, top + 30), false, true);
    // Released 100 pixels left of the press; a pan that ended at the move would change the origin
    // by only 20.
    post(wxEVT_RIGHT_UP, wxPoint(500, top + 30), false, false);
    EXPECT_EQ(dialog->GetOrigin(), origin - 100) << "the pan stopped at its last move";

    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.SetPosition(wxPoint(600, top + 30));
    wheel.m_wheelRotation = 120;
    wheel.m_wheelDelta = 120;
    wheel.SetControlDown(true);
    // The keyboard is made to report no Ctrl while the event carries it, so only a handler that
    // reads the event zooms by 1.1.
    zeq::keystate::SetModifiersOverride(wxMOD_NONE);
    dialog->GetEventHandler()->ProcessEvent(wheel);
    zeq::keystate::ClearModifiersOverride();
    EXPECT_DOUBLE_EQ(dialog->GetScale(), 0.5 * 1.1) << "the wheel read the keyboard's Ctrl, not its own";
}

TEST_F(SyncDialog, EscapeStopsPlayingMusicFirstThenCloses)
{
    zeq::test::UseSilentAudioDriver();
    zeq::test::TempFolder audio;
    const wxString music = audio.File("music.wav");
    // Ten seconds, so that the music does not run out before the first Escape.
    ASSERT_TRUE(zeq::test::WriteAudio(music.utf8_string(), zeq::test::kWav16, 44100, 2, 44100 * 10));
    DrillMediaCtrl* player = DrillMediaCtrl::Instance();
    ASSERT_TRUE(player->Load(music));
    Open({0, 3000});
    dialog->Show();
    ASSERT_TRUE(player->Play());
    ASSERT_TRUE(dialog->IsMusicPlaying());

    Key(WXK_ESCAPE);
    EXPECT_FALSE(dialog->IsMusicPlaying());
    EXPECT_TRUE(dialog->IsShown()) << "the first Escape only stops the music";

    Key(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([this] { return !dialog->IsShown(); }));
    // The local audio folder goes at the end of this test, before TearDown destroys the player, so
    // the file is released here.
    player->Stop();
    DrillMediaCtrl::Unload();
}
} // namespace dialog_sync_music_gui_test
