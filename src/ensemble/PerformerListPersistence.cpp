// PerformerListSingleton: its JSON objects and its archive record, each reader beside its writer.
#include "platform/Archive.h"

#include "ensemble/PerformerListSingleton.h"

#include <algorithm>
#include <chrono>

#include <wx/app.h>

#include "drill/BullPen.h"
#include "drill/GroupRecord.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListDetail.h"
#include "foundation/FigureServices.h"
#include "foundation/FontDescription.h"
#include "foundation/Header.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/Log.h"

namespace pls_detail
{
// Most groups, group members and uniform entries a roster record may hold.
constexpr int kMaxRecordEntries = 1000000;

// A usable id read from a file: a whole decimal number from 1 up to the bound; 0 otherwise.
long ValidIdOf(const std::string& text)
{
    // Zero can stand for "no id" because real ids start at 1. So "0", "-3" and a number above
    // kMaxPerformerId all come back as 0, and callers test only for that.
    long value = 0;
    if (!ParseWholeNumber(text, &value) || value < 1 || value > PerformerListSingleton::kMaxPerformerId)
        return 0;
    return value;
}

// Only differences between two calls mean anything. The steady clock never runs backwards, so a
// change of the system time cannot stall or flood the progress reports.
long NowMs()
{
    using namespace std::chrono;
    return static_cast<long>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Lets the event loop repaint a progress display while a long import or export runs.
void YieldToEventLoop()
{
    // Asked of the console application's interface: the tests' application object is no GUI one.
    wxAppConsole* app = wxAppConsole::GetInstance();
    // With no application object or no running main loop there are no events to serve, and the
    // call does nothing. The true argument makes a nested Yield return quietly instead of raising
    // an error when a handler is already yielding.
    if (app != nullptr && app->IsMainLoopRunning())
        app->Yield(true);
}

// A count read from the record, refused with "PLS::load <what> out of range" when damaged.
template <class Archive>
int ReadCheckedCount(Archive& ar, const char* refusal)
{
    // The bound is applied before the caller loops or reserves memory, so a damaged count ends the
    // load instead of driving a huge loop. The refusal text tells which of the record's counts was
    // bad.
    return zeq::archive::ReadCount(ar, kMaxRecordEntries, zeq::archive::Refusal::RuntimeError(refusal));
}
} // namespace pls_detail

// ---------------------------------------------------------------------------------------------
// JSON

void PerformerListSingleton::EmitJsonRapid(zeq::json::Value& root, zeq::json::Allocator& allocator,
                                           const ProgressFunction& progress)
{
    // Builds the members in the document's own allocator: nothing is cleared between elements.
    class DocumentSink : public JsonMemberSink
    {
    public:
        // Both references are kept, so the sink must not outlive the root value or its allocator.
        // EmitJsonRapid uses it as a local for a single write.
        DocumentSink(zeq::json::Value& root, zeq::json::Allocator& allocator) : root(root), allocator(allocator) {}
        void StartArray(const char* key) override
        {
            // Only the pointer is stored, and AddAll later hands it to StringRef, which does not
            // copy either. Keys must therefore outlive the finished document; the string literals
            // passed by prv_WriteJson do.
            arrayKey = key;
            // EndArray moves the array away and leaves a null value behind, so it has to be made
            // an array again before the next PushBack.
            array.SetArray();
        }
        // The element was made in the document's allocator: it moves into the array.
        void Element(const zeq::json::Value& element) override
        {
            // The interface passes a const reference because other sinks need only read the
            // element. Casting it away is valid here since prv_WriteJson passes non-const locals,
            // which it does not use again after handing them on.
            array.PushBack(const_cast<zeq::json::Value&>(element).Move(), allocator);
        }
        void EndArray() override
        {
            // RapidJSON values cannot be copied by plain assignment; assigning one takes over its
            // content and leaves the source null. The pair is therefore built with an empty value
            // first and then filled.
            pending.emplace_back(arrayKey, zeq::json::Value());
            pending.back().second = array; // moves
        }
        void Member(const char* key, const zeq::json::Value& value) override
        {
            pending.emplace_back(key, zeq::json::Value());
            pending.back().second = const_cast<zeq::json::Value&>(value); // moves
        }
        // The members are added only once all of them were made: a stopped write adds none.
        void AddAll()
        {
            // The members go in with the order in which they were finished: performers,
            // positionData, performerManagement. The root must already be an object, which
            // AddMember requires.
            for (auto& [key, value] : pending)
                root.AddMember(rapidjson::StringRef(key), value, allocator);
        }

    private:
        zeq::json::Value& root;
        zeq::json::Allocator& allocator;
        const char* arrayKey = "";
        zeq::json::Value array;
        std::vector<std::pair<const char*, zeq::json::Value>> pending;
    };
    // The sink keeps values that live in this allocator until AddAll, so clearing between elements
    // is switched off with the false argument. A false result means progress asked to stop, and
    // the root is then left without any of the new members.
    DocumentSink sink(root, allocator);
    if (prv_WriteJson(sink, allocator, false, progress))
        sink.AddAll();
}

bool PerformerListSingleton::WriteJsonRapid(JsonMemberSink& sink, zeq::json::Allocator& scratch,
                                            const ProgressFunction& progress)
{
    // Here the allocator is mere scratch memory that is cleared after each element, so memory use
    // follows the largest element and not the whole roster. The sink must be done with a value
    // before its call returns. After a false result it has already received part of the output.
    return prv_WriteJson(sink, scratch, true, progress);
}

bool PerformerListSingleton::prv_WriteJson(JsonMemberSink& sink, zeq::json::Allocator& allocator, bool clearAfterEach,
                                           const ProgressFunction& progress)
{
    // The size is taken once and serves both arrays, which keeps them equally long;
    // ImportJsonRapid refuses a document where they differ.
    const size_t n = performers.size();
    if (n == 0)
    {
        ZLOG_MESSAGE("PerformerListSingleton::EmitJsonRapid",
                     "PerformerListSingleton::EmitJsonRapid: No performers to emit.");
        // An empty roster counts as success, but the sink gets no call at all: not even the
        // uniforms, draw flags or groups are written.
        return true;
    }
    // The clear comes after the sink has taken the element, because it frees the memory the
    // element's strings and members live in. Nothing else built in this allocator may still be
    // needed at that moment.
    const auto handOn = [&](const zeq::json::Value& value) {
        sink.Element(value);
        if (clearAfterEach)
            allocator.Clear();
    };
    // Aims at about a hundred reports: 40 performers give step 1, 250 give step 2, and 301 give
    // step 3. The maximum with 1 keeps the modulo below from dividing by zero when there are fewer
    // than 100.
    const size_t step = std::max<size_t>(1, n / 100);
    long lastReport = NowMs();
    sink.StartArray("performers");
    for (size_t i = 1; i <= n; ++i)
    {
        const Performer& performer = *performers[i - 1];
        zeq::json::Value performerObject(rapidjson::kObjectType);
        performer.EmitJsonRapid(performerObject, allocator);
        handOn(performerObject);

        // Three triggers: the step, the last performer, and elapsed time for slow ones. With 301
        // performers the step last hits at 300, and the i == n test adds the closing report at
        // 301.
        if (progress && (i % step == 0 || i == n || NowMs() - lastReport >= kProgressIntervalMs))
        {
            const wxString message = wxString::Format(wxGetTranslation(wxS("Performer %zu of %zu")), i, n);
            // Stopping here leaves the array open in the sink, since EndArray is not called. The
            // caller learns of it only through the false result.
            if (!progress(static_cast<int>(i), static_cast<int>(n), message))
                return false;
            lastReport = NowMs();
            YieldToEventLoop();
        }
    }
    sink.EndArray();
    // The positions follow as their own array; they are quick to write and report no progress.
    sink.StartArray("positionData");
    // Element i here belongs to element i of "performers". The reader pairs the two arrays by
    // index alone, so both loops must keep the same order and skip nothing.
    for (size_t i = 1; i <= n; ++i)
    {
        zeq::json::Value positionObject(rapidjson::kObjectType);
        performers[i - 1]->EmitPositionDataJsonRapid(positionObject, allocator);
        handOn(positionObject);
    }
    sink.EndArray();

    // Everything from here to the Member call hangs together in one tree, built from the inside
    // out. AddMember moves each child into its parent, so a child must be complete before it is
    // added. The allocator must not be cleared until the sink has taken the whole tree.
    zeq::json::Value management(rapidjson::kObjectType);
    zeq::json::Value product(rapidjson::kObjectType);
    zeq::json::Value manifest(rapidjson::kObjectType);
    EmitUniformManifestRapid(manifest, allocator);
    product.AddMember("uniformManifest", manifest, allocator);
    // Without a bull pen the key is left out, and the reader takes a missing key as nothing to
    // restore. The groups below are treated the same way when there are none.
    if (std::shared_ptr<BullPen> pen = FieldBullPen())
    {
        zeq::json::Value bullPen(rapidjson::kObjectType);
        pen->EmitJsonRapid(bullPen, allocator);
        product.AddMember("bullPen", bullPen, allocator);
    }
    zeq::json::Value state(rapidjson::kObjectType);
    state.AddMember("drawPerformers", drawPerformers, allocator);
    state.AddMember("drawProps", drawProps, allocator);
    state.AddMember("drawEquipment", drawEquipment, allocator);
    state.AddMember("totalPerformersCreated", totalPerformersCreated, allocator);
    zeq::json::Value font(rapidjson::kObjectType);
    labelFont.EmitJson(font, allocator);
    state.AddMember("fontPerformerLabel", font, allocator);
    product.AddMember("performerListState", state, allocator);
    management.AddMember("tremolan", product, allocator);
    if (performerGroups.GetNumberOfGroups() > 0)
    {
        zeq::json::Value groups(rapidjson::kArrayType);
        performerGroups.EmitJsonRapid(groups, allocator);
        management.AddMember("performerGroups", groups, allocator);
    }
    sink.Member("performerManagement", management);
    if (clearAfterEach)
        allocator.Clear();
    return true;
}

// Writes the performers alone, without positions, groups or state. ImportJsonRapid does not accept
// this output by itself, as it needs a positionData array of equal length.
void PerformerListSingleton::EmitEnsembleJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    // A value of another type is replaced by an empty object, while an existing object keeps its
    // members and gains "performers". With an empty roster no key is added.
    if (!object.IsObject())
        object.SetObject();
    if (performers.empty())
    {
        ZLOG_MESSAGE("PerformerListSingleton::EmitEnsembleJsonRapid",
                     "PerformerListSingleton::EmitEnsembleJsonRapid: No performers to emit.");
        return;
    }
    zeq::json::Value performerArray(rapidjson::kArrayType);
    for (const auto& performer : performers)
    {
        zeq::json::Value performerObject(rapidjson::kObjectType);
        performer->EmitJsonRapid(performerObject, allocator);
        performerArray.PushBack(performerObject, allocator);
    }
    object.AddMember("performers", performerArray, allocator);
}

