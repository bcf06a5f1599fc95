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
