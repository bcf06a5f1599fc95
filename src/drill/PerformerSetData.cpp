/*
 * Holds one performer's subset entries beside the motion and starting state of a set, and keeps
 * them consistent while subsets are inserted, moved, merged or removed. Entry lookups come in two
 * kinds: prv_IndexOf wants an exact number, while GetSubsetData can fall back to an earlier entry
 * and refills an empty list. Path and hold work is passed to the motion control. Changes to the
 * starting state made here bump the edit revision first, which retires the copies kept by
 * playback. The data can be stored as JSON or as a versioned archive record, whose reading order
 * must mirror the writing order.
 */
#include "platform/Archive.h"

#include "drill/PerformerSetData.h"

#include <stdexcept>

#include <boost/serialization/vector.hpp>

#include "drill/SetListQuery.h"
#include "ensemble/CountControl.h"
#include "ensemble/EventState.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "platform/ArchiveKit.h"
#include "platform/Log.h"

namespace
{
// Clears the motion objects' load target however the motion record's read ends.
struct MotionLoadTargetScope
{
    // The target is one static setting of MotionObject, and the destructor resets it to null
    // rather than to an earlier value, so these scopes must not be nested.
    explicit MotionLoadTargetScope(PerformerSetData* target) { MotionObject::SetLoadTarget(target); }
    ~MotionLoadTargetScope() { MotionObject::SetLoadTarget(nullptr); }
    // A copy would clear the target in its own destructor while the first scope still needs it.
    MotionLoadTargetScope(const MotionLoadTargetScope&) = delete;
    MotionLoadTargetScope& operator=(const MotionLoadTargetScope&) = delete;
};
} // namespace

// The subset entries: a collection record whose count is capped before anything is allocated.
namespace boost::serialization
{
// More specialised than Boost's own std::vector template, so overload resolution picks this pair
// for lists of subset entries.
template <class Archive>
void save(Archive& ar, const std::vector<PerformerSubsetData>& list, const unsigned int)
{
    zeq::archive::WriteCollectionHeader(ar, list.size());
    for (const PerformerSubsetData& entry : list)
        ar << entry;
}

template <class Archive>
void load(Archive& ar, std::vector<PerformerSubsetData>& list, const unsigned int)
{
    // The most subset entries a stored set may claim; a larger count is damaged input.
    constexpr std::size_t kMaxStoredSubsets = 10000;
    const std::size_t count = zeq::archive::ReadCollectionHeader(
        ar, kMaxStoredSubsets,
        zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::other_exception,
                                            "too many subset entries"));
    list.clear();
    list.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Reading into a local and copying it works because tracking is off for this type; a
        // tracked type would leave the archive remembering the local's address.
        PerformerSubsetData entry;
        ar >> entry;
        list.push_back(entry);
    }
}
} // namespace boost::serialization

PerformerSetData::PerformerSetData(SetListQuery* query)
    : query(query), motion(std::make_unique<MotionControl>()), startState(std::make_unique<EventState>())
{
    subsets.emplace_back(0);
}

PerformerSetData::PerformerSetData(SetListQuery* query, ForReading)
    : query(query),
      motion(std::make_unique<MotionControl>(MotionControl::kForReading)),
      startState(std::make_unique<EventState>())
{
    subsets.emplace_back(0);
}

// Defined here because the header only forward-declares MotionControl and EventState, and
// unique_ptr needs the complete types to delete them.
PerformerSetData::~PerformerSetData()
{
    startState.reset();
    motion.reset();
    subsets.clear();
}

// ---------------------------------------------------------------------------------------------
// Subset entries

int PerformerSetData::prv_IndexOf(int subset) const
{
    // Needs an exact match and neither logs nor creates an entry, so callers can use it as a plain
    // test for whether a subset has an entry of its own.
    for (int i = 0; i < static_cast<int>(subsets.size()); ++i)
        if (subsets[static_cast<size_t>(i)].GetSubset() == subset)
            return i;
    return -1;
}

