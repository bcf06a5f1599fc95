// What the two skinned spin controls share: a small panel holding a select-all text field and
// two skinned arrow buttons (ids 0 and 1), the delay timer (id 2, one shot, 650 ms, restarted by
// every change of the text), the bounds and the value, the arrows and the wheel. Changes are
// reported with the toolkit's spin-control event carrying the control's id and no value; how a
// control sends it, writes its text and takes typed text is its own.
#pragma once

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>

#include "foundation/InterfaceBitmaps.h"
#include "widgets/ZeqTextCtrl.h"
#include "platform/Log.h"
#include "widgets/SpinSteps.h"
#include "widgets/wxSkinButton.h"
#include "widgets/wxSkinWindow.h"

template <typename T> class SkinSpinCtrl : public wxPanel
{
public:
    static constexpr int kUpButtonId = 0;
    static constexpr int kDownButtonId = 1;
    static constexpr int kTimerId = 2;
    static constexpr int kDelayMilliseconds = 650;

    // Text typed and not taken yet (its delay still runs) is taken first, as Enter takes it: a
    // button that uses the value right after the typing gets the number as typed.
    T GetValue() const
    {
        const_cast<SkinSpinCtrl*>(this)->TakePendingText();
        return value;
    }
    // Takes the typed text now when it has not been taken yet; nothing otherwise.
    void TakePendingText()
    {
        if (!textPending || takingPending)
            return;
        textPending = false;
        delayTimer.Stop();
        takingPending = true;
        TakeTypedText();
        takingPending = false;
    }
    // Stores the value as given (no clamping, no event) and rewrites the text.
    void SetValue(T newValue)
    {
        value = newValue;
        UpdateText();
    }
    // The bound only; the value and the text are left as they are.
    void SetMin(T newMin) { minimum = newMin; }
    void SetMax(T newMax) { maximum = newMax; }
    T GetMin() const { return minimum; }
    T GetMax() const { return maximum; }

    ZeqTextCtrl* GetTextCtrl() const { return text; }
    wxSkinButton* GetUpButton() const { return upButton; }
    wxSkinButton* GetDownButton() const { return downButton; }
    bool IsDelayRunning() const { return delayTimer.IsRunning(); }

protected:
    // The log names of the up, down and wheel handlers ("Class::OnButtonUp" ...).
    struct HandlerNames
    {
        const char* up;
        const char* down;
        const char* wheel;
    };

    // The text field is as wide as the control less 20 and 19 high; the buttons are 20 x
    // buttonHeight. The subclass then sets the bounds and the value, which writes the text.
    SkinSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                 const wxString& name, int buttonHeight, HandlerNames names)
        : wxPanel(parent, id, pos, size, style, name), names(names)
    {
        wxSkinWindow::InheritParentLook(*this);
        delayTimer.SetOwner(this, kTimerId);

        auto* row = new wxBoxSizer(wxHORIZONTAL);
        const int textWidth = size.x > 20 ? size.x - 20 : wxDefaultCoord;
        text = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(textWidth, 19),
                               wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
        row->Add(text, 1, wxEXPAND);
        const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
        auto* buttons = new wxBoxSizer(wxVERTICAL);
        upButton = CreateButton(kUpButtonId, buttonHeight, bitmaps.spinUpImages);
        downButton = CreateButton(kDownButtonId, buttonHeight, bitmaps.spinDownImages);
        buttons->Add(upButton);
        buttons->Add(downButton);
        row->Add(buttons, 0, wxFIXED_MINSIZE);
        SetSizer(row);
        Layout();

        // On the buttons themselves, so that their clicks end there and never reach a panel's
        // handlers of the same ids.
        upButton->Bind(wxEVT_BUTTON, &SkinSpinCtrl::OnButtonUp, this);
        downButton->Bind(wxEVT_BUTTON, &SkinSpinCtrl::OnButtonDown, this);
        this->Bind(wxEVT_MOUSEWHEEL, &SkinSpinCtrl::OnMouseWheel, this);
        this->Bind(wxEVT_TEXT, &SkinSpinCtrl::OnText, this);
        text->Bind(wxEVT_KILL_FOCUS, &SkinSpinCtrl::OnTextKillFocus, this);
    }

    ~SkinSpinCtrl() override
    {
        delayTimer.Stop();
        upButton->Unbind(wxEVT_BUTTON, &SkinSpinCtrl::OnButtonUp, this);
        downButton->Unbind(wxEVT_BUTTON, &SkinSpinCtrl::OnButtonDown, this);
        this->Unbind(wxEVT_MOUSEWHEEL, &SkinSpinCtrl::OnMouseWheel, this);
        this->Unbind(wxEVT_TEXT, &SkinSpinCtrl::OnText, this);
        text->Unbind(wxEVT_KILL_FOCUS, &SkinSpinCtrl::OnTextKillFocus, this);
    }

    virtual void UpdateText() = 0;
    virtual void SendSpinEvent() = 0;
    // Takes the text as Enter does (sending the spin event when the value changes).
    virtual void TakeTypedText() = 0;
    // Writes the text of the value; the control's own writing is no typing.
    void WriteText(const wxString& shown)
    {
        writingText = true;
        text->SetValue(shown);
        writingText = false;
    }

    // Then: rewrite the text, log the handler's name and give the text field the focus.
    void Finish(const char* where)
    {
        UpdateText();
        ZLOG_STATUS(where, "SetFocus()");
        text->SetFocus();
    }

    T minimum = T(0);
    T maximum = T(0);
    T value = T(0);
    ZeqTextCtrl* text = nullptr;
    wxSkinButton* upButton = nullptr;
    wxSkinButton* downButton = nullptr;
    wxTimer delayTimer;
    // Typed text that neither Enter, the delay nor a reading of the value has taken yet.
    bool textPending = false;

private:
    wxSkinButton* CreateButton(int id, int height, const wxImage (&images)[4])
    {
        auto* button = new wxSkinButton(this, id, wxEmptyString, wxDefaultPosition, wxSize(20, height), 0,
                                        "wxSkinButton");
        button->SetSkin(images, 4);
        return button;
    }

    void OnButtonUp(wxCommandEvent&)
    {
        if (zeq::spin::StepUp(value, T(1), minimum, maximum, HasFlag(wxSP_WRAP)))
            SendSpinEvent();
        Finish(names.up);
    }

    void OnButtonDown(wxCommandEvent&)
    {
        if (zeq::spin::StepDown(value, T(1), minimum, maximum, HasFlag(wxSP_WRAP)))
            SendSpinEvent();
        Finish(names.down);
    }

    void OnMouseWheel(wxMouseEvent& event)
    {
        if (zeq::spin::Wheel(value, event.GetWheelRotation(), T(1), minimum, maximum, HasFlag(wxSP_WRAP)))
            SendSpinEvent();
        Finish(names.wheel);
    }

    // Typing takes effect 650 ms after the last change.
    void OnText(wxCommandEvent&)
    {
        if (!writingText)
            textPending = true;
        delayTimer.StartOnce(kDelayMilliseconds);
    }
    // Leaving the box takes what was typed in it.
    void OnTextKillFocus(wxFocusEvent& event)
    {
        TakePendingText();
        event.Skip();
    }

    bool takingPending = false;
    bool writingText = false;

    HandlerNames names;
};
