// The one way the program opens an address in the user's web browser. Only http and https
// addresses (scheme in any letter case) are handed on; anything else (file:, javascript:, data:)
// is refused and logged. Tests install an opener of their own to see what would be opened.
#pragma once

#include <functional>

#include <wx/string.h>

namespace zeq::browser
{
using Opener = std::function<bool(const wxString& url)>;

// Whether the address begins with "http://" or "https://", in any letter case.
bool IsWebAddress(const wxString& url);
// Hands a web address to the installed opener (the desktop's browser by default); false when the
// address was refused or the browser could not be started.
bool Open(const wxString& url);
// Installs the opener that later calls use and returns the one before; an empty one restores the
// desktop's browser.
Opener InstallOpener(Opener opener);
} // namespace zeq::browser
