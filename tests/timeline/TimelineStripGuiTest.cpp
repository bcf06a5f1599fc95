// The timeline pane's controls and strip under Xvfb: the toggles, the event editor's two heights,
// the volume, the performer-focus pop-up, the idle rebuild of the event rows, the strip's zones,
// flag drags (and the one playback's start ends), every drag's end at the release, zoom and the
// wheel's modifiers, ruler labels, the context menu and the deletion of events.
#include <memory>

#include <chrono>
#include <functional>

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/minifram.h>

#include "content/ContentFolder.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerFocus.h"
#include "drill/Subset.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEEquipmentChange.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/PerformanceEventRect.h"
#include "ensemble/PerformanceEventTally.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/CommandIds.h"
#include "frame/FrameWindowServices.h"
#include "frame/PumpUntil.h"
#include "platform/KeyState.h"
#include "support/DrillBuilder.h"
#include "support/FakeServices.h"
#include "timeline/DrillMediaCtrl.h"
#include "timeline/MyListBox.h"
#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"
#include "timeline/TimelineIds.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/myToggleButton.h"
#include "widgets/myToggleButton2State.h"
#include "undo/UndoSingleton.h"

namespace timeline_strip_gui_test
{
using zeq::test::PumpUntil;

class TimelineStrip : public ::testing::Test
{
protected:
    // Runs the toolkit's own event loop, as the program does, until the condition holds; false when
    // the time is up first. The loop starts with one idle round, as the input event that made an
    // edit ends in one; nothing else drives it: the condition is checked from a GLib timeout, which
    // (unlike the toolkit's queued events and input) starts no idle round of its own.
    static bool RunLoopUntil(const std::function<bool()>& done,
                             std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        struct Watch
        {
            const std::function<bool()>& done;
            std::chrono::steady_clock::time_point end;
            wxGUIEventLoop loop;
            bool held = false;
        } watch{done, std::chrono::steady_clock::now() + timeout};
        g_timeout_add(
            10,
            [](gpointer data) -> gboolean
            {
                auto* watch = static_cast<Watch*>(data);
                watch->held = watch->done();
                if (!watch->held && std::chrono::steady_clock::now() < watch->end)
                    return G_SOURCE_CONTINUE;
                watch->loop.Exit();
                return G_SOURCE_REMOVE;
            },
            &watch);
        wxEventLoopActivator active(&watch.loop);
        wxWakeUpIdle();
        watch.loop.Run();
        if (!watch.held && watch.done())
            watch.held = true;
        // Left by a loop that ended otherwise.
        g_source_remove_by_user_data(&watch);
        return watch.held;
    }

