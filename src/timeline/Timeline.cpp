/*
 * Paints the timeline strip through an off-screen buffer and turns mouse, wheel and key input into
 * changes of the panel's model. A left press chooses by zone what the gesture does and records it
 * as a drag mode, an open band or a pending undo action. Moves then go through prv_LeftDragTo, and
 * a release, an interrupting command or a lost capture leads to prv_EndLeftDrag, which settles the
 * result. Left, right and middle gestures each have a live flag but share one mouse capture. While
 * the drill plays, left gestures and deletion are blocked, but panning and zooming still work.
 */
#include "timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "foundation/HeldGestures.h"
#include "foundation/RefusedInput.h"
#include "foundation/ToolModeIds.h"
#include "timeline/TimelineIds.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "ensemble/PerformanceEventRect.h"
#include "ensemble/PerformanceEventTally.h"
#include "ensemble/PerformerListSingleton.h"
#include "platform/KeyState.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "view/FieldViewHost.h"
#include "view/MainWindowServices.h"
#include "view/FieldViewTools.h"
#include "timeline/PanelTimeline.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAMoveSubset.h"
#include "undo/UndoSingleton.h"

// clang-format off
wxBEGIN_EVENT_TABLE(Timeline, wxPanel)
    EVT_ERASE_BACKGROUND(Timeline::OnEraseBackground)
    EVT_LEFT_DOWN(Timeline::LeftMouseDown)
    EVT_LEFT_DCLICK(Timeline::OnLeftDoubleClick)
    EVT_LEFT_UP(Timeline::OnLeftUp)
    EVT_RIGHT_DOWN(Timeline::RightMouseDown)
    EVT_RIGHT_UP(Timeline::OnRightUp)
    EVT_MIDDLE_DOWN(Timeline::MiddleMouseDown)
    EVT_MIDDLE_UP(Timeline::OnMiddleUp)
    EVT_MOTION(Timeline::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(Timeline::OnCaptureLost)
    EVT_MOUSEWHEEL(Timeline::OnMouseWheel)
    EVT_PAINT(Timeline::OnPaint)
    EVT_KILL_FOCUS(Timeline::OnKillFocus)
    EVT_SIZE(Timeline::OnSize)
    EVT_MENU(zeq::timeline_id::kSelectPerformers, Timeline::OnSelectPerformers)
    EVT_MENU(zeq::timeline_id::kOpenTool, Timeline::OnOpenTool)
    EVT_MENU(zeq::timeline_id::kDeleteEvents, Timeline::OnDeleteEvents)
    EVT_KEY_DOWN(Timeline::OnKeyDown)
    EVT_TIMER(zeq::timeline_id::kPopupTimer, Timeline::OnPopupTimer)
wxEND_EVENT_TABLE()
// clang-format on

bool Timeline::contextMenuShown = true;

namespace timeline_strip
{
constexpr int kSetPropertiesTool = zeq::tool_id::kSetPropertiesTool;
// The window id by which a scrub finds the view it updates.
constexpr int kMainViewId = 208;

// A missing or unreadable file gives an invalid bitmap and no error, so users of the result test
// IsOk before drawing.
wxBitmap LoadGif(const char* file)
{
    // Holds back wxWidgets' own log messages until the function returns, so a bad image raises no
    // message box.
    wxLogNull quiet;
    wxBitmap bitmap;
    if (wxFileExists(file))
        bitmap.LoadFile(file, wxBITMAP_TYPE_GIF);
    return bitmap;
}

bool IsPlaying()
{
    return PerformerListSingleton::Instance()->IsPlaying();
}

// The row images, loaded once for the strip and the sync dialog.
struct RowImages
{
    wxBitmap light = LoadGif("bitmaps/Timeline/LightRow.gif");
    wxBitmap dark = LoadGif("bitmaps/Timeline/DarkRow.gif");
    wxBitmap time = LoadGif("bitmaps/Timeline/TimeRow.gif");
    wxBitmap fade = LoadGif("bitmaps/Timeline/MediaFade.gif");
};

const RowImages& Images()
{
    // Built on the first call and not at program start, because bitmaps need a running wxWidgets
    // application. The first Timeline constructed triggers it.
    static const RowImages images;
    return images;
}

// Tiles the image across the width at y (or fills a row of that height in the colour when the image
// is missing).
void TileRow(wxDC& dc, const wxBitmap& image, int width, int y, int height, const wxColour& fallback)
{
    // The width test matters as much as IsOk: a width of 0 would keep the loop from advancing.
    if (image.IsOk() && image.GetWidth() > 0)
    {
        for (int x = 0; x < width; x += image.GetWidth())
            dc.DrawBitmap(image, x, y);
        return;
    }
    // Without a pen the rectangle has no outline. The pen stays changed afterwards, so callers
    // must set their own before drawing lines.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(fallback));
    dc.DrawRectangle(0, y, width, height);
}
} // namespace timeline_strip

Timeline::Timeline(PanelTimeline* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
              wxSUNKEN_BORDER | wxCLIP_CHILDREN | wxTAB_TRAVERSAL | wxWANTS_CHARS, "PanelTimeline"),
      panel(parent)
{
    // Tells wxWidgets that the paint handler covers the whole client area, as the buffered OnPaint
    // does, so no background is erased first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetInitialSize(wxSize(400, kInitialHeight));
    SetMinSize(wxSize(400, kInitialHeight));
    const timeline_strip::RowImages& images = timeline_strip::Images();
    lightRow = images.light;
    darkRow = images.dark;
    timeRow = images.time;
    mediaFade = images.fade;
    // One menu serves the window's whole life; RightMouseDown sets the state of its delete item
    // just before showing it.
    contextMenu = std::make_unique<wxMenu>();
    contextMenu->Append(zeq::timeline_id::kSelectPerformers, _("Select Performers\tCtrl-z"), _("Select the Performers Affected by this event"));
    contextMenu->Append(zeq::timeline_id::kOpenTool, _("Open Tool\tCtrl-y"), _("Open this Tool at this Count"));
    contextMenu->Append(zeq::timeline_id::kDeleteEvents, _("Delete Events\tCtrl-d"), _("Delete selected events."));
}

Timeline::~Timeline()
{
    // The callbacks given to Begin hold a pointer to this window, so all three gestures are given
    // up before it goes.
    zeq::gestures::Release(&leftDragLive);
    zeq::gestures::Release(&panLive);
    zeq::gestures::Release(&middleLive);
    // A window must not be destroyed while it still holds the mouse capture.
    prv_ReleaseCapture();
    if (popup)
        popup->Destroy();
}

// Each bound belongs to the zone below it: y equal to kPrimaryFocusRowY is already zone 1. Zone 0
// is the ruler and flags, 1 and 2 the focus rows, 3 the event rows; a negative y, reached by a
// captured pointer, counts as 0.
int Timeline::ZoneOf(int y)
{
    if (y < kPrimaryFocusRowY)
        return 0;
    if (y < kSecondaryFocusRowY)
        return 1;
    if (y < kEventRowsY)
        return 2;
    return 3;
}

// ---- Drawing ----

wxBitmap Timeline::BuildBackground(int width, int height)
{
    const timeline_strip::RowImages& images = timeline_strip::Images();
    // A bitmap needs a positive size, so an empty client area still gets one pixel.
    wxBitmap bitmap(std::max(width, 1), std::max(height, 1));
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxPen medium(wxColour(wxS("MEDIUM GREY")), 1);
    const wxPen grey(wxColour(wxS("GREY")), 1);
    timeline_strip::TileRow(dc, images.time, width, 0, 18, wxColour(220, 220, 220));
    dc.SetPen(medium);
    dc.DrawLine(0, 16, width, 16);
    dc.SetPen(grey);
    dc.DrawLine(0, 17, width, 17);
    // Each pass draws a dark and a light row of 18 pixels. A height of 100 gives passes at 18, 54
    // and 90, and the bitmap's edge cuts the last one.
    for (int y0 = 18; y0 < height; y0 += 36)
    {
        timeline_strip::TileRow(dc, images.dark, width, y0, 18, wxColour(200, 200, 200));
        timeline_strip::TileRow(dc, images.light, width, y0 + 18, 18, wxColour(235, 235, 235));
        // The pen is set again on each pass because TileRow may have left a transparent one.
        dc.SetPen(medium);
        dc.DrawLine(0, y0 + 16, width, y0 + 16);
        dc.DrawLine(0, y0 + 34, width, y0 + 34);
        dc.SetPen(grey);
        dc.DrawLine(0, y0 + 17, width, y0 + 17);
        dc.DrawLine(0, y0 + 35, width, y0 + 35);
    }
    // The bitmap has to leave the DC before it is returned and drawn elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap Timeline::BuildMediaStrip(int width)
{
    const wxBitmap& fade = timeline_strip::Images().fade;
    // The height of 8 matches the clip that PanelTimeline::DrawMusicStrip puts around the music's
    // extent.
    wxBitmap bitmap(std::max(width, 1), 8);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(120, 160, 220)));
    dc.Clear();
    if (fade.IsOk())
    {
        // The step is a fixed 2 pixels whatever the image's width, so a wider image is partly
        // covered by the next copy.
        for (int x = 0; x < width; x += 2)
            dc.DrawBitmap(fade, x, 0);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void Timeline::OnSize(wxSizeEvent& event)
{
    const wxSize size = GetClientSize();
    background = BuildBackground(size.x, size.y);
    mediaStrip = BuildMediaStrip(size.x);
    // Skipping lets wxWidgets go on with its own handling of the size change.
    event.Skip();
}

// The layers are drawn from back to front, so the order of the calls decides what covers what. The
// DC is new for each paint, which is why the font, text colour and pen are set here each time.
void Timeline::Render(wxDC& dc, const wxSize& size)
{
    static const wxFont font(wxFontInfo(wxSize(0, 10)).Family(wxFONTFAMILY_SWISS).Bold());
    dc.SetMapMode(wxMM_TEXT);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(font);
    // Catches a paint that comes before a size event has built large enough bitmaps. Larger ones
    // are kept, since the buffer cuts off the excess.
    if (!background.IsOk() || background.GetWidth() < size.x || background.GetHeight() < size.y)
    {
        background = BuildBackground(size.x, size.y);
        mediaStrip = BuildMediaStrip(size.x);
    }
    dc.DrawBitmap(background, 0, 0);
    if (panel->IsUsingMusicTempo())
        panel->DrawMusicStrip(dc, mediaStrip);
    dc.SetPen(*wxBLACK_PEN);
    panel->DrawFlags(dc, size.y, size.x);
    // Range markers appear just in the state in which LeftMouseDown lets them be grabbed; in the
    // unlocked state the flags can be dragged instead.
    if (!panel->GetModel().IsTimelineUnlocked())
    {
        panel->DrawPlaybackRangeMarkers(dc);
        panel->DrawMultiRangeMarkers(dc);
    }
    PanelTimeline::DrawTimeRuler(dc, panel->GetModel().GetScale(), panel->GetModel().GetOrigin(), size.x);
    panel->DrawCountTicks(dc, size.y);
    panel->DrawPlayHead(dc);
    if (!timeline_strip::IsPlaying())
    {
        panel->DrawPerformanceEvents(dc, bandEvents);
        if (bandActive)
        {
            // The band comes last, with a transparent brush, so that it lies over the marks
            // without hiding them.
            wxPen band(wxColour(wxS("ORANGE")), 2, wxPENSTYLE_SHORT_DASH);
            band.SetCap(wxCAP_BUTT);
            dc.SetPen(band);
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(bandRect);
        }
    }
}

void Timeline::OnPaint(wxPaintEvent&)
{
    // The paint DC must be created even when the handler returns early; otherwise the area stays
    // invalid on Windows and paint events keep coming.
    wxPaintDC window(this);
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // The drill is drawn at its positions (origin included) into a bitmap of the client's size:
    // what lies outside the client is clipped, and no bitmap grows with the drill's length.
    if (!buffer.IsOk() || buffer.GetSize() != size)
        buffer = wxBitmap(size);
    wxMemoryDC dc(buffer);
    Render(dc, size);
    // The finished picture reaches the window in one copy, so no half-drawn layers are seen.
    window.Blit(0, 0, size.x, size.y, &dc, 0, 0);
}

// Left empty so that the default erase does not run; the copy in OnPaint covers the client area.
void Timeline::OnEraseBackground(wxEraseEvent&)
{
}

// ---- Mouse ----

void Timeline::prv_CaptureMouse()
{
    // Captures and releases must pair up in wxWidgets. With this test, several buttons pressed
    // together share a single capture.
    if (!HasCapture())
        CaptureMouse();
}

void Timeline::prv_ReleaseCapture()
{
    // Releasing a capture that is not held is an error in wxWidgets; the test makes repeated calls
    // harmless, as when a lost capture ends several gestures.
    if (HasCapture())
        ReleaseMouse();
}

void Timeline::prv_RefreshDrillView()
{
    if (MainWindowServices* mainWindow = MainWindowServices::Get())
        mainWindow->RefreshDrillView();
}

// Walks the flags in index order and returns the first hit, so the lower index wins where flags
// overlap. On a miss set and subset are left untouched, and OnLeftDoubleClick goes on using its
// starting values.
bool Timeline::prv_FlagAt(const wxPoint& point, int* set, int* subset) const
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const int n = static_cast<int>(panel->GetModel().GetSubsetPositions().size());
    for (int i = 0; i < n; ++i)
    {
        int s = 1;
        int k = 0;
        setList->GetSetAndSubsetFromIndex(i, &s, &k);
        const int x = panel->GetFlagPosition(s, k, i);
        if (PanelTimeline::GetFlagRect(x, k == 0, 0).Contains(point))
        {
            *set = s;
            *subset = k;
            return true;
        }
    }
    return false;
}

// The position jumps to the closest count, not to the exact pixel, and becomes the drill's current
// one.
void Timeline::prv_ScrubTo(int x)
{
    int set = 1;
    int subset = 0;
    int count = 0;
    panel->FindClosestCountPos(x, &set, &subset, &count);
    DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(set, subset, count);
}

// Flattens tempos, subset counts and set times into one list, so that a plain comparison shows
// whether a drag changed any of them. Two sets of tempo 120 with one subset of 16 counts each and
// times 0 and 8000 give 120, 16, 120, 16, 0, 8000.
std::vector<double> Timeline::prv_TimingSnapshot() const
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    std::vector<double> snapshot;
    for (int set = 1; set <= setList->GetNumberOfSets(); ++set)
    {
        DrillSet* drillSet = setList->GetDrillSetAt(set);
        snapshot.push_back(drillSet->GetTempo());
        for (int k = 0; k < drillSet->GetNumberOfSubsets(); ++k)
            snapshot.push_back(drillSet->GetSubset(k)->GetCounts());
    }
    for (const int t : panel->GetModel().GetSetTimes())
        snapshot.push_back(t);
    return snapshot;
}

