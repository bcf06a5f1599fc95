// The field view's mouse handlers: a click in an edge zone toggles docked panes; a left press
// offers the snapped ground point to a tool that takes canvas clicks, else picks; a left drag moves
// what the press picked or draws a rubber band, and ends at the release's point; a right drag moves
// the camera, to the release's point too; a middle press holds the pointer until its release and
// moves nothing; the wheel zooms; a plain move updates the position read-out and the hover
// highlight. Every handler reads the modifiers of its own event. A left gesture under way when
// playback starts ends there (EndLeftGesture).
#include <utility>

#include <GL/gl.h>
#include <wx/translation.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "forms/WidgetExpand.h"
#include "foundation/GlobalSettings.h"
#include "foundation/HeldGestures.h"
#include "platform/KeyState.h"
#include "platform/Log.h"
#include "view/FieldViewTools.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"
#include "view/Gui.h"
#include "view/MainWindowServices.h"

UAMovePerformer* GL_Window::GetNewestMoveAction()
{
    UndoSingleton* undo = GetUndoSingleton();
    if (undo == nullptr || undo->GetUndoCount() == 0)
        return nullptr;
    return dynamic_cast<UAMovePerformer*>(undo->GetUndo(undo->GetUndoCount() - 1));
}

UAMovePerformer* GL_Window::GetPressMoveAction(int pickCategory, const UndoAction* newestBefore)
{
    if (pickCategory != kPerformers)
        return nullptr;
    UAMovePerformer* newest = GetNewestMoveAction();
    return newest != newestBefore ? newest : nullptr;
}

UAMovePerformer* GL_Window::GetReleaseMoveAction(int pickCategory, UndoAction* pressAction)
{
    UndoSingleton* undo = GetUndoSingleton();
    if (pickCategory != kPerformers || pressAction == nullptr || undo == nullptr)
        return nullptr;
    for (int i = undo->GetUndoCount() - 1; i >= 0; --i)
        if (undo->GetUndo(i) == pressAction)
            return dynamic_cast<UAMovePerformer*>(pressAction);
    return nullptr;
}

int GL_Window::GetPaneToggleMask(int x, int y, int w, int h)
{
    if (y >= h - 7)
        return 128;
    if (y <= 7)
        return 64;
    if (x <= 7)
        return 16;
    if (x >= w - 7)
        return 240;
    return 0;
}

float GL_Window::GetWheelSteps(int rotation, int delta, bool ctrl)
{
    if (delta == 0)
        return 0.0f;
    float steps = static_cast<float>(rotation) / static_cast<float>(delta) / 2.0f;
    if (!ctrl)
        steps *= 4.0f;
    return steps;
}

int GL_Window::GetCanvasClickCategory(int toolId)
{
    switch (toolId)
    {
    case 810:
        return 0;
    case 811:
    case 812:
    case 830:
        return kForms;
    default:
        return kToolObjects;
    }
}

VECTOR3 GL_Window::GetFieldPointAt(int x, int y)
{
    double nx = 0.0, ny = 0.0, nz = 0.0, fx = 0.0, fy = 0.0, fz = 0.0;
    camera.Unproject(x, y, 0.0, nx, ny, nz);
    camera.Unproject(x, y, 0.99, fx, fy, fz);
    if (!(fz < nz) || nz - fz == 0.0)
        return VECTOR3(0.0f, 0.0f, 0.0f);
    const double t = nz / (nz - fz);
    return VECTOR3(static_cast<float>(nx - (nx - fx) * t), static_cast<float>(ny - (ny - fy) * t), 0.0f);
}

