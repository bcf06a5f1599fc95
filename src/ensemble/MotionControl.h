// How one performer moves through one set: the motion objects in order of travel, which together
// cover every count of the set subset by subset, and the performer's count events in that set.
//
// Invariants kept by the operations: the list is never empty; subset numbers do not decrease and
// the first object has subset 0; within a subset come an optional start hold, its moves and an
// optional end hold; each object ends where the next starts; after CalculatePercentOfSet the counts
// add up to the set total and each object's percentOfSet is the fraction of the set reached at its
// end (1 for the last object).
#pragma once

#include <memory>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>

#include "ensemble/MotionObject.h"
#include "foundation/EditRevision.h"
#include "foundation/Json.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "platform/ArchiveKit.h"

class CountControl;

class MotionControl
{
public:
    using MotionList = std::vector<std::shared_ptr<MotionObject>>;

    // The most motion objects a stored set may claim; a larger count is damaged input.
    static constexpr int kMaxStoredObjects = 100000;

    MotionControl();
    // A motion control that ImportJsonRapid is to fill: the list starts empty rather than with the
    // default path the read replaces. Until a read has succeeded it is fit only to be destroyed.
    enum ForReading
    {
        kForReading
    };
    explicit MotionControl(ForReading);
    ~MotionControl();
    MotionControl(const MotionControl&) = delete;
    MotionControl& operator=(const MotionControl&) = delete;

    // The list for change: taking it moves the edit revision on (read through a const motion
    // control to look only).
    MotionList& GetMotionObjects()
    {
        EditRevision::Bump();
        return motionObjects;
    }
    const MotionList& GetMotionObjects() const { return motionObjects; }
    // Shares the objects of a recorded list; an empty list changes nothing.
    void SetMotionObjects(const MotionList& objects);
    CountControl& GetCountControl() { return *countControl; }
    const CountControl& GetCountControl() const { return *countControl; }

    // Lookups.
    bool FindSubset(int subset, int* index) const;
    // The non-hold object that carries the subset's move (or the nearest earlier subset's); true
    // when one with exactly that subset number was found.
    bool FindMOForSubset(int subset, std::shared_ptr<MotionObject>* out, int* index) const;
    int GetLastIndexOfSubset(int subset) const;
    int GetLastSubset(int* index = nullptr) const;
    int GetNextSubset(int subset, int* index) const;
    int GetPreviousSubset(int subset, int* index) const;
    int GetSubsetCount() const;
    int GetCountsOfSubset(int subset) const;
    int GetTotalCounts() const;
    float GetTotalLength() const;
    float GetLengthOfSubset(int subset) const;
    int GetIndexAtPercent(float percentOfSet) const;
    int GetIndexAtCount(int count, int* cumulative) const;
    // The object GetIndexAtCount finds and the counts for which it finds that same object:
    // every count with low <= count < high. Index -1 for an empty list.
    struct CountSpan
    {
        int index = -1;
        int low = 0;
        int high = 0;
    };
    CountSpan GetSpanAtCount(int count) const;
    int GetIndexAndFractionAtCount(int count, float* fraction) const;
    bool IsMOStartAtCount(int count, short* index) const;
    bool HasSubhold(int subset) const;
    bool HasStartSubhold(int subset) const;
    bool HasEndSubhold(int subset) const;
    int GetStartSubholdCounts(int subset) const;
    int GetEndSubholdCounts(int subset) const;
    float GetStepMultiplierOfSubset(int subset) const;
    void GetSubsetStartPosition(VECTOR3& out, int subset) const;

    // Evaluation, run for every performer on every playback frame.
    void GetPointAtPercent(VECTOR3& out, float percentOfSet) const;
    // The object GetIndexAtPercent finds and the percents for which it finds that same object
    // (low < percent <= high), with the shares of the set at its start and end; a null object for
    // an empty list.
    struct PercentSpan
    {
        const MotionObject* object = nullptr;
        bool first = true;
        float low = 0.0f;
        float high = 0.0f;
        float start = 0.0f;
        float end = 0.0f;
    };
    PercentSpan GetSpanAtPercent(float percentOfSet) const;
    // The point at the percent, for a percent inside the span; as GetPointAtPercent places it.
    static void GetPointInSpan(const PercentSpan& span, float percentOfSet, VECTOR3& out);
    // The share of the span's object GetPointInSpan evaluates it at (at most 1).
    static float GetShareInSpan(const PercentSpan& span, float percentOfSet);
    float GetAngleAtPercent(float percentOfSet) const;
    float GetAngleAtCount(int count) const;
    float GetStepSizeAtCount(int count) const;
    float GetMaxStepSizeOfSubset(int subset) const;

    // Timing.
    void CalculatePercentOfSet(int setTotal);
    void RecalculateAll();

    // Drawing and picking; the pick name of a path is its index in the list.
    void SetPathColour(const VECTOR4& colour);
    void DrawPaths(int renderMode, bool selected);
    void DrawPathsFromSubset(int subset, int renderMode, bool selected);
    void DragPathHandle(int nameCount, const int* names, const VECTOR3& point, bool recalculate);
    void ClickPathHandle(int nameCount, const int* names, const VECTOR3& point);

    // Persistence. ImportJsonRapid throws std::runtime_error when the set has no "moves" array.
    void ImportJsonRapid(const zeq::json::Value& setObject);
    void EmitCountEventsJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const;
    void LogSubsets() const;

    // Editing.
    void SetMOForSubset(std::shared_ptr<MotionObject> mo, int subset);
    void prv_DeletePathList(int subsetBegin, int subsetEnd);
    void DeleteDuplicates();
    bool DeleteSubset(int subset);
    int RemoveSubholds(int subset);
    int RemoveAllSubholds();
    void AddSubsetAtCount(int subset, int count);
    bool MoveSubsetStart(int subset, int count);
    void ShiftSubsets(int fromSubset, int delta);
    bool AddStartSubhold(int subset, int counts);
    bool AddEndSubhold(int subset, int counts);
    bool ResizeStartSubhold(int subset, int counts);
    bool ResizeEndSubhold(int subset, int counts);
    bool DeleteStartSubhold(int subset);
    bool DeleteEndSubhold(int subset);
    void SetStepMultiplierForSubset(int subset, float value);
    void SetStartPosition(const VECTOR3& point);
    void SetEndPosition(const VECTOR3& point);
    void SetSubsetStartPosition(int subset, const VECTOR3& point);
    void ResetPathToStraight(int index);
    void ResetSubsetPathToStraight(int subset);
    void CopyFrom(int set, int subset, int startCount, const MotionControl& source, int endSubset, int endCount,
                  bool copyPaths);
    void AppendFrom(const MotionControl& other, int lastSubset);

private:
    MotionList motionObjects;
    std::unique_ptr<CountControl> countControl;

    bool prv_IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(motionObjects.size()); }
    float prv_LocalFraction(int index, float percentOfSet) const;
    void prv_Save(MotionObject::OArchive& ar, unsigned int version) const;
    void prv_Load(MotionObject::IArchive& ar, unsigned int version);

    ZEQ_ARCHIVE_SPLIT(prv_Save, prv_Load)
};

BOOST_CLASS_VERSION(MotionControl, 0)
