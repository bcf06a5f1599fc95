/*
 * Builds the show manager's panel and reports, without needing a tool pointer, whether a
 * production is being re-loaded.
 */
#include "tools/show/ToolShowManager.h"

#include "tools/ToolSingleton.h"
#include "tools/show/ToolSMPanel.h"

ToolShowManager::ToolShowManager() : Tool(false) {}

ToolShowManager::~ToolShowManager() = default;

ToolPanel* ToolShowManager::CreateToolPanel(wxWindow* parent)
{
    return AdoptPanel(new ToolSMPanel(parent, this), this);
}

bool ToolShowManager::IsSwitchingProductions()
{
    ToolSingleton* tools = ToolSingleton::Existing();
    // With no registry, or with another tool current, no switch can be running.
    if (tools == nullptr || tools->GetCurrentToolId() != kToolId)
        return false;
    const auto* manager = dynamic_cast<const ToolShowManager*>(tools->GetCurrentTool());
    return manager != nullptr && manager->IsLoadingProduction();
}
