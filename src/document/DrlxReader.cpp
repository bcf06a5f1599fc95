#include "document/DrlxReader.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include <rapidjson/document.h>
#include <rapidjson/reader.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "document/CancellableHandlerRapid.h"
#include "document/DrillDocument.h"
#include "document/DrillValueLimits.h"
#include "document/DrlxManifest.h"
#include "document/ThreadJsonParseRapid.h"
#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineHooks.h"
#include "ensemble/TimelineModel.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Json.h"
#include "foundation/WindowServices.h"
#include "foundation/ZipFiles.h"
#include "platform/HeapRoom.h"
#include "platform/LargeBlock.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "undo/UndoSingleton.h"

namespace drlxreader_detail
{
// The load was cancelled by the user.
struct Cancelled
{
};

// Reads the manifest entry whole, refusing one larger than the manifest cap.
std::string ReadManifest(wxInputStream& entry)
{
    std::string text;
    char block[8192];
    while (!entry.Eof())
    {
        entry.Read(block, sizeof block);
        const size_t n = entry.LastRead();
        if (n == 0)
            break;
        text.append(block, n);
        if (static_cast<long long>(text.size()) > DrlxManifest::kMaxManifestBytes)
            throw std::runtime_error("Manifest is too large");
    }
    if (entry.GetLastError() != wxSTREAM_NO_ERROR && entry.GetLastError() != wxSTREAM_EOF)
        throw std::runtime_error("Cannot read manifest.json from archive");
    return text;
}

// Parses text with the iterative parser and the depth cap of every JSON read here.
bool ParseText(const std::string& text, rapidjson::Document& document)
{
    CancellableHandlerRapid handler(nullptr, document);
    rapidjson::StringStream input(text.c_str());
    return text.find('\0') == std::string::npos && handler.ParseStream(input);
}

// The block of the last load's values, kept for the next load (its pages idle meanwhile, so the
// system may take them back when memory runs short). Loads run on the GUI thread one at a time.
class KeptBlock
{
public:
    static constexpr size_t kLargestKept = size_t {1} << 30;

    // A block of at least size bytes: the kept one when it is large enough (fresh false), else a
    // new one (fresh true).
    static std::unique_ptr<zeq::memory::LargeBlock> Take(size_t size, bool& fresh)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        std::unique_ptr<zeq::memory::LargeBlock>& kept = Kept();
        fresh = !(kept && kept->Size() >= size);
        if (!fresh)
            return std::move(kept);
        kept.reset();
        return std::make_unique<zeq::memory::LargeBlock>(size);
    }

    // Keeps a block that nothing points into any more, unless a larger one is kept.
    static void Give(std::unique_ptr<zeq::memory::LargeBlock> block)
    {
        if (!block || !block->Data() || block->Size() > kLargestKept)
            return;
        block->Idle();
        std::lock_guard<std::mutex> lock(Mutex());
        std::unique_ptr<zeq::memory::LargeBlock>& kept = Kept();
        if (!kept || kept->Size() < block->Size())
            kept = std::move(block);
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::unique_ptr<zeq::memory::LargeBlock>& Kept()
    {
        static std::unique_ptr<zeq::memory::LargeBlock> kept;
        return kept;
    }
};

// The drill's parsed JSON. Its values are kept in one block sized from the length of the text
// (about three bytes of values per byte of text; a drill's take a little over two), taken from the
// system at once and handed back whole: building a few hundred megabytes of values then costs few
// page faults, and dropping them no walk over chunks. The block is kept for the next load, whose
// values then go onto pages already there. Values past the block go on in chunks.
struct ParsedJson
{
    static constexpr size_t kChunk = size_t {1} << 20;
    static constexpr size_t kUnknownLengthBlock = size_t {256} << 20;
    static constexpr size_t kLargestBlock = size_t {8} << 30;

    static size_t BlockSizeFor(long long textLength)
    {
        if (textLength <= 0)
            return kUnknownLengthBlock;
        const auto text = static_cast<unsigned long long>(textLength);
        return text > kLargestBlock / 3 ? kLargestBlock : std::max<size_t>(kChunk * 4, static_cast<size_t>(text * 3));
    }

