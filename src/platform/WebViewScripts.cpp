#include "platform/WebViewScripts.h"

#include <dlfcn.h>
#include <glib-object.h>

namespace zeq::webview
{
namespace
{
// The view's settings object, not owned. The engine's "settings" property can only be written, so
// the engine's own getter is asked; it is in the process whenever one of its views exists.
GObject* SettingsOf(GObject* view)
{
    using GetSettings = GObject* (*)(GObject*);
    static const auto getSettings =
        reinterpret_cast<GetSettings>(dlsym(RTLD_DEFAULT, "webkit_web_view_get_settings"));
    if (getSettings == nullptr)
        return nullptr;
    GObject* settings = getSettings(view);
    return settings != nullptr && G_IS_OBJECT(settings) ? settings : nullptr;
}
} // namespace

bool DisableScripts(void* nativeBackend)
{
    if (nativeBackend == nullptr || !G_IS_OBJECT(nativeBackend))
        return false;
    GObject* view = G_OBJECT(nativeBackend);
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(view), "settings") == nullptr)
        return false;
    GObject* settings = SettingsOf(view);
    if (settings == nullptr ||
        g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "enable-javascript") == nullptr)
        return false;
    g_object_set(settings, "enable-javascript", FALSE, nullptr);
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(settings), "javascript-can-open-windows-automatically"))
        g_object_set(settings, "javascript-can-open-windows-automatically", FALSE, nullptr);
    gboolean enabled = TRUE;
    g_object_get(settings, "enable-javascript", &enabled, nullptr);
    return !enabled;
}
} // namespace zeq::webview