void GL_Window::leftMouseDown(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    ZLOG_STATUS("GL_Window::leftMouseDown", "GL_Window::leftMouseDown SetFocus()");
    SetFocus();
    const wxSize client = GetClientSize();
    // A press in an edge zone starts no gesture: its release in the same zone toggles the zone's
    // panes, and a drag from it (a hand reaching for the border of a pane beside the view) leaves
    // them as they are.
    edgePressMask = GetPaneToggleMask(event.GetX(), event.GetY(), client.x, client.y);
    leftGestureLive = false;
    if (edgePressMask != 0)
    {
        pickCategory = kNoGesture;
        return;
    }
    // While the drill plays the view takes no edit: no tool's click, no pick, nothing for the
    // release to finish.
    if (performers->IsPlaying())
    {
        pickCategory = kNoGesture;
        return;
    }
    leftGestureModifiers = event.GetModifiers();
    // A command that comes before the release (a key, a menu item) ends the gesture first.
    zeq::gestures::Begin(leftGestureLive, [this] { EndLeftGesture(); });
    if (!HasCapture())
        CaptureMouse();
    const VECTOR3 p = GetFieldPointAt(event);
    performers->mouseDownPoint = p;
    performers->lastMousePoint = p;
    pressMoveAction = nullptr;
    if (tools != nullptr && tools->ToolTakesCanvasClicks() &&
        offerCanvasClick([this](const VECTOR3& point) { return tools->CurrentToolLeftMouseDown(point); },
                         tools->GetCurrentToolId(), performers->mouseDownPoint))
        return;
    const UAMovePerformer* before = GetNewestMoveAction();
    std::vector<unsigned> buffer(kPickBufferSize, 0);
    int hits = PickAt(event, buffer.data(), kPickBufferSize);
    // In form mode the forms come first; a press on none of them that lands on a selected
    // performer drags the selection, as it does in performer mode.
    if (hits == 0 && prv_ToolMode() == kFormMode && !prv_ToolBusy())
        hits = PickSelectedPerformerAt(event, buffer.data(), kPickBufferSize);
    processHits(hits, buffer.data());
    // The performer list pushes its move action when the press picks performers: remember it, so
    // that only this press's release completes it.
    pressMoveAction = GetPressMoveAction(pickCategory, before);
}

bool GL_Window::offerCanvasClick(const std::function<bool(const VECTOR3&)>& leftMouseDown, int toolId,
                                 const VECTOR3& point)
{
    const VECTOR3 snapped = gui->SnapToGrid(point);
    const bool handled = leftMouseDown && leftMouseDown(snapped);
    pickCategory = GetCanvasClickCategory(toolId);
    return handled;
}

void GL_Window::prv_CameraPress(const wxMouseEvent& event)
{
    SetFocus();
    if (!HasCapture())
        CaptureMouse();
    camera.SetLastMouse(event.GetX(), event.GetY());
    cameraDragPoint = event.GetPosition();
    if (event.GetButton() == wxMOUSE_BTN_RIGHT)
        zeq::gestures::Begin(cameraDragLive, [this] { EndCameraDrag(); });
    else
    {
        zeq::gestures::Finish(cameraDragLive);
        // The middle press moves nothing, but it holds the pointer until its release: a command
        // that comes first ends it.
        zeq::gestures::Begin(middlePressLive, [this] { EndMiddlePress(); });
    }
}

void GL_Window::rightMouseDown(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    ZLOG_STATUS("GL_Window::rightMouseDown", "GL_Window::rightMouseDown SetFocus()");
    prv_CameraPress(event);
}

void GL_Window::middleMouseDown(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    ZLOG_STATUS("GL_Window::middleMouseDown", "GL_Window::middleMouseDown SetFocus()");
    prv_CameraPress(event);
}

void GL_Window::mouseMotion(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    if (leftGestureLive)
        leftGestureModifiers = event.GetModifiers();
    if (event.RightIsDown())
    {
        // A camera drag that a command ended moves the camera no further until its release.
        if (cameraDragLive)
            prv_CameraDragTo(event);
        return;
    }
    if (performers->IsPlaying())
        return;
    if (prv_MoveTo(event, event.LeftIsDown()))
        display();
}

void GL_Window::prv_CameraDragTo(const wxMouseEvent& event)
{
    cameraDragPoint = event.GetPosition();
    const bool playing = performers->IsPlaying();
    if (event.AltDown() || (playing && GetCurrentDisplaySettings().GetAutoFitPerformers()))
        camera.Orbit(event.GetX(), event.GetY(), GetClientSize().x);
    else
        camera.MouseDrag(event.GetX(), event.GetY());
    if (pendingPaints < 1)
    {
        ++pendingPaints;
        Refresh(false);
        Update();
    }
}

