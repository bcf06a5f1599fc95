// The timeline strip: the drill drawn along time (the seconds ruler, the music's extent, a flag per
// set and subset with their counts, count ticks, the play head, the playback-range markers, the two
// performer-focus rows and the performance-event rows) and its mouse handling: scrubbing, dragging
// set and subset flags, moving and locking range markers, selecting, moving and deleting events,
// panning and zooming (the flags' drag steps in TimelineFlags.cpp). Each drag ends at the release's
// point, and each handler reads the modifiers of its own event. Every number that places things in
// time belongs to the panel's time model; the strip reads it and calls the panel.
//
// Painting goes through an off-screen bitmap of the client's size (a drill's whole width can pass
// the display's size limit at large scales); the rows are pre-rendered on every size change.
#pragma once

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>

class PanelTimeline;
class PerformanceEventRect;
class UndoAction;
class wxMenu;
class wxPopupWindow;
class wxStaticText;

class Timeline : public wxPanel
{
public:
    static constexpr int kInitialHeight = 76;
    // The y where each zone of the strip begins.
    static constexpr int kPrimaryFocusRowY = 36;
    static constexpr int kSecondaryFocusRowY = 54;
    static constexpr int kEventRowsY = 72;

    explicit Timeline(PanelTimeline* parent);
    ~Timeline() override;

    // The zone of a y: 0 the top (ruler, flags, markers), 1 the primary focus row, 2 the secondary
    // one, 3 the event rows.
    static int ZoneOf(int y);

    // Zooms by steps (positive: in) about the panel's middle, or about x.
    void ZoomAtCentre(float steps);
    void Zoom(float steps, int x);
    void ShowPositionPopup();
    void ClearBandSelection();
    // The first event mark (rows, then marks, in order) whose rectangle holds the point.
    bool FindEventAt(const wxPoint& point, PerformanceEventRect** found) const;

    // ---- Drawing (also used by the benchmark and the sync dialog) ----
    // The rows: the time row, then dark and light rows with their grey lines, for a w x h strip.
    static wxBitmap BuildBackground(int width, int height);
    // A width x 8 strip tiled with the music-fade image.
    static wxBitmap BuildMediaStrip(int width);
    // Paints every layer of the strip into dc, whose size is the given one.
    void Render(wxDC& dc, const wxSize& size);
    const wxBitmap& GetBackground() const { return background; }
    const wxBitmap& GetMediaStrip() const { return mediaStrip; }

    // ---- State the panel and tests read ----
    bool IsBandActive() const { return bandActive; }
    const std::vector<PerformanceEventRect*>& GetBandEvents() const { return bandEvents; }
    int GetDragFlag() const { return dragFlag; }
    wxMenu* GetContextMenu() const { return contextMenu.get(); }
    PerformanceEventRect* GetMenuEvent() const { return menuEvent; }
    // The right button opens the context menu only over a selected event; tests read whether it
    // would have.
    bool WasMenuOffered() const { return menuOffered; }
    // Tests keep the modal context menu from opening.
    static void SetContextMenuShown(bool shown) { contextMenuShown = shown; }

    // ---- Mouse and keys (public for the panel's tests) ----
    void LeftMouseDown(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    // Ends the left drag under way (a flag, a range marker, marks moved, a band, a scrub) as its
    // release would end it at the last move, its undo step recorded; the moves and the release
    // still to come change nothing. Playback starts with it.
    void EndLeftGesture();
    // Ends the right-button pan under way where it stands; the moves still to come pan no further.
    void EndPan();
    // Ends the middle press under way (it holds the pointer and changes nothing), as its release
    // would; the release still to come does nothing.
    void EndMiddlePress();
    void RightMouseDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void prv_DeleteSelectedEvents();

private:
    void prv_MoveSetFlag(const wxPoint& point);
    void prv_ReleaseCapture();
    void prv_CaptureMouse();
    // The end of a left drag: what its drag mode settles, the flag drag's step, the band's marks.
    void prv_EndLeftDrag();
    // The (set, subset) of the flag whose rectangle holds the point; false when none does.
    bool prv_FlagAt(const wxPoint& point, int* set, int* subset) const;
    // Moves the drill to the count nearest x (a scrub).
    void prv_ScrubTo(int x);
    void prv_MoveSubsetFlag(const wxPoint& point);
    // One step of the left drag under way to the point: the band over the marks, or the drag mode's
    // step (scrub, flag, moving marks, range marker).
    void prv_LeftDragTo(const wxPoint& point);
    // One step of a right-button pan to the point.
    void prv_PanTo(const wxPoint& point);
    // The sets' tempos, counts and subset counts and the set times, to tell whether a drag changed
    // anything.
    std::vector<double> prv_TimingSnapshot() const;
    void prv_RefreshDrillView();

    void OnEraseBackground(wxEraseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void MiddleMouseDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSelectPerformers(wxCommandEvent& event);
    void OnOpenTool(wxCommandEvent& event);
    void OnDeleteEvents(wxCommandEvent& event);
    void OnPopupTimer(wxTimerEvent& event);

    PanelTimeline* panel;
    bool bandActive = false;
    wxRect bandRect;
    std::vector<PerformanceEventRect*> bandEvents;
    wxBitmap lightRow;
    wxBitmap darkRow;
    wxBitmap timeRow;
    wxBitmap mediaFade;
    wxBitmap mediaStrip;
    std::unique_ptr<wxMenu> contextMenu;
    PerformanceEventRect* menuEvent = nullptr;
    bool menuOffered = false;
    int dragFlag = 1;
    // A left press that started a drag whose release has not come yet, and the last point the drag
    // took; a right press that pans (it opened no menu); a middle press.
    bool leftDragLive = false;
    wxPoint leftDragPoint;
    // The modifiers of the drag's last mouse event: a command that ends the drag ends it with them.
    int leftDragModifiers = 0;
    bool panLive = false;
    bool middleLive = false;
    wxBitmap background;
    // The off-screen bitmap of the last paint, reused while the size stays.
    wxBitmap buffer;
    wxPopupWindow* popup = nullptr;
    wxStaticText* popupText = nullptr;
    std::unique_ptr<wxTimer> popupTimer;
    // The undo step of the flag drag under way and the timing before it; pushed at the release only
    // when the drag changed something.
    std::unique_ptr<UndoAction> pendingDragAction;
    std::vector<double> timingBeforeDrag;
    static bool contextMenuShown;

    wxDECLARE_EVENT_TABLE();
};
