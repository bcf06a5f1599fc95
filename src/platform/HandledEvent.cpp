#include "platform/HandledEvent.h"

#include <gtk/gtk.h>

namespace
{
// The type of GTK's current event; GDK_NOTHING when none is being handled (or no display exists).
GdkEventType CurrentEventType()
{
    GdkEvent* current = gtk_get_current_event();
    if (current == nullptr)
        return GDK_NOTHING;
    const GdkEventType type = current->type;
    gdk_event_free(current);
    return type;
}
} // namespace

namespace zeq::platform
{
bool IsCloseRequestBeingHandled()
{
    return CurrentEventType() == GDK_DELETE;
}

bool IsKeyPressBeingHandled()
{
    return CurrentEventType() == GDK_KEY_PRESS;
}
} // namespace zeq::platform
