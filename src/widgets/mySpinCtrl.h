// The skinned spin control for whole numbers (see SkinSpinCtrl). Typed text is taken on Enter or
// 650 ms after the last change; text that is no whole number is left as typed and ignored, a
// number outside the bounds becomes the nearest bound. wxSP_WRAP wraps the arrows and the wheel.
// Its spin events pass through its own handlers on their way to the parent.
#pragma once

#include "widgets/SkinSpinCtrl.h"

class mySpinCtrl : public SkinSpinCtrl<int>
{
public:
    // value is accepted and ignored: the text comes from initial.
    mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
               int min = 0, int max = 100, int initial = 0, const wxString& name = "mySpinCtrl");
    ~mySpinCtrl() override;

    virtual bool Disable() { return Enable(false); }
    // The text field first, then the control.
    bool Enable(bool enable = true) override;

protected:
    void UpdateText() override;
    void SendSpinEvent() override;
    void TakeTypedText() override;

private:
    // Parses the text; false when it is no whole number or equals the value, else the value is
    // the number clamped to the bounds.
    bool TakeText();

    void OnTextEnter(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxDECLARE_EVENT_TABLE();
};
