#include "platform/WebViewScripts.h"

#include <glib-object.h>

namespace zeq::webview
{
bool DisableScripts(void* nativeBackend)
{
    if (nativeBackend == nullptr || !G_IS_OBJECT(nativeBackend))
        return false;
    GObject* view = G_OBJECT(nativeBackend);
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(view), "settings") == nullptr)
        return false;
    GObject* settings = nullptr;
    g_object_get(view, "settings", &settings, nullptr);
    if (settings == nullptr)
        return false;
    bool done = false;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "enable-javascript") != nullptr)
    {
        g_object_set(settings, "enable-javascript", FALSE, nullptr);
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "javascript-can-open-windows-automatically"))
            g_object_set(settings, "javascript-can-open-windows-automatically", FALSE, nullptr);
        gboolean enabled = TRUE;
        g_object_get(settings, "enable-javascript", &enabled, nullptr);
        done = !enabled;
    }
    g_object_unref(settings);
    return done;
}
} // namespace zeq::webview
