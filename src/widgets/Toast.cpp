#include "widgets/Toast.h"

#include <algorithm>

#include <wx/generic/stattextg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

Toast::Toast(wxWindow* parent, const wxString& message)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(kWidth, kHeight), wxBORDER_NONE, "panel")
{
    SetBackgroundColour(wxColour(40, 40, 40, wxALPHA_OPAQUE));

    auto* text = new wxStaticText(this, wxID_ANY, message);
    text->SetForegroundColour(*wxWHITE);
    // Lines wider than the toast are broken, so that the whole message shows.
    text->Wrap(kWidth - 2 * kTextBorder);
    // The close mark has a window of its own, so that it receives its clicks.
    closeMark = new wxGenericStaticText(this, wxID_ANY, "X");
    closeMark->SetForegroundColour(*wxWHITE);
    closeMark->SetCursor(wxCursor(wxCURSOR_HAND));
    closeMark->Bind(wxEVT_LEFT_DOWN, &Toast::OnCloseMark, this);

    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->AddStretchSpacer(1);
    top->Add(closeMark, 0, wxTOP | wxRIGHT, 8);
    column->Add(top, 0, wxEXPAND, 0);
    column->Add(text, 1, wxALL, kTextBorder);
    SetSizer(column);
    Layout();
    Fit();
    // 300 x 80, taller only when the message needs it.
    const wxSize size(kWidth, std::max(kHeight, column->GetMinSize().y));
    SetMinSize(size);
    SetSize(size);

    const wxSize client = parent->GetClientSize();
    Move(client.x - size.x - kMargin, client.y - size.y - kMargin);
    Show();
    Raise();

    timer.SetOwner(this);
    Bind(wxEVT_TIMER, &Toast::OnTimer, this, timer.GetId());
    timer.Start(kTickMilliseconds, wxTIMER_CONTINUOUS);
}

Toast::~Toast()
{
    timer.Stop();
}

void Toast::OnTimer(wxTimerEvent&)
{
    if (closing)
        return;
    ++ticks;
    if (ticks <= 166)
        return;
    fade -= 12;
    if (fade <= 0)
        BeginClosing();
}

void Toast::OnCloseMark(wxMouseEvent&)
{
    BeginClosing();
}

void Toast::BeginClosing()
{
    if (closing)
        return;
    closing = true;
    timer.Stop();
    // Never from inside the handler that runs in the toast or its child.
    CallAfter([this] { Destroy(); });
}
