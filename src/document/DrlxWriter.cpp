/*
 * Turns the open drill into a .drlx archive and runs the progress window, error boxes and export
 * dialog around that work. Save opens the window and turns exceptions into messages; prv_Save
 * first builds the small members in memory, then fills two zip entries, the manifest and the
 * drill, from a callback. BuildDrillJson, WriteDrillJson and prv_Save share prv_BuildHead, so
 * those first members have one order everywhere, and the roster's members follow them. A user's
 * cancel travels as false while the archive is being filled, and as a Cancelled exception while
 * the head is built and once the zip writer has returned.
 */
#include "document/DrlxWriter.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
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
#include "document/WxOutputStreamRapid.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/FileFormatVersion.h"
#include "foundation/GlobalSettings.h"
#include "foundation/WindowServices.h"
#include "foundation/ZipFiles.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "platform/TemporaryFile.h"

namespace drlxwriter_detail
{
constexpr int kMaximum = 1000;
// Each stage's share of the bar; entries 0 to 6 match the stage numbers prv_BuildHead announces.
// The weights add up to kMaximum, so a change to one has to be balanced in another, or the bar
// ends short of full or reaches it early.
constexpr std::array<int, 11> kWeights {10, 50, 50, 50, 20, 100, 400, 200, 20, 80, 20};

// Adds the weights before the given stage, which gives the bar's position where that stage begins.
// StageStart(6) is 10 + 50 + 50 + 50 + 20 + 100 = 280 and StageStart(7) is 680, so the performers
// fill 280 to 680.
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

// The drill's JSON written straight into the archive's entry: the members BuildDrillJson puts
// first, then the roster's members as the roster makes them, each performer's object built in a
// scratch pool that is cleared after it has been written.
class StreamingSink : public PerformerListSingleton::JsonMemberSink
{
public:
    explicit StreamingSink(rapidjson::Writer<WxOutputStreamRapid>& writer) : writer(writer) {}
    void StartArray(const char* key) override
    {
        writer.Key(key);
        writer.StartArray();
    }
    // Accept writes the whole element before it returns, so the sink keeps nothing that points
    // into the scratch pool when that is cleared.
    void Element(const rapidjson::Value& element) override { element.Accept(writer); }
    void EndArray() override { writer.EndArray(); }
    void Member(const char* key, const rapidjson::Value& value) override
    {
        writer.Key(key);
        value.Accept(writer);
    }

private:
    // Borrowed from prv_StreamDrillJson, which has already opened the root object on it and
    // written the head's members; what the sink writes lands in that same object.
    rapidjson::Writer<WxOutputStreamRapid>& writer;
};

// The scratch pool keeps its first block between performers.
constexpr std::size_t kScratchBlock = 1 << 20;
} // namespace drlxwriter_detail

DrlxWriter::DrlxWriter(DrillDocument& document) : document(document)
{
}

wxString DrlxWriter::GetDrlxWildcard()
{
    return _("Drill Files (*.drlx)|*.drlx|All Files (*.*)|*.*");
}

// Announces each stage before doing its work, so a false answer skips that stage and all later
// ones. The object then holds just the members added so far.
bool DrlxWriter::prv_BuildHead(DrillDocument& document, rapidjson::Document& json, const wxString& path,
                               const StageFunction& stage)
{
    // An empty stage function means "go on"; calling an empty std::function would throw.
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
    // The timeline adds to the same value the production info filled. This has to come before
    // AddMember, which moves the value into the document and leaves productionData null.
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
    // Stage 6 is the roster, which the caller handles next. Announcing it here lets a cancel stop
    // the job before that longer work starts.
    return begin(6);
}

bool DrlxWriter::BuildDrillJson(DrillDocument& document, rapidjson::Document& json, const wxString& path,
                                const StageFunction& stage, const PerformerFunction& performers)
{
    if (!prv_BuildHead(document, json, path, stage))
        return false;
    // Remembers the callback's last answer, because the return value below is taken from it; a
    // roster stopped halfway leaves json incomplete and gives false.
    bool going = true;
    PerformerListSingleton::Instance()->EmitJsonRapid(json, json.GetAllocator(), [&](int done, int total, const wxString& text) {
        going = !performers || performers(done, total, text);
        return going;
    });
    return going;
}

bool DrlxWriter::WriteDrillJson(DrillDocument& document, wxOutputStream& out, const wxString& path,
                                const StageFunction& stage, const PerformerFunction& performers)
{
    rapidjson::Document head;
    // The head is complete before the first byte goes out, so a stop during stages 0 to 6 leaves
    // the stream untouched.
    return prv_BuildHead(document, head, path, stage) && prv_StreamDrillJson(head, out, performers);
}

