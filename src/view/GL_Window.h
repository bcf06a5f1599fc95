// The OpenGL canvas of the main view. It draws the field, the performers, forms, paths, props and
// the active tool's overlay in one of four view types (701 perspective, 702 top view, 703 top view
// of the field and the tool only, 704 model preview), and takes the view's mouse and key events;
// while the performer list plays, the main panel's playback ticks redraw it. It owns the view's
// camera and its GL context. Everything here runs on the GUI thread.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/glcanvas.h>

#include "foundation/ToolModeIds.h"
#include "foundation/PickNames.h"
#include "view/Camera.h"

class DrillSetListSingleton;
class Gui;
class FieldViewHost;
class FieldViewTools;
class PerformerListSingleton;
class UAMovePerformer;
class UndoAction;

class GL_Window : public wxGLCanvas
{
public:
    // The render modes handed to every drawing call.
    static constexpr int kRender = 0x1C00;
    static constexpr int kSelect = 0x1C02;
    // The tool that Delete and Backspace switch to.
    static constexpr int kDefaultTool = 899;

    // Repaints that camera drags requested and that have not been drawn yet; each frame lowers it,
    // never below 0.
    static inline int pendingPaints = 0;

    // The edge bar that the mouse at (x, y) (y downwards) shows in a w x h window.
    enum class EdgeBar
    {
        None,
        Bottom,
        Top,
        Left,
        Right
    };
    static EdgeBar GetEdgeBar(int x, int y, int w, int h);

    // What Delete or Backspace does after the default tool is set, by tool mode: 1102 deletes the
    // selected forms; in 1101 Backspace asks to delete the selected performers and Delete is passed
    // on; other modes and other keys nothing (other keys are passed on).
    enum class KeyAction
    {
        PassOn,
        Nothing,
        DeleteForms,
        DeletePerformers
    };
    static KeyAction GetKeyAction(int keyCode, int toolMode);

    GL_Window(wxWindow* parent, const wxGLAttributes& attributes, wxWindowID id = wxID_ANY,
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(800, 600), long style = 0,
              const wxString& name = "GL_Window");
    ~GL_Window() override;

    // Creates the context; the parent becomes the host panel. The fixed GL state and the view's
    // resources (the Gui's textures, markers, field and grid lists) are set up as soon as the window
    // is on screen: at once when it already is, else at its first show, size or paint event.
    void InitGL();
    // True once GL is set up on screen.
    bool IsGLReady() const;
    // True once the view has shown a frame on screen.
    bool HasShownFrame() const { return frameShown; }
    // Runs the step once the view has shown its first frame: at once when it has, else right after
    // that frame (steps of a view destroyed before it are dropped).
    void WhenFrameShown(std::function<void()> step);
    // Draws one frame; nothing before InitGL, without a host panel or while the print layout shows.
    void display();
    // Draws frames into the back buffer as display() would, waits for them and shows none, with
    // the camera left as it was: the renderer's first frames of a drawing cost several times a
    // later one, and playback starts after them rather than during them.
    void DrawAheadUnseen();
    // The field view whose GL was set up last (the main window's); null when there is none.
    static GL_Window* GetFieldView();
    // Draws one frame into the back buffer without showing it (for reading it back); false when
    // nothing was drawn.
    bool RenderWithoutShowing();
    // Makes the view's context current, setting GL up first when the window has just come on
    // screen; false while the window is not on screen.
    bool SetCurrentContext();
    void SetViewType(int type);
    void Zoom(float steps, int x, int y);
    void UpdatePlaybackCamera();
    void CameraFollowPerformer();
    void DrawCurrentTool(int renderMode);
    // The translucent bar along the window edge that the mouse is close to.
    void DrawEdgeBar(int renderMode);
    void ResetPickState();

    Camera& GetCamera() { return camera; }
    FieldViewHost* GetPanel() const { return panel; }
    wxGLContext* GetContext() const { return context; }
    int GetPickCategory() const { return pickCategory; }
    // The move step that the left press in progress pushed (null when it pushed none, or none is
    // in progress).
    const UndoAction* GetPressMove() const { return pressMoveAction; }
    int GetHoverCategory() const { return hoverCategory; }