// The pointer handed out is borrowed: the tally keeps ownership of the rectangle. On a miss found
// is not written, so callers start it at null.
bool Timeline::FindEventAt(const wxPoint& point, PerformanceEventRect** found) const
{
    for (const auto& tally : panel->GetModel().GetEventRows().GetTallies())
    {
        for (const auto& rect : tally->GetRects())
        {
            if (rect->GetRect().Contains(point))
            {
                *found = rect.get();
                return true;
            }
        }
    }
    return false;
}

// The flags are cleared before the list, which is the one record of the marks the band has
// selected.
void Timeline::ClearBandSelection()
{
    for (PerformanceEventRect* rect : bandEvents)
        rect->SetSelected(false);
    bandEvents.clear();
}

void Timeline::LeftMouseDown(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    // Cleared before the playing test, so a press refused during playback leaves no drag for
    // OnMotion to continue.
    leftDragLive = false;
    if (timeline_strip::IsPlaying())
        return;
    ZLOG_STATUS("Timeline::LeftMouseDown", "Timeline::LeftMouseDown SetFocus()");
    SetFocus();
    prv_CaptureMouse();
    TimelineModel& model = panel->GetModel();
    PerformanceEventRows& rows = model.GetEventRows();
    const wxPoint point = event.GetPosition();
    model.SetMouseDownPoint(point);
    // Kept for EndLeftGesture, which may run without a mouse event to ask for the modifiers.
    leftDragModifiers = event.GetModifiers();
    // A command that comes before the release (a key, a menu item) ends the drag first.
    zeq::gestures::Begin(leftDragLive, [this] { EndLeftGesture(); });
    // OnLeftUp compares the release with this point, so a click without movement causes no extra
    // drag step.
    leftDragPoint = point;
    bandRect = wxRect(point, wxSize(0, 0));
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();

    switch (ZoneOf(point.y))
    {
    case 3: {
        PerformanceEventRect* hit = nullptr;
        if (!FindEventAt(point, &hit))
        {
            // A press on empty space in the event rows opens a band. With Ctrl the earlier
            // selection stays and the band adds to it.
            bandActive = true;
            rows.SetStale(false);
            if (!event.ControlDown())
                rows.ClearSelectedEvents();
        }
        else if (event.ControlDown())
        {
            // A Ctrl click toggles the one mark and does not start a move.
            if (hit->IsSelected())
                rows.DeselectEvent(hit);
            else
                rows.SelectEvent(hit);
        }
        else
        {
            // Pressing a mark that is already selected keeps the whole selection, so all of its
            // events can be dragged together.
            if (!hit->IsSelected())
            {
                rows.ClearSelectedEvents();
                rows.SelectEvent(hit);
            }
            panel->StartMovingEvents(point.x);
        }
        Refresh(false);
        break;
    }
    case 1:
    case 2: {
        const std::vector<int>& positions = model.GetSubsetPositions();
        int set = 1;
        int subset = 0;
        // Writing the test as i + 1 keeps an empty list from wrapping the unsigned size. The loop
        // looks for the gap between two flags that holds the pointer; a press exactly on a flag's
        // position matches no gap.
        for (size_t i = 0; i + 1 < positions.size(); ++i)
        {
            if (panel->IsPositionVisible(positions[i]) && positions[i] < point.x && point.x < positions[i + 1])
            {
                // The press is passed on as a button event whose id names the focus row. The
                // client data points at the focus of the subset and is not set when no subset is
                // found.
                wxCommandEvent focus(wxEVT_BUTTON, point.y >= kSecondaryFocusRowY ? zeq::timeline_id::kSecondaryFocusList : zeq::timeline_id::kPrimaryFocusList);
                focus.SetEventObject(this);
                if (Subset* owner = setList->GetSubset(set, subset))
                    focus.SetClientData(&owner->GetPerformerFocus());
                // The gesture is closed before the panel's handler runs, so nothing is held while
                // it works and the later release finds no live drag.
                prv_ReleaseCapture();
                zeq::gestures::Finish(leftDragLive);
                panel->GetEventHandler()->ProcessEvent(focus);
                return;
            }
            int nextSet = set;
            int nextSubset = subset;
            setList->GetNextSubset(set, subset, &nextSet, &nextSubset);
            set = nextSet;
            subset = nextSubset;
        }
        Refresh(false);
        prv_RefreshDrillView();
        return;
    }
    default: {
        bool handled = false;
        int set = 1;
        int subset = 0;
        if (model.IsTimelineUnlocked())
        {
            if (prv_FlagAt(point, &set, &subset))
            {
                handled = true;
                const int x = panel->GetFlagPosition(set, subset, setList->GetSubsetIndex(set, subset));
                // The distance from the flag's left edge is stored with the grab: a flag at 200
                // pressed at 207 gives 7.
                model.SetGrabOffset(point.x - x);
                // Must be taken before the flag moves, because prv_EndLeftDrag compares the timing
                // against it.
                timingBeforeDrag = prv_TimingSnapshot();
                if (subset == 0)
                {
                    model.SetSavedOrigin(model.GetOrigin());
                    // Set numbers start at 1 and the times at index 0. The number is capped at the
                    // list's length, so set 5 with four times reads index 3.
                    if (panel->IsUsingMusicTempo())
                        model.SetDragTime(model.GetSetTimes()[static_cast<size_t>(
                            std::min<int>(set, static_cast<int>(model.GetSetTimes().size())) - 1)]);
                    model.SetDragMode(TimelineModel::kDragSetFlag);
                    dragFlag = set;
                    // Made before the move and kept pending; prv_EndLeftDrag decides whether it
                    // reaches the undo list. It is given the set's index from 0, while
                    // UAMoveSubset below is given the number from 1.
                    pendingDragAction = std::make_unique<UAMoveSetFlag>(&model, set - 1);
                }
                else
                {
                    model.SetDragMode(TimelineModel::kDragSubsetFlag);
                    setList->SetCurrentSetAndSubset(set, subset, 0);
                    pendingDragAction = std::make_unique<UAMoveSubset>(
                        &model, set, subset, setList->GetDrillSetAt(set)->GetSetCount(subset, 0));
                }
            }
        }
        else
        {
            PlaybackRange& active = model.GetActivePlaybackRangeRef();
            if (active.GetStartPtr().GetMarker().Contains(point))
            {
                handled = true;
                // The chosen marker is remembered in the range, and SetActiveLocation later moves
                // that end during the drag.
                active.SelectMarker(PlaybackRange::kStart);
                model.SetDragMode(TimelineModel::kDragActiveRangeStart);
                panel->LockPlaybackRange(0, true);
            }
            else if (active.GetEndPtr().GetMarker().Contains(point))
            {
                handled = true;
                active.SelectMarker(PlaybackRange::kEnd);
                model.SetDragMode(TimelineModel::kDragActiveRangeEnd);
                panel->LockPlaybackRange(1, true);
            }
            // Tested after the active range, so where markers of both ranges lie under the pointer
            // this drag mode replaces the earlier one.
            PlaybackRange& member = model.GetPlaybackRange();
            if (!member.IsStartLocked() && member.GetStartPtr().GetMarker().Contains(point))
            {
                handled = true;
                member.SelectMarker(PlaybackRange::kStart);
                model.SetDragMode(TimelineModel::kDragMemberRangeStart);
            }
            else if (!member.IsEndLocked() && member.GetEndPtr().GetMarker().Contains(point))
            {
                handled = true;
                member.SelectMarker(PlaybackRange::kEnd);
                model.SetDragMode(TimelineModel::kDragMemberRangeEnd);
            }
        }
        // A press in the top zone that grabbed neither flag nor marker moves the play head and
        // starts a scrub.
        if (!handled)
        {
            model.SetDragMode(TimelineModel::kDragScrub);
            model.SetPlayHeadX(point.x);
            prv_ScrubTo(point.x);
            ShowPositionPopup();
            // ShowPositionPopup reads the pop-up's size before fitting it to the new text, so the
            // second call centres it by the size that the first one fitted.
            ShowPositionPopup();
        }
        break;
    }
    }
    Refresh(false);
    prv_RefreshDrillView();
}

