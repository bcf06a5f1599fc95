#include "platform/CloseRequestWatch.h"

#include <algorithm>
#include <vector>

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace
{
// The watches alive (GUI thread only) and the emission hook they share.
std::vector<const zeq::platform::CloseRequestWatch*>& Watches()
{
    static std::vector<const zeq::platform::CloseRequestWatch*> watches;
    return watches;
}
gulong hookId = 0;
guint deleteSignal = 0;

// Runs at the start of every "delete-event" emission, before any handler: the toolkit's own
// handler stops the emission, and drops the request when the window is disabled.
gboolean OnDeleteEvent(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count == 0 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    const void* widget = g_value_get_object(&values[0]);
    // A copy: a callback may end a watch.
    const std::vector<const zeq::platform::CloseRequestWatch*> watches = Watches();
    for (const zeq::platform::CloseRequestWatch* watch : watches)
        if (std::find(Watches().begin(), Watches().end(), watch) != Watches().end())
            watch->Notify(widget);
    return TRUE;
}
} // namespace

namespace zeq::platform
{
CloseRequestWatch::CloseRequestWatch(wxTopLevelWindow& window, std::function<void()> requested)
    : window(window), requested(std::move(requested))
{
    if (Watches().empty())
    {
        deleteSignal = g_signal_lookup("delete-event", GTK_TYPE_WIDGET);
        hookId = deleteSignal != 0
                     ? g_signal_add_emission_hook(deleteSignal, 0, &OnDeleteEvent, nullptr, nullptr)
                     : 0;
    }
    Watches().push_back(this);
}

CloseRequestWatch::~CloseRequestWatch()
{
    Watches().erase(std::remove(Watches().begin(), Watches().end(), this), Watches().end());
    if (Watches().empty() && hookId != 0)
    {
        g_signal_remove_emission_hook(deleteSignal, hookId);
        hookId = 0;
    }
}

void CloseRequestWatch::Notify(const void* nativeWindow) const
{
    if (nativeWindow != nullptr && nativeWindow == static_cast<const void*>(window.GetHandle()) && requested)
        requested();
}
} // namespace zeq::platform