namespace pls_detail
{
// Keeps the first performer of every valid id; the others (duplicates, ids that are not whole
// numbers from 1 up to the bound) take the next ids after the largest kept one, in reading order.
// Returns the largest id in the roster afterwards.
long RenumberInvalidIds(PerformerListSingleton::PerformerList& performers, const char* where)
{
    std::set<long> seen;
    std::vector<std::shared_ptr<Performer>> kept;
    std::vector<std::shared_ptr<Performer>> setAside;
    for (auto& performer : performers)
    {
        const long id = ValidIdOf(performer->GetName());
        // The insert reports false for an id already seen, so the first holder keeps it and later
        // ones are set aside.
        if (id != 0 && seen.insert(id).second)
            kept.push_back(performer);
        else
        {
            ZLOG_WARNING(where, "%s: performer id \"%s\" is not usable or not unique; it gets a new id", where,
                         performer->GetName().c_str());
            setAside.push_back(performer);
        }
    }
    // Numbering starts only after the whole roster was read, so a new id cannot clash with a valid
    // one further down. Ids "3", "x", "3", "7" keep 3 and 7; "x" becomes 8 and the second "3"
    // becomes 9.
    long largest = seen.empty() ? 0 : *seen.rbegin();
    for (auto& performer : setAside)
    {
        ++largest;
        performer->SetName(std::to_string(largest));
        kept.push_back(performer);
    }
    // Renumbered performers end up behind the kept ones, so the roster order can differ from the
    // file's. The position data is not affected, as each performer took its own in while it was
    // read.
    performers.swap(kept);
    return largest;
}
} // namespace pls_detail

