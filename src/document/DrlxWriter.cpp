#include "document/DrlxWriter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <unistd.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "document/DrillDocument.h"
#include "document/DrlxManifest.h"
#include "document/JsonStreamRapid.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/FileFormatVersion.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ZipFiles.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "platform/TemporaryFile.h"

namespace drlxwriter_detail
{
constexpr int kMaximum = 1000;
constexpr std::array<int, 11> kWeights {10, 50, 50, 50, 20, 100, 400, 200, 20, 80, 20};
constexpr int kCopyBlock = 8192;

int StageStart(int stage)
{
    int start = 0;
    for (int i = 0; i < stage; ++i)
        start += kWeights[static_cast<size_t>(i)];
    return start;
}

// A save the user cancelled before anything reached the target.
struct Cancelled
{
};

// Creates the temporary file of the drill's JSON in the system's temporary folder, exclusively
// and owner-only: "TremolanJSON_<local time>_<seconds since 1970>.json", with "_0", "_1", ...
// before ".json" while a file of that name exists.
int CreateJsonTemporaryFile(wxString& path)
{
    const wxDateTime now = wxDateTime::Now();
    const wxString stem = wxFileName::GetTempDir() + wxFileName::GetPathSeparator() + "TremolanJSON_" +
                          now.Format("%Y%m%d_%H%M%S") + "_" + wxString::Format("%lld", static_cast<long long>(now.GetTicks()));
    for (int counter = -1; counter < 10000; ++counter)
    {
        const wxString candidate = counter < 0 ? stem + ".json" : stem + wxString::Format("_%d.json", counter);
        int fd = -1;
        bool existed = false;
        if (zeq::files::CreateFileExclusively(candidate, fd, &existed))
        {
            path = candidate;
            return fd;
        }
        if (!existed)
            break;
    }
    throw std::runtime_error("Failed to create temporary drill file");
}
} // namespace drlxwriter_detail

DrlxWriter::DrlxWriter(DrillDocument& document) : document(document)
{
}

wxString DrlxWriter::GetDrlxWildcard()
{
    return _("Drill Files (*.drlx)|*.drlx|All Files (*.*)|*.*");
}

bool DrlxWriter::BuildDrillJson(DrillDocument& document, rapidjson::Document& json, const wxString& path,
                                const StageFunction& stage, const PerformerFunction& performers)
{
    const auto begin = [&stage](int i) { return !stage || stage(i); };
    auto& allocator = json.GetAllocator();
    json.SetObject();
    if (!begin(0))
        return false;
    json.AddMember("version", 4, allocator);
    if (!begin(1))
        return false;
    rapidjson::Value productionData;
    document.GetProductionInfo().EmitJsonRapid(productionData, path, allocator);
    if (!begin(2))
        return false;
    document.GetTimeline().EmitJsonRapid(productionData, allocator);
    json.AddMember("productionData", productionData, allocator);
    if (!begin(3))
        return false;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    rapidjson::Value canvas;
    setList->GetFieldGeometry().WriteJson(canvas, path, allocator);
    json.AddMember("canvas", canvas, allocator);
    if (!begin(4))
        return false;
    rapidjson::Value gridNames;
    GlobalSettings::Instance()->EmitGridNamesJsonRapid(gridNames, allocator);
    json.AddMember("gridNames", gridNames, allocator);
    if (!begin(5))
        return false;
    rapidjson::Value setData(rapidjson::kArrayType);
    setList->EmitJsonRapid(setData, allocator);
    json.AddMember("setData", setData, allocator);
    if (!begin(6))
        return false;
    bool going = true;
    PerformerListSingleton::Instance()->EmitJsonRapid(json, allocator, [&](int done, int total, const wxString& text) {
        going = !performers || performers(done, total, text);
        return going;
    });
    return going;
}

