/*
 * Shows a short message in a fixed-size panel at the lower right of its parent and removes it
 * again. The constructor builds, places and starts it; after that either the timer or a click on
 * the close mark leads to BeginClosing. The closing flag makes that step happen once, whichever
 * comes first.
 */
#include "tools/Toast.h"

#include <wx/generic/stattextg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

Toast::Toast(wxWindow* parent, const wxString& message)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(kWidth, kHeight), wxBORDER_NONE, "panel")
{
    SetBackgroundColour(wxColour(40, 40, 40, wxALPHA_OPAQUE));

    auto* text = new wxStaticText(this, wxID_ANY, message);
    text->SetForegroundColour(*wxWHITE);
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
    column->Add(text, 1, wxALL, 15);
    SetSizer(column);
    Layout();
    Fit();
    // Fit has sized the panel to its contents, so the fixed size is set again before the position
    // is worked out from it.
    SetMinSize(wxSize(kWidth, kHeight));
    SetSize(wxSize(kWidth, kHeight));

    const wxSize client = parent->GetClientSize();
    Move(client.x - kWidth - kMargin, client.y - kHeight - kMargin);
    Show();
    Raise();

    // SetOwner gives the timer its id, so it must come before the Bind that reads that id.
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
    // Ticks 1 to 166 only count; from tick 167 on, each one takes 12 off fade until it reaches
    // zero or less.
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