// Copies the head's members into a newly opened root object and lets the roster add its own to it.
// When the callback stops the roster, the object is left unclosed, so the caller has to discard
// what was written.
bool DrlxWriter::prv_StreamDrillJson(const rapidjson::Document& head, wxOutputStream& out,
                                     const PerformerFunction& performers)
{
    WxOutputStreamRapid buffered(&out);
    rapidjson::Writer<WxOutputStreamRapid> writer(buffered);
    writer.StartObject();
    for (const auto& member : head.GetObject())
    {
        writer.Key(member.name.GetString(), member.name.GetStringLength());
        member.value.Accept(writer);
    }
    // Declared before the pool that uses it, so it is destroyed after the pool. One mebibyte is
    // kept on the heap rather than on the stack.
    std::vector<char> firstBlock(drlxwriter_detail::kScratchBlock);
    zeq::json::Allocator scratch(firstBlock.data(), firstBlock.size());
    drlxwriter_detail::StreamingSink sink(writer);
    const bool going = PerformerListSingleton::Instance()->WriteJsonRapid(
        sink, scratch, [&](int done, int total, const wxString& text) { return !performers || performers(done, total, text); });
    if (!going)
        return false;
    writer.EndObject();
    // Flushing comes before the check so that a write refused at the very end is noticed too.
    // IsComplete is true only when the root was written and every object and array has been
    // closed.
    buffered.Flush();
    if (!buffered.IsOk() || !writer.IsComplete())
        throw std::runtime_error("Failed to write the drill into the archive");
    return true;
}

bool DrlxWriter::Save(const wxString& requested)
{
    ZLOG_STATUS("DrillFrame::SaveDrlxRapid", "DrillFrame::SaveDrlxRapid(%s)", requested);
    DocumentWorkScope work;
    const wxString path = DrillDocument::EnsureExtension(wxFileName(requested), "drlx").GetFullPath();
    PromptProgressRequest request;
    request.title = _("Saving drlx file");
    request.message = _("Initializing...");
    request.maximum = drlxwriter_detail::kMaximum;
    std::unique_ptr<PromptProgress> progress = PromptService::Instance().StartProgress(request);
    try
    {
        const bool saved = prv_Save(path, *progress);
        progress->Hide();
        return saved;
    }
    catch (const drlxwriter_detail::Cancelled&)
    {
        // Cancelled does not derive from std::exception, so without its own handler a cancel would
        // reach the catch-all below and be shown as an unknown error.
        ZLOG_STATUS("DrillFrame::SaveDrlxRapid", "DrillFrame::SaveDrlxRapid - Save cancelled by user");
        progress->Hide();
        return false;
    }
    catch (const std::exception& exception)
    {
        // The progress window goes away first, so it is not still up while the message box waits
        // for an answer.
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
        progress->Hide();
        ZLOG_ERROR("DrillFrame::SaveDrlxRapid", "DrillFrame::SaveDrlxRapid caught unknown exception!");
        PromptService::Instance().ShowMessage(_("An unknown Error occurred while trying to save drlx file") + "\n",
                                              _("Save Error"), wxOK | wxICON_ERROR, nullptr);
        throw;
    }
}

