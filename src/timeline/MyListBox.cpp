/*
 * Closes the pop-up that holds the list when the focus leaves it, and hands a choice to the panel
 * that owns the pop-up.
 */
#include "timeline/MyListBox.h"

#include "platform/Log.h"
#include "timeline/PanelTimeline.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MyListBox, wxListBox)
    EVT_KILL_FOCUS(MyListBox::OnKillFocus)
    EVT_LISTBOX(wxID_ANY, MyListBox::OnSelectionChanged)
wxEND_EVENT_TABLE()
// clang-format on

MyListBox::MyListBox(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxListBox(parent, id, position, size, 0, nullptr, 0, wxDefaultValidator, "listBox")
{
}

void MyListBox::OnKillFocus(wxFocusEvent&)
{
    if (ignoreNextFocusLoss)
    {
        ignoreNextFocusLoss = false;
        return;
    }
    if (wxWindow* popup = GetParent())
        popup->Close();
}

void MyListBox::OnSelectionChanged(wxCommandEvent& event)
{
    ZLOG_MESSAGE("MyListBox::OnSelectionChanged", "MyListBox Selection changed: %d", event.GetSelection());
    wxWindow* popup = GetParent();
    // The list sits in the pop-up frame and the frame in the panel; with other ancestors the cast
    // gives null and the choice goes nowhere.
    if (auto* panel = popup ? dynamic_cast<PanelTimeline*>(popup->GetParent()) : nullptr)
        panel->OnListBoxFocus(event);
}
