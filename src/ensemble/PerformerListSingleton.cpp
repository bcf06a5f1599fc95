#include "platform/Archive.h"

#include "ensemble/PerformerListSingleton.h"

#include "platform/NotBuiltYet.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include <wx/app.h>
#include <wx/intl.h>

#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/GroupRecord.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEUniformChange.h"
#include "ensemble/CountControl.h"
#include "ensemble/EventState.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformanceEventTally.h"
#include "forms/Form.h"
#include "foundation/BoundingExtents.h"
#include "foundation/FigureServices.h"
#include "foundation/FontDescription.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Header.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "models/props/PropBase.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "undo/UAHide.h"
#include "undo/UAMovePerformer.h"
#include "undo/UAPerformerLabelFont.h"
#include "undo/UndoSingleton.h"

PerformerListSingleton* PerformerListSingleton::instance = nullptr;

namespace pls_detail
{
// Most groups, group members and uniform entries a roster record may hold.
constexpr int kMaxRecordEntries = 1000000;

// The id as a number when the whole text is a decimal integer; false otherwise.
bool ParseWholeNumber(const std::string& text, long* out)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0')
        return false;
    *out = value;
    return true;
}

// A usable id read from a file: a whole decimal number from 1 up to the bound; 0 otherwise.
long ValidIdOf(const std::string& text)
{
    long value = 0;
    if (!ParseWholeNumber(text, &value) || value < 1 || value > PerformerListSingleton::kMaxPerformerId)
        return 0;
    return value;
}

// A working group whose members do not record its name.
PerformerGroup* NewTemporaryGroup(const std::string& name)
{
    auto* group = new PerformerGroup(name);
    group->SetShouldPop(false);
    return group;
}

void PushUndo(UndoAction* action)
{
    if (UndoSingleton* undo = UndoSingleton::Instance())
        undo->AddUndo(action);
    else
        delete action;
}

std::string ToStd(const wxString& text)
{
    return std::string(text.utf8_str());
}

wxString FromStd(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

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
    if (app != nullptr && app->IsMainLoopRunning())
        app->Yield(true);
}

// The bull pen beside the field; empty when the field has none.
std::shared_ptr<BullPen> FieldBullPen()
{
    return DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
}

// A count read from the record, refused with "PLS::load <what> out of range" when damaged.
template <class Archive>
int ReadCheckedCount(Archive& ar, const char* refusal)
{
    return zeq::archive::ReadCount(ar, kMaxRecordEntries, zeq::archive::Refusal::RuntimeError(refusal));
}
} // namespace pls_detail

using namespace pls_detail;

// ---------------------------------------------------------------------------------------------
// Access and lifecycle

PerformerListSingleton::PerformerListSingleton()
{
    // A 24-point bold modern font. Built from its point size directly: a pixel size would need the
    // screen's resolution, which a program without a display does not have.
    labelFont = wxFont(wxFontInfo(24).Family(wxFONTFAMILY_MODERN).Style(wxFONTSTYLE_NORMAL).Bold().Underlined(false));
    Initialize();
}

PerformerListSingleton::~PerformerListSingleton()
{
    if (instance == this)
        instance = nullptr;
    selection.SetShouldPop(false);
    selection.Clear();
}

PerformerListSingleton* PerformerListSingleton::Instance()
{
    if (instance == nullptr)
        instance = new PerformerListSingleton();
    return instance;
}

void PerformerListSingleton::DestroyInstance()
{
    if (instance == nullptr)
        return;
    PerformerListSingleton* doomed = instance;
    instance = nullptr;
    delete doomed;
}

PerformerListSingleton::PerformerList& PerformerListSingleton::GetPerformers()
{
    return Instance()->performers;
}

void PerformerListSingleton::Initialize()
{
    playing->store(false);
    drawPerformers = true;
    drawProps = true;
    drawEquipment = false;
    showSelectionWidgets = true;
    hasHiddenPerformers = false;
    followPerformer = false;
    followedName.clear();
    performers.reserve(32);
    rotateWidget = WidgetRotate(0.0);
    expandWidget = WidgetExpand();
    setList = DrillSetListSingleton::Instance();
}

void PerformerListSingleton::ClearAll()
{
    selection.Clear();
    performerGroups.DeleteAllGroups(false);
    performers.clear();
    ResetPerformerHashMap();
    positionMap.clear();
}

void PerformerListSingleton::Reset()
{
    ClearAll();
    Initialize();
}

void PerformerListSingleton::prv_ResolveLocation(int& set, int& subset) const
{
    int currentSubset = 0;
    const int currentSet = setList->GetCurrentSet(&currentSubset);
    if (set == -1)
    {
        set = currentSet;
        subset = currentSubset;
    }
    else if (subset == -1)
        subset = currentSubset;
}

void PerformerListSingleton::prv_TidyBullPen()
{
    if (std::shared_ptr<BullPen> pen = FieldBullPen())
    {
        pen->RemoveEmptyRows();
        pen->LayoutRows();
        pen->RenameRows();
    }
}

// ---------------------------------------------------------------------------------------------
// Lookup

void PerformerListSingleton::ResetPerformerHashMap()
{
    performerIndex.clear();
    performerIndex.reserve(performers.size() + 1);
    std::int32_t position = 0;
    for (const auto& performer : performers)
    {
        long id = 0;
        if (!ParseWholeNumber(performer->GetName(), &id))
        {
            ZLOG_ERROR("PerformerListSingleton::ResetPerformerHashMap",
                       "PLS::ResetPerformerHashMap cannot convert performerperformer %s name to long, continuing to next "
                       "performer.",
                       performer->GetName().c_str());
        }
        else if (id > kMaxIndexedId)
        {
            ZLOG_ERROR("PerformerListSingleton::ResetPerformerHashMap",
                       "PLS::ResetPerformerHashMap performer id %ld is above the largest id %ld", id, kMaxIndexedId);
        }
        else if (id >= 0)
        {
            if (performerIndex.size() < static_cast<size_t>(id) + 1)
                performerIndex.resize(static_cast<size_t>(id) + 1, -1);
            performerIndex[static_cast<size_t>(id)] = position;
        }
        ++position;
    }
}

