/*
 * Passes the installed service through from InstalledPrompts, and keeps one count of open file
 * choosers that ChoosingFile objects raise and lower.
 */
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

namespace
{
// The file choosers open now (GUI thread only).
int choosersOpen = 0;

// Keeps no cancelled state, so the inherited empty Resume is enough.
class SilentProgress : public PromptProgress
{
public:
    bool Update(int, const wxString&) override { return true; }
    void Hide() override {}
};
} // namespace

std::unique_ptr<PromptProgress> PromptService::StartProgress(const PromptProgressRequest&)
{
    return std::make_unique<SilentProgress>();
}

bool PromptService::IsChoosingFile()
{
    return choosersOpen > 0;
}

PromptService::ChoosingFile::ChoosingFile()
{
    ++choosersOpen;
}

// With two choosers nested the count falls from 2 to 1, and IsChoosingFile stays true until the
// other ends.
PromptService::ChoosingFile::~ChoosingFile()
{
    --choosersOpen;
}
