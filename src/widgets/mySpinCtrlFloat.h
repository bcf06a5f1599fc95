// The skinned spin control for single-precision numbers, shown with two decimals (see
// SkinSpinCtrl); steps are 1.0. Typed text with a decimal point is taken only on Enter; the
// 650 ms delay takes whole numbers only, so the two-decimal text the control writes itself is
// never read back and a value given to SetValue keeps all its digits. Its spin events go straight
// to the parent's handler.
#pragma once

#include "widgets/SkinSpinCtrl.h"

class mySpinCtrlFloat : public SkinSpinCtrl<float>
{
public:
    // value is accepted and ignored: the text comes from initial.
    mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0, float min = 0.0f, float max = 100.0f, float initial = 0.0f,
                    const wxString& name = "mySpinCtrlFloat");
    ~mySpinCtrlFloat() override;

protected:
    void UpdateText() override;
    void SendSpinEvent() override;
    void TakeTypedText() override;

private:
    void OnTextEnter(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    wxDECLARE_EVENT_TABLE();
};
