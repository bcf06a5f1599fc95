/*
 * Builds and tears down a performer, keeps its record (instrument, uniform, model, colour, marker,
 * prop, group names) and gives range-checked access to its per-set data. Several members are
 * references into the placement and state blocks taken in the constructor, so writing one changes
 * the shared block at once. Many setters also refresh what depends on the field: colour and marker
 * rebuild the bitmap, instrument and uniform reset a default event, and a new model swaps the
 * figure instance. Sets are numbered from 1 but stored from 0, so each lookup tests the range
 * before subtracting one.
 */
#include "drill/Performer.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/PerformerDetail.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerMetadata.h"
#include "drill/PerformerSetData.h"
#include "drill/PerformerSubsetData.h"
#include "ensemble/EventState.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/FigureServices.h"
#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "models/props/PropBase.h"
#include "platform/Log.h"

// ---------------------------------------------------------------------------------------------
// Construction

Performer::Performer()
    : placement(*PerformerPlacement::Create()),
      isProp(placement.isProp),
      prop(nullptr),
      position(placement.position),
      currentSet(placement.currentSet),
      currentSubset(placement.currentSubset),
      instrument(),
      baseUniform(pd::kDefaultUniform),
      modelName(wxS("James")),
      modelInstance(placement.modelInstance),
      tag(),
      displayName(),
      chair(wxS("1st")),
      relativeAbility(5),
      marker(pd::kDefaultMarker),
      visible(true),
      shown(true),
      colour(0, 0, 0, 255),
      rgba(0.0f, 0.0f, 0.0f, 1.0f),
      drawnSet(-1),
      drawnCount(-1),
      lastMotionCode(0),
      lastBlendRatio(0.0f),
      lastTwist(0.0f),
      upperAngleFrom(0.0f),
      upperAngleTo(0.0f),
      lowerAngleFrom(0.0f),
      lowerAngleTo(0.0f),
      states(*PerformerStates::Create()),
      currentState(states.current),
      nextState(states.next)
{
    // Only capacity is reserved: a new performer has no sets, so every set number is out of range
    // until one is added.
    sets.reserve(32);
    FigureServices& figures = GetFigureServices();
    // Without a figure instance (no figures yet) there is no figure to reset.
    if (const std::optional<int> instance = figures.NewFigureInstance(modelName))
    {
        modelInstance = *instance;
        figures.SetFigureMotionBlend(0, 0.0f, 0.0f, 0.0f);
        figures.UpdateFigureAnimation(0.0, 15);
    }
    // The bitmap is derived from the marker and the colour, so it can be built only once both are
    // initialised, and again whenever either changes.
    prv_RebuildMarkerBitmap();
}

Performer::~Performer()
{
    // The vector holds plain owning pointers, so clearing it alone would free none of the set
    // data.
    for (PerformerSetData* data : sets)
        delete data;
    sets.clear();
    groupNames.clear();
    delete prop;
    prop = nullptr;
    // The blocks go last: position, isProp, currentSet, currentState and the other reference
    // members name memory inside them and must not be used afterwards.
    PerformerPlacement::Destroy(&placement);
    PerformerStates::Destroy(&states);
}

// ---------------------------------------------------------------------------------------------
// Record

void Performer::prv_RebuildMarkerBitmap()
{
    markerBitmap = GetWindowServices().CreatePerformerMarkerBitmap(marker, colour);
}

void Performer::SetInstrument(const wxString& name)
{
    // The name is stored before the default event is asked for, so whatever that call reads from
    // the performer is already the new instrument.
    instrument = name;
    SetDefaultEventValue(CountEvent::kEquipmentChange);
}

void Performer::SetBaseUniform(const wxString& name)
{
    baseUniform = name;
    SetDefaultEventValue(CountEvent::kUniformChange);
}

void Performer::SetModelName(const wxString& name)
{
    if (name == modelName)
        return;
    // The figure held goes back by its instance, not by looking the performer up: a performer being
    // read has no id yet and is not in the roster.
    if (modelInstance >= 0)
        if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
            roster->ReleaseFigureInstance(modelName, modelInstance);
    // ChangeModel leaves the instance untouched when no figure can be had. Without this reset the
    // performer would go on using the number it has just given back; with it, TakeFigureInstance
    // sees a negative value and can try again later.
    modelInstance = -1;
    ChangeModel(name);
}

bool Performer::TakeFigureInstance()
{
    // The performer's own model name is passed, so ChangeModel's final assignment changes nothing
    // and only the instance can differ.
    if (modelInstance < 0)
        ChangeModel(modelName);
    return modelInstance >= 0;
}

void Performer::ChangeModel(const wxString& name)
{
    if (const std::optional<int> instance = GetFigureServices().NewFigureInstance(name))
        modelInstance = *instance;
    // The name is kept even when no instance was obtained, since a later TakeFigureInstance asks
    // for a figure by it.
    modelName = name;
}

void Performer::SetColour(const wxColour& value)
{
    colour = value;
    // Channels are scaled from 0..255 to 0..1, so a red of 51 becomes 0.2. The fourth component is
    // not written and stays at the 1.0 set in the constructor, whatever alpha the colour carries.
    rgba.v[0] = value.Red() / 255.0f;
    rgba.v[1] = value.Green() / 255.0f;
    rgba.v[2] = value.Blue() / 255.0f;
    prv_RebuildMarkerBitmap();
}

void Performer::SetMarker(const wxString& fileName)
{
    marker = fileName;
    prv_RebuildMarkerBitmap();
}

