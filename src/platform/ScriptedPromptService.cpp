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
