/*
 * Takes typed text into a bounded float by two routes with different parsers: Enter accepts
 * decimals, the delay timer only whole numbers. Both store through zeq::spin::Take, then rewrite
 * the text and send the event; when parsing or Take fails they leave the text as typed and send
 * nothing.
 */
#include "widgets/mySpinCtrlFloat.h"

#include <cmath>

wxBEGIN_EVENT_TABLE(mySpinCtrlFloat, SkinSpinCtrl<float>)
    EVT_TIMER(mySpinCtrlFloat::kTimerId, mySpinCtrlFloat::OnTimer)
wxEND_EVENT_TABLE()

mySpinCtrlFloat::mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style, float min, float max, float initial,
                                 const wxString& name)
    : SkinSpinCtrl(
          parent, id, pos, size, style, name, 9,
          {"mySpinCtrlFloat::OnButtonUp", "mySpinCtrlFloat::OnButtonDown", "mySpinCtrlFloat::OnMouseWheel"})
{
    SetMin(min);
    SetMax(max);
    SetValue(initial);
    Bind(wxEVT_TEXT_ENTER, &mySpinCtrlFloat::OnTextEnter, this);
}

mySpinCtrlFloat::~mySpinCtrlFloat()
{
    Unbind(wxEVT_TEXT_ENTER, &mySpinCtrlFloat::OnTextEnter, this);
}

void mySpinCtrlFloat::UpdateText()
{
    // Rounds the display only: 1.256 is shown as 1.26 while value keeps its digits.
    WriteText(wxString::Format("%4.2f", double(value)));
}

void mySpinCtrlFloat::SendSpinEvent()
{
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    event.SetEventObject(this);
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

// After the delay only a whole number is taken.
void mySpinCtrlFloat::OnTimer(wxTimerEvent&)
{
    textPending = false;
    long typed = 0;
    // "2" is taken here, but "2.5" fails ToLong and waits for Enter.
    if (!text->GetValue().ToLong(&typed, 10) || !zeq::spin::Take(value, double(typed), minimum, maximum))
        return;
    UpdateText();
    SendSpinEvent();
}

void mySpinCtrlFloat::TakeTypedText()
{
    // The handler does not read its event, so a bare one is enough to reuse the Enter path.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, GetId());
    OnTextEnter(enter);
}

void mySpinCtrlFloat::OnTextEnter(wxCommandEvent&)
{
    textPending = false;
    // ToCDouble expects a dot as the decimal point whatever the locale.
    double typed = 0.0;
    // Not-a-number and infinities are no numbers a user meant.
    if (!text->GetValue().ToCDouble(&typed) || !std::isfinite(typed) ||
        !zeq::spin::Take(value, typed, minimum, maximum))
        return;
    UpdateText();
    SendSpinEvent();
}