    void SetUp() override
    {
        content = std::make_unique<zeq::test::ContentFolder>();
        installed = std::make_unique<zeq::test::ScopedInstall<WindowServices>>(&services);
        zeq::test::DrillBuilder().Sets(3).Build();
        frame = new wxFrame(nullptr, wxID_ANY, wxS("timeline"), wxDefaultPosition, wxSize(1000, 300));
        panel = new PanelTimeline(frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        PanelTimeline::SetShown(panel);
        strip = panel->GetTimeline();
        ASSERT_TRUE(PumpUntil([this] { return zeq::platform::IsWindowOnScreen(*strip) && strip->GetClientSize().x > 400; }));
        dls->SetCurrentSetAndCount(1, 0);
        UndoSingleton::Instance()->ClearAll();
        Timeline::SetContextMenuShown(false);
    }
    void TearDown() override
    {
        Timeline::SetContextMenuShown(true);
        UndoSingleton::Instance()->ClearAll();
        PerformerListSingleton::Instance()->ClearSelection();
        frame->Destroy();
        PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
        installed.reset();
        DrillMediaCtrl::DestroyInstance();
        dls->ClearSetList();
    }

    void Toggle(int id, bool value)
    {
        wxBitmapToggleButton* toggle = panel->GetToggle(id);
        ASSERT_NE(toggle, nullptr) << id;
        toggle->SetValue(value);
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, id);
        event.SetEventObject(toggle);
        event.SetInt(value ? 1 : 0);
        panel->ProcessWindowEvent(event);
    }
    static wxMouseEvent Mouse(wxEventType type, int x, int y, bool left = false, bool right = false)
    {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = left;
        event.m_rightDown = right;
        return event;
    }
    TimelineModel& Model() { return panel->GetModel(); }
    // The strip's x of a time on the row a set flag's top stands on.
    int At(int ms) const { return panel->TimeToPosition(ms) + 5; }
    // Sets at 1, 5 and 9 s, the timeline unlocked and the following sets left where they are; set
    // 2's flag pressed and dragged towards 7 s, the button still held.
    void HoldSetTwosFlagDragged()
    {
        Model().SetSetTimes({1000, 5000, 9000});
        Model().ApplySetTimes();
        panel->SetTimelineLock(false);
        panel->GetToggle(1222)->SetValue(false);
        strip->LeftMouseDown(*std::make_unique<wxMouseEvent>(
            Mouse(wxEVT_LEFT_DOWN, panel->GetFlagPosition(2, 0, dls->GetSubsetIndex(2, 0)) + 5, 20, true)));
        ASSERT_EQ(Model().GetDragMode(), TimelineModel::kDragSetFlag);
        strip->OnMotion(*std::make_unique<wxMouseEvent>(Mouse(wxEVT_MOTION, At(7000), 20, true)));
        ASSERT_NE(Model().GetSetTimes()[1], 5000);
    }
    // Sends a mouse event to the strip as the toolkit delivers it.
    void Post(wxMouseEvent event)
    {
        event.SetEventObject(strip);
        strip->GetEventHandler()->ProcessEvent(event);
    }
    // A left drag as a busy machine delivers it: the press, one move with the button held, and the
    // release somewhere else.
    void Drag(wxPoint press, wxPoint moved, wxPoint released)
    {
        Post(Mouse(wxEVT_LEFT_DOWN, press.x, press.y, true));
        Post(Mouse(wxEVT_MOTION, moved.x, moved.y, true));
        Post(Mouse(wxEVT_LEFT_UP, released.x, released.y));
    }
    // The strip's x of the count of a set's first subset.
    int CountX(int set, int count)
    {
        for (const int x : Model().GetCountPositions())
        {
            int s = 0, k = 0, c = 0;
            panel->FindClosestCountPos(x, &s, &k, &c);
            if (s == set && k == 0 && c == count)
                return x;
        }
        ADD_FAILURE() << "no count " << count << " in set " << set;
        return 0;
    }

    std::unique_ptr<zeq::test::ContentFolder> content;
    FrameWindowServices services;
    std::unique_ptr<zeq::test::ScopedInstall<WindowServices>> installed;
    DrillSetListSingleton* dls = GetDLS();
    wxFrame* frame = nullptr;
    PanelTimeline* panel = nullptr;
    Timeline* strip = nullptr;
};

TEST_F(TimelineStrip, SpeedAndSnapTogglesKeepTheirPartners)
{
    Toggle(1220, true);
    Toggle(1219, true);
    EXPECT_TRUE(panel->GetToggle(1219)->GetValue());
    EXPECT_FALSE(panel->GetToggle(1220)->GetValue()) << "tortoise switches hare off";
    Toggle(1219, false);
    EXPECT_FALSE(panel->GetToggle(1219)->GetValue());

    myToggleButton* adjust = panel->GetToggle(1222);
    adjust->SetValue(false);
    Toggle(1205, true);
    EXPECT_TRUE(Model().IsSnapToCount());
    EXPECT_TRUE(adjust->GetValue());
    EXPECT_FALSE(adjust->IsEnabled());
    Toggle(1205, false);
    EXPECT_FALSE(Model().IsSnapToCount());
    EXPECT_TRUE(adjust->IsEnabled());
    EXPECT_TRUE(adjust->GetValue());

    // Lock and loop show the model's state.
    EXPECT_FALSE(Model().IsTimelineUnlocked());
    Toggle(1223, false);
    EXPECT_TRUE(Model().IsTimelineUnlocked());
    EXPECT_FALSE(panel->GetToggle(1223)->GetValue());
    Toggle(1221, true);
    EXPECT_TRUE(Model().IsLoopPlaybackOn());
}

TEST_F(TimelineStrip, EventEditorHeightsAndTheVolume)
{
    myToggleButton2State* editor = panel->GetEventEditorToggle();
    ASSERT_TRUE(editor->GetValue()) << "starts collapsed";
    std::vector<int> heights;
    for (int click = 0; click < 2; ++click)
    {
        editor->SetValue(!editor->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, 1201);
        event.SetEventObject(editor);
        panel->ProcessWindowEvent(event);
        heights.push_back(strip->GetMinSize().y);
    }
    EXPECT_EQ(heights, (std::vector<int> {220, 76}));

    wxWindowList children = panel->GetChildren();
    mySkinSliderHorz* slider = nullptr;
    for (wxWindow* child : children)
        if (auto* found = dynamic_cast<mySkinSliderHorz*>(child))
            slider = found;
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetValue(), 100);
    for (const auto& [value, volume] : {std::pair {0, 0.0}, std::pair {100, 1.0}, std::pair {50, 0.5}})
    {
        wxCommandEvent moved(wxEVT_SLIDER, slider->GetId());
        moved.SetInt(value);
        panel->OnVolume(moved);
        EXPECT_DOUBLE_EQ(DrillMediaCtrl::Instance()->GetVolume(), volume) << value;
    }
}

