#include "view/GL_Window.h"

#include <algorithm>
#include <vector>

#include <GL/gl.h>
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/utils.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "ensemble/GOFunction.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/HeldGestures.h"
#include "foundation/RefusedInput.h"
#include "models/FigureSkinCache.h"
#include "models/ModelControl.h"
#include "platform/HeapRoom.h"
#include "platform/KeyState.h"
#include "platform/Log.h"
#include "view/FieldViewHost.h"
#include "view/FieldViewTools.h"
#include "view/Gui.h"
#include "view/MainWindowServices.h"

namespace gl_window_frame
{
// The storage of the frame functions' copy, kept between frames.
std::vector<std::shared_ptr<GroupableObject>>& KeptMembers()
{
    static std::vector<std::shared_ptr<GroupableObject>> members;
    return members;
}

GL_Window*& FieldView()
{
    static GL_Window* view = nullptr;
    return view;
}

// The frames drawn ahead of playback: the renderer's first frame of a drawing and the one after it
// both run far slower than the rest (its memory for a frame grows over them).
constexpr int kFramesAhead = 2;
} // namespace gl_window_frame

// clang-format off
wxBEGIN_EVENT_TABLE(GL_Window, wxGLCanvas)
    EVT_MOUSE_EVENTS(GL_Window::OnAnyMouse)
    EVT_LEAVE_WINDOW(GL_Window::OnLeaveWindow)
    EVT_LEFT_DOWN(GL_Window::leftMouseDown)
    EVT_RIGHT_DOWN(GL_Window::rightMouseDown)
    EVT_LEFT_UP(GL_Window::mouseUp)
    EVT_RIGHT_UP(GL_Window::mouseUp)
    EVT_MIDDLE_DOWN(GL_Window::middleMouseDown)
    EVT_MIDDLE_UP(GL_Window::mouseUp)
    EVT_MOTION(GL_Window::mouseMotion)
    EVT_MOUSEWHEEL(GL_Window::OnMouseWheel)
    EVT_CHAR_HOOK(GL_Window::OnCharHook)
    EVT_KEY_UP(GL_Window::OnKeyUp)
    EVT_KILL_FOCUS(GL_Window::OnKillFocus)
    EVT_SIZE(GL_Window::OnSize)
    EVT_SHOW(GL_Window::OnShow)
    EVT_MOUSE_CAPTURE_LOST(GL_Window::OnCaptureLost)
    EVT_ERASE_BACKGROUND(GL_Window::OnEraseBackground)
    EVT_PAINT(GL_Window::OnPaint)
wxEND_EVENT_TABLE()
// clang-format on

GL_Window::GL_Window(wxWindow* parent, const wxGLAttributes& attributes, wxWindowID id, const wxPoint& position,
                     const wxSize& size, long style, const wxString& name)
    : wxGLCanvas(parent, attributes, id, position, size, style, name), gui(Gui::GetInstance()),
      performers(PerformerListSingleton::Instance()), sets(DrillSetListSingleton::Instance()),
      tools(FieldViewTools::Get())
{
    ZLOG_STATUS("GL_Window::GL_Window", "GL_Window::GL_Window");
    SetBackgroundColour(wxColour("DARK GREY"));
    gui->SetCamera(&camera);
}

GL_Window::~GL_Window()
{
    zeq::gestures::Release(&leftGestureLive);
    zeq::gestures::Release(&cameraDragLive);
    zeq::gestures::Release(&middlePressLive);
    if (gl_window_frame::FieldView() == this)
        gl_window_frame::FieldView() = nullptr;
    // The Gui's textures and display lists live in this window's context. The main window's
    // shutdown deletes the Gui before its children; a window that goes without it takes its Gui
    // along while the context can still be made current, so that the next field view makes its own
    // names instead of calling ones its context never had.
    if (gui != nullptr && Gui::Existing() == gui && context != nullptr)
    {
        if (GetXWindow() != 0)
            SetCurrent(*context);
        Gui::DestroyInstance();
    }
    delete context;
    context = nullptr;
    // The Gui must not draw with a camera that is gone. The main window's shutdown deletes the Gui
    // before its child windows, so ask for the one that lives now, if any.
    if (Gui* live = Gui::Existing(); live != nullptr && live->GetCamera() == &camera)
        live->SetCamera(nullptr);
    gui = nullptr;
    performers = nullptr;
    sets = nullptr;
    tools = nullptr;
}