// wxWidgets sends this event in place of the second press, so no new drag is begun here. The
// release that follows still reaches prv_EndLeftDrag, which settles the drag mode set below.
void Timeline::OnLeftDoubleClick(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    if (timeline_strip::IsPlaying())
        return;
    TimelineModel& model = panel->GetModel();
    const wxPoint point = event.GetPosition();
    model.SetMouseDownPoint(point);
    if (ZoneOf(point.y) != 0)
        return;
    PlaybackRange& active = model.GetActivePlaybackRangeRef();
    for (const int which : {PlaybackRange::kStart, PlaybackRange::kEnd})
    {
        const DrillLocation& end = which == PlaybackRange::kStart ? active.GetStartPtr() : active.GetEndPtr();
        if (end.GetMarker().Contains(point))
        {
            active.SelectMarker(which);
            // With this mode the release snaps the range to subsets, as at the end of a marker
            // drag.
            model.SetDragMode(which == PlaybackRange::kStart ? TimelineModel::kDragActiveRangeStart
                                                             : TimelineModel::kDragActiveRangeEnd);
            panel->LockPlaybackRange(which, !panel->GetPlaybackRangeLock(which));
            Refresh(false);
            return;
        }
    }
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    int set = 1;
    int subset = 0;
    if (prv_FlagAt(point, &set, &subset))
    {
        // The flag becomes the current position first, and then the set properties tool is chosen.
        setList->SetCurrentSetAndSubset(set, subset, 0);
        if (FieldViewTools* tools = FieldViewTools::Get())
            tools->SetTool(timeline_strip::kSetPropertiesTool);
        prv_RefreshDrillView();
        return;
    }
    model.SetDragMode(TimelineModel::kDragScrub);
    model.SetPlayHeadX(point.x);
    int count = 0;
    panel->FindClosestCountPos(point.x, &set, &subset, &count);
    setList->SetCurrentSetAndSubset(set, subset, count);
    // The range starts at the first count of the clicked subset, not at the clicked count: if
    // subset 1 of set 3 begins at count 8, the start is set 3, count 8, subset 1.
    active.SetStart(DrillLocation(set, setList->GetDrillSetAt(set)->GetSetCount(subset, 0), subset));
    // An end that lies in an earlier set would leave the range reversed, so it moves to the start
    // of the following set.
    if (active.GetEnd().GetSet() < set)
        active.SetEnd(DrillLocation(set + 1, 0, 0));
    panel->SnapPlaybackRangeToSubsets();
    ShowPositionPopup();
    Refresh(false);
}

