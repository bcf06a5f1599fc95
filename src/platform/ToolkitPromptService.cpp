#include "platform/ToolkitPromptService.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
#include <algorithm>

#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

int ToolkitPromptService::ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    return wxMessageBox(message, caption, style, parent);
}

wxString ToolkitPromptService::ChooseFile(const PromptFileRequest& request)
{
    wxFileDialog dialog(request.parent, request.title, request.folder, request.file, request.filter, request.style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

long ToolkitPromptService::AskNumber(const PromptNumberRequest& request)
{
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
    chosen = dialog.GetFontData().GetChosenFont();
    return true;
}

int ToolkitPromptService::ShowDialog(wxDialog& dialog)
{
    return dialog.ShowModal();
}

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
    }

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
