/*
 * Keeps the one services pointer in a function-local static, not owned and null until Install sets
 * it.
 */
#include "view/MainWindowServices.h"

namespace
{
MainWindowServices*& Installed()
{
    static MainWindowServices* services = nullptr;
    return services;
}
} // namespace

MainWindowServices* MainWindowServices::Get()
{
    return Installed();
}

void MainWindowServices::Install(MainWindowServices* services)
{
    Installed() = services;
}