// The old content is reset before the document is looked at, so a refused document leaves the list
// in its reset state and not with its former roster. Problems are logged, and the caller gets no
// result value.
void PerformerListSingleton::ImportJsonRapid(const zeq::json::Value& root, const ProgressFunction& progress)
{
    const char* where = "PerformerListSingleton::ImportJsonRapid";
    ZLOG_MESSAGE(where, "PerformerListSingleton::ImportJsonRapid: Importing performers from JSON.");
    Reset();

    const zeq::json::Value* performerArray = nullptr;
    const zeq::json::Value* positionArray = nullptr;
    if (root.IsObject())
    {
        auto p = root.FindMember("performers");
        auto q = root.FindMember("positionData");
        if (p != root.MemberEnd() && p->value.IsArray())
            performerArray = &p->value;
        if (q != root.MemberEnd() && q->value.IsArray())
            positionArray = &q->value;
    }
    if (!performerArray || !positionArray)
    {
        ZLOG_MESSAGE(where,
                     "PerformerListSingleton::ImportJsonRapid: Missing or invalid performers or positionData members.");
        return;
    }
    // The arrays are matched by index, so with unequal lengths there is no telling which position
    // belongs to whom, and nothing is read.
    if (performerArray->Size() != positionArray->Size())
    {
        ZLOG_MESSAGE(where,
                     "PerformerListSingleton::ImportJsonRapid: performers and positionData arrays have different sizes.");
        return;
    }

    const size_t n = performerArray->Size();
    // Aims at about fifty reports, where the writer aims at a hundred. With 250 performers the
    // step is 5, and since i counts from 0 the reports read 1, 6, 11 and so on, with 250 added by
    // the last-element test.
    const size_t step = n > 49 ? std::max<size_t>(1, n / 50) : 1;
    long lastReport = NowMs();
    bool cancelled = false;
    for (size_t i = 0; i < n && !cancelled; ++i)
    {
        const zeq::json::Value& performerObject = (*performerArray)[static_cast<rapidjson::SizeType>(i)];
        const zeq::json::Value& positionObject = (*positionArray)[static_cast<rapidjson::SizeType>(i)];
        if (!performerObject.IsObject() || !positionObject.IsObject())
            continue;
        auto performer = std::make_shared<Performer>();
        // One bad performer costs only itself: it is not yet in the roster when the exception
        // comes, and the loop goes on with the next pair.
        try
        {
            performer->ImportJsonRapid(performerObject, positionObject);
        }
        catch (const std::exception&)
        {
            ZLOG_WARNING(where, "PerformerListSingleton::ImportJsonRapid: Exception while importing performer %zu", i);
            continue;
        }
        performers.push_back(std::move(performer));

        if (progress && (i % step == 0 || i + 1 == n || NowMs() - lastReport >= kProgressIntervalMs))
        {
            const wxString message = wxGetTranslation(wxS("Performer")) + wxS(" ") + wxString::Format(wxS("%zu"), i + 1) +
                                     wxS(" ") + wxGetTranslation(wxS("of")) + wxS(" ") + wxString::Format(wxS("%zu"), n);
            if (!progress(static_cast<int>(i + 1), static_cast<int>(n), message))
            {
                ZLOG_MESSAGE(where, "PerformerListSingleton::ImportJsonRapid: Import cancelled by user.");
                cancelled = true;
                break;
            }
            lastReport = NowMs();
            YieldToEventLoop();
        }
    }

    // The performers read so far are kept, also after a cancel, so they must be found by id.
    const long largestId = RenumberInvalidIds(performers, where);
    // The lookup by id must be rebuilt after the renumbering, which changes names and order, and
    // before the groups below add their members by id.
    ResetPerformerHashMap();
    // A cancelled import skips flags, uniforms, bull pen and groups. The counter is still raised,
    // so that performers created later do not reuse an id of the partial roster.
    if (cancelled)
    {
        totalPerformersCreated = std::max<long>(totalPerformersCreated, largestId);
        return;
    }

    // The root is known to be an object here, because both arrays were found in it; FindMember
    // requires that.
    auto management = root.FindMember("performerManagement");
    if (management != root.MemberEnd() && management->value.IsObject())
    {
        const zeq::json::Value& object = management->value;
        auto product = object.FindMember("tremolan");
        if (product != object.MemberEnd() && product->value.IsObject())
        {
            const zeq::json::Value& tremolan = product->value;
            auto state = tremolan.FindMember("performerListState");
            if (state != tremolan.MemberEnd() && state->value.IsObject())
            {
                const zeq::json::Value& s = state->value;
                // A missing key or a value that is not a boolean leaves the member as it was.
                auto readBool = [&s](const char* key, bool& member) {
                    auto it = s.FindMember(key);
                    if (it != s.MemberEnd() && it->value.IsBool())
                        member = it->value.GetBool();
                };
                readBool("drawPerformers", drawPerformers);
                readBool("drawProps", drawProps);
                readBool("drawEquipment", drawEquipment);
                auto total = s.FindMember("totalPerformersCreated");
                if (total != s.MemberEnd() && total->value.IsInt())
                {
                    // A counter beyond the bound of ids read from files is not believed.
                    const int value = total->value.GetInt();
                    if (value >= 0 && value <= kMaxPerformerId)
                        totalPerformersCreated = value;
                    else
                        ZLOG_WARNING(where, "PerformerListSingleton::ImportJsonRapid: totalPerformersCreated %d ignored",
                                     value);
                }
                auto font = s.FindMember("fontPerformerLabel");
                if (font != s.MemberEnd() && font->value.IsObject())
                    labelFont.ImportJson(font->value);
            }
            auto manifest = tremolan.FindMember("uniformManifest");
            if (manifest != tremolan.MemberEnd() && manifest->value.IsObject())
                ImportUniformManifestRapid(manifest->value);
            auto bullPen = tremolan.FindMember("bullPen");
            if (bullPen != tremolan.MemberEnd() && bullPen->value.IsObject())
            {
                if (std::shared_ptr<BullPen> pen = FieldBullPen())
                    pen->ImportJsonRapid(bullPen->value);
            }
        }
        auto groups = object.FindMember("performerGroups");
        if (groups != object.MemberEnd() && groups->value.IsArray())
        {
            // Groups are restored in two passes: first the groups themselves, then each element
            // again for its member ids. Elements whose "id" names no existing group are passed
            // over.
            performerGroups.ImportJsonRapid(groups->value);
            for (const auto& element : groups->value.GetArray())
            {
                if (!element.IsObject())
                    continue;
                auto members = element.FindMember("members");
                if (members == element.MemberEnd())
                    continue;
                std::string name;
                zeq::json::ReadBytes(element, "id", name);
                if (!performerGroups.GetGroupByName(name))
                    continue;
                const std::vector<std::string> ids = Group::ImportMemberNamesRapid(members->value);
                if (!ids.empty())
                    AddPerformersToGroup(ids, name);
            }
        }
    }
    // New performers must never take the id of one that is in the roster.
    totalPerformersCreated = std::max<long>(totalPerformersCreated, largestId);

    // These calls come last, once roster, flags and groups are in place; prv_Load ends with the
    // same three in the same order.
    UpdateHiddenFlag();
    SetFollowPerformer(false);
    UpdatePropsThenPerformers();
}

