#include "platform/DialogDefaults.h"

#include <gtk/gtk.h>

namespace
{
// Run as each window's map event is emitted, after its map handler has hidden the focus of a window
// with no transient parent (or taken over its parent's).
gboolean OnMapped(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count == 0 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    auto* object = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!GTK_IS_WINDOW(object))
        return TRUE;
    GtkWindow* window = GTK_WINDOW(object);
    if (!GTK_IS_DIALOG(object) && gtk_window_get_type_hint(window) != GDK_WINDOW_TYPE_HINT_DIALOG)
        return TRUE;
    GtkWidget* chosen = gtk_window_get_default_widget(window);
    if (chosen == nullptr || !GTK_IS_BUTTON(chosen))
        return TRUE;
    gtk_style_context_add_class(gtk_widget_get_style_context(chosen), GTK_STYLE_CLASS_SUGGESTED_ACTION);
    gtk_window_set_focus_visible(window, TRUE);
    return TRUE;
}
} // namespace

namespace zeq::platform
{
void ShowDialogDefaults()
{
    static gulong hook = 0;
    if (hook != 0)
        return;
    const guint mapEvent = g_signal_lookup("map-event", GTK_TYPE_WIDGET);
    if (mapEvent != 0)
        hook = g_signal_add_emission_hook(mapEvent, 0, &OnMapped, nullptr, nullptr);
}
} // namespace zeq::platform