TEST_F(TimelineStrip, FocusPopUpListsGroupsWithoutCopiesAndSetsTheClickedSubset)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    roster->GetPerformerGroups().AddPerformerToGroup(performer, "COPY");
    roster->GetPerformerGroups().AddPerformerToGroup(performer, "Brass");
    Subset* clicked = dls->GetSubset(2, 0);
    wxCommandEvent click(wxEVT_BUTTON, 1209);
    click.SetClientData(&clicked->GetPerformerFocus());
    panel->OnFocus1(click);
    auto* list = dynamic_cast<MyListBox*>(wxWindow::FindWindowById(1209));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetCount(), 0u);
    EXPECT_EQ(list->GetString(list->GetCount() - 1), "None");
    EXPECT_EQ(list->FindString("COPY"), wxNOT_FOUND);
    EXPECT_NE(list->FindString("Brass"), wxNOT_FOUND);

    wxCommandEvent chosen(wxEVT_LISTBOX, 1209);
    chosen.SetEventObject(list);
    chosen.SetString("Brass");
    list->OnSelectionChanged(chosen);
    EXPECT_EQ(clicked->GetPerformerFocus().GetFocus2(), "Brass");
    EXPECT_TRUE(PumpUntil([] { return wxWindow::FindWindowById(1209) == nullptr; }));
    roster->GetPerformerGroups().DeleteGroup("COPY", false);
    roster->GetPerformerGroups().DeleteGroup("Brass", false);

    // The first loss of focus after the list is made is ignored, a second closes the pop-up.
    auto* popup = new wxMiniFrame(frame, wxID_ANY, wxString(), wxDefaultPosition, wxSize(150, 200));
    auto* own = new MyListBox(popup, 1208, wxDefaultPosition, wxSize(148, 198));
    popup->Show();
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    own->OnKillFocus(lost);
    EXPECT_FALSE(own->IsIgnoringNextFocusLoss());
    EXPECT_TRUE(popup->IsShown());
    own->OnKillFocus(lost);
    EXPECT_TRUE(PumpUntil([] { return wxWindow::FindWindowById(1208) == nullptr; }));
}

TEST_F(TimelineStrip, StaleRowsAreRebuiltOneSetPerIdleEventOnlyWhileExpanded)
{
    PerformanceEventRows& rows = Model().GetEventRows();
    rows.SetStale(true);
    wxIdleEvent idle;
    const int first = panel->GetNextSetToRebuild();
    panel->OnIdle(idle);
    EXPECT_EQ(panel->GetNextSetToRebuild(), first) << "collapsed: nothing";
    panel->GetEventEditorToggle()->SetValue(false);
    std::vector<int> next;
    for (int i = 0; i < 4; ++i)
    {
        panel->OnIdle(idle);
        next.push_back(panel->GetNextSetToRebuild());
    }
    EXPECT_EQ(next, (std::vector<int> {2, 3, 4, 1}));
    EXPECT_FALSE(rows.IsStale());
}

