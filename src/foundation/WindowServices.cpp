/*
 * Both functions forward to the same InstalledService<WindowServices>, so Install decides what
 * later Instance calls return.
 */
#include "foundation/WindowServices.h"

#include "platform/InstalledService.h"

WindowServices& WindowServices::Instance()
{
    return InstalledService<WindowServices>::Instance();
}

WindowServices* WindowServices::Install(WindowServices* services)
{
    return InstalledService<WindowServices>::Install(services);
}
