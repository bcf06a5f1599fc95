#include "tools/DisabledWhilePlaying.h"

#include <wx/event.h>
#include <wx/window.h>

#include "ensemble/PerformerListSingleton.h"
#include "tools/host/ToolHost.h"
#include "view/GL_Window.h"

namespace zeq::tools
{
namespace
{
bool Within(const wxWindow* window, const wxWindow* ancestor)
{
    for (; window != nullptr; window = window->GetParent())
        if (window == ancestor)
            return true;
    return false;
}

// The field view, or the print-layout page where it is hidden.
void FocusTheView()
{
    ToolHost* host = ToolHost::Get();
    MainPane* pane = host != nullptr ? host->GetPanelMain() : nullptr;
    if (pane == nullptr)
        return;
    GL_Window* view = pane->GetGLWindow();
    if (view != nullptr && view->IsShownOnScreen())
        view->SetFocus();
    else if (wxWindow* window = pane->GetPaneWindow())
        window->SetFocus();
}
} // namespace

void DisableWhilePlaying(wxWindow& panel)
{
    wxWindow* const self = &panel;
    panel.Bind(wxEVT_UPDATE_UI,
               [self](wxUpdateUIEvent& event)
               {
                   // The updates of the panel's controls rise through it to the main window's rules.
                   if (event.GetEventObject() != self)
                   {
                       event.Skip();
                       return;
                   }
                   const bool enable = !PerformerListSingleton::Instance()->IsPlaying();
                   // A control of the panel that is turned off with the keyboard focus on it leaves
                   // the main window with no window for the keys (the space bar that stops playback
                   // among them): the field view takes the focus.
                   if (!enable && self->IsEnabled() && Within(wxWindow::FindFocus(), self))
                       FocusTheView();
                   event.Enable(enable);
               });
}
} // namespace zeq::tools
