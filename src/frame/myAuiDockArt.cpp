/*
 * Draws pane captions and their buttons with the application's own pictures on top of
 * wxAuiDefaultDockArt. The constructor loads the caption bar and replaces the inherited close
 * bitmaps; fonts, text colours and the pin and maximize pictures are used as the base class has
 * them. Captions are shortened to the room the buttons leave.
 */
#include "frame/myAuiDockArt.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include "platform/Log.h"

namespace
{
// Returns an invalid bitmap when the file is absent or unreadable, so callers test IsOk before
// drawing.
wxBitmap LoadGif(const wxString& path)
{
    wxBitmap bitmap;
    if (wxFileExists(path))
    {
        wxLogNull quiet;
        bitmap.LoadFile(path, wxBITMAP_TYPE_GIF);
    }
    return bitmap;
}
} // namespace

myAuiDockArt::myAuiDockArt()
{
    captionBitmap = LoadGif("bitmaps/Interface/CaptionBar.gif");
    m_inactiveCloseBitmap = wxBitmapBundle(LoadGif("bitmaps/Interface/PanelClose_inactive.gif"));
    m_activeCloseBitmap = wxBitmapBundle(LoadGif("bitmaps/Interface/PanelClose_active.gif"));
}

void myAuiDockArt::DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                               wxAuiPaneInfo& pane)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (captionBitmap.IsOk())
        dc.DrawBitmap(captionBitmap, rect.x, rect.y, false);

    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent(_("ABCDEFHXfgkj"), &width, &height);

    wxRect clip = rect;
    // 3 pixels for the left indent of the text and 2 spare on the right. With a 200 pixel caption
    // and one 14 pixel button, 200 - 5 - 14 leaves 181 for the text.
    clip.width -= 3 + 2;
    // Has to be set before ChopText, which measures with the font of the DC.
    dc.SetFont(m_captionFont);
    dc.SetTextForeground(pane.state & wxAuiPaneInfo::optionActive ? m_activeCaptionTextColour
                                                                  : m_inactiveCaptionTextColour);
    if (pane.HasCloseButton())
        clip.width -= m_buttonSize;
    if (pane.HasPinButton())
        clip.width -= m_buttonSize;
    if (pane.HasMaximizeButton())
        clip.width -= m_buttonSize;

    const wxString shown = ChopText(dc, text, clip.width);
    dc.SetClippingRegion(clip);
    // Centred, then raised by one pixel: a caption 20 high and text 14 high give an offset of 10 -
    // 7 - 1 = 2.
    dc.DrawText(shown, rect.x + 3, rect.y + rect.height / 2 - height / 2 - 1);
    dc.DestroyClippingRegion();
}

wxString myAuiDockArt::ChopText(wxDC& dc, const wxString& text, int maxWidth)
{
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent(text, &width, &height);
    if (width <= maxWidth)
        return text;

    const wxString ellipsis = _("...");
    wxString fitted = ellipsis;
    // Tries ever longer starts, beginning with none, and stops at the first that is too wide. The
    // full text needs no try, as it was already found not to fit.
    for (size_t i = 0; i < text.length(); ++i)
    {
        const wxString candidate = text.Left(i) + ellipsis;
        dc.GetTextExtent(candidate, &width, &height);
        if (width > maxWidth)
            break;
        fitted = candidate;
    }
    return fitted;
}

void myAuiDockArt::DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                                  wxAuiPaneInfo& pane)
{
    const bool active = (pane.state & wxAuiPaneInfo::optionActive) != 0;
    wxBitmapBundle image;
    switch (button)
    {
    case wxAUI_BUTTON_CLOSE:
        // The close picture follows the mouse, not the pane: hovering or pressing shows the active
        // one even on an inactive pane. The other buttons go by the pane's active state.
        image = buttonState & (wxAUI_BUTTON_STATE_HOVER | wxAUI_BUTTON_STATE_PRESSED) ? m_activeCloseBitmap
                                                                                      : m_inactiveCloseBitmap;
        break;
    case wxAUI_BUTTON_MAXIMIZE_RESTORE:
        if (pane.IsMaximized())
            image = active ? m_activeRestoreBitmap : m_inactiveRestoreBitmap;
        else
            image = active ? m_activeMaximizeBitmap : m_inactiveMaximizeBitmap;
        break;
    case wxAUI_BUTTON_PIN:
        image = active ? m_activePinBitmap : m_inactivePinBitmap;
        break;
    // Other buttons leave the image empty, so nothing is drawn for them.
    default:
        break;
    }
    const wxBitmap bitmap = image.IsOk() ? image.GetBitmap(wxDefaultSize) : wxBitmap();
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, rect.x, rect.y + rect.height / 2 - bitmap.GetHeight() / 2, true);
}
