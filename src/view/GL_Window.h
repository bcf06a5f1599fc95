// The OpenGL canvas of the main view. It draws the field, the performers, forms, paths, props and
// the active tool's overlay in one of four view types (701 perspective, 702 top view, 703 top view
// of the field and the tool only, 704 model preview), takes the view's mouse and key events, and is
// where playback ticks: while the performer list plays, every idle event updates the main panel.
// It owns the view's camera and its GL context. Everything here runs on the GUI thread.
#pragma once

#include <wx/glcanvas.h>

#include "view/Camera.h"

class DrillSetListSingleton;
class Gui;
class PanelMain;
class PerformerListSingleton;
class ToolSingleton;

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

    // Creates the context and the fixed GL state; the parent becomes the host panel.
    void InitGL();
    // Draws one frame; nothing before InitGL, without a host panel or while the print layout shows.
    void display();
    // Makes the view's context current; false, with a warning, while the window is hidden.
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
    PanelMain* GetPanel() const { return panel; }
    wxGLContext* GetContext() const { return context; }
    int GetPickCategory() const { return pickCategory; }
    int GetHoverCategory() const { return hoverCategory; }

    // ---- Mouse input ----
    void leftMouseDown(wxMouseEvent& event);
    void rightMouseDown(wxMouseEvent& event);
    void mouseUp(wxMouseEvent& event);
    void middleMouseDown(wxMouseEvent& event);
    void mouseMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

private:
    void OnIdle(wxIdleEvent& event);
    void OnAnyMouse(wxMouseEvent& event);
    void OnLeaveWindow(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    // Calls the per-frame functions of the performer list's group "PLS".
    void prv_CallFrameFunctions();

    Gui* gui;
    Camera camera;
    PanelMain* panel = nullptr;
    PerformerListSingleton* performers;
    DrillSetListSingleton* sets;
    ToolSingleton* tools;
    wxGLContext* context = nullptr;
    int pickCategory = -1;
    int hoverCategory = -1;

    wxDECLARE_EVENT_TABLE();
};
