// A prompt service for tests: it installs itself while it lives, answers each prompt with the next
// scripted reply of its kind (wxCANCEL, an empty path or a cancelled font chooser when the script
// has run out) and records
// what was asked, so a test can check the texts and that every busy cursor was ended.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "platform/PromptService.h"

class ScriptedPromptService : public PromptService
{
public:
    struct Message
    {
        wxString message;
        wxString caption;
        long style = 0;
    };

    ScriptedPromptService();
    ~ScriptedPromptService() override;
    ScriptedPromptService(const ScriptedPromptService&) = delete;
    ScriptedPromptService& operator=(const ScriptedPromptService&) = delete;

    // Queues the answer of the next message box (wxOK, wxYES, wxNO, wxCANCEL).
    void ReplyToMessage(int reply) { messageReplies.push_back(reply); }
    // Queues the path the next file chooser returns; an empty path is a cancel.
    void ReplyToFileChooser(const wxString& path) { fileReplies.push_back(path); }
    // The progress windows answer Cancel from the first update whose message is this text (and at
    // every later update of that window); empty never cancels.
    void CancelProgressAt(const wxString& message) { cancelAtMessage = message; }
    // Called at every progress update (after it is recorded), so a test can act while a long
    // operation runs.
    void OnProgressUpdate(std::function<void(int value, const wxString& message)> action)
    {
        progressAction = std::move(action);
    }
    // Queues the font the next font chooser returns.
    void ReplyToFontChooser(const wxFont& font) { fontReplies.push_back(font); }

    int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent) override;
    wxString ChooseFile(const PromptFileRequest& request) override;
    bool ChooseFont(const wxFont& initial, wxFont& chosen, wxWindow* parent) override;
    void SetBusy(bool busy) override;
    std::unique_ptr<PromptProgress> StartProgress(const PromptProgressRequest& request) override;

    struct ProgressUpdate
    {
        int value = 0;
        wxString message;
    };
    // The progress windows opened, and every update they were given, in order.
    const std::vector<PromptProgressRequest>& ProgressRequests() const { return progressRequests; }
    const std::vector<ProgressUpdate>& ProgressUpdates() const { return progressUpdates; }
    // Progress windows open now.
    int OpenProgressWindows() const { return openProgress; }

    const std::vector<Message>& Messages() const { return messages; }
    const std::vector<PromptFileRequest>& FileRequests() const { return fileRequests; }
    // The initial fonts the font choosers were opened on.
    const std::vector<wxFont>& FontRequests() const { return fontRequests; }
    // Busy cursors shown and not yet ended.
    int BusyDepth() const { return busyDepth; }
    // How often the busy cursor was shown.
    int BusyCount() const { return busyCount; }

private:
    PromptService* previous = nullptr;
    std::deque<int> messageReplies;
    std::deque<wxString> fileReplies;
    std::deque<wxFont> fontReplies;
    std::vector<Message> messages;
    std::vector<PromptFileRequest> fileRequests;
    std::vector<wxFont> fontRequests;
    int busyDepth = 0;
    int busyCount = 0;
    wxString cancelAtMessage;
    std::function<void(int, const wxString&)> progressAction;
    std::vector<PromptProgressRequest> progressRequests;
    std::vector<ProgressUpdate> progressUpdates;
    int openProgress = 0;

    friend class ScriptedProgress;
};