// With orPrevious this never returns null, which the label getters and InsertSubset rely on. The
// result points into the vector, so inserting or erasing entries can invalidate it. An empty list
// gains a subset 0 entry even when orPrevious is false.
PerformerSubsetData* PerformerSetData::GetSubsetData(int subset, bool orPrevious)
{
    if (subsets.empty())
    {
        ZLOG_ERROR("PerformerSetData::GetSubsetData", "PerformerSetData::GetSubsetData(set=%i) set data is empty",
                   subset);
        return InsertSubset(0);
    }
    // Walking from the back, the first entry below the request is the nearest earlier one. With
    // entries 0, 2 and 5, a request for 4 passes 5 and stops at 2, returning that entry or null
    // depending on orPrevious.
    for (auto it = subsets.rbegin(); it != subsets.rend(); ++it)
    {
        if (it->GetSubset() == subset)
            return &*it;
        if (it->GetSubset() < subset)
            return orPrevious ? &*it : nullptr;
    }
    if (!orPrevious)
        return nullptr;
    // Reached when the request lies below the first entry, such as subset 0 in a list that begins
    // at 2; the first entry then stands in.
    ZLOG_ERROR("PerformerSetData::GetSubsetData", "PerformerSetData::GetSubsetData(set=%i) should never get here",
               subset);
    return &subsets.front();
}

// Form names are not inherited: a subset without its own entry yields an empty string, whereas the
// label getters fall back to an earlier entry.
std::string PerformerSetData::GetFormName(int subset) const
{
    const int i = prv_IndexOf(subset);
    return i < 0 ? std::string() : subsets[static_cast<size_t>(i)].GetFormName();
}

// Not const, because the lookup may have to add a subset 0 entry to an empty list.
VECTOR2 PerformerSetData::GetLabelDirection(int subset)
{
    return GetSubsetData(subset, true)->GetLabelDirection();
}

float PerformerSetData::GetLabelLength(int subset)
{
    return GetSubsetData(subset, true)->GetLabelLength();
}

VECTOR2 PerformerSetData::GetLabelOffset(int subset)
{
    return GetSubsetData(subset, true)->GetLabelOffset();
}

PerformerSubsetData* PerformerSetData::InsertSubset(int subset)
{
    if (subsets.empty())
    {
        subsets.emplace_back(0);
        return &subsets.back();
    }
    PerformerSubsetData entry(subset);
    // The label is copied before the list changes, since the insertion below may move the entries
    // and leave this pointer dangling. Form name and groups are not carried over.
    const PerformerSubsetData* previous = GetSubsetData(subset, true);
    entry.SetLabel(previous->GetLabelDirection(), previous->GetLabelLength());

    if (subsets.back().GetSubset() < subset)
    {
        subsets.push_back(entry);
        return &subsets.back();
    }
    // Keeps the order ascending: inserting 2 into entries 0 and 3 stops at 3 and places the new
    // entry before it. If the number already exists, that entry is returned untouched and the
    // prepared one is discarded.
    for (auto it = subsets.begin(); it != subsets.end(); ++it)
    {
        if (it->GetSubset() == subset)
            return &*it;
        if (it->GetSubset() > subset)
            return &*subsets.insert(it, entry);
    }
    // Not reached: the last entry is at or above the request.
    subsets.push_back(entry);
    return &subsets.back();
}

// Like the label setters below, this does not create an entry; a subset that inherits from an
// earlier one needs InsertSubset first.
PerformerSubsetData* PerformerSetData::SetFormName(const std::string& name, int subset)
{
    const int i = prv_IndexOf(subset);
    if (i < 0)
        return nullptr;
    subsets[static_cast<size_t>(i)].SetFormName(name);
    return &subsets[static_cast<size_t>(i)];
}

PerformerSubsetData* PerformerSetData::SetLabelDirection(const VECTOR2& direction, int subset)
{
    const int i = prv_IndexOf(subset);
    if (i < 0)
        return nullptr;
    subsets[static_cast<size_t>(i)].SetLabelDirection(direction);
    return &subsets[static_cast<size_t>(i)];
}

