/*
 * Builds the timeline pane, with playback buttons, tool buttons and row labels in a left column
 * and the Timeline strip beside it, and connects them to the time model, the performer list and
 * the music player. Button events change those objects, and ShowPlaybackFlags sets the toggles
 * from their state; the model reaches the panel through the hooks set in the constructor. The
 * event editor toggle and the sash on the top rows both change the height through
 * prv_SetPaneHeight. Idle events rebuild stale event tallies one set at a time. SyncMusic turns
 * everything done in a modal dialog into one undo step.
 */
#include "timeline/PanelTimeline.h"

#include <algorithm>

#include <wx/aui/aui.h>
#include <wx/cursor.h>
#include <wx/dcclient.h>
#include <wx/minifram.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include "foundation/CommandIds.h"
#include "foundation/HeldGestures.h"
#include "timeline/TimelineIds.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Groups.h"
#include "drill/PerformerFocus.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/Log.h"
#include "timeline/DialogSyncMusic.h"
#include "timeline/DrillMediaCtrl.h"
#include "timeline/MyListBox.h"
#include "timeline/Timeline.h"
#include "timeline/ZoomButton.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/myStaticText.h"
#include "widgets/myToggleButton.h"
#include "widgets/myToggleButton2State.h"
#include "undo/UndoSingleton.h"
#include "view/MainWindowServices.h"

// clang-format off
wxBEGIN_EVENT_TABLE(PanelTimeline, ToolPanel)
    EVT_PAINT(PanelTimeline::OnPaint)
    EVT_IDLE(PanelTimeline::OnIdle)
    EVT_KEY_DOWN(PanelTimeline::OnKeyDown)
    EVT_LEFT_DOWN(PanelTimeline::prv_OnPanelPress)
    EVT_RIGHT_DOWN(PanelTimeline::prv_OnPanelPress)
    EVT_LEFT_UP(PanelTimeline::prv_OnPanelRelease)
    EVT_RIGHT_UP(PanelTimeline::prv_OnPanelRelease)
    EVT_MOTION(PanelTimeline::prv_OnPanelMotion)
    EVT_ENTER_WINDOW(PanelTimeline::prv_OnPanelMotion)
    EVT_MOUSEWHEEL(PanelTimeline::prv_OnPanelWheel)
    EVT_LEAVE_WINDOW(PanelTimeline::prv_OnPanelLeave)
    EVT_MOUSE_CAPTURE_LOST(PanelTimeline::prv_OnPanelCaptureLost)
    EVT_TOGGLEBUTTON(zeq::timeline_id::kEventEditorToggle, PanelTimeline::OnEventEditorToggle)
    EVT_BUTTON(zeq::timeline_id::kPrimaryFocusList, PanelTimeline::OnFocus1)
    EVT_BUTTON(zeq::timeline_id::kSecondaryFocusList, PanelTimeline::OnFocus1)
    EVT_TOGGLEBUTTON(zeq::timeline_id::kPrimaryFocusToggle, PanelTimeline::OnPrimaryFocusToggle)
    EVT_TOGGLEBUTTON(zeq::timeline_id::kSecondaryFocusToggle, PanelTimeline::OnSecondaryFocusToggle)
    EVT_TOGGLEBUTTON(zeq::timeline_id::kSnapToCount, PanelTimeline::OnSnapToCount)
    EVT_TOGGLEBUTTON(zeq::timeline_id::kAdjustFollowingSets, PanelTimeline::OnAdjustFollowingSets)
    EVT_TOGGLEBUTTON(zeq::timeline_id::kMetronome, PanelTimeline::OnMetronome)
    EVT_TOGGLEBUTTON(zeq::timeline_id::kLockTimeline, PanelTimeline::OnLockTimeline)
    EVT_TOGGLEBUTTON(zeq::command_id::kLoopPlayback, PanelTimeline::OnLoopPlayback)
    EVT_TOGGLEBUTTON(zeq::command_id::kTortoiseSpeed, PanelTimeline::OnTortoiseSpeed)
    EVT_TOGGLEBUTTON(zeq::command_id::kHareSpeed, PanelTimeline::OnHareSpeed)
    EVT_SLIDER(wxID_ANY, PanelTimeline::OnVolume)
    EVT_LISTBOX(wxID_ANY, PanelTimeline::OnListBoxFocus)
wxEND_EVENT_TABLE()
// clang-format on

namespace panel_timeline
{
// The timeline the main window shows.
PanelTimeline* shown = nullptr;
// The panels alive, oldest first: the time model's hooks go back to the newest one left when the
// panel that holds them goes.
std::vector<PanelTimeline*> alive;

constexpr int kButtonWidth = 25;
const wxSize kButtonSize(kButtonWidth, PanelTimeline::kRowHeight);

// A missing or unreadable file gives an invalid bitmap, which callers test with IsOk, and
// wxLogNull keeps wxWidgets from reporting the failed load to the user. The names used here are
// relative, so they are looked up from the working folder.
wxBitmap LoadImage(const wxString& file)
{
    wxLogNull quiet;
    wxImage image;
    if (wxFileExists(file) && image.LoadFile(file, wxBITMAP_TYPE_ANY))
        return wxBitmap(image);
    return wxBitmap();
}

// A toggle that the panel sets itself: checked and repainted.
void Show(wxBitmapToggleButton* toggle, bool on)
{
    // SetValue sends no toggle event, so showing a state never runs the toggle's own handler
    // again.
    if (!toggle)
        return;
    toggle->SetValue(on);
    toggle->Refresh();
}
} // namespace panel_timeline

