// What the labelled check box and radio button share: a horizontal sizer holding a skin control
// (normal, checked and disabled images, not stretched), a 5-pixel gap and a myStaticText label,
// both windows children of the parent given (the sizer owns neither).
#pragma once

#include <wx/sizer.h>

#include "widgets/myStaticText.h"

template <typename Control> class LabelledSkinControl : public wxBoxSizer
{
public:
    // Forwarded to the skin control, which sends the events.
    void Connect(wxEventType eventType, wxObjectEventFunction function, wxObject* userData = nullptr,
                 wxEvtHandler* eventSink = nullptr)
    {
        control->Connect(eventType, function, userData, eventSink);
    }
    bool Disconnect(wxEventType eventType, wxObjectEventFunction function, wxObject* userData = nullptr,
                    wxEvtHandler* eventSink = nullptr)
    {
        return control->Disconnect(eventType, function, userData, eventSink);
    }

    bool GetValue() const { return control->GetValue(); }
    // Sets and repaints the control; sends nothing.
    void SetValue(bool value) { control->SetValue(value); }
    void SetLabel(const wxString& text) { label->SetLabel(text); }

    Control* GetControl() const { return control; }
    myStaticText* GetLabelText() const { return label; }

protected:
    // images: normal, checked, disabled.
    LabelledSkinControl(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos,
                        const wxSize& size, long style, const wxString& name, const wxImage* images)
        : wxBoxSizer(wxHORIZONTAL)
    {
        control = new Control(parent, id, wxEmptyString, pos, size, style, name);
        control->SetNormalImage(images[0]);
        control->SetPressedImage(images[1]);
        control->SetDisabledImage(images[2]);
        control->SetStretched(false);
        label = new myStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                 wxTRANSPARENT_WINDOW, "staticText");
        Add(control, 0, 0, 0);
        AddSpacer(5);
        Add(label);
    }

    Control* control = nullptr;
    myStaticText* label = nullptr;
};
