/*
 * Sizes a skinned button and hands its key presses to the parent window.
 */
#include "widgets/MyButton.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MyButton, myPropertiesButtonHalf)
    EVT_KEY_DOWN(MyButton::OnKeyDown)
wxEND_EVENT_TABLE()
// clang-format on

MyButton::MyButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                   const wxSize& size, long style, const wxValidator&, const wxString& name)
    : myPropertiesButtonHalf(parent, id, label, position, style, name)
{
    SetSize(size);
}

void MyButton::OnKeyDown(wxKeyEvent& event)
{
    // The queue owns the clone and delivers it later; the original is not skipped, so its handling
    // ends here.
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->QueueEvent(event.Clone());
}
