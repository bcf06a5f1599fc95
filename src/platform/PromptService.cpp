#include "platform/PromptService.h"

#include "platform/ToolkitPromptService.h"

namespace
{
PromptService* installedPromptService = nullptr;
}

PromptService& PromptService::Instance()
{
    if (installedPromptService)
        return *installedPromptService;
    static ToolkitPromptService toolkit;
    return toolkit;
}

PromptService* PromptService::Install(PromptService* service)
{
    PromptService* previous = installedPromptService;
    installedPromptService = service;
    return previous;
}