std::shared_ptr<Performer> PerformerListSingleton::GetPerformerByName(std::string name)
{
    long id = 0;
    if (!ParseWholeNumber(name, &id))
    {
        ZLOG_ERROR("PerformerListSingleton::GetPerformerByName",
                   "PLS::GetPerformerByName cannot convert performer name '%s' to long", name.c_str());
        return nullptr;
    }
    if (id < 0 || id >= static_cast<long>(performerIndex.size()))
    {
        ZLOG_ERROR("PerformerListSingleton::GetPerformerByName", "PLS::GetPerformerByName location out of range: %li",
                   id);
        return nullptr;
    }
    const std::int32_t position = performerIndex[static_cast<size_t>(id)];
    if (position < 0 || position >= GetPerformerCount())
    {
        ZLOG_ERROR("PerformerListSingleton::GetPerformerByName",
                   "PLS::GetPerformerByName performer %s location is invalid (-1)", name.c_str());
        return nullptr;
    }
    return performers[static_cast<size_t>(position)];
}

namespace pls_detail
{
// The roster's performer of that id without logging; empty when there is none.
std::shared_ptr<Performer> FindQuietly(const PerformerListSingleton::PerformerList& performers,
                                       const std::vector<std::int32_t>& index, const std::string& name)
{
    long id = 0;
    if (!ParseWholeNumber(name, &id) || id < 0 || id >= static_cast<long>(index.size()))
        return nullptr;
    const std::int32_t position = index[static_cast<size_t>(id)];
    if (position < 0 || position >= static_cast<std::int32_t>(performers.size()))
        return nullptr;
    return performers[static_cast<size_t>(position)];
}

// The performer of a group member: its pointer, else the roster's performer of its id.
std::shared_ptr<Performer> MemberPerformer(PerformerListSingleton& roster, const PerformerRef& member)
{
    if (member.performer)
        return member.performer;
    return member.name.empty() ? nullptr : roster.GetPerformerByName(member.name);
}

// The existing performers of a group, in member order; missing ones are logged and skipped.
std::vector<std::shared_ptr<Performer>> ExistingMembers(PerformerListSingleton& roster, const Group* group,
                                                        const char* where)
{
    std::vector<std::shared_ptr<Performer>> result;
    if (!group)
        return result;
    for (int i = 0; i < group->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer)
        {
            ZLOG_ERROR(where, "%s: group member %d doesn't exist", where, i);
            continue;
        }
        result.push_back(std::move(performer));
    }
    return result;
}
} // namespace pls_detail

// ---------------------------------------------------------------------------------------------
// Creating and deleting

std::string PerformerListSingleton::prv_NextId()
{
    ++totalPerformersCreated;
    return std::to_string(totalPerformersCreated);
}

std::shared_ptr<Performer> PerformerListSingleton::CreatePerformer(float x, float y, wxString modelName)
{
    auto performer = std::make_shared<Performer>();
    const int sets = setList->GetNumberOfSets();
    for (int s = 1; s <= sets; ++s)
        performer->SetPosition(new FieldPosition(x, y), s, 0);

    const std::string id = prv_NextId();
    performer->SetName(id);
    performer->SetTag(id);
    performers.push_back(performer);
    ResetPerformerHashMap();

    performer->SetModelName(modelName);
    for (int type : {1700, 1701, 1704, 1702, 1705, 1706, 1707, 1708})
        performer->SetDefaultEventValue(type);
    return performer;
}

void PerformerListSingleton::DeletePerformerAt(int position)
{
    if (position >= 0 && position < GetPerformerCount())
    {
        RemoveFromSelection(performers[static_cast<size_t>(position)]->GetName());
        performers.erase(performers.begin() + position);
    }
    ResetPerformerHashMap();
}

void PerformerListSingleton::DeletePerformerByName(wxString name)
{
    const std::string id = ToStd(name);
    for (int position = 0; position < GetPerformerCount(); ++position)
    {
        if (performers[static_cast<size_t>(position)]->GetName() == id)
        {
            DeletePerformerAt(position);
            return;
        }
    }
}

void PerformerListSingleton::DeletePerformersOfGroup(Group* group)
{
    if (!group)
        return;
    group->SetShouldPop(false);
    for (int i = group->GetSize() - 1; i >= 0; --i)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer)
            continue;
        const std::string id = performer->GetName();
        group->RemoveMemberByName(id);
        DeletePerformerByName(FromStd(id));
    }
    prv_TidyBullPen();
}

void PerformerListSingleton::DeleteSelectedPerformers()
{
    DeletePerformersOfGroup(&selection);
    selection.SetShouldPop(false);
    selection.Clear();
}