// An entry lacking either text is skipped, and a uniform that fails to load is only logged, so the
// remaining entries still get their turn.
void PerformerListSingleton::ImportUniformManifestRapid(const zeq::json::Value& manifest)
{
    const char* where = "PerformerListSingleton::ImportUniformManifestRapid";
    if (!manifest.IsObject())
        return;
    auto uniforms = manifest.FindMember("uniforms");
    if (uniforms == manifest.MemberEnd() || !uniforms->value.IsArray())
        return;
    ZLOG_MESSAGE(where, "%s %u %s", wxGetTranslation(wxS("ImportUniformManifestRapid: Found")),
                 static_cast<unsigned>(uniforms->value.Size()), wxGetTranslation(wxS("uniforms in manifest")));
    for (const auto& element : uniforms->value.GetArray())
    {
        if (!element.IsObject())
            continue;
        wxString modelType;
        wxString stored;
        if (!zeq::json::ReadText(element, "modelType", modelType) || !zeq::json::ReadText(element, "filename", stored))
            continue;
        // A stored name never leaves the uniforms folder.
        const wxString fileName = zeq::misc::FileNameFromStoredPath(stored);
        ZLOG_MESSAGE(where, "ImportUniformManifestRapid: Loading uniform - modelType=%s, filename=%s", modelType,
                     fileName);
        FigureServices& figures = GetFigureServices();
        if (!figures.HasFigures())
        {
            ZLOG_WARNING(where, "ImportUniformManifestRapid: Model group not found for %s", modelType);
            continue;
        }
        const wxString uniformName = figures.LoadUniformFile(modelType, fileName);
        if (!uniformName.empty())
            ZLOG_MESSAGE(where, "ImportUniformManifestRapid: Successfully loaded uniform %s for %s", uniformName,
                         modelType);
        else
            ZLOG_WARNING(where, "ImportUniformManifestRapid: Failed to load uniform %s for %s", fileName, modelType);
    }
}