PanelTimeline::PanelTimeline(wxWindow* parent)
    : ToolPanel(parent, false, false), model(DrillSetListSingleton::Instance()->GetTimelineModel())
{
    panel_timeline::alive.push_back(this);
    // The order matters: the hooks go in before Reset, and the controls are built last, so
    // anything Reset asks of the panel is asked before a control has been built. prv_BuildControls
    // then reads the metronome flag from the model after its reset.
    model.SetHooks(this);
    model.Reset();
    prv_BuildControls();
}

PanelTimeline::~PanelTimeline()
{
    // The callback given to the gesture holder captures this panel, so the hold is dropped before
    // the panel goes.
    zeq::gestures::Release(&sashDrag);
    std::erase(panel_timeline::alive, this);
    if (panel_timeline::shown == this)
        panel_timeline::shown = nullptr;
    // The set list, and the time model with it, may be gone at shutdown.
    if (DrillSetListSingleton::ExistingInstance() == nullptr)
        return;
    model.ClearEventTallies();
    // Only the panel that holds the hooks passes them on. With panels A and then B alive,
    // destroying B gives the hooks back to A, while destroying A leaves them with B; the last
    // panel to go leaves none. This panel is already out of the list, so back() cannot return it.
    if (&model.GetHooks() == this)
        model.SetHooks(panel_timeline::alive.empty() ? nullptr : panel_timeline::alive.back());
}

PanelTimeline* PanelTimeline::GetShown()
{
    return panel_timeline::shown;
}

void PanelTimeline::SetShown(PanelTimeline* panel)
{
    panel_timeline::shown = panel;
}

int PanelTimeline::GetNextSetToRebuild() const
{
    return model.GetEventRows().GetNextSetToRebuild();
}

// ---- Construction ----

myToggleButton* PanelTimeline::CreateToggleButton(wxWindow* parent, int id, const wxString& tooltip,
                                                  const wxString& baseName, const wxSize& size)
{
    auto* toggle = new myToggleButton(parent, id, wxDefaultPosition, size, wxBORDER_NONE);
    // Each picture's name is the base name plus a suffix: bitmaps/EventTools/Loop gives
    // Loop_off.gif, Loop_on.gif, Loop_over.gif and Loop_disabled.gif. A state whose picture did
    // not load is left unset, except that the on picture stands in for a missing over picture
    // under the pointer.
    const wxBitmap off = panel_timeline::LoadImage(baseName + "_off.gif");
    const wxBitmap on = panel_timeline::LoadImage(baseName + "_on.gif");
    const wxBitmap over = panel_timeline::LoadImage(baseName + "_over.gif");
    const wxBitmap disabled = panel_timeline::LoadImage(baseName + "_disabled.gif");
    if (off.IsOk())
        toggle->SetBitmapLabel(off);
    // "_on" is the off toggle under the pointer; "_over" is the toggle on (and pressed), under the
    // pointer too.
    toggle->SetBitmapsUnderPointer(on, over.IsOk() ? over : on);
    if (over.IsOk())
        toggle->SetBitmapPressed(over);
    if (disabled.IsOk())
        toggle->SetBitmapDisabled(disabled);
    toggle->SetToolTip(tooltip);
    return toggle;
}

wxBitmapButton* PanelTimeline::prv_ImageButton(int id, const wxString& tooltip, const wxString& base,
                                               const wxString& hover)
{
    const wxBitmap off = panel_timeline::LoadImage(base + "_off.gif");
    // The button needs some bitmap to be built with, so a 1 by 1 one takes the place of a picture
    // that did not load.
    auto* button = new wxBitmapButton(this, id, off.IsOk() ? off : wxBitmap(1, 1), wxDefaultPosition,
                                      panel_timeline::kButtonSize, wxBORDER_NONE, wxDefaultValidator, "button");
    // The disabled state reuses the normal picture, so turning the button off during playback does
    // not change its look.
    if (off.IsOk())
        button->SetBitmapDisabled(off);
    // The hover picture's suffix differs between buttons, _click for some and _on for others, so
    // the caller passes it.
    const wxBitmap current = panel_timeline::LoadImage(base + hover + ".gif");
    if (current.IsOk())
        button->SetBitmapCurrent(current);
    const wxBitmap pressed = panel_timeline::LoadImage(base + "_over.gif");
    if (pressed.IsOk())
        button->SetBitmapPressed(pressed);
    button->SetToolTip(tooltip);
    return button;
}

