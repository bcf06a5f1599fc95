/*
 * Draws a control from per-state images and turns raw mouse events into hovering, a press and a
 * click. Left down on an opaque point starts the press and captures the mouse; the release ends it
 * and calls OnClick when it falls on an opaque point of the enabled window, while points outside
 * the shape go to the parent. The flags pressing and hovering, kept by these handlers, choose the
 * image through GetDrawnState. OnPaint draws from bitmaps that GetDrawBitmap scales and keeps
 * until an image, the stretching or the size changes.
 */
#include "widgets/wxSkinWindow.h"

#include <wx/dcbuffer.h>

#include "foundation/HeldGestures.h"
#include "widgets/SkinBackground.h"
#include "widgets/myStaticText.h"
#include "widgets/ToolPanel.h"

// Double clicks share OnLeftDown, so the second press of a fast pair starts a press too.
wxBEGIN_EVENT_TABLE(wxSkinWindow, wxControl)
    EVT_PAINT(wxSkinWindow::OnPaint)
    EVT_ERASE_BACKGROUND(wxSkinWindow::OnEraseBackground)
    EVT_LEFT_DOWN(wxSkinWindow::OnLeftDown)
    EVT_LEFT_DCLICK(wxSkinWindow::OnLeftDown)
    EVT_LEFT_UP(wxSkinWindow::OnLeftUp)
    EVT_MOTION(wxSkinWindow::OnMotion)
    EVT_RIGHT_DOWN(wxSkinWindow::OnOtherMouse)
    EVT_RIGHT_UP(wxSkinWindow::OnOtherMouse)
    EVT_RIGHT_DCLICK(wxSkinWindow::OnOtherMouse)
    EVT_MIDDLE_DOWN(wxSkinWindow::OnOtherMouse)
    EVT_MIDDLE_UP(wxSkinWindow::OnOtherMouse)
    EVT_MIDDLE_DCLICK(wxSkinWindow::OnOtherMouse)
    EVT_MOUSEWHEEL(wxSkinWindow::OnOtherMouse)
    EVT_ENTER_WINDOW(wxSkinWindow::OnEnter)
    EVT_LEAVE_WINDOW(wxSkinWindow::OnLeave)
    EVT_MOUSE_CAPTURE_LOST(wxSkinWindow::OnCaptureLost)
    EVT_SIZE(wxSkinWindow::OnSize)
    EVT_SET_FOCUS(wxSkinWindow::OnFocus)
    EVT_KILL_FOCUS(wxSkinWindow::OnFocus)
wxEND_EVENT_TABLE()

wxSkinWindow::wxSkinWindow(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
{
    // wxAutoBufferedPaintDC in OnPaint needs this style, which also keeps the system from erasing
    // the background first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name);
    SetLabel(label);
    requestedSize = size;
    SetInitialSize(size);
}

wxSkinWindow::~wxSkinWindow()
{
    // The callback given to Begin captures this, so it must not outlive the window.
    zeq::gestures::Release(&pressing);
}

void wxSkinWindow::SetImage(State state, const wxImage& image)
{
    images[state] = image;
    drawn[state] = wxBitmap();
    InvalidateBestSize();
    // A window created without a size takes its normal image's.
    if (state == StateNormal && image.IsOk() &&
        (requestedSize.x == wxDefaultCoord || requestedSize.y == wxDefaultCoord))
    {
        wxSize size = requestedSize;
        // Lifts the default -1 parts to 0 before the image fills them: a requested (-1, 20) with a
        // 64 by 32 image ends as (64, 20).
        size.IncTo(wxSize(0, 0));
        if (requestedSize.x == wxDefaultCoord)
            size.x = image.GetWidth();
        if (requestedSize.y == wxDefaultCoord)
            size.y = image.GetHeight();
        SetSize(size);
    }
    Refresh(false);
}

void wxSkinWindow::SetImages(const wxImage* list, int count)
{
    for (int i = 0; i < count && i < StateCount; ++i)
        SetImage(State(i), list[i]);
}

void wxSkinWindow::SetSkin(const wxImage* list, int count)
{
    SetImages(list, count);
    // Reads list[0] whatever the count, so the list must hold at least one image.
    SetShape(list[0]);
}

void wxSkinWindow::SetStretched(bool stretch)
{
    if (stretched == stretch)
        return;
    stretched = stretch;
    // The kept bitmaps were made for the other mode.
    drawn = {};
    Refresh(false);
}

void wxSkinWindow::SetShape(const wxImage& image)
{
    shape = image;
    Refresh(false);
}

bool wxSkinWindow::IsOpaqueAt(const wxPoint& point) const
{
    const wxSize client = GetClientSize();
    if (point.x < 0 || point.y < 0 || point.x >= client.x || point.y >= client.y)
        return false;
    if (!shape.IsOk())
        return true;
    int x = point.x;
    int y = point.y;
    if (stretched)
    {
        // Scales the point to the shape: in a window 200 wide with a shape 50 wide, 199 gives 199
        // * 50 / 200 = 49, the last column. The 64-bit product cannot overflow.
        x = int(int64_t(point.x) * shape.GetWidth() / client.x);
        y = int(int64_t(point.y) * shape.GetHeight() / client.y);
    }
    // True for unstretched shapes smaller than the window; what lies beyond them is outside.
    if (x >= shape.GetWidth() || y >= shape.GetHeight())
        return false;
    // Only alpha 0 counts as outside; half-transparent edge pixels still belong to the window.
    if (shape.HasAlpha() && shape.GetAlpha(x, y) == wxIMAGE_ALPHA_TRANSPARENT)
        return false;
    if (shape.HasMask() && shape.GetRed(x, y) == shape.GetMaskRed() &&
        shape.GetGreen(x, y) == shape.GetMaskGreen() && shape.GetBlue(x, y) == shape.GetMaskBlue())
        return false;
    return true;
}

wxSkinWindow::State wxSkinWindow::GetDrawnState() const
{
    if (!IsEnabled())
        return StateDisabled;
    // Dragging the held mouse off the window clears hovering, so it looks released until the mouse
    // comes back.
    if (pressing && hovering)
        return StatePressed;
    if (hovering)
        return StateHover;
    return StateNormal;
}

bool wxSkinWindow::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    if (!enable)
    {
        // Ends a press under way without a click; the capture taken for it is given back below.
        zeq::gestures::Finish(pressing);
        hovering = false;
        if (HasCapture())
            ReleaseMouse();
    }
    Refresh(false);
    return changed;
}

