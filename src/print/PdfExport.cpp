#include "print/PdfExport.h"

#include <filesystem>
#include <system_error>

#include <wx/cmndata.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/paper.h>

#include "foundation/GlobalSettings.h"
#include "platform/Log.h"
#include "platform/PdfDocument.h"
#include "platform/PromptService.h"
#include "platform/TemporaryFile.h"

namespace pdfexport_impl
{
bool HasOwnerWrite(const wxString& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(std::string(path.utf8_str()), error);
    if (error)
        return false;
    return (status.permissions() & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
}

void RemoveIfThere(const wxString& path)
{
    if (!path.empty() && wxFileExists(path))
        wxRemoveFile(path);
}
} // namespace pdfexport_impl

wxString PdfExport::SafeFileName(const wxString& title)
{
    wxString name;
    for (wxUniChar c : title)
    {
        const bool bad = c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
                         c == '"' || c == '<' || c == '>' || c == '|';
        name += bad ? wxUniChar('_') : c;
    }
    name.Replace("..", "__");
    name.Trim(true).Trim(false);
    if (name.empty() || name == "." || name == "_")
        name = "Drill";
    return name;
}

wxString PdfExport::WithPdfExtension(const wxString& path)
{
    return wxFileName(path).GetExt() == "pdf" ? path : path + ".pdf";
}

bool PdfExport::IsUnwritable(const wxString& path)
{
    const wxFileName name(path);
    const wxString folder = name.GetPath().empty() ? wxString(".") : name.GetPath();
    if (!wxDirExists(folder) || !wxFileName::IsDirWritable(folder) || !pdfexport_impl::HasOwnerWrite(folder))
        return true;
    if (wxFileExists(path) && (!wxFileName::IsFileWritable(path) || !pdfexport_impl::HasOwnerWrite(path)))
        return true;
    return false;
}

wxSize PdfExport::PageSizePoints(const wxPrintData& data)
{
    // Tenths of a millimetre from the paper table, else the stored size in millimetres.
    wxSize tenths(0, 0);
    if (wxThePrintPaperDatabase != nullptr && data.GetPaperId() != wxPAPER_NONE)
        tenths = wxThePrintPaperDatabase->GetSize(data.GetPaperId());
    if (tenths.x <= 0 || tenths.y <= 0)
        tenths = data.GetPaperSize() * 10;
    if (tenths.x <= 0 || tenths.y <= 0)
        tenths = wxSize(2159, 2794);
    int w = static_cast<int>(tenths.x / 254.0 * 72.0 + 0.5);
    int h = static_cast<int>(tenths.y / 254.0 * 72.0 + 0.5);
    if (data.GetOrientation() == wxLANDSCAPE)
        std::swap(w, h);
    return wxSize(w, h);
}

wxString PdfExport::ChooseTarget(wxWindow* parent, const wxString& defaultName, const char* logName, bool* refused)
{
    if (refused != nullptr)
        *refused = false;
    GlobalSettings* settings = GlobalSettings::Instance();
    PromptFileRequest request;
    request.parent = parent;
    request.title = _("Save To PDF");
    request.folder = settings != nullptr ? settings->GetLastDrillDirectory() : wxString();
    request.file = SafeFileName(defaultName) + ".pdf";
    request.filter = _("PDF Files (*.pdf)|*.pdf|All Files (*.*)|*.*");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = PromptService::Instance().ChooseFile(request);
    if (chosen.empty())
    {
        ZLOG_MESSAGE(logName, "User cancelled printing");
        return wxString();
    }
    if (settings != nullptr)
        settings->SetLastDrillDirectory(chosen);
    const wxString path = WithPdfExtension(chosen);
    if (IsUnwritable(path))
    {
        PromptService::Instance().ShowMessage(
            _("A PDF with that name already exists and cannot be written to (may be open) Aborting."), _("Tremolan"),
            wxOK, parent);
        if (refused != nullptr)
            *refused = true;
        return wxString();
    }
    return path;
}

PdfExport::Outcome PdfExport::Write(const wxString& path, const Pages& pages, wxWindow* parent)
{
    const wxFileName target(path);
    auto fail = [&](const wxString& temporary) {
        pdfexport_impl::RemoveIfThere(temporary);
        ZLOG_ERROR(pages.logName, "could not write %s", path);
        PromptService::Instance().ShowMessage(_("The PDF file could not be written:") + "\n" + path, _("Tremolan"),
                                              wxOK | wxICON_ERROR, parent);
        return Outcome::Failed;
    };
    wxString temporary;
    if (pages.count <= 0 || pages.sizePoints.x <= 0 || pages.sizePoints.y <= 0 ||
        !zeq::files::CreateTemporaryFile(target.GetPath(), "." + target.GetFullName() + ".", temporary))
        return fail(wxString());

    bool aborted = false;
    {
        PdfDocument document(temporary);
        if (!document.IsOk())
            return fail(temporary);
        PromptProgressRequest request;
        request.title = _("Tremolan");
        request.message = pages.progressMessage;
        request.maximum = pages.count;
        request.canCancel = true;
        std::unique_ptr<PromptProgress> progress = PromptService::Instance().StartProgress(request);
        for (int i = 0; i < pages.count; ++i)
        {
            if (!document.StartPage(pages.sizePoints.x, pages.sizePoints.y) || document.GetDC() == nullptr)
                return fail(temporary);
            pages.draw(*document.GetDC(), i);
            document.EndPage();
            // The bar stops one short of its end so that the window stays up until the file is whole.
            if (progress && !progress->Update(std::min(i, pages.count - 1), wxString()))
            {
                if (PromptService::Instance().ShowMessage(pages.abortQuestion, _("Tremolan"),
                                                          wxYES_NO | wxICON_QUESTION) == wxYES)
                {
                    aborted = true;
                    break;
                }
                progress->Resume();
            }
        }
        if (aborted)
        {
            document.Close();
            pdfexport_impl::RemoveIfThere(temporary);
            ZLOG_STATUS(pages.logName, "Printing to PDF aborted!");
            return Outcome::Aborted;
        }
        if (!document.Close())
            return fail(temporary);
    }
    {
        // The temporary file was made for the owner alone; the PDF gets the old file's permissions
        // or the usual ones of a new file.
        namespace fs = std::filesystem;
        std::error_code error;
        const std::string old = std::string(path.utf8_str());
        fs::perms perms = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
        if (fs::exists(old, error))
            perms = fs::status(old, error).permissions();
        fs::permissions(std::string(temporary.utf8_str()), perms, error);
    }
    if (!wxRenameFile(temporary, path, true))
        return fail(temporary);
    ZLOG_STATUS(pages.logName, "completed");
    return Outcome::Written;
}
