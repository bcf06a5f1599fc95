/*
 * Turns typed text into a bounded whole number and reports it as a spin event. Enter, the delay
 * timer and TakeTypedText all parse through TakeText and stop when it returns false, so unreadable
 * or unchanged text sends nothing from here.
 */
#include "widgets/mySpinCtrl.h"

wxBEGIN_EVENT_TABLE(mySpinCtrl, SkinSpinCtrl<int>)
    EVT_TIMER(mySpinCtrl::kTimerId, mySpinCtrl::OnTimer)
wxEND_EVENT_TABLE()

mySpinCtrl::mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                       const wxSize& size, long style, int min, int max, int initial, const wxString& name)
    : SkinSpinCtrl(parent, id, pos, size, style, name, 10,
                   {"mySpinCtrl::OnButtonUp", "mySpinCtrl::OnButtonDown", "mySpinCtrl::OnMouseWheel"})
{
    SetMin(min);
    SetMax(max);
    SetValue(initial);
    Bind(wxEVT_TEXT_ENTER, &mySpinCtrl::OnTextEnter, this);
}

mySpinCtrl::~mySpinCtrl()
{
    Unbind(wxEVT_TEXT_ENTER, &mySpinCtrl::OnTextEnter, this);
}

bool mySpinCtrl::Enable(bool enable)
{
    text->Enable(enable);
    return wxPanel::Enable(enable);
}

void mySpinCtrl::UpdateText()
{
    WriteText(wxString::Format("%d", value));
}

void mySpinCtrl::SendSpinEvent()
{
    // No position is set on the event, so a handler has to read the number from the control.
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

bool mySpinCtrl::TakeText()
{
    long typed = 0;
    if (!text->GetValue().ToLong(&typed, 10))
        return false;
    // With bounds 0 and 100 and a value of 5, a typed 250 is stored as 100.
    return zeq::spin::Take(value, typed, minimum, maximum);
}

void mySpinCtrl::TakeTypedText()
{
    if (!TakeText())
        return;
    UpdateText();
    SendSpinEvent();
}

void mySpinCtrl::OnTimer(wxTimerEvent&)
{
    // Cleared before parsing, so that rejected text does not stay marked as pending.
    textPending = false;
    if (!TakeText())
        return;
    UpdateText();
    SendSpinEvent();
}

void mySpinCtrl::OnTextEnter(wxCommandEvent&)
{
    textPending = false;
    if (!TakeText())
        return;
    SendSpinEvent();
    Finish("mySpinCtrl::OnTextEnter");
}
