// One member of the ensemble on the field: a marcher (base model "James"), a colour-guard member
// ("Sally") or a prop carrier. Its id is its groupable-object name. It owns one PerformerSetData per
// set of the drill (set n at position n - 1) and the event states at the current and the next count.
//
// Performers are owned by the roster through shared pointers; everything else refers to one by its
// id or by weak references. Everything here runs on the GUI thread.
#pragma once

#include <functional>

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/string.h>

#include "platform/CreatedByArchive.h"
#include "drill/GroupableObject.h"
#include "drill/PlaybackCursor.h"
#include "drill/PerformerPlacement.h"
#include "drill/PlaybackTable.h"
#include "ensemble/CEInstrumentPose.h"
#include "ensemble/CEUniformChange.h"
#include "ensemble/EventState.h"
#include "foundation/FieldPosition.h"
#include "foundation/Json.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR4.h"
#include "platform/ArchiveFwd.h"

namespace boost::archive
{
class text_oarchive;
} // namespace boost::archive

class Bezier;
class CountEvent;
class CountObject;
class DrillLocation;
class FigureServices;
struct DrillCount;
class Groups;
class MotionObject;
class PerformanceEventTally;
class PerformerMetadata;
class PerformerSetData;
class PerformerSubsetData;
class PropBase;
class wxDC;
class wxGraphicsContext;
class wxMemoryDC;

class Performer : public GroupableObject, public std::enable_shared_from_this<Performer>
{
public:
    using NameSet = std::set<wxString>;

    Performer();
    ~Performer() override;
    Performer(const Performer&) = delete;
    Performer& operator=(const Performer&) = delete;

    // ---- Record ----
    VECTOR3& GetPosition() { return position.GetVector(); }
    const wxString& GetInstrument() const { return instrument; }
    void SetInstrument(const wxString& name);
    const wxString& GetBaseUniform() const { return baseUniform; }
    void SetBaseUniform(const wxString& name);
    const wxString& GetModelName() const { return modelName; }
    // Replaces the figure model when the name differs from the current one.
    void SetModelName(const wxString& name);
    int GetModelInstance() const { return modelInstance; }
    void SetModelInstance(int instance) { modelInstance = instance; }
    // Takes a model instance of the performer's model when it has none (it was made while there
    // were no figures); true when it has one afterwards.
    bool TakeFigureInstance();
    const std::string& GetTag() const { return tag; }
    void SetTag(std::string text) { tag = std::move(text); }
    const wxString& GetDisplayName() const { return displayName; }
    void SetDisplayName(const wxString& name) { displayName = name; }
    const wxString& GetChair() const { return chair; }
    void SetChair(const wxString& text) { chair = text; }
    std::int16_t GetRelativeAbility() const { return relativeAbility; }
    void SetRelativeAbility(std::int16_t value) { relativeAbility = value; }
    const wxString& GetMarker() const { return marker; }
    void SetMarker(const wxString& fileName);
    bool GetVisible() const { return visible; }
    void SetVisible(bool value) { visible = value; }
    void SetShown(bool value) { shown = value; }
    bool IsShown() const { return shown; }
    // Drawn only when both the visible and the shown switches are on.
    bool IsDrawable() const { return visible && shown; }
    bool IsVisible() const { return IsDrawable(); }
    bool IsProp() const { return isProp; }
    void SetIsProp(bool value) { isProp = value; }
    void GetColour(wxColour& out) const { out = colour; }
    wxColour GetColour() const { return colour; }
    void SetColour(const wxColour& value);
    const VECTOR4& GetRGBA() const { return rgba; }
    const wxBitmap& GetMarkerBitmap() const { return markerBitmap; }
    PropBase* GetProp() const { return prop; }
    // Takes ownership; the previous prop is deleted. Passing the current prop does nothing.
    void SetProp(PropBase* newProp);
    // Hands the prop to the caller without deleting it.
    PropBase* DetachProp();

