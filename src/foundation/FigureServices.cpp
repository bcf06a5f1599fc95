/*
 * Passes both calls on to the shared InstalledService template, which handles the installed
 * services.
 */
#include "foundation/FigureServices.h"

#include "platform/InstalledService.h"

FigureServices& FigureServices::Instance()
{
    return InstalledService<FigureServices>::Instance();
}

FigureServices* FigureServices::Install(FigureServices* services)
{
    return InstalledService<FigureServices>::Install(services);
}