void PerformerListSingleton::DeleteCallyModel(const wxString& performerId)
{
    std::shared_ptr<Performer> performer = GetPerformerByName(ToStd(performerId));
    if (!performer)
    {
        ZLOG_ERROR("PerformerListSingleton::DeleteCallyModel", "PLS::DeleteCallyModel performer doesn't exist: '%s'",
                   performerId);
        return;
    }
    const wxString model = performer->GetModelName();
    const int released = performer->GetModelInstance();
    // A performer without a figure instance has nothing to release.
    if (released < 0)
        return;
    GetFigureServices().DeleteFigureInstance(model, released);
    for (const auto& other : performers)
    {
        if (other->GetModelName() == model && other->GetModelInstance() > released)
            other->SetModelInstance(other->GetModelInstance() - 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Set list changes

void PerformerListSingleton::InsertSetForAll(int, int set)
{
    // The set list passes the position of the set it inserted; without one the current set is meant.
    if (set < 1)
        set = setList->GetCurrentSet();
    for (const auto& performer : performers)
        performer->InsertSet(set);
}

void PerformerListSingleton::DeletePositionsOfSet(int set)
{
    if (setList->GetNumberOfSets() < 2)
        return;
    for (const auto& performer : performers)
        performer->DeletePosition(set);
}

void PerformerListSingleton::DeleteSubsetForAll(int set, int subset)
{
    prv_ResolveLocation(set, subset);
    for (const auto& performer : performers)
        performer->DeleteSubset(set, subset);
    ShiftSubsetNumbers(set, subset, -1);
}

void PerformerListSingleton::ShiftSubsetNumbers(int set, int fromSubset, int delta)
{
    for (const auto& performer : performers)
    {
        if (set >= 1 && set <= performer->GetNumberOfSets())
            performer->ShiftSubsetNumbers(set, fromSubset, delta);
    }
}

void PerformerListSingleton::ConvertSetToSubsetForAll(int set, int subsetIndex)
{
    for (const auto& performer : performers)
        performer->ConvertSetToSubset(set, subsetIndex);
}

void PerformerListSingleton::ConvertSubsetToSetForAll(int set, int subset, int startCount)
{
    for (const auto& performer : performers)
        performer->ConvertSubsetToSet(set, subset, startCount);
}

// ---------------------------------------------------------------------------------------------
// Diagnostics

void PerformerListSingleton::ValidatePerformerSetData()
{
    const char* where = "PerformerListSingleton::ValidatePerformerSetData";
    ZLOG_DEBUG(where, "PerformerListSingleton::ValidatePerformerSetData: Start");
    for (const auto& performer : performers)
    {
        ZLOG_DEBUG(where, "Performer: %s", performer->GetName().c_str());
        for (int k = 1; k <= performer->GetNumberOfSets(); ++k)
        {
            ZLOG_DEBUG(where, "\tSet: %d", k);
            PerformerSetData* data = performer->GetSetData(k);
            if (!data)
                continue;
            data->LogSubsets();
            const MotionControl* motion = data->GetMotionControl();
            motion->LogSubsets();
            if (data->GetNumSubsets() != motion->GetSubsetCount())
                ZLOG_ERROR(where, "PerformerListSingleton::ValidatePerformerSetData: Subset size in subset data "
                                  "doesn't match subset size motion control!");
            const auto& objects = motion->GetMotionObjects();
            int subset = 0;
            int m = 0;
            // Each subset number is visited once; the walk ends after as many steps as there are objects.
            for (size_t guard = 0; subset != -1 && guard <= objects.size(); ++guard)
            {
                const bool hasObject = m >= 0 && m < static_cast<int>(objects.size());
                const int moSubset = hasObject ? objects[static_cast<size_t>(m)]->GetSubset() : -1;
                if (!data->GetSubsetData(subset, false) || moSubset != subset)
                    ZLOG_ERROR(where,
                               "PerformerListSingleton::ValidatePerformerSetData: Subset values don't match! PSD=%d, "
                               "mo=%d",
                               subset, moSubset);
                subset = motion->GetNextSubset(subset, &m);
            }
        }
    }
    ZLOG_DEBUG(where, "PerformerListSingleton::ValidatePerformerSetData: End");
}

void PerformerListSingleton::UpdateHiddenFlag()
{
    hasHiddenPerformers = std::any_of(performers.begin(), performers.end(),
                                      [](const std::shared_ptr<Performer>& p) { return !p->IsVisible(); });
}

// ---------------------------------------------------------------------------------------------
// Groups, labels and queries

void PerformerListSingleton::AddSubsetGroups()
{
    Subset* subset = setList->GetDrillSetAt(-1)->GetSubset(-1);
    if (!subset)
        return;
    Groups& groups = subset->GetPerformerGroups();
    for (int i = 0; i < groups.GetNumberOfGroups(); ++i)
    {
        Group* group = groups.GetGroupAt(i);
        if (!group)
            continue;
        group->SetTransient(true);
        performerGroups.CopyGroup(group, group->GetName());
        group->SetTransient(false);
    }
}

PerformerGroup* PerformerListSingleton::CreateGroupOfSubset(int set, int subset)
{
    PerformerGroup* group = NewTemporaryGroup(std::string());
    for (const auto& performer : performers)
    {
        if (performer->HasSubset(set, subset))
            group->AddMember(performer);
    }
    return group;
}

Groups* PerformerListSingleton::CreateInstrumentGroups()
{
    auto* list = new Groups(false);
    for (const auto& performer : performers)
    {
        const std::string instrument = ToStd(performer->GetInstrument());
        Group* group = list->GetGroupByName(instrument);
        if (!group)
        {
            group = NewTemporaryGroup(instrument);
            list->AddGroup(group);
        }
        group->AddMember(performer);
    }
    list->SetShouldPop(false, true);
    return list;
}

PerformerGroup* PerformerListSingleton::CreatePropsGroup()
{
    PerformerGroup* group = NewTemporaryGroup("Props");
    for (const auto& performer : performers)
    {
        if (performer->IsProp())
            group->AddMember(performer);
    }
    return group;
}

wxString PerformerListSingleton::GetLabelPrefix(int code)
{
    const char* letter = nullptr;
    if (code == 1801)
        letter = "S";
    else if (code == 1802)
        letter = "N";
    else if (code >= 1810 && code <= 1817)
        letter = "D";
    else if ((code >= 2000 && code <= 2016) || code == 2030 || code == 2040)
        letter = "G";
    else
    {
        static const std::pair<int, const char*> table[] = {
            {1820, "Y"}, {1821, "J"}, {1901, "T"}, {1902, "M"}, {1903, "B"}, {1904, "R"}, {1905, "Q"},
            {1906, "U"}, {1907, "U"}, {1908, "E"}, {1910, "L"}, {1930, "C"}, {1931, "I"}, {1940, "F"},
            {1960, "W"}, {1961, "A"}, {1962, "X"}, {1963, "Z"}, {1980, "P"},
        };
        for (const auto& [section, prefix] : table)
        {
            if (section == code)
                letter = prefix;
        }
    }
    return letter ? wxGetTranslation(wxString::FromAscii(letter)) : wxString();
}

wxString PerformerListSingleton::GetStepSizeText(float distance)
{
    if (distance <= 0.01f)
        return wxGetTranslation(wxS("Halt"));
    const float steps = 8.0f / (distance / 0.1875f);
    GlobalSettings* settings = GlobalSettings::Instance();
    if (settings && settings->GetColloquialStepSize())
    {
        if (steps >= 12.0f)
            return wxS("Small");
        if (steps >= 7.0f)
            return wxS("Medium");
        return wxS("Large");
    }
    wxString text = wxString::Format(wxS("%4.1f"), static_cast<double>(steps));
    if (text.EndsWith(wxS(".0")))
        text.RemoveLast(2);
    return text + wxGetTranslation(wxS(" to 5"));
}

PerformerListSingleton::NameSet PerformerListSingleton::GetUsedDrumSetNames()
{
    NameSet names;
    for (const auto& performer : performers)
    {
        if (performer->GetModelName() == wxS("James"))
            performer->CollectDrumSetNames(names);
    }
    return names;
}

PerformerListSingleton::NameSet PerformerListSingleton::GetUsedFlagNames()
{
    NameSet names;
    for (const auto& performer : performers)
    {
        if (performer->GetModelName() == wxS("Sally"))
            performer->CollectFlagNames(names);
    }
    return names;
}

void PerformerListSingleton::prv_AddUniformEntry(UniformSet& entries, const wxString& modelType,
                                                 const wxString& uniformName)
{
    const wxString fileName = GetFigureServices().GetUniformFileName(modelType, uniformName);
    if (!fileName.empty())
        entries.insert(UniformEntry{fileName, modelType});
}

PerformerListSingleton::UniformSet* PerformerListSingleton::CreateUniformSet()
{
    auto* entries = new UniformSet();
    const int sets = setList->GetNumberOfSets();
    for (const auto& performer : performers)
    {
        const wxString model = performer->GetModelName();
        prv_AddUniformEntry(*entries, model, performer->GetBaseUniform());
        for (int s = 1; s <= std::min(sets, performer->GetNumberOfSets()); ++s)
        {
            const CountControl& events = performer->GetSetData(s)->GetMotionControl()->GetCountControl();
            const int counts = setList->GetCountsForSet(s);
            for (int c = 0; c < counts; ++c)
            {
                const auto* change = dynamic_cast<const CEUniformChange*>(events.GetEventAt(c, 1707));
                if (change)
                    prv_AddUniformEntry(*entries, model, FromStd(change->GetUniform()));
            }
        }
    }
    return entries;
}

bool PerformerListSingleton::GetPerformanceEventTally(int set, int count, PerformanceEventTally& tally)
{
    std::unique_ptr<PerformerGroup> everyone;
    Group* group = GetSelection(false);
    if (!group)
    {
        everyone.reset(CreateGroupOfSubset(1, 0));
        group = everyone.get();
    }
    bool found = false;
    for (int i = 0; i < group->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (performer && performer->GetPerformanceEventTally(set, count, tally))
            found = true;
    }
    return found;
}

bool PerformerListSingleton::GetPerformerExtents(VECTOR3& min, VECTOR3& max, bool selectionOnly)
{
    if (selectionOnly && selection.IsEmpty())
        return false;
    std::unique_ptr<PerformerGroup> everyone;
    Group* group = &selection;
    if (!selectionOnly)
    {
        everyone.reset(CreateGroupOfSubset(1, 0));
        group = everyone.get();
    }
    BoundingExtents extents(true);
    int added = 0;
    for (int i = 0; i < group->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer || !performer->IsVisible())
            continue;
        extents.AddPoint(performer->GetPosition());
        ++added;
    }
    if (added == 0)
        return false;
    min = VECTOR3(extents.GetLeftMost().v[0], extents.GetBottomMost().v[1], extents.GetMinZ());
    max = VECTOR3(extents.GetRightMost().v[0], extents.GetTopMost().v[1], extents.GetMaxZ());
    return true;
}

// ---------------------------------------------------------------------------------------------
// JSON

void PerformerListSingleton::EmitJsonRapid(zeq::json::Value& root, zeq::json::Allocator& allocator,
                                           const ProgressFunction& progress)
{
    const size_t n = performers.size();
    if (n == 0)
    {
        ZLOG_MESSAGE("PerformerListSingleton::EmitJsonRapid",
                     "PerformerListSingleton::EmitJsonRapid: No performers to emit.");
        return;
    }
    const size_t step = std::max<size_t>(1, n / 100);
    long lastReport = NowMs();
    zeq::json::Value performerArray(rapidjson::kArrayType);
    zeq::json::Value positionArray(rapidjson::kArrayType);
    for (size_t i = 1; i <= n; ++i)
    {
        const Performer& performer = *performers[i - 1];
        zeq::json::Value performerObject(rapidjson::kObjectType);
        performer.EmitJsonRapid(performerObject, allocator);
        performerArray.PushBack(performerObject, allocator);
        zeq::json::Value positionObject(rapidjson::kObjectType);
        performer.EmitPositionDataJsonRapid(positionObject, allocator);
        positionArray.PushBack(positionObject, allocator);

        if (progress && (i % step == 0 || i == n || NowMs() - lastReport >= kProgressIntervalMs))
        {
            const wxString message = wxString::Format(wxGetTranslation(wxS("Performer %zu of %zu")), i, n);
            if (!progress(static_cast<int>(i), static_cast<int>(n), message))
                return;
            lastReport = NowMs();
            YieldToEventLoop();
        }
    }
    root.AddMember("performers", performerArray, allocator);
    root.AddMember("positionData", positionArray, allocator);

    zeq::json::Value management(rapidjson::kObjectType);
    zeq::json::Value product(rapidjson::kObjectType);
    zeq::json::Value manifest(rapidjson::kObjectType);
    EmitUniformManifestRapid(manifest, allocator);
    product.AddMember("uniformManifest", manifest, allocator);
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
    root.AddMember("performerManagement", management, allocator);
}

void PerformerListSingleton::EmitEnsembleJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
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
        if (id != 0 && seen.insert(id).second)
            kept.push_back(performer);
        else
        {
            ZLOG_WARNING(where, "%s: performer id \"%s\" is not usable or not unique; it gets a new id", where,
                         performer->GetName().c_str());
            setAside.push_back(performer);
        }
    }
    long largest = seen.empty() ? 0 : *seen.rbegin();
    for (auto& performer : setAside)
    {
        ++largest;
        performer->SetName(std::to_string(largest));
        kept.push_back(performer);
    }
    performers.swap(kept);
    return largest;
}
} // namespace pls_detail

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
    if (performerArray->Size() != positionArray->Size())
    {
        ZLOG_MESSAGE(where,
                     "PerformerListSingleton::ImportJsonRapid: performers and positionData arrays have different sizes.");
        return;
    }

    const size_t n = performerArray->Size();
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
    ResetPerformerHashMap();
    if (cancelled)
    {
        totalPerformersCreated = std::max<long>(totalPerformersCreated, largestId);
        return;
    }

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

    UpdateHiddenFlag();
    SetFollowPerformer(false);
    UpdatePropsThenPerformers();
}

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
        ar << entry.modelType << entry.fileName;
    }
}