void Performer::SetProp(PropBase* newProp)
{
    // Without this test, passing the current prop would delete it and then store the dangling
    // pointer.
    if (newProp == prop)
        return;
    delete prop;
    prop = newProp;
    isProp = prop != nullptr;
}

PropBase* Performer::DetachProp()
{
    // Clearing the member is what hands over ownership: neither SetProp nor the destructor can
    // then delete the prop the caller holds.
    PropBase* detached = prop;
    prop = nullptr;
    isProp = false;
    return detached;
}

bool Performer::HasGroupName(const std::string& groupName, int* position) const
{
    for (size_t i = 0; i < groupNames.size(); ++i)
    {
        if (groupNames[i] == groupName)
        {
            // The position is written only on a match, so callers must not rely on it after a
            // false result.
            if (position)
                *position = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void Performer::AddGroupName(std::string groupName)
{
    if (!HasGroupName(groupName, nullptr))
        groupNames.push_back(std::move(groupName));
}

void Performer::RemoveGroupName(std::string groupName)
{
    int position = 0;
    if (HasGroupName(groupName, &position))
        groupNames.erase(groupNames.begin() + position);
}

void Performer::RenameGroupName(const std::string& from, const std::string& to)
{
    // This must come first: with equal names the search for the new name would find the old entry
    // itself, and the name would be erased.
    if (from == to)
        return;
    int position = 0;
    if (!HasGroupName(from, &position))
    {
        AddGroupName(to);
        return;
    }
    // The list never gains a duplicate here. With names a, b, c, renaming a to b drops the first
    // entry and leaves b, c, while renaming a to d gives d, b, c.
    if (HasGroupName(to, nullptr))
        groupNames.erase(groupNames.begin() + position);
    else
        groupNames[static_cast<size_t>(position)] = to;
}

void Performer::AddToGroups(Groups& groups)
{
    // The lock yields null when no shared pointer owns this performer, where shared_from_this
    // would throw; the call then does nothing.
    std::shared_ptr<Performer> self = weak_from_this().lock();
    if (!self)
        return;
    // Adding may change the list of names (the groups keep it in step); walk a copy.
    const std::vector<std::string> names = groupNames;
    for (const std::string& name : names)
        groups.AddPerformerToGroup(self, name);
}

bool Performer::IsSelected()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (!roster)
        return false;
    PerformerGroup* selection = roster->GetSelection(true);
    // Membership is tested by the performer's id, not by its display name.
    return selection && selection->HasMember(GetName());
}

void Performer::SetFromMetadata(const PerformerMetadata& metadata)
{
    displayName = metadata.name;
    tag = zeq::codec::ToNarrow(metadata.tag);
    chair = metadata.chair;
    const wxString base = zeq::misc::FileNameFromStoredPath(metadata.marker);
    // An entry without a marker name keeps the present marker; otherwise a base name such as star
    // becomes star.png.
    if (!base.empty())
        SetMarker(base + wxS(".png"));
    SetInstrument(metadata.instrument);
    SetDefaultEventValue(CountEvent::kMarchingTechnique);
    SetDefaultEventValue(CountEvent::kAngleLowerBody);
}

// ---------------------------------------------------------------------------------------------
// Per-set data

PerformerSetData* Performer::GetSetData(int set) const
{
    // Unlike the other lookups here, a missing set is logged, so use this one where the set is
    // expected to exist.
    if (set < 1 || set > GetNumberOfSets())
    {
        ZLOG_ERROR("Performer::GetSetData", "Performer::GetSetData Performer %s doesn't have set %i",
                   GroupableObject::GetName(), set);
        return nullptr;
    }
    return sets[static_cast<size_t>(set - 1)];
}

PerformerSubsetData* Performer::GetSubsetData(int set, int subset, bool orPrevious) const
{
    if (set < 1 || set > GetNumberOfSets())
        return nullptr;
    return sets[static_cast<size_t>(set - 1)]->GetSubsetData(subset, orPrevious);
}

bool Performer::HasSubset(int set, int subset, std::int16_t* index) const
{
    if (set < 1 || set > GetNumberOfSets())
        return false;
    int i = 0;
    const bool found = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->FindSubset(subset, &i);
    // The index is left as it was when the subset is not found.
    if (found && index)
        *index = static_cast<std::int16_t>(i);
    return found;
}

bool Performer::IsValidSubset(int set, int subset) const
{
    if (set < 1 || subset < 0 || set > GetNumberOfSets())
        return false;
    // This checks a range, not an entry: subset 0 and any number up to the last one pass, even
    // where HasSubset finds no motion object for that number.
    return subset <= sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetLastSubset(nullptr);
}

int Performer::prv_CountsForSet(int set) const
{
    const int counts = DrillSetListSingleton::Instance()->GetCountsForSet(set);
    // Zero counts as an answer; only a negative result falls through to the motion's own total,
    // and then to the default for a set the performer lacks too.
    if (counts >= 0)
        return counts;
    if (set >= 1 && set <= GetNumberOfSets())
        return sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetTotalCounts();
    return pd::kCountsOfNewSet;
}

void Performer::prv_RecalculateSet(int set, int totalCounts)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    MotionControl* motion = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    // The shares of the set are worked out last, from the motion as RecalculateAll leaves it.
    motion->RecalculateAll();
    motion->CalculatePercentOfSet(totalCounts);
}

void Performer::RecalculatePercents(int set, int totalCounts)
{
    prv_RecalculateSet(set, totalCounts);
}
