#include "platform/ScriptedPromptService.h"

#include <wx/defs.h>

ScriptedPromptService::ScriptedPromptService()
    : previous(PromptService::Install(this))
{
}

ScriptedPromptService::~ScriptedPromptService()
{
    PromptService::Install(previous);
}

int ScriptedPromptService::ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow*)
{
    messages.push_back({message, caption, style});
    if (messageReplies.empty())
        return wxCANCEL;
    const int reply = messageReplies.front();
    messageReplies.pop_front();
    return reply;
}

wxString ScriptedPromptService::ChooseFile(const PromptFileRequest& request)
{
    fileRequests.push_back(request);
    if (fileReplies.empty())
        return wxString();
    wxString reply = fileReplies.front();
    fileReplies.pop_front();
    return reply;
}

bool ScriptedPromptService::ChooseFont(const wxFont& initial, wxFont& chosen, wxWindow*)
{
    fontRequests.push_back(initial);
    if (fontReplies.empty())
        return false;
    chosen = fontReplies.front();
    fontReplies.pop_front();
    return true;
}

void ScriptedPromptService::SetBusy(bool busy)
{
    if (busy)
    {
        ++busyDepth;
        ++busyCount;
    }
    else if (busyDepth > 0)
        --busyDepth;
}

class ScriptedProgress : public PromptProgress
{
public:
    explicit ScriptedProgress(ScriptedPromptService& owner) : owner(owner) { ++owner.openProgress; }
    ~ScriptedProgress() override { --owner.openProgress; }

    bool Update(int value, const wxString& message) override
    {
        owner.progressUpdates.push_back({value, message});
        if (!owner.cancelAtMessage.empty() && message == owner.cancelAtMessage)
            cancelled = true;
        if (owner.progressAction)
            owner.progressAction(value, message);
        return !cancelled;
    }

    void Hide() override {}

private:
    ScriptedPromptService& owner;
    bool cancelled = false;
};

std::unique_ptr<PromptProgress> ScriptedPromptService::StartProgress(const PromptProgressRequest& request)
{
    progressRequests.push_back(request);
    return std::make_unique<ScriptedProgress>(*this);
}