void wxSkinWindow::SetLabel(const wxString& label)
{
    wxControl::SetLabel(label);
    Refresh(false);
}

wxSize wxSkinWindow::DoGetBestSize() const
{
    if (images[StateNormal].IsOk())
        return images[StateNormal].GetSize();
    return wxSize(16, 16);
}

const wxBitmap& wxSkinWindow::GetDrawBitmap(State state)
{
    const wxSize size = GetClientSize();
    // drawnSize is shared by the bitmaps of all states, so a new size drops them all; unstretched
    // ones do not depend on it.
    if (stretched && size != drawnSize)
    {
        drawn = {};
        drawnSize = size;
    }
    wxBitmap& bitmap = drawn[state];
    const wxImage& image = images[state];
    if (!bitmap.IsOk() && image.IsOk())
    {
        // wxImage::Scale needs a positive size, so a window without area keeps the plain image.
        if (stretched && size.x > 0 && size.y > 0 && size != image.GetSize())
            bitmap = wxBitmap(image.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL));
        else
            bitmap = wxBitmap(image);
    }
    return bitmap;
}

void wxSkinWindow::DrawParentBackground(wxWindow& window, wxDC& dc)
{
    wxWindow* parent = window.GetParent();
    auto* panel = dynamic_cast<ToolPanel*>(parent);
    auto* painted = dynamic_cast<SkinBackground*>(parent);
    if (panel != nullptr || painted != nullptr)
    {
        const wxPoint at = window.GetPosition();
        const wxPoint origin = dc.GetDeviceOrigin();
        // The parent paints in its own coordinates: for a window at (30, 10) the origin moves by
        // (-30, -10), so the parent's point (30, 10) lands on the window's (0, 0).
        dc.SetDeviceOrigin(origin.x - at.x, origin.y - at.y);
        bool drawn = true;
        if (panel != nullptr)
            panel->DrawBackground(dc);
        else
            drawn = painted->DrawSkinBackground(dc);
        dc.SetDeviceOrigin(origin.x, origin.y);
        // When DrawSkinBackground returns false, the plain colour below is used instead.
        if (drawn)
            return;
    }
    const wxColour colour = parent != nullptr ? parent->GetBackgroundColour() : window.GetBackgroundColour();
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
}

void wxSkinWindow::InheritParentLook(wxWindow& window)
{
    wxWindow* parent = window.GetParent();
    if (parent == nullptr)
        return;
    window.SetFont(parent->GetFont());
    window.SetForegroundColour(parent->GetForegroundColour());
    window.SetBackgroundColour(parent->GetBackgroundColour());
}