// The rows as a user meets them: after an edit marks them stale (the timeline refreshed after it) the
// idle rebuild runs to the last set by itself, with no further input; an edit during a pass starts it
// again from the first set; a new drill's rows are rebuilt too.
TEST_F(TimelineStrip, StaleRowsAreRebuiltToTheLastSetWithoutFurtherInput)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    performer->AddCountEvent(3, 1, CEAngleUpperBody(90.0f).Clone());
    panel->GetEventEditorToggle()->SetValue(false);
    PerformanceEventRows& rows = Model().GetEventRows();
    const auto hasMarkAt = [&rows](int set, int count, const char* kind)
    {
        for (const auto& tally : rows.GetTallies())
            if (tally->GetSet() == set && tally->GetCount() == count && tally->GetGroupSize(kind) > 0)
                return true;
        return false;
    };
    dls->RefreshTimeline();
    EXPECT_TRUE(RunLoopUntil([&] { return hasMarkAt(3, 1, "angleUpperBody") && !rows.IsStale(); }))
        << "the rows were left half rebuilt";

    // Half way through a pass, an event is written to a set the pass has done already.
    dls->RefreshTimeline();
    wxIdleEvent idle;
    panel->OnIdle(idle);
    panel->OnIdle(idle);
    ASSERT_EQ(panel->GetNextSetToRebuild(), 3);
    performer->AddCountEvent(1, 2, CEMarchingTechnique().Clone());
    dls->RefreshTimeline();
    EXPECT_EQ(panel->GetNextSetToRebuild(), 1) << "the pass goes on from where it was";
    EXPECT_TRUE(RunLoopUntil([&] { return !rows.IsStale(); }));
    EXPECT_TRUE(hasMarkAt(1, 2, "marchingTechnique"));

    // A drill opened: the reset's empty rows are rebuilt from the drill's events.
    Model().Reset();
    EXPECT_TRUE(rows.GetTallies().empty());
    EXPECT_TRUE(RunLoopUntil(
        [&] { return hasMarkAt(3, 1, "angleUpperBody") && hasMarkAt(1, 2, "marchingTechnique"); }))
        << "a new drill's rows stay empty";
}

TEST_F(TimelineStrip, ZonesRulerLabelsAndZoomBounds)
{
    for (const auto& [y, zone] : {std::pair {35, 0}, std::pair {36, 1}, std::pair {53, 1}, std::pair {54, 2},
                                  std::pair {71, 2}, std::pair {72, 3}})
        EXPECT_EQ(Timeline::ZoneOf(y), zone) << y;
    EXPECT_EQ(PanelTimeline::RulerLabel(5), ":05");
    EXPECT_EQ(PanelTimeline::RulerLabel(60), "1:00");
    EXPECT_EQ(PanelTimeline::RulerLabel(125), "2:05");
    for (int i = 0; i < 200; ++i)
        strip->Zoom(6.0f, 100);
    EXPECT_DOUBLE_EQ(Model().GetScale(), 10.0);
    for (int i = 0; i < 200; ++i)
        strip->Zoom(-6.0f, 100);
    EXPECT_DOUBLE_EQ(Model().GetScale(), 0.03);
}

TEST_F(TimelineStrip, SetFlagDragsStopBeforeTheNextFlagUnlessTheyFollow)
{
    Model().SetSetTimes({1000, 5000, 9000});
    Model().ApplySetTimes();
    panel->SetTimelineLock(false);
    panel->GetToggle(1222)->SetValue(false);
    const auto flagX = [this](int set) { return panel->GetFlagPosition(set, 0, dls->GetSubsetIndex(set, 0)); };

    // A drag of a flag's top by the pointer to the time's x.
    const auto drag = [&](int set, int ms)
    {
        const wxPoint to(panel->TimeToPosition(ms) + 5, 20);
        Post(Mouse(wxEVT_LEFT_DOWN, flagX(set) + 5, 20, true));
        EXPECT_EQ(Model().GetDragMode(), TimelineModel::kDragSetFlag);
        Post(Mouse(wxEVT_MOTION, to.x, to.y, true));
        Post(Mouse(wxEVT_LEFT_UP, to.x, to.y));
    };

    // A click on a flag without a drag records nothing.
    Post(Mouse(wxEVT_LEFT_DOWN, flagX(2) + 5, 20, true));
    Post(Mouse(wxEVT_LEFT_UP, flagX(2) + 5, 20));
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 0);

    drag(2, 20000);
    EXPECT_EQ(Model().GetSetTimes()[1], 8500) << "500 ms before the next flag";
    EXPECT_EQ(Model().GetSetTimes()[2], 9000);
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 1);
    UndoSingleton::Instance()->Undo();
    EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> {1000, 5000, 9000}));

    // With "Adjust all Following Sets" the later flags move along.
    panel->GetToggle(1222)->SetValue(true);
    drag(2, 6000);
    EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> {1000, 6000, 10000}));

    // The last flag has no upper limit.
    panel->GetToggle(1222)->SetValue(false);
    drag(3, 30000);
    EXPECT_NEAR(Model().GetSetTimes()[2], 30000, 60);
}

