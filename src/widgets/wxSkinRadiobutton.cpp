/*
 * Keeps radio buttons exclusive by working out the group from the parent's children at each call,
 * with no stored list to maintain. A click goes through SetValue, which clears the others before
 * setting this one, and then sends the event.
 */
#include "widgets/wxSkinRadiobutton.h"

#include <wx/radiobut.h>

wxSkinRadiobutton::wxSkinRadiobutton(wxWindow* parent, wxWindowID id, const wxString& label,
                                     const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : wxSkinToggle(parent, id, label, pos, size, style, name)
{
}

std::vector<wxSkinRadiobutton*> wxSkinRadiobutton::GetGroup()
{
    std::vector<wxSkinRadiobutton*> radios;
    std::size_t own = 0;
    if (GetParent() != nullptr)
    {
        for (wxWindow* sibling : GetParent()->GetChildren())
            if (auto* radio = dynamic_cast<wxSkinRadiobutton*>(sibling))
            {
                if (radio == this)
                    own = radios.size();
                radios.push_back(radio);
            }
    }
    if (radios.empty())
        return {this};
    // Without a flagged button before it, the group starts at the first radio. With wxRB_GROUP on
    // radios 0 and 3 of five, own = 1 gives first = 0 and end = 3.
    std::size_t first = own;
    while (first > 0 && !radios[first]->HasFlag(wxRB_GROUP))
        --first;
    // Starts past this button so that its own flag does not end the group.
    std::size_t end = own + 1;
    while (end < radios.size() && !radios[end]->HasFlag(wxRB_GROUP))
        ++end;
    return std::vector<wxSkinRadiobutton*>(radios.begin() + first, radios.begin() + end);
}

void wxSkinRadiobutton::SetValue(bool value)
{
    // Unsetting touches this button alone and can leave the group with none set.
    if (value)
        for (wxSkinRadiobutton* other : GetGroup())
            if (other != this)
                other->SetState(false);
    SetState(value);
}

void wxSkinRadiobutton::OnClick()
{
    if (GetValue())
        return;
    SetValue(true);
    SendCommand(wxEVT_RADIOBUTTON, 1);
}
