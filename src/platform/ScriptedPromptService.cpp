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

long ScriptedPromptService::AskNumber(const PromptNumberRequest& request)
{
    numberRequests.push_back(request);
    if (numberReplies.empty())
        return -1;
    const long reply = numberReplies.front();
    numberReplies.pop_front();
    if (reply == -1)
        return -1;
    // The toolkit's entry refuses a number outside the bounds; a cancel is all that gets out.
    return reply < request.min || reply > request.max ? -1 : reply;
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