void GL_Window::InitGL()
{
    panel = dynamic_cast<FieldViewHost*>(GetParent());
    delete context;
    context = nullptr;
    glReady = false;
    {
        // The toolkit's default context is a compatibility context, as the fixed-function drawing
        // needs.
        wxLogNull quiet;
        context = new wxGLContext(this);
    }
    // Under a window manager the window is mapped later than this runs: the set-up then waits for
    // the first show, size or paint event that finds the window on screen.
    prv_MakeReady();
}

bool GL_Window::IsGLReady() const
{
    return glReady;
}

bool GL_Window::prv_MakeReady()
{
    if (glReady)
        return true;
    if (context == nullptr || settingUp || !IsShownOnScreen() || GetXWindow() == 0 || !SetCurrent(*context))
        return false;
    settingUp = true;
    ZLOG_STATUS("GL_Window::prv_MakeReady", "GL_Window::prv_MakeReady the view is on screen: setting up GL");
    gl_window_frame::FieldView() = this;
    // A software GL records each frame's commands in memory it allocates during the frame and
    // frees once the frame is drawn; handed back to the system every time, that memory would be
    // mapped anew, page by page, in every frame, at more cost than the recording itself.
    zeq::memory::KeepFreedHeap(std::size_t {128} << 20);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glClearColor(0.2f, 0.2f, 0.3f, 0.0f);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    const float light[4] = {0.0f, -6.0f, 12.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    const float ambient[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glReady = true;
    // The view's resources: textures, markers, the field and grid lists of the current view mode.
    if (gui != nullptr)
        gui->Initialize();
    // Performers made before (a drill opened at start-up) get their figures now.
    if (performers != nullptr)
        performers->TakeMissingFigureInstances();
    if (panel != nullptr)
        panel->SetViewMode(panel->GetViewMode());
    settingUp = false;
    wxSizeEvent size(GetSize(), GetId());
    size.SetEventObject(this);
    GetEventHandler()->ProcessEvent(size);
    Refresh(false);
    return true;
}

bool GL_Window::SetCurrentContext()
{
    if (context == nullptr)
        return false;
    // Before the first time on screen the set-up simply waits; a window hidden later (minimised,
    // its pane closed) is reported once, not on every frame that finds it hidden.
    if (!glReady && !settingUp)
        return prv_MakeReady();
    if (!IsShownOnScreen())
    {
        if (!hiddenReported)
        {
            ZLOG_WARNING("GL_Window::SetCurrentContext",
                         "GL_Window::SetCurrentContext Cannot set hidden GLContext as current");
            hiddenReported = true;
        }
        return false;
    }
    hiddenReported = false;
    drawHiddenReported = false;
    return SetCurrent(*context);
}

void GL_Window::display()
{
    pendingPaints = std::max(0, pendingPaints - 1);
    if (!prv_DrawFrame())
        return;
    SwapBuffers();
    if (!frameShown)
    {
        frameShown = true;
        std::vector<std::function<void()>> steps = std::move(afterFirstFrame);
        afterFirstFrame.clear();
        for (std::function<void()>& step : steps)
            step();
    }
}

void GL_Window::WhenFrameShown(std::function<void()> step)
{
    if (frameShown)
        step();
    else
        afterFirstFrame.push_back(std::move(step));
}

bool GL_Window::RenderWithoutShowing()
{
    return prv_DrawFrame();
}

GL_Window* GL_Window::GetFieldView()
{
    return gl_window_frame::FieldView();
}

void GL_Window::DrawAheadUnseen()
{
    drawingAhead = true;
    for (int i = 0; i < gl_window_frame::kFramesAhead; ++i)
    {
        if (!prv_DrawFrame())
            break;
        glFinish();
    }
    drawingAhead = false;
}

bool GL_Window::prv_DrawFrame()
{
    if (context == nullptr || panel == nullptr || panel->GetViewMode() == 700)
        return false;
    // Until the window is on screen there is nothing to draw into; the first frame after that
    // sets GL up.
    if (!SetCurrentContext())
    {
        if (glReady && !drawHiddenReported)
        {
            ZLOG_WARNING("GL_Window::display", "GL_Window::display could not set GLContext as current");
            drawHiddenReported = true;
        }
        return false;
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The figures' shared skins of frames before the last may be made over for this one's poses.
    if (GetGui()->HasModelControl())
        GetGui()->GetModelControl()->GetSkinCache().NextFrame();
    const bool playing = performers->IsPlaying();
    if (playing && !drawingAhead && !viewBeforePlayback)
        viewBeforePlayback = camera.GetState();
    else if (!playing && viewBeforePlayback)
    {
        // A view switched to another type meanwhile keeps the new type's viewpoint.
        if (viewBeforePlayback->_viewType == camera.GetViewType())
            camera.RestoreState(*viewBeforePlayback);
        viewBeforePlayback.reset();
    }
    if (playing && !drawingAhead && !performers->IsFollowingPerformer() &&
        GetCurrentDisplaySettings().GetAutoFitPerformers())
        UpdatePlaybackCamera();
    else if (!playing)
        camera.ResetFollowZoom();
    CameraFollowPerformer();

    const int type = camera.GetViewType();
    const bool overlays = type != Camera::kOrthographic && type != Camera::kModelPreview;
    glDisable(GL_DEPTH_TEST);
    if (type != Camera::kModelPreview)
    {
        gui->DrawSkybox(kRender);
        gui->DrawField();
    }
    glEnable(GL_DEPTH_TEST);
    if (overlays)
    {
        glDisable(GL_DEPTH_TEST);
        if (Selection* selection = gui->GetSelection())
            selection->Draw(kRender);
        else
            ZLOG_ERROR("GL_Window::display", "GL_Window::display GUI Selection doesn't exist!");
        glEnable(GL_DEPTH_TEST);
        performers->DrawPerformerLabels(kRender);
        if (!playing)
        {
            performers->DrawEventMarkers(kRender);
            performers->DrawSelectionGroup(kRender);
            sets->DrawForms(kRender);
        }
        sets->DrawPerformerFocus(kRender);
        sets->DrawCurrentSetMarkers(kRender);
        performers->DrawPaths(kRender);
    }
    DrawCurrentTool(kRender);
    if (overlays)
    {
        prv_CallFrameFunctions();
        gui->DrawVenue(kRender);
    }
    DrawEdgeBar(kRender);
    return true;
}

void GL_Window::prv_CallFrameFunctions()
{
    Group* group = performers->GetFunctionList().GetGroupByName("PLS");
    if (group == nullptr || group->GetSize() == 0)
        return;
    // A function may change the group (the performer list swaps its draw function): call a copy.
    // The copy's storage is kept from frame to frame, so a frame allocates nothing here; a frame
    // drawn from inside a function finds it taken and makes its own.
    std::vector<std::shared_ptr<GroupableObject>> members = std::move(gl_window_frame::KeptMembers());
    members.clear();
    for (int i = 0; i < group->GetSize(); ++i)
        members.push_back(group->GetMemberAt(i));
    for (const std::shared_ptr<GroupableObject>& member : members)
        if (const auto* function = dynamic_cast<const GOFunction*>(member.get()))
            (*function)(performers, -1);
    members.clear();
    gl_window_frame::KeptMembers() = std::move(members);
}

void GL_Window::SetViewType(int type)
{
    camera.SetViewType(type);
}

void GL_Window::Zoom(float steps, int x, int y)
{
    camera.Zoom(steps, x, y);
    camera.UpdateFollowZoomRatio(performers->IsPlaying());
    Refresh(false);
}

void GL_Window::UpdatePlaybackCamera()
{
    const wxMouseState mouse = wxGetMouseState();
    if (mouse.LeftIsDown() || mouse.MiddleIsDown())
        return;
    const wxSize size = GetClientSize();
    camera.FollowPerformers(performers, static_cast<float>(size.x), static_cast<float>(size.y));
}

void GL_Window::CameraFollowPerformer()
{
    if (performers->GetPerformerCount() < 1 || !performers->IsFollowingPerformer())
        return;
    const std::shared_ptr<Performer> followed = performers->GetFollowedPerformer();
    if (!followed)
    {
        ZLOG_ERROR("GL_Window::CameraFollowPerformer", "GL_Window::CameraFollowPerformer: Performer doesn't exist");
        return;
    }
    if (wxGetMouseState().LeftIsDown())
        return;
    VECTOR3 position = followed->GetPosition();
    position.v[1] -= 0.25f;
    camera.CenterOn(position);
}

void GL_Window::DrawCurrentTool(int renderMode)
{
    if (tools != nullptr && tools->HasActiveTool())
        tools->DrawTool(renderMode);
}

GL_Window::EdgeBar GL_Window::GetEdgeBar(int x, int y, int w, int h)
{
    if (h - 7 <= y && y < h - 1 && 2 <= x && x < w - 1)
        return EdgeBar::Bottom;
    if (2 <= y && y < 8 && 2 <= x && x < w - 1)
        return EdgeBar::Top;
    if (2 <= y && y <= h - 1 && 2 <= x && x <= 7)
        return EdgeBar::Left;
    if (2 <= y && y <= h - 1 && w - 7 <= x && x < w - 1)
        return EdgeBar::Right;
    return EdgeBar::None;
}

void GL_Window::DrawEdgeBar(int)
{
    const wxPoint mouse = ScreenToClient(wxGetMousePosition());
    const wxSize client = GetClientSize();
    const int w = static_cast<int>(client.x * camera.GetPixelScale());
    const int h = static_cast<int>(client.y * camera.GetPixelScale());
    const EdgeBar bar = GetEdgeBar(mouse.x, mouse.y, w, h);
    if (bar == EdgeBar::None || w <= 0 || h <= 0)
        return;
    int width = 8;
    int height = h;
    int x = 0;
    int y = 0;
    switch (bar)
    {
    case EdgeBar::Bottom:
        width = w;
        height = 7;
        break;
    case EdgeBar::Top:
        width = w;
        height = 7;
        y = h - 7;
        break;
    case EdgeBar::Right:
        x = w - 7;
        break;
    default:
        break;
    }
    const std::vector<unsigned char> bits(static_cast<std::size_t>((width + 7) / 8) * height, 0xFF);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, w, 0.0, h, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(0.0f, 0.0f, 0.8f, 0.5f);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2i(x, y);
    glBitmap(width, height, 0.0f, 0.0f, 0.0f, 0.0f, bits.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void GL_Window::ResetPickState()
{
    pickCategory = -1;
    hoverCategory = -1;
}

void GL_Window::OnAnyMouse(wxMouseEvent& event)
{
    event.Skip();
}

void GL_Window::OnLeaveWindow(wxMouseEvent&)
{
    display();
}

GL_Window::KeyAction GL_Window::GetKeyAction(int keyCode, int toolMode)
{
    if (keyCode != WXK_DELETE && keyCode != WXK_BACK)
        return KeyAction::PassOn;
    if (toolMode == 1102)
        return KeyAction::DeleteForms;
    if (toolMode == 1101)
        return keyCode == WXK_BACK ? KeyAction::DeletePerformers : KeyAction::PassOn;
    return KeyAction::Nothing;
}

void GL_Window::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    zeq::keystate::KeyDown(key, event.GetRawKeyFlags());
    int mode = 0;
    // The deletions wait for playback to stop, as every edit does.
    if ((key == WXK_DELETE || key == WXK_BACK) && performers->IsPlaying())
    {
        zeq::refused_input::Refuse();
        return;
    }
    if (key == WXK_DELETE || key == WXK_BACK)
    {
        if (tools != nullptr)
        {
            tools->SetTool(kDefaultTool);
            mode = tools->GetToolMode();
        }
    }
    switch (GetKeyAction(key, mode))
    {
    case KeyAction::DeleteForms:
        ResetPickState();
        sets->DeleteSelectedForms();
        break;
    case KeyAction::DeletePerformers:
        if (MainWindowServices* mainWindow = MainWindowServices::Get())
            mainWindow->DeleteSelectedPerformers();
        break;
    case KeyAction::PassOn:
        event.Skip();
        break;
    case KeyAction::Nothing:
        break;
    }
    Refresh(false);
}

void GL_Window::OnKeyUp(wxKeyEvent& event)
{
    zeq::keystate::KeyUp(event.GetKeyCode(), event.GetRawKeyFlags());
    display();
}

void GL_Window::OnKillFocus(wxFocusEvent& event)
{
    zeq::keystate::ReleaseAll();
    event.Skip();
}

void GL_Window::OnSize(wxSizeEvent&)
{
    const wxSize size = GetClientSize();
    camera.Resize(size.x, size.y);
    camera.SetPixelScale(GetContentScaleFactor());
    // The projection needs the context; until the view is on screen it is applied when GL is set up.
    if (context != nullptr && (glReady || prv_MakeReady()) && IsShownOnScreen() && SetCurrent(*context))
        camera.ApplyProjection(false);
}

void GL_Window::OnShow(wxShowEvent& event)
{
    prv_MakeReady();
    event.Skip();
}

void GL_Window::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // Another window took the pointer (a dialog, a menu): the release will not come here, so the
    // gestures end as it would have ended them.
    EndLeftGesture();
    EndCameraDrag();
    EndMiddlePress();
    if (HasCapture())
        ReleaseMouse();
}

void GL_Window::OnEraseBackground(wxEraseEvent& event)
{
    event.Skip();
}

void GL_Window::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    prv_MakeReady();
    display();
}
