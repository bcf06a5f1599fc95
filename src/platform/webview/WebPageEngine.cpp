// The web engine's side of platform/WebPage.h: the toolkit's web view, made and driven here only, in
// the library that the program loads when it first shows a page.
#include <wx/webview.h>

#include "platform/WebPage.h"
#include "platform/WebViewScripts.h"

namespace webpageengine_detail
{
// The links of one view, owned by the view.
struct PageLinks : wxClientData
{
    zeq::webpage::Links links;
};

PageLinks* LinksOf(wxWindow* view)
{
    return view != nullptr ? dynamic_cast<PageLinks*>(view->GetClientObject()) : nullptr;
}

wxWindow* Create(wxWindow* parent, const wxSize& size, const zeq::webpage::Links& links)
{
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        return nullptr;
    wxWebView* view = wxWebView::New(parent, wxID_ANY, "about:blank", wxDefaultPosition, size,
                                     wxWebViewBackendDefault, 0, "wxWebView");
    if (view == nullptr)
        return nullptr;
    auto* bound = new PageLinks;
    bound->links = links;
    view->SetClientObject(bound);
    view->Bind(wxEVT_WEBVIEW_NAVIGATING, [bound](wxWebViewEvent& event) {
        if (bound->links.follow && !bound->links.follow(event.GetURL()))
            event.Veto();
    });
    view->Bind(wxEVT_WEBVIEW_NEWWINDOW, [bound](wxWebViewEvent& event) {
        if (bound->links.newWindow)
            bound->links.newWindow(event.GetURL());
    });
    return view;
}

bool ShowPage(wxWindow* view, const wxString& html)
{
    auto* web = dynamic_cast<wxWebView*>(view);
    if (web == nullptr || !zeq::webview::DisableScripts(web->GetNativeBackend()))
        return false;
    web->SetPage(html, wxString());
    return true;
}

void Detach(wxWindow* view)
{
    if (PageLinks* bound = LinksOf(view))
        bound->links = zeq::webpage::Links();
}

const zeq::webpage::Calls kCalls = {&Create, &ShowPage, &Detach};
} // namespace webpageengine_detail

extern "C" __attribute__((visibility("default"))) const zeq::webpage::Calls* tremolan_webpage_calls()
{
    return &webpageengine_detail::kCalls;
}
