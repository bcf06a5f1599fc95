#include "app/WindowMap.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/event.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/nonownedwnd.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/ctrlsub.h>
#include <wx/textentry.h>
#include <wx/tglbtn.h>
#include <wx/treectrl.h>

#include "frame/DrillFrame.h"
#include "platform/WindowOnScreen.h"

namespace windowmap_impl
{
struct State
{
    wxString path;
    wxString written;
    std::unique_ptr<wxTimer> timer;
    // Idle rounds counted: a round is a tick of the timer after which the event loop was idle.
    unsigned long idleRounds = 0;
    bool idleSinceTick = false;
};

State& TheState()
{
    static State state;
    return state;
}

void OnIdle(wxIdleEvent& event)
{
    TheState().idleSinceTick = true;
    event.Skip();
}

wxString Clean(wxString text)
{
    text.Replace("\t", " ");
    text.Replace("\r", " ");
    text.Replace("\n", " ");
    return text;
}

void Line(wxString& text, const wxString& top, const wxString& kind, const wxString& name, const wxString& label,
          const wxRect& rect, const wxString& state = wxString())
{
    text << Clean(top) << '\t' << kind << '\t' << Clean(name) << '\t' << Clean(label) << '\t' << rect.x << '\t'
         << rect.y << '\t' << rect.width << '\t' << rect.height << '\t' << state << '\n';
}

// What a click cannot tell from the window's place: "disabled" for a window that takes no input,
// "on" for a toggle button or check box that is on, "focus" for the window that has the keyboard.
wxString StateOf(wxWindow& window, const wxWindow* focus)
{
    wxString state;
    const auto add = [&state](const char* word) { state << (state.empty() ? "" : " ") << word; };
    if (!window.IsEnabled())
        add("disabled");
    const auto* toggle = dynamic_cast<wxToggleButtonBase*>(&window);
    const auto* check = dynamic_cast<wxCheckBox*>(&window);
    if ((toggle != nullptr && toggle->GetValue()) || (check != nullptr && check->GetValue()))
        add("on");
    if (&window == focus)
        add("focus");
    return state;
}

// The window's own class (the program's skinned controls declare no toolkit class information).
wxString ClassOf(const wxWindow& window)
{
    const char* mangled = typeid(window).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const wxString name = status == 0 && plain != nullptr ? wxString(plain) : wxString(mangled);
    std::free(plain);
    return name;
}

void TreeItems(wxTreeCtrl* tree, const wxTreeItemId& item, const wxString& top, wxString& text)
{
    if (!item.IsOk())
        return;
    wxRect rect;
    // Only the items in sight: one scrolled out of the tree's window cannot be clicked.
    if (!(tree->HasFlag(wxTR_HIDE_ROOT) && item == tree->GetRootItem()) && tree->GetBoundingRect(item, rect, true) &&
        wxRect(tree->GetClientSize()).Contains(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)))
    {
        rect.SetPosition(tree->ClientToScreen(rect.GetPosition()));
        Line(text, top, "TreeItem", tree->GetName(), tree->GetItemText(item), rect);
    }
    if (!tree->IsExpanded(item) && item != tree->GetRootItem())
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
        TreeItems(tree, child, top, text);
}
// A menu's items, named by their path of titles ("Drill > Insert Subset"): enabled or not, a radio
// item chosen or not, a check item checked or not, and where they stand while their menu is open (an empty rectangle otherwise). A
// submenu's items follow it.
void MenuItems(const wxMenu& menu, const wxString& path, const wxString& top, wxString& text)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item == nullptr || item->IsSeparator())
            continue;
        const wxString label = item->GetItemLabelText();
        wxRect rect;
        if (!zeq::platform::MenuItemOnScreen(*item, rect))
            rect = wxRect();
        // A radio item already chosen sends nothing when it is chosen again.
        const wxString kind = item->IsSubMenu()                      ? "Submenu"
                              : !item->IsEnabled()                   ? "MenuItemDisabled"
                              : item->IsRadio() && item->IsChecked() ? "MenuItemChosen"
                              : item->IsCheck() && item->IsChecked() ? "MenuItemChecked"
                                                                     : "MenuItem";
        Line(text, top, item->IsSubMenu() && !item->IsEnabled() ? wxString("SubmenuDisabled") : kind,
             path + " > " + label, label, rect);
        if (item->IsSubMenu() && item->GetSubMenu() != nullptr)
            MenuItems(*item->GetSubMenu(), path + " > " + label, top, text);
    }
}