void PerformerListSingleton::prv_Load(zeq::archive::IArchive& ar, unsigned int version)
{
    const char* where = "PerformerListSingleton::load";
    ZLOG_STATUS(where, "PLS::load");
    if (version >= 5)
    {
        const int count = ReadCheckedCount(ar, "PLS::load performer count out of range");
        performers.reserve(static_cast<size_t>(std::min(count, 4096)));
        ZLOG_DEBUG(where, "performerListSize: %d", count);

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
        for (auto& performer : setAside)
        {
            performer->SetName(prv_NextId());
            performers.push_back(performer);
        }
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
            const std::string name = group->GetName();
            performerGroups.AddGroup(group.release());
            AddPerformersToGroup(ids, name);
        }
    }

    LoadUniforms(ar, version);
    if (version == 0)
    {
        bool obsolete = false;
        for (int i = 0; i < 5; ++i)
            ar >> obsolete;
    }
    ar >> drawPerformers >> drawProps >> drawEquipment;
    if (version >= 2)
    {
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
        wxString modelType = wxS("James");
        if (version >= 3)
            ar >> modelType;
        wxString stored;
        ar >> stored;
        // A stored name never leaves the uniforms folder.
        const wxString fileName = zeq::misc::FileNameFromStoredPath(stored);
        ZLOG_STATUS(where, "PLS::LoadUniforms ModelType=%s, uniformFilename=%s", modelType, fileName);
        FigureServices& figures = GetFigureServices();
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
    Reset();
    ar >> *this;
}

