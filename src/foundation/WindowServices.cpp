#include "foundation/WindowServices.h"

namespace
{
WindowServices* installedWindowServices = nullptr;
}

WindowServices& WindowServices::Instance()
{
    if (installedWindowServices)
        return *installedWindowServices;
    static WindowServices none;
    return none;
}

WindowServices* WindowServices::Install(WindowServices* services)
{
    WindowServices* previous = installedWindowServices;
    installedWindowServices = services;
    return previous;
}
