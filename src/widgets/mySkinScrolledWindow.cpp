#include "widgets/mySkinScrolledWindow.h"

#include <wx/dcclient.h>

#include "foundation/InterfaceBitmaps.h"

wxBEGIN_EVENT_TABLE(mySkinScrolledWindow, wxScrolledWindow)
    EVT_PAINT(mySkinScrolledWindow::OnPaint)
wxEND_EVENT_TABLE()

mySkinScrolledWindow::mySkinScrolledWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style, const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name)
{
}

void mySkinScrolledWindow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawSkinBackground(dc);
}

bool mySkinScrolledWindow::DrawSkinBackground(wxDC& dc)
{
    const wxBitmap& background = InterfaceBitmaps::Instance().wizardBackground;
    if (!background.IsOk())
        return false;
    // The paint DC of a scrolled window is not shifted by the scroll position; draw at the
    // window's place in its parent.
    const wxPoint at = GetPosition();
    dc.DrawBitmap(background, -at.x, -at.y, false);
    return true;
}
