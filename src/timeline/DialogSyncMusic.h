// The modal dialog "Record Set Locations": while the music plays, every press of the space bar
// records the music position as the time of the next set. Recorded flags can be dragged, selected,
// deleted, undone and redone, the first set moved to the start of the music, and the drill de-synced
// from it. The dialog works on the timeline's set times directly, keeps a history of its own for
// its steps, and has its own small strip along its bottom edge with its own scale and origin.
#pragma once

#include <set>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include "undo/UndoSingleton.h"

class DrillSetListSingleton;
class MyButton;
class PanelTimeline;
class TimelineModel;
class UACrunchTime;
class mySkinCheckBox;

class DialogSyncMusic : public wxDialog
{
public:
    static constexpr int kStripHeight = 72;
    // The dialog's own buttons (Play and Stop carry the main window's playback command ids).
    static constexpr int kCloseButton = 0;
    static constexpr int kMoveButton = 1;
    static constexpr int kDeSyncButton = 2;
    static constexpr int kUndoButton = 3;
    static constexpr int kRedoButton = 4;
    static constexpr int kDeleteFlagButton = 5;

    DialogSyncMusic(PanelTimeline* panel, wxWindowID id, const wxString& title, const wxPoint& position,
                    const wxSize& size, long style, const wxString& name);
    ~DialogSyncMusic() override;

    virtual bool CanRedo();
    virtual bool CanUndo();

    // Records a tap at t (ms): replaces the first set time less than 1500 ms after it, else adds t.
    void AddSetTime(int ms);
    // Pushes the set times the playback approaches ahead of it; true when any changed.
    bool CrunchTime();
    // One idle step while the music plays: crunch, scroll, play head.
    void IdleStep();
    void MoveFlag(const wxPoint& point);
    void LayoutFlags();
    void AutoScroll();
    void UpdatePlayHead();
    void UpdateButtons();
    void ClearCrunchState();
    void Zoom(float steps, int x);

    // ---- Buttons and keys (public for tests) ----
    void OnPlay(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnDeSync(wxCommandEvent& event);
    void OnMove(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnDeleteFlag(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void LeftMouseDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);

    // ---- State for tests ----
    UndoSingleton& GetHistory() { return history; }
    const std::set<int>& GetSelectedFlags() const { return selectedFlags; }
    void SetSelectedFlags(std::set<int> flags) { selectedFlags = std::move(flags); }
    const std::vector<int>& GetFlagPositions() const { return flagPositions; }
    std::vector<int>& GetReferenceSetTimes() { return referenceSetTimes; }
    void SetLockSets(bool on) { lockSets = on; }
    void SetAlignFollowing(bool on) { alignFollowing = on; }
    double GetScale() const { return scale; }
    int GetOrigin() const { return origin; }
    // The music position to use instead of the player's (tests; negative: the player's).
    void SetMusicPositionForTest(std::int64_t ms) { testPosition = ms; }
    bool IsMusicPlaying() const;

private:
    TimelineModel& prv_Model();
    std::int64_t prv_Tell() const;
    int prv_TimeAt(int x, int fromOrigin) const;
    void prv_RepaintStrip();
    // One step of the left drag under way (a scrub or a flag's move) to the point.
    void prv_LeftDragTo(const wxPoint& point);
    // One step of a right-button pan to the point.
    void prv_PanTo(const wxPoint& point);
    // The left drag and the pan end as their releases would, at the last point handled.
    void prv_EndLeftDrag();
    void prv_EndPan();

    void OnIdle(wxIdleEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void RightMouseDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnLockSets(wxCommandEvent& event);
    void OnAlignFollowing(wxCommandEvent& event);

    DrillSetListSingleton* setList;
    PanelTimeline* panel;
    wxBitmap background;
    wxBitmap mediaStrip;
    double scale = 0.5;
    wxPoint mouseDown;
    wxPoint currentMouse;
    int origin = 25;
    int savedOrigin = 25;
    int grabOffset = 0;
    wxRect playHeadRect {40, 0, 10, 8};
    mySkinCheckBox* lockSetsBox = nullptr;
    mySkinCheckBox* alignFollowingBox = nullptr;
    MyButton* undoButton = nullptr;
    MyButton* redoButton = nullptr;
    MyButton* deSyncButton = nullptr;
    MyButton* deleteFlagButton = nullptr;
    bool crunchRecorded = false;
    UACrunchTime* crunchAction = nullptr;
    std::vector<int> referenceSetTimes;
    int dragTime = 0;
    int playTime = 0;
    int lastPosition = 0;
    std::vector<int> flagPositions;
    int dragFlag = 1;
    // A left press whose release has not come yet (a drag when on the strip), and the last point its
    // drag took; a right press whose pan goes on. Each is held with zeq::gestures.
    bool leftDragLive = false;
    wxPoint leftDragPoint;
    bool panLive = false;
    std::set<int> selectedFlags;
    wxRect stripRect;
    bool lockSets = false;
    bool alignFollowing = false;
    UndoSingleton history;
    std::int64_t testPosition = -1;

    wxDECLARE_EVENT_TABLE();
};