// ---------------------------------------------------------------------------------------------
// Editing operations

void PerformerListSingleton::CopyPerformerPositions(PerformerGroup* group, int set, int subset)
{
    positionMap.clear();
    prv_ResolveLocation(set, subset);
    if (!group)
        return;
    for (const auto& performer : ExistingMembers(*this, group, "PLS::CopyPerformerPositions"))
    {
        CopiedPosition entry;
        entry.labelLength = performer->GetLabelLength(set, subset);
        entry.labelDirection = performer->GetLabelDirection(set, subset);
        entry.position = performer->GetPositionAtSubset(set, subset);
        positionMap[performer->GetName()] = entry;
    }
}

void PerformerListSingleton::CropSubsetToGroup(PerformerGroup* group, int set, int subset)
{
    if (!group)
        return;
    prv_ResolveLocation(set, subset);
    PerformerGroup others;
    others.SetShouldPop(false);
    for (const auto& performer : performers)
    {
        const auto& members = group->GetMembers();
        const bool inGroup = std::any_of(members.begin(), members.end(),
                                         [&performer](const PerformerRef& ref) { return ref.performer == performer; });
        if (!inGroup)
            others.AddMember(performer);
    }
    RemoveGroupFromSubset(&others, set, subset);
}

void PerformerListSingleton::FlipSelection(int axis)
{
    PerformerGroup* selected = GetSelection(false);
    if (!selected || axis < 0 || axis > 1)
        return;
    int subset = 0;
    const int set = setList->GetCurrentSet(&subset);
    PushUndo(new UAMovePerformer(set, subset, selected));
    const std::vector<PerformerRef> members = selected->GetMembers();
    DetachFromForms(members, set, subset);

    VECTOR2 centre2;
    rotateWidget.GetCentre(centre2);
    const VECTOR3 centre(centre2.v[0], centre2.v[1], 0.0f);
    for (const auto& performer : ExistingMembers(*this, selected, "PLS::FlipSelection"))
        performer->MirrorPosition(axis, centre, set, subset);
    UpdateSelectionWidgets(true, true);
    prv_TidyBullPen();
}

void PerformerListSingleton::RecordSelectionForUndo()
{
    int subset = 0;
    const int set = setList->GetCurrentSet(&subset);
    const int count = setList->GetCurrentCount();
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
        return;
    if (subset > 0)
        AddGroupToSubset(set, subset, count, selected);
    PushUndo(new UAMovePerformer(set, subset, selected));
}

void PerformerListSingleton::UpdateFormsUnderPoint(const VECTOR3& point)
{
    const int k = selection.GetSize();
    Subset* subset = setList->GetDrillSetAt(-1)->GetSubset(-1);
    if (!subset)
        return;
    for (const std::shared_ptr<Form>& form : subset->GetForms())
    {
        if (!form)
            continue;
        VECTOR3 nearest;
        form->FindInsertRange(nearest, point, k);
        const float dx = point.v[0] - nearest.v[0];
        const float dy = point.v[1] - nearest.v[1];
        if (dx * dx + dy * dy < 0.03515625f)
        {
            if (!form->IsSelectingDots())
            {
                form->BeginDotSelection();
                break;
            }
        }
        else if (form->IsSelectingDots())
            form->EndDotSelection();
    }
}

void PerformerListSingleton::DeselectPerformers(const std::vector<PerformerRef>& references)
{
    for (const PerformerRef& reference : references)
        RemoveFromSelection(reference.performer ? reference.performer->GetName() : reference.name);
}

// ---------------------------------------------------------------------------------------------
// Selection, hiding, following, standing height

PerformerGroup* PerformerListSingleton::GetSelection(bool force)
{
    if (force || !selection.IsEmpty())
        return &selection;
    return nullptr;
}

bool PerformerListSingleton::AddToSelection(const std::string& name, bool clearFirst)
{
    if (clearFirst)
        ClearSelection();
    std::shared_ptr<Performer> performer = GetPerformerByName(name);
    if (!performer)
        return false;
    return selection.AddMember(performer);
}

void PerformerListSingleton::AddGroupToSelection(Group* group, bool clearFirst)
{
    if (clearFirst)
        ClearSelection();
    if (!group)
        return;
    for (int i = 0; i < group->GetSize(); ++i)
    {
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
            selection.AddMember(performer);
    }
}

void PerformerListSingleton::RemoveFromSelection(const std::string& name)
{
    selection.RemoveMemberByName(name);
}

void PerformerListSingleton::ClearSelection()
{
    selection.Clear();
}

void PerformerListSingleton::SelectAllVisible()
{
    for (const auto& performer : performers)
    {
        if (performer->IsVisible())
            selection.AddMember(performer);
    }
    UpdateSelectionWidgets(true, true);
    setList->SetSelectionText(wxGetTranslation(wxS("# Selected: ")) + wxString::Format(wxS("%d"), selection.GetSize()));
}

void PerformerListSingleton::SelectPerformersWithEvents()
{
    ClearSelection();
    for (const auto& performer : performers)
    {
        if (performer->GetCurrentEventCount() > 0)
            selection.AddMember(performer);
    }
}

void PerformerListSingleton::HideSelected()
{
    if (!selection.IsEmpty())
    {
        PushUndo(new UAHide(&selection, true));
        for (const auto& performer : ExistingMembers(*this, &selection, "PLS::HideSelected"))
            performer->SetVisible(false);
        hasHiddenPerformers = true;
    }
    ClearSelection();
}

