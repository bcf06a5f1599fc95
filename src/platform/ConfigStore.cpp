#include "platform/ConfigStore.h"

#include <memory>

#include <wx/fileconf.h>
#include <wx/log.h>

#include "platform/Folders.h"

namespace zeq::config
{
namespace
{
std::unique_ptr<wxFileConfig> Open(const wxString& application)
{
    // A damaged file reads as empty; the toolkit's own complaint is not shown.
    wxLogNull quiet;
    return std::make_unique<wxFileConfig>(application, wxEmptyString, StorePath(application), wxEmptyString,
                                          wxCONFIG_USE_LOCAL_FILE);
}
} // namespace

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

bool WriteLong(const wxString& application, const wxString& key, long value)
{
    if (!zeq::folders::EnsureUserDataDir())
        return false;
    std::unique_ptr<wxFileConfig> config = Open(application);
    wxLogNull quiet;
    return config->Write(key, value) && config->Flush();
}

bool WriteString(const wxString& application, const wxString& key, const wxString& value)
{
    if (!zeq::folders::EnsureUserDataDir())
        return false;
    std::unique_ptr<wxFileConfig> config = Open(application);
    wxLogNull quiet;
    return config->Write(key, value) && config->Flush();
}
} // namespace zeq::config
