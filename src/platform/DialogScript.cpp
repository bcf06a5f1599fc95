/*
 * The builder methods only append steps; nothing touches a dialog until Perform is called with one
 * step and the dialog to act on. Perform finds its target by walking the window tree and then
 * sends the events that a user's action would cause, so the dialog's own handlers run. Texts,
 * Buttons and FindButton use the same walk and the same tests of what counts as a button or a
 * text.
 */
#include "platform/DialogScript.h"

#include <utility>

#include <wx/anybutton.h>
#include <wx/checklst.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

namespace dialogscript
{
// Drawn buttons are not toolkit buttons, so the window name decides for them. The match is
// case-sensitive: "button" and "okButton" pass, "buttonbar" does not.
bool IsButton(wxWindow& window)
{
    return dynamic_cast<wxAnyButton*>(&window) != nullptr || window.GetName() == "button" ||
           window.GetName().Contains("Button");
}

bool IsText(wxWindow& window)
{
    return dynamic_cast<wxStaticText*>(&window) != nullptr || window.GetName() == "staticText";
}

wxString ButtonLabel(wxWindow& window)
{
    // For a control the mnemonic mark is removed, so "&Save" is compared as "Save"; another
    // window's label is returned as it stands.
    if (auto* control = dynamic_cast<wxControl*>(&window))
        return control->GetLabelText();
    return window.GetLabel();
}

// Every window below the root, parents before their children, in creation order.
template <class Visit>
void Walk(wxWindow& root, Visit&& visit)
{
    // This is the live child list, so visit must not create or destroy windows.
    for (wxWindow* child : root.GetChildren())
    {
        visit(*child);
        Walk(*child, visit);
    }
}

// The walk cannot stop early; once found is set, later matches are passed over, which leaves the
// first in tree order.
template <class Type>
Type* FindFirst(wxWindow& root)
{
    Type* found = nullptr;
    Walk(root, [&found](wxWindow& window) {
        if (found == nullptr)
            found = dynamic_cast<Type*>(&window);
    });
    return found;
}

// A click as the toolkit reports it: the native button's command event, or the press and release
// of the left mouse button in the middle of a drawn button.
void Click(wxWindow& button)
{
    if (dynamic_cast<wxAnyButton*>(&button) != nullptr)
    {
        wxCommandEvent click(wxEVT_BUTTON, button.GetId());
        click.SetEventObject(&button);
        button.HandleWindowEvent(click);
        return;
    }
    const wxSize size = button.GetClientSize();
    // A client area of 80 by 24 gives the point (40, 12).
    const wxPoint middle(size.x / 2, size.y / 2);
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
    {
        wxMouseEvent mouse(type);
        mouse.SetEventObject(&button);
        mouse.SetId(button.GetId());
        mouse.SetPosition(middle);
        // The event's button state is down for the press and up for the release.
        mouse.SetLeftDown(type == wxEVT_LEFT_DOWN);
        button.GetEventHandler()->ProcessEvent(mouse);
    }
}

// Escape as the toolkit delivers a key: the char hook from the focused window up to the dialog,
// then the key-down event when nothing took the hook.
void PressEscape(wxDialog& dialog)
{
    wxWindow* focus = wxWindow::FindFocus();
    // With no focus, or with the focus in another top-level window, the key goes to the dialog
    // itself, so no other window receives it.
    if (focus == nullptr || wxGetTopLevelParent(focus) != &dialog)
        focus = &dialog;
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = WXK_ESCAPE;
    hook.SetEventObject(focus);
    if (focus->HandleWindowEvent(hook))
        return;
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_ESCAPE;
    down.SetEventObject(focus);
    focus->HandleWindowEvent(down);
}
} // namespace dialogscript

DialogScript& DialogScript::Press(const wxString& label)
{
    Step step;
    step.action = Action::Press;
    step.label = label;
    steps.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::Tick(int row)
{
    Step step;
    step.action = Action::Tick;
    step.row = row;
    steps.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::CloseBox()
{
    Step step;
    step.action = Action::CloseBox;
    steps.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::Escape()
{
    Step step;
    step.action = Action::Escape;
    steps.push_back(std::move(step));
    return *this;
}

DialogScript& DialogScript::Run(std::function<void(wxDialog&)> code)
{
    Step step;
    step.action = Action::Run;
    step.code = std::move(code);
    steps.push_back(std::move(step));
    return *this;
}

// The reason is written only when false is returned, which only Press and Tick can do. The other
// steps report true whatever the dialog makes of them, even when it refuses to close.
bool DialogScript::Perform(const Step& step, wxDialog& dialog, wxString& reason)
{
    switch (step.action)
    {
    case Action::Press:
        if (wxWindow* button = FindButton(dialog, step.label))
        {
            dialogscript::Click(*button);
            return true;
        }
        reason = "no button labelled \"" + step.label + "\"";
        return false;
    case Action::Tick:
        // With three rows, 0 to 2 are accepted, while -1 and 3 fail with the same reason as a
        // missing list.
        if (auto* list = dialogscript::FindFirst<wxCheckListBox>(dialog);
            list != nullptr && step.row >= 0 && step.row < int(list->GetCount()))
        {
            // Checking a row from code sends no event, so the tick event is sent by hand after the
            // state has changed, and handlers see the new state.
            list->Check(step.row, !list->IsChecked(step.row));
            wxCommandEvent tick(wxEVT_CHECKLISTBOX, list->GetId());
            tick.SetEventObject(list);
            tick.SetInt(step.row);
            list->HandleWindowEvent(tick);
            return true;
        }
        reason = wxString::Format("no check-list row %d", step.row);
        return false;
    case Action::CloseBox:
        // What the toolkit does when the window manager's close box asks the window to close.
        dialog.Close();
        return true;
    case Action::Escape:
        dialogscript::PressEscape(dialog);
        return true;
    case Action::Run:
        // Calling an empty function would throw; such a step does nothing and succeeds.
        if (step.code)
            step.code(dialog);
        return true;
    }
    return true;
}

std::vector<wxString> DialogScript::Texts(wxWindow& dialog)
{
    std::vector<wxString> texts;
    dialogscript::Walk(dialog, [&texts](wxWindow& window) {
        if (dialogscript::IsText(window))
            texts.push_back(window.GetLabel());
    });
    return texts;
}

// Hidden buttons are listed too, although FindButton passes over them, so a label found here
// cannot always be pressed.
std::vector<wxString> DialogScript::Buttons(wxWindow& dialog)
{
    std::vector<wxString> buttons;
    dialogscript::Walk(dialog, [&buttons](wxWindow& window) {
        if (dialogscript::IsButton(window))
            buttons.push_back(dialogscript::ButtonLabel(window));
    });
    return buttons;
}

wxWindow* DialogScript::FindButton(wxWindow& dialog, const wxString& label)
{
    wxWindow* found = nullptr;
    dialogscript::Walk(dialog, [&found, &label](wxWindow& window) {
        // Only the button's own shown flag is tested, not its parents', and the label must match
        // exactly, case included.
        if (found == nullptr && dialogscript::IsButton(window) && window.IsShown() &&
            dialogscript::ButtonLabel(window) == label)
            found = &window;
    });
    return found;
}