// The menu bar's titles where they stand, each followed by its menu's items.
void MenuBar(const wxMenuBar& bar, const wxString& top, wxString& text)
{
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
    {
        const wxMenu* menu = bar.GetMenu(i);
        if (menu == nullptr)
            continue;
        const wxString title = bar.GetMenuLabelText(i);
        wxRect rect;
        if (!zeq::platform::MenuTitleOnScreen(*menu, rect))
            rect = wxRect();
        Line(text, top, "MenuTitle", title, title, rect);
        MenuItems(*menu, title, top, text);
    }
}

// The keys of the main window's own accelerator table, which no menu item shows: an "Accelerator"
// line each, named by the key as the toolkit writes it ("Ctrl+=", "F5") and labelled with the
// command's id.
void Accelerators(const wxString& top, wxString& text)
{
    for (const wxAcceleratorEntry& entry : DrillFrame::GetAcceleratorEntries())
        Line(text, top, "Accelerator", entry.ToRawString(), wxString::Format("%d", entry.GetCommand()),
             wxRect());
}
} // namespace windowmap_impl

void WindowMap::StartIfAsked()
{
    using namespace windowmap_impl;
    wxString path;
    if (!wxGetEnv("TREMOLAN_WINDOW_MAP", &path) || path.empty())
        return;
    State& state = TheState();
    state.path = path;
    state.timer = std::make_unique<wxTimer>();
    state.timer->Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        prv_Write();
        // The loop goes idle again after this tick once nothing else is waiting.
        wxWakeUpIdle();
    });
    state.timer->Start(100);
    if (wxTheApp != nullptr)
        wxTheApp->Bind(wxEVT_IDLE, &OnIdle);
}

void WindowMap::Stop()
{
    using namespace windowmap_impl;
    State& state = TheState();
    if (state.timer && wxTheApp != nullptr)
        wxTheApp->Unbind(wxEVT_IDLE, &OnIdle);
    state.timer.reset();
}

wxString WindowMap::Describe()
{
    wxString text;
    for (wxWindow* top : wxTopLevelWindows)
        if (top != nullptr && top->IsShownOnScreen())
            prv_Describe(top, top->GetLabel(), zeq::platform::KeyboardFocusIn(*top), text);
    return text;
}

void WindowMap::prv_Describe(wxWindow* window, const wxString& top, const wxWindow* focus, wxString& text)
{
    using namespace windowmap_impl;
    if (!window->IsShownOnScreen())
        return;
    wxRect rect = window->GetScreenRect();
    if (window->IsTopLevel())
        rect = wxRect(window->GetScreenPosition(), window->GetSize());
    wxString label = window->GetLabel();
    // A text entry's label is the text in it.
    if (auto* entry = dynamic_cast<wxTextEntry*>(window); entry != nullptr && label.empty())
        label = entry->GetValue();
    // A button showing only a picture is known by its tool tip.
    if (label.empty())
        label = window->GetToolTipText();
    // A list shows its items: they are its label here, one after another.
    if (auto* list = dynamic_cast<wxItemContainerImmutable*>(window); list != nullptr && label.empty())
        for (unsigned i = 0; i < list->GetCount(); ++i)
            label << (i == 0 ? "" : " | ") << list->GetString(i);
    Line(text, top, ClassOf(*window), window->GetName(), label, rect, StateOf(*window, focus));
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(window))
        TreeItems(tree, tree->GetRootItem(), top, text);
    if (auto* frame = dynamic_cast<wxFrame*>(window); frame != nullptr && frame->GetMenuBar() != nullptr)
        MenuBar(*frame->GetMenuBar(), top, text);
    if (dynamic_cast<DrillFrame*>(window) != nullptr)
        Accelerators(top, text);
    for (wxWindow* child : window->GetChildren())
        if (child != nullptr && !child->IsTopLevel() && dynamic_cast<wxMenuBar*>(child) == nullptr)
            prv_Describe(child, top, focus, text);
}

void WindowMap::prv_Write()
{
    using namespace windowmap_impl;
    State& state = TheState();
    if (state.idleSinceTick)
        ++state.idleRounds;
    state.idleSinceTick = false;
    const wxString text = wxString::Format("#idle\t%lu\n", state.idleRounds) + Describe();
    if (text == state.written)
        return;
    const wxString temporary = state.path + ".part";
    {
        wxFFile file(temporary, "wb");
        if (!file.IsOpened() || !file.Write(text, wxConvUTF8) || !file.Close())
            return;
    }
    if (wxRenameFile(temporary, state.path, true))
        state.written = text;
}