PerformerSubsetData* PerformerSetData::SetLabelLength(float length, int subset)
{
    const int i = prv_IndexOf(subset);
    if (i < 0)
        return nullptr;
    subsets[static_cast<size_t>(i)].SetLabelLength(length);
    return &subsets[static_cast<size_t>(i)];
}

PerformerSubsetData* PerformerSetData::SetLabel(const VECTOR2& direction, float length, int subset)
{
    const int i = prv_IndexOf(subset);
    if (i < 0)
        return nullptr;
    subsets[static_cast<size_t>(i)].SetLabel(direction, length);
    return &subsets[static_cast<size_t>(i)];
}

// After removing all entries the list stays empty until GetSubsetData or InsertSubset puts subset
// 0 back.
void PerformerSetData::DeleteSubsets(bool all)
{
    const size_t keep = all ? 0 : 1;
    while (subsets.size() > keep)
        subsets.pop_back();
}

// Later entries keep their numbers, so a fallback lookup of the removed subset then finds the
// nearest earlier entry.
bool PerformerSetData::DeleteSubsetData(int subset)
{
    const int i = prv_IndexOf(subset);
    if (i < 0)
        return false;
    subsets.erase(subsets.begin() + i);
    return true;
}

// Shifting entries 0, 2, 3 from subset 2 by 1 gives 0, 3, 4. A negative delta needs a free gap
// below fromSubset: shifting from 3 by -1 would give 0, 2, 2 and break the rule against
// duplicates.
void PerformerSetData::ShiftSubsets(int fromSubset, int delta)
{
    for (PerformerSubsetData& entry : subsets)
        if (entry.GetSubset() >= fromSubset)
            entry.AddToSubset(delta);
}

// ---------------------------------------------------------------------------------------------
// Starting state

void PerformerSetData::SetStartingEvent(const CountEvent& event)
{
    EditRevision::Bump();
    startState->ApplyEvent(event);
}

void PerformerSetData::CopyStartingState(const PerformerSetData& source)
{
    if (&source == this)
        return;
    EditRevision::Bump();
    *startState = *source.startState;
    // A source without entries still passes on its starting state, but leaves this list as it was.
    // Otherwise just the first entry is replaced, and later subsets keep theirs.
    if (source.subsets.empty())
        return;
    if (subsets.empty())
        subsets.push_back(source.subsets.front());
    else
        subsets.front() = source.subsets.front();
}

// ---------------------------------------------------------------------------------------------
// Motion

void PerformerSetData::CopyFrom(int set, int subset, int startCount, const PerformerSetData& source, int endSubset,
                                int endCount, bool copyPaths)
{
    ZLOG_STATUS("PerformerSetData::CopyFrom", "PerformerSetData::CopyFrom Set=%d, subset=%d, endSubset=%d", set, subset,
                endSubset);
    // The starting state belongs to count 0, so it is taken over only when the copy begins at
    // subset 0; a copy into a later subset changes the motion alone.
    motion->CopyFrom(set, subset, startCount, *source.motion, endSubset, endCount, copyPaths);
    if (subset == 0)
        CopyStartingState(source);
}

// Splits the entry list in two, leaving both motions alone. With fromSubset 3, entries 0, 2, 3, 5
// become 0, 2 here and 0, 2 in the target, whose former entries are discarded.
void PerformerSetData::MoveSubsetsTo(int, int fromSubset, PerformerSetData& target)
{
    target.subsets.clear();
    for (auto it = subsets.begin(); it != subsets.end();)
    {
        if (it->GetSubset() >= fromSubset)
        {
            PerformerSubsetData moved = *it;
            moved.SetSubset(moved.GetSubset() - fromSubset);
            target.subsets.push_back(moved);
            // Erasing already yields the following entry, so the iterator advances only in the
            // other branch.
            it = subsets.erase(it);
        }
        else
            ++it;
    }
    ZLOG_STATUS("PerformerSetData::MoveSubsetsTo", "PerformerSetData::MoveSubsetsTo subsetlist size1=%u, size2=%u",
                static_cast<unsigned>(subsets.size()), static_cast<unsigned>(target.subsets.size()));
}

