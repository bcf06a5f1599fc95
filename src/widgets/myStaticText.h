// A label drawn by the program over its parent's background (a tool panel's strip shows through),
// line by line, in a 10-pixel font; light grey when disabled. Its mouse events are also queued to
// the parent with y shifted by the label's position, so pressing, dragging and wheeling over a
// label scroll a tool panel.
#pragma once

#include <functional>
#include <vector>

#include <wx/control.h>

class wxDC;

class myStaticText : public wxControl
{
public:
    // One line of the label as drawn.
    struct Line
    {
        wxString text;
        int x = 0;
        int y = 0;
    };

    myStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                 const wxString& name = "staticText");

    // Freezes, sets the text, thaws and redraws the parent's background under the label. Like the
    // toolkit's static text, a label without wxST_NO_AUTORESIZE then takes the size its text
    // needs (never below the size it was given), so a longer text is not cut.
    void SetLabel(const wxString& label) override;
    // The new font, and the size its text needs in it, as for SetLabel.
    bool SetFont(const wxFont& font) override;

    // Draws what the label shows, its parent's background under it and its lines, into dc in the
    // label's client coordinates; the paint handler draws through it.
    void DrawLabel(wxDC& dc);

    // The label split at line feeds (an empty line is a single space, nothing after a final
    // line feed), each placed by the alignment bits of style within a client width: x = 0, or
    // centred (integer halving) for either centring bit, or flush right; y grows by each line's
    // measured height.
    static std::vector<Line> LayoutLines(const wxString& label, long style, int clientWidth,
                                         const std::function<wxSize(const wxString&)>& measure);
    // The text colour: the foreground colour, or light grey (192, 192, 192) when disabled.
    static wxColour TextColour(bool enabled, const wxColour& foreground);

    // A label is no stop of the keyboard's Tab order, as the toolkit's static text is not.
    bool AcceptsFocus() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;

private:
    // Takes the size the text needs unless the style asks for a fixed size; a label in a sizer
    // has its parent lay it out again when the size changed.
    void prv_AutoResize();

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