bool DrlxWriter::Save(const wxString& requested)
{
    ZLOG_STATUS("DrillFrame::SaveDrlxRapid", "DrillFrame::SaveDrlxRapid(%s)", requested);
    const wxString path = DrillDocument::EnsureExtension(wxFileName(requested), "drlx").GetFullPath();
    PromptProgressRequest request;
    request.parent = document.GetParentWindow();
    request.title = _("Saving drlx file");
    request.message = _("Initializing...");
    request.maximum = drlxwriter_detail::kMaximum;
    std::unique_ptr<PromptProgress> progress = PromptService::Instance().StartProgress(request);
    wxString temporaryPath;
    const auto removeTemporary = [&temporaryPath] {
        if (!temporaryPath.empty() && wxFileName::FileExists(temporaryPath))
            wxRemoveFile(temporaryPath);
    };
    try
    {
        const bool saved = prv_Save(path, *progress, temporaryPath);
        removeTemporary();
        progress->Hide();
        return saved;
    }
    catch (const drlxwriter_detail::Cancelled&)
    {
        ZLOG_STATUS("DrillFrame::SaveDrlxRapid", "DrillFrame::SaveDrlxRapid - Save cancelled by user");
        removeTemporary();
        progress->Hide();
        return false;
    }
    catch (const std::exception& exception)
    {
        removeTemporary();
        progress->Hide();
        ZLOG_ERROR("DrillFrame::SaveDrlxRapid", "DrillFrame::SaveDrlxRapid caught exception! %s",
                   wxString::FromUTF8(exception.what()));
        PromptService::Instance().ShowMessage(_("An Error occurred while trying to save drlx file") + "\n" +
                                                  wxString::FromUTF8(exception.what()),
                                              _("Save Error"), wxOK | wxICON_ERROR, nullptr);
        throw;
    }
    catch (...)
    {
        removeTemporary();
        progress->Hide();
        ZLOG_ERROR("DrillFrame::SaveDrlxRapid", "DrillFrame::SaveDrlxRapid caught unknown exception!");
        PromptService::Instance().ShowMessage(_("An unknown Error occurred while trying to save drlx file") + "\n",
                                              _("Save Error"), wxOK | wxICON_ERROR, nullptr);
        throw;
    }
}