// The next set's subset 0 becomes lastSubset + 1: with lastSubset 2, its entries 0 and 1 are
// appended as 3 and 4. The order stays ascending only if no entry here is numbered above
// lastSubset. The next set's dot and starting state are not taken over.
void PerformerSetData::ConvertSetToSubset(const PerformerSetData& next, int lastSubset)
{
    motion->AppendFrom(*next.motion, lastSubset);
    for (const PerformerSubsetData& entry : next.subsets)
    {
        PerformerSubsetData moved = entry;
        moved.AddToSubset(lastSubset + 1);
        subsets.push_back(moved);
    }
}

void PerformerSetData::DeleteOrphanedSubsets(int set)
{
    const int size = static_cast<int>(subsets.size());
    // Runs from the back so that erasing an entry does not shift the positions still to be
    // visited.
    for (int position = size - 1; position >= 0; --position)
    {
        PerformerSubsetData& entry = subsets[static_cast<size_t>(position)];
        // Renumbered before the validity test, so the first entry is judged as subset 0 and not
        // dropped for its old number.
        if (position == 0 && entry.GetSubset() != 0)
        {
            ZLOG_STATUS("PerformerSetData::DeleteOrphanedSubsets",
                        "PSD::DeleteOrphanedSubsets: Setting subset to 0 at location 0. (%i, %i) loc=%i of %i", set,
                        entry.GetSubset(), position, static_cast<int>(subsets.size()));
            entry.SetSubset(0);
        }
        const int subset = entry.GetSubset();
        if (query && query->IsValidSubset(set, subset))
        {
            // A valid entry needs a motion object as well; a missing one is added at the count
            // where the drill places that subset.
            if (!motion->FindSubset(subset, nullptr))
            {
                ZLOG_STATUS("PerformerSetData::DeleteOrphanedSubsets", "PSD::DeleteOrphanedSubsets: Adding MO at (%i, %i)",
                            set, subset);
                motion->AddSubsetAtCount(subset, query->GetSetCountForSubset(set, subset));
            }
        }
        else
        {
            ZLOG_STATUS("PerformerSetData::DeleteOrphanedSubsets", "PSD::DeleteOrphanedSubsets: (%i, %i) loc=%i of %i", set,
                        subset, position, static_cast<int>(subsets.size()));
            subsets.erase(subsets.begin() + position);
        }
    }

    motion->DeleteDuplicates();

    int index = 0;
    int subset = motion->GetNextSubset(0, &index);
    // A positive subset found at index 0 means the path does not begin with subset 0, so its first
    // object is renumbered just as the first entry was above.
    if (subset > 0 && index == 0)
    {
        ZLOG_STATUS("PerformerSetData::DeleteOrphanedSubsets",
                    "PSD::DeleteOrphanedSubsets: set & subset at loc=0 has value(%i,%i)", set, subset);
        motion->GetMotionObjects().front()->SetSubset(0);
        subset = 0;
    }
    while (subset >= 0)
    {
        const bool valid = query && query->IsValidSubset(set, subset);
        // The entries are already reconciled at this point, so a path subset must both exist in
        // the drill and have an entry, or its motion is deleted. Without a query none is valid.
        if (!valid || prv_IndexOf(subset) < 0)
        {
            ZLOG_STATUS("PerformerSetData::DeleteOrphanedSubsets", "PSD::DeleteOrphanedSubsets: path: (%i, %i) loc=%i", set,
                        subset, index);
            motion->DeleteSubset(subset);
        }
        subset = motion->GetNextSubset(subset, &index);
    }
}

int PerformerSetData::GetEndSubholdCounts(int subset) const
{
    return motion->GetEndSubholdCounts(subset);
}

int PerformerSetData::GetStartSubholdCounts(int subset) const
{
    return motion->GetStartSubholdCounts(subset);
}

bool PerformerSetData::HasSubhold(int subset) const
{
    return motion->HasSubhold(subset);
}

// Brings the hold to the requested length: an existing hold is resized, or deleted for zero or
// less, and a missing one is added only for a positive count. Asking for zero without a hold does
// nothing.
void PerformerSetData::SetEndSubholdCounts(int subset, int counts)
{
    if (motion->HasEndSubhold(subset))
    {
        if (counts <= 0)
            motion->DeleteEndSubhold(subset);
        else
            motion->ResizeEndSubhold(subset, counts);
    }
    else if (counts > 0)
        motion->AddEndSubhold(subset, counts);
}