void Timeline::OnLeftUp(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    // False when a command already ended the drag, or when the release belongs to a double click;
    // no last move is made then.
    const bool dragged = zeq::gestures::Finish(leftDragLive);
    if (timeline_strip::IsPlaying())
        return;
    prv_ReleaseCapture();
    // The drag ends where the button is released: on a busy machine the moves before the release
    // come late or merged, and the last one handled may lie short of it. The release's own point
    // is taken as one more move first.
    if (dragged && event.GetPosition() != leftDragPoint)
        prv_LeftDragTo(event.GetPosition());
    // Also runs without a live drag, because a double click may have left a drag mode to settle.
    prv_EndLeftDrag();
}

void Timeline::EndLeftGesture()
{
    // The moves and the release still to come change nothing.
    const bool dragged = zeq::gestures::Finish(leftDragLive);
    // There is no mouse event to read here, so the modifiers last seen in the press or a move
    // stand in for it.
    const zeq::keystate::EventModifiersScope held(leftDragModifiers);
    // With no left gesture open the capture is left alone, since a pan or a middle press may be
    // holding it.
    if (!dragged && panel->GetModel().GetDragMode() == TimelineModel::kDragNone && !bandActive && !pendingDragAction)
        return;
    prv_ReleaseCapture();
    prv_EndLeftDrag();
}

