/*
 * Paints a multi-line label by hand over its parent's background. LayoutLines splits the text for
 * both DoGetBestSize and DrawLabel, so the measured size and the drawn lines follow the same
 * rules. A new text or font runs prv_AutoResize, which drops the cached best size, resizes the
 * label and may have the parent lay out again.
 */
#include "widgets/myStaticText.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/tokenzr.h>

#include "widgets/wxSkinWindow.h"

wxBEGIN_EVENT_TABLE(myStaticText, wxControl)
    EVT_PAINT(myStaticText::OnPaint)
    EVT_LEFT_DOWN(myStaticText::OnMouse)
    EVT_LEFT_UP(myStaticText::OnMouse)
    EVT_LEFT_DCLICK(myStaticText::OnMouse)
    EVT_MIDDLE_DOWN(myStaticText::OnMouse)
    EVT_MIDDLE_UP(myStaticText::OnMouse)
    EVT_MIDDLE_DCLICK(myStaticText::OnMouse)
    EVT_RIGHT_DOWN(myStaticText::OnMouse)
    EVT_RIGHT_UP(myStaticText::OnMouse)
    EVT_RIGHT_DCLICK(myStaticText::OnMouse)
    EVT_MOUSE_AUX1_DOWN(myStaticText::OnMouse)
    EVT_MOUSE_AUX1_UP(myStaticText::OnMouse)
    EVT_MOUSE_AUX1_DCLICK(myStaticText::OnMouse)
    EVT_MOUSE_AUX2_DOWN(myStaticText::OnMouse)
    EVT_MOUSE_AUX2_UP(myStaticText::OnMouse)
    EVT_MOUSE_AUX2_DCLICK(myStaticText::OnMouse)
    EVT_MOTION(myStaticText::OnMouse)
    EVT_ENTER_WINDOW(myStaticText::OnMouse)
    EVT_LEAVE_WINDOW(myStaticText::OnMouse)
    EVT_MOUSEWHEEL(myStaticText::OnMouse)
    EVT_MAGNIFY(myStaticText::OnMouse)
wxEND_EVENT_TABLE()

myStaticText::myStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
{
    // The default base constructor leaves the window uncreated, so this style is in place before
    // Create; it stops the system from erasing a background that OnPaint draws itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, pos, size, style | wxTRANSPARENT_WINDOW | wxBORDER_NONE, wxDefaultValidator, name);
    wxSkinWindow::InheritParentLook(*this);
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 10));
    // The base versions are called here and below to skip the resizing and parent refresh of the
    // overrides; SetInitialSize sizes the label once font and text are known.
    wxControl::SetFont(font);
    wxControl::SetLabel(label);
    SetInitialSize(size);
}

std::vector<myStaticText::Line>
myStaticText::LayoutLines(const wxString& label, long style, int clientWidth,
                          const std::function<wxSize(const wxString&)>& measure)
{
    std::vector<Line> lines;
    // The '\0' escape character turns escaping off, so a backslash in a label stays plain text.
    wxArrayString parts = wxSplit(label, '\n', '\0');
    // The text after the last line feed is the last line; nothing when the text ends with one.
    if (!parts.empty() && parts.back().empty())
        parts.pop_back();
    int y = 0;
    for (wxString part : parts)
    {
        // A space gives the empty line a height: "a\n\nb" with 12-pixel lines gets y = 0, 12 and
        // 24.
        if (part.empty())
            part = " ";
        const wxSize size = measure(part);
        Line line;
        line.text = part;
        // Either centring bit wins over right alignment. A 31-pixel text in a width of 100 starts
        // at x = 34; a text wider than the client gets a negative x and is cut at both ends.
        if (style & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_CENTRE_VERTICAL))
            line.x = (clientWidth - size.x) / 2;
        else if (style & wxALIGN_RIGHT)
            line.x = clientWidth - size.x;
        line.y = y;
        y += size.y;
        lines.push_back(line);
    }
    return lines;
}

wxColour myStaticText::TextColour(bool enabled, const wxColour& foreground)
{
    return enabled ? foreground : wxColour(192, 192, 192);
}

wxSize myStaticText::DoGetBestSize() const
{
    wxClientDC dc(const_cast<myStaticText*>(this));
    dc.SetFont(GetFont());
    wxSize best(0, 0);
    // Style and width are 0 because only the line breaks and heights matter here; x is not used.
    for (const Line& line :
         LayoutLines(GetLabel(), 0, 0, [&dc](const wxString& text) { return dc.GetTextExtent(text); }))
    {
        const wxSize size = dc.GetTextExtent(line.text);
        best.x = std::max(best.x, size.x);
        // Each line overwrites the height, so the last one leaves the total; a label without lines
        // gives 0 x 0.
        best.y = line.y + size.y;
    }
    return best;
}

void myStaticText::SetLabel(const wxString& label)
{
    Freeze();
    wxControl::SetLabel(label);
    Thaw();
    prv_AutoResize();
    Refresh(false);
    if (GetParent() != nullptr)
        GetParent()->Refresh(false);
}

bool myStaticText::SetFont(const wxFont& font)
{
    if (!wxControl::SetFont(font))
        return false;
    prv_AutoResize();
    Refresh(false);
    return true;
}

void myStaticText::prv_AutoResize()
{
    // The toolkit caches the best size; without this, GetBestSize could still answer for the old
    // text. Fixed-size labels need it too, since a sizer may ask later.
    InvalidateBestSize();
    if (HasFlag(wxST_NO_AUTORESIZE))
        return;
    wxSize size = GetBestSize();
    // A width or height given at creation is a minimum, as a sizer treats it; a sizer lays the
    // label out at that minimum, so it grows with the text.
    const wxSize minimum = GetMinSize();
    // A minimum of 80 x -1 and a text of 120 x 12 give 120 x 12, which is then stored as the new
    // minimum. With no minimum set, none is stored.
    size.IncTo(minimum);
    if (minimum != wxDefaultSize && minimum != size)
        SetMinSize(size);
    // A text of the same extent ends here and costs the parent no layout.
    if (size == GetSize())
        return;
    SetSize(size);
    if (GetContainingSizer() != nullptr && GetParent() != nullptr)
        GetParent()->Layout();
}

void myStaticText::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawLabel(dc);
}

void myStaticText::DrawLabel(wxDC& dc)
{
    wxSkinWindow::DrawParentBackground(*this, dc);
    dc.SetFont(GetFont());
    dc.SetTextForeground(TextColour(IsEnabled(), GetForegroundColour()));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize client = GetClientSize();
    dc.SetClippingRegion(0, 0, client.x, client.y);
    for (const Line& line : LayoutLines(GetLabel(), GetWindowStyleFlag(), client.x,
                                        [&dc](const wxString& text) { return dc.GetTextExtent(text); }))
        dc.DrawText(line.text, line.x, line.y);
}

void myStaticText::OnMouse(wxMouseEvent& event)
{
    wxWindow* parent = GetParent();
    if (parent != nullptr)
    {
        // The queue takes ownership of the clone and deletes it, so it is not freed here. For a
        // label at y = 40, a click at y = 5 arrives as 45, while x stays relative to the label.
        auto* copy = static_cast<wxMouseEvent*>(event.Clone());
        copy->SetY(event.GetY() + GetPosition().y);
        wxQueueEvent(parent->GetEventHandler(), copy);
    }
    event.Skip();
}
