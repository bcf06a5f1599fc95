#include "platform/PromptService.h"

#include "platform/InstalledService.h"
#include "platform/ToolkitPromptService.h"

using InstalledPrompts = InstalledService<PromptService, ToolkitPromptService>;

PromptService& PromptService::Instance()
{
    return InstalledPrompts::Instance();
}

PromptService* PromptService::Install(PromptService* service)
{
    return InstalledPrompts::Install(service);
}
