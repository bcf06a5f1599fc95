// The desktop web view shows pages from the web service with scripts switched off.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/webview.h>

#include <glib-object.h>

#include "platform/WebViewScripts.h"

namespace webviewscripts_test
{
TEST(WebViewScripts, ScriptsAreSwitchedOffInTheDesktopWebView)
{
    EXPECT_FALSE(zeq::webview::DisableScripts(nullptr));
    if (!wxWebView::IsBackendAvailable(wxWebViewBackendDefault))
        GTEST_SKIP() << "no web view on this system";
    auto* frame = new wxFrame(nullptr, wxID_ANY, "web view");
    wxWebView* view = wxWebView::New(frame, wxID_ANY, "about:blank");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(zeq::webview::DisableScripts(view->GetNativeBackend()));
    // A second view is switched off on its own.
    wxWebView* other = wxWebView::New(frame, wxID_ANY, "about:blank");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(zeq::webview::DisableScripts(other->GetNativeBackend()));
    // Anything that is not a web view is refused.
    GObject* plain = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    EXPECT_FALSE(zeq::webview::DisableScripts(plain));
    g_object_unref(plain);
    frame->Destroy();
}
} // namespace webviewscripts_test