    const std::vector<std::string>& GetGroupNames() const { return groupNames; }
    void AddGroupName(std::string groupName) override;
    void RemoveGroupName(std::string groupName) override;
    // Replaces the list of names (no group is told).
    void SetGroupNames(std::vector<std::string> names) { groupNames = std::move(names); }
    // The new name takes the old one's place in the list (or is added when the old one is missing).
    void RenameGroupName(const std::string& from, const std::string& to) override;
    bool HasGroupName(const std::string& groupName, int* position) const;
    // Adds this performer to the list's group of each of its group names.
    void AddToGroups(Groups& groups);
    bool IsSelected();

    // Copies an ensemble roster entry (not its type or id).
    void SetFromMetadata(const PerformerMetadata& metadata);

    // ---- JSON ----
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const;
    void EmitPositionDataJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const;
    void EmitPositionDataRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
    {
        EmitPositionDataJsonRapid(object, allocator);
    }
    // Reads a performer object and its position-data object into a fresh performer. Throws
    // std::runtime_error for a set object without "moves" (the sets read before it are kept).
    void ImportJsonRapid(const zeq::json::Value& performerObject, const zeq::json::Value& positionData);

    // ---- Per-set data and the state at a count ----
    int GetNumberOfSets() const { return static_cast<int>(sets.size()); }
    PerformerSetData* GetSetData(int set) const;
    PerformerSubsetData* GetSubsetData(int set, int subset, bool orPrevious) const;
    bool HasSubset(int set, int subset, std::int16_t* index = nullptr) const;
    bool IsValidSubset(int set, int subset) const;

    int GetCurrentSet() const { return currentSet; }
    // The block holding the performer's place, set, subset, prop flag and figure instance, which
    // a playback table's step writes through without reading the performer.
    PerformerPlacement* GetPlacement() const { return &placement; }
    // The block holding its current and next event states, which the step writes through.
    PerformerStates* GetStates() const { return &states; }
    int GetCurrentSubset() const { return currentSubset; }
    EventState& GetCurrentState() { return currentState; }
    EventState& GetNextState() { return nextState; }
    // Brings the event states and the figure to the set and count; incremental during playback.
    // Set 0 or below keeps the performer's set, count -1 takes the set list's current count.
    void SetCurrentSetAndCount(int set, int count, bool incremental);
    // The same for a count the set list has worked out.
    void SetCurrentSetAndCount(const DrillCount& at, bool incremental);
    // The count's event state and place in one step: the state as above, then the performer
    // stands at the count of the set, as MoveToCount places it, a performer without a prop on the
    // highest of the props of the given prop performers (placed before it).
    void ApplyDrillCount(const DrillCount& at, bool incremental, std::span<const Performer* const> propPerformers);
    // ApplyDrillCount for each performer of the list in order, props left out with skipProps.
    // While one performer is placed, the memory of the next few is asked for.
    static void ApplyDrillCountToAll(std::span<const std::shared_ptr<Performer>> performers, const DrillCount& at,
                                     bool incremental, std::span<const Performer* const> propPerformers,
                                     bool skipProps = false);
    // The same through the table of the count's set, built once for the list and kept across
    // counts: every state and place as above, read from flat arrays without a look-up per performer.
    static void ApplyDrillCountToAll(PlaybackTable& table, std::span<const std::shared_ptr<Performer>> performers,
                                     const DrillCount& at, bool incremental,
                                     std::span<const Performer* const> propPerformers, bool skipProps = false);
    // For a walk over performers in order that reads each one's state or place at (set, count)
    // and share of the set: asks for the memory of the performers a few places after index.
    // With rebuild the states are rebuilt from the set's starting state (a jump, or a set's first
    // count).
    static void PrefetchAhead(std::span<const std::shared_ptr<Performer>> performers, std::size_t index, int set,
                              int count, float percentOfSet, bool rebuild);
    // How high the carried prop lets a performer stand at the point, from the prop's place and
    // current facing; 0 without a prop.
    float GetStandHeightAt(const VECTOR3& point) const;
    // The highest the props of those carriers let a performer stand at the point; 0 off them.
    static float StandHeightOn(const VECTOR3& point, std::span<const Performer* const> carriers);

