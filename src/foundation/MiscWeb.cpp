/*
 * Fetches a page in a blocking call and returns its body as text. The URL is checked first, so a
 * malformed one throws before a request is made; a failed answer throws as well.
 */
#include "foundation/MiscWeb.h"

#include <wx/uri.h>
#include <wx/url.h>

#include "platform/Log.h"

namespace zeq::misc
{
wxString GetMessageFromWebsite(const wxString& url, const zeq::http::HttpOptions& options)
{
    const std::string bytes = url.ToStdString(wxConvUTF8);
    const wxString shown = wxString::FromUTF8(zeq::http::UrlForLog(bytes));
    // The toolkit's URL syntax; the codes are those of its URL class (which itself knows no https).
    int code = wxURL_NOERR;
    // The checks run from syntax to scheme to host, and the first failure sets the code:
    // example.org/a parses but has no scheme, so it gives wxURL_NOPROTO.
    wxURI parsed;
    if (!parsed.Create(url))
        code = wxURL_SNTXERR;
    else if (!parsed.HasScheme())
        code = wxURL_NOPROTO;
    else if (parsed.GetServer().empty())
        code = wxURL_NOHOST;
    if (code != wxURL_NOERR)
    {
        ZLOG_WARNING("zeq::misc::GetMessageFromWebsite", "Cannot connect to %s", shown);
        throw zeq::website_error("Connection to website is not okay. Error " + std::to_string(code));
    }
    ZLOG_STATUS("zeq::misc::GetMessageFromWebsite", "Connecting to %s OK! Output:\n", shown);
    const zeq::http::HttpResponse response = HttpClient::GetNow(bytes, options);
    if (!response.Succeeded())
    {
        ZLOG_WARNING("zeq::misc::GetMessageFromWebsite", "GetMessageFromWebsite Reading stream failed (%s)",
                     wxString::FromUTF8(response.error));
        throw zeq::website_error("Reading stream failed");
    }
    // The size is passed so that zero bytes do not end the text early. A UTF-8 letter of two bytes
    // becomes two characters.
    const wxString text(response.body.data(), wxConvISO8859_1, response.body.size());
    ZLOG_STATUS("zeq::misc::GetMessageFromWebsite", "%s", text);
    return text;
}
} // namespace zeq::misc