// The common end of left gestures: the model finishes according to the drag mode, the undo action
// is kept or dropped, and only then is the mode cleared, because the first step depends on it.
void Timeline::prv_EndLeftDrag()
{
    TimelineModel& model = panel->GetModel();
    switch (model.GetDragMode())
    {
    case TimelineModel::kDragActiveRangeStart:
    case TimelineModel::kDragActiveRangeEnd:
        panel->SnapPlaybackRangeToSubsets();
        break;
    case TimelineModel::kDragMemberRangeStart:
    case TimelineModel::kDragMemberRangeEnd:
        panel->UpdatePlaybackRangeCounts();
        break;
    case TimelineModel::kDragMovingEvents:
        panel->DropMovingEvents();
        break;
    case TimelineModel::kDragSetFlag:
    case TimelineModel::kDragSubsetFlag:
        panel->CalculateSetAndCount();
        break;
    default:
        break;
    }
    // A click on a flag that moved nothing leaves nothing to undo.
    if (pendingDragAction)
    {
        if (prv_TimingSnapshot() != timingBeforeDrag)
            UndoSingleton::Instance()->AddUndo(pendingDragAction.release());
        // After release() this does nothing; when the timing is unchanged it deletes the unused
        // action.
        pendingDragAction.reset();
    }
    model.SetDragMode(TimelineModel::kDragNone);
    if (bandActive)
    {
        bandActive = false;
        PerformanceEventRows& rows = model.GetEventRows();
        // The band's marks are counted selected already: the list takes them over as they are.
        for (PerformanceEventRect* rect : bandEvents)
            rows.SelectEvent(rect);
        // The list does not own the marks, so clearing it leaves them selected and in the rows'
        // own list.
        bandEvents.clear();
    }
    Refresh(false);
}

