#include "platform/MimeFolders.h"

#include <gio/gio.h>

namespace zeq::platform
{
void SettleMimeFolders()
{
    // The first call settles the list (from the XDG data folders); later calls only read it.
    g_content_type_get_mime_dirs();
}
} // namespace zeq::platform