void wxSkinWindow::Draw(wxDC& dc)
{
    const wxBitmap& bitmap = GetDrawBitmap(GetDrawnState());
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, 0, 0, true);
    const wxString label = GetLabel();
    if (!label.empty())
    {
        dc.SetFont(GetFont());
        // Greyed while disabled, as the panels' labels are.
        dc.SetTextForeground(myStaticText::TextColour(IsEnabled(), GetForegroundColour()));
        const wxSize text = dc.GetTextExtent(label);
        const wxSize client = GetClientSize();
        dc.DrawText(label, (client.x - text.x) / 2, (client.y - text.y) / 2);
    }
}

void wxSkinWindow::DrawFocus(wxDC& dc)
{
    if (!HasFocus())
        return;
    const wxSize size = GetClientSize();
    wxColour ink = GetForegroundColour();
    if (!ink.IsOk())
        ink = *wxBLACK;
    dc.SetPen(wxPen(ink, 1, wxPENSTYLE_DOT));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(1, 1, size.x - 2, size.y - 2);
}

void wxSkinWindow::SendCommand(wxEventType type, int value)
{
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetInt(value);
    HandleWindowEvent(event);
}

void wxSkinWindow::ForwardToParent(const wxMouseEvent& event)
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    wxMouseEvent forwarded(event);
    const wxPoint at = GetPosition();
    // The point (5, 6) in a window at (30, 10) becomes (35, 16) in the parent.
    forwarded.SetPosition(event.GetPosition() + at);
    forwarded.SetEventObject(parent);
    forwarded.SetId(parent->GetId());
    parent->GetEventHandler()->ProcessEvent(forwarded);
}

void wxSkinWindow::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // The order matters: each step paints over the one before, and transparent image pixels leave
    // the parent's background showing.
    DrawParentBackground(*this, dc);
    Draw(dc);
    DrawFocus(dc);
}

void wxSkinWindow::OnLeftDown(wxMouseEvent& event)
{
    if (!IsOpaqueAt(event.GetPosition()))
    {
        ForwardToParent(event);
        return;
    }
    if (!IsEnabled())
        return;
    // A command that comes before the release (a key, a menu item) ends the press first, as a
    // release off the window would: the window is not clicked.
    zeq::gestures::Begin(pressing, [this] { EndPress(); });
    hovering = true;
    // The capture brings the release here even when the mouse has left the window.
    if (!HasCapture())
        CaptureMouse();
    Refresh(false);
}

void wxSkinWindow::EndPress()
{
    // Stops here when Finish reports no press under way, so a capture taken for something else is
    // left alone.
    if (!zeq::gestures::Finish(pressing))
        return;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
}

void wxSkinWindow::OnLeftUp(wxMouseEvent& event)
{
    if (!pressing)
    {
        if (!IsOpaqueAt(event.GetPosition()))
            ForwardToParent(event);
        return;
    }
    zeq::gestures::Finish(pressing);
    if (HasCapture())
        ReleaseMouse();
    const bool inside = IsOpaqueAt(event.GetPosition());
    SetHovering(inside);
    Refresh(false);
    // The click comes last, after the press, capture and hovering are settled, so OnClick starts
    // from a finished gesture.
    if (inside && IsEnabled())
        OnClick();
}

void wxSkinWindow::OnMotion(wxMouseEvent& event)
{
    const bool inside = IsOpaqueAt(event.GetPosition());
    // Under capture, points off the window arrive too and turn off the hovering, and with it the
    // pressed look.
    SetHovering(inside && IsEnabled());
    if (!inside && !pressing)
        ForwardToParent(event);
}

void wxSkinWindow::OnOtherMouse(wxMouseEvent& event)
{
    if (!IsOpaqueAt(event.GetPosition()))
        ForwardToParent(event);
    else
        event.Skip();
}

void wxSkinWindow::OnEnter(wxMouseEvent& event)
{
    SetHovering(IsEnabled() && IsOpaqueAt(event.GetPosition()));
}

void wxSkinWindow::OnLeave(wxMouseEvent&)
{
    SetHovering(false);
}

void wxSkinWindow::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone, so there is nothing to release, and no click follows.
    zeq::gestures::Finish(pressing);
    Refresh(false);
}

void wxSkinWindow::OnSize(wxSizeEvent& event)
{
    Refresh(false);
    event.Skip();
}

void wxSkinWindow::OnFocus(wxFocusEvent& event)
{
    Refresh(false);
    event.Skip();
}

void wxSkinWindow::SetHovering(bool hover)
{
    if (hovering == hover)
        return;
    hovering = hover;
    Refresh(false);
}
