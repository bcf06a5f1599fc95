/*
 * Builds a white framed pop-up around one label, works out where it stands and lets a one-shot
 * timer hide it. ShowNear passes the size fitted by the constructor to Placement, shows the window
 * at the corner it gets back and starts the timer. The timer's event then reaches OnTimer, which
 * dismisses the pop-up without destroying it.
 */
#include "widgets/ClipboardNotice.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

ClipboardNotice::ClipboardNotice(wxWindow* parent, const wxString& text)
    : wxPopupTransientWindow(parent, wxBORDER_THEME)
{
    SetBackgroundColour(*wxWHITE);
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME, "panel");
    panel->SetBackgroundColour(*wxWHITE);
    label = new wxStaticText(panel, wxID_ANY, text);
    wxFont font = wxStaticText::GetClassDefaultAttributes().font;
    font.SetPointSize(font.GetPointSize() + 2);
    label->SetFont(font);

    auto* textSizer = new wxBoxSizer(wxVERTICAL);
    textSizer->Add(label, 0, wxALL, 10);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(textSizer, 1, wxEXPAND | wxALL, 2);
    panel->SetSizer(panelSizer);
    auto* popupSizer = new wxBoxSizer(wxVERTICAL);
    popupSizer->Add(panel, 1, wxEXPAND, 0);
    SetSizerAndFit(popupSizer);

    timer.SetOwner(this);
    Bind(wxEVT_TIMER, &ClipboardNotice::OnTimer, this, timer.GetId());
}

wxPoint ClipboardNotice::Placement(const wxSize& notice, const wxSize& display, const wxRect* near)
{
    if (near == nullptr)
        return wxPoint((display.x - notice.x) / 2, (display.y - notice.y) / 2);
    // A 100 x 40 notice for a window at (300, 20) of size 60 x 30 gets x = 300 - 20 = 280 and y =
    // 20 - 40 - 10 = -30, so it goes below instead, at y = 20 + 30 + 10 = 60.
    int x = near->x + (near->width - notice.x) / 2;
    int y = near->y - notice.y - kGap;
    if (x < 0)
        x = 0;
    if (y < 0)
        y = near->y + near->height + kGap;
    if (x + notice.x > display.x)
        x = display.x - notice.x;
    return wxPoint(x, y);
}

void ClipboardNotice::ShowNear(wxWindow* near)
{
    wxRect rect;
    if (near != nullptr)
        rect = wxRect(near->GetScreenPosition(), near->GetSize());
    const wxPoint at = Placement(GetSize(), wxGetDisplaySize(), near != nullptr ? &rect : nullptr);
    Position(at, wxSize(0, 0));
    Popup(nullptr);
    timer.StartOnce(kShowMilliseconds);
}

wxString ClipboardNotice::GetText() const
{
    return label->GetLabel();
}

void ClipboardNotice::OnTimer(wxTimerEvent&)
{
    Dismiss();
}