void PerformerSetData::SetStartSubholdCounts(int subset, int counts)
{
    if (motion->HasStartSubhold(subset))
    {
        if (counts <= 0)
            motion->DeleteStartSubhold(subset);
        else
            motion->ResizeStartSubhold(subset, counts);
    }
    else if (counts > 0)
        motion->AddStartSubhold(subset, counts);
}

int PerformerSetData::RemoveSubholds(int subset)
{
    return motion->RemoveSubholds(subset);
}

void PerformerSetData::LogSubsets() const
{
    wxString text = wxString::Format("Size=%d", static_cast<int>(subsets.size()));
    for (const PerformerSubsetData& entry : subsets)
        text += entry.Describe();
    ZLOG_DEBUG("PerformerSetData::LogSubsets", "PerformerSetData::LogSubsets: %s", text);
}

// ---------------------------------------------------------------------------------------------
// JSON

void PerformerSetData::EmitJsonRapid(zeq::json::Value& sets, int setIndex, zeq::json::Allocator& allocator) const
{
    zeq::json::Value object(rapidjson::kObjectType);
    object.AddMember("setId", setIndex, allocator);
    startState->EmitJson(object, allocator);

    zeq::json::Value countEvents(rapidjson::kArrayType);
    motion->EmitCountEventsJsonRapid(countEvents, allocator);
    object.AddMember("countEvents", countEvents, allocator);

    zeq::json::Value dots(rapidjson::kArrayType);
    const auto& objects = motion->GetMotionObjects();
    // Running start count of the object: objects lasting 8, 4 and 8 counts are written with counts
    // 0, 8 and 12.
    int count = 0;
    int highestSubset = -1;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const MotionObject& mo = *objects[i];
        zeq::json::Value element(rapidjson::kObjectType);
        element.AddMember("count", count, allocator);
        mo.EmitJson(element, allocator);
        // Entry members go on the first object of a subset only. For objects of subsets 0, 0, 1,
        // the first and third carry them, and the importer likewise skips repeated numbers.
        if (mo.GetSubset() > highestSubset)
        {
            // The entry of the object's own subset; the entry at the object's position is not it
            // once holds split a subset into several objects.
            const PerformerSubsetData* entry = nullptr;
            const int own = prv_IndexOf(mo.GetSubset());
            if (own >= 0)
                entry = &subsets[static_cast<size_t>(own)];
            else if (!subsets.empty())
                entry = &subsets.front();
            if (entry)
                entry->EmitJsonRapid(element, allocator);
            highestSubset = mo.GetSubset();
        }
        count += mo.GetCounts();
        dots.PushBack(element, allocator);
    }
    // A deep copy, which has to be made before dots is added, because AddMember moves its value
    // and leaves the source null.
    zeq::json::Value moves(dots, allocator);
    object.AddMember("dots", dots, allocator);
    object.AddMember("moves", moves, allocator);
    sets.PushBack(object, allocator);
}

void PerformerSetData::ImportJsonRapid(const zeq::json::Value& setObject)
{
    if (!setObject.IsObject())
        throw std::runtime_error("Missing required 'moves' field in performer set data.");
    // The event state is optional: without it the present starting state is kept.
    auto it = setObject.FindMember("eventState");
    if (it != setObject.MemberEnd() && it->value.IsObject())
    {
        EditRevision::Bump();
        startState->LoadJson(it->value);
    }

    // Checked before the motion and entries are touched, although the starting state may already
    // have been changed when this throws.
    it = setObject.FindMember("moves");
    if (it == setObject.MemberEnd() || !it->value.IsArray())
        throw std::runtime_error("Missing required 'moves' field in performer set data.");
    motion->ImportJsonRapid(setObject);
    prv_ImportSubsetsFromMoves(it->value);

    // The dot is not read from the JSON but derived from the imported path, so this has to follow
    // the motion import.
    VECTOR3 start;
    motion->GetPointAtPercent(start, 0.0f);
    dot.SetVector(start);
}