void Timeline::RightMouseDown(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    ZLOG_STATUS("Timeline::RightMouseDown", "Timeline::RightMouseDown SetFocus()");
    SetFocus();
    prv_CaptureMouse();
    panel->GetModel().SetMouseDownPoint(event.GetPosition());
    ZLOG_STATUS("Timeline::RightMouseDown", "Timeline::RightMouseDown 2 SetFocus()");
    panel->SetFocus();
    menuOffered = false;
    // A pan is assumed first and cancelled again below if the press turns out to be on a selected
    // mark.
    zeq::gestures::Begin(panLive, [this] { EndPan(); });
    PerformanceEventRect* hit = nullptr;
    // An unselected mark offers no menu, and a press on it pans like one on empty space.
    if (FindEventAt(event.GetPosition(), &hit) && hit->IsSelected())
    {
        menuEvent = hit;
        menuOffered = true;
        zeq::gestures::Finish(panLive);
        // The events belong to the sets the playing drill runs through: they wait for it to stop.
        contextMenu->Enable(zeq::timeline_id::kDeleteEvents, !timeline_strip::IsPlaying());
        // PopupMenu does not return until the menu is closed, so the pan has to be finished before
        // this call.
        if (IsShownOnScreen() && contextMenuShown)
            PopupMenu(contextMenu.get(), event.GetPosition());
    }
}

void Timeline::OnRightUp(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    prv_ReleaseCapture();
    // A pan ends where the button is released, as a left drag does.
    const bool panned = zeq::gestures::Finish(panLive);
    // prv_PanTo moves the mouse-down point along with each step, so here it holds the last
    // position handled. An equal point means nothing is left to pan.
    if (panned && event.GetPosition() != panel->GetModel().GetMouseDownPoint())
        prv_PanTo(event.GetPosition());
}

void Timeline::EndPan()
{
    if (!zeq::gestures::Finish(panLive))
        return;
    // The capture is shared, so it stays while a left drag or a middle press still needs it.
    if (!leftDragLive && !middleLive)
        prv_ReleaseCapture();
}

void Timeline::MiddleMouseDown(wxMouseEvent& event)
{
    ZLOG_STATUS("Timeline::MiddleMouseDown", "Timeline::MiddleMouseDown SetFocus()");
    SetFocus();
    prv_CaptureMouse();
    // The press changes nothing, but it holds the pointer until its release: a command that comes
    // first ends it.
    zeq::gestures::Begin(middleLive, [this] { EndMiddlePress(); });
    panel->GetModel().SetMouseDownPoint(event.GetPosition());
    ZLOG_STATUS("Timeline::MiddleMouseDown", "Timeline::MiddleMouseDown 2 SetFocus()");
    panel->SetFocus();
}

void Timeline::OnMiddleUp(wxMouseEvent&)
{
    EndMiddlePress();
}

void Timeline::EndMiddlePress()
{
    // A drag or a pan held meanwhile keeps the pointer until its own release.
    if (zeq::gestures::Finish(middleLive) && !leftDragLive && !panLive)
        prv_ReleaseCapture();
}

