/*
 * Keeps the one installed host pointer, without owning it, and passes each newly installed host on
 * to MainWindowServices as well.
 */
#include "tools/host/ToolHost.h"

#include <wx/frame.h>

namespace
{
ToolHost*& Installed()
{
    static ToolHost* host = nullptr;
    return host;
}
} // namespace

ToolHost* ToolHost::Get()
{
    return Installed();
}

void ToolHost::Install(ToolHost* host)
{
    Installed() = host;
    MainWindowServices::Install(host);
}

wxWindow* ToolHost::GetMainWindowOrNull()
{
    ToolHost* host = Get();
    return host != nullptr ? host->GetMainWindow() : nullptr;
}