    VECTOR3 GetPositionAtCount(int set, int count) const;
    VECTOR3 GetPositionAtSubset(int set, int subset) const;
    bool FindMotionObject(int set, int subset, int* outSet, int* outSubset, int* outIndex = nullptr) const;
    VECTOR3 GetPositionAtSubsetStart(int set, int subset) const;
    VECTOR3 GetPositionAtNextSubset(int set, int subset) const;
    void MoveToCount(int set, int count);
    void MoveToSubsetStart(int set, int subset);
    void MoveToPercent(int set, double fraction);
    // The same, standing on the props of those carriers (in the state they are in now) instead of
    // looking through the whole roster: the playback's step moves every performer this way.
    void MoveToPercent(int set, double fraction, std::span<const Performer* const> propCarriers);

    bool GetNextSubset(int set, int subset, int* outSet, int* outSubset, int* outIndex = nullptr) const;
    bool AdvanceToNextSubset(DrillLocation& location, int* outIndex = nullptr) const;
    bool RetreatToPreviousSubset(DrillLocation& location, int* outIndex = nullptr) const;
    int CountSubsetsBetween(const DrillLocation& from, const DrillLocation& to) const;
    int GetSubsetOrdinal(int set, int subset) const;
    bool GetSetAndSubsetOfOrdinal(int ordinal, int* outSet, int* outSubset) const;
    int GetTotalSubsetCount() const;

    float GetLengthOfPathForSet(int set, int subset) const;
    float GetLengthOfPathForMO(int set, int subset, int count) const;
    float GetPathLengthOfSubsetMO(int set, int subset) const;
    bool IsSubsetHold(int set, int subset) const;
    bool IsStationaryInSubset(int set, int subset) const { return IsSubsetHold(set, subset); }
    float GetStepSizeAtCount(int set, int count) const;
    float GetMaxStepSizeOfSubset(int set, int subset) const;
    float GetMaxStepSize(int set, int subset) const { return GetMaxStepSizeOfSubset(set, subset); }
    float GetDotSheetStepSize(int set, int subset) const;
    float GetStepMultiplier(int set, int subset) const;
    // The walk cycles to blend for the set list's current set and count, and how far.
    float GetBlendRatio(int* outMotionCode) const;

    VECTOR2 GetLabelDirection(int set, int subset) const;
    float GetLabelLength(int set, int subset) const;
    VECTOR2 GetLabelOffset(int set, int subset) const;
    bool SetLabelDirection(const VECTOR2& direction, int set, int subset);
    bool SetLabelLength(float length, int set, int subset);
    bool SetLabel(const VECTOR2& direction, float length, int set, int subset);

    // ---- Editing the per-set data ----
    // Takes ownership of position and deletes it before returning.
    void SetPosition(FieldPosition* newPosition, int set, int subset);
    void SetPositionFromVector(const VECTOR3& point, int set, int subset);
    // The set before the set (which starts at the point) ends there, and is worked out again, as
    // placing the performer at the set's start does.
    void EndSetBeforeAt(const VECTOR3& point, int set);
    void ReconnectPaths(int set);
    void CopyPosition(int fromSet, int fromSubset, int toSet, int toSubset);
    void MirrorPosition(int axis, const VECTOR3& centre, int set, int subset);
    void MoveBy(const VECTOR3& delta, int set, int subset);

    void InsertSet(int set);
    void CopySetStartData(int fromSet, int toSet);
    void ConvertSetToSubset(int set, int lastSubsetOfPrevious);
    void ConvertSubsetToSet(int set, int subset, int count);
    void DeletePosition(int set);
    void DeleteOrphanedSetsAndSubsets();
    void ValidateSet(int set);
    void ShiftSubsetNumbers(int set, int fromSubset, int delta);
    void RecalculatePercents(int set, int totalCounts);