void PerformerListSingleton::ShowAllHidden()
{
    PerformerGroup shown;
    shown.SetShouldPop(false);
    for (const auto& performer : performers)
    {
        if (!performer->IsVisible())
        {
            performer->SetVisible(true);
            shown.AddMember(performer);
        }
    }
    PushUndo(new UAHide(&shown, false));
    hasHiddenPerformers = false;
}

void PerformerListSingleton::UpdateSelectionWidgets(bool moveRotateCentre, bool)
{
    BoundingExtents bounds(false);
    int added = 0;
    for (int i = 0; i < selection.GetSize(); ++i)
    {
        if (std::shared_ptr<Performer> performer = selection.GetPerformerAt(i))
        {
            bounds.AddPoint(performer->GetPosition());
            ++added;
        }
    }
    if (added == 0)
        return;
    if (moveRotateCentre)
    {
        rotateWidget.SetCentre(setList->GetFieldGeometry().SnapToGrid(bounds.GetCentre()));
        rotateWidget.SetAngle(0.0);
    }
    expandWidget.SetFirstCorner(bounds.GetRightMost().v[0], bounds.GetTopMost().v[1]);
    expandWidget.SetSecondCorner(bounds.GetLeftMost().v[0], bounds.GetBottomMost().v[1]);
}

bool PerformerListSingleton::SetFollowPerformer(bool on)
{
    if (performers.empty() || !on)
    {
        followPerformer = false;
        GetWindowServices().SetCameraFollowing(false);
        return followPerformer;
    }
    followPerformer = true;
    if (!FindQuietly(performers, performerIndex, followedName))
    {
        std::shared_ptr<Performer> first = selection.IsEmpty() ? nullptr : selection.GetPerformerAt(0);
        followedName = first ? first->GetName() : performers.front()->GetName();
    }
    GetWindowServices().SetCameraFollowing(true);
    return followPerformer;
}

std::shared_ptr<Performer> PerformerListSingleton::GetFollowedPerformer()
{
    return FindQuietly(performers, performerIndex, followedName);
}

float PerformerListSingleton::GetStandingHeightAt(const VECTOR3& point)
{
    float height = 0.0f;
    for (const auto& performer : performers)
    {
        if (!performer->IsProp() || !performer->GetProp())
            continue;
        const CEAngleUpperBody* facing = performer->GetCurrentState().GetAngleUpperBody();
        const float angle = facing ? facing->GetAngle() : 0.0f;
        height = std::max(height, performer->GetProp()->GetStandHeight(point, performer->GetPosition(), angle));
    }
    return height;
}

// ---------------------------------------------------------------------------------------------
// Switching, pasting and reverting

void PerformerListSingleton::SwitchPerformers(PerformerGroup* group, int shift, int set, int subset)
{
    if (!group || group->IsEmpty())
        return;
    int currentSubset = 0;
    const int currentSet = setList->GetCurrentSet(&currentSubset);
    if (set == -1)
    {
        set = currentSet;
        subset = currentSubset;
    }
    else if (subset == -1)
        subset = currentSubset;

    int s1 = currentSet, u1 = currentSubset, s2 = set, u2 = subset;
    if (set < currentSet || (set == currentSet && subset < currentSubset))
    {
        s1 = set;
        u1 = subset;
        s2 = currentSet;
        u2 = currentSubset;
    }
    auto firstCount = [this](int s, int u) { return setList->GetSetCountForSubset(s, u, 0); };
    AddGroupToSubset(s1, u1, firstCount(s1, u1), group);
    AddGroupToSubset(s2, u2, firstCount(s2, u2), group);

    bool copyPath = true;
    int p = s2 - 1;
    int q = u2 - 1;
    if (s2 == s1 && u2 == u1)
    {
        p = s2;
        q = u2;
        copyPath = false;
    }
    else if (u2 == 0)
    {
        q = 0;
        for (int i = 0; i < group->GetSize(); ++i)
        {
            std::shared_ptr<Performer> member = group->GetPerformerAt(i);
            PerformerSetData* data = member && p >= 1 && p <= member->GetNumberOfSets() ? member->GetSetData(p) : nullptr;
            if (!data)
            {
                ZLOG_ERROR("PerformerListSingleton::SwitchPerformers",
                           "PLS::SwitchPerformers: PSD for performer %d for set %d doesn't exist", i, p);
                continue;
            }
            q = std::max(q, data->GetMotionControl()->GetLastSubset());
        }
    }
    // Q is the last subset of the last whole set before S2 when U2 is 0, else the last subset of S2
    // that is copied with its path; the members need that subset where it is copied.
    if (q > 0)
    {
        const int qSet = u2 == 0 ? p : s2;
        AddGroupToSubset(qSet, q, firstCount(qSet, q), group);
    }

    prv_SwitchPerformers(group, shift, s1, u1, s1 == s2 ? q : -1, copyPath);
    for (int s = s1 + 1; s <= p && s < s2; ++s)
        prv_SwitchPerformers(group, shift, s, 0, -1, true);
    if (u2 == 0 && s2 != s1)
        prv_SwitchPerformers(group, shift, s2, 0, 0, false);
    if (u2 > 0 && s2 > s1)
    {
        prv_SwitchPerformers(group, shift, s2, 0, q, true);
        prv_SwitchPerformers(group, shift, s2, u2, u2, false);
    }
    if (u2 > 0 && s2 == s1 && q < u2)
        prv_SwitchPerformers(group, shift, s2, u2, u2, false);

    const std::vector<std::shared_ptr<Performer>> members = ExistingMembers(*this, group, "PLS::SwitchPerformers");
    const int endCount = firstCount(s2, u2);
    for (const auto& member : members)
    {
        int s = s1;
        int u = u1;
        // Each step moves to a later subset, so the walk ends within the performer's subsets.
        for (int guard = member->GetTotalSubsetCount() + 1; guard > 0; --guard)
        {
            member->SetPositionFromVector(member->GetPositionAtCount(s, firstCount(s, u)), s, u);
            const bool endIsAfter = s2 > s || (s2 == s && u2 > u);
            int nextSet = s;
            int nextSubset = u;
            if (!endIsAfter || !member->GetNextSubset(s, u, &nextSet, &nextSubset))
                break;
            s = nextSet;
            u = nextSubset;
        }
    }
    for (const auto& member : members)
    {
        member->MoveToCount(s1, firstCount(s1, u1));
        member->RebuildStartingStates(s1, s2);
        member->RetallyPerformanceEvents(1, 0, s2, endCount);
    }
}