void PanelTimeline::prv_BuildControls()
{
    using panel_timeline::kButtonSize;
    strip = new Timeline(this);
    stripSizer = new wxBoxSizer(wxVERTICAL);
    // With proportion 0 the strip fills the width but keeps its own height, which
    // prv_SetPaneHeight sets.
    stripSizer->Add(strip, 0, wxEXPAND);

    auto* playback = new wxBoxSizer(wxHORIZONTAL);
    firstSetButton = prv_ImageButton(zeq::command_id::kGoToStart, _("Go To Start (Ctrl-Home)"), "bitmaps/Playback/FristSet", "_click");
    previousSetButton = prv_ImageButton(zeq::command_id::kPreviousSet, _("Previous Set") + " (Ctrl+[)", "bitmaps/Playback/PrevSet", "_click");
    playToggle = new myToggleButton2State(this, zeq::command_id::kPlayRange, panel_timeline::LoadImage("bitmaps/Playback/PlayOff_off.gif"),
                                          wxDefaultPosition, wxSize(50, kRowHeight), wxBORDER_NONE,
                                          wxDefaultValidator, "toggleButton2State");
    myToggleButton2State::SetBitmapNames(playToggle, "bitmaps/Playback/PlayOff", "bitmaps/Playback/PlayOn");
    // The value is the reverse of playing: true means stopped, as in ShowPlaying.
    playToggle->SetValue(true);
    playToggle->SetToolTip(_("Play"));
    nextSetButton = prv_ImageButton(zeq::command_id::kNextSet, _("Next Set") + " (Ctrl+])", "bitmaps/Playback/NextSet", "_click");
    lastSetButton = prv_ImageButton(zeq::command_id::kGoToEnd, _("Go To End (Ctrl-End)"), "bitmaps/Playback/LastSet", "_click");
    for (wxWindow* control : std::initializer_list<wxWindow*> {firstSetButton, previousSetButton, playToggle,
                                                               nextSetButton, lastSetButton})
        playback->Add(control, 0);

    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    tortoiseToggle = CreateToggleButton(this, zeq::command_id::kTortoiseSpeed, _("Tortoise Speed"), "bitmaps/EventTools/Turtle", kButtonSize);
    hareToggle = CreateToggleButton(this, zeq::command_id::kHareSpeed, _("Hare Speed"), "bitmaps/EventTools/Bunny", kButtonSize);
    loopToggle = CreateToggleButton(this, zeq::command_id::kLoopPlayback, _("Loop Playback"), "bitmaps/EventTools/Loop", kButtonSize);
    adjustFollowingToggle = CreateToggleButton(this, zeq::timeline_id::kAdjustFollowingSets, _("Adjust all Following Sets"),
                                               "bitmaps/EventTools/AllignFollowing", kButtonSize);
    // IsAdjustFollowingOn reads the setting straight from this toggle, so the value given here is
    // the working default.
    adjustFollowingToggle->SetValue(true);
    snapToggle = CreateToggleButton(this, zeq::timeline_id::kSnapToCount, _("Snap to Count Toggle"), "bitmaps/EventTools/Snap", kButtonSize);
    lockToggle = CreateToggleButton(this, zeq::timeline_id::kLockTimeline, _("Lock Timeline"), "bitmaps/EventTools/LockSets", kButtonSize);
    lockToggle->SetValue(true);
    for (wxWindow* control : std::initializer_list<wxWindow*> {tortoiseToggle, hareToggle, loopToggle,
                                                               adjustFollowingToggle, snapToggle, lockToggle})
        row1->Add(control, 0);

    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    prependButton = prv_ImageButton(zeq::command_id::kPrependSet, _("Prepend a Set"), "bitmaps/EventTools/Prepend", "_on");
    insertSubsetButton = prv_ImageButton(zeq::command_id::kInsertSubset, _("Create a Subset"), "bitmaps/EventTools/InsertSub", "_click");
    addSetButton = prv_ImageButton(zeq::command_id::kAddSet, _("Add a New Set"), "bitmaps/EventTools/AddSet", "_on");
    deleteButton = prv_ImageButton(zeq::command_id::kDeleteSet, _("Delete Set or Subset"), "bitmaps/EventTools/DeleteSet", "_click");
    auto* zoom = new ZoomButton(this);
    const wxBitmap zoomOff = panel_timeline::LoadImage("bitmaps/EventTools/Zoom_off.gif");
    if (zoomOff.IsOk())
    {
        zoom->SetBitmapLabel(zoomOff);
        zoom->SetBitmapDisabled(zoomOff);
    }
    const wxBitmap zoomHover = panel_timeline::LoadImage("bitmaps/EventTools/Zoom_click.gif");
    if (zoomHover.IsOk())
        zoom->SetBitmapCurrent(zoomHover);
    const wxBitmap zoomPressed = panel_timeline::LoadImage("bitmaps/EventTools/Zoom_over.gif");
    if (zoomPressed.IsOk())
        zoom->SetBitmapPressed(zoomPressed);
    zoom->SetToolTip(_("L Zoom in, R Zoom out"));
    // This toggle, like the metronome and secondary focus toggles below, is not kept in a member;
    // ShowPlaybackFlags finds it again by its id through GetToggle.
    myToggleButton* primary =
        CreateToggleButton(this, zeq::timeline_id::kPrimaryFocusToggle, _("Primary Focus Toggle"), "bitmaps/EventTools/Primary", kButtonSize);
    primary->SetValue(true);
    for (wxWindow* control : std::initializer_list<wxWindow*> {prependButton, insertSubsetButton, addSetButton,
                                                               deleteButton, zoom, primary})
        row2->Add(control, 0);

    auto* row3 = new wxBoxSizer(wxHORIZONTAL);
    eventEditorToggle = new myToggleButton2State(
        this, zeq::timeline_id::kEventEditorToggle, panel_timeline::LoadImage("bitmaps/EventTools/EventClose_off.gif"), wxDefaultPosition,
        kButtonSize, wxBORDER_NONE, wxDefaultValidator, "toggleButton2State");
    myToggleButton2State::SetBitmapNames(eventEditorToggle, "bitmaps/EventTools/EventClose",
                                         "bitmaps/EventTools/EventOpen");
    // The value is reversed here too: true means the editor is closed, and IsEventEditorExpanded
    // returns its opposite.
    eventEditorToggle->SetValue(true);
    eventEditorToggle->SetToolTip(_("Expand for Event Editor"));
    myToggleButton* metronome =
        CreateToggleButton(this, zeq::timeline_id::kMetronome, _("Enable Metronome"), "bitmaps/EventTools/Metro", kButtonSize);
    metronome->SetValue(model.IsMetronomeOn());
    const wxBitmap left = panel_timeline::LoadImage("bitmaps/EventTools/VolLeft.gif");
    const wxBitmap right = panel_timeline::LoadImage("bitmaps/EventTools/VolRight.gif");
    auto* volumeLeft = new wxStaticBitmap(this, wxID_ANY, left.IsOk() ? left : wxBitmap(1, 1), wxDefaultPosition,
                                          wxDefaultSize, 0, "staticBitmap");
    auto* volume = new mySkinSliderHorz(this, wxID_ANY, 100, 100, wxDefaultPosition, wxSize(69, kRowHeight),
                                        wxBORDER_NONE, _("SliderVolume"));
    auto* volumeRight = new wxStaticBitmap(this, wxID_ANY, right.IsOk() ? right : wxBitmap(1, 1),
                                           wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    myToggleButton* secondary =
        CreateToggleButton(this, zeq::timeline_id::kSecondaryFocusToggle, _("Secondary Focus Toggle"), "bitmaps/EventTools/Secondary", kButtonSize);
    secondary->SetValue(true);
    for (wxWindow* control : std::initializer_list<wxWindow*> {eventEditorToggle, metronome, volumeLeft, volume,
                                                               volumeRight, secondary})
        row3->Add(control, 0);

    auto* tools = new wxBoxSizer(wxVERTICAL);
    tools->Add(row1, 0);
    tools->Add(row2, 0);
    tools->Add(row3, 0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(playback, 0, wxEXPAND);
    column->Add(tools, 0, wxEXPAND);
    column->AddSpacer(4);
    const wxString labels[] = {_("Upper Body Facings"), _("Equipment Change"), _("Equipment Texture"),
                               _("Instrument Events"),  _("Marching Technique"), _("Uniform Change"),
                               _("Lower Body Facing"),  _("Lower Body Pose")};
    for (const wxString& text : labels)
    {
        // The vector is empty only on the first pass, so just the first label gets
        // wxST_NO_AUTORESIZE.
        const long style = wxALIGN_RIGHT | (rowLabels.empty() ? wxST_NO_AUTORESIZE : 0);
        auto* label = new myStaticText(this, wxID_ANY, text, wxDefaultPosition, wxSize(100, kRowHeight), style);
        rowLabels.push_back(label);
        column->Add(label, 0, wxALIGN_RIGHT);
    }

    auto* panelSizer = new wxBoxSizer(wxHORIZONTAL);
    panelSizer->Add(column, 0);
    panelSizer->Add(stripSizer, 1, wxEXPAND);
    mainSizer->Add(panelSizer, 1, wxEXPAND);
    Layout();
    // This has to follow the creation of the buttons, because prv_PlaybackControls copies their
    // pointers and they are used here without a null test. Binding on each control makes the
    // handler run before the update event travels up to the main window.
    for (wxWindow* control : prv_PlaybackControls())
        control->Bind(wxEVT_UPDATE_UI, &PanelTimeline::prv_OnUpdatePlaybackControl, this);
}

myToggleButton* PanelTimeline::GetToggle(int id) const
{
    // Searches the panel's children by id; an id that is absent or belongs to another kind of
    // window gives null, which Show accepts.
    return dynamic_cast<myToggleButton*>(FindWindow(id));
}

bool PanelTimeline::IsEventEditorExpanded() const
{
    return eventEditorToggle && !eventEditorToggle->GetValue();
}

bool PanelTimeline::IsAdjustFollowingOn() const
{
    return adjustFollowingToggle && adjustFollowingToggle->GetValue();
}

// ---- Painting and idle time ----

void PanelTimeline::OnPaint(wxPaintEvent&)
{
    // The paint DC is made before the early return, because a paint handler that makes none leaves
    // the area invalid on some platforms and is then called again and again.
    wxPaintDC dc(this);
    const wxBitmap& faded = GetFadedStrip();
    if (!faded.IsOk())
        return;
    // The strip's first row, stretched over the left column below the playback row.
    const wxBitmap row = faded.GetSubBitmap(wxRect(0, 0, std::min(faded.GetWidth(), kWidth), 1));
    const int height = GetClientSize().y;
    for (int y = 45; y <= height; ++y)
        dc.DrawBitmap(row, 0, y);
}

void PanelTimeline::OnIdle(wxIdleEvent& event)
{
    PerformanceEventRows& rows = model.GetEventRows();
    // While the editor is closed nothing is tallied and the stale mark stays, so the rebuild takes
    // place once the editor is opened.
    if (!IsEventEditorExpanded() || !strip || !rows.IsStale())
        return;
    // Each idle event tallies one set, which keeps the window responsive. With 3 sets and no
    // rubber band, a pass starting at 1 tallies sets 1, 2 and 3; the fourth event finds next at 4,
    // clears the stale mark and puts the counter back to 1.
    const int next = rows.GetNextSetToRebuild();
    const int sets = DrillSetListSingleton::Instance()->GetNumberOfSets();
    if (next > sets && !strip->IsBandActive())
    {
        rows.SetStale(false);
        rows.SetNextSetToRebuild(1);
        return;
    }
    model.CalculateEventTalliesForSet(next, true);
    rows.SetNextSetToRebuild(next + 1);
    strip->Refresh(false);
    // The loop sends idle events only after other events: without asking for more, the pass would
    // wait for the user's next input. While a rubber band holds the pass past the last set, the
    // band's own motion drives it.
    if (next + 1 <= sets || !strip->IsBandActive())
        event.RequestMore();
}

void PanelTimeline::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

// ---- Toggles ----

void PanelTimeline::prv_ReleaseFocus(wxCommandEvent& event)
{
    // A toggle that kept the focus after a click would take the next press of the space bar as a
    // click on itself. The focus therefore moves to the window that holds this panel, but only if
    // the toggle has it.
    auto* toggle = dynamic_cast<wxBitmapToggleButton*>(event.GetEventObject());
    if (toggle && wxWindow::FindFocus() == toggle && toggle->GetGrandParent())
        toggle->GetGrandParent()->SetFocus();
}

void PanelTimeline::OnTortoiseSpeed(wxCommandEvent& event)
{
    // A press turns the tortoise on unless it is the speed now, whatever the toggle showed.
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    const bool on = roster->GetSpeedMode() != 1;
    roster->SetPlaybackSpeedMode(on ? 1 : 0);
    // ShowSpeedToggles counts differently from the performer list: the list uses 1 for tortoise, 2
    // for hare and 0 for neither, while the toggles use 0, 1 and 2 for the same three.
    ShowSpeedToggles(on ? 0 : 2);
    prv_ReleaseFocus(event);
}

void PanelTimeline::OnHareSpeed(wxCommandEvent& event)
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // Pressing the hare while the tortoise is on goes from mode 1 straight to mode 2, and
    // ShowSpeedToggles(1) then clears the tortoise; a second press returns to 0 and clears both.
    const bool on = roster->GetSpeedMode() != 2;
    roster->SetPlaybackSpeedMode(on ? 2 : 0);
    ShowSpeedToggles(on ? 1 : 2);
    prv_ReleaseFocus(event);
}

void PanelTimeline::OnLoopPlayback(wxCommandEvent& event)
{
    // The new state is the reverse of the model's flag, not the toggle's value, which the click
    // has already flipped.
    SetLoopPlayback(!model.IsLoopPlaybackOn());
    prv_ReleaseFocus(event);
}

void PanelTimeline::OnAdjustFollowingSets(wxCommandEvent& event)
{
    // Nothing is stored here, since the toggle's own value is the setting.
    prv_ReleaseFocus(event);
}

void PanelTimeline::OnSnapToCount(wxCommandEvent& event)
{
    const bool snap = !model.IsSnapToCount();
    model.SetSnapToCount(snap);
    if (adjustFollowingToggle)
    {
        // Snapped drags move the later sets along: the adjustment is forced on while snapping.
        if (snap)
            panel_timeline::Show(adjustFollowingToggle, true);
        // Turning snapping off makes the toggle usable again but leaves it checked, whatever it
        // showed before snapping began.
        adjustFollowingToggle->Enable(!snap);
    }
    panel_timeline::Show(snapToggle, snap);
    prv_ReleaseFocus(event);
}

void PanelTimeline::OnLockTimeline(wxCommandEvent& event)
{
    // The argument is the wanted lock state: an unlocked timeline passes true and becomes locked,
    // and a locked one passes false.
    SetTimelineLock(model.IsTimelineUnlocked());
    prv_ReleaseFocus(event);
}

void PanelTimeline::OnMetronome(wxCommandEvent& event)
{
    const bool on = !model.IsMetronomeOn();
    model.SetMetronomeOn(on);
    panel_timeline::Show(GetToggle(zeq::timeline_id::kMetronome), on);
    prv_ReleaseFocus(event);
}

void PanelTimeline::OnPrimaryFocusToggle(wxCommandEvent& event)
{
    // Index 0 is the primary focus and 1 the secondary, here and in ShowPlaybackFlags. The drill
    // view is redrawn at once if there is a main window.
    model.SetFocusOn(0, !model.IsFocusOn(0));
    if (MainWindowServices* mainWindow = MainWindowServices::Get())
        mainWindow->RefreshDrillView();
    prv_ReleaseFocus(event);
}

void PanelTimeline::OnSecondaryFocusToggle(wxCommandEvent& event)
{
    model.SetFocusOn(1, !model.IsFocusOn(1));
    if (MainWindowServices* mainWindow = MainWindowServices::Get())
        mainWindow->RefreshDrillView();
    prv_ReleaseFocus(event);
}

void PanelTimeline::OnEventEditorToggle(wxCommandEvent&)
{
    // The click has already changed the toggle's value when this runs, so the test gives the new
    // state.
    const int height = IsEventEditorExpanded() ? kExpandedHeight : kCollapsedHeight;
    prv_SetPaneHeight(height);
    if (IsEventEditorExpanded())
        Refresh(false);
}

void PanelTimeline::prv_SetPaneHeight(int height)
{
    // SetInitialSize also sets the strip's minimum size, so the sizers keep to the new height. The
    // width of -1 leaves that side to the strip's best size.
    if (strip)
        strip->SetInitialSize(wxSize(-1, height));
    MainWindowServices* mainWindow = MainWindowServices::Get();
    // The main window is asked to resize the docked pane; without one, or when it declines, the
    // panel lays itself out again.
    if (!mainWindow || !mainWindow->SetDockedPaneHeight(this, height))
        Layout();
}

// ---- The sash on the pane's top rows ----

int PanelTimeline::SashHeight(int startHeight, int rise)
{
    constexpr int kRows = (kExpandedHeight - kCollapsedHeight) / kRowHeight;
    // With a row height of 18, say, 26 pixels above the collapsed height give (26 + 9) / 18 = 1
    // row and 27 give 2. Anything at or below the collapsed height gives 0 rows, and the result
    // never passes the expanded height.
    const int wanted = startHeight + rise - kCollapsedHeight;
    // The nearest whole row, halves rounded up.
    const int rows = wanted <= 0 ? 0 : (wanted + kRowHeight / 2) / kRowHeight;
    return kCollapsedHeight + std::min(rows, kRows) * kRowHeight;
}

void PanelTimeline::prv_OnPanelPress(wxMouseEvent& event)
{
    // Right presses arrive here as well, but only a left press on the top kSashRows rows starts a
    // drag. A press made while a drag runs neither starts another nor moves the focus.
    if (event.LeftDown() && event.GetY() < kSashRows && !sashDrag)
    {
        // A command that comes before the release (a key, a menu item) ends the drag first, where
        // the last move left the pane.
        zeq::gestures::Begin(sashDrag, [this] { prv_EndSashDrag(); });
        // The press's own row: the pane stands where it stood when the press was made.
        sashPressY = ClientToScreen(event.GetPosition()).y;
        // Each move is measured from this height and the pressed row, not from the move before, so
        // rounding to whole rows does not add up over a long drag.
        sashPressHeight = GetSize().y;
        prv_ShowSashCursor(true);
        if (!HasCapture())
            CaptureMouse();
        return;
    }
    // Elsewhere the press takes the keyboard, as a tool panel's does; the content stays where the
    // layout put it.
    if (!sashDrag)
        SetFocus();
}

void PanelTimeline::prv_OnPanelRelease(wxMouseEvent& event)
{
    // The handler is also bound to the right button, whose release must not end a left drag.
    if (!sashDrag || !event.LeftUp())
        return;
    // The last position is applied before the drag ends, so the pane stops where the button was
    // let go even if no move came just before.
    prv_FollowSash();
    prv_EndSashDrag();
}

void PanelTimeline::prv_OnPanelMotion(wxMouseEvent& event)
{
    if (!sashDrag)
    {
        // The sash cursor appears only with no button held, so a drag that began elsewhere and
        // crosses the top rows does not show it.
        prv_ShowSashCursor(event.GetY() < kSashRows && !event.ButtonIsDown(wxMOUSE_BTN_ANY));
        return;
    }
    // A drag whose capture went (the keyboard focus moved meanwhile) ends at the next move. A move
    // made before the release was handled goes on with the drag, which the release then ends.
    if (!HasCapture() || !event.LeftIsDown())
    {
        prv_EndSashDrag();
        return;
    }
    prv_FollowSash();
}

// The event is not skipped, so a turn of the wheel over the panel goes to no further handler.
void PanelTimeline::prv_OnPanelWheel(wxMouseEvent&)
{
}

void PanelTimeline::prv_OnPanelLeave(wxMouseEvent&)
{
    // During a drag the pane moves in whole rows and the pointer can leave it, so the cursor is
    // kept until the drag ends.
    if (!sashDrag)
        prv_ShowSashCursor(false);
}

void PanelTimeline::prv_OnPanelCaptureLost(wxMouseCaptureLostEvent&)
{
    // wxWidgets requires a window that captures the mouse to handle this event. The capture is
    // already gone, which is why prv_EndSashDrag tests HasCapture before releasing it.
    prv_EndSashDrag();
}

void PanelTimeline::prv_FollowSash()
{
    // The pointer's row now rather than the event's: the pane moves as it grows, and the moves
    // queued meanwhile tell the pointer's place from where the pane stood when they were made.
    const int height = SashHeight(sashPressHeight, sashPressY - wxGetMousePosition().y);
    // Moves within the same row end here, without a new layout for each mouse event.
    if (height == GetSize().y)
        return;
    const bool expanded = height > kCollapsedHeight;
    // Any height above the collapsed one counts as open, and the reversed toggle is set to match.
    // SetValue sends no event, so OnEventEditorToggle does not run and jump the pane to its full
    // height.
    if (eventEditorToggle)
        eventEditorToggle->SetValue(!expanded);
    prv_SetPaneHeight(height);
    if (expanded)
        Refresh(false);
}

// A release, a move without the capture or the left button, a lost capture and a command that
// interrupts the drag all end it here.
void PanelTimeline::prv_EndSashDrag()
{
    zeq::gestures::Finish(sashDrag);
    if (HasCapture())
        ReleaseMouse();
    prv_ShowSashCursor(false);
}

void PanelTimeline::prv_ShowSashCursor(bool shown)
{
    // Motion events call this constantly; the cursor is set only when its state changes.
    if (shown == sashCursorShown)
        return;
    sashCursorShown = shown;
    SetCursor(shown ? wxCursor(wxCURSOR_SIZENS) : wxNullCursor);
}

void PanelTimeline::OnVolume(wxCommandEvent& event)
{
    // The slider's position is divided by 100, so 35 is passed on as 0.35.
    DrillMediaCtrl::Instance()->SetVolume(event.GetInt() / 100.0);
}

// ---- The performer-focus pop-up ----

void PanelTimeline::EndEditsForPlayback()
{
    // Ends a left drag on the strip and closes an open focus pop-up, so neither a later release
    // nor a choice from the list can change the timeline once playback runs.
    if (strip)
        strip->EndLeftGesture();
    if (focusPopup)
        focusPopup->Close();
}

void PanelTimeline::OnFocus1(wxCommandEvent& event)
{
    auto* focus = static_cast<PerformerFocus*>(event.GetClientData());
    wxPoint position = strip ? strip->ClientToScreen(wxPoint(focus ? focus->GetListBoxX() : 0, 54)) : wxPoint();
    // Raises the frame by its own height, so it opens upwards: with the strip's top at row 700 it
    // covers rows 554 to 754.
    position.y -= 200;
    auto* popup = new wxMiniFrame(this, wxID_ANY, wxString(), position, wxSize(150, 200), wxSTAY_ON_TOP, "frame");
    focusPopup = popup;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // The list takes the id of the button that opened it, and OnListBoxFocus passes that id on to
    // tell the primary list from the secondary.
    auto* list = new MyListBox(popup, event.GetId(), wxDefaultPosition, wxSize(148, 198));
    list->SetClientData(focus ? focus->GetOwner() : nullptr);

    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    // The subset groups join the performer groups only while the names are read;
    // RemoveSubsetGroups below takes them out again.
    performers->AddSubsetGroups();
    Groups& groups = performers->GetPerformerGroups();
    for (int i = groups.GetNumberOfGroups() - 1; i >= 0; --i)
    {
        Group* group = groups.GetGroupAt(i);
        if (group && group->GetName() != "COPY")
            list->Append(wxString::FromUTF8(group->GetName()));
    }
    performers->RemoveSubsetGroups();
    // These groups belong to this method, which deletes them once their names have been copied
    // into the list.
    if (Groups* instruments = performers->CreateInstrumentGroups())
    {
        for (int i = instruments->GetNumberOfGroups() - 1; i >= 0; --i)
        {
            if (Group* group = instruments->GetGroupAt(i))
                list->Append(wxString::FromUTF8(group->GetName()));
        }
        delete instruments;
    }
    list->Append("None");

    sizer->Add(list, 1, wxEXPAND);
    popup->SetSizer(sizer);
    popup->Show();
    ZLOG_STATUS("PanelTimeline::OnFocus1", "PanelTimeline::OnFocus1 SetFocus()");
    list->SetFocus();
}

void PanelTimeline::OnListBoxFocus(wxCommandEvent& event)
{
    auto* list = dynamic_cast<MyListBox*>(event.GetEventObject());
    if (!list)
        return;
    // The list carries the focus's owner. When the button's event brought no focus the pointer is
    // null, and the choice sets nothing.
    if (auto* subset = static_cast<Subset*>(list->GetClientData()))
        subset->GetPerformerFocus().SetFocus(event.GetId(), event.GetString());
    // The choice is passed to the list as a loss of focus, so both ways of closing the pop-up
    // share one path.
    wxFocusEvent lost(wxEVT_KILL_FOCUS, list->GetId());
    list->OnKillFocus(lost);
    ZLOG_STATUS("PanelTimeline::OnListBoxFocus", "PanelTimeline::OnListBoxFocus SetFocus()");
    SetFocus();
    RefreshCurrentPosition();
}

// ---- The music player ----

bool PanelTimeline::LoadMusic(const wxString& path)
{
    // A failed load still replaces the stored path, so GetMusicPath then returns the file that was
    // tried.
    return DrillMediaCtrl::Instance()->Load(path);
}

void PanelTimeline::UnloadMusic()
{
    DrillMediaCtrl::Unload();
}

bool PanelTimeline::IsMusicLoaded()
{
    return DrillMediaCtrl::Instance()->IsLoaded();
}

wxString PanelTimeline::GetMusicPath()
{
    return DrillMediaCtrl::Instance()->GetPath();
}

// ---- The strip ----

void PanelTimeline::RepaintStrip()
{
    if (!strip || !strip->GetHandle())
        return;
    // Refresh only marks the strip; Update paints it before this returns, without waiting for the
    // event loop.
    strip->Refresh(false);
    strip->Update();
}

void PanelTimeline::RepaintPlayHeadBand()
{
    // Marks only rows 18 to 35 across the strip's full width, which is cheaper than repainting all
    // of it. The painting itself waits for the next paint event.
    if (strip && strip->GetHandle())
        strip->RefreshRect(wxRect(0, 18, strip->GetClientSize().x, 18), false);
}

int PanelTimeline::GetStripWidth()
{
    return strip && strip->GetHandle() ? strip->GetClientSize().x : 0;
}

int PanelTimeline::GetPanelWidth()
{
    return GetHandle() ? GetSize().x : 0;
}

bool PanelTimeline::IsStripPanning()
{
    // The capture alone does not prove a pan, since a left gesture may hold it too, so the right
    // button is tested as well.
    return strip && strip->HasCapture() && wxGetMouseState().RightIsDown();
}

// ---- The controls ----

void PanelTimeline::ShowTimelineLock(bool locked)
{
    panel_timeline::Show(lockToggle, locked);
}

void PanelTimeline::ShowLoopPlayback(bool on)
{
    panel_timeline::Show(loopToggle, on);
}

void PanelTimeline::ShowPlaybackFlags()
{
    using panel_timeline::Show;
    Show(loopToggle, model.IsLoopPlaybackOn());
    Show(GetToggle(zeq::timeline_id::kMetronome), model.IsMetronomeOn());
    Show(lockToggle, !model.IsTimelineUnlocked());
    Show(GetToggle(zeq::timeline_id::kPrimaryFocusToggle), model.IsFocusOn(0));
    Show(GetToggle(zeq::timeline_id::kSecondaryFocusToggle), model.IsFocusOn(1));
    const bool snap = model.IsSnapToCount();
    Show(snapToggle, snap);
    if (adjustFollowingToggle)
    {
        // Snapped drags move the later sets along: the adjustment is held on while snapping.
        if (snap)
            Show(adjustFollowingToggle, true);
        // While the drill plays, EnablePlaybackControls has turned this toggle off, and it must
        // not come back on here.
        if (!PerformerListSingleton::Instance()->IsPlaying())
            adjustFollowingToggle->Enable(!snap);
    }
    const int speed = PerformerListSingleton::Instance()->GetSpeedMode();
    // Translates the performer list's speed into the toggles' numbers: 1 becomes 0, 2 becomes 1
    // and anything else becomes 2, which leaves both toggles off.
    ShowSpeedToggles(speed == 1 ? 0 : speed == 2 ? 1 : 2);
}

void PanelTimeline::ShowSpeedToggles(int mode)
{
    panel_timeline::Show(tortoiseToggle, mode == 0);
    panel_timeline::Show(hareToggle, mode == 1);
}

void PanelTimeline::ShowPlaying(bool playing)
{
    if (playToggle)
        playToggle->SetValue(!playing);
}

std::vector<wxWindow*> PanelTimeline::prv_PlaybackControls() const
{
    // One list serves both EnablePlaybackControls and the update handlers, so a control added here
    // is covered by both. The play, loop and metronome toggles are not in it and are not turned
    // off during playback.
    return {firstSetButton, lastSetButton, nextSetButton, previousSetButton, tortoiseToggle, hareToggle,
            adjustFollowingToggle, snapToggle, lockToggle, addSetButton, insertSubsetButton, prependButton,
            deleteButton};
}

void PanelTimeline::EnablePlaybackControls(bool enable)
{
    const std::vector<wxWindow*> controls = prv_PlaybackControls();
    // A control that is turned off with the keyboard focus on it leaves the main window with no
    // window for the keys, the space bar that stops playback among them: the strip takes the focus.
    if (wxWindow* focus = wxWindow::FindFocus();
        !enable && strip && focus && std::find(controls.begin(), controls.end(), focus) != controls.end())
        strip->SetFocus();
    for (wxWindow* control : controls)
    {
        if (control)
            control->Enable(enable);
    }
    // Snapped drags move the later sets along: the adjustment stays forced on while snapping.
    if (adjustFollowingToggle && enable && model.IsSnapToCount())
        adjustFollowingToggle->Enable(false);
}

void PanelTimeline::prv_OnUpdatePlaybackControl(wxUpdateUIEvent& event)
{
    // While the drill plays the control stays off, whatever the main window's rule for its command
    // would say (the set buttons and Next and Previous Set carry the commands' ids).
    if (PerformerListSingleton::Instance()->IsPlaying())
        event.Enable(false);
    else
        event.Skip();
}

// ---- The sync-to-music dialog ----

void PanelTimeline::SyncMusic()
{
    if (!DrillMediaCtrl::Instance()->IsLoaded())
        return;
    // The dialog changes the set times directly, so the state must be captured before it opens.
    // Its own undo steps end with it, and CommitSync replaces them with a single entry in the main
    // history.
    const UASyncMusic::State before = UASyncMusic::Capture(model);
    DialogSyncMusic dialog(this, wxID_ANY, _("Record Set Locations"), wxDefaultPosition, wxSize(1200, 250),
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialogBox");
    dialog.CentreOnParent(wxBOTH);
    dialog.ShowModal();
    CommitSync(before);
}

void PanelTimeline::CommitSync(const UASyncMusic::State& before)
{
    UASyncMusic::State after = UASyncMusic::Capture(model);
    // Closing the dialog without a net change, for instance after undoing each step in it, adds no
    // undo entry.
    if (after == before)
        return;
    UndoSingleton::Instance()->AddUndo(new UASyncMusic(&model, before, std::move(after)));
}
