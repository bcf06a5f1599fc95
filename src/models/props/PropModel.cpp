/*
 * Supplies the default loader, whose Load returns null for every path, and hands the getting and
 * installing of loaders to InstalledService.
 */
#include "models/props/PropModel.h"

#include "platform/InstalledService.h"

std::unique_ptr<PropModel> PropModelLoader::Load(const wxString&)
{
    return nullptr;
}

PropModelLoader& PropModelLoader::Instance()
{
    return InstalledService<PropModelLoader>::Instance();
}

PropModelLoader* PropModelLoader::Install(PropModelLoader* loader)
{
    return InstalledService<PropModelLoader>::Install(loader);
}