void PerformerListSingleton::prv_SwitchPerformers(PerformerGroup* group, int shift, int set, int subset,
                                                  int finalSubset, bool copyPath)
{
    ZLOG_STATUS("PerformerListSingleton::prv_SwitchPerformers",
                "PerformerListSingleton::prv_SwitchPerformers: set=%d, subset=%d,finalSubset=%d, copyPath=%d", set,
                subset, finalSubset, copyPath ? 1 : 0);
    if (set < 1 || set > setList->GetNumberOfSets())
        return;
    const std::vector<std::shared_ptr<Performer>> members =
        ExistingMembers(*this, group, "PLS::prv_SwitchPerformers");
    const int n = static_cast<int>(members.size());
    if (n == 0)
        return;
    shift = ((shift % n) + n) % n;
    for (const auto& member : members)
    {
        if (!member->HasSubset(set, subset))
        {
            ZLOG_ERROR("PerformerListSingleton::prv_SwitchPerformers",
                       "PLS::prv_SwitchPerformers performer %s lacks subset %d of set %d", member->GetName().c_str(),
                       subset, set);
            return;
        }
    }

    DrillSet* drillSet = setList->GetDrillSetAt(set);
    const int setCounts = setList->GetCountsForSet(set);
    const int startCount = setList->GetSetCountForSubset(set, subset, 0);
    int endCount = 0;
    if (finalSubset == -1)
    {
        finalSubset = drillSet->GetNumberOfSubsets() - 1;
        endCount = setCounts - 1;
    }
    else if (finalSubset > 0)
        endCount = setList->GetSetCountForSubset(set, finalSubset, 0) - 1;

    std::vector<std::unique_ptr<PerformerSetData>> copies;
    std::vector<VECTOR3> starts;
    SetListQuery* query = setList->GetSetListQuery();
    for (int i = 0; i < n; ++i)
    {
        const Performer& source = *members[static_cast<size_t>((shift + i) % n)];
        const PerformerSetData& sourceData = *source.GetSetData(set);
        auto copy = std::make_unique<PerformerSetData>(query);
        MotionControl* motion = copy->GetMotionControl();
        if (!motion->GetMotionObjects().empty())
            motion->GetMotionObjects().front()->SetCounts(setCounts);
        if (finalSubset > 0)
        {
            int index = 0;
            for (int k = subset; k != -1 && k <= finalSubset; k = sourceData.GetMotionControl()->GetNextSubset(k, &index))
            {
                if (k > 0)
                    motion->AddSubsetAtCount(k, setList->GetSetCountForSubset(set, k, 0));
            }
        }
        copy->CopyFrom(set, subset, startCount, sourceData, finalSubset, endCount, copyPath);
        copies.push_back(std::move(copy));
        starts.push_back(source.GetPositionAtSubset(set, subset));
    }

    if (shift != 0)
        prv_SwitchFormPlaces(members, shift, set, subset, finalSubset);

    for (int m = 0; m < n; ++m)
    {
        Performer& member = *members[static_cast<size_t>(m)];
        member.GetSetData(set)->CopyFrom(set, subset, startCount, *copies[static_cast<size_t>(m)], finalSubset, endCount,
                                         copyPath);
        member.SetPositionFromVector(starts[static_cast<size_t>(m)], set, subset);
    }
}

void PerformerListSingleton::prv_SwitchFormPlaces(const std::vector<std::shared_ptr<Performer>>& members, int shift,
                                                  int set, int subset, int finalSubset)
{
    // Member m takes the place that member (m + shift) mod n had: place p goes to member
    // (p - shift) mod n. occupant[p] is the member standing on place p now.
    const int n = static_cast<int>(members.size());
    for (int k = subset; k <= std::max(subset, finalSubset); ++k)
    {
        std::vector<int> occupant(static_cast<size_t>(n));
        for (int p = 0; p < n; ++p)
            occupant[static_cast<size_t>(p)] = p;
        for (int p = 0; p < n; ++p)
        {
            const int wanted = (p - shift + n) % n;
            if (occupant[static_cast<size_t>(p)] == wanted)
                continue;
            const auto at = std::find(occupant.begin(), occupant.end(), wanted);
            SwitchPerformersForms(members[static_cast<size_t>(occupant[static_cast<size_t>(p)])],
                                  members[static_cast<size_t>(wanted)], set, k);
            std::iter_swap(occupant.begin() + p, at);
        }
    }
}

void PerformerListSingleton::SwitchPerformersForms(const std::shared_ptr<Performer>& a,
                                                   const std::shared_ptr<Performer>& b, int set, int subset)
{
    if (!a || !b || !setList->IsValidSubset(set, subset))
        return;
    const std::string nameA = a->GetFormName(set, subset);
    const std::string nameB = b->GetFormName(set, subset);
    Subset* holder = setList->GetSubset(set, subset);
    if (!holder)
        return;
    std::shared_ptr<Form> formA = nameA.empty() ? nullptr : holder->GetFormByName(nameA);
    if (formA && formA->SwapPerformerOnDot(a, b))
        return;
    std::shared_ptr<Form> formB = nameB.empty() ? nullptr : holder->GetFormByName(nameB);
    if (formB && formB->SwapPerformerOnDot(b, a))
        ZLOG_ERROR("PerformerListSingleton::SwitchPerformersForms",
                   "PerformerListSingleton::SwitchPerformersForms: Performers on the same form and they shouldn't be: %s",
                   nameB.c_str());
}

void PerformerListSingleton::PastePerformerPositions(int set, int subset)
{
    prv_ResolveLocation(set, subset);
    setList->SetCurrentSetAndSubset(set, subset, 0);
    WindowServices& windows = GetWindowServices();
    windows.RefreshDrillView();
    RecordSelectionForUndo();
    for (const auto& [name, entry] : positionMap)
    {
        std::shared_ptr<Performer> performer = GetPerformerByName(name);
        if (!performer)
        {
            ZLOG_WARNING("PerformerListSingleton::PastePerformerPositions",
                         "PLS::PastePerformerPositions - performer doesn't exist: %s", name.c_str());
            continue;
        }
        const std::string formName = performer->GetFormName(set, subset);
        if (!formName.empty())
            setList->RemovePerformerFromFormByName(formName, name);
        performer->SetPositionFromVector(entry.position, set, subset);
        performer->SetLabel(entry.labelDirection, entry.labelLength, set, subset);
        performer->MoveToCount(set, 0);
    }
    UpdateSelectionWidgets(true, true);
    windows.RefreshDrillView();
}