// wxWidgets expects a window that captures the mouse to handle this event. The three calls below
// do nothing for gestures that are not open.
void Timeline::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the pointer (a dialog, a menu): the release will not come here, so the
    // gestures end as it would have ended them.
    EndLeftGesture();
    EndPan();
    EndMiddlePress();
    prv_ReleaseCapture();
}

void Timeline::OnKillFocus(wxFocusEvent& event)
{
    prv_ReleaseCapture();
    if (popup)
        popup->Hide();
    // Skipping is needed so that wxWidgets can do its own focus handling.
    event.Skip();
}

void Timeline::OnMotion(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    // Keeps the modifiers current for EndLeftGesture, in case a key changes during the drag.
    if (leftDragLive)
        leftDragModifiers = event.GetModifiers();
    const wxPoint point = event.GetPosition();
    panel->GetModel().SetMousePoint(point);
    // The right button comes first: with both buttons down a move pans and the left drag waits.
    if (event.RightIsDown())
    {
        // A pan or a drag that a command ended goes no further until its release.
        if (panLive)
            prv_PanTo(point);
        return;
    }
    // The button may still be down after a command has ended the drag, so the live flag is tested
    // as well.
    if (!event.LeftIsDown() || !leftDragLive || timeline_strip::IsPlaying())
        return;
    prv_LeftDragTo(point);
}

void Timeline::prv_PanTo(const wxPoint& point)
{
    TimelineModel& model = panel->GetModel();
    // The origin moves by the distance since the last step, up to the largest origin: origin 100,
    // last x 300 and pointer 320 give 120, or 110 if that is the limit.
    model.SetOrigin(std::min(model.GetOrigin() + point.x - model.GetMouseDownPoint().x, model.GetMaxOrigin()));
    // Moved on even when the limit cut the step short, so panning back takes effect at once.
    model.SetMouseDownPoint(point);
    panel->CalculateSetAndCount();
    Refresh(false);
    Update();
}

void Timeline::prv_LeftDragTo(const wxPoint& point)
{
    TimelineModel& model = panel->GetModel();
    leftDragPoint = point;
    if (bandActive)
    {
        const wxPoint down = model.GetMouseDownPoint();
        // Taking the smaller corner and absolute distances lets the band be drawn in any
        // direction: from (50, 90) to (20, 100) it starts at (20, 90) and is 30 wide and 10 high.
        bandRect = wxRect(std::min(down.x, point.x), std::min(down.y, point.y), std::abs(point.x - down.x),
                          std::abs(point.y - down.y));
        // The band's selection is built anew on each move, so marks that the band has left lose
        // their selection.
        ClearBandSelection();
        for (const auto& tally : model.GetEventRows().GetTallies())
        {
            for (const auto& rect : tally->GetRects())
            {
                // A mark counts as inside when its top left corner is. Marks selected before the
                // band, which Ctrl keeps, are passed over; in bandEvents they would be deselected
                // by the next move.
                if (bandRect.Contains(rect->GetRect().GetTopLeft()) && !rect->IsSelected())
                {
                    rect->SetSelected(true);
                    bandEvents.push_back(rect.get());
                }
            }
        }
        Refresh(false);
        Update();
        prv_RefreshDrillView();
        return;
    }
    int subset = 0;
    const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    const std::vector<int>& setPositions = model.GetSetPositions();
    // A pointer exactly on the current set's position changes nothing and draws nothing; the
    // bounds test guards the step from set number to index.
    if (set >= 1 && set <= static_cast<int>(setPositions.size()) && point.x == setPositions[static_cast<size_t>(set - 1)])
        return;
    switch (model.GetDragMode())
    {
    case TimelineModel::kDragScrub:
        model.SetMouseDownPoint(point);
        model.SetPlayHeadX(point.x);
        prv_ScrubTo(point.x);
        ShowPositionPopup();
        // The cast gives null when the window is absent or of another kind, and the update is then
        // left out.
        if (auto* main = dynamic_cast<FieldViewHost*>(wxWindow::FindWindowById(timeline_strip::kMainViewId)))
            main->UpdateView();
        break;
    case TimelineModel::kDragSetFlag:
        prv_MoveSetFlag(point);
        break;
    case TimelineModel::kDragSubsetFlag:
        prv_MoveSubsetFlag(point);
        break;
    case TimelineModel::kDragMovingEvents:
        model.SetMouseDownPoint(point);
        panel->DragMovingEvents(point.x);
        break;
    case TimelineModel::kDragActiveRangeStart:
    case TimelineModel::kDragActiveRangeEnd:
    case TimelineModel::kDragMemberRangeStart:
    case TimelineModel::kDragMemberRangeEnd: {
        // Relies on the order of the drag mode values: both active range modes must be no greater
        // than kDragActiveRangeEnd, and both member range modes must be greater.
        const bool active = model.GetDragMode() <= TimelineModel::kDragActiveRangeEnd;
        PlaybackRange& range = active ? model.GetActivePlaybackRangeRef() : model.GetPlaybackRange();
        int s = 1;
        int k = 0;
        int c = 0;
        panel->FindClosestCountPos(point.x, &s, &k, &c);
        // The count is turned from one within the subset into one within the set: a subset that
        // begins at 8 and count 3 give 11.
        range.SetActiveLocation(s, DrillSetListSingleton::Instance()->GetDrillSetAt(s)->GetSetCount(k, 0) + c, k);
        // The markers must follow the new location before the repaint below, which draws them at
        // their rectangles.
        panel->PlaceRangeMarkers(range);
        break;
    }
    default:
        break;
    }
    Refresh(false);
    Update();
}