    // ---- Picking (GL_WindowPicking.cpp) ----
    // The pick categories (first names) and the tool modes.
    static constexpr int kToolObjects = zeq::pick_name::kToolObjects;
    static constexpr int kPerformers = zeq::pick_name::kPerformers;
    static constexpr int kForms = zeq::pick_name::kForms;
    static constexpr int kGroups = zeq::pick_name::kGroups;
    // The category of a press that began no gesture (an edge zone's, or one made while the drill
    // plays): its moves and release act on nothing.
    static constexpr int kNoGesture = 0;
    static constexpr int kPerformerMode = zeq::tool_id::kPerformerMode;
    static constexpr int kFormMode = zeq::tool_id::kFormMode;
    static constexpr int kPathMode = zeq::tool_id::kPathMode;
    static constexpr int kGroupMode = zeq::tool_id::kGroupMode;
    // Entries of the selection buffer of one pick.
    static constexpr int kPickBufferSize = 512;
    // What a click's pick result amounts to: ignored (a busy tool keeps it), a miss, a hit, or an
    // overflowed buffer (no pick is acted on).
    enum class ClickKind
    {
        Ignored,
        Miss,
        Hit,
        Overflow
    };
    static ClickKind GetClickKind(int hits, const unsigned* buffer, bool toolBusy);
    // What a click on empty ground does in a tool mode with the modifiers held now.
    struct MissAction
    {
        bool clearPerformerSelection = false;
        // Shift in performer mode: the handler returns at once, without redraw.
        bool stopWithoutRedraw = false;
        bool beginBand = false;
        bool beginFormBand = false;
    };
    static MissAction GetMissAction(int toolMode, int modifiers);
    // The pick categories drawn in a tool mode and view type, in drawing order.
    static std::vector<int> GetPickCategories(int toolMode, int viewType);
    // Renders the 5 x 5 pixel region around the window point (y downwards) in selection mode under
    // the name 800, calling draw; the hit count (negative on overflow).
    int PickRegion(int x, int y, unsigned* buffer, int size, const std::function<void()>& draw);
    int PickAt(wxMouseEvent& event, unsigned* buffer, int size);
    // The selected performers under the event's point, picked as performer mode picks performers
    // (category 204, the performer name, its index); the hit count, 0 when none is there.
    int PickSelectedPerformerAt(wxMouseEvent& event, unsigned* buffer, int size);
    void processHits(int hits, const unsigned* buffer);
    // A click on empty ground in that tool mode with those modifiers held: forms are deselected,
    // in performer mode the selection is cleared (not with Ctrl or Shift) and a rubber band begins
    // (not with Shift), in form mode a form band begins. False when the click ends there, unredrawn.
    bool processMiss(int toolMode, int modifiers);
    // The hover of what the pointer is over; leftHeld: the motion being handled holds the left button.
    void processHoverHits(int hits, const unsigned* buffer, bool leftHeld);

