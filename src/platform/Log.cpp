/*
 * Joins where and text into one message, logged through "%s" so that percent signs in it stay
 * literal.
 */
#include "platform/Log.h"

namespace zeq::log
{
void Write(wxLogLevel level, const char* where, const char* file, int line, const wxString& text)
{
    wxString message = wxString::FromUTF8(where);
    if (!text.empty())
        message << wxS(": ") << text;
    wxLogger(level, file, line, where, wxLOG_COMPONENT).Log(wxS("%s"), message);
}
} // namespace zeq::log