// What the strip has under way when playback starts ends there: a set flag's drag as its release
// would have ended it at the last move, one step (the moves and the release after it, while the
// drill plays or once it has stopped, change no time), and the performer-focus pop-up closes.
TEST_F(TimelineStrip, ADragOrPopUpUnderWayWhenPlaybackStartsEndsThere)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    UndoSingleton* history = UndoSingleton::Instance();
    const auto at = [this](int ms) { return At(ms); };
    ASSERT_NO_FATAL_FAILURE(HoldSetTwosFlagDragged());
    const std::vector<int> whenPlayed = Model().GetSetTimes();

    roster->StartPlayback();
    ASSERT_TRUE(roster->IsPlaying());
    EXPECT_EQ(history->GetUndoCount(), 1) << "the flag's drag is not one step as playback starts";
    EXPECT_EQ(Model().GetDragMode(), TimelineModel::kDragNone);
    strip->OnMotion(*std::make_unique<wxMouseEvent>(Mouse(wxEVT_MOTION, at(8000), 20, true)));
    roster->StopPlayback();
    strip->OnMotion(*std::make_unique<wxMouseEvent>(Mouse(wxEVT_MOTION, at(3000), 20, true)));
    strip->OnLeftUp(*std::make_unique<wxMouseEvent>(Mouse(wxEVT_LEFT_UP, at(3000), 20)));
    EXPECT_EQ(Model().GetSetTimes(), whenPlayed) << "the moves after playback began moved the flag";
    EXPECT_EQ(history->GetUndoCount(), 1);
    history->Undo();
    EXPECT_EQ(Model().GetSetTimes(), (std::vector<int> {1000, 5000, 9000}));

    // The pop-up of a focus row: the subset it was opened for keeps its focus.
    Subset* clicked = dls->GetSubset(2, 0);
    wxCommandEvent click(wxEVT_BUTTON, zeq::timeline_id::kSecondaryFocusList);
    click.SetClientData(&clicked->GetPerformerFocus());
    panel->OnFocus1(click);
    ASSERT_NE(wxWindow::FindWindowById(zeq::timeline_id::kSecondaryFocusList), nullptr);
    roster->StartPlayback();
    ASSERT_TRUE(roster->IsPlaying());
    EXPECT_TRUE(PumpUntil([] { return wxWindow::FindWindowById(zeq::timeline_id::kSecondaryFocusList) == nullptr; }))
        << "the focus pop-up stays open while the drill plays";
    roster->StopPlayback();
}

