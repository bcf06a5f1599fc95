// The skinned spin control for whole numbers: a select-all text field with two small skinned
// arrow buttons. Changes are reported with the toolkit's spin-control event carrying the
// control's id and no value (read it with GetValue). Typed text is taken on Enter or 650 ms
// after the last change; text that is no whole number is left as typed and ignored, a number
// outside the bounds becomes the nearest bound. wxSP_WRAP wraps the arrows and the wheel.
#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

class ZeqTextCtrl;
class wxSkinButton;

class mySpinCtrl : public wxPanel
{
public:
    static constexpr int kUpButtonId = 0;
    static constexpr int kDownButtonId = 1;
    static constexpr int kTimerId = 2;
    static constexpr int kDelayMilliseconds = 650;

    // value is accepted and ignored: the text comes from initial.
    mySpinCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
               int min = 0, int max = 100, int initial = 0, const wxString& name = "mySpinCtrl");
    ~mySpinCtrl() override;

    int GetValue() const { return value; }
    // Stores the value as given (no clamping, no event) and rewrites the text.
    void SetValue(int newValue);
    // The bound only; the value and the text are left as they are.
    void SetMin(int newMin) { minimum = newMin; }
    void SetMax(int newMax) { maximum = newMax; }
    int GetMin() const { return minimum; }
    int GetMax() const { return maximum; }

    virtual bool Disable() { return Enable(false); }
    // The text field first, then the control.
    bool Enable(bool enable = true) override;

    ZeqTextCtrl* GetTextCtrl() const { return text; }
    wxSkinButton* GetUpButton() const { return upButton; }
    wxSkinButton* GetDownButton() const { return downButton; }
    bool IsDelayRunning() const { return delayTimer.IsRunning(); }

    // Fills a spin control: the text field (the control's width less 20, 19 high) and beside it
    // the up and down buttons (20 x buttonHeight, ids 0 and 1) with their skins.
    static void CreateParts(wxPanel* control, const wxSize& size, int buttonHeight, ZeqTextCtrl*& text,
                            wxSkinButton*& up, wxSkinButton*& down);

private:
    void UpdateText();
    void SendSpinEvent();
    // Parses the text; false when it is no number or equals the value, else value is the
    // number clamped to the bounds.
    bool TakeText();

    void OnButtonUp(wxCommandEvent& event);
    void OnButtonDown(wxCommandEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    int minimum = 0;
    int maximum = 0;
    int value = 0;
    ZeqTextCtrl* text = nullptr;
    wxSkinButton* upButton = nullptr;
    wxSkinButton* downButton = nullptr;
    wxTimer delayTimer;

    wxDECLARE_EVENT_TABLE();
};
