// A blocking HTTP GET for small pages (the log upload's notice to the maker): the answer's body as
// text, each byte one character of the same code. Failures throw zeq::website_error.
#pragma once

#include <stdexcept>
#include <string>

#include <wx/string.h>

#include "platform/HttpClient.h"

namespace zeq
{
class website_error : public std::runtime_error
{
public:
    explicit website_error(const std::string& message) : std::runtime_error(message) {}
};
} // namespace zeq

namespace zeq::misc
{
// The body of a GET of url through the program's HTTP client (certificates checked, time-outs,
// at most three redirects). Throws website_error for a text that is not a URL ("Connection to
// website is not okay. Error <code>") and for an answer that could not be read ("Reading stream
// failed").
wxString GetMessageFromWebsite(const wxString& url, const zeq::http::HttpOptions& options = {});
} // namespace zeq::misc