TEST_F(TimelineStrip, EventMarksStandInTheirRowsAndDeleteAsOneStep)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    performer->AddCountEvent(1, 2, CEAngleUpperBody(90.0f).Clone());
    performer->AddCountEvent(1, 2, CEMarchingTechnique().Clone());
    performer->AddCountEvent(1, 2, CEEquipmentChange(1).Clone());
    Model().CalculateSetAndCount();
    Model().CalculateEventTalliesForSet(1, true);
    panel->CalculatePerformanceEventPositions();
    PerformanceEventRows& rows = Model().GetEventRows();
    const auto atCount2 = [&rows]() -> PerformanceEventTally* {
        for (const auto& tally : rows.GetTallies())
            if (tally->GetSet() == 1 && tally->GetCount() == 2)
                return tally.get();
        return nullptr;
    };
    ASSERT_NE(atCount2(), nullptr);
    const PerformanceEventTally& tally = *atCount2();
    std::vector<int> ys;
    for (const auto& rect : tally.GetRects())
        ys.push_back(rect->GetRect().y);
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<int> {74, 92, 146}));
    PerformanceEventRect* upper = tally.FindRect("angleUpperBody");
    ASSERT_NE(upper, nullptr);
    const wxPoint at = upper->GetRect().GetTopLeft() + wxPoint(1, 1);

    // A right click on an unselected event offers no menu.
    wxMouseEvent right = Mouse(wxEVT_RIGHT_DOWN, at.x, at.y, false, true);
    strip->RightMouseDown(right);
    EXPECT_FALSE(strip->WasMenuOffered());
    rows.SelectEvent(upper);
    strip->RightMouseDown(right);
    EXPECT_TRUE(strip->WasMenuOffered());
    EXPECT_EQ(strip->GetMenuEvent(), upper);
    strip->OnLeftUp(*std::make_unique<wxMouseEvent>(Mouse(wxEVT_LEFT_UP, 0, 0)));

    // Nothing selected: nothing recorded; the selected mark's events go in one step.
    rows.SelectEvent(tally.FindRect("marchingTechnique"));
    strip->prv_DeleteSelectedEvents();
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 1);
    strip->prv_DeleteSelectedEvents();
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 1);
    panel->CalculatePerformanceEventPositions();
    ASSERT_NE(atCount2(), nullptr);
    EXPECT_EQ(atCount2()->FindRect("angleUpperBody"), nullptr);
    EXPECT_EQ(atCount2()->FindRect("marchingTechnique"), nullptr);
    EXPECT_NE(atCount2()->FindRect("equipmentChange"), nullptr);
    UndoSingleton::Instance()->Undo();
    Model().CalculateEventTalliesForSet(1, true);
    ASSERT_NE(atCount2(), nullptr);
    EXPECT_NE(atCount2()->GetGroups().GetGroupByName("angleUpperBody"), nullptr);
}
// A plain click (a press and a release where it was pressed) selects the mark it hits, alone, and
// the mark stays selected after the release; Ctrl+click adds a mark; Delete then deletes the
// selected marks' events.
TEST_F(TimelineStrip, APlainClickSelectsTheMarkItHitsAndDeleteDeletesIt)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    performer->AddCountEvent(1, 2, CEAngleUpperBody(90.0f).Clone());
    performer->AddCountEvent(1, 2, CEMarchingTechnique().Clone());
    Model().CalculateSetAndCount();
    Model().CalculateEventTalliesForSet(1, true);
    panel->CalculatePerformanceEventPositions();
    PerformanceEventRows& rows = Model().GetEventRows();
    // The mark as the rows hold it now (a rebuild makes new ones).
    const auto mark = [&rows](const char* type) -> PerformanceEventRect* {
        for (const auto& tally : rows.GetTallies())
            if (tally->GetSet() == 1 && tally->GetCount() == 2)
                return tally->FindRect(type);
        return nullptr;
    };
    const auto click = [&](const char* type, bool control)
    {
        PerformanceEventRect* hit = mark(type);
        ASSERT_NE(hit, nullptr) << type;
        const wxPoint at = hit->GetRect().GetTopLeft() + wxPoint(2, 2);
        wxMouseEvent down = Mouse(wxEVT_LEFT_DOWN, at.x, at.y, true);
        down.SetControlDown(control);
        strip->LeftMouseDown(down);
        wxMouseEvent up = Mouse(wxEVT_LEFT_UP, at.x, at.y);
        up.SetControlDown(control);
        strip->OnLeftUp(up);
    };
    const auto selected = [&](const char* type) { return mark(type) != nullptr && mark(type)->IsSelected(); };

    click("angleUpperBody", false);
    EXPECT_TRUE(selected("angleUpperBody")) << "a plain click left the mark unselected";
    EXPECT_EQ(rows.GetSelectedEvents().size(), 1u);
    click("marchingTechnique", false);
    EXPECT_TRUE(selected("marchingTechnique")) << "a plain click on another mark";
    EXPECT_FALSE(selected("angleUpperBody")) << "the mark selected before stays selected";
    EXPECT_EQ(rows.GetSelectedEvents().size(), 1u);
    click("angleUpperBody", true);
    EXPECT_TRUE(selected("angleUpperBody"));
    EXPECT_TRUE(selected("marchingTechnique"));
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 0) << "clicks move no event";

    click("marchingTechnique", true);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DELETE;
    strip->OnKeyDown(key);
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 1);
    panel->CalculatePerformanceEventPositions();
    EXPECT_EQ(mark("angleUpperBody"), nullptr) << "Delete left the selected mark";
    EXPECT_NE(mark("marchingTechnique"), nullptr) << "Delete took the unselected mark too";
}

