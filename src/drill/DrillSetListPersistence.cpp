// DrillSetListSingleton: its JSON array and its archive record, each reader beside its writer.
#include "platform/Archive.h"

#include "drill/DrillSetListSingleton.h"

#include <boost/serialization/split_free.hpp>

#include "drill/ArchivedPointerList.h"
#include "drill/DrillSet.h"
#include "drill/Subset.h"
#include "platform/ArchiveKit.h"
#include "platform/Log.h"

namespace
{
// Most sets one drill read from a file may have.
constexpr int kMaxSets = 10000;
} // namespace

// The sets: a collection of set pointers with a capped count.
ZEQ_ARCHIVE_OWNED_POINTERS(DrillSet, kMaxSets, "DrillSetListSingleton::Load: set count out of range")

// ---------------------------------------------------------------------------------------------
// Persistence

std::vector<std::pair<int, std::int64_t>> DrillSetListSingleton::ReadSetTimesRapid(const zeq::json::Value& setData,
                                                                                   double version) const
{
    std::vector<std::pair<int, std::int64_t>> times;
    if (!setData.IsArray())
        return times;
    int set = 0;
    for (const auto& element : setData.GetArray())
    {
        if (!element.IsObject())
            continue;
        ++set;
        const auto it = element.FindMember("setTime");
        if (it == element.MemberEnd())
            continue;
        std::int64_t ms = zeq::json::Int64Or(it->value, 0);
        if (version < 4)
        {
            // Older drills stored the time one count before the set: add one count of the set
            // before it (of set 1 for the first).
            const DrillSet* before = prv_FindSet(set > 1 ? set - 1 : 1);
            const float tempo = before ? before->GetTempo() : 0.0f;
            if (tempo > 0.0f)
                ms += static_cast<std::int64_t>(60000.0f / tempo);
        }
        times.emplace_back(set, ms);
    }
    return times;
}

void DrillSetListSingleton::ImportJsonRapid(const zeq::json::Value& setData, double version)
{
    prv_DeleteAllSets();
    if (!setData.IsArray())
        return;
    for (const auto& element : setData.GetArray())
    {
        if (!element.IsObject())
            continue;
        if (GetNumberOfSets() >= kMaxSets)
        {
            ZLOG_ERROR("DrillSetListSingleton::ImportJsonRapid", "DLS::ImportJsonRapid: more than %i sets, the rest is not read",
                       kMaxSets);
            break;
        }
        AddNewSet(16, -1, false, true);
        sets.back()->ImportJsonRapid(element);
    }
    for (const auto& [set, ms] : ReadSetTimesRapid(setData, version))
        setTimes.SetSetTime(set, static_cast<int>(ms));
}

void DrillSetListSingleton::ImportSubsetsJsonRapid(const zeq::json::Value& setData)
{
    if (!setData.IsArray())
        return;
    // Sets are numbered as ImportJsonRapid made them: one per object element.
    int set = 0;
    for (const auto& element : setData.GetArray())
    {
        if (!element.IsObject())
            continue;
        DrillSet* drillSet = prv_FindSet(++set);
        const auto it = element.FindMember("subsets");
        if (!drillSet || it == element.MemberEnd() || !it->value.IsArray())
            continue;
        const auto& subsets = it->value;
        for (rapidjson::SizeType j = 0; j < subsets.Size(); ++j)
        {
            // Only into a subset that exists: the set was sized from this same array.
            if (drillSet->IsValidSubset(static_cast<int>(j)))
                drillSet->GetSubset(static_cast<int>(j))->ImportJsonRapid(subsets[j]);
        }
    }
}

void DrillSetListSingleton::EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    value.SetArray();
    for (size_t i = 0; i < sets.size(); ++i)
        sets[i]->EmitJsonRapid(value, static_cast<int>(i), allocator);
}

template <class Archive>
void DrillSetListSingleton::Save(Archive& ar, unsigned int) const
{
    ar << startingSet << sets;
}

template <class Archive>
void DrillSetListSingleton::Load(Archive& ar, unsigned int version)
{
    int starting = 1;
    if (version >= 1)
        ar >> starting;
    std::vector<DrillSet*> loaded;
    ar >> loaded;
    prv_DeleteAllSets();
    sets = std::move(loaded);
    startingSet = starting;
}

template void DrillSetListSingleton::Save(zeq::archive::OArchive&, unsigned int) const;
template void DrillSetListSingleton::Load(zeq::archive::IArchive&, unsigned int);