bool DrlxWriter::prv_Save(const wxString& path, PromptProgress& window)
{
    using namespace drlxwriter_detail;
    // Moves the bar and returns false once the user has cancelled. A cap of 0 means no limit other
    // than kMaximum.
    const auto report = [&window](int value, int cap, const wxString& text) {
        if (cap > 0)
            value = std::min(value, cap);
        return window.Update(std::min(value, kMaximum), text);
    };
    // Shows the position where the stage will end as soon as it begins: stage 0 reports 10, stage
    // 1 reports 60. highest keeps the bar from moving backwards, and a cancel leaves by exception.
    const auto stage = [&](int i, const wxString& text) {
        const int end = current + kWeights[static_cast<size_t>(i)];
        highest = std::max(highest, end);
        const bool going = report(highest, 0, text);
        current = end;
        if (!going)
            throw Cancelled();
    };

    // wxTRANSLATE only marks the texts for the catalogue; the lookup happens at each use through
    // wxGetTranslation, as this array is initialised just once. It has entries for stages 0 to 5
    // only, so stage 6 needs its own branch below.
    static const char* const kStageTexts[] = {wxTRANSLATE("Setting up JSON structure..."), wxTRANSLATE("Exporting production information..."),
                                              wxTRANSLATE("Exporting music timing data..."), wxTRANSLATE("Exporting canvas information..."),
                                              wxTRANSLATE("Exporting grid names..."), wxTRANSLATE("Exporting sets and subsets...")};
    const int performersStart = StageStart(6);
    const int performersEnd = StageStart(7);
    // Stages 0 to 5 build the small members first, before anything is written.
    rapidjson::Document head;
    // The result can be ignored because this callback never returns false: a cancel throws out of
    // prv_BuildHead instead.
    prv_BuildHead(document, head, path, [&](int i) {
        if (i < 6)
            stage(i, wxGetTranslation(kStageTexts[i]));
        else if (!report(performersStart, 0, _("Exporting performers and dots...")))
            throw Cancelled();
        return true;
    });
    const auto performers = [&](int done, int total, const wxString& text) {
        // An empty roster has no fraction to show and would divide by zero below.
        if (total < 1)
            return true;
        // With 50 of 200 performers written this gives 280 + 400 * 50 / 200 = 380. The product is
        // taken in long long, since 400 times a large count could overflow an int.
        const int value =
            performersStart + static_cast<int>(static_cast<long long>(performersEnd - performersStart) * done / total);
        wxString message = _("Exporting performers and dots...");
        if (!text.empty())
            message += _(" (") + text + _(")");
        return report(value, performersEnd, message);
    };

    rapidjson::Document manifest;
    DrlxManifest::Emit(manifest, document.GetProductionInfo(), wxString("Tremolan ") + zeq::version::kProgramVersion);
    // The manifest is turned into text up front, so inside the zip callback it only has to be
    // copied.
    rapidjson::StringBuffer manifestText;
    {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(manifestText);
        manifest.Accept(writer);
    }
    const ProductionSegment* segment = document.GetProductionInfo().GetSegment(-1);
    const wxString entryPath = DrlxManifest::GetProductionEntryPath(segment ? segment->GetTitle() : wxString());

    // The drill's JSON goes through the deflater of its entry as it is written: it is never held
    // whole, as text or as a document.
    std::string failure;
    // The zip callback can only answer true or false, so this flag tells a cancel apart from a
    // failure once the zip writer has returned.
    bool cancelled = false;
    const bool written = zeq::misc::WriteZipAtomically(
        path,
        [&](wxZipOutputStream& zip) {
            if (!zip.PutNextEntry("manifest.json"))
                return false;
            zip.Write(manifestText.GetString(), manifestText.GetSize());
            if (!zip.IsOk() || !zip.PutNextEntry(entryPath))
                return false;
            if (!prv_StreamDrillJson(head, zip, performers))
            {
                cancelled = true;
                return false;
            }
            // Jumps to 900, the start of stage 9, whatever position the performers reached.
            current = highest = StageStart(9);
            if (!report(current, 0, _("Creating archive...")))
            {
                cancelled = true;
                return false;
            }
            return zip.IsOk();
        },
        &failure, true);
    // Checked before written, which is false after a cancel as well; the other order would report
    // the cancel as an error.
    if (cancelled)
        throw Cancelled();
    if (!written)
        throw std::runtime_error("Failed to create archive: " + failure);
    current = highest = StageStart(10);
    // Fills the bar: 980 + 20 = 1000. The archive is already in place, so a cancel at this point
    // is only logged and the save still counts as done.
    if (!report(StageStart(10) + kWeights[10], 0, _("Cleaning up...")))
        ZLOG_STATUS("DrillFrame::SaveDrlxRapid", "DrillFrame::SaveDrlxRapid - Save cancelled by user");
    return true;
}

void DrlxWriter::ExportCommand()
{
    ProductionInfo& production = document.GetProductionInfo();
    PromptFileRequest request;
    request.title = _("Save drlx As");
    request.folder = GlobalSettings::Instance()->GetLastDrillDirectory();
    request.file = production.GetName();
    request.filter = GetDrlxWildcard();
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = PromptService::Instance().ChooseFile(request);
    if (chosen.empty())
        return;
    GlobalSettings::Instance()->SetLastDrillDirectory(chosen);
    // The dialog's own overwrite prompt saw the name as typed. The extension can change it, so the
    // final name is the one put to ConfirmOverwrite.
    const wxString file = DrillDocument::EnsureExtension(wxFileName(chosen), "drlx").GetFullPath();
    if (!document.ConfirmOverwrite(file))
    {
        ZLOG_STATUS("DrillFrame::OnExportDrlx",
                    "DrillFrame::OnExportDrlx - User cancelled save to avoid overwriting existing file");
        return;
    }
    DocumentWorkScope work;
    // An exported copy is not the drill's own file: its archive path stays as it was.
    try
    {
        // A fresh writer starts its progress counters at zero. A cancelled save returns false and
        // shows no message.
        if (DrlxWriter(document).Save(file))
            PromptService::Instance().ShowMessage(_("drlx file exported successfully!"), _("Export Complete"),
                                                  wxOK | wxICON_INFORMATION, nullptr);
    }
    catch (...)
    {
        // The save has shown its error.
    }
}