void Timeline::OnMouseWheel(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    const int delta = event.GetWheelDelta();
    // One notch usually reports a rotation equal to the delta, giving 1 step; fine wheels give
    // fractions, such as 30 / 120 = 0.25. A delta of 0 gives no steps, which leaves the scale as
    // it is.
    Zoom(delta == 0 ? 0.0f : static_cast<float>(event.GetWheelRotation()) / delta, event.GetX());
}

void Timeline::ZoomAtCentre(float steps)
{
    Zoom(steps, panel->GetHalfWidth());
}

void Timeline::Zoom(float steps, int x)
{
    TimelineModel& model = panel->GetModel();
    // One step forward multiplies the scale by 1.05, or by 1.1 with Ctrl alone. Steps add up
    // instead of compounding, and one back after one forward does not return exactly: 1.05 * 0.95
    // = 0.9975.
    const double factor = 1.0 + steps * (zeq::keystate::IsOnlyCtrlDown() ? 0.1 : 0.05);
    // The time under x and the largest origin are read before SetScale, because both refer to the
    // old scale.
    const int u = panel->PositionToTimeUnits(x);
    const int most = panel->GetMaxOrigin();
    model.SetScale(model.GetScale() * factor);
    if (model.GetOrigin() < most)
    {
        // Below the limit, the time that was under x is put back there, so the strip grows or
        // shrinks around the pointer.
        panel->AnchorTimeAtPosition(u, x);
    }
    else if (panel->IsUsingMusicTempo())
    {
        // The strip already stood at its limit and is kept there. Positions are recalculated
        // before the new limit is read, and again below because the origin has changed.
        panel->CalculateSetAndCount();
        model.SetOrigin(panel->GetMaxOrigin());
    }
    panel->CalculateSetAndCount();
    Refresh(false);
    Update();
}

// ---- Keys, menu and pop-up ----

void Timeline::OnKeyDown(wxKeyEvent& event)
{
    // A delete key during playback is refused outright, while other keys are skipped so that
    // further handlers can see them.
    if ((event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_BACK) && timeline_strip::IsPlaying())
        zeq::refused_input::Refuse();
    else if (event.GetKeyCode() == WXK_DELETE || event.GetKeyCode() == WXK_BACK)
        prv_DeleteSelectedEvents();
    else
        event.Skip();
}

void Timeline::OnSelectPerformers(wxCommandEvent&)
{
    PerformerListSingleton::Instance()->SelectPerformersWithEvents();
    Refresh(false);
    prv_RefreshDrillView();
}

void Timeline::OnOpenTool(wxCommandEvent&)
{
}

void Timeline::OnDeleteEvents(wxCommandEvent&)
{
    prv_DeleteSelectedEvents();
}

void Timeline::prv_DeleteSelectedEvents()
{
    // No edit changes the sets under the playing drill: the selected events (whose marks are not
    // drawn while it plays) stay until it has stopped.
    if (timeline_strip::IsPlaying())
        return;
    PromptBusyScope busy;
    // bandEvents holds borrowed pointers to marks that the tallies own, so it is emptied before
    // events are deleted. Marks in a band not yet released are deselected by this.
    ClearBandSelection();
    panel->GetModel().DeleteSelectedEvents();
    panel->UpdateStaleEventRows();
    panel->RefreshCurrentPosition();
}

void Timeline::ShowPositionPopup()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const wxString text = wxString::Format("Set: %d, Count: %d", setList->GetCurrentSet(), setList->GetCurrentCount());
    // Returns before the pop-up is created, so a hidden strip builds no window and no timer.
    if (!IsShownOnScreen())
        return;
    if (!popup)
    {
        // A plain pop-up: a transient one grabs the pointer and the keyboard as it shows, which would
        // end the press that shows it and swallow the keys pressed meanwhile.
        popup = new wxPopupWindow(this, wxBORDER_NONE);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        popupText = new wxStaticText(popup, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
        wxFont font = popupText->GetFont();
        font.SetPixelSize(wxSize(0, 16));
        popupText->SetFont(font);
        sizer->Add(popupText, 1, wxALL | wxEXPAND, 5);
        popup->SetSizer(sizer);
        popupTimer = std::make_unique<wxTimer>(this, zeq::timeline_id::kPopupTimer);
    }
    const wxSize size = popup->GetSize();
    popupText->SetLabel(text);
    // Centred on the play head with its lower edge at the top of the strip: a play head at 300 and
    // a pop-up 100 wide give a left edge at 250.
    popup->Move(ClientToScreen(wxPoint(panel->GetModel().GetPlayHeadRect().x - size.x / 2, -size.y)));
    popup->GetSizer()->Fit(popup);
    popup->Show();
    // Starting the timer again restarts its wait, so the pop-up stays during a steady scrub and
    // goes half a second after the last call.
    popupTimer->StartOnce(500);
}

void Timeline::OnPopupTimer(wxTimerEvent&)
{
    // The pop-up is hidden and not destroyed, so the next call reuses it with its text and timer.
    if (popup)
        popup->Hide();
}
