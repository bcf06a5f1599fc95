// The caption art of the main window's panes: a bitmap caption bar and picture close buttons.
#pragma once

#include <wx/aui/aui.h>

class myAuiDockArt : public wxAuiDefaultDockArt
{
public:
    myAuiDockArt();
    void DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                     wxAuiPaneInfo& pane) override;
    void DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                        wxAuiPaneInfo& pane) override;
    // The longest start of text, followed by "...", that fits maxWidth; the text itself when it
    // fits; "..." alone when nothing does.
    static wxString ChopText(wxDC& dc, const wxString& text, int maxWidth);

private:
    wxBitmap captionBitmap;
};