// Every drag of the strip ends where the button is released, though the last move handled stops
// short of it (a busy machine delivers moves late or merged): the release's own point is the drag's
// last. Each drag here moves to a point, then is released well beyond it.
TEST_F(TimelineStrip, EveryDragEndsWhereTheButtonIsReleased)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    performer->AddCountEvent(1, 2, CEAngleUpperBody(90.0f).Clone());
    // The event's mark as the rows hold it after a rebuild: its set and count, or null.
    const auto markAt = [this](int set, int count) -> PerformanceEventRect*
    {
        Model().CalculateSetAndCount();
        for (int s = 1; s <= dls->GetNumberOfSets(); ++s)
            Model().CalculateEventTalliesForSet(s, true);
        panel->CalculatePerformanceEventPositions();
        for (const auto& tally : Model().GetEventRows().GetTallies())
            if (tally->GetSet() == set && tally->GetCount() == count)
                return tally->FindRect("angleUpperBody");
        return nullptr;
    };
    ASSERT_NE(markAt(1, 2), nullptr);

    // A rubber band from empty ground over the first event row: the move's band holds no mark, the
    // release's holds the mark.
    {
        const wxRect mark = markAt(1, 2)->GetRect();
        Drag(wxPoint(mark.x - 20, Timeline::kEventRowsY + 1), wxPoint(mark.x - 5, mark.y + 5),
             wxPoint(mark.x + 10, mark.y + 5));
        EXPECT_EQ(Model().GetEventRows().GetSelectedEvents().size(), 1u) << "the band ended at its last move";
    }

    // The mark dragged by the pointer: its event goes to the count under the release.
    {
        const wxRect mark = markAt(1, 2)->GetRect();
        const wxPoint grip = mark.GetTopLeft() + wxPoint(2, 2);
        Drag(grip, wxPoint(CountX(1, 3) + 2, grip.y), wxPoint(CountX(1, 5) + 2, grip.y));
        EXPECT_NE(markAt(1, 5), nullptr) << "the mark stopped at the drag's last move";
        EXPECT_EQ(markAt(1, 3), nullptr);
        EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 1);
    }

    // A scrub along the top row: the drill goes to the count under the release.
    {
        Drag(wxPoint(CountX(1, 1), 30), wxPoint(CountX(1, 3), 30), wxPoint(CountX(2, 2), 30));
        EXPECT_EQ(dls->GetCurrentSet(), 2) << "the scrub stopped at its last move";
        EXPECT_EQ(dls->GetCurrentCount(), 2);
    }

    // The active playback range's end marker: it goes to the subset under the release.
    {
        const wxRect end = Model().GetActivePlaybackRangeRef().GetEnd().GetMarker();
        ASSERT_FALSE(end.IsEmpty());
        const wxPoint grip(end.x + end.width / 2, end.y + end.height / 2);
        Drag(grip, wxPoint(CountX(2, 1), grip.y), wxPoint(CountX(3, 0) + 2, grip.y));
        EXPECT_EQ(Model().GetActivePlaybackRange().GetEnd().GetSet(), 3) << "the marker stopped at its last move";
    }

    // A set's flag with music set times: its time goes to the time under the release.
    {
        Model().SetSetTimes({1000, 5000, 9000});
        Model().ApplySetTimes();
        panel->SetTimelineLock(false);
        panel->GetToggle(1222)->SetValue(false);
        const int flag = panel->GetFlagPosition(2, 0, dls->GetSubsetIndex(2, 0));
        Drag(wxPoint(flag + 5, 20), wxPoint(panel->TimeToPosition(6000) + 5, 20),
             wxPoint(panel->TimeToPosition(7000) + 5, 20));
        EXPECT_NEAR(Model().GetSetTimes()[1], 7000, 60) << "the flag stopped at the drag's last move";
    }

    // A pan with the right button: the strip moves by the whole way to the release.
    {
        const int origin = Model().GetOrigin();
        Post(Mouse(wxEVT_RIGHT_DOWN, 500, 20, false, true));
        Post(Mouse(wxEVT_MOTION, 480, 20, false, true));
        Post(Mouse(wxEVT_RIGHT_UP, 400, 20));
        EXPECT_EQ(Model().GetOrigin(), origin - 100) << "the pan stopped at its last move";
    }
}

// The wheel zooms in larger steps with Ctrl alone held: the Ctrl of the wheel's own event, not the
// keyboard's when the event is handled (on a busy machine the key may be let go by then, or pressed).
TEST_F(TimelineStrip, TheWheelZoomsByTheModifiersOfItsOwnEvent)
{
    const struct
    {
        bool eventCtrl;
        int keyboard;
        double factor;
    } cases[] = {{true, wxMOD_NONE, 1.1}, {false, wxMOD_CONTROL, 1.05}, {true, wxMOD_CONTROL, 1.1}};
    for (const auto& c : cases)
    {
        Model().SetScale(1.0);
        wxMouseEvent wheel = Mouse(wxEVT_MOUSEWHEEL, 300, 20);
        wheel.m_wheelRotation = 120;
        wheel.m_wheelDelta = 120;
        wheel.SetControlDown(c.eventCtrl);
        zeq::keystate::SetModifiersOverride(c.keyboard);
        Post(wheel);
        zeq::keystate::ClearModifiersOverride();
        EXPECT_NEAR(Model().GetScale(), c.factor, 1e-9) << "Ctrl in the event: " << c.eventCtrl;
    }
}

