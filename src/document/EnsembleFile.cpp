/*
 * Moves a roster between the open drill and a JSON file. Save and Load are the interactive halves:
 * they ask for a path, remember its folder and show any failure, then leave the file work to Write
 * and Read, which log but never open a box. Both directions go through the stream helpers that
 * report failure as false.
 */
#include "document/EnsembleFile.h"

#include <stdexcept>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>

#include "document/JsonStreamRapid.h"
#include "drill/PerformerMetadataList.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Json.h"
#include "foundation/MiscFiles.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"
#include "platform/PromptService.h"

bool EnsembleFile::Write(const wxString& path)
{
    rapidjson::Document json;
    json.SetObject();
    zeq::json::AddText(json, "type", "TremolanEnsemble", json.GetAllocator());
    PerformerListSingleton::Instance()->EmitEnsembleJsonRapid(json, json.GetAllocator());
    std::string error;
    // The callback returns nothing, so throwing is its only way to say that the JSON was not fully
    // written.
    const bool saved = zeq::files::SaveFileAtomically(
        path,
        [&json](std::ostream& out) {
            if (!WriteJsonToStreamRapid(json, out, true))
                throw std::runtime_error("the ensemble could not be written");
        },
        &error);
    // Only the log gets the detailed reason; Save's message box names just the path.
    if (!saved)
        ZLOG_ERROR("DrillFrame::SaveEnsemble", "The ensemble file %s could not be written: %s", path,
                   wxString::FromUTF8(error));
    return saved;
}

bool EnsembleFile::Save()
{
    ZLOG_STATUS("DrillFrame::SaveEnsemble", "DrillFrame::SaveEnsemble");
    PromptBusyScope busy;
    PromptFileRequest request;
    request.title = _("Save Ensemble As");
    request.folder = GlobalSettings::Instance()->GetLastDrillDirectory();
    request.filter = _("Drill Files (*.json)|*.json|All Files (*.*)|*.*");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return false;
    GlobalSettings::Instance()->SetLastDrillDirectory(path);
    zeq::misc::NormalizePathSeparators(path);
    // The comparison is case-sensitive and the suffix is appended, not swapped: "band.v2" becomes
    // "band.v2.json" and "band.JSON" becomes "band.JSON.json".
    if (wxFileName(path).GetExt() != "json")
        path += ".json";
    if (Write(path))
        return true;
    PromptService::Instance().ShowMessage(_("The ensemble file could not be saved:") + "\n" + path, _("Save Error"),
                                          wxOK | wxICON_ERROR);
    return false;
}

std::shared_ptr<PerformerMetadataList> EnsembleFile::Read(const wxString& path)
{
    // Tested first because wxWidgets logs an error of its own when it fails to open a file; a
    // missing one simply gives null here.
    if (!wxFileName::FileExists(path))
        return nullptr;
    wxFFileInputStream in(path, "rb");
    if (!in.IsOk())
        return nullptr;
    zeq::json::Document json;
    if (!ParseJsonFromStreamRapid(json, in))
    {
        ZLOG_ERROR("DrillFrame::LoadEnsemble", "ERROR: the JSON document is not well-formed");
        return nullptr;
    }
    auto list = std::make_shared<PerformerMetadataList>();
    list->ParseRapid(json);
    return list;
}

std::shared_ptr<PerformerMetadataList> EnsembleFile::Load()
{
    PromptFileRequest request;
    request.title = _("Choose an ensemble file to open");
    request.folder = GlobalSettings::Instance()->GetLastDrillDirectory();
    request.filter = _("json Ensemble files (*.json)|*.json|All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    // A cancel also gives null, but without a message, so the caller cannot tell it from a failure
    // and need not report either.
    if (path.empty())
        return nullptr;
    GlobalSettings::Instance()->SetLastDrillDirectory(path);
    PromptBusyScope busy;
    // Read would answer null for a missing file as well; testing here first gives that case its
    // own message.
    if (!wxFileName::FileExists(path))
    {
        PromptService::Instance().ShowMessage("Cannot open file" + path, "Message", wxOK | wxCENTRE, nullptr);
        return nullptr;
    }
    auto list = Read(path);
    if (!list)
        PromptService::Instance().ShowMessage(_("Unable to parse file; invalid JSON format."), "Message",
                                              wxOK | wxCENTRE, nullptr);
    return list;
}