void PerformerListSingleton::EmitUniformManifestRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    if (!object.IsObject())
        object.SetObject();
    // The set is created for this call and owned here. The texts are made in the document's
    // allocator, so the JSON does not depend on the set after it is gone. An empty set still
    // writes an empty "uniforms" array.
    std::unique_ptr<UniformSet> entries(CreateUniformSet());
    zeq::json::Value uniforms(rapidjson::kArrayType);
    for (const UniformEntry& entry : *entries)
    {
        zeq::json::Value element(rapidjson::kObjectType);
        element.AddMember("modelType", zeq::json::TextValue(entry.modelType, allocator), allocator);
        element.AddMember("filename", zeq::json::TextValue(entry.fileName, allocator), allocator);
        uniforms.PushBack(element, allocator);
    }
    object.AddMember("uniforms", uniforms, allocator);
}

// ---------------------------------------------------------------------------------------------
// Archive record

void PerformerListSingleton::prv_Save(boost::archive::text_oarchive& ar, unsigned int version)
{
    // The order of the writes is the file format: performers, groups, uniforms, three draw flags,
    // counter, label font. The archive carries no keys, so prv_Load must read the same sequence,
    // and a new field needs a version check there.
    ZLOG_STATUS("PerformerListSingleton::save", "PLS::save");
    const int count = GetPerformerCount();
    ar << count;
    for (const auto& performer : performers)
    {
        const Performer& record = *performer;
        ar << record;
    }

    const int groupCount = performerGroups.GetNumberOfGroups();
    ar << groupCount;
    for (int j = 0; j < groupCount; ++j)
    {
        // The pointer may be null; an empty record is then written all the same, because
        // groupCount is already in the archive and the reader expects that many. The doubled
        // parentheses of the record keep the line from being parsed as a function declaration.
        Group* group = performerGroups.GetGroupAt(j);
        // The record carries the group's fields only; its members follow as ids.
        PerformerGroup record((std::string()));
        std::vector<std::string> ids;
        if (group)
        {
            record.SetName(group->GetName());
            record.SetLabel(group->GetLabel());
            record.SetFullDelete(group->GetFullDelete());
            record.SetShouldPop(group->GetShouldPop());
            record.SetTransient(group->GetTransient());
            record.SetColour(group->GetColour());
            // Members whose performer has left the roster are not written.
            for (int m = 0; m < group->GetSize(); ++m)
            {
                std::shared_ptr<Performer> member = group->GetPerformerAt(m);
                // Comparing the pointers and not just the ids also leaves out a member whose id
                // now belongs to a different performer in the roster.
                if (member && FindQuietly(performers, performerIndex, member->GetName()) == member)
                    ids.push_back(member->GetName());
            }
        }
        else
            ZLOG_DEBUG("PerformerListSingleton::save", "PLS::save: My Group doesn't exist i=%d", j);
        GroupRecord::Save(ar, record, ids);
    }

    SaveUniforms(ar, version);
    ar << drawPerformers << drawProps << drawEquipment;
    // The counter is written through the same 32-bit type that prv_Load reads it with.
    const std::int32_t total = totalPerformersCreated;
    ar << total;
    ar << labelFont;
    ZLOG_STATUS("PerformerListSingleton::save", "PLS::save End");
}

