#include "foundation/FigureServices.h"

namespace
{
FigureServices* installedFigureServices = nullptr;
}

FigureServices& FigureServices::Instance()
{
    if (installedFigureServices)
        return *installedFigureServices;
    static FigureServices none;
    return none;
}

FigureServices* FigureServices::Install(FigureServices* services)
{
    FigureServices* previous = installedFigureServices;
    installedFigureServices = services;
    return previous;
}
