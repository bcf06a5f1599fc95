/*
 * A dialog that ties the sets of a drill to moments in the music, by tapping the space bar during
 * playback or by dragging flags on a strip along its lower edge. Set times are milliseconds kept
 * in the panel's TimelineModel; edits change them there and add a step to the dialog's own
 * history. LayoutFlags then turns times into pixels using scale and origin, and has to run after a
 * change to any of these and before the repaint. While music plays, idle events push upcoming
 * flags ahead of the play head and scroll the strip.
 */
#include "timeline/DialogSyncMusic.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "foundation/CommandIds.h"
#include "foundation/HeldGestures.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/InterfaceBitmaps.h"
#include "platform/KeyState.h"
#include "platform/Log.h"
#include "timeline/DrillMediaCtrl.h"
#include "widgets/MyButton.h"
#include "timeline/PanelTimeline.h"
#include "timeline/Timeline.h"
#include "widgets/Toast.h"
#include "widgets/myStaticText.h"
#include "widgets/mySkinCheckBox.h"
#include "undo/UAAddSetTime.h"
#include "undo/UACrunchTime.h"
#include "undo/UADeSyncMusic.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UARemoveSetTime.h"

// clang-format off
wxBEGIN_EVENT_TABLE(DialogSyncMusic, wxDialog)
    EVT_CLOSE(DialogSyncMusic::OnClose)
    EVT_IDLE(DialogSyncMusic::OnIdle)
    EVT_KEY_DOWN(DialogSyncMusic::OnKeyDown)
    EVT_BUTTON(zeq::command_id::kPlayRange, DialogSyncMusic::OnPlay)
    EVT_BUTTON(zeq::command_id::kStopPlayback, DialogSyncMusic::OnStop)
    EVT_BUTTON(DialogSyncMusic::kDeSyncButton, DialogSyncMusic::OnDeSync)
    EVT_BUTTON(DialogSyncMusic::kCloseButton, DialogSyncMusic::OnCloseButton)
    EVT_BUTTON(DialogSyncMusic::kMoveButton, DialogSyncMusic::OnMove)
    EVT_BUTTON(DialogSyncMusic::kUndoButton, DialogSyncMusic::OnUndo)
    EVT_BUTTON(DialogSyncMusic::kRedoButton, DialogSyncMusic::OnRedo)
    EVT_BUTTON(DialogSyncMusic::kDeleteFlagButton, DialogSyncMusic::OnDeleteFlag)
    EVT_PAINT(DialogSyncMusic::OnPaint)
    EVT_LEFT_DOWN(DialogSyncMusic::LeftMouseDown)
    EVT_LEFT_UP(DialogSyncMusic::OnLeftUp)
    EVT_RIGHT_DOWN(DialogSyncMusic::RightMouseDown)
    EVT_RIGHT_UP(DialogSyncMusic::OnRightUp)
    EVT_MOUSEWHEEL(DialogSyncMusic::OnMouseWheel)
    EVT_MOTION(DialogSyncMusic::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(DialogSyncMusic::OnCaptureLost)
    EVT_KILL_FOCUS(DialogSyncMusic::OnKillFocus)
    EVT_ERASE_BACKGROUND(DialogSyncMusic::OnEraseBackground)
    EVT_SIZE(DialogSyncMusic::OnSize)
wxEND_EVENT_TABLE()
// clang-format on

namespace dialog_sync_music
{
// The DrillMediaCtrl state that IsMusicPlaying takes as playing.
constexpr int kPlaying = 2;
// A tap takes over an existing set time that lies less than this far ahead of it, instead of
// adding a new one.
constexpr int kTapWindowMs = 1500;
// Set times up to this far ahead of the music start a crunch.
constexpr int kCrunchZoneMs = 2000;
// The least distance a crunched time keeps ahead of the music. It is shorter than the tap window,
// so a tap can still catch a flag that is being pushed.
constexpr int kAheadMs = 200;
// The least gap a crunch leaves between a moved time and the one before it.
constexpr int kApartMs = 500;
// The spacing OnMove gives to the early sets that follow the first.
constexpr int kMoveSlotMs = 3000;

myStaticText* Text(wxWindow* parent, const wxString& label)
{
    return new myStaticText(parent, wxID_ANY, label);
}
} // namespace dialog_sync_music

DialogSyncMusic::DialogSyncMusic(PanelTimeline* panel, wxWindowID id, const wxString& title, const wxPoint& position,
                                 const wxSize& size, long style, const wxString& name)
    : wxDialog(panel, id, title, position, size, style | wxRESIZE_BORDER, name),
      setList(DrillSetListSingleton::Instance()),
      panel(panel)
{
    using dialog_sync_music::Text;
    // Goes with the empty erase handler: OnPaint draws the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    stripRect = wxRect(0, size.y - 140, size.x, 140);
    SetMinSize(wxSize(600, 250));
    // The least and greatest heights are equal, so the user can change only the width.
    SetMaxSize(wxSize(1500, 250));

    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(1, 3, 0, 0);
    grid->AddGrowableCol(1, 6);
    grid->AddGrowableCol(0, 1);
    grid->AddGrowableCol(2, 1);

    auto* column1 = new wxBoxSizer(wxVERTICAL);
    for (const wxString& line : {_("Move the first set to the beginning of"), _("the music. (Useful if you have"),
                                 _("sets before the beginning"), _("of the music)")})
        column1->Add(Text(this, line));
    column1->Add(new MyButton(this, kMoveButton, _("Move"), wxDefaultPosition, wxSize(66, 18)), 0, wxALL, 5);

    auto* column2 = new wxBoxSizer(wxVERTICAL);
    for (const wxString& line : {_("Press play to begin recording"), _("When recording, press space bar to add a set"),
                                 _("Click anywhere in the timeline to start playback from there"),
                                 _("Move the Timeline like you would the real Timeline, Zooming and Dragging")})
        column2->Add(Text(this, line), 0, wxALIGN_CENTER_HORIZONTAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new MyButton(this, zeq::command_id::kPlayRange, _("Play"), wxDefaultPosition, wxSize(66, 18)));
    buttons->Add(new MyButton(this, zeq::command_id::kStopPlayback, _("Stop"), wxDefaultPosition, wxSize(66, 18)));
    deSyncButton = new MyButton(this, kDeSyncButton, _("De-sync"), wxDefaultPosition, wxSize(66, 18));
    buttons->Add(deSyncButton);
    buttons->Add(new MyButton(this, kCloseButton, _("Close"), wxDefaultPosition, wxSize(66, 18)));
    column2->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    lockSetsBox = new mySkinCheckBox(this, wxID_ANY, _("Lock Sets"));
    lockSetsBox->SetValue(lockSets);
    alignFollowingBox = new mySkinCheckBox(this, wxID_ANY, _("Align Following"));
    alignFollowingBox->SetValue(alignFollowing);
    checks->Add(lockSetsBox, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    checks->Add(alignFollowingBox, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    column2->Add(checks, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    auto* deleteRow = new wxBoxSizer(wxHORIZONTAL);
    deleteFlagButton = new MyButton(this, kDeleteFlagButton, _("Delete Flag"), wxDefaultPosition, wxSize(66, 18));
    deleteRow->Add(deleteFlagButton);
    column2->Add(deleteRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    auto* column3 = new wxBoxSizer(wxHORIZONTAL);
    undoButton = new MyButton(this, kUndoButton, _("Undo"), wxDefaultPosition, wxSize(66, 18));
    redoButton = new MyButton(this, kRedoButton, _("Redo"), wxDefaultPosition, wxSize(66, 18));
    column3->Add(undoButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    column3->Add(redoButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    grid->Add(column1, 1, wxALL, 5);
    grid->Add(column2, 6, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    grid->Add(column3, 1, wxALL | wxEXPAND, 5);
    main->Add(grid, 1, wxEXPAND);
    SetSizer(main);

    // A drill without set times starts with its first set at 0. It goes through AddSetTime, so it
    // is a step that Undo can take back. Music tempo has to be on before LayoutFlags, which
    // otherwise puts every flag at origin.
    if (prv_Model().GetSetTimes().empty())
    {
        AddSetTime(0);
        origin = 25;
        prv_Model().SetOrigin(25);
        panel->SetUseMusicTempo(true);
        LayoutFlags();
        panel->ApplySetTimes();
    }
    UpdateButtons();
    // Built once for the opening width; OnPaint repeats the bitmaps when the dialog is wider.
    background = Timeline::BuildBackground(size.x, kStripHeight);
    mediaStrip = Timeline::BuildMediaStrip(size.x);
    scale = 0.5;
    origin = 25;
    mouseDown = wxPoint(0, 0);
    playHeadRect = wxRect(40, 0, 10, 8);
    // Needed even when the block above has run, because scale gets its starting value only after
    // it.
    LayoutFlags();
    UpdateButtons();
    lockSetsBox->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(DialogSyncMusic::OnLockSets), nullptr, this);
    alignFollowingBox->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(DialogSyncMusic::OnAlignFollowing), nullptr,
                               this);
    lockSetsBox->Connect(wxEVT_KEY_DOWN, wxKeyEventHandler(DialogSyncMusic::OnKeyDown), nullptr, this);
    alignFollowingBox->Connect(wxEVT_KEY_DOWN, wxKeyEventHandler(DialogSyncMusic::OnKeyDown), nullptr, this);
    // The dialog's keys whichever of its controls has the keyboard: a click on the strip gives it
    // to the first of them, whose own key events never reach the dialog.
    Bind(wxEVT_CHAR_HOOK, &DialogSyncMusic::OnKeyDown, this);
}

DialogSyncMusic::~DialogSyncMusic()
{
    // The check boxes are child windows, deleted by the base class after this body has run, so
    // their links to this object are cut while it is still whole.
    lockSetsBox->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(DialogSyncMusic::OnLockSets), nullptr, this);
    alignFollowingBox->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(DialogSyncMusic::OnAlignFollowing), nullptr,
                                  this);
    lockSetsBox->Disconnect(wxEVT_KEY_DOWN, wxKeyEventHandler(DialogSyncMusic::OnKeyDown), nullptr, this);
    alignFollowingBox->Disconnect(wxEVT_KEY_DOWN, wxKeyEventHandler(DialogSyncMusic::OnKeyDown), nullptr, this);
    Unbind(wxEVT_CHAR_HOOK, &DialogSyncMusic::OnKeyDown, this);
    // The callbacks given to Begin capture this, so both gestures are finished before the dialog
    // goes. The mouse capture is given back too, since a window must not be destroyed while
    // holding it.
    zeq::gestures::Finish(leftDragLive);
    zeq::gestures::Finish(panLive);
    if (HasCapture())
        ReleaseMouse();
}

TimelineModel& DialogSyncMusic::prv_Model()
{
    return panel->GetModel();
}

// A testPosition of 0 or more stands in for the player's position. Code that needs the current
// time asks here, so recording, crunching and the play head agree.
std::int64_t DialogSyncMusic::prv_Tell() const
{
    return testPosition >= 0 ? testPosition : DrillMediaCtrl::Instance()->Tell();
}

bool DialogSyncMusic::IsMusicPlaying() const
{
    return DrillMediaCtrl::Instance()->GetState() == dialog_sync_music::kPlaying;
}

// The inverse of LayoutFlags: scale is pixels per 25 ms. With scale 0.5 and an origin of 25, x =
// 125 gives 100 * 25 / 0.5 = 5000 ms. Points at or left of the origin give 0, so a time found here
// is not negative.
int DialogSyncMusic::prv_TimeAt(int x, int fromOrigin) const
{
    if (scale == 0.0 || x <= fromOrigin)
        return 0;
    return static_cast<int>((x - fromOrigin) * 25.0 / scale);
}

void DialogSyncMusic::prv_RepaintStrip()
{
    RefreshRect(stripRect, false);
}

bool DialogSyncMusic::CanRedo()
{
    return history.CanRedo();
}

bool DialogSyncMusic::CanUndo()
{
    return history.CanUndo();
}

// ---- Recording ----

void DialogSyncMusic::AddSetTime(int ms)
{
    // Ends the current crunch step, so that later crunches get a step of their own after this tap
    // instead of changing one that lies before it.
    ClearCrunchState();
    TimelineModel& model = prv_Model();
    const std::vector<int> before = model.GetSetTimes();
    std::vector<int> times = before;
    // Only times later than the tap count. With sets at 0, 4000 and 8000, a tap at 3000 moves 4000
    // to 3000, while a tap at 2000 is 2000 ms away and adds a new set. Replacing the first match
    // keeps a sorted list sorted; only the added time needs the sort.
    auto near = std::find_if(times.begin(), times.end(), [ms](int s) {
        return s - ms > 0 && s - ms < dialog_sync_music::kTapWindowMs;
    });
    if (near != times.end())
    {
        *near = ms;
    }
    else
    {
        times.push_back(ms);
        std::sort(times.begin(), times.end());
    }
    model.SetSetTimes(times);
    // Crunching measures from these times, so the tapped time becomes the new base.
    referenceSetTimes = times;
    history.AddUndo(new UAAddSetTime(&model, before, times));
}

// Pushes the flags the music is about to reach, so that they wait ahead of the play head until a
// tap sets them. Returns true when it changed the model, which tells IdleStep to record the step.
bool DialogSyncMusic::CrunchTime()
{
    TimelineModel& model = prv_Model();
    std::vector<int> cur = model.GetSetTimes();
    // Delays are worked out from this fixed copy, not from the already moved times, so repeated
    // idle steps do not add up.
    const std::vector<int>& ref = referenceSetTimes;
    if (lockSets || cur.empty() || ref.empty())
        return false;
    const int now = static_cast<int>(prv_Tell());
    // Finds the first time within the zone ahead of the music. The two lists are matched by index,
    // so a set without a reference time cannot be crunched.
    size_t k = 0;
    while (k < cur.size() && !(cur[k] - now > 0 && cur[k] - now <= dialog_sync_music::kCrunchZoneMs))
        ++k;
    if (k >= cur.size() || k >= ref.size())
        return false;
    bool changed = false;
    bool first = true;
    const size_t end = std::min(cur.size(), ref.size());
    for (size_t j = k; j < end; ++j)
    {
        if (cur[j] < now)
            continue;
        const int d = ref[j] - now;
        int candidate = cur[j];
        // The delay grows with the cube of the depth into the zone. A reference time 1000 ms ahead
        // gives c = 1000 and a delay of 19 ms; at the reference time itself c = 2000 and the delay
        // is 155 ms. Outside this range the current time is kept as the candidate.
        if (d > -1000 && d <= dialog_sync_music::kCrunchZoneMs)
        {
            const double c = dialog_sync_music::kCrunchZoneMs - d;
            candidate = static_cast<int>(ref[j] + (c / 6000.0) * (c / 6000.0) * c * 0.7);
            ZLOG_STATUS("DialogSyncMusic::CrunchTime", "playbackTimeInZone: %ld, originalSetTime: %ld, rawSetTime: %ld",
                        static_cast<long>(c), static_cast<long>(ref[j]), static_cast<long>(candidate));
        }
        // Near the play head this floor takes over: at the reference time the curve gives now +
        // 155, so the result is now + 200.
        int value = std::max(candidate, now + dialog_sync_music::kAheadMs);
        // cur[j - 1] may have been moved in the previous round, so a push travels down the list: a
        // flag held at now + 200 keeps the next one at now + 700 or later.
        if (!first)
            value = std::max(value, cur[j - 1] + dialog_sync_music::kApartMs);
        first = false;
        if (value != cur[j])
        {
            cur[j] = value;
            changed = true;
        }
    }
    if (changed)
        model.SetSetTimes(cur);
    return changed;
}

// Drops the pointer without deleting the action, which was handed to the history. The next crunch
// then starts a new step.
void DialogSyncMusic::ClearCrunchState()
{
    if (crunchRecorded)
    {
        crunchRecorded = false;
        crunchAction = nullptr;
    }
}

// The order matters: crunching changes the times, AutoScroll reads the last play head and may move
// the origin, and the play head and flags are then placed with that new origin.
void DialogSyncMusic::IdleStep()
{
    lastPosition = static_cast<int>(prv_Tell());
    if (CrunchTime())
    {
        // One stretch of crunching is one undo step, however many idle events it takes. Its
        // starting times come from referenceSetTimes because the model already holds the moved
        // ones.
        if (!crunchRecorded)
        {
            crunchRecorded = true;
            crunchAction = new UACrunchTime(&prv_Model(), referenceSetTimes);
            history.AddUndo(crunchAction);
            UpdateButtons();
        }
        // Redo brings the crunched times back.
        crunchAction->SetTimesAfter(prv_Model().GetSetTimes());
    }
    AutoScroll();
    UpdatePlayHead();
    LayoutFlags();
}

void DialogSyncMusic::OnIdle(wxIdleEvent& event)
{
    if (!IsMusicPlaying())
    {
        // When the music stops, the stretch of crunching ends with it.
        ClearCrunchState();
        return;
    }
    IdleStep();
    // Idle events otherwise come only after other events; asking for more keeps the strip moving
    // while the music plays.
    event.RequestMore();
    prv_RepaintStrip();
    Update();
}

// Gets keys from the dialog, from the check boxes and from the char hook. Keys it handles are not
// skipped, so they do not also reach the focused control.
void DialogSyncMusic::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE)
    {
        // Escape stops playing music first; a second press then closes the dialog.
        if (IsMusicPlaying())
        {
            wxCommandEvent stop(wxEVT_BUTTON, 106);
            OnStop(stop);
        }
        else
        {
            Close(false);
        }
        return;
    }
    // While recording, space adds a set instead of pressing the focused button. When sets are
    // locked or recording is off, it falls through to Skip and acts as usual.
    if (key == WXK_SPACE && !lockSets && prv_Model().IsRecordingSetTimes())
    {
        AddSetTime(static_cast<int>(prv_Tell()));
        // The first time in an empty list, as after a de-sync, switches the panel back to music
        // tempo. This comes before LayoutFlags, which depends on it.
        if (prv_Model().GetSetTimes().size() == 1)
        {
            origin = 25;
            prv_Model().SetOrigin(25);
            panel->SetUseMusicTempo(true);
        }
        LayoutFlags();
        prv_RepaintStrip();
        UpdateButtons();
        return;
    }
    if (key == 'Z' || key == 'Y')
    {
        // The modifiers must be exactly Ctrl. Z and Y with anything else are swallowed without
        // effect.
        if (event.GetModifiers() == wxMOD_CONTROL)
        {
            wxCommandEvent command(wxEVT_BUTTON, key == 'Z' ? 3 : 4);
            if (key == 'Z')
                OnUndo(command);
            else
                OnRedo(command);
        }
        return;
    }
    event.Skip();
}

// ---- Buttons ----

void DialogSyncMusic::OnPlay(wxCommandEvent&)
{
    prv_Model().SetRecordingSetTimes(true);
    // The position is read before Play and sought again after it, so playback goes on from that
    // place.
    playTime = lastPosition = static_cast<int>(prv_Tell());
    // The times at the start of playback are the base that CrunchTime measures from.
    referenceSetTimes = prv_Model().GetSetTimes();
    DrillMediaCtrl* music = DrillMediaCtrl::Instance();
    music->Play();
    music->Seek(playTime);
}

void DialogSyncMusic::OnStop(wxCommandEvent&)
{
    DrillMediaCtrl* music = DrillMediaCtrl::Instance();
    playTime = static_cast<int>(prv_Tell());
    music->Pause();
    music->Seek(playTime);
    // Taps and crunches change only the model; ApplySetTimes is called here, once playback stops,
    // instead of at each of them.
    if (prv_Model().IsRecordingSetTimes())
    {
        panel->ApplySetTimes();
        LayoutFlags();
    }
    prv_RepaintStrip();
}

void DialogSyncMusic::OnDeSync(wxCommandEvent&)
{
    ClearCrunchState();
    TimelineModel& model = prv_Model();
    // The action receives only the model, so it is made while the model still holds the times.
    history.AddUndo(new UADeSyncMusic(&model));
    DrillMediaCtrl::Instance()->Pause();
    // Runs while the set times are still there; the next line empties them.
    panel->ApplySetTimes();
    model.SetSetTimes({});
    panel->SetUseMusicTempo(false);
    LayoutFlags();
    prv_RepaintStrip();
    UpdateButtons();
    new Toast(this, _("Music has been de-synced from the drill.\nPress the Undo button to restore the original state."));
}

void DialogSyncMusic::OnMove(wxCommandEvent&)
{
    TimelineModel& model = prv_Model();
    const std::vector<int> before = model.GetSetTimes();
    std::vector<int> times = before;
    if (times.empty())
    {
        times.push_back(0);
    }
    else
    {
        times[0] = 0;
        int slot = dialog_sync_music::kMoveSlotMs;
        // Early sets are spread to 3000, 6000 and so on, up to the first one already later than
        // its slot. Times 2000, 2500, 4000 and 20000 become 0, 3000, 6000 and 20000: the last is
        // beyond its slot of 9000 and stays.
        for (size_t i = 1; i < times.size() && times[i] <= slot; ++i, slot += dialog_sync_music::kMoveSlotMs)
            times[i] = slot;
    }
    // Nothing moved, so no empty step enters the history.
    if (times == before)
        return;
    model.SetSetTimes(times);
    // A step of the dialog's own history, so that undo and redo can take it back and forth.
    history.AddUndo(new UAAddSetTime(&model, before, times));
    LayoutFlags();
    UpdateButtons();
    prv_RepaintStrip();
    Update();
}

void DialogSyncMusic::OnUndo(wxCommandEvent&)
{
    // The open crunch step is let go before the history moves, so a later crunch cannot write into
    // a step that has been undone.
    ClearCrunchState();
    history.Undo();
    LayoutFlags();
    prv_RepaintStrip();
    UpdateButtons();
}

void DialogSyncMusic::OnRedo(wxCommandEvent&)
{
    ClearCrunchState();
    history.Redo();
    LayoutFlags();
    prv_RepaintStrip();
    UpdateButtons();
}

void DialogSyncMusic::OnDeleteFlag(wxCommandEvent&)
{
    TimelineModel& model = prv_Model();
    const std::vector<int> before = model.GetSetTimes();
    // Refuses to delete every flag: at least one set time has to remain.
    if (selectedFlags.empty() || selectedFlags.size() >= before.size())
        return;
    ClearCrunchState();
    std::vector<int> times = before;
    // Goes from the highest index down, so an erase does not shift the ones still to come: of 1
    // and 3, flag 3 goes first and 1 still names the same flag. The range check ignores indices
    // left over from a longer list.
    for (auto it = selectedFlags.rbegin(); it != selectedFlags.rend(); ++it)
    {
        if (*it >= 0 && *it < static_cast<int>(times.size()))
            times.erase(times.begin() + *it);
    }
    model.SetSetTimes(times);
    panel->ApplySetTimes();
    LayoutFlags();
    panel->CalculateSetAndCount();
    panel->RefreshCurrentPosition();
    history.AddUndo(new UARemoveSetTime(&model, before, times));
    // The indices belonged to the old list and would now point at other flags.
    selectedFlags.clear();
    UpdateButtons();
    prv_RepaintStrip();
}

void DialogSyncMusic::OnCloseButton(wxCommandEvent&)
{
    Close(false);
}

void DialogSyncMusic::OnLockSets(wxCommandEvent& event)
{
    // While this is set, the space bar adds no sets and CrunchTime leaves the times alone.
    lockSets = event.IsChecked();
    prv_RepaintStrip();
    Update();
}

void DialogSyncMusic::OnAlignFollowing(wxCommandEvent& event)
{
    // Read by MoveFlag, which passes it to ShiftSetTimes and drops the upper limit on flags after
    // the first.
    alignFollowing = event.IsChecked();
    prv_RepaintStrip();
    Update();
}

// To be called after a change to the history, the tempo mode or the selection; the buttons do not
// follow these by themselves.
void DialogSyncMusic::UpdateButtons()
{
    undoButton->Enable(history.CanUndo());
    redoButton->Enable(history.CanRedo());
    deSyncButton->Enable(panel->IsUsingMusicTempo());
    deleteFlagButton->Enable(!selectedFlags.empty());
}

void DialogSyncMusic::OnClose(wxCloseEvent& event)
{
    wxCommandEvent stop(wxEVT_BUTTON, 106);
    // Stopping first pauses the music and applies the times recorded so far.
    OnStop(stop);
    ZLOG_STATUS("DialogSyncMusic::OnClose", "MyDlgRecordSets::OnClose closing.");
    // A modal dialog ends its own loop; otherwise Skip leaves the closing to the default handling.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        event.Skip();
}

// ---- The strip ----

void DialogSyncMusic::LayoutFlags()
{
    // Without music tempo, times have no place on the strip and all flags stand at origin. With
    // it, 10000 ms at scale 0.5 and an origin of 25 lands at x = 225.
    const bool music = panel->IsUsingMusicTempo();
    flagPositions.clear();
    for (const int t : prv_Model().GetSetTimes())
        flagPositions.push_back(music ? static_cast<int>(t * scale / 25.0) + origin : origin);
}

void DialogSyncMusic::AutoScroll()
{
    // A pan with the right button moves the origin itself, and scrolling at the same time would
    // work against it.
    if (HasCapture() && wxGetMouseState().RightIsDown())
        return;
    const int width = GetSize().x;
    if (width == 0)
        return;
    const int p = playHeadRect.x;
    // Past 80% of the width the strip moves so that the head sits at 80%: with width 1000 and the
    // head at 850, the origin drops by 50. A head off the left edge is brought to 20%, but the
    // origin does not go beyond 25, where time 0 stands at the start of the strip.
    if (static_cast<double>(p) / width > 0.8)
        origin -= p - static_cast<int>(0.8 * width);
    else if (p < 0)
        origin = std::min(origin + static_cast<int>(0.2 * width) - p, 25);
}

void DialogSyncMusic::UpdatePlayHead()
{
    // The rectangle is 10 wide and centred on the current time, hence the 5 taken off; OnPaint
    // adds it back.
    playHeadRect.x = static_cast<int>(prv_Tell() * scale / 25.0 + origin) - 5;
}

void DialogSyncMusic::Zoom(float steps, int x)
{
    // One step changes the scale by 5%, or by 10% with Ctrl; negative steps zoom out.
    const double factor = 1.0 + steps * (zeq::keystate::IsOnlyCtrlDown() ? 0.1 : 0.05);
    // u is the place under the pointer without scale, and it stays under the pointer. With origin
    // 25, scale 0.5 and x = 225, u is 400; at scale 0.55 that is 220 pixels, so the origin becomes
    // 5.
    const int u = scale == 0.0 ? 0 : static_cast<int>((x - origin) / scale);
    scale = std::clamp(scale * factor, TimelineModel::kMinScale, TimelineModel::kMaxScale);
    origin = std::min(x - static_cast<int>(u * scale), 25);
    LayoutFlags();
    prv_RepaintStrip();
    Update();
}

void DialogSyncMusic::LeftMouseDown(wxMouseEvent& event)
{
    ZLOG_STATUS("DialogSyncMusic::LeftMouseDown", "MyDlgRecordSets::LeftMouseDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    mouseDown = event.GetPosition();
    leftDragPoint = mouseDown;
    // A command that comes before the release (a key, a button) ends the drag first, as the
    // release would: the flag's move is one step of the history before the command's own. A press
    // above the strip only holds the pointer until then.
    zeq::gestures::Begin(leftDragLive, [this] { prv_EndLeftDrag(); });
    const int top = GetClientSize().y - kStripHeight;
    if (mouseDown.y < top)
    {
        prv_Model().SetDragMode(TimelineModel::kDragNone);
        return;
    }
    TimelineModel& model = prv_Model();
    const std::vector<int>& times = model.GetSetTimes();
    bool hit = false;
    // Both lengths are checked, because flagPositions is only as recent as the last LayoutFlags.
    // Where flags overlap, the first one in the list is taken.
    for (size_t i = 0; i < flagPositions.size() && i < times.size(); ++i)
    {
        if (!PanelTimeline::GetFlagRect(flagPositions[i], true, top).Contains(mouseDown))
            continue;
        hit = true;
        const int index = static_cast<int>(i);
        // MoveFlag moves the origin while the first flag is dragged, so the origin at the press is
        // kept to measure from.
        savedOrigin = origin;
        // The distance from the flag's line to the pointer, subtracted during the drag so that the
        // line does not jump to the pointer.
        grabOffset = mouseDown.x - flagPositions[i];
        dragTime = times[i];
        model.SetDragMode(TimelineModel::kDragSetFlag);
        // Set numbers start at 1, while index and selectedFlags count from 0.
        dragFlag = index + 1;
        if (event.ControlDown())
        {
            // Ctrl toggles: erase returns 0 when the flag was not selected, and it is then added.
            if (!selectedFlags.erase(index))
                selectedFlags.insert(index);
        }
        else if (selectedFlags.size() == 1 && *selectedFlags.begin() == index)
        {
            selectedFlags.clear();
        }
        else
        {
            selectedFlags = {index};
        }
        // Made at the press, before the flag moves, so the whole drag is a single undo step.
        history.AddUndo(new UAMoveSetFlag(&model, index));
        break;
    }
    // A press beside the flags clears the selection and moves the music there; dragging on keeps
    // seeking.
    if (!hit)
    {
        selectedFlags.clear();
        model.SetDragMode(TimelineModel::kDragScrub);
        playTime = prv_TimeAt(mouseDown.x, origin);
        DrillMediaCtrl::Instance()->Seek(playTime);
    }
    UpdateButtons();
    prv_RepaintStrip();
}

void DialogSyncMusic::OnLeftUp(wxMouseEvent& event)
{
    // With both buttons held, the capture stays until the other gesture ends too. OnRightUp does
    // the same the other way round.
    if (HasCapture() && !panLive)
        ReleaseMouse();
    // The drag ends where the button is released: on a busy machine the last move handled may lie
    // short of it.
    if (zeq::gestures::Finish(leftDragLive) && event.GetPosition() != leftDragPoint)
    {
        currentMouse = event.GetPosition();
        prv_LeftDragTo(currentMouse);
    }
    prv_Model().SetDragMode(TimelineModel::kDragNone);
    prv_RepaintStrip();
}

void DialogSyncMusic::prv_EndLeftDrag()
{
    // Does nothing when no drag is live, so it can be called from the gesture callback as well as
    // on a lost capture.
    if (!zeq::gestures::Finish(leftDragLive))
        return;
    if (HasCapture() && !panLive)
        ReleaseMouse();
    // The moves and the release still to come act on nothing.
    prv_Model().SetDragMode(TimelineModel::kDragNone);
    prv_RepaintStrip();
}

void DialogSyncMusic::RightMouseDown(wxMouseEvent& event)
{
    ZLOG_STATUS("DialogSyncMusic::RightMouseDown", "MyDlgRecordSets::RightMouseDown SetFocus()");
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    // A pan shares mouseDown with the left drag; prv_PanTo measures each move from it.
    mouseDown = event.GetPosition();
    zeq::gestures::Begin(panLive, [this] { prv_EndPan(); });
}

void DialogSyncMusic::OnRightUp(wxMouseEvent& event)
{
    if (HasCapture() && !leftDragLive)
        ReleaseMouse();
    // A pan ends where the button is released too.
    if (zeq::gestures::Finish(panLive) && event.GetPosition() != mouseDown)
    {
        prv_PanTo(event.GetPosition());
        Refresh(false);
    }
}

void DialogSyncMusic::prv_EndPan()
{
    if (zeq::gestures::Finish(panLive) && HasCapture() && !leftDragLive)
        ReleaseMouse();
}

void DialogSyncMusic::OnMouseWheel(wxMouseEvent& event)
{
    // Zoom asks keystate, not the event, whether Ctrl is down, so the event's modifiers have to be
    // in force until it returns.
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    const int delta = event.GetWheelDelta();
    // A rotation of 120 with a delta of 120 is one step, and 60 is half a step. A delta of 0 gives
    // no zoom instead of a division by zero.
    Zoom(delta == 0 ? 0.0f : static_cast<float>(event.GetWheelRotation()) / delta, event.GetX());
}

void DialogSyncMusic::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the pointer: the releases will not come here, so the gestures end as
    // they would have ended them.
    prv_EndLeftDrag();
    prv_EndPan();
    if (HasCapture())
        ReleaseMouse();
}

void DialogSyncMusic::OnKillFocus(wxFocusEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    event.Skip();
}

void DialogSyncMusic::OnMotion(wxMouseEvent& event)
{
    currentMouse = event.GetPosition();
    // The right button takes precedence: while it is down, a left drag does not advance.
    if (event.RightIsDown())
    {
        // A pan or a drag that a command ended goes no further until its release.
        if (panLive)
        {
            prv_PanTo(currentMouse);
            Refresh(false);
        }
        return;
    }
    if (!event.LeftIsDown() || !leftDragLive)
        return;
    prv_LeftDragTo(currentMouse);
    Refresh(false);
}

void DialogSyncMusic::prv_PanTo(const wxPoint& point)
{
    origin += point.x - mouseDown.x;
    // The same upper limit of 25 as in Zoom and AutoScroll.
    if (origin > 24)
        origin = 25;
    // The next move is measured from here, so each call adds only its own distance.
    mouseDown = point;
    LayoutFlags();
}

void DialogSyncMusic::prv_LeftDragTo(const wxPoint& point)
{
    // Lets OnLeftUp see whether the release lies beyond the last point handled.
    leftDragPoint = point;
    // With kDragNone neither branch applies, which is how a press above the strip comes to move
    // nothing.
    const int mode = prv_Model().GetDragMode();
    if (mode == TimelineModel::kDragScrub)
    {
        mouseDown = point;
        playTime = prv_TimeAt(point.x, origin);
        DrillMediaCtrl::Instance()->Seek(playTime);
    }
    else if (mode == TimelineModel::kDragSetFlag)
    {
        MoveFlag(point);
    }
}

void DialogSyncMusic::MoveFlag(const wxPoint& point)
{
    TimelineModel& model = prv_Model();
    const std::vector<int> times = model.GetSetTimes();
    const int n = static_cast<int>(times.size());
    const int f = dragFlag;
    // The number of sets can change after the press, and timeOf indexes without a check of its
    // own.
    if (f < 1 || f > n)
        return;
    const int x = point.x - grabOffset;
    const int step = x - mouseDown.x;
    mouseDown = wxPoint(x, point.y);
    const auto timeOf = [&times](int set) { return times[static_cast<size_t>(set - 1)]; };
    if (f == 1)
    {
        // Measured from savedOrigin because origin is moved against the pointer just below;
        // measuring from the moving origin would count each step twice.
        int t = prv_TimeAt(x, savedOrigin);
        origin -= step;
        model.SetOrigin(model.GetOrigin() - step);
        // The first flag stays at least 500 ms before the second: with the second at 4000 it stops
        // at 3500. When it is the only flag, the limit works out as t + 1 and does not hold it.
        const int limit = f == n ? t + 501 : timeOf(2);
        t = std::min(t, limit - 500);
        panel->SetSetTime(1, t);
        panel->ShiftSetTimes(1, dragTime - t, alignFollowing);
        panel->CalculateTempoForSet(1);
        if (!alignFollowing)
            panel->CalculateTempoForSet(2);
        dragTime = t;
    }
    else
    {
        int t = prv_TimeAt(x, origin);
        const int limit = f == n ? t + 501 : timeOf(f + 1);
        // Following flags that move along cannot be run into, so only flags that stay put set an
        // upper limit.
        if (!alignFollowing)
            t = std::min(t, limit - 500);
        // The lower limit comes last and wins in a tight gap: between 3000 and 3800 the upper
        // limit gives 3300, and this raises it to 3500.
        t = std::max(t, timeOf(f - 1) + 500);
        panel->SetSetTime(f, t);
        panel->ShiftSetTimes(f, dragTime - t, alignFollowing);
        panel->CalculateTempoForSet(f - 1);
        if (!alignFollowing)
            panel->CalculateTempoForSet(f);
        // The next move shifts the following flags by the difference from this time, not from the
        // time at the press.
        dragTime = t;
    }
    LayoutFlags();
}

// Left empty because OnPaint covers the whole area; erasing first would only make it flicker.
void DialogSyncMusic::OnEraseBackground(wxEraseEvent&)
{
}

void DialogSyncMusic::OnSize(wxSizeEvent& event)
{
    const wxSize size = event.GetSize();
    stripRect = wxRect(0, size.y - 140, size.x, 140);
    Refresh();
    Update();
    // Skip lets the base class lay out the controls for the new size.
    event.Skip();
}

void DialogSyncMusic::OnPaint(wxPaintEvent&)
{
    // wxWidgets requires a paint DC in every paint handler, so it is made before the early return.
    wxPaintDC window(this);
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    const wxBitmap& wizard = InterfaceBitmaps::Instance().wizardBackground;
    // A width of 0 would keep the loop below from ever advancing.
    if (wizard.IsOk() && wizard.GetWidth() > 0)
    {
        for (int x = 0; x < client.x; x += wizard.GetWidth())
            window.DrawBitmap(wizard, x, 0);
    }
    else
    {
        window.SetBackground(wxBrush(GetBackgroundColour()));
        window.Clear();
    }
    static const wxFont font(wxFontInfo(wxSize(0, 10)).Family(wxFONTFAMILY_SWISS).Bold());
    // The strip is drawn off screen and copied in one go at the end, so the y values from here on
    // count from the top of the strip.
    wxBitmap buffer(client.x, kStripHeight);
    wxMemoryDC dc(buffer);
    dc.SetMapMode(wxMM_TEXT);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(font);
    for (int x = 0; x < client.x; x += std::max(1, background.GetWidth()))
        dc.DrawBitmap(background, x, 0);
    const int musicWidth = static_cast<int>(DrillMediaCtrl::Instance()->Length() * scale / 25.0);
    // The bar is tiled across the full width, and the clipping cuts it to the length of the music:
    // 60000 ms at scale 0.5 is 1200 pixels. It is lifted before the ruler and flags are drawn.
    dc.SetClippingRegion(wxRect(origin, 7, std::max(0, musicWidth), 8));
    for (int x = 0; x < client.x; x += std::max(1, mediaStrip.GetWidth()))
        dc.DrawBitmap(mediaStrip, x, 7);
    dc.DestroyClippingRegion();
    PanelTimeline::DrawTimeRuler(dc, scale, origin, client.x);
    dc.SetPen(*wxBLACK_PEN);
    const int flags = static_cast<int>(flagPositions.size());
    for (int i = 0; i < flags; ++i)
    {
        const int x = flagPositions[static_cast<size_t>(i)];
        // The margin of 30 keeps drawing a flag whose line has just left the strip on the left.
        if (x < -30 || x > client.x)
            continue;
        dc.DrawLine(x, 16, x, kStripHeight);
        PanelTimeline::DrawSetFlag(dc, i + 1, 0, x, lockSets, selectedFlags.count(i) > 0, 0);
        // The count stands midway between a flag and the next one, so the last flag has none, nor
        // has a flag beyond the sets in the list.
        if (i + 1 <= setList->GetNumberOfSets() && i < flags - 1)
        {
            const int next = flagPositions[static_cast<size_t>(i + 1)];
            const int shift = scale >= 0.2 ? 3 : 2;
            dc.DrawText(wxString::Format("%d", setList->GetCountsForSet(i + 1)), (x + next) / 2 - shift, 36);
        }
    }
    // Panning and zooming change origin or scale without placing the play head, so it is worked
    // out again for each paint.
    UpdatePlayHead();
    const int px = playHeadRect.x + 5;
    dc.SetBrush(*wxBLACK_BRUSH);
    const wxPoint head[] = {{px - 5, 33}, {px, 25}, {px + 5, 33}};
    dc.DrawPolygon(3, head);
    window.Blit(0, client.y - kStripHeight, client.x, kStripHeight, &dc, 0, 0);
}
