// One performer's data for one set: the dot at the start of the set, the motion through the set
// (with the set's count events), the event state in force at count 0 and, per subset, a sparse
// list of subset entries (a subset without an entry uses the nearest earlier one).
//
// Invariants kept by the operations: entries are in ascending subset order without duplicates,
// the first entry is subset 0 (DeleteOrphanedSubsets repairs it), and a lookup never leaves the
// list empty.
#pragma once

#include <memory>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "drill/PerformerSubsetData.h"
#include "foundation/EditRevision.h"
#include "foundation/FieldPosition.h"
#include "foundation/Json.h"
#include "platform/ArchiveFwd.h"

namespace boost::archive
{
class text_oarchive;
} // namespace boost::archive

class CountEvent;
class EventState;
class MotionControl;
class SetListQuery;

class PerformerSetData
{
public:
    using SubsetList = std::vector<PerformerSubsetData>;

    // Without a query the set data knows no subsets of the drill (DeleteOrphanedSubsets drops them all).
    explicit PerformerSetData(SetListQuery* query = nullptr);
    // A set data that ImportJsonRapid is to fill: its motion starts without the default path the
    // read replaces. Until a read has succeeded it is fit only to be destroyed.
    enum ForReading
    {
        kForReading
    };
    PerformerSetData(SetListQuery* query, ForReading);
    ~PerformerSetData();
    PerformerSetData(const PerformerSetData&) = delete;
    PerformerSetData& operator=(const PerformerSetData&) = delete;

    FieldPosition& GetDot() { return dot; }
    const FieldPosition& GetDot() const { return dot; }
    MotionControl* GetMotionControl() { return motion.get(); }
    const MotionControl* GetMotionControl() const { return motion.get(); }
    // The starting state for change: playback keeps copies of it, which the edit revision retires.
    EventState& GetStartState()
    {
        EditRevision::Bump();
        return *startState;
    }
    const EventState& GetStartState() const { return *startState; }
    SetListQuery* GetQuery() const { return query; }

    // ---- Subset entries ----
    // The entry of the subset; with orPrevious the nearest earlier entry when it has none.
    PerformerSubsetData* GetSubsetData(int subset, bool orPrevious);
    int GetNumSubsets() const { return static_cast<int>(subsets.size()); }
    const SubsetList& GetSubsets() const { return subsets; }
    // The form name of exactly that subset's entry; "" without one.
    std::string GetFormName(int subset) const;
    VECTOR2 GetLabelDirection(int subset);
    float GetLabelLength(int subset);
    VECTOR2 GetLabelOffset(int subset);

    // The entry of the subset, created in order when missing (label copied from the nearest earlier
    // entry). An empty list always gets a subset 0 entry.
    PerformerSubsetData* InsertSubset(int subset);
    // Change exactly that subset's entry; null when it has none.
    PerformerSubsetData* SetFormName(const std::string& name, int subset);
    PerformerSubsetData* SetLabelDirection(const VECTOR2& direction, int subset);
    PerformerSubsetData* SetLabelLength(float length, int subset);
    PerformerSubsetData* SetLabel(const VECTOR2& direction, float length, int subset);
    void ClearSubsets() { subsets.clear(); }
    // Replaces every entry; the list must keep the invariants above.
    void SetSubsets(SubsetList list) { subsets = std::move(list); }
    // Removes entries from the last down to the second, or all of them.
    void DeleteSubsets(bool all);
    bool DeleteSubsetData(int subset);
    // Adds delta to every entry numbered fromSubset or more.
    void ShiftSubsets(int fromSubset, int delta);

    // ---- Starting state ----
    void SetStartingEvent(const CountEvent& event);
    // The starting state and the first entry of the source.
    void CopyStartingState(const PerformerSetData& source);

    // ---- Motion ----
    // Copies part of another set data's motion (and the starting state when subset is 0).
    void CopyFrom(int set, int subset, int startCount, const PerformerSetData& source, int endSubset, int endCount,
                  bool copyPaths);
    // Moves the entries from fromSubset on to the target, renumbered from 0.
    void MoveSubsetsTo(int set, int fromSubset, PerformerSetData& target);
    // Appends the following set's motion and entries after this set's last subset.
    void ConvertSetToSubset(const PerformerSetData& next, int lastSubset);
    // Reconciles entries and motion with the subsets that exist in the drill.
    void DeleteOrphanedSubsets(int set);

    int GetEndSubholdCounts(int subset) const;
    int GetStartSubholdCounts(int subset) const;
    bool HasSubhold(int subset) const;
    void SetEndSubholdCounts(int subset, int counts);
    void SetStartSubholdCounts(int subset, int counts);
    int RemoveSubholds(int subset);

    void LogSubsets() const;

    // ---- Persistence ----
    // Appends the set object to the performer's "sets" array.
    void EmitJsonRapid(zeq::json::Value& sets, int setIndex, zeq::json::Allocator& allocator) const;
    // Reads one set object; throws std::runtime_error when it has no "moves" array.
    void ImportJsonRapid(const zeq::json::Value& setObject);

private:
    FieldPosition dot;
    SubsetList subsets;
    SetListQuery* query;
    std::unique_ptr<MotionControl> motion;
    std::unique_ptr<EventState> startState;

    int prv_IndexOf(int subset) const;
    void prv_ImportSubsetsFromMoves(const zeq::json::Value& moves);
    void prv_Save(boost::archive::text_oarchive& ar, unsigned int version) const;
    void prv_Load(zeq::archive::IArchive& ar, unsigned int version);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const
    {
        prv_Save(ar, version);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        prv_Load(ar, version);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(PerformerSetData, 3)
BOOST_CLASS_TRACKING(PerformerSetData, boost::serialization::track_never)
