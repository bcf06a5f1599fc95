/*
 * Answers prompts with real wxWidgets dialogs, handing most requests straight to the toolkit and
 * blocking until the user has replied. The shared state is a list of open progress windows: a
 * ToolkitProgress joins it when built and leaves it when destroyed. Message boxes given no parent
 * look there for a window to stand on. The list has no lock, so all of this belongs on the GUI
 * thread.
 */
#include "platform/ToolkitPromptService.h"

#include <algorithm>
#include <vector>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

namespace toolkitprompt_impl
{
// The progress windows open now, the latest last.
std::vector<wxWindow*>& OpenProgressWindows()
{
    static std::vector<wxWindow*> windows;
    return windows;
}
} // namespace toolkitprompt_impl

// A parent given by the caller wins. Otherwise the search runs from the newest progress window
// back and skips hidden ones: with A and then B open and B hidden, A is returned. With none shown
// the result is null.
wxWindow* ToolkitPromptService::ParentFor(wxWindow* parent)
{
    if (parent != nullptr)
        return parent;
    const std::vector<wxWindow*>& open = toolkitprompt_impl::OpenProgressWindows();
    for (auto window = open.rbegin(); window != open.rend(); ++window)
        if ((*window)->IsShown())
            return *window;
    return nullptr;
}

int ToolkitPromptService::ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return wxMessageBox(message, caption, style, ParentFor(parent));
}

wxString ToolkitPromptService::ChooseFile(const PromptFileRequest& request)
{
    // Lives until the function returns, so it spans the whole time the chooser is up.
    const ChoosingFile open;
    wxFileDialog dialog(request.parent, request.title, request.folder, request.file, request.filter, request.style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

long ToolkitPromptService::AskNumber(const PromptNumberRequest& request)
{
    // The toolkit returns -1 on cancel, so a range that contains -1 could not tell the two apart.
    return wxGetNumberFromUser(request.message, request.prompt, request.caption, request.value, request.min,
                               request.max, request.parent);
}

bool ToolkitPromptService::ChooseFont(const wxFont& initial, wxFont& chosen, wxWindow* parent)
{
    wxFontData data;
    data.SetInitialFont(initial);
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only after OK; on cancel the caller's font stays as it was.
    chosen = dialog.GetFontData().GetChosenFont();
    return true;
}

int ToolkitPromptService::ShowDialog(wxDialog& dialog)
{
    return dialog.ShowModal();
}

// The toolkit counts nested busy cursors, so each call with true needs its own call with false.
void ToolkitPromptService::SetBusy(bool busy)
{
    if (busy)
        wxBeginBusyCursor();
    else
        wxEndBusyCursor();
}

namespace
{
class ToolkitProgress : public PromptProgress
{
public:
    explicit ToolkitProgress(const PromptProgressRequest& request)
        : dialog(request.title, request.message, request.maximum, request.parent,
                 wxPD_APP_MODAL | wxPD_AUTO_HIDE | (request.canCancel ? wxPD_CAN_ABORT : 0)),
          maximum(request.maximum)
    {
        toolkitprompt_impl::OpenProgressWindows().push_back(&dialog);
    }

    // Runs before the dialog member is destroyed, so the list never holds a dead window. The entry
    // is found by address because windows may close in any order.
    ~ToolkitProgress() override
    {
        std::vector<wxWindow*>& open = toolkitprompt_impl::OpenProgressWindows();
        open.erase(std::remove(open.begin(), open.end(), &dialog), open.end());
    }

    // A value past the maximum is clamped, so 120 of 100 becomes 100. After a cancel the dialog is
    // left alone and the answer stays false until Resume.
    bool Update(int value, const wxString& message) override
    {
        if (cancelled)
            return false;
        // wxProgressDialog::Update runs the pending events itself.
        cancelled = !dialog.Update(std::min(value, maximum), message);
        return !cancelled;
    }

    void Hide() override { dialog.Hide(); }

    void Resume() override
    {
        // The toolkit's own cancelled state and the flag here must be reset together, or Update
        // would go on refusing.
        dialog.Resume();
        cancelled = false;
    }

private:
    wxProgressDialog dialog;
    int maximum;
    bool cancelled = false;
};
} // namespace

std::unique_ptr<PromptProgress> ToolkitPromptService::StartProgress(const PromptProgressRequest& request)
{
    return std::make_unique<ToolkitProgress>(request);
}
