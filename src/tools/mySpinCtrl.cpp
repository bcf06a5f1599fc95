/*
 * Keeps one whole number in step with a text field, two arrow buttons and the mouse wheel. Arrows
 * and wheel step the stored value at once, while typing only restarts a one-shot timer, and the
 * text is parsed when that runs out or on Enter. Each accepted change sends a spin event after the
 * value is stored, so a listener can read it with GetValue. Text the control writes itself also
 * raises a text event, but the later parse finds the same value and stops there.
 */
#include "tools/mySpinCtrl.h"

#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "foundation/InterfaceBitmaps.h"
#include "foundation/ZeqTextCtrl.h"
#include "platform/Log.h"
#include "tools/SpinSteps.h"
#include "tools/wxSkinButton.h"

wxBEGIN_EVENT_TABLE(mySpinCtrl, wxPanel)
    EVT_TIMER(mySpinCtrl::kTimerId, mySpinCtrl::OnTimer)
wxEND_EVENT_TABLE()

namespace
{
wxSkinButton* CreateSpinButton(wxPanel* control, int id, int height, const wxImage (&images)[4])
{
    auto* button = new wxSkinButton(control, id, wxEmptyString, wxDefaultPosition, wxSize(20, height), 0,
                                    "wxSkinButton");
    button->SetImages(images, 4);
    button->SetShape(images[0]);
    return button;
}
} // namespace

void mySpinCtrl::CreateParts(wxPanel* control, const wxSize& size, int buttonHeight, ZeqTextCtrl*& text,
                             wxSkinButton*& up, wxSkinButton*& down)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // The buttons take 20 of the width: 66 leaves 46 for the text. A width of 20 or less,
    // including the default of -1, falls back to the text field's default width.
    const int textWidth = size.x > 20 ? size.x - 20 : wxDefaultCoord;
    text = new ZeqTextCtrl(control, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(textWidth, 19),
                           wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    row->Add(text, 1, wxEXPAND);

    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    up = CreateSpinButton(control, kUpButtonId, buttonHeight, bitmaps.spinUpImages);
    down = CreateSpinButton(control, kDownButtonId, buttonHeight, bitmaps.spinDownImages);
    buttons->Add(up);
    buttons->Add(down);
    row->Add(buttons, 0, wxFIXED_MINSIZE);
    control->SetSizer(row);
    control->Layout();
}

mySpinCtrl::mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                       const wxSize& size, long style, int min, int max, int initial, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    wxSkinWindow::InheritParentLook(*this);
    // The id must match the event table entry, or the timer's event would not reach OnTimer.
    delayTimer.SetOwner(this, kTimerId);
    CreateParts(this, size, 10, text, upButton, downButton);

    SetMin(min);
    SetMax(max);
    SetValue(initial);

    // Handlers are bound after the initial value is written, so that first text does not start the
    // delay.
    upButton->Bind(wxEVT_BUTTON, &mySpinCtrl::OnButtonUp, this);
    downButton->Bind(wxEVT_BUTTON, &mySpinCtrl::OnButtonDown, this);
    Bind(wxEVT_MOUSEWHEEL, &mySpinCtrl::OnMouseWheel, this);
    Bind(wxEVT_TEXT_ENTER, &mySpinCtrl::OnTextEnter, this);
    Bind(wxEVT_TEXT, &mySpinCtrl::OnText, this);
}

mySpinCtrl::~mySpinCtrl()
{
    // The child buttons still exist here, as the base window destroys them only after this body
    // has run.
    delayTimer.Stop();
    upButton->Unbind(wxEVT_BUTTON, &mySpinCtrl::OnButtonUp, this);
    downButton->Unbind(wxEVT_BUTTON, &mySpinCtrl::OnButtonDown, this);
    Unbind(wxEVT_MOUSEWHEEL, &mySpinCtrl::OnMouseWheel, this);
    Unbind(wxEVT_TEXT_ENTER, &mySpinCtrl::OnTextEnter, this);
    Unbind(wxEVT_TEXT, &mySpinCtrl::OnText, this);
}

void mySpinCtrl::SetValue(int newValue)
{
    value = newValue;
    UpdateText();
}

bool mySpinCtrl::Enable(bool enable)
{
    text->Enable(enable);
    return wxPanel::Enable(enable);
}

void mySpinCtrl::UpdateText()
{
    text->SetValue(wxString::Format("%d", value));
}

void mySpinCtrl::SendSpinEvent()
{
    wxSpinEvent event(wxEVT_SPINCTRL, GetId());
    event.SetEventObject(this);
    // The event is handled before this call returns, and as a command event it can travel on to
    // the parent if left unhandled.
    GetEventHandler()->ProcessEvent(event);
}

bool mySpinCtrl::TakeText()
{
    long typed = 0;
    // An empty field or one such as "12a" fails here and leaves the value alone.
    if (!text->GetValue().ToLong(&typed, 10))
        return false;
    return zeq::spin::Take(value, typed, minimum, maximum);
}

void mySpinCtrl::OnButtonUp(wxCommandEvent&)
{
    // The step starts from the stored value, not from text still waiting for the delay: with 5
    // stored and 40 just typed, one press gives 6 and the 40 is overwritten.
    if (zeq::spin::StepUp(value, 1, minimum, maximum, HasFlag(wxSP_WRAP)))
        SendSpinEvent();
    UpdateText();
    ZLOG_STATUS("mySpinCtrl::OnButtonUp", "SetFocus()");
    text->SetFocus();
}

void mySpinCtrl::OnButtonDown(wxCommandEvent&)
{
    if (zeq::spin::StepDown(value, 1, minimum, maximum, HasFlag(wxSP_WRAP)))
        SendSpinEvent();
    UpdateText();
    ZLOG_STATUS("mySpinCtrl::OnButtonDown", "SetFocus()");
    text->SetFocus();
}

void mySpinCtrl::OnMouseWheel(wxMouseEvent& event)
{
    if (zeq::spin::Wheel(value, event.GetWheelRotation(), 1, minimum, maximum, HasFlag(wxSP_WRAP)))
        SendSpinEvent();
    UpdateText();
    ZLOG_STATUS("mySpinCtrl::OnMouseWheel", "SetFocus()");
    text->SetFocus();
}

void mySpinCtrl::OnText(wxCommandEvent&)
{
    // Starting a running timer restarts it, so the delay counts from the last change.
    delayTimer.StartOnce(kDelayMilliseconds);
}

void mySpinCtrl::OnTimer(wxTimerEvent&)
{
    if (!TakeText())
        return;
    // Shows the clamped number: with a maximum of 100, a typed 250 becomes 100. The focus is not
    // touched here.
    UpdateText();
    SendSpinEvent();
}

void mySpinCtrl::OnTextEnter(wxCommandEvent&)
{
    if (!TakeText())
        return;
    SendSpinEvent();
    UpdateText();
    ZLOG_STATUS("mySpinCtrl::OnTextEnter", "SetFocus()");
    text->SetFocus();
}
