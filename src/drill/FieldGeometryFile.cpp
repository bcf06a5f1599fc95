// Canvas files (.cnv): the field record as the only object of a text archive.
#include "drill/FieldGeometry.h"

#include <fstream>
#include <stdexcept>

#include <boost/archive/archive_exception.hpp>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "drill/FieldRecord.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"
#include "platform/PromptService.h"

namespace
{
// The canvas file of a stored path: the path itself, else a file of that name in the Canvases
// folder (only the name is taken from the stored path), else one the user locates; empty when
// there is none.
wxString FindCanvasFile(const wxString& stored)
{
    // The cheapest and most exact match comes first; the user is asked only when both silent
    // lookups have failed.
    if (wxFileName::FileExists(stored))
        return stored;
    // A stored path may name a folder that does not exist on this machine, so only its file name
    // is used for this search.
    const wxString inCanvases =
        zeq::misc::FindFileInFolder(zeq::misc::GetCanvasesDir(false), zeq::misc::FileNameFromStoredPath(stored));
    if (!inCanvases.empty())
        return inCanvases;
    // LocateMissingFile works on its argument, so it gets a copy. Its result counts only if the
    // file really exists afterwards.
    wxString located = stored;
    if (zeq::misc::LocateMissingFile(located) && wxFileName::FileExists(located))
        return located;
    return wxString();
}

// A file chooser in the Canvases folder; empty when cancelled.
wxString ChooseCanvasFile(const wxString& title, const wxString& filter, long style)
{
    PromptFileRequest request;
    request.title = title;
    request.folder = zeq::misc::GetCanvasesDir(false);
    request.filter = filter;
    request.style = style;
    return PromptService::Instance().ChooseFile(request);
}

void ShowCanvasError(const wxString& text)
{
    PromptService::Instance().ShowMessage(text, "Tremolan Error", wxOK | wxICON_ERROR | wxCENTRE | wxSTAY_ON_TOP);
}
} // namespace

bool FieldGeometry::LoadField(const wxString& path)
{
    ZLOG_STATUS("FieldGeometry::LoadField", "Gui::LoadField(path=%s)", path);
    // Separators are normalised on a copy before the first existence test, so a path written with
    // the other platform's separators can still match.
    wxString stored = path;
    zeq::misc::NormalizePathSeparators(stored);
    const wxString found = FindCanvasFile(stored);
    if (found.empty())
    {
        // Only the path is cleared; size, grid and colours stay as they are.
        fieldPath = "NONE";
        return false;
    }
    // The path is made absolute so that the remembered field path does not depend on the working
    // directory at a later time.
    wxFileName name(found);
    name.MakeAbsolute();
    const wxString fullPath = name.GetFullPath();

    // The file is read whole before anything of the field changes.
    FieldRecord record(*this);
    // Everything that can fail on a bad file happens inside this block and touches only the
    // record, so both handlers can return without undoing anything.
    try
    {
        std::ifstream in(fullPath.fn_str(), std::ios::binary);
        // This is not an archive exception, so it ends in the general handler below, which reports
        // the file without an error code.
        if (!in.is_open())
            throw std::runtime_error("the file cannot be opened");
        record.Read(in);
    }
    catch (const boost::archive::archive_exception& error)
    {
        const long code = static_cast<long>(error.code);
        const wxString text = wxString::FromUTF8(error.what());
        ZLOG_ERROR("FieldGeometry::LoadField",
                   "Gui::LoadField EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s", code, text);
        ShowCanvasError(_("Could not load the canvas file. It is not the right type or it is corrupt. ") + fullPath +
                            "\n" + "Error code " + wxString::Format("%li", code) + ": " + text);
        return false;
    }
    catch (...)
    {
        const wxString text = _("An unknown Error occurred while trying to load the file ") + fullPath +
                              _(". It is not the right type or it is corrupt. ");
        ZLOG_ERROR("FieldGeometry::LoadField", "%s", text);
        ShowCanvasError(text);
        return false;
    }
    // The order matters. The reset comes first so that it cannot wipe the loaded values, and the
    // path is set after it because Initialize puts "NONE" there. The rebuild comes last so that it
    // sees the finished field.
    ResetField();
    record.ApplyTo(*this);
    fieldPath = fullPath;
    prv_Rebuild();
    return true;
}

bool FieldGeometry::LoadField()
{
    const wxString chosen = ChooseCanvasFile(_("Choose a Canvas to open"),
                                             _("Tremolan Canvas (*.cnv)|*.cnv|All Files (*.*)|*.*"),
                                             wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chosen.empty())
        return false;
    return LoadField(chosen);
}

bool FieldGeometry::SaveFieldAs()
{
    wxString chosen = ChooseCanvasFile(_("Save Field As"), _("Tremolan Field (*.cnv)|*.cnv|All Files (*.*)|*.*"),
                                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chosen.empty())
        return false;
    // Only the last extension counts: "spring.v2" becomes "spring.v2.cnv", while "spring.cnv"
    // stays as it is.
    if (wxFileName(chosen).GetExt() != "cnv")
        chosen += ".cnv";
    if (SaveField(chosen))
        return true;
    // SaveField only logs a failure and returns false, so the message to the user is shown here.
    ShowCanvasError(_("Could not save the canvas file ") + chosen);
    return false;
}

bool FieldGeometry::SaveField(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    const wxString fullPath = name.GetFullPath();
    // Filled on either failure path, by SaveFileAtomically through the pointer or by the handler
    // below, so the log line has one source for the reason.
    std::string error;
    bool saved = false;
    try
    {
        // The writer borrows this field by pointer and reads it while the save runs, so the field
        // must not change until the call returns.
        saved = zeq::files::SaveFileAtomically(
            fullPath, [this](std::ostream& out) { FieldRecord::Write(out, *this); }, &error);
    }
    catch (const std::exception& exception)
    {
        error = exception.what();
    }
    if (!saved)
    {
        ZLOG_ERROR("FieldGeometry::SaveField", "The canvas file %s was not saved: %s", fullPath,
                   wxString::FromUTF8(error));
        return false;
    }
    // Reached only after a successful save, so a failed one leaves the field tied to its previous
    // file.
    fieldPath = fullPath;
    return true;
}