    void InsertSubset(int set, int subset, int count);
    bool DeleteSubset(int set, int subset);
    void MoveSubsetToCount(int set, int subset, int count);
    void SetSubsetStartCount(int set, int subset, int count) { MoveSubsetToCount(set, subset, count); }
    void SetStepMultiplier(int set, int subset, float multiplier);
    // The subset whose motion carries the performer through that subset of the set, the one whose
    // step multiplier GetStepMultiplier reads: the subset itself when the performer has a part of
    // its own in it, else the nearest earlier one it has (a subset made after the performer was
    // placed leaves it walking on). -1 for a set the performer lacks or a set without motion.
    int GetSubsetWalkedIn(int set, int subset) const;
    int GetStartSubholdCounts(int set, int subset) const;
    int GetEndSubholdCounts(int set, int subset) const;
    void SetStartSubholdCounts(int set, int subset, int counts);
    void SetEndSubholdCounts(int set, int subset, int counts);
    bool SubsetHasSubhold(int set, int subset) const;
    void RemoveSubholdsOfSubset(int set, int subset);
    void RemoveSubholds(int set, int counts);

    // The set's motion becomes the list (an empty list changes nothing); a subset of the list keeps
    // its entry, the entries of other subsets go, and a subset new to the set gets a new entry.
    void SetMotionObjects(int set, const std::vector<std::shared_ptr<MotionObject>>& objects);
    void SetMotionObjectForSubset(int set, std::shared_ptr<MotionObject> motionObject, int subset);
    // Puts the object in place of the set's motion object at that index (as FindMotionObject gives
    // it), taking over its subset, counts, share of the set and step multiplier.
    void SetMotionObject(int set, std::shared_ptr<MotionObject> motionObject, int index);
    void SetBezierForSubset(int set, std::shared_ptr<Bezier> path, int subset);

    // Makes the performer stand still from one location to another.
    void Revert(int fromSet, int fromSubset, int toSet, int toSubset, bool wholeRange, bool forward);

    bool SetForm(const std::string& formName);
    void RemoveForm(int set, int subset);
    void RemoveFormWithName(const std::string& formName);
    std::string GetFormName(int set, int subset) const;
    bool IsOnForm(const std::string& formName) const;
    bool HasForm(const std::string& formName) const { return IsOnForm(formName); }
    bool IsInBullPen(std::string& outName) const;

    // ---- Count events ----
    void SetDefaultEventValue(int type);
    void SetAllDefaultEventValues();
    // Takes ownership of event.
    void AddCountEvent(int set, int count, CountEvent* event);
    // The last set whose starting state a propagating event of the type added at (set, count)
    // reaches (set itself when it reaches none after it).
    int GetPropagationEnd(int set, int count, int type) const;
    void AddEquipmentChange(int set, int count, int equipmentId);
    void DeleteCountEvent(int set, int count, int type);
    bool FindPreviousEvent(int type, int set, int count, int* outSet, std::int16_t* outCount) const;
    void RepropagateEvent(int set, int count, int type);
    void ReapplyEventsInRange(int fromSet, int fromCount, int toSet, int toCount);
    void RetallyPerformanceEvents(int fromSet, int fromCount, int toSet, int toCount)
    {
        ReapplyEventsInRange(fromSet, fromCount, toSet, toCount);
    }
    void DeleteEventsInRange(int fromSet, int fromCount, int toSet, int toCount);
    void MoveCountEvent(int type, int toSet, int toCount, int fromSet, int fromCount);
    void RemoveEventsOfType(int type);
    bool GetPerformanceEventTally(int set, int count, PerformanceEventTally& tally);
    void RebuildStartStates(int firstSet, int lastSet);
    void RebuildStartingStates(int firstSet, int lastSet) { RebuildStartStates(firstSet, lastSet); }
    int GetCurrentEventCount() const { return selectedEventCount; }
    void IncrementSelectedEventCount() { ++selectedEventCount; }
    void DecrementSelectedEventCount() { --selectedEventCount; }
    void CollectUniformNames(NameSet& names) const;
    void CollectDrumSetNames(NameSet& names) const;
    void CollectFlagNames(NameSet& names) const;

    // Forgets the walk blend last sent to the figure, so that the next playback sets it again (a
    // blend also replaces the figure's lower-body animation).
    void ResetMotionBlendCache()
    {
        lastMotionCode = 0;
        sentFigure.hasAnimation = false;
    }

