/*
 * The single-precision counterpart of mySpinCtrl, built from the same parts and step functions.
 * Arrows and wheel change the value at once; typed text waits for Enter or the delay timer, which
 * parse it by different rules. Each accepted change is stored first and then reported to the
 * parent window. The text is only a rounded view of the value, so the stored number can hold more
 * digits than are shown.
 */
#include "tools/mySpinCtrlFloat.h"

#include <cmath>

#include <wx/spinctrl.h>

#include "foundation/ZeqTextCtrl.h"
#include "platform/Log.h"
#include "tools/SpinSteps.h"
#include "tools/mySpinCtrl.h"
#include "tools/wxSkinButton.h"

wxBEGIN_EVENT_TABLE(mySpinCtrlFloat, wxPanel)
    EVT_TIMER(mySpinCtrlFloat::kTimerId, mySpinCtrlFloat::OnTimer)
wxEND_EVENT_TABLE()

mySpinCtrlFloat::mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                                 const wxSize& size, long style, float min, float max, float initial,
                                 const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    wxSkinWindow::InheritParentLook(*this);
    delayTimer.SetOwner(this, kTimerId);
    // The buttons are 9 high here and keep the ids that mySpinCtrl defines.
    mySpinCtrl::CreateParts(this, size, 9, text, upButton, downButton);

    SetMin(min);
    SetMax(max);
    SetValue(initial);

    // Bound after SetValue, so the initial text does not start the delay.
    upButton->Bind(wxEVT_BUTTON, &mySpinCtrlFloat::OnButtonUp, this);
    downButton->Bind(wxEVT_BUTTON, &mySpinCtrlFloat::OnButtonDown, this);
    Bind(wxEVT_MOUSEWHEEL, &mySpinCtrlFloat::OnMouseWheel, this);
    Bind(wxEVT_TEXT_ENTER, &mySpinCtrlFloat::OnTextEnter, this);
    Bind(wxEVT_TEXT, &mySpinCtrlFloat::OnText, this);
}

mySpinCtrlFloat::~mySpinCtrlFloat()
{
    delayTimer.Stop();
    upButton->Unbind(wxEVT_BUTTON, &mySpinCtrlFloat::OnButtonUp, this);
    downButton->Unbind(wxEVT_BUTTON, &mySpinCtrlFloat::OnButtonDown, this);
    Unbind(wxEVT_MOUSEWHEEL, &mySpinCtrlFloat::OnMouseWheel, this);
    Unbind(wxEVT_TEXT_ENTER, &mySpinCtrlFloat::OnTextEnter, this);
    Unbind(wxEVT_TEXT, &mySpinCtrlFloat::OnText, this);
}

void mySpinCtrlFloat::SetValue(float newValue)
{
    value = newValue;
    UpdateText();
}

void mySpinCtrlFloat::UpdateText()
{
    // A value of 7.126 is shown as 7.13 while the member keeps 7.126.
    text->SetValue(wxString::Format("%4.2f", double(value)));
}

void mySpinCtrlFloat::SendSpinEvent()
{
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    event.SetEventObject(this);
    // Handlers bound on this control itself are bypassed, and without a parent no event is sent.
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->ProcessEvent(event);
}

void mySpinCtrlFloat::OnButtonUp(wxCommandEvent&)
{
    // The text is rewritten even when the value did not change, which discards typed text not yet
    // taken.
    if (zeq::spin::StepUp(value, 1.0f, minimum, maximum, HasFlag(wxSP_WRAP)))
        SendSpinEvent();
    UpdateText();
    ZLOG_STATUS("mySpinCtrlFloat::OnButtonUp", "SetFocus()");
    text->SetFocus();
}

void mySpinCtrlFloat::OnButtonDown(wxCommandEvent&)
{
    if (zeq::spin::StepDown(value, 1.0f, minimum, maximum, HasFlag(wxSP_WRAP)))
        SendSpinEvent();
    UpdateText();
    ZLOG_STATUS("mySpinCtrlFloat::OnButtonDown", "SetFocus()");
    text->SetFocus();
}

void mySpinCtrlFloat::OnMouseWheel(wxMouseEvent& event)
{
    if (zeq::spin::Wheel(value, event.GetWheelRotation(), 1.0f, minimum, maximum, HasFlag(wxSP_WRAP)))
        SendSpinEvent();
    UpdateText();
    ZLOG_STATUS("mySpinCtrlFloat::OnMouseWheel", "SetFocus()");
    text->SetFocus();
}

void mySpinCtrlFloat::OnText(wxCommandEvent&)
{
    delayTimer.StartOnce(kDelayMilliseconds);
}

// After the delay only a whole number is taken.
void mySpinCtrlFloat::OnTimer(wxTimerEvent&)
{
    long typed = 0;
    // "12" is accepted, but "12.50" fails to parse as a whole number and waits for Enter. This
    // also stops the control's own output, which has two decimals, from replacing the stored
    // value.
    if (!text->GetValue().ToLong(&typed, 10) || !zeq::spin::Take(value, double(typed), minimum, maximum))
        return;
    UpdateText();
    SendSpinEvent();
}

void mySpinCtrlFloat::OnTextEnter(wxCommandEvent&)
{
    // Parsed as a double in the C locale, so the decimal separator is a point whatever the user's
    // locale. Text that fails stays in the field.
    double typed = 0.0;
    // Not-a-number and infinities are no numbers a user meant.
    if (!text->GetValue().ToCDouble(&typed) || !std::isfinite(typed) ||
        !zeq::spin::Take(value, typed, minimum, maximum))
        return;
    UpdateText();
    SendSpinEvent();
}
