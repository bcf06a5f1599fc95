#include "foundation/FigureServices.h"

#include "platform/InstalledService.h"

namespace figure_services_detail
{
thread_local FigureServices* threadServices = nullptr;
} // namespace figure_services_detail

FigureServices& FigureServices::Instance()
{
    if (FigureServices* own = figure_services_detail::threadServices)
        return *own;
    return InstalledService<FigureServices>::Instance();
}

FigureServices* FigureServices::UseOnThisThread(FigureServices* services)
{
    FigureServices* previous = figure_services_detail::threadServices;
    figure_services_detail::threadServices = services;
    return previous;
}

FigureServices* FigureServices::Install(FigureServices* services)
{
    return InstalledService<FigureServices>::Install(services);
}
