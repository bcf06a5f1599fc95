// A page of the desktop's web engine inside a window. The engine and the many libraries it is built
// on live in a library of the program's own beside the executable (built from platform/webview),
// loaded the first time a page view is asked for: a start that shows no page never loads them.
#pragma once

#include <functional>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

namespace zeq::webpage
{
// What the page's links do. follow tells whether the view may go to the address (false: it stays
// where it is); newWindow takes an address that the page wants shown in a window of its own (the
// view opens none). Empty functions follow every address and drop every new window.
struct Links
{
    std::function<bool(const wxString& url)> follow;
    std::function<void(const wxString& url)> newWindow;
};

// The functions of the engine's library.
struct Calls
{
    wxWindow* (*create)(wxWindow* parent, const wxSize& size, const Links& links);
    bool (*showPage)(wxWindow* view, const wxString& html);
    void (*detach)(wxWindow* view);
};

// A view showing about:blank, a child of parent; null when the engine cannot be loaded or the
// toolkit has no web view on this system.
wxWindow* Create(wxWindow* parent, const wxSize& size, const Links& links);
// Shows the HTML with the engine's scripts switched off; false, and nothing shown, when scripts
// could not be switched off.
bool ShowPage(wxWindow* view, const wxString& html);
// The view's links reach nobody any more (called before their owner goes).
void Detach(wxWindow* view);
} // namespace zeq::webpage

// The engine library's one entry point, looked up by name.
extern "C" const zeq::webpage::Calls* tremolan_webpage_calls();
