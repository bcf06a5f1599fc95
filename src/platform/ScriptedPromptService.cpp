#include "platform/ScriptedPromptService.h"

#include "platform/ModalDialogs.h"
#include "platform/WindowOnScreen.h"

#include <utility>

#include <wx/debug.h>
#include <wx/defs.h>
#include <wx/dialog.h>
#include <wx/timer.h>

// Runs a dialog's script from the event loop of its modal run: waits until the dialog is on
// screen, records what it shows, performs one step per tick, and ends a dialog that does not
// appear or does not end in time.
class ScriptedPromptService::DialogDriver : public wxTimer
{
public:
    DialogDriver(ScriptedPromptService& owner, wxDialog& dialog, DialogScript script)
        : owner(owner), dialog(dialog), script(std::move(script))
    {
        record.title = dialog.GetTitle();
        deadline = Clock::now() + owner.dialogTimeout;
        StartOnce(kTickMs);
    }

    // Called once the modal run has returned.
    ShownDialog Finish(int result)
    {
        ended = true;
        Stop();
        if (!shown)
        {
            // A dialog that ended before it was seen still tells what it holds.
            record.texts = DialogScript::Texts(dialog);
            record.buttons = DialogScript::Buttons(dialog);
            if (!failed)
                owner.Fail("the dialog \"" + record.title + "\" ended before it was shown");
        }
        else if (next < script.Steps().size() && !failed)
            owner.Fail(wxString::Format("the dialog \"%s\" ended before its step %zu", record.title, next + 1));
        record.result = result;
        return record;
    }

    // Each tick is timed from the end of the one before, so that the loop has time to draw
    // between ticks however long a step takes.
    void Notify() override
    {
        Tick();
        if (!ended)
            StartOnce(kTickMs);
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kTickMs = 10;

    void Tick()
    {
        // A modal run opened above the dialog ends first: only the dialog on top can be worked, and
        // a dialog ended from below would leave its loop running.
        if (dialog.IsModal() && !zeq::modal::IsInnermost(&dialog))
            return;
        const Clock::time_point now = Clock::now();
        if (!shown)
        {
            // Under a window manager the dialog is mapped, placed and sized some time after its
            // modal run starts; its size and its buttons are real only then.
            if (dialog.IsModal() && zeq::platform::IsWindowOnScreen(dialog))
            {
                shown = true;
                record.texts = DialogScript::Texts(dialog);
                record.buttons = DialogScript::Buttons(dialog);
                record.size = dialog.GetSize();
                if (script.Steps().empty())
                    deadline = now + owner.dialogTimeout;
            }
            else if (now > deadline)
                Abandon("was not shown in time");
            return;
        }
        if (next < script.Steps().size())
        {
            wxString reason;
            if (!DialogScript::Perform(script.Steps()[next], dialog, reason))
            {
                Abandon(reason);
                return;
            }
            if (++next == script.Steps().size())
                deadline = Clock::now() + owner.dialogTimeout;
            return;
        }
        if (dialog.IsModal() && now > deadline)
            Abandon("did not end after its last step");
    }

    void Abandon(const wxString& why)
    {
        failed = true;
        ended = true;
        Stop();
        owner.Fail("the dialog \"" + record.title + "\" " + why);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }

    ScriptedPromptService& owner;
    wxDialog& dialog;
    DialogScript script;
    ShownDialog record;
    Clock::time_point deadline;
    std::size_t next = 0;
    bool shown = false;
    bool failed = false;
    bool ended = false;
};

ScriptedPromptService::ScriptedPromptService()
    : previous(PromptService::Install(this))
{
    zeq::modal::Follow();
}

ScriptedPromptService::~ScriptedPromptService()
{
    PromptService::Install(previous);
}

int ScriptedPromptService::ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow*)
{
    messages.push_back({message, caption, style});
    if (messageAction)
        messageAction(messages.back());
    if (messageReplies.empty())
        return wxCANCEL;
    const int reply = messageReplies.front();
    messageReplies.pop_front();
    return reply;
}

wxString ScriptedPromptService::ChooseFile(const PromptFileRequest& request)
{
    const ChoosingFile open;
    fileRequests.push_back(request);
    if (fileChooserAction)
        fileChooserAction(request);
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

int ScriptedPromptService::ShowDialog(wxDialog& dialog)
{
    if (dialogScripts.empty())
    {
        ShownDialog record;
        record.title = dialog.GetTitle();
        record.texts = DialogScript::Texts(dialog);
        record.buttons = DialogScript::Buttons(dialog);
        record.result = wxID_CANCEL;
        dialogs.push_back(record);
        Fail("an unexpected dialog \"" + record.title + "\"");
        return wxID_CANCEL;
    }
    DialogScript script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    DialogDriver driver(*this, dialog, std::move(script));
    const int result = dialog.ShowModal();
    dialogs.push_back(driver.Finish(result));
    return result;
}

void ScriptedPromptService::Fail(const wxString& what)
{
    failures.push_back(what);
    wxFAIL_MSG(what);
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

class ScriptedProgress : public PromptProgress
{
public:
    explicit ScriptedProgress(ScriptedPromptService& owner) : owner(owner) { ++owner.openProgress; }
    ~ScriptedProgress() override { --owner.openProgress; }

    bool Update(int value, const wxString& message) override
    {
        owner.progressUpdates.push_back({value, message});
        if (!resumed && !owner.cancelAtMessage.empty() && message == owner.cancelAtMessage)
            cancelled = true;
        if (owner.progressAction)
            owner.progressAction(value, message);
        return !cancelled;
    }

    void Hide() override {}

    // The user went on after cancelling: this window is not cancelled again.
    void Resume() override
    {
        cancelled = false;
        resumed = true;
    }

private:
    ScriptedPromptService& owner;
    bool cancelled = false;
    bool resumed = false;
};

std::unique_ptr<PromptProgress> ScriptedPromptService::StartProgress(const PromptProgressRequest& request)
{
    progressRequests.push_back(request);
    return std::make_unique<ScriptedProgress>(*this);
}
