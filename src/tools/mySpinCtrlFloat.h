// The skinned spin control for single-precision numbers, shown with two decimals. Steps are 1.0.
// Typed text with a decimal point is taken only on Enter; the 650 ms delay takes whole numbers
// only, so the two-decimal text the control writes itself is never read back and a value given
// to SetValue keeps all its digits. Its spin events go straight to the parent's handler.
#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

class ZeqTextCtrl;
class wxSkinButton;

class mySpinCtrlFloat : public wxPanel
{
public:
    static constexpr int kTimerId = 2;
    static constexpr int kDelayMilliseconds = 650;

    // value is accepted and ignored: the text comes from initial.
    mySpinCtrlFloat(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = 0, float min = 0.0f, float max = 100.0f, float initial = 0.0f,
                    const wxString& name = "mySpinCtrlFloat");
    ~mySpinCtrlFloat() override;

    float GetValue() const { return value; }
    // Stores the value as given (no clamping, no event) and rewrites the text.
    void SetValue(float newValue);
    void SetMin(float newMin) { minimum = newMin; }
    void SetMax(float newMax) { maximum = newMax; }
    float GetMin() const { return minimum; }
    float GetMax() const { return maximum; }

    ZeqTextCtrl* GetTextCtrl() const { return text; }
    wxSkinButton* GetUpButton() const { return upButton; }
    wxSkinButton* GetDownButton() const { return downButton; }
    bool IsDelayRunning() const { return delayTimer.IsRunning(); }

private:
    void UpdateText();
    void SendSpinEvent();

    void OnButtonUp(wxCommandEvent& event);
    void OnButtonDown(wxCommandEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    float minimum = 0.0f;
    float maximum = 0.0f;
    float value = 0.0f;
    ZeqTextCtrl* text = nullptr;
    wxSkinButton* upButton = nullptr;
    wxSkinButton* downButton = nullptr;
    wxTimer delayTimer;

    wxDECLARE_EVENT_TABLE();
};