bool DrlxWriter::prv_Save(const wxString& path, PromptProgress& window, wxString& temporaryPath)
{
    using namespace drlxwriter_detail;
    const auto report = [&window](int value, int cap, const wxString& text) {
        if (cap > 0)
            value = std::min(value, cap);
        return window.Update(std::min(value, kMaximum), text);
    };
    const auto stage = [&](int i, const wxString& text) {
        const int end = current + kWeights[static_cast<size_t>(i)];
        highest = std::max(highest, end);
        const bool going = report(highest, 0, text);
        current = end;
        if (!going)
            throw Cancelled();
    };

    static const char* const kStageTexts[] = {wxTRANSLATE("Setting up JSON structure..."), wxTRANSLATE("Exporting production information..."),
                                              wxTRANSLATE("Exporting music timing data..."), wxTRANSLATE("Exporting canvas information..."),
                                              wxTRANSLATE("Exporting grid names..."), wxTRANSLATE("Exporting sets and subsets...")};
    const int performersStart = StageStart(6);
    const int performersEnd = StageStart(7);
    rapidjson::Document json;
    const bool built = BuildDrillJson(
        document, json, path,
        [&](int i) {
            if (i < 6)
                stage(i, wxGetTranslation(kStageTexts[i]));
            else if (!report(performersStart, 0, _("Exporting performers and dots...")))
                throw Cancelled();
            return true;
        },
        [&](int done, int total, const wxString& text) {
            if (total < 1)
                return true;
            const int value = performersStart +
                              static_cast<int>(static_cast<long long>(performersEnd - performersStart) * done / total);
            wxString message = _("Exporting performers and dots...");
            if (!text.empty())
                message += _(" (") + text + _(")");
            return report(value, performersEnd, message);
        });
    if (!built)
        throw Cancelled();
    current = highest = performersEnd;

    if (!report(current, 0, _("Creating temporary drill file...")))
        throw Cancelled();
    const int fd = CreateJsonTemporaryFile(temporaryPath);
    {
        wxFileOutputStream out(fd);
        if (!report(current + kWeights[7] / 2, StageStart(9), _("Writing drill to file...")))
            throw Cancelled();
        if (!WriteJsonToStreamRapid(json, out, false) || !out.Close())
            throw std::runtime_error("Failed to write temporary drill file");
    }
    current = highest = StageStart(9);
    if (!report(current, 0, _("Writing drill to file...")))
        throw Cancelled();
    // The document is no longer needed: its memory goes before the archive is made.
    {
        rapidjson::Document released;
        json.Swap(released);
    }

    if (!report(current, 0, _("Creating archive...")))
        throw Cancelled();
    rapidjson::Document manifest;
    DrlxManifest::Emit(manifest, document.GetProductionInfo(), wxString("Tremolan ") + zeq::version::kProgramVersion);
    rapidjson::StringBuffer manifestText;
    {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(manifestText);
        manifest.Accept(writer);
    }
    const ProductionSegment* segment = document.GetProductionInfo().GetSegment(-1);
    const wxString entryPath = DrlxManifest::GetProductionEntryPath(segment ? segment->GetTitle() : wxString());

    std::string failure;
    bool cancelledInCopy = false;
    const bool written = zeq::misc::WriteZipAtomically(
        path,
        [&](wxZipOutputStream& zip) {
            if (!zip.PutNextEntry("manifest.json"))
                return false;
            zip.Write(manifestText.GetString(), manifestText.GetSize());
            if (!zip.IsOk() || !zip.PutNextEntry(entryPath))
                return false;
            wxFileInputStream in(temporaryPath);
            if (!in.IsOk())
                throw std::runtime_error("Failed to read temporary drill file");
            const long long total = in.GetLength();
            long long copied = 0;
            const int start = StageStart(9);
            const int end = StageStart(10);
            wxStopWatch clock;
            long lastReport = 0;
            char block[kCopyBlock];
            while (!in.Eof())
            {
                in.Read(block, sizeof block);
                const long long n = static_cast<long long>(in.LastRead());
                if (n <= 0)
                    break;
                zip.Write(block, static_cast<size_t>(n));
                if (!zip.IsOk())
                    return false;
                copied += n;
                if (total >= 1 &&
                    (copied * 10 / total != (copied - n) * 10 / total || clock.Time() - lastReport >= 50))
                {
                    const int value = start + static_cast<int>(static_cast<long long>(end - start) * copied / total);
                    if (!report(value, end, _("Creating archive...")))
                    {
                        cancelledInCopy = true;
                        return false;
                    }
                    lastReport = clock.Time();
                }
            }
            return in.GetLastError() == wxSTREAM_NO_ERROR || in.GetLastError() == wxSTREAM_EOF;
        },
        &failure, true);
    if (cancelledInCopy)
        throw std::runtime_error("Save cancelled by user");
    if (!written)
        throw std::runtime_error("Failed to create archive: " + failure);
    current = highest = StageStart(10);
    if (!report(StageStart(10) + kWeights[10], 0, _("Cleaning up...")))
        ZLOG_STATUS("DrillFrame::SaveDrlxRapid", "DrillFrame::SaveDrlxRapid - Save cancelled by user");
    return true;
}

void DrlxWriter::ExportCommand()
{
    ProductionInfo& production = document.GetProductionInfo();
    PromptFileRequest request;
    request.parent = document.GetParentWindow();
    request.title = _("Save drlx As");
    request.folder = GlobalSettings::Instance()->GetLastDrillDirectory();
    request.file = production.GetName();
    request.filter = GetDrlxWildcard();
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = PromptService::Instance().ChooseFile(request);
    if (chosen.empty())
        return;
    GlobalSettings::Instance()->SetLastDrillDirectory(chosen);
    const wxString file = DrillDocument::EnsureExtension(wxFileName(chosen), "drlx").GetFullPath();
    if (!document.ConfirmOverwrite(file))
    {
        ZLOG_STATUS("DrillFrame::OnExportDrlx",
                    "DrillFrame::OnExportDrlx - User cancelled save to avoid overwriting existing file");
        return;
    }
    // An exported copy is not the drill's own file: its archive path stays as it was.
    try
    {
        if (DrlxWriter(document).Save(file))
            PromptService::Instance().ShowMessage(_("drlx file exported successfully!"), _("Export Complete"),
                                                  wxOK | wxICON_INFORMATION, nullptr);
    }
    catch (...)
    {
        // The save has shown its error.
    }
}