bool GL_Window::prv_MoveTo(wxMouseEvent& event, bool leftHeld)
{
    const VECTOR3 p = GetFieldPointAt(event);
    const VECTOR3 previous = performers->lastMousePoint;
    performers->lastMousePoint = p;
    wxString frontBack;
    const wxString sideToSide = gui->GetHumanReadablePosition(p, frontBack, false);
    sets->SetFieldPositionText(sideToSide, frontBack);
    if (prv_ToolBusy() && pickCategory != kToolObjects)
        return false;
    const bool shift = zeq::keystate::IsShiftDown();
    if (!leftHeld || shift)
    {
        std::vector<unsigned> buffer(kPickBufferSize, 0);
        const int hits = PickAt(event, buffer.data(), kPickBufferSize);
        processHoverHits(hits, buffer.data(), leftHeld);
        if (Selection* selection = gui->GetSelection())
            selection->Update(VECTOR2(p.v[0], p.v[1]));
        else
            ZLOG_ERROR("GL_Window::mouseMotion", "GL_Window::mouseMotion GUI Selection doesn't exist!");
        return true;
    }
    switch (pickCategory)
    {
    case -1:
        if (prv_ToolMode() == kPerformerMode)
        {
            if (Selection* selection = gui->GetSelection())
                selection->Update(VECTOR2(p.v[0], p.v[1]));
            else
                ZLOG_ERROR("GL_Window::mouseMotion", "GL_Window::mouseMotion GUI Selection doesn't exist!");
            if (tools != nullptr && (tools->IsCurrentTool(802) || tools->IsCurrentTool(809)))
                tools->CurrentToolUpdateDisplay();
        }
        else if (prv_ToolMode() == kFormMode)
        {
            WidgetExpand box;
            box.SetFirstCorner(performers->lastMousePoint.v[0], performers->lastMousePoint.v[1]);
            box.SetSecondCorner(performers->mouseDownPoint.v[0], performers->mouseDownPoint.v[1]);
            sets->SelectFormsInBox(box);
        }
        break;
    case kForms:
        performers->mouseDownPoint = previous;
        sets->DragForms(p.v[0], p.v[1]);
        break;
    case kPerformers:
        performers->mouseDownPoint = previous;
        performers->MouseInput(p.v[0], p.v[1]);
        break;
    case kToolObjects:
        performers->mouseDownPoint = previous;
        if (tools != nullptr)
            tools->OnMouseMotion(p.v[0], p.v[1]);
        break;
    default:
        break;
    }
    return true;
}

void GL_Window::mouseUp(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    const bool left = event.GetButton() == wxMOUSE_BTN_LEFT;
    // A camera drag ends where the right button is released, as a left drag does (below).
    if (event.GetButton() == wxMOUSE_BTN_RIGHT && zeq::gestures::Finish(cameraDragLive) &&
        event.GetPosition() != cameraDragPoint)
        prv_CameraDragTo(event);
    // A middle press that a command ended leaves nothing for its release to do.
    if (event.GetButton() == wxMOUSE_BTN_MIDDLE && !zeq::gestures::Finish(middlePressLive))
        return;
    if (left && edgePressMask != 0)
    {
        const int pressed = std::exchange(edgePressMask, 0);
        const wxSize client = GetClientSize();
        if (wxRect(client).Contains(event.GetPosition()) &&
            GetPaneToggleMask(event.GetX(), event.GetY(), client.x, client.y) == pressed)
            if (MainWindowServices* mainWindow = MainWindowServices::Get())
                mainWindow->TogglePanes(pressed);
        return;
    }
    // A right or middle release while the left button is held belongs to no gesture of the left
    // button: the left drag keeps the capture and goes on until its own release.
    const bool leftGestureGoesOn = !left && event.LeftIsDown();
    const VECTOR3 p = GetFieldPointAt(event);
    // The left gesture ends where the button is released: on a busy machine the moves before it
    // come late or merged, and the last one handled may lie short of the release. The release's
    // own point is taken as one more move first.
    const bool leftLive = left && zeq::gestures::Finish(leftGestureLive);
    if (leftLive && !performers->IsPlaying() &&
        (p.v[0] != performers->lastMousePoint.v[0] || p.v[1] != performers->lastMousePoint.v[1]))
        prv_MoveTo(event, true);
    if (HasCapture() && !leftGestureGoesOn)
        ReleaseMouse();
    if (left)
    {
        // A press made while the drill played, or a gesture that playback's start ended, leaves
        // nothing for the release to end.
        if (leftLive)
            prv_EndLeftGesture(p);
        return;
    }
    // The held left drag keeps its anchor (a form-mode band's corner).
    if (!leftGestureGoesOn)
        performers->mouseDownPoint = p;
    prv_ShowReleased();
}