    // ---- Drawing and path handles (PerformerDrawing.cpp) ----
    // The field-view drawing (glMode GL_RENDER or GL_SELECT; subset < 0: the current subset).
    void Draw(int glMode, int set, int subset);
    // One playback frame: how far through the set and through the current count.
    void UpdateForPlayback(float setFraction, float countFraction);
    void UpdateLowerBodyAngles(int set, int count, float setFraction, bool holding);
    void DrawFigure(int glMode, int set, int subset, int count, float countFraction);
    void DrawProp(int glMode);
    // The drawing on a device context (print, preview, PDF); memoryDc and renderer may be null.
    void Draw(wxDC& dc, int set, int subset, bool printing, bool pdf, wxMemoryDC* memoryDc,
              wxGraphicsContext* renderer);
    void DrawPropDc(wxDC& dc, int set, int subset, bool printing, bool baseline);
    void DrawLabelDc(wxDC& dc, int set, int subset, double x, double y, bool baseline);
    // The path arriving at / leaving (set, subset), each motion object under its index as pick name.
    void DrawPathInto(int set, int subset, int glMode, bool selected, const VECTOR4* colour);
    void DrawPathOutOf(int set, int subset, int glMode, bool selected, const VECTOR4* colour);
    // A drag on a path handle of the set: names[0] is the motion object's index.
    void MouseInput(int set, int nameCount, const int* names, const VECTOR3& point);
    void SetAnimationTime(float time);
    void SetLastMotionCode(int code) { lastMotionCode = code; }
    // The device-context marker's offset down the page: 16 pixels for pictures over 64 high.
    static int GetMarkerYOffset(int bitmapHeight) { return bitmapHeight > 64 ? 16 : 0; }
    // Whether the motion object of the set holding the count is a hold.
    bool IsHoldingAt(int set, int count) const;

private:
    // What a playback step reads comes first, side by side.
    std::vector<PerformerSetData*> sets;
    // The place, set and subset a playback step writes at every count, and the prop flag and
    // figure instance it reads, lie in a block of their own (a table's step reaches the block
    // without reading the performer); the members below name them.
    PerformerPlacement& placement;
    bool& isProp;
    PropBase* prop;
    FieldPosition& position;
    std::int32_t& currentSet;
    std::int32_t& currentSubset;
    // Where the last count was found, so that the next one is found from there.
    PlaybackCursor cursor;
    std::vector<std::string> groupNames;
    wxString instrument;
    wxString baseUniform;
    wxString modelName;
    std::int32_t& modelInstance;
    std::string tag;
    wxString displayName;
    wxString chair;
    std::int16_t relativeAbility;
    wxString marker;
    bool visible;
    bool shown;
    wxColour colour;
    VECTOR4 rgba;
    wxBitmap markerBitmap;
    std::int32_t drawnSet;
    std::int32_t drawnCount;
    std::int32_t lastMotionCode;
    float lastBlendRatio;
    float lastTwist;
    float upperAngleFrom;
    float upperAngleTo;
    float lowerAngleFrom;
    float lowerAngleTo;
    // Playback reads and writes them at every count; they lie in a block of their own (a table's
    // step reaches it without reading the performer), which the members after it name.
    PerformerStates& states;
    EventState& currentState;
    EventState& nextState;
    // Whether the current and the next state stand on a hold (their lower-body angle then comes
    // from their events rather than the path).
    bool holdingNow = false;
    bool holdingNext = false;
    // Timeline event rectangles selected for this performer.
    int selectedEventCount = 0;
    // What the figure instance was last given, so that a frame sends only what changed; it holds
    // for the (model, instance) it names and is forgotten when the performer's instance differs.
    struct SentFigureState
    {
        wxString model;
        std::int32_t instance = -1;
        int equipment = 0;
        wxString equipmentTexture;
        wxString lowerAnimation;
        bool hasEquipment = false;
        bool hasEquipmentTexture = false;
        bool hasAnimation = false;
    };
    SentFigureState sentFigure;
    // The pose and uniform in force before the last location change (kept to avoid copies).
    CEInstrumentPose previousPose;
    CEUniformChange previousUniform;