// While the drill plays (when the strip has the keys, and draws no selected mark) the events stay:
// Delete and Backspace delete no selected mark's events, and the context menu offered over a
// selected mark shows Delete Events disabled, which deletes nothing when it comes all the same.
// Once playback has stopped the item is enabled and the keys delete again.
TEST_F(TimelineStrip, WhileTheDrillPlaysNoKeyOrMenuItemDeletesEvents)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    auto performer = roster->CreatePerformer(0.0f, 0.0f, wxS("James"));
    performer->AddCountEvent(1, 2, CEAngleUpperBody(90.0f).Clone());
    const auto mark = [this]() -> PerformanceEventRect*
    {
        Model().CalculateSetAndCount();
        Model().CalculateEventTalliesForSet(1, true);
        panel->CalculatePerformanceEventPositions();
        for (const auto& tally : Model().GetEventRows().GetTallies())
            if (tally->GetSet() == 1 && tally->GetCount() == 2)
                return tally->FindRect("angleUpperBody");
        return nullptr;
    };
    // The mark selected, and the context menu asked for over it: whether Delete Events is enabled.
    const auto selectAndOfferMenu = [&]
    {
        PerformanceEventRect* hit = mark();
        EXPECT_NE(hit, nullptr) << "the event is gone";
        if (hit == nullptr)
            return false;
        Model().GetEventRows().SelectEvent(hit);
        const wxPoint at = hit->GetRect().GetTopLeft() + wxPoint(1, 1);
        wxMouseEvent right = Mouse(wxEVT_RIGHT_DOWN, at.x, at.y, false, true);
        strip->RightMouseDown(right);
        EXPECT_TRUE(strip->WasMenuOffered());
        strip->OnLeftUp(*std::make_unique<wxMouseEvent>(Mouse(wxEVT_LEFT_UP, 0, 0)));
        return strip->GetContextMenu()->IsEnabled(zeq::timeline_id::kDeleteEvents);
    };

    roster->StartPlayback();
    ASSERT_TRUE(roster->IsPlaying());
    EXPECT_FALSE(selectAndOfferMenu()) << "Delete Events is enabled while the drill plays";
    for (const int code : {static_cast<int>(WXK_DELETE), static_cast<int>(WXK_BACK)})
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        strip->OnKeyDown(key);
    }
    wxCommandEvent chosen(wxEVT_MENU, zeq::timeline_id::kDeleteEvents);
    strip->ProcessWindowEvent(chosen);
    EXPECT_TRUE(roster->IsPlaying());
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 0) << "events deleted while the drill plays";
    roster->StopPlayback();
    EXPECT_NE(mark(), nullptr) << "the event went while the drill played";

    EXPECT_TRUE(selectAndOfferMenu()) << "Delete Events stays disabled after playback";
    wxKeyEvent backspace(wxEVT_KEY_DOWN);
    backspace.m_keyCode = WXK_BACK;
    strip->OnKeyDown(backspace);
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 1) << "Backspace deletes nothing after playback";
    EXPECT_EQ(mark(), nullptr);
}

// A timeline toggle that is on looks on under the pointer too, as right after a click turned it on;
// off, it shows its own picture under the pointer.
TEST_F(TimelineStrip, AToggleThatIsOnLooksOnUnderThePointer)
{
    myToggleButton* loop = panel->GetToggle(zeq::command_id::kLoopPlayback);
    ASSERT_NE(loop, nullptr);
    const wxBitmap underPointerOff = loop->GetBitmapCurrent();
    const wxBitmap on = loop->GetBitmapPressed();
    ASSERT_TRUE(underPointerOff.IsOk());
    ASSERT_TRUE(on.IsOk());
    const auto same = [](const wxBitmap& a, const wxBitmap& b)
    {
        const wxImage x = a.ConvertToImage();
        const wxImage y = b.ConvertToImage();
        return x.GetSize() == y.GetSize() &&
               std::equal(x.GetData(), x.GetData() + x.GetWidth() * x.GetHeight() * 3, y.GetData());
    };
    ASSERT_FALSE(same(underPointerOff, on)) << "the pictures do not tell on from off";
    // Clicked on: the toolkit flips the value, then the toggle's event goes round.
    loop->SetValue(true);
    wxCommandEvent clicked(wxEVT_TOGGLEBUTTON, zeq::command_id::kLoopPlayback);
    clicked.SetEventObject(loop);
    clicked.SetInt(1);
    loop->ProcessWindowEvent(clicked);
    EXPECT_TRUE(Model().IsLoopPlaybackOn());
    EXPECT_TRUE(same(loop->GetBitmapCurrent(), on)) << "on, it looks off under the pointer";
    Model().SetLoopPlayback(false);
    EXPECT_TRUE(same(loop->GetBitmapCurrent(), underPointerOff));
}
} // namespace timeline_strip_gui_test