void PerformerSetData::prv_ImportSubsetsFromMoves(const zeq::json::Value& moves)
{
    // Starting from -1 lets subset 0 through. Numbers at or below the highest so far are skipped,
    // so 0, 0, 2, 1 produces entries 0 and 2, in ascending order without duplicates.
    subsets.clear();
    int highest = -1;
    for (const auto& element : moves.GetArray())
    {
        if (!element.IsObject())
            continue;
        const auto member = element.FindMember("subset");
        if (member == element.MemberEnd())
            continue;
        int subset = 0;
        const auto& value = member->value;
        if (value.IsInt())
            subset = value.GetInt();
        else if (value.IsUint())
            subset = static_cast<int>(value.GetUint());
        else if (value.IsInt64())
            subset = static_cast<int>(value.GetInt64());
        else if (value.IsUint64())
            subset = static_cast<int>(value.GetUint64());
        if (subset <= highest)
            continue;
        // A new entry starts with the previous entry's label, so label members absent from this
        // element are inherited.
        PerformerSubsetData* entry = InsertSubset(subset);
        entry->ImportJsonRapid(element);
        // InsertSubset gives an empty list an entry numbered 0 whatever was asked for, so the
        // first entry must be given its real number here.
        entry->SetSubset(subset);
        highest = subset;
    }
}

// ---------------------------------------------------------------------------------------------
// Archive record

void PerformerSetData::prv_Save(boost::archive::text_oarchive& ar, unsigned int) const
{
    // The angles, facing type and equipment are written as plain values, not as objects. This
    // sequence must match prv_Load, and any change to it needs a higher class version and a
    // matching branch there.
    const int facing = startState->GetAngleUpperBody()->GetFacingType();
    const float upper = startState->GetAngleUpperBody()->GetAngle();
    const float lower = startState->GetAngleLowerBody()->GetAngle();
    const int equipment = startState->GetEquipmentChange()->GetEquipment();
    ar << facing << upper << lower << equipment;
    ar << *startState->GetInstrumentPose();
    ar << *startState->GetMarchingTechnique();
    ar << *startState->GetUniformChange();
    ar << dot;
    ar << subsets;
    ar << *startState->GetEquipmentTexture();
    ar << *motion;
}

// Version 0 carries a single label for the set, version 1 neither label nor entries, version 2
// adds the subset entries and version 3 the equipment texture after them.
void PerformerSetData::prv_Load(zeq::archive::IArchive& ar, unsigned int version)
{
    int facing = 0;
    float upper = 0.0f;
    float lower = 0.0f;
    int equipment = 0;
    ar >> facing >> upper >> lower >> equipment;
    EditRevision::Bump();
    startState->GetAngleUpperBody()->SetFacingType(facing);
    startState->GetAngleUpperBody()->SetAngle(upper);
    startState->GetAngleLowerBody()->SetAngle(lower);
    startState->GetEquipmentChange()->SetEquipment(equipment);
    ar >> *startState->GetInstrumentPose();
    ar >> *startState->GetMarchingTechnique();
    ar >> *startState->GetUniformChange();
    ar >> dot;

    VECTOR2 legacyDirection;
    float legacyLength = 0.0f;
    if (version == 0)
        ar >> legacyDirection >> legacyLength;
    if (version >= 2)
    {
        // Read into a local first, so that an exception during the read leaves the present entries
        // in place.
        SubsetList read;
        ar >> read;
        subsets = std::move(read);
    }
    if (version >= 3)
        ar >> *startState->GetEquipmentTexture();
    {
        // The load target is set just for the motion read, so no pointer to this object stays
        // behind, even when the read throws.
        MotionLoadTargetScope scope(this);
        ar >> *motion;
    }
    // Version 0 stores no entry list, so the old label goes to the entries already present, such
    // as the subset 0 entry from the constructor.
    if (version == 0)
        for (PerformerSubsetData& entry : subsets)
            entry.SetLabel(legacyDirection, legacyLength);
}
