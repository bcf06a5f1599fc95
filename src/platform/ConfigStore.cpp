/*
 * Every call opens the application's file afresh and drops the object at its end, so nothing is
 * cached between calls. A read hands back the fallback when the key gives no value. A write first
 * makes sure the data folder exists and counts as done only once the flush has succeeded.
 */
#include "platform/ConfigStore.h"

#include <memory>

#include <wx/fileconf.h>
#include <wx/log.h>

#include "platform/Folders.h"

namespace zeq::config
{
namespace configstore_detail
{
std::unique_ptr<wxFileConfig> Open(const wxString& application)
{
    // A damaged file reads as empty; the toolkit's own complaint is not shown.
    wxLogNull quiet;
    return std::make_unique<wxFileConfig>(application, wxEmptyString, StorePath(application), wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}
} // namespace configstore_detail

using configstore_detail::Open;

wxString StorePath(const wxString& application)
{
    return zeq::folders::UserDataDir() + wxFILE_SEP_PATH + application + ".conf";
}

long ReadLong(const wxString& application, const wxString& key, long fallback)
{
    long value = fallback;
    if (!Open(application)->Read(key, &value))
        return fallback;
    return value;
}

wxString ReadString(const wxString& application, const wxString& key, const wxString& fallback)
{
    wxString value;
    if (!Open(application)->Read(key, &value))
        return fallback;
    return value;
}

bool HasValue(const wxString& application, const wxString& key)
{
    return Open(application)->HasEntry(key);
}

template <typename Value>
bool WriteValue(const wxString& application, const wxString& key, const Value& value)
{
    // The flush creates the file inside this folder, so the folder has to be there first.
    if (!zeq::folders::EnsureUserDataDir())
        return false;
    std::unique_ptr<wxFileConfig> config = Open(application);
    // The log silencer inside Open ended when Open returned; the write and flush need their own.
    wxLogNull quiet;
    return config->Write(key, value) && config->Flush();
}

bool WriteLong(const wxString& application, const wxString& key, long value)
{
    return WriteValue(application, key, value);
}

bool WriteString(const wxString& application, const wxString& key, const wxString& value)
{
    return WriteValue(application, key, value);
}
bool DeleteValue(const wxString& application, const wxString& key)
{
    std::unique_ptr<wxFileConfig> config = Open(application);
    wxLogNull quiet;
    // A key that is already absent counts as deleted, and the file is left untouched.
    if (!config->HasEntry(key))
        return true;
    return config->DeleteEntry(key, true) && config->Flush();
}
} // namespace zeq::config