    // Hands the block back once the pool and the document are gone.
    struct Lease
    {
        explicit Lease(size_t size) : block(KeptBlock::Take(size, fresh)) {}
        ~Lease() { KeptBlock::Give(std::move(block)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        bool fresh = true;
        std::unique_ptr<zeq::memory::LargeBlock> block;
    };

    // The part of the block a drill's values are expected to fill: a little over two bytes per
    // byte of text, in whole huge pages.
    static size_t ExpectedUse(long long textLength, size_t blockSize)
    {
        if (textLength <= 0)
            return 0;
        constexpr size_t kHugePage = size_t {2} << 20;
        const size_t expected = (static_cast<size_t>(textLength) / 4 * 9 + kHugePage - 1) / kHugePage * kHugePage;
        return std::min(expected, blockSize);
    }

    explicit ParsedJson(long long textLength)
        : lease(BlockSizeFor(textLength)),
          pool(lease.block->Data()
                   ? std::make_unique<rapidjson::MemoryPoolAllocator<>>(lease.block->Data(), lease.block->Size(), kChunk)
                   : std::make_unique<rapidjson::MemoryPoolAllocator<>>(kChunk)),
          document(pool.get())
    {
        // A kept block's pages are there already (unless the system took them back).
        if (lease.fresh)
            prv_StartWarming(ExpectedUse(textLength, lease.block->Size()));
    }

    ~ParsedJson() { StopWarming(); }
    ParsedJson(const ParsedJson&) = delete;
    ParsedJson& operator=(const ParsedJson&) = delete;

    // Ends the committing of pages ahead of the parse (once the parse is over) and joins its thread.
    void StopWarming()
    {
        warmStop.store(true, std::memory_order_relaxed);
        if (warmer.joinable())
            warmer.join();
    }

    // Destroyed in reverse: the document, its pool, then the block.
    Lease lease;
    std::unique_ptr<rapidjson::MemoryPoolAllocator<>> pool;
    rapidjson::Document document;

private:
    // The pages of a block fresh from the system cost a fault each as they are first written. A
    // thread of their own commits them, in order and ahead of the parse that fills the block from
    // its start, so that the parsing thread mostly finds them there. Committing keeps what a page
    // holds, so it is safe where the parse has already written.
    void prv_StartWarming(size_t extent)
    {
        if (extent == 0 || !lease.block->Data())
            return;
        try
        {
            warmer = std::thread([this, extent] {
                constexpr size_t kStep = size_t {2} << 20;
                for (size_t offset = 0; offset < extent && !warmStop.load(std::memory_order_relaxed); offset += kStep)
                    if (!lease.block->Populate(offset, std::min(kStep, extent - offset)))
                        return;
            });
        }
        catch (const std::system_error&)
        {
            // Without the thread the parse commits the pages itself.
        }
    }

    std::atomic<bool> warmStop {false};
    std::thread warmer;
};

// The open archive or file that the JSON is read from.
struct Source
{
    std::unique_ptr<wxFFileInputStream> file;
    std::unique_ptr<wxZipInputStream> zip;
    std::unique_ptr<wxZipEntry> entry;
    wxInputStream* json = nullptr;
};

void OpenArchive(const wxString& path, Source& source)
{
    if (!wxFileName::FileExists(path))
        throw std::runtime_error("Failed to open archive");
    source.file = std::make_unique<wxFFileInputStream>(path, "rb");
    if (!source.file->IsOk())
        throw std::runtime_error("Failed to open archive");
    // A drill archive holds plain files only: an entry stored as a link (or under an absolute
    // name) is never read, whatever it points at.
    const std::set<wxString> links = zeq::misc::ZipLinkEntryNames(path);
    if (!links.empty())
        throw std::runtime_error(
            wxString::Format("Refusing archive entry '%s': the entry is a link or has an absolute name", *links.begin())
                .utf8_string());
    source.zip = std::make_unique<wxZipInputStream>(*source.file, wxConvUTF8);
    wxString productionPath;
    bool manifestFound = false;
    for (std::unique_ptr<wxZipEntry> entry(source.zip->GetNextEntry()); entry; entry.reset(source.zip->GetNextEntry()))
    {
        if (entry->IsDir())
            continue;
        const wxString name = entry->GetName(wxPATH_UNIX);
        if (!manifestFound)
        {
            if (name != "manifest.json")
                continue;
            manifestFound = true;
            if (!source.zip->CanRead() && !source.zip->Eof())
                throw std::runtime_error("Cannot read manifest.json from archive");
            const std::string text = ReadManifest(*source.zip);
            rapidjson::Document manifest;
            if (!ParseText(text, manifest))
                throw std::runtime_error("Failed to parse manifest");
            const rapidjson::Value* format = zeq::json::Member(manifest, "formatVersion");
            if (!format || !format->IsInt() || format->GetInt() != DrlxManifest::kFormatVersion)
                throw std::runtime_error("Unsupported manifest format version");
            productionPath = DrlxManifest::Parse(manifest).productionPath;
            if (productionPath.empty())
                throw std::runtime_error("No valid production path found in manifest");
            continue;
        }
        if (name == productionPath)
        {
            source.entry = std::move(entry);
            if (!source.zip->IsOk())
                throw std::runtime_error("Cannot read production file from archive");
            source.json = source.zip.get();
            return;
        }
    }
    if (!manifestFound)
        throw std::runtime_error("No manifest found in archive");
    throw std::runtime_error(wxString::Format("Production file '%s' not found in archive", productionPath).utf8_string());
}
} // namespace drlxreader_detail

DrlxReader::DrlxReader(DrillDocument& document) : document(document)
{
}

long long DrlxReader::PlannedEntryLength(long long declared, long long stored, bool deflated)
{
    constexpr long long kLargestInflation = 1032;
    if (stored < 0)
        return declared;
    const long long most = deflated ? stored * kLargestInflation : stored;
    return declared < 0 ? most : std::min(declared, most);
}

wxString DrlxReader::GetDrlxJsonWildcard()
{
    return _("Drill Files (*.drlx)|*.drlx|Drill Files (*.json)|*.json|All Files (*.*)|*.*");
}

void DrlxReader::ImportCommand()
{
    if (!document.PromptSaveChanges())
        return;
    PromptFileRequest request;
    request.title = _("Load drlx / JSON file");
    request.folder = GlobalSettings::Instance()->GetLastDrillDirectory();
    request.filter = GetDrlxJsonWildcard();
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    document.Refresh();
    if (path.empty())
        return;
    GlobalSettings::Instance()->SetLastDrillDirectory(path);
    Load(path);
}

bool DrlxReader::prv_Update(PromptProgress& window, int value, int cap, const wxString& message)
{
    if (cap > 0)
        value = std::min(value, cap);
    // A close of the main window asked for during the read (the window's update lets it in) ends
    // the read as its Cancel does.
    WindowServices& windows = GetWindowServices();
    return !windows.IsCloseHeld() && window.Update(std::min(value, kMaximum), message) &&
           !windows.IsCloseHeld();
}

bool DrlxReader::prv_Advance(PromptProgress& window, int step, const wxString& message)
{
    const int next = current + kWeights[static_cast<size_t>(step)];
    highest = std::max(highest, next);
    const bool going = prv_Update(window, highest, 0, message);
    current = next;
    return going;
}

void DrlxReader::Load(const wxString& path)
{
    ZLOG_STATUS("DrillFrame::LoadDrlxRapid", "DrillFrame::LoadDrlxRapid Starting...");
    DocumentWorkScope work;
    const wxString extension = wxFileName(path).GetExt().Lower();
    PromptProgressRequest request;
    request.title = _("Loading") + " " + extension + " " + _("file");
    request.message = _("Initializing...");
    request.maximum = kMaximum;
    std::unique_ptr<PromptProgress> window = PromptService::Instance().StartProgress(request);
    wxString failure;
    try
    {
        if (prv_Load(path, *window))
            return;
        if (GetWindowServices().IsCloseHeld())
            ZLOG_STATUS("DrillFrame::LoadDrlxRapid",
                        "DrillFrame::LoadDrlxRapid - Loading given up for the close of the main window");
        else
            ZLOG_STATUS("DrillFrame::LoadDrlxRapid", "DrillFrame::LoadDrlxRapid - Loading cancelled by user");
        // Given up after its reset, the read may leave a drill of no set, which the new drill's
        // first step (the tool switch) would draw: the model is the new drill's before that.
        // Before its reset, the drill is whole and its tool open: a new drill as any other.
        window.reset();
        if (resetDone)
            document.NewDrillAfterFailedRead();
        else
            document.NewDrill();
        return;
    }
    catch (const std::exception& exception)
    {
        ZLOG_ERROR("DrillFrame::LoadDrlxRapid", "DrillFrame::LoadDrlxRapid caught exception! %s",
                   wxString::FromUTF8(exception.what()));
        failure = _("An Error occurred while trying to import drill data") + "\n" + path + "\n" +
                  wxString::FromUTF8(exception.what());
    }
    catch (...)
    {
        ZLOG_ERROR("DrillFrame::LoadDrlxRapid", "DrillFrame::LoadDrlxRapid caught unknown exception!");
        failure = _("An unknown Error occurred while trying to import drill data") + "\n" + path + "\n";
    }
    window->Hide();
    document.ShowErrorBox(failure, resetDone);
}

bool DrlxReader::prv_Load(const wxString& requested, PromptProgress& window)
{
    using drlxreader_detail::Cancelled;
    wxString path = requested;
    const wxString extension = wxFileName(path).GetExt().Lower();
    const bool isArchive = extension == "drlx" || extension == "zip";
    if (!prv_Advance(window, 0, _("Opening file...")))
        return false;
    ZLOG_STATUS("DrillFrame::LoadDrlxRapid", "DrillFrame::LoadDrlxRapid - isZipFile: %s", isArchive ? "true" : "false");

    drlxreader_detail::Source source;
    std::unique_ptr<drlxreader_detail::ParsedJson> json;
    std::atomic<bool> cancelled {false};
    int failed = 0;
    {
        if (isArchive)
        {
            ++highest;
            if (!prv_Update(window, highest, 0, _("Extracting files from archive...")))
                return false;
            drlxreader_detail::OpenArchive(path, source);
        }
        else
        {
            if (!prv_Advance(window, 1, _("Reading drill file...")))
                return false;
            if (extension != "json")
                path = wxFileName(path).GetFullPath() + ".json";
            if (!wxFileName::FileExists(path))
                throw std::runtime_error("Failed to open drill file");
            source.file = std::make_unique<wxFFileInputStream>(path, "rb");
            if (!source.file->IsOk())
                throw std::runtime_error("Failed to open drill file");
            source.json = source.file.get();
        }
        const int start = current;
        const int end = current + kWeights[2];
        if (!prv_Update(window, start, 0, _("Parsing drill file (interruptible)...")))
            return false;
        long long length = static_cast<long long>(source.json->GetLength());
        if (source.entry)
            length = PlannedEntryLength(length, static_cast<long long>(source.entry->GetCompressedSize()),
                                        source.entry->GetMethod() != wxZIP_METHOD_STORE);
        json = std::make_unique<drlxreader_detail::ParsedJson>(length);
        const bool finished = ThreadJsonParseRapid::ParseWithProgress(
            *source.json, json->document, cancelled, failed, start, end,
            [&](int value, const wxString& message) { return prv_Update(window, value, end, message); });
        json->StopWarming();
        if (!finished)
            return false;
        current = highest = end;
        source = drlxreader_detail::Source();
    }
    ZLOG_STATUS("DrillFrame::LoadDrlxRapid", "DrillFrame::LoadDrlxRapid - numErrors: %d", failed);
    if (failed > 0)
        throw std::runtime_error(wxString(_("An Error occurred while trying to load this file") + "\n").utf8_string());

    // The drill is reset only once its JSON has been read whole.
    if (!prv_Advance(window, 3, _("Resetting data structures...")))
        return false;
    // The model read from the JSON is a great many small objects, about three bytes of them for
    // every five of the parsed values: the heap makes room for them at once, and keeps the old
    // drill's memory for them.
    std::optional<zeq::memory::HeapRoom> room;
    room.emplace(json->pool->Size() / 5 * 3);
    resetDone = true;
    document.NotifyBeforeRead();
    WindowServices& windows = GetWindowServices();
    windows.SetTool(0);
    TimelineModel& timeline = document.GetTimeline();
    timeline.GetHooks().UnloadMusic();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->SetCurrentSetAndCount(1, 0);
    UndoSingleton::Instance()->ClearAll();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->ClearSelection();
    roster->Reset();
    // The bull pen of the drill before goes with its roster, before performers of the same form
    // names are read.
    setList->GetFieldGeometry().SetBullPen(std::make_shared<BullPen>());
    setList->DeSelectAllForms();
    timeline.Reset();
    setList->ClearSetList();
    ProductionInfo& production = document.GetProductionInfo();
    production.Clear();

    const rapidjson::Value& root = json->document;
    if (!prv_Advance(window, 4, _("Importing production data...")))
        return false;
    int version = 1;
    if (const rapidjson::Value* member = zeq::json::Member(root, "version"); member && member->IsInt())
        version = member->GetInt();
    if (const rapidjson::Value* productionData = zeq::json::ObjectMember(root, "productionData"))
        production.ImportJsonRapid(*productionData, path);
    if (production.GetNumberOfSegments() == 0)
        production.SetNumberOfSegments(1);
    // The music timing is read from "productionData", or from the root where older files put it.
    timeline.ImportJsonRapid(root);
    const wxString fullName = wxFileName(path).GetFullName();
    document.SetTitle(DrillDocument::kTitlePrefix + fullName);

    if (!prv_Advance(window, 5, _("Importing grid names...")))
        return false;
    // The grid names are the user's settings: they are taken from the file only once its drill has
    // been read and found usable, so that a refused file leaves them as they were.
    const rapidjson::Value* gridNames = zeq::json::ObjectMember(root, "gridNames");

    if (!prv_Advance(window, 6, _("Importing sets and subsets structure...")))
        return false;
    const rapidjson::Value* setData = zeq::json::ArrayMember(root, "setData");
    if (setData)
        setList->ImportJsonRapid(*setData, version);

    const int start = current;
    const int end = current + kWeights[7];
    if (!prv_Update(window, start, 0, _("Importing performers and dots...")))
        return false;
    if (zeq::json::ArrayMember(root, "performers"))
        roster->ImportJsonRapid(root, [&](int done, int total, const wxString& name) {
            if (total < 1)
                return true;
            wxString message = _("Importing performers and dots...");
            if (!name.empty())
                message += _(" (") + name + _(")");
            return prv_Update(window, start + static_cast<int>(static_cast<long long>(end - start) * done / total), end,
                              message);
        });
    current = end;

    if (!prv_Advance(window, 8, _("Importing subset data...")))
        return false;
    if (setData)
        setList->ImportSubsetsJsonRapid(*setData);
    room.reset();
    const wxString unusable = DrillValueLimits::FirstUnusableValue();
    if (!unusable.empty())
        throw std::runtime_error(unusable.utf8_string());
    // A drill always has a set: without usable set data it gets the new drill's one set of 8 counts.
    if (setList->GetNumberOfSets() == 0)
        setList->AddNewSet(8, -1, true, true);

    if (!prv_Advance(window, 9, _("Resetting GUI canvas...")))
        return false;
    FieldGeometry& field = setList->GetFieldGeometry();
    field.ResetField();
    if (!prv_Advance(window, 10, _("Importing canvas information...")))
        return false;
    if (const rapidjson::Value* canvas = zeq::json::ObjectMember(root, "canvas"))
        field.ReadJson(*canvas, path);
    // The bull pen's rows stand behind the field, which is known only now.
    field.GetBullPen()->LayoutRows();
    if (gridNames)
        GlobalSettings::Instance()->ImportGridNamesJsonRapid(*gridNames);
    // Nothing more is read from the JSON: its values go now rather than after the closing message.
    json.reset();

    if (!prv_Advance(window, 11, _("Creating grid and field...")))
        return false;
    windows.CreateGrid();
    windows.CreateField();
    setList->AdjustDrillFormNamesFrom(1);
    setList->SetCurrentSetAndCount(1, 0);
    PlaybackRange& range = timeline.GetActivePlaybackRangeRef();
    DrillLocation first = range.GetStart();
    first.Set(1, 0, 0);
    range.SetStart(first);
    DrillLocation last = range.GetEnd();
    last.Set(setList->GetNumberOfSets(), 0, 0);
    range.SetEnd(last);
    timeline.LockPlaybackRange(PlaybackRange::kStart, true);
    timeline.LockPlaybackRange(PlaybackRange::kEnd, true);

    if (!prv_Advance(window, 12, _("Finalizing display...")))
        return false;
    windows.RefreshDrillView();
    document.NotifyAfterRead();
    DrillSetListSingleton::Instance()->GetTimelineModel().CalculateSetAndCount();
    DrillSetListSingleton::Instance()->GetTimelineModel().AutoScroll();
    window.Hide();

    if (extension == "drlx")
    {
        document.SetDrillPath(path);
        document.SetHasFile(true);
        document.SetTitle(DrillDocument::kTitlePrefix + fullName);
        document.RecordLastOpened(path);
    }
    else
    {
        // A .zip or plain JSON drill has no file of its own: Save goes to Save As.
        document.SetDrillPath(wxString());
        document.SetHasFile(false);
    }
    const wxString readExtension = wxFileName(path).GetExt().Lower();
    PromptService::Instance().ShowMessage(readExtension + " " + _("file imported successfully!"), _("Import Complete"),
                                          wxOK | wxICON_INFORMATION);
    return true;
}
