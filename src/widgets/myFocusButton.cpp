/*
 * Shows one image in every button state and hands key presses to the parent's event handler, so
 * the parent can treat them as its own while this button has the focus.
 */
#include "widgets/myFocusButton.h"

#include "foundation/InterfaceBitmaps.h"

wxBEGIN_EVENT_TABLE(myFocusButton, wxSkinButton)
    EVT_KEY_DOWN(myFocusButton::OnKeyDown)
wxEND_EVENT_TABLE()

myFocusButton::myFocusButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                             const wxSize& size, long style, const wxString& name)
    : wxSkinButton(parent, id, label, pos, size, style, name)
{
    const wxImage& image = InterfaceBitmaps::Instance().flowSelectorImages[0];
    for (int state = 0; state < StateCount; ++state)
        SetImage(State(state), image);
    SetMinSize(wxSize(12, 12));
}

// ProcessEvent runs the parent's handlers before returning. The event is not skipped, so the
// button does no key handling of its own; without a parent the key is dropped.
void myFocusButton::OnKeyDown(wxKeyEvent& event)
{
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->ProcessEvent(event);
}
