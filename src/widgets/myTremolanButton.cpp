/*
 * Chooses among three library images by tracking the pointer. The enter and leave handlers set
 * hover and request a repaint, and Draw reads it together with the enabled state.
 */
#include "widgets/myTremolanButton.h"

#include "foundation/InterfaceBitmaps.h"

wxBEGIN_EVENT_TABLE(myTremolanButton, wxSkinButton)
    EVT_ENTER_WINDOW(myTremolanButton::OnMouseEnter)
    EVT_LEAVE_WINDOW(myTremolanButton::OnMouseLeave)
wxEND_EVENT_TABLE()

myTremolanButton::myTremolanButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, size, style, name)
{
    // The library holds them as static, disabled, over.
    const wxImage* images = InterfaceBitmaps::Instance().wizardButtonImages;
    SetNormalImage(images[0]);
    SetHoverImage(images[2]);
    SetDisabledImage(images[1]);
    SetStretched(false);
    SetMinSize(wxSize(32, 32));
}

void myTremolanButton::Draw(wxDC& dc)
{
    const wxBitmap& hoverBitmap = GetDrawBitmap(StateHover);
    const wxBitmap& normal = GetDrawBitmap(StateNormal);
    const wxBitmap& disabled = GetDrawBitmap(StateDisabled);
    // Hover is tested first, so a disabled button under the pointer shows its hover picture too. A
    // missing bitmap falls through to the next case, and with none valid nothing is drawn.
    if (hover && hoverBitmap.IsOk())
        dc.DrawBitmap(hoverBitmap, 0, 0, true);
    else if (IsEnabled() && normal.IsOk())
        dc.DrawBitmap(normal, 0, 0, true);
    else if (disabled.IsOk())
        dc.DrawBitmap(disabled, 0, 0, true);
}

void myTremolanButton::OnMouseEnter(wxMouseEvent& event)
{
    hover = true;
    // Without a hover image the look stays the same, so no repaint is needed.
    if (GetImage(StateHover).IsOk())
        Refresh(true);
    event.Skip();
}

void myTremolanButton::OnMouseLeave(wxMouseEvent& event)
{
    hover = false;
    // A capture still held is given up when the pointer leaves; the test is needed because
    // ReleaseMouse asserts when this window does not hold the mouse.
    if (HasCapture())
        ReleaseMouse();
    Refresh(true);
    event.Skip();
}
