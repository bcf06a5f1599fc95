#include "platform/Browser.h"

#include <wx/log.h>
#include <wx/utils.h>

#include "platform/HttpClient.h"
#include "platform/Log.h"

namespace browser_impl
{
zeq::browser::Opener& Installed()
{
    static zeq::browser::Opener opener;
    return opener;
}
} // namespace browser_impl

namespace zeq::browser
{
bool IsWebAddress(const wxString& url)
{
    const wxString lower = url.Left(8).Lower();
    return (lower.StartsWith("http://") && url.length() > 7) || (lower.StartsWith("https://") && url.length() > 8);
}

bool Open(const wxString& url)
{
    const wxString shown = wxString::FromUTF8(zeq::http::UrlForLog(url.ToStdString(wxConvUTF8)));
    if (!IsWebAddress(url))
    {
        ZLOG_WARNING("zeq::browser::Open", "Refused to open an address that is not http or https: %s", shown);
        return false;
    }
    ZLOG_STATUS("zeq::browser::Open", "Opening %s", shown);
    const Opener& opener = browser_impl::Installed();
    if (opener)
        return opener(url);
    // The toolkit reports a browser that cannot be started as an error of its own; the caller tells
    // the user, and the log keeps a warning.
    bool opened = false;
    {
        wxLogNull quiet;
        opened = wxLaunchDefaultBrowser(url);
    }
    if (!opened)
        ZLOG_WARNING("zeq::browser::Open", "No web browser could be started for %s", shown);
    return opened;
}

Opener InstallOpener(Opener opener)
{
    Opener before = std::move(browser_impl::Installed());
    browser_impl::Installed() = std::move(opener);
    return before;
}
} // namespace zeq::browser
