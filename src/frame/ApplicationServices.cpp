/*
 * Reaches and swaps the installed services through InstalledService, so no state is kept here.
 */
#include "frame/ApplicationServices.h"

#include "platform/InstalledService.h"

ApplicationServices& ApplicationServices::Instance()
{
    return InstalledService<ApplicationServices>::Instance();
}

ApplicationServices* ApplicationServices::Install(ApplicationServices* services)
{
    return InstalledService<ApplicationServices>::Install(services);
}