void GL_Window::EndLeftGesture()
{
    if (!zeq::gestures::Finish(leftGestureLive))
        return;
    const zeq::keystate::EventModifiersScope held(leftGestureModifiers);
    if (HasCapture() && !cameraDragLive && !middlePressLive)
        ReleaseMouse();
    prv_EndLeftGesture(performers->lastMousePoint);
    // The moves and the release still to come act on nothing.
    pickCategory = kNoGesture;
}

void GL_Window::EndCameraDrag()
{
    if (!zeq::gestures::Finish(cameraDragLive))
        return;
    if (HasCapture() && !leftGestureLive && !middlePressLive)
        ReleaseMouse();
}

void GL_Window::EndMiddlePress()
{
    if (!zeq::gestures::Finish(middlePressLive))
        return;
    if (HasCapture() && !leftGestureLive && !cameraDragLive)
        ReleaseMouse();
    // As the release at the last point handled; a held left drag keeps its anchor.
    if (!leftGestureLive)
        performers->mouseDownPoint = performers->lastMousePoint;
    prv_ShowReleased();
}

void GL_Window::prv_EndLeftGesture(const VECTOR3& p)
{
    if (pickCategory == -1)
    {
        if (Selection* selection = gui->GetSelection())
            selection->End();
        else
            ZLOG_ERROR("GL_Window::mouseUp", "GL_Window::mouseUp GUI Selection doesn't exist!");
        performers->GetFunctionList().RemoveFromGroup("DrawSelectionSquare", "PLS", true);
    }
    performers->mouseDownPoint = p;
    DrillSet* current = sets->GetDrillSetAt(-1);
    if (current == nullptr)
    {
        ZLOG_ERROR("GL_Window::mouseUp", "GL_Window::mouseUp drillSet does not exist: %i(-1)", sets->GetCurrentSet());
        return;
    }
    if (const std::shared_ptr<Form> form = current->GetFormSelectingDots())
    {
        PerformerGroup* selection = performers->GetSelection(false);
        if (form && selection != nullptr)
        {
            // Only the action that this gesture's own press pushed is completed; a release after a
            // rubber band or a tool's click changes no older action.
            UAMovePerformer* action = nullptr;
            UndoSingleton* undo = GetUndoSingleton();
            if (undo == nullptr || undo->GetUndoCount() == 0)
                ZLOG_ERROR("GL_Window::mouseUp", "GL_Window::mouseUp undo list is empty");
            else if (undo->GetUndo(undo->GetUndoCount() - 1) == nullptr)
                ZLOG_ERROR("GL_Window::mouseUp", "GL_Window::mouseUp Last undo is NULL");
            else
                action = GetReleaseMoveAction(pickCategory, pressMoveAction);
            if (action != nullptr)
                action->SetFormAction(form);
            form->InsertGroup(selection);
            if (selection->GetSize() > 1)
                form->Select(false);
            if (action != nullptr)
                action->SetNewDotData(selection);
            // The performers stand on the form's dots now: the handles go around them there.
            performers->UpdateSelectionWidgets(true, true);
        }
    }
    pressMoveAction = nullptr;
    if (pickCategory == kPerformers)
        performers->EndMouseDrag();
    else if (pickCategory == kToolObjects && tools != nullptr)
        tools->CurrentToolMouseUp(p);
    prv_ShowReleased();
}

void GL_Window::prv_ShowReleased()
{
    sets->SetSelectionText(_("# Selected: ") + wxString::Format("%d", performers->GetSelectedCount()));
    sets->RefreshTimeline();
    if (tools != nullptr)
        tools->UpdateToolDisplay();
    display();
}

void GL_Window::OnMouseWheel(wxMouseEvent& event)
{
    const zeq::keystate::EventModifiersScope held(event.GetModifiers());
    const float steps = GetWheelSteps(event.GetWheelRotation(), event.GetWheelDelta(), event.ControlDown());
    if (performers->IsPlaying())
        Zoom(steps, -1, -1);
    else
        Zoom(steps, event.GetX(), event.GetY());
}