void PerformerListSingleton::RevertSelectionTo(int set, int subset, bool range)
{
    int currentSubset = 0;
    const int currentSet = setList->GetCurrentSet(&currentSubset);
    PerformerGroup* selected = GetSelection(false);
    if (!selected)
    {
        ZLOG_DEBUG("PerformerListSingleton::RevertSelectionTo", "PLS::RevertSelectionTo: Selection is null");
        return;
    }
    if (set == currentSet && subset == currentSubset)
    {
        ZLOG_DEBUG("PerformerListSingleton::RevertSelectionTo",
                   "PLS::RevertSelectionTo: Reverting to current set, don't process");
        return;
    }
    AddGroupToSubset(currentSet, currentSubset, setList->GetSetCountForSubset(currentSet, currentSubset, 0), selected);
    const bool targetIsLater = currentSet < set || (currentSet == set && currentSubset < subset);
    const bool forward = !(range && targetIsLater);
    if (setList->IsValidSubset(set, subset))
    {
        AddGroupToSubset(set, subset, setList->GetSetCountForSubset(set, subset, 0), selected);
        for (const auto& performer : ExistingMembers(*this, selected, "PLS::RevertSelectionTo"))
            performer->Revert(set, subset, currentSet, currentSubset, range, forward);
    }
    setList->GetDrillSetAt(currentSet)->RenumberForms(currentSet);
    UpdateSelectionWidgets(true, true);
}

// ---------------------------------------------------------------------------------------------
// Subset and form membership

void PerformerListSingleton::AddGroupToSubset(int set, int subset, int count, PerformerGroup* group)
{
    prv_ResolveLocation(set, subset);
    if (!group || group->IsEmpty())
        return;
    for (const auto& performer : ExistingMembers(*this, group, "PLS::AddGroupToSubset"))
    {
        if (!performer->HasSubset(set, subset))
            performer->InsertSubset(set, subset, count);
    }
}

void PerformerListSingleton::RemoveGroupFromSubset(PerformerGroup* group, int set, int subset)
{
    prv_ResolveLocation(set, subset);
    if (!group || subset <= 0)
        return;
    const int firstCount = setList->GetSetCountForSubset(set, subset, 0);
    for (const auto& performer : ExistingMembers(*this, group, "PLS::RemoveGroupFromSubset"))
    {
        performer->DeleteSubset(set, subset);
        performer->MoveToCount(set, firstCount);
    }
}

void PerformerListSingleton::DetachFromForms(const std::vector<PerformerRef>& performerRefs, int set, int subset)
{
    prv_ResolveLocation(set, subset);
    for (const PerformerRef& reference : performerRefs)
    {
        std::shared_ptr<Performer> performer = MemberPerformer(*this, reference);
        if (!performer)
            continue;
        const std::string bullPenRow = performer->GetFormName(1, 0);
        if (bullPenRow.rfind("BullPen", 0) == 0)
        {
            if (std::shared_ptr<BullPen> pen = FieldBullPen())
                pen->RemovePerformersByName(bullPenRow, performer->GetName());
            continue;
        }
        const std::string formName = performer->GetFormName(set, subset);
        if (formName.empty())
            continue;
        int formSet = 0;
        int formSubset = 0;
        if (Form::ParseFormName(formName, &formSet, &formSubset, nullptr) && formSet == set && formSubset == subset)
            setList->RemovePerformerFromFormByName(formName, performer->GetName());
        performer->RemoveForm(set, subset);
    }
}

void PerformerListSingleton::RemoveSubsetGroups()
{
    for (int i = 0; i < performerGroups.GetNumberOfGroups();)
    {
        Group* group = performerGroups.GetGroupAt(i);
        if (group && group->GetTransient())
            performerGroups.DeleteGroup(group->GetName(), false);
        else
            ++i;
    }
}

void PerformerListSingleton::SetSubsetCountForAll(int count, int set, int subset)
{
    prv_ResolveLocation(set, subset);
    for (const auto& performer : performers)
    {
        if (performer->HasSubset(set, subset))
            performer->SetSubsetStartCount(set, subset, count);
    }
}

void PerformerListSingleton::UpdatePropsThenPerformers()
{
    const int set = setList->GetCurrentSet();
    const int count = setList->GetCurrentCount();
    for (const auto& performer : performers)
    {
        if (performer->IsProp())
            performer->MoveToCount(set, count);
    }
    for (const auto& performer : performers)
    {
        if (!performer->IsProp())
            performer->MoveToCount(set, count);
    }
}

void PerformerListSingleton::SetCurrentSetAndCountForAll(int set, int count)
{
    for (const auto& performer : performers)
        performer->SetCurrentSetAndCount(set, count, IsPlaying());
}

void PerformerListSingleton::RecalculatePercentsForSet(int set, int totalCounts)
{
    for (const auto& performer : performers)
        performer->RecalculatePercents(set, totalCounts);
}

bool PerformerListSingleton::IsSubsetHalted(int set, int subset)
{
    return std::all_of(performers.begin(), performers.end(), [set, subset](const std::shared_ptr<Performer>& p) {
        return p->IsStationaryInSubset(set, subset);
    });
}

void PerformerListSingleton::AddPerformersToGroup(const std::vector<std::string>& names, const std::string& groupName)
{
    for (const std::string& name : names)
    {
        if (std::shared_ptr<Performer> performer = GetPerformerByName(name))
            performerGroups.AddPerformerToGroup(performer, groupName);
    }
}

PerformerListSingleton::NameSet PerformerListSingleton::GetUniformNamesForModel(const wxString& modelName)
{
    NameSet names;
    for (const auto& performer : performers)
    {
        if (performer->GetModelName() != modelName)
            continue;
        names.insert(performer->GetBaseUniform());
        performer->CollectUniformNames(names);
    }
    return names;
}

void PerformerListSingleton::ChooseLabelFont(wxWindow* parent)
{
    wxFont chosen;
    if (!PromptService::Instance().ChooseFont(labelFont, chosen, parent))
        return;
    PushUndo(new UAPerformerLabelFont(labelFont));
    labelFont = chosen;
}



void PerformerListSingleton::update(std::int64_t, bool)
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::update");
}

void PerformerListSingleton::StopPlayback()
{
    NOT_BUILT_YET_VOID("PerformerListSingleton::StopPlayback");
}

int PerformerListSingleton::GetSpeedMode() const
{
    NOT_BUILT_YET("PerformerListSingleton::GetSpeedMode");
}