    void ChangeModel(const wxString& name);
    // A standstill set inserted in front of set `set` (1 <= set <= number of sets).
    void prv_InsertSetBefore(int set);
    // The drill's start passes from one of the first two sets to the other, when a set is put
    // before set 1 or set 1 is deleted: the events at count 0 and the bull-pen row.
    void prv_MoveDrillStart(int fromSet, int toSet);
    // Moves every event held at (fromSet, fromCount) to (toSet, toCount).
    void prv_MoveEventsAt(int fromSet, int fromCount, int toSet, int toCount);
    // Calls visit for every event of that type in every set.
    void prv_ForEachEventOfType(int type, const std::function<void(const CountEvent&)>& visit) const;
    // Calls apply for every event type held at each count from (fromSet, fromCount) to (toSet, toCount).
    void prv_ForEachEventInRange(int fromSet, int fromCount, int toSet, int toCount,
                                 const std::function<void(int set, int count, int type)>& apply);
    // A standstill set appended at the last set's dot.
    void prv_AppendSet();
    // The point of that set at the share of it (its dot outside 0..1); false for a set it lacks.
    bool prv_PointAtPercent(int set, double fraction, VECTOR3& point);
    void prv_RebuildMarkerBitmap();
    // The set list's counts of the set, or the motion's own total when the set list lacks it.
    int prv_CountsForSet(int set) const;
    void prv_RecalculateSet(int set, int totalCounts);
    // The default event of a type, owned by the caller; null for 1708 without a default profile
    // and for unknown types.
    CountEvent* prv_CreateDefaultEvent(int type) const;
    // One stage of PrefetchAhead for this performer; each stage reads only what earlier ones asked for.
    void prv_PrefetchStep(int stage, int set, int count, float percentOfSet, bool rebuild) const;
    // Applies the counts 0..count of a set's events to a state, delays ignored.
    void prv_ApplyEventsUpTo(const PerformerSetData& data, int count, EventState& state) const;
    // The subset to take for the one found at a count (-1: the set has no motion objects).
    static int prv_FoundSubset(int subset);
    // The current and next states at the count (held: the performer's states), from what was
    // looked up for it (its set and figure instance read from its placement): the set data of the
    // count's set and, when the performer has the next count's set, of that set, each with a copy
    // of its starting state kept elsewhere (null: the set data's own is read); the count objects at
    // the count and at the next count (incremental only); applyBetween(data, after, upTo, state)
    // applies a set's count objects at the counts after..upTo, delays ignored; keptAt(data, count)
    // is a kept copy of the state those give at the count from the set's start (null: none is
    // kept, the objects are applied).
    template <class ApplyBetween, class KeptAt>
    void prv_ApplyCountState(const PerformerPlacement& placed, PerformerStates& held, const DrillCount& at,
                             bool incremental, const PerformerSetData& data,
                             const EventState* keptStart, const PerformerSetData* nextData,
                             const EventState* keptNextStart, CountObject* countEvents, CountObject* nextEvents,
                             const ApplyBetween& applyBetween, const KeptAt& keptAt);
    // ApplyDrillCount for the performer at that place of the table's list, the table of the next
    // count's set beside it (null when the set is not one of the drill's); placed is the
    // performer's placement, as the table holds it.
    void prv_ApplyTableCount(PerformerPlacement& placed, const PlaybackTable::SetTable& table,
                             const PlaybackTable::SetTable* nextTable, std::size_t index, const DrillCount& at, bool incremental,
                             std::span<const Performer* const> propPerformers);
    // Sends pose and uniform changes of the current state to the figure (the performer's
    // instance); stateMayChange false says the current state is the one of the last call.
    void prv_UpdateFigure(int instance, EventState& current, bool incremental, bool stateMayChange);
    // Gives the figure instance the current state's equipment and equipment texture, each only
    // when it differs from what the instance was last given.
    void prv_SendFigureEquipment(FigureServices& figures);
    // The lower-body animation with that fade, only when it differs from the one last sent.
    void prv_SendFigureAnimationLower(FigureServices& figures, float fade);
    void prv_MigrateLegacyGroupNames();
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

BOOST_CLASS_VERSION(Performer, 6)
BOOST_CLASS_EXPORT_KEY2(Performer, "Performer")
// Performers are stored by value; one made for a pointer comes from a damaged file and is noted so
// that a failed read frees it.
ZEQ_ARCHIVE_CREATED_AS(Performer, Performer)
