// A prompt service for tests: it installs itself while it lives, answers each prompt with the next
// scripted reply of its kind (wxCANCEL, an empty path or a cancelled font chooser when the script
// has run out) and records what was asked, so a test can check the texts and that every busy
// cursor was ended.
// The program's own dialogs are shown modally and driven by the next expected dialog script once
// they are on screen. A dialog that no script expects is not shown and fails the test; one that
// is not on screen or has not ended within the time-out after its steps fails the test and is
// ended with wxID_CANCEL, so a test never hangs in a dialog.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <functional>
#include <vector>

#include <wx/gdicmn.h>

#include "platform/DialogScript.h"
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

    // A dialog as it was shown: its title, texts and buttons (see DialogScript), its size on
    // screen and the code it ended with.
    struct ShownDialog
    {
        wxString title;
        std::vector<wxString> texts;
        std::vector<wxString> buttons;
        wxSize size;
        int result = 0;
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
    // every later update of that window, until the window is resumed); empty never cancels.
    void CancelProgressAt(const wxString& message) { cancelAtMessage = message; }
    // Called at every progress update (after it is recorded), so a test can act while a long
    // operation runs.
    void OnProgressUpdate(std::function<void(int value, const wxString& message)> action)
    {
        progressAction = std::move(action);
    }
    // Called when a file chooser opens, before it is answered, so a test can act while it is up.
    void OnFileChooser(std::function<void(const PromptFileRequest& request)> action)
    {
        fileChooserAction = std::move(action);
    }
    // Called when a message box is shown (after it is recorded), before it is answered, so a test can
    // look at what stands behind it.
    void OnMessage(std::function<void(const Message& message)> action) { messageAction = std::move(action); }
    // Queues the font the next font chooser returns.
    void ReplyToFontChooser(const wxFont& font) { fontReplies.push_back(font); }
    // Queues the number the next number entry returns (-1 is a cancel); the entry keeps the value
    // within the request's bounds, as the toolkit's does.
    void ReplyToNumber(long number) { numberReplies.push_back(number); }

    // Queues the script of the next dialog shown.
    void ExpectDialog(DialogScript script) { dialogScripts.push_back(std::move(script)); }
    // How long a dialog may take to appear, and to end after its last step.
    void SetDialogTimeout(std::chrono::milliseconds timeout) { dialogTimeout = timeout; }
    // Dialog scripts queued and not used yet.
    std::size_t PendingDialogs() const { return dialogScripts.size(); }

    int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent) override;
    wxString ChooseFile(const PromptFileRequest& request) override;
    bool ChooseFont(const wxFont& initial, wxFont& chosen, wxWindow* parent) override;
    int ShowDialog(wxDialog& dialog) override;
    long AskNumber(const PromptNumberRequest& request) override;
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
    const std::vector<ShownDialog>& Dialogs() const { return dialogs; }
    // What went wrong with dialogs; each was also reported as a failed toolkit assert.
    const std::vector<wxString>& Failures() const { return failures; }
    const std::vector<PromptFileRequest>& FileRequests() const { return fileRequests; }
    // The initial fonts the font choosers were opened on.
    const std::vector<wxFont>& FontRequests() const { return fontRequests; }
    const std::vector<PromptNumberRequest>& NumberRequests() const { return numberRequests; }
    // Busy cursors shown and not yet ended.
    int BusyDepth() const { return busyDepth; }
    // How often the busy cursor was shown.
    int BusyCount() const { return busyCount; }

private:
    class DialogDriver;
    void Fail(const wxString& what);

    PromptService* previous = nullptr;
    std::deque<DialogScript> dialogScripts;
    std::vector<ShownDialog> dialogs;
    std::vector<wxString> failures;
    std::chrono::milliseconds dialogTimeout {10000};
    std::deque<int> messageReplies;
    std::deque<wxString> fileReplies;
    std::deque<wxFont> fontReplies;
    std::deque<long> numberReplies;
    std::vector<PromptNumberRequest> numberRequests;
    std::vector<Message> messages;
    std::vector<PromptFileRequest> fileRequests;
    std::vector<wxFont> fontRequests;
    int busyDepth = 0;
    int busyCount = 0;
    wxString cancelAtMessage;
    std::function<void(int, const wxString&)> progressAction;
    std::function<void(const PromptFileRequest&)> fileChooserAction;
    std::function<void(const Message&)> messageAction;
    std::vector<PromptProgressRequest> progressRequests;
    std::vector<ProgressUpdate> progressUpdates;
    int openProgress = 0;

    friend class ScriptedProgress;
};
