/*
 * Reads, writes and deletes text values in the configuration store under one fixed application
 * name.
 */
#include "foundation/MiscRegistry.h"

#include "platform/ConfigStore.h"
#include "platform/Log.h"

namespace zeq::misc
{
wxString ReadRegistryString(const wxString& key)
{
    return zeq::config::ReadString(kRegistryApplication, key, wxString());
}

void WriteRegistryString(const wxString& key, const wxString& value)
{
    // A failure is only logged; the caller gets no result and cannot tell that the value was not
    // stored.
    if (!zeq::config::WriteString(kRegistryApplication, key, value))
        ZLOG_WARNING("zeq::misc::WriteRegistryString", "Cannot store the value %s", key);
}

void DeleteRegistryValue(const wxString& key)
{
    if (!zeq::config::DeleteValue(kRegistryApplication, key))
        ZLOG_WARNING("zeq::misc::DeleteRegistryValue", "Cannot delete the value %s", key);
}
} // namespace zeq::misc