    // ---- Mouse input (GL_WindowInput.cpp) ----
    // The panes that a left click at (x, y) in a w x h window toggles (0: none): the press and the
    // release in the same zone, inside the window.
    static int GetPaneToggleMask(int x, int y, int w, int h);
    // The zoom steps of a wheel event.
    static float GetWheelSteps(int rotation, int delta, bool ctrl);
    // The pick category of a press that a canvas-click tool took: 0 the curve tool, 203 the line,
    // circle and follow-the-leader tools, 800 any other.
    static int GetCanvasClickCategory(int toolId);
    // A left press at the ground point offered to a tool that takes canvas clicks: the tool gets
    // the snapped point and the press takes the tool's click category. True when the tool handled
    // the press, which then picks nothing.
    bool offerCanvasClick(const std::function<bool(const VECTOR3&)>& leftMouseDown, int toolId,
                          const VECTOR3& point);
    // The undo step of a performer drag is the move action the press pushed. The newest move
    // action of the history (null when the newest action is something else):
    static UAMovePerformer* GetNewestMoveAction();
    // The move action a press pushed: the newest one, when the press picked performers and it is
    // not the one that was newest before the press; else null.
    static UAMovePerformer* GetPressMoveAction(int pickCategory, const UndoAction* newestBefore);
    // The move action a left release completes: the press's own action while the press picked
    // performers and the history still holds it; else null.
    static UAMovePerformer* GetReleaseMoveAction(int pickCategory, UndoAction* pressAction);
    // The ground point under the window point (y downwards); (0, 0, 0) when the ray does not
    // descend to the ground.
    VECTOR3 GetFieldPointAt(int x, int y);
    VECTOR3 GetFieldPointAt(const wxMouseEvent& event) { return GetFieldPointAt(event.GetX(), event.GetY()); }
    void leftMouseDown(wxMouseEvent& event);
    void rightMouseDown(wxMouseEvent& event);
    void mouseUp(wxMouseEvent& event);
    // Ends the left gesture under way (a drag of performers or forms, a rubber band, a tool's
    // drag) as its release would end it at the last point the view handled; the moves and the
    // release still to come act on nothing. Playback starts with it, so that no drag goes on under
    // the playing drill and none ends in another set than its own.
    void EndLeftGesture();
    // Ends the right-button camera drag under way where the camera stands; the moves and the
    // release still to come move it no further.
    void EndCameraDrag();
    // Ends the middle press under way as its release would at the last point handled; the release
    // still to come does nothing.
    void EndMiddlePress();
    void middleMouseDown(wxMouseEvent& event);
    void mouseMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

private:
    // The frame of display(), drawn into the back buffer; false when nothing was drawn.
    bool prv_DrawFrame();
    void OnAnyMouse(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // Draws what the tool mode makes pickable, under the category names.
    void prv_DrawPickables();
    int prv_ToolMode() const;
    // A right or middle press: focus, capture and the camera's anchor.
    void prv_CameraPress(const wxMouseEvent& event);
    // One step of a right-button camera drag to the event's point: an orbit or the view type's drag.
    void prv_CameraDragTo(const wxMouseEvent& event);
    // One move of the pointer to the event's point with the left button held or not: the position
    // read-out, then the hover pick or the step of the left gesture. False when a busy tool keeps
    // the move to itself (nothing to draw).
    bool prv_MoveTo(wxMouseEvent& event, bool leftHeld);
    // The end of the left gesture at the field point: the rubber band's selection, the dragged
    // performers' form, the press's step, the tool's release; then prv_ShowReleased.
    void prv_EndLeftGesture(const VECTOR3& p);
    // The selection count, the timeline, the tool's panel and the view brought up to date after a
    // release.
    void prv_ShowReleased();
    bool prv_ToolBusy() const;
    void OnSize(wxSizeEvent& event);
    void OnShow(wxShowEvent& event);
    // Sets GL up once the window is on screen; true when it is set up.
    bool prv_MakeReady();
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    // Calls the per-frame functions of the performer list's group "PLS".
    void prv_CallFrameFunctions();

    Gui* gui;
    Camera camera;
    FieldViewHost* panel = nullptr;
    PerformerListSingleton* performers;
    DrillSetListSingleton* sets;
    FieldViewTools* tools;
    wxGLContext* context = nullptr;
    // GL is set up on screen; settingUp while that runs (the resources it builds make the context
    // current again).
    bool glReady = false;
    bool settingUp = false;
    // A frame was shown; the steps waiting for the first one.
    bool frameShown = false;
    std::vector<std::function<void()>> afterFirstFrame;
    // The hidden window was reported (by the context and by the frame); cleared when the context is
    // made current again.
    bool hiddenReported = false;
    bool drawHiddenReported = false;
    // Set while DrawAheadUnseen draws: playback's camera easing waits for the frames shown.
    bool drawingAhead = false;
    // The viewpoint when playback began: the follow camera frames the performers while they play,
    // and the first frame after playback stops puts the view back as it was.
    std::optional<CameraState> viewBeforePlayback;
    int pickCategory = -1;
    int hoverCategory = -1;
    // The panes that the left press in an edge zone would toggle (0: the press was elsewhere).
    int edgePressMask = 0;
    // A left press started a gesture whose release has not come yet; the modifiers of its last
    // mouse event, with which a command that comes first ends it (the command's own keys, the Ctrl
    // of Ctrl+J say, were never part of the gesture).
    bool leftGestureLive = false;
    int leftGestureModifiers = 0;
    // A right press started a camera drag whose release has not come yet; the drag's last point.
    bool cameraDragLive = false;
    wxPoint cameraDragPoint;
    // A middle press whose release has not come yet: it holds the pointer and moves nothing.
    bool middlePressLive = false;
    // The UAMovePerformer that the last left press pushed (null when it pushed none); only the
    // release of that press completes it.
    UndoAction* pressMoveAction = nullptr;

    wxDECLARE_EVENT_TABLE();
};