void PerformerListSingleton::SaveUniforms(boost::archive::text_oarchive& ar, unsigned int)
{
    ZLOG_STATUS("PerformerListSingleton::SaveUniforms", "PLS::SaveUniforms");
    std::unique_ptr<UniformSet> entries(CreateUniformSet());
    const int count = static_cast<int>(entries->size());
    ZLOG_STATUS("PerformerListSingleton::SaveUniforms", "PLS::SaveUniforms uniformSetSize=%i", count);
    DebugStream() << wxS("uniformSet.size(): ") << count << wxS("\n");
    ar << count;
    for (const UniformEntry& entry : *entries)
    {
        ZLOG_STATUS("PerformerListSingleton::SaveUniforms", "PLS::SaveUniforms ModelType=%s, modelFilename=%s",
                    entry.modelType, entry.fileName);
        // Model type first, then file name: LoadUniforms reads them in this order.
        ar << entry.modelType << entry.fileName;
    }
}

// Handles older records by version: performers and groups are present from 5 on, the counter from
// 2, the label font from 7. It appends to the roster and does not clear it, so it relies on the
// reset in ResetAndLoad.
void PerformerListSingleton::prv_Load(zeq::archive::IArchive& ar, unsigned int version)
{
    const char* where = "PerformerListSingleton::load";
    ZLOG_STATUS(where, "PLS::load");
    if (version >= 5)
    {
        const int count = ReadCheckedCount(ar, "PLS::load performer count out of range");
        // The count is only a claim until the records are read. A count of 900000 passes the range
        // check but reserves just 4096 places; the vector grows further as performers really
        // arrive.
        performers.reserve(static_cast<size_t>(std::min(count, 4096)));
        ZLOG_DEBUG(where, "performerListSize: %d", count);

        // The set is ordered, so its last element is the largest id kept, from which the counter
        // is set below.
        std::set<long> seen;
        std::vector<std::shared_ptr<Performer>> setAside;
        for (int k = 0; k < count; ++k)
        {
            auto performer = std::make_shared<Performer>();
            ar >> *performer;
            const long id = ValidIdOf(performer->GetName());
            if (id != 0)
            {
                ZLOG_DEBUG(where, "Performer: %s", performer->GetName().c_str());
                if (seen.insert(id).second)
                    performers.push_back(performer);
                else
                {
                    setAside.push_back(performer);
                    ZLOG_DEBUG(where, "Found Duplicate Performer: %s, %s", performer->GetTag().c_str(),
                               performer->GetName().c_str());
                }
            }
            else
            {
                setAside.push_back(performer);
                ZLOG_ERROR(where, "PLS::Load unable to convert performer name \"%s\" to int",
                           performer->GetName().c_str());
            }
        }
        // Performers without a usable id get the ids after the largest kept one (from 1 when none
        // kept its id), so none is lost and the ids stay unique.
        if (!seen.empty() || !setAside.empty())
            totalPerformersCreated = seen.empty() ? 0 : static_cast<std::int32_t>(*seen.rbegin());
        // The counter has to be set before this loop, since the new ids continue from it. Names
        // "4", "abc", "4", "9" keep 4 and 9 and set the counter to 9; "abc" then gets 10 and the
        // second "4" gets 11, both at the end of the roster.
        for (auto& performer : setAside)
        {
            performer->SetName(prv_NextId());
            performers.push_back(performer);
        }
        // Must follow the renaming and precede the groups, whose members are added by id.
        ResetPerformerHashMap();

        const int groupCount = ReadCheckedCount(ar, "PLS::load group count out of range");
        for (int j = 0; j < groupCount; ++j)
        {
            std::vector<std::string> ids;
            std::unique_ptr<PerformerGroup> group =
                GroupRecord::Load(ar, version < 6, kMaxRecordEntries,
                                  zeq::archive::Refusal::RuntimeError("PLS::load group member count out of range"), ids);
            // Older files kept the selection as a group; it is not restored.
            if (group->GetName() == "SELECTION")
                continue;
            // The name is copied first because release() empties the pointer and hands the group
            // over to performerGroups. A skipped selection group is freed by its unique_ptr, and
            // its members were already read, so the archive stays in step.
            const std::string name = group->GetName();
            performerGroups.AddGroup(group.release());
            AddPerformersToGroup(ids, name);
        }
    }

    LoadUniforms(ar, version);
    if (version == 0)
    {
        // Records of version 0 hold five more flags at this point. They are read and dropped only
        // to reach the draw flags behind them.
        bool obsolete = false;
        for (int i = 0; i < 5; ++i)
            ar >> obsolete;
    }
    ar >> drawPerformers >> drawProps >> drawEquipment;
    if (version >= 2)
    {
        // The stored value has to be read to get to the label font after it. The counter itself
        // keeps what was worked out from the ids above.
        std::int32_t storedTotal = 0;
        ar >> storedTotal;
    }
    if (version >= 7)
        ar >> labelFont;

    UpdateHiddenFlag();
    SetFollowPerformer(false);
    UpdatePropsThenPerformers();
}

