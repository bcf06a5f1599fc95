#include "platform/ToolkitPromptService.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>
#include <wx/numdlg.h>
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
