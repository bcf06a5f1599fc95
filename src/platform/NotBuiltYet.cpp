/*
 * Logs a call site once; the flag is set even with debug off, so enabling debug later logs nothing
 * there.
 */
#include "platform/NotBuiltYet.h"

#include "platform/Log.h"

namespace zeq::detail
{
void NotBuiltYet(const char* where, const char* file, int line, bool& logged)
{
    if (logged)
        return;
    logged = true;
    if (::zeq::log::Enabled(::zeq::log::Debug))
        ::zeq::log::Write(::zeq::log::Debug, where, file, line, wxS("not built yet"));
}
} // namespace zeq::detail
