/*
 * Shows one of two image sets according to a value it stores itself, apart from the toolkit's own
 * toggle state. A click flips the stored value through SetValue, which brings the toolkit state
 * and the pictures in line with it.
 */
#include "widgets/myToggleButton2State.h"

#include <wx/log.h>

wxBEGIN_EVENT_TABLE(myToggleButton2State, wxBitmapToggleButton)
    EVT_TOGGLEBUTTON(wxID_ANY, myToggleButton2State::OnToggle)
wxEND_EVENT_TABLE()

myToggleButton2State::myToggleButton2State(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                           const wxPoint& pos, const wxSize& size, long style,
                                           const wxValidator& validator, const wxString& name)
    : wxBitmapToggleButton(parent, id, bitmap, pos, size, style, validator, name)
{
}

void myToggleButton2State::SetBitmapNames(myToggleButton2State* button, const wxString& trueBase,
                                          const wxString& falseBase)
{
    if (button == nullptr)
        return;
    const char* const suffixes[] = {"_off", "_over", "_click"};
    for (int i = 0; i < 3; ++i)
    {
        // This relies on the enum order normal, hover, pressed within each set: i = 1 fills
        // FalseHover (1) and TrueHover (4).
        button->images[FalseNormal + i].LoadFile(falseBase + suffixes[i] + ".gif");
        button->images[TrueNormal + i].LoadFile(trueBase + suffixes[i] + ".gif");
    }
    // A button whose value is already true needs a SetValue(true) afterwards to show its true set.
    button->ShowSet(false);
}

void myToggleButton2State::SetValue(bool state)
{
    value = state;
    wxBitmapToggleButton::SetValue(state);
    ShowSet(state);
}

void myToggleButton2State::ShowSet(bool state)
{
    const int first = state ? TrueNormal : FalseNormal;
    // An image that did not load is passed over, so the button keeps the bitmap it had for that
    // state.
    if (images[first].IsOk())
        SetBitmapLabel(wxBitmap(images[first]));
    if (images[first + 1].IsOk())
        SetBitmapCurrent(wxBitmap(images[first + 1]));
    if (images[first + 2].IsOk())
        SetBitmapPressed(wxBitmap(images[first + 2]));
}

void myToggleButton2State::OnToggle(wxCommandEvent& event)
{
    SetValue(!value);
    event.Skip();
}