void PerformerListSingleton::LoadUniforms(zeq::archive::IArchive& ar, unsigned int version)
{
    const char* where = "PerformerListSingleton::LoadUniforms";
    ZLOG_STATUS(where, "PLS::LoadUniforms");
    const int count = ReadCheckedCount(ar, "PLS::load uniform count out of range");
    ZLOG_INFO(where, "PLS::LoadUniforms uniformSetsize:%i ", count);
    for (int i = 0; i < count; ++i)
    {
        ZLOG_STATUS(where, "PLS::LoadUniforms %d", i);
        // Records before version 3 store only the file name, so this default model type applies to
        // them.
        wxString modelType = wxS("James");
        if (version >= 3)
            ar >> modelType;
        wxString stored;
        ar >> stored;
        // A stored name never leaves the uniforms folder.
        const wxString fileName = zeq::misc::FileNameFromStoredPath(stored);
        ZLOG_STATUS(where, "PLS::LoadUniforms ModelType=%s, uniformFilename=%s", modelType, fileName);
        FigureServices& figures = GetFigureServices();
        // The check comes after both texts were read: skipping an entry earlier would leave its
        // fields in the archive, and everything after them would be read wrongly.
        if (!figures.HasFigures())
        {
            ZLOG_ERROR(where, "PLS::LoadUniforms: modelGroup %s does not exist.", modelType);
            continue;
        }
        if (figures.LoadUniformFile(modelType, fileName).empty())
            ZLOG_WARNING(where, "PLS::LoadUniforms The Uniform \"%s\" Failed to load", fileName);
    }
}

void PerformerListSingleton::ResetAndLoad(zeq::archive::IArchive& ar)
{
    // Loading adds to the roster and the groups, so without the reset the old performers would
    // remain beside the loaded ones. If the load throws, the former content is already gone.
    Reset();
    ar >> *this;
}
