// The sync-to-music dialog's half-width skinned button, sized as asked; keys typed while it has the
// focus are passed on to its parent (queued), so that the dialog's keys keep working.
#pragma once

#include "widgets/myPropertiesButtonHalf.h"

class MyButton : public myPropertiesButtonHalf
{
public:
    MyButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position, const wxSize& size,
             long style = 0, const wxValidator& validator = wxDefaultValidator, const wxString& name = "button");

private:
    void OnKeyDown(wxKeyEvent& event);

    wxDECLARE_EVENT_TABLE();
};
