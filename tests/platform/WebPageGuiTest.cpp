// The program's web view library, loaded on first use: the view it makes and its links.
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <dlfcn.h>
#include <glib-object.h>

#include "platform/WebPage.h"

namespace webpage_test
{
// The web view made through the program's own web view library: scripts off, its navigation asked
// of the owner's links until they are detached.
TEST(WebPage, TheLibraryMakesAViewWithScriptsOffWhoseLinksAskTheOwner)
{
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        GTEST_SKIP() << "no web view on this system";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "web page");
    std::vector<wxString> asked;
    std::vector<wxString> windows;
    zeq::webpage::Links links;
    links.follow = [&asked](const wxString& url) {
        asked.push_back(url);
        return url == "about:blank";
    };
    links.newWindow = [&windows](const wxString& url) { windows.push_back(url); };
    wxWindow* view = zeq::webpage::Create(frame, wxSize(200, 100), links);
    ASSERT_NE(view, nullptr);
    auto* web = dynamic_cast<wxWebView*>(view);
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(zeq::webpage::ShowPage(view, "<p>page</p>"));
    // Scripts were switched off in the view's own settings.
    GObject* settings = nullptr;
    using GetSettings = GObject* (*)(GObject*);
    if (const auto get = reinterpret_cast<GetSettings>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_settings")))
        settings = get(G_OBJECT(web->GetNativeBackend()));
    ASSERT_NE(settings, nullptr);
    gboolean scripts = TRUE;
    g_object_get(settings, "enable-javascript", &scripts, nullptr);
    EXPECT_FALSE(scripts);

    const auto navigate = [web](const wxString& url) {
        wxWebViewEvent event(wxEVT_WEBVIEW_NAVIGATING, web->GetId(), url, "");
        event.SetEventObject(web);
        web->GetEventHandler()->ProcessEvent(event);
        return event.IsAllowed();
    };
    EXPECT_TRUE(navigate("about:blank"));
    EXPECT_FALSE(navigate("https://a.org"));
    wxWebViewEvent window(wxEVT_WEBVIEW_NEWWINDOW, web->GetId(), "https://b.org", "");
    window.SetEventObject(web);
    web->GetEventHandler()->ProcessEvent(window);
    EXPECT_EQ(asked, (std::vector<wxString>{"about:blank", "https://a.org"}));
    EXPECT_EQ(windows, std::vector<wxString>{"https://b.org"});

    // Detached, the view asks nobody and follows every address.
    zeq::webpage::Detach(view);
    EXPECT_TRUE(navigate("https://a.org"));
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(zeq::webpage::ShowPage(nullptr, "<p>page</p>"));
    frame->Destroy();
}
} // namespace webpage_test
