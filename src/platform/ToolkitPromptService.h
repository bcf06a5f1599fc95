// The prompt service of the running program: the toolkit's message box, file and font dialogs, the
// program's own dialogs shown as they are, and the busy cursor.
#pragma once

#include "platform/PromptService.h"

class ToolkitPromptService : public PromptService
{
public:
    int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent) override;
    wxString ChooseFile(const PromptFileRequest& request) override;
    bool ChooseFont(const wxFont& initial, wxFont& chosen, wxWindow* parent) override;
    int ShowDialog(wxDialog& dialog) override;
    long AskNumber(const PromptNumberRequest& request) override;
    void SetBusy(bool busy) override;
    std::unique_ptr<PromptProgress> StartProgress(const PromptProgressRequest& request) override;

    // The window a message box is shown over: the given one, else the progress window open now (a
    // question asked while it runs, such as whether to cancel, would otherwise open beneath it,
    // where the window manager keeps it hidden).
    static wxWindow* ParentFor(wxWindow* parent);
};
