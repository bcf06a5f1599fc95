#include "platform/Archive.h"

#include "drill/Performer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "drill/DrillLocation.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerMetadata.h"
#include "drill/PerformerSetData.h"
#include "drill/PerformerSubsetData.h"
#include "drill/Subset.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountObject.h"
#include "ensemble/EventState.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "foundation/Bezier.h"
#include "ensemble/PerformanceEventTally.h"
#include "foundation/FigureServices.h"
#include "foundation/GlobalSettings.h"
#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "models/props/Prop.h"
#include "models/props/PropMulti.h"
#include "platform/ArchiveKit.h"
#include "platform/Log.h"

BOOST_CLASS_EXPORT_IMPLEMENT(Performer)

namespace zeq::performer_detail
{
constexpr int kCountsOfNewSet = 8;
// The most sets a stored performer may claim; a larger count is damaged input.
constexpr int kMaxStoredSets = 10000;
constexpr const char* kDefaultUniform = "Tremolan";
constexpr const char* kDefaultMarker = "X3.png";
constexpr const char* kBullPenPrefix = "BullPen ";

// The marker's file name without its extension, as the performer object writes it.
wxString MarkerStem(const wxString& marker)
{
    const wxString base = zeq::misc::FileNameFromStoredPath(marker);
    const size_t dot = base.find_last_of('.');
    return dot == wxString::npos || dot == 0 ? base : base.substr(0, dot);
}

// A colour component 0..1 as a byte, the product truncated toward zero and kept within 0..255.
unsigned char ColourByte(const zeq::json::Value& value)
{
    const double product = std::trunc(zeq::json::NumberOrZero(value) * 255.0);
    if (!(product > 0.0))
        return 0;
    return product >= 255.0 ? 255 : static_cast<unsigned char>(product);
}

bool IsDefaultEventType(int type)
{
    switch (type)
    {
    case CountEvent::kAngleUpperBody:
    case CountEvent::kAngleLowerBody:
    case CountEvent::kEquipmentChange:
    case CountEvent::kAnimation:
    case CountEvent::kInstrumentPose:
    case CountEvent::kMarchingTechnique:
    case CountEvent::kUniformChange:
    case CountEvent::kEquipmentTexture:
        return true;
    default:
        return false;
    }
}
} // namespace zeq::performer_detail

namespace pd = zeq::performer_detail;

// ---------------------------------------------------------------------------------------------
// Construction

Performer::Performer()
    : instrument(),
      baseUniform(pd::kDefaultUniform),
      modelName(wxS("James")),
      modelInstance(-1),
      tag(),
      displayName(),
      chair(wxS("1st")),
      relativeAbility(5),
      marker(pd::kDefaultMarker),
      visible(true),
      shown(true),
      colour(0, 0, 0, 255),
      rgba(0.0f, 0.0f, 0.0f, 1.0f),
      isProp(false),
      prop(nullptr),
      position(),
      currentSet(1),
      currentSubset(0),
      drawnSet(-1),
      drawnCount(-1),
      lastMotionCode(0),
      lastBlendRatio(0.0f),
      lastTwist(0.0f),
      upperAngleFrom(0.0f),
      upperAngleTo(0.0f),
      lowerAngleFrom(0.0f),
      lowerAngleTo(0.0f),
      currentState(std::make_unique<EventState>()),
      nextState(std::make_unique<EventState>())
{
    sets.reserve(32);
    FigureServices& figures = GetFigureServices();
    if (const std::optional<int> instance = figures.NewFigureInstance(modelName))
    {
        modelInstance = *instance;
        figures.SetFigureMotionBlend(0, 0.0f, 0.0f, 0.0f);
    }
    figures.UpdateFigureAnimation(0.0, 15);
    prv_RebuildMarkerBitmap();
}

Performer::~Performer()
{
    for (PerformerSetData* data : sets)
        delete data;
    sets.clear();
    groupNames.clear();
    delete prop;
    prop = nullptr;
    currentState.reset();
    nextState.reset();
}

// ---------------------------------------------------------------------------------------------
// Record

void Performer::prv_RebuildMarkerBitmap()
{
    markerBitmap = GetWindowServices().CreatePerformerMarkerBitmap(marker, colour);
}

void Performer::SetInstrument(const wxString& name)
{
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
    if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
        roster->DeleteCallyModel(wxString::FromUTF8(GetName()));
    ChangeModel(name);
}

void Performer::ChangeModel(const wxString& name)
{
    if (const std::optional<int> instance = GetFigureServices().NewFigureInstance(name))
        modelInstance = *instance;
    modelName = name;
}

void Performer::SetColour(const wxColour& value)
{
    colour = value;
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
    if (newProp == prop)
        return;
    delete prop;
    prop = newProp;
    isProp = prop != nullptr;
}

PropBase* Performer::DetachProp()
{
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

void Performer::AddToGroups(Groups& groups)
{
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
    return selection && selection->HasMember(GetName());
}

void Performer::SetFromMetadata(const PerformerMetadata& metadata)
{
    displayName = metadata.name;
    tag = zeq::codec::ToNarrow(metadata.tag);
    chair = metadata.chair;
    const wxString base = zeq::misc::FileNameFromStoredPath(metadata.marker);
    if (!base.empty())
        SetMarker(base + wxS(".png"));
    SetInstrument(metadata.instrument);
    SetDefaultEventValue(CountEvent::kMarchingTechnique);
    SetDefaultEventValue(CountEvent::kAngleLowerBody);
}

// ---------------------------------------------------------------------------------------------
// JSON

void Performer::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    std::string type;
    if (isProp)
        type = "prop";
    else if (modelName == wxS("James"))
        type = "musician";
    else if (modelName == wxS("Sally"))
        type = "guard";
    zeq::json::AddBytes(object, "type", type, allocator);
    zeq::json::AddBytes(object, "id", GroupableObject::GetName(), allocator);
    zeq::json::AddText(object, "name", displayName, allocator);
    zeq::json::AddBytes(object, "tag", tag, allocator);
    zeq::json::AddText(object, "instrument", instrument, allocator);
    zeq::json::AddText(object, "chair", chair, allocator);
    zeq::json::AddText(object, "marker", pd::MarkerStem(marker), allocator);
    object.AddMember("visible", visible, allocator);

    zeq::json::Value color(rapidjson::kArrayType);
    for (int i = 0; i < 4; ++i)
        color.PushBack(static_cast<double>(rgba.v[i]), allocator);
    object.AddMember("color", color, allocator);

    object.AddMember("groups", zeq::json::StringsValue(groupNames, allocator), allocator);
    object.AddMember("relativeAbility", static_cast<int>(relativeAbility), allocator);

    zeq::json::Value own(rapidjson::kObjectType);
    zeq::json::AddText(own, "baseUniform", baseUniform, allocator);
    object.AddMember("tremolan", own, allocator);

    if (isProp && prop)
        prop->EmitJsonRapid(object, allocator);
}

void Performer::EmitPositionDataJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    zeq::json::AddBytes(object, "performerId", GroupableObject::GetName(), allocator);
    zeq::json::Value array(rapidjson::kArrayType);
    for (size_t i = 0; i < sets.size(); ++i)
        sets[i]->EmitJsonRapid(array, static_cast<int>(i), allocator);
    object.AddMember("sets", array, allocator);
}

void Performer::ImportJsonRapid(const zeq::json::Value& p, const zeq::json::Value& q)
{
    static const zeq::json::Value emptyObject(rapidjson::kObjectType);
    const zeq::json::Value& object = p.IsObject() ? p : emptyObject;

    if (q.IsObject())
    {
        const auto it = q.FindMember("sets");
        if (it != q.MemberEnd() && it->value.IsArray())
        {
            for (const auto& element : it->value.GetArray())
            {
                if (!element.IsObject())
                    continue;
                auto data = std::make_unique<PerformerSetData>(DrillSetListSingleton::Instance()->GetSetListQuery());
                data->ImportJsonRapid(element);
                sets.push_back(data.release());
            }
        }
    }

    std::string bytes;
    wxString text;
    if (zeq::json::ReadBytes(object, "id", bytes))
        SetName(bytes);
    if (zeq::json::ReadText(object, "name", text))
        displayName = text;
    if (zeq::json::ReadBytes(object, "tag", bytes))
        tag = bytes;
    if (zeq::json::ReadText(object, "instrument", text))
        SetInstrument(text);
    if (zeq::json::ReadText(object, "chair", text))
        SetChair(text);
    if (zeq::json::ReadText(object, "marker", text))
    {
        const wxString base = zeq::misc::FileNameFromStoredPath(text);
        if (base.empty())
            ZLOG_WARNING("Performer::ImportJsonRapid", "Performer::ImportJsonRapid: marker '%s' ignored", text);
        else
            SetMarker(base + wxS(".png"));
    }

    auto it = object.FindMember("visible");
    visible = (it != object.MemberEnd() && it->value.IsBool()) ? it->value.GetBool() : true;

    it = object.FindMember("color");
    if (it != object.MemberEnd() && it->value.IsArray() && it->value.Size() > 3)
    {
        const auto& c = it->value;
        SetColour(wxColour(pd::ColourByte(c[0]), pd::ColourByte(c[1]), pd::ColourByte(c[2]), pd::ColourByte(c[3])));
    }

    groupNames.clear();
    it = object.FindMember("groups");
    if (it != object.MemberEnd() && it->value.IsArray())
        groupNames = zeq::json::StringsOf(it->value);

    it = object.FindMember("relativeAbility");
    relativeAbility = 5;
    if (it != object.MemberEnd() && it->value.IsNumber())
    {
        const double value = std::trunc(static_cast<double>(static_cast<float>(it->value.GetDouble())));
        if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())
            relativeAbility = static_cast<std::int16_t>(value);
    }

    wxString uniform = pd::kDefaultUniform;
    it = object.FindMember("tremolan");
    if (it != object.MemberEnd() && it->value.IsObject())
        zeq::json::ReadText(it->value, "baseUniform", uniform);
    SetBaseUniform(uniform);

    if (zeq::json::ReadBytes(object, "type", bytes))
    {
        if (bytes == "prop")
            isProp = true;
        else if (bytes == "musician")
            SetModelName(wxS("James"));
        else if (bytes == "guard")
            SetModelName(wxS("Sally"));
    }

    it = object.FindMember("props");
    if (isProp && it != object.MemberEnd() && it->value.IsArray())
    {
        const auto& props = it->value;
        PropBase* newProp = nullptr;
        if (props.Size() >= 2)
        {
            auto multi = std::make_unique<PropMulti>();
            multi->ImportJsonRapid(props);
            newProp = multi.release();
        }
        else
        {
            auto single = std::make_unique<Prop>();
            if (props.Size() == 1 && props[0].IsObject())
                single->ImportJsonRapid(props[0]);
            newProp = single.release();
        }
        SetProp(newProp);
    }
}

// ---------------------------------------------------------------------------------------------
// Per-set data

PerformerSetData* Performer::GetSetData(int set) const
{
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
    if (found && index)
        *index = static_cast<std::int16_t>(i);
    return found;
}

bool Performer::IsValidSubset(int set, int subset) const
{
    if (set < 1 || subset < 0 || set > GetNumberOfSets())
        return false;
    return subset <= sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetLastSubset(nullptr);
}

int Performer::prv_CountsForSet(int set) const
{
    const int counts = DrillSetListSingleton::Instance()->GetCountsForSet(set);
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
    motion->RecalculateAll();
    motion->CalculatePercentOfSet(totalCounts);
}

void Performer::RecalculatePercents(int set, int totalCounts)
{
    prv_RecalculateSet(set, totalCounts);
}

// ---------------------------------------------------------------------------------------------
// State at a count

void Performer::prv_ApplyEventsUpTo(const PerformerSetData& data, int count, EventState& state) const
{
    CountControl& events = const_cast<PerformerSetData&>(data).GetMotionControl()->GetCountControl();
    const int last = std::min(count, events.GetLastCount());
    for (int c = 0; c <= last; ++c)
        events.GetCurrentStatus(c, state, false, 0);
}

void Performer::SetCurrentSetAndCount(int set, int count, bool incremental)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (set > 0)
        currentSet = set;
    if (count == -1)
        count = setList->GetCurrentCount();
    if (currentSet < 1 || currentSet > GetNumberOfSets())
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(currentSet - 1)];
    MotionControl* motion = data.GetMotionControl();

    const int index = motion->GetIndexAtCount(count, nullptr);
    if (index < 0)
    {
        ZLOG_ERROR("Performer::SetCurrentSetAndCount", "Performer::SetCurrentSetAndCount: MO out of range: loc=%d", index);
        currentSubset = 0;
    }
    else
        currentSubset = motion->GetMotionObjects()[static_cast<size_t>(index)]->GetSubset();

    previousPose = *currentState->GetInstrumentPose();
    previousUniform = *currentState->GetUniformChange();

    const int nextSetNumber = setList->GetNextSet();
    const int nextCount = setList->GetNextCount();
    PerformerSetData* next =
        (nextSetNumber >= 1 && nextSetNumber <= GetNumberOfSets()) ? sets[static_cast<size_t>(nextSetNumber - 1)] : nullptr;

    if (incremental)
    {
        if (count == 0)
        {
            *currentState = data.GetStartState();
            *nextState = data.GetStartState();
        }
        if (next && nextSetNumber != currentSet)
            *nextState = next->GetStartState();
        // Most counts hold no events: the tempo is looked up only for those that do.
        CountControl& events = motion->GetCountControl();
        if (events.GetCountObject(count))
            events.GetCurrentStatus(count, *currentState, true, prv_MsPerCount(currentSet));
        if (next)
        {
            CountControl& nextEvents = next->GetMotionControl()->GetCountControl();
            if (nextEvents.GetCountObject(nextCount))
                nextEvents.GetCurrentStatus(nextCount, *nextState, true, prv_MsPerCount(nextSetNumber));
        }
    }
    else
    {
        *currentState = data.GetStartState();
        *nextState = next ? next->GetStartState() : data.GetStartState();
        prv_ApplyEventsUpTo(data, count, *currentState);
        if (next)
            prv_ApplyEventsUpTo(*next, nextCount, *nextState);
    }
    prv_UpdateFigure(incremental);
}

std::int64_t Performer::prv_MsPerCount(int set) const
{
    const float tempo = DrillSetListSingleton::Instance()->GetTempoForSet(set);
    return tempo > 0.0f ? static_cast<std::int64_t>(60000.0f / tempo) : 0;
}

void Performer::prv_UpdateFigure(bool incremental)
{
    FigureServices& figures = GetFigureServices();
    figures.SetCurrentFigure(modelName, modelInstance);
    if (!figures.HasFigures())
        return;

    CEInstrumentPose* pose = currentState->GetInstrumentPose();
    if (!(*pose == previousPose) || modelName == wxS("Sally"))
    {
        if (pose->GetPoseType() != CEInstrumentPose::kPoseOther)
            figures.SetFigureEquipmentPose(pose->GetPoseType(), 0.0f);
        else if (incremental || pose->GetPropagate())
            figures.SetFigureEquipmentAction(pose->GetAnimationName(), 0.0f);
        // A pose that does not propagate acts once.
        if (!pose->GetPropagate())
            *pose = previousPose;
    }
    const CEUniformChange* uniform = currentState->GetUniformChange();
    if (!(*uniform == previousUniform))
        figures.SetFigureUniform(modelName, modelInstance, wxString::FromUTF8(uniform->GetUniform()));
}

VECTOR3 Performer::GetPositionAtCount(int set, int count) const
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const int counts = setList->GetCountsForSet(set);
    if (set < 1 || set > GetNumberOfSets())
    {
        const int current = setList->GetCurrentSet();
        if (current >= 1 && current <= GetNumberOfSets())
            return const_cast<FieldPosition&>(sets[static_cast<size_t>(current - 1)]->GetDot()).GetVector();
        return const_cast<FieldPosition&>(position).GetVector();
    }
    const PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    if (count < 0 || count >= counts)
        return const_cast<FieldPosition&>(data.GetDot()).GetVector();
    VECTOR3 point;
    data.GetMotionControl()->GetPointAtPercent(point, static_cast<float>(count) / static_cast<float>(counts));
    return point;
}

VECTOR3 Performer::GetPositionAtSubset(int set, int subset) const
{
    if (set < 1 || set > GetNumberOfSets())
        return VECTOR3();
    const PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    if (subset == 0 || !IsValidSubset(set, subset))
        return const_cast<FieldPosition&>(data.GetDot()).GetVector();
    VECTOR3 point;
    data.GetMotionControl()->GetSubsetStartPosition(point, subset);
    return point;
}

bool Performer::FindMotionObject(int set, int subset, int* outSet, int* outSubset, int* outIndex) const
{
    int foundSet = 1;
    int foundSubset = 0;
    int foundIndex = 0;
    bool found = false;
    if (HasSubset(set, subset))
    {
        int index = 0;
        const int previous = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetPreviousSubset(subset, &index);
        if (previous >= 0)
        {
            foundSet = set;
            foundSubset = previous;
            foundIndex = index;
            found = true;
        }
        else if (set > 1)
        {
            foundSet = set - 1;
            foundSubset = sets[static_cast<size_t>(set - 2)]->GetMotionControl()->GetLastSubset(&index);
            foundIndex = index;
            found = true;
        }
    }
    if (outSet)
        *outSet = foundSet;
    if (outSubset)
        *outSubset = foundSubset;
    if (outIndex)
        *outIndex = foundIndex;
    return found;
}

VECTOR3 Performer::GetPositionAtSubsetStart(int set, int subset) const
{
    int s = 1;
    int ss = 0;
    FindMotionObject(set, subset, &s, &ss);
    return GetPositionAtSubset(s, ss);
}

VECTOR3 Performer::GetPositionAtNextSubset(int set, int subset) const
{
    int s = set;
    int ss = 0;
    GetNextSubset(set, subset, &s, &ss);
    return GetPositionAtSubset(s, ss);
}

void Performer::MoveToCount(int set, int count)
{
    VECTOR3 point = GetPositionAtCount(set, count);
    if (!isProp)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        point.v[2] = roster ? roster->GetStandingHeightAt(point) : 0.0f;
    }
    position.SetVector(point);
}

void Performer::MoveToSubsetStart(int set, int subset)
{
    if (!IsValidSubset(set, subset))
        return;
    VECTOR3 point;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetSubsetStartPosition(point, subset);
    if (!isProp)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        point.v[2] = roster ? roster->GetStandingHeightAt(point) : 0.0f;
    }
    position.SetVector(point);
}

void Performer::MoveToPercent(int set, double fraction)
{
    if (set < 1 || GetNumberOfSets() < set)
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    VECTOR3 point;
    if (fraction >= 0.0 && fraction <= 1.0)
        data.GetMotionControl()->GetPointAtPercent(point, static_cast<float>(fraction));
    else
        point = data.GetDot().GetVector();
    if (!isProp)
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        point.v[2] = roster ? roster->GetStandingHeightAt(point) : 0.0f;
    }
    position.SetVector(point);
}

bool Performer::GetNextSubset(int set, int subset, int* outSet, int* outSubset, int* outIndex) const
{
    const int n = GetNumberOfSets();
    if (set < 1 || set > n)
    {
        ZLOG_ERROR("Performer::GetNextSubset", "Performer::GetNextSubset performer %s doesn't have set! (%i)",
                   GroupableObject::GetName(), set);
        if (outSet)
            *outSet = n;
        if (outSubset)
            *outSubset = 0;
        return false;
    }
    if (subset < 0)
    {
        ZLOG_ERROR("Performer::GetNextSubset", "Performer::GetNextSubset performer %s subset < 0 (%i)",
                   GroupableObject::GetName(), subset);
        subset = 0;
    }
    while (subset > 0 && !HasSubset(set, subset))
    {
        ZLOG_WARNING("Performer::GetNextSubset", "Performer::GetNextSubset performer %s doesn't have subset! (%i, %i)",
                     GroupableObject::GetName(), set, subset);
        --subset;
    }
    int index = 0;
    const int next = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetNextSubset(subset, &index);
    if (next >= 0)
    {
        if (outSet)
            *outSet = set;
        if (outSubset)
            *outSubset = next;
        if (outIndex)
            *outIndex = index;
        return true;
    }
    if (outSubset)
        *outSubset = 0;
    if (outIndex)
        *outIndex = 0;
    if (set == n)
    {
        if (outSet)
            *outSet = set;
        return false;
    }
    if (outSet)
        *outSet = set + 1;
    return true;
}

bool Performer::AdvanceToNextSubset(DrillLocation& location, int* outIndex) const
{
    int s = location.GetSet();
    int ss = 0;
    const bool moved = GetNextSubset(location.GetSet(), location.GetSubset(), &s, &ss, outIndex);
    location.SetSet(s);
    location.SetSubset(ss);
    location.SetCount(DrillSetListSingleton::Instance()->GetSetCountForSubset(s, ss, 0));
    return moved;
}

bool Performer::RetreatToPreviousSubset(DrillLocation& location, int* outIndex) const
{
    int s = 1;
    int ss = 0;
    const bool moved = FindMotionObject(location.GetSet(), location.GetSubset(), &s, &ss, outIndex);
    location.SetSet(s);
    location.SetSubset(ss);
    location.SetCount(DrillSetListSingleton::Instance()->GetSetCountForSubset(s, ss, 0));
    return moved;
}

int Performer::CountSubsetsBetween(const DrillLocation& from, const DrillLocation& to) const
{
    int result = 1;
    DrillLocation location = from;
    // Each step reaches a later subset of the performer, so this many steps reach its last one.
    const int limit = GetTotalSubsetCount() + GetNumberOfSets() + 1;
    while (location < to && result <= limit)
    {
        // The last subset of the last set has nothing after it: the count ends there.
        if (!AdvanceToNextSubset(location))
            break;
        ++result;
    }
    return result;
}

int Performer::GetSubsetOrdinal(int set, int subset) const
{
    int ordinal = 0;
    for (int s = 1; s < set && s <= GetNumberOfSets(); ++s)
        ordinal += sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetSubsetCount();
    std::int16_t index = 0;
    if (HasSubset(set, subset, &index))
        ordinal += index + 1;
    return ordinal;
}

bool Performer::GetSetAndSubsetOfOrdinal(int ordinal, int* outSet, int* outSubset) const
{
    int total = 0;
    for (int s = 1; s <= GetNumberOfSets(); ++s)
    {
        const MotionControl* motion = sets[static_cast<size_t>(s - 1)]->GetMotionControl();
        const int count = motion->GetSubsetCount();
        if (total + count >= ordinal)
        {
            const int index = ordinal - total - 1;
            const auto& objects = motion->GetMotionObjects();
            if (index >= 0 && index < static_cast<int>(objects.size()))
            {
                if (outSet)
                    *outSet = s;
                if (outSubset)
                    *outSubset = objects[static_cast<size_t>(index)]->GetSubset();
                return true;
            }
        }
        total += count;
    }
    if (outSet)
        *outSet = GetNumberOfSets();
    if (outSubset)
        *outSubset = 0;
    return false;
}

int Performer::GetTotalSubsetCount() const
{
    const int n = GetNumberOfSets();
    if (n <= 1)
        return 0;
    int total = 1;
    for (int s = 1; s < n; ++s)
        total += sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetSubsetCount();
    return total;
}

// ---------------------------------------------------------------------------------------------
// Path lengths and steps

float Performer::GetLengthOfPathForSet(int set, int subset) const
{
    if (set == -1)
    {
        set = currentSet;
        subset = currentSubset;
    }
    if (!HasSubset(set, subset))
    {
        ZLOG_ERROR("Performer::GetLengthOfPathForSet", "Performer::GetLengthOfPathforSet: Subset (%d, %d) does not exist.",
                   set, subset);
        return 0.0f;
    }
    return sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetLengthOfSubset(subset);
}

float Performer::GetLengthOfPathForMO(int set, int subset, int count) const
{
    if (set == -1)
    {
        set = currentSet;
        count = 0;
    }
    if (subset == -1)
    {
        subset = currentSubset;
        count = 0;
    }
    if (!HasSubset(set, subset))
    {
        ZLOG_ERROR("Performer::GetLengthOfPathForMO", "Performer::GetLengthOfPathforMO: Subset (%d, %d) does not exist.",
                   set, subset);
        return 0.0f;
    }
    const MotionControl* motion = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    const int index = motion->GetIndexAtCount(count, nullptr);
    return index < 0 ? 0.0f : motion->GetMotionObjects()[static_cast<size_t>(index)]->GetLength();
}

float Performer::GetPathLengthOfSubsetMO(int set, int subset) const
{
    int s = 1;
    int ss = 0;
    int index = 0;
    FindMotionObject(set, subset, &s, &ss, &index);
    if (s < 1 || s > GetNumberOfSets())
        return 0.0f;
    const auto& objects = sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetMotionObjects();
    return index >= 0 && index < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(index)]->GetLength() : 0.0f;
}

bool Performer::IsSubsetHold(int set, int subset) const
{
    if (set < 1 || set > GetNumberOfSets())
        return true;
    return sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetLengthOfSubset(subset) == 0.0f;
}

float Performer::GetStepSizeAtCount(int set, int count) const
{
    if (set < 1 || set > GetNumberOfSets())
        return 0.0f;
    return sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetStepSizeAtCount(count);
}

float Performer::GetMaxStepSizeOfSubset(int set, int subset) const
{
    if (set < 1 || set > GetNumberOfSets())
        return 0.0f;
    return sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetMaxStepSizeOfSubset(subset);
}

float Performer::GetDotSheetStepSize(int set, int subset) const
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const float step = GetStepSizeAtCount(set, setList->GetSetCountForSubset(set, subset, 0));
    GlobalSettings* settings = GlobalSettings::Instance();
    if (!settings || !settings->GetMergeSubsetHalts())
        return step;
    float largest = step;
    int s = set;
    int ss = subset;
    const int limit = setList->GetTotalNumberOfSubsets() + 1;
    for (int steps = 0; steps < limit && s < setList->GetNumberOfSets(); ++steps)
    {
        int nextSet = s;
        int nextSubset = ss;
        setList->GetNextSubset(s, ss, &nextSet, &nextSubset);
        if (nextSet == s && nextSubset == ss)
            break;
        Subset* next = setList->GetSubset(nextSet, nextSubset);
        if (!next || !next->IsHalt())
            break;
        largest = std::max(largest, GetStepSizeAtCount(nextSet, setList->GetSetCountForSubset(nextSet, nextSubset, 0)));
        s = nextSet;
        ss = nextSubset;
    }
    return largest;
}

float Performer::GetStepMultiplier(int set, int subset) const
{
    const PerformerSetData* data = GetSetData(set);
    if (!data)
        return 1.0f;
    return data->GetMotionControl()->GetStepMultiplierOfSubset(subset);
}

float Performer::GetBlendRatio(int* outMotionCode) const
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    const int set = setList->GetCurrentSet();
    const int count = setList->GetCurrentCount();
    if (set < 1 || set > GetNumberOfSets())
    {
        ZLOG_ERROR("Performer::GetBlendRatio", "Performer::GetBlendRatio PerformerSetData does not exist for set %i", set);
        if (outMotionCode)
            *outMotionCode = 1610;
        return 0.0f;
    }
    const float step = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetStepSizeAtCount(count);
    int code = 1610;
    float ratio = 0.0f;
    if (step <= 0.046875f)
    {
        code = 1610;
        ratio = step / 0.046875f;
    }
    else if (step <= 0.25f)
    {
        code = 1611;
        ratio = (step - 0.046875f) / 0.203125f;
    }
    else
    {
        code = 1612;
        ratio = (step - 0.25f) / 0.125f;
    }
    if (ratio > 1.0f)
        ratio = 1.0f;
    if (outMotionCode)
        *outMotionCode = code;
    return ratio;
}

// ---------------------------------------------------------------------------------------------
// Labels

VECTOR2 Performer::GetLabelDirection(int set, int subset) const
{
    if (!HasSubset(set, 0))
        return VECTOR2(0.0f, 1.0f);
    return sets[static_cast<size_t>(set - 1)]->GetLabelDirection(subset);
}

float Performer::GetLabelLength(int set, int subset) const
{
    if (!HasSubset(set, 0))
        return 40.0f;
    return sets[static_cast<size_t>(set - 1)]->GetLabelLength(subset);
}

VECTOR2 Performer::GetLabelOffset(int set, int subset) const
{
    if (!HasSubset(set, 0))
        return VECTOR2(0.0f, 1.0f);
    return sets[static_cast<size_t>(set - 1)]->GetLabelOffset(subset);
}

bool Performer::SetLabelDirection(const VECTOR2& direction, int set, int subset)
{
    if (!HasSubset(set, subset))
        return false;
    return sets[static_cast<size_t>(set - 1)]->SetLabelDirection(direction, subset) != nullptr;
}

bool Performer::SetLabelLength(float length, int set, int subset)
{
    if (!HasSubset(set, subset))
        return false;
    return sets[static_cast<size_t>(set - 1)]->SetLabelLength(length, subset) != nullptr;
}

bool Performer::SetLabel(const VECTOR2& direction, float length, int set, int subset)
{
    if (!HasSubset(set, subset))
        return false;
    return sets[static_cast<size_t>(set - 1)]->SetLabel(direction, length, subset) != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Placing

void Performer::SetPosition(FieldPosition* newPosition, int set, int subset)
{
    std::unique_ptr<FieldPosition> owned(newPosition);
    if (!owned)
        return;
    const VECTOR3 p = owned->GetVector();
    const int n = GetNumberOfSets();
    SetListQuery* query = DrillSetListSingleton::Instance()->GetSetListQuery();

    if (n == 0 && set == 1)
    {
        auto data = std::make_unique<PerformerSetData>(query);
        VECTOR3 dot = p;
        data->GetDot().SetVector(dot);
        // A last set holds at its own dot.
        data->GetMotionControl()->SetStartPosition(p);
        data->GetMotionControl()->SetEndPosition(p);
        data->GetMotionControl()->RecalculateAll();
        data->GetMotionControl()->CalculatePercentOfSet(pd::kCountsOfNewSet);
        sets.push_back(data.release());
        return;
    }
    if (set == n + 1)
    {
        auto data = std::make_unique<PerformerSetData>(query);
        VECTOR3 dot = p;
        data->GetDot().SetVector(dot);
        data->GetMotionControl()->SetStartPosition(p);
        data->GetMotionControl()->SetEndPosition(p);
        data->GetMotionControl()->RecalculateAll();
        PerformerSubsetData* entry = data->InsertSubset(subset);
        entry->SetSubset(subset);
        entry->SetLabel(GetLabelDirection(set - 1, 0), GetLabelLength(set - 1, 0));
        sets.push_back(data.release());
        ReconnectPaths(set - 1);
        // The motion of the set before ends at this set's dot.
        sets[static_cast<size_t>(set - 2)]->GetMotionControl()->SetEndPosition(p);
        prv_RecalculateSet(set - 1, prv_CountsForSet(set - 1));
        return;
    }
    if (!IsValidSubset(set, subset))
    {
        ZLOG_DEBUG("Performer::SetPosition", "in Performer::SetPosition .. set/subset doesn't exist!! Skipping.. set(%i, %i)",
                   set, subset);
        return;
    }
    MotionControl* motion = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    if (subset > 0)
    {
        if (motion->FindSubset(subset, nullptr))
        {
            motion->SetSubsetStartPosition(subset, p);
            motion->RecalculateAll();
        }
        return;
    }
    VECTOR3 dot = p;
    sets[static_cast<size_t>(set - 1)]->GetDot().SetVector(dot);
    if (set > 1)
    {
        sets[static_cast<size_t>(set - 2)]->GetMotionControl()->SetEndPosition(p);
        prv_RecalculateSet(set - 1, prv_CountsForSet(set - 1));
    }
    motion->SetStartPosition(p);
    if (set == n)
        motion->SetEndPosition(p);
    prv_RecalculateSet(set, prv_CountsForSet(set));
}

void Performer::SetPositionFromVector(const VECTOR3& point, int set, int subset)
{
    auto* wrapped = new FieldPosition();
    VECTOR3 copy = point;
    wrapped->SetVector(copy);
    SetPosition(wrapped, set, subset);
}

void Performer::ReconnectPaths(int set)
{
    const int n = GetNumberOfSets();
    if (set < 1 || set > n)
        return;
    const VECTOR3 dot = GetPositionAtSubset(set, 0);
    MotionControl* motion = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    if (set == n)
        motion->SetEndPosition(dot);
    else
    {
        motion->SetStartPosition(dot);
        prv_RecalculateSet(set, prv_CountsForSet(set));
    }
    if (set > 1)
    {
        sets[static_cast<size_t>(set - 2)]->GetMotionControl()->SetEndPosition(dot);
        prv_RecalculateSet(set - 1, prv_CountsForSet(set - 1));
    }
}

void Performer::CopyPosition(int fromSet, int fromSubset, int toSet, int toSubset)
{
    const VECTOR3 point = GetPositionAtSubset(fromSet, fromSubset);
    const VECTOR2 direction = GetLabelDirection(fromSet, 0);
    const float length = GetLabelLength(fromSet, 0);
    if (toSubset > 0)
        InsertSubset(toSet, toSubset, DrillSetListSingleton::Instance()->GetSetCountForSubset(toSet, toSubset, 0));
    SetPositionFromVector(point, toSet, toSubset);
    MoveToSubsetStart(toSet, toSubset);
    SetLabel(direction, length, toSet, fromSubset);
}

void Performer::MirrorPosition(int axis, const VECTOR3& centre, int set, int subset)
{
    if (axis < 0 || axis > 1)
        return;
    VECTOR3 point = GetPositionAtSubset(set, subset);
    point.v[axis] = 2.0f * centre.v[axis] - point.v[axis];
    SetPositionFromVector(point, set, subset);
    MoveToSubsetStart(set, subset);
}

void Performer::MoveBy(const VECTOR3& delta, int set, int subset)
{
    VECTOR3 point = GetPositionAtSubset(set, subset);
    for (int i = 0; i < 3; ++i)
        point.v[i] += delta.v[i];
    SetPositionFromVector(point, set, subset);
    MoveToSubsetStart(set, subset);
}

// ---------------------------------------------------------------------------------------------
// Sets

void Performer::InsertSet(int set)
{
    const int n = GetNumberOfSets();
    if (n == 0)
    {
        SetPositionFromVector(VECTOR3(0.0f, 0.0f, 0.0f), 1, 0);
        ReconnectPaths(1);
        return;
    }
    if (set > 0 && set < n)
    {
        prv_InsertSetBefore(set);
        return;
    }
    prv_AppendSet();
}

void Performer::prv_InsertSetBefore(int set)
{
    {
        const VECTOR3 v = sets[static_cast<size_t>(set - 1)]->GetDot().GetVector();
        auto data = std::make_unique<PerformerSetData>(DrillSetListSingleton::Instance()->GetSetListQuery());
        data->GetMotionControl()->SetEndPosition(v);
        sets.insert(sets.begin() + (set - 1), data.release());
        SetPositionFromVector(v, set, 0);
        CopySetStartData(set + 1, set);
        SetPositionFromVector(v, set, 0);
        ReconnectPaths(set + 1);
        if (set == 1)
        {
            PerformanceEventTally tally;
            if (GetPerformanceEventTally(2, 0, tally))
            {
                Groups& groups = tally.GetGroups();
                std::vector<int> types;
                for (int i = 0; i < groups.GetNumberOfGroups(); ++i)
                    types.push_back(CountEvent::GetCountEventType(wxString::FromUTF8(groups.GetGroupAt(i)->GetName())));
                for (int type : types)
                    if (type != 0)
                        MoveCountEvent(type, 1, 0, 2, 0);
            }
        }
    }
}

void Performer::prv_AppendSet()
{
    const int n = GetNumberOfSets();
    const VECTOR3 v = sets[static_cast<size_t>(n - 1)]->GetDot().GetVector();
    SetPositionFromVector(v, n + 1, 0);
    CopySetStartData(n, n + 1);
    SetPositionFromVector(v, n + 1, 0);
    ReconnectPaths(n);
    ReapplyEventsInRange(n, 0, n + 1, 0);
}

void Performer::CopySetStartData(int fromSet, int toSet)
{
    const int n = GetNumberOfSets();
    if (fromSet < 1 || fromSet > n || toSet < 1 || toSet > n)
        return;
    PerformerSetData& from = *sets[static_cast<size_t>(fromSet - 1)];
    PerformerSetData& to = *sets[static_cast<size_t>(toSet - 1)];
    to.GetStartState() = from.GetStartState();
    PerformerSubsetData* first = to.GetSubsetData(0, true);
    first->SetLabel(from.GetLabelDirection(0), from.GetLabelLength(0));
    const auto& objects = to.GetMotionControl()->GetMotionObjects();
    if (objects.empty())
        return;
    VECTOR3 start;
    objects.front()->GetPointAt(start, 0.0f);
    to.GetDot().SetVector(start);
    to.GetStartState().GetAngleLowerBody()->SetAngle(objects.front()->GetAngleAt(0.0f));
}

void Performer::ConvertSetToSubset(int set, int lastSubsetOfPrevious)
{
    if (set <= 1)
        return;
    const int n = GetNumberOfSets();
    if (set - 1 > n)
    {
        ZLOG_ERROR("Performer::ConvertSetToSubset", "Performer::ConvertSetToSubset set %i doesn't exist", set - 1);
        return;
    }
    if (set > n)
    {
        ZLOG_ERROR("Performer::ConvertSetToSubset", "Performer::ConvertSetToSubset set %i doesn't exist", set);
        return;
    }
    PerformerSetData* merged = sets[static_cast<size_t>(set - 1)];
    sets[static_cast<size_t>(set - 2)]->ConvertSetToSubset(*merged, lastSubsetOfPrevious);
    delete merged;
    sets.erase(sets.begin() + (set - 1));
}

void Performer::ConvertSubsetToSet(int set, int subset, int count)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    const int total = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetTotalCounts();
    const int d = set + 1;
    InsertSubset(set, subset, count);
    // The new set goes right after the split one, also when that one is the last but one.
    if (d <= GetNumberOfSets())
        prv_InsertSetBefore(d);
    else
        prv_AppendSet();
    if (d > GetNumberOfSets())
        return;
    MotionControl* source = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    MotionControl* target = sets[static_cast<size_t>(d - 1)]->GetMotionControl();

    int first = 0;
    if (!source->FindSubset(subset, &first))
        return;
    MotionControl::MotionList moved(source->GetMotionObjects().begin() + first, source->GetMotionObjects().end());
    MotionControl::MotionList shared;
    for (const auto& mo : moved)
    {
        mo->SetSubset(mo->GetSubset() - subset);
        mo->Recalculate();
        shared.push_back(mo);
    }
    // Every motion object of the new set is replaced by the shared ones.
    target->SetMotionObjects(shared);

    sets[static_cast<size_t>(set - 1)]->MoveSubsetsTo(set, subset, *sets[static_cast<size_t>(d - 1)]);
    CopySetStartData(set, d);
    for (int j = 0; j <= total - count - 1; ++j)
    {
        PerformanceEventTally tally;
        if (!GetPerformanceEventTally(set, count + j, tally))
            continue;
        Groups& groups = tally.GetGroups();
        std::vector<int> types;
        for (int i = 0; i < groups.GetNumberOfGroups(); ++i)
            types.push_back(CountEvent::GetCountEventType(wxString::FromUTF8(groups.GetGroupAt(i)->GetName())));
        for (int type : types)
            if (type != 0)
                MoveCountEvent(type, d, j, set, count + j);
    }
    ReapplyEventsInRange(set, 0, d, 0);

    auto& objects = source->GetMotionObjects();
    objects.erase(objects.begin() + first, objects.end());
    RemoveSubholds(set, count);
    RemoveSubholds(d, total - count);
}

void Performer::DeletePosition(int set)
{
    const int n = GetNumberOfSets();
    if (set <= 1 && n <= 1)
    {
        ZLOG_ERROR("Performer::DeletePosition", "Performer::DeletePosition set %i is out of bounds", set);
        return;
    }
    if (set < 1 || set > n)
    {
        ZLOG_ERROR("Performer::DeletePosition", "Performer::DeletePosition set %i is not valid.", set);
        return;
    }
    const int lastCount = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().GetLastCount();
    for (int count = 0; count <= lastCount; ++count)
    {
        CountObject* object = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().GetCountObject(count);
        if (!object)
            continue;
        std::vector<int> types;
        for (const CountEvent* event : object->GetEvents())
            if (event)
                types.push_back(event->GetType());
        for (int type : types)
            DeleteCountEvent(set, count, type);
    }
    delete sets[static_cast<size_t>(set - 1)];
    sets.erase(sets.begin() + (set - 1));

    if (set == n)
    {
        ZLOG_STATUS("Performer::DeletePosition", "Performer::DeletePosition deleting subsets for last set.");
        if (set - 1 < 1 || set - 1 > GetNumberOfSets())
        {
            ZLOG_ERROR("Performer::DeletePosition", "Performer::DeletePosition 2 set %i is not valid.", set - 1);
            return;
        }
        sets[static_cast<size_t>(set - 2)]->DeleteSubsets(false);
    }
    if (set == 1)
        SetPositionFromVector(sets.front()->GetDot().GetVector(), 1, 0);
    if (set < GetNumberOfSets())
    {
        SetPositionFromVector(sets[static_cast<size_t>(set - 1)]->GetDot().GetVector(), set, 0);
        ReconnectPaths(set);
    }
    else if (GetNumberOfSets() > 1)
        // The set now last holds at its own dot, and the one before it ends there.
        ReconnectPaths(GetNumberOfSets());
}

void Performer::DeleteOrphanedSetsAndSubsets()
{
    const int listed = DrillSetListSingleton::Instance()->GetNumberOfSets();
    for (int set = GetNumberOfSets(); set >= 1; --set)
    {
        if (set > listed)
        {
            ZLOG_STATUS("Performer::DeleteOrphanedSetsAndSubsets",
                        "Performer::DeleteOrphanedSetsAndSubsets() Found Orphaned Set %i", set);
            delete sets[static_cast<size_t>(set - 1)];
            sets.erase(sets.begin() + (set - 1));
        }
        else
            ValidateSet(set);
    }
}

void Performer::ValidateSet(int set)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    data.DeleteOrphanedSubsets(set);
    const int counts = DrillSetListSingleton::Instance()->GetCountsForSet(set);
    if (counts >= 0 && counts != data.GetMotionControl()->GetTotalCounts())
        data.GetMotionControl()->CalculatePercentOfSet(counts);
}

void Performer::ShiftSubsetNumbers(int set, int fromSubset, int delta)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    data.GetMotionControl()->ShiftSubsets(fromSubset, delta);
    data.ShiftSubsets(fromSubset, delta);
}

// ---------------------------------------------------------------------------------------------
// Subsets

void Performer::InsertSubset(int set, int subset, int count)
{
    if (set < 1 || set > GetNumberOfSets() || HasSubset(set, subset))
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    data.InsertSubset(subset)->SetSubset(subset);
    MotionControl* motion = data.GetMotionControl();
    short index = 0;
    if (count != 0 && motion->IsMOStartAtCount(count, &index))
        return;
    motion->AddSubsetAtCount(subset, count);
    motion->RecalculateAll();
    motion->CalculatePercentOfSet(motion->GetTotalCounts());
}

bool Performer::DeleteSubset(int set, int subset)
{
    if (set < 1 || set > GetNumberOfSets())
    {
        ZLOG_ERROR("Performer::DeleteSubset", "Performer::DeleteSubset set %i is not valid.", set);
        return false;
    }
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    MotionControl* motion = data.GetMotionControl();
    const bool result = motion->DeleteSubset(subset);
    motion->RecalculateAll();
    motion->CalculatePercentOfSet(motion->GetTotalCounts());
    data.DeleteSubsetData(subset);
    return result;
}

void Performer::MoveSubsetToCount(int set, int subset, int count)
{
    if (!HasSubset(set, subset))
        return;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->MoveSubsetStart(subset, count);
}

void Performer::SetStepMultiplier(int set, int subset, float multiplier)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->SetStepMultiplierForSubset(subset, multiplier);
}

int Performer::GetStartSubholdCounts(int set, int subset) const
{
    if (set < 1 || set >= GetNumberOfSets())
        return -1;
    return sets[static_cast<size_t>(set - 1)]->GetStartSubholdCounts(subset);
}

int Performer::GetEndSubholdCounts(int set, int subset) const
{
    if (set < 1 || set >= GetNumberOfSets())
        return -1;
    return sets[static_cast<size_t>(set - 1)]->GetEndSubholdCounts(subset);
}

void Performer::SetStartSubholdCounts(int set, int subset, int counts)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    if (!HasSubset(set, subset))
        InsertSubset(set, subset, DrillSetListSingleton::Instance()->GetSetCountForSubset(set, subset, 0));
    sets[static_cast<size_t>(set - 1)]->SetStartSubholdCounts(subset, counts);
}

void Performer::SetEndSubholdCounts(int set, int subset, int counts)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    if (!HasSubset(set, subset))
        InsertSubset(set, subset, DrillSetListSingleton::Instance()->GetSetCountForSubset(set, subset, 0));
    sets[static_cast<size_t>(set - 1)]->SetEndSubholdCounts(subset, counts);
}

bool Performer::SubsetHasSubhold(int set, int subset) const
{
    if (set < 1 || set >= GetNumberOfSets())
        return false;
    return sets[static_cast<size_t>(set - 1)]->HasSubhold(subset);
}

void Performer::RemoveSubholdsOfSubset(int set, int subset)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    sets[static_cast<size_t>(set - 1)]->RemoveSubholds(subset);
}

void Performer::RemoveSubholds(int set, int counts)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    MotionControl* motion = sets[static_cast<size_t>(set - 1)]->GetMotionControl();
    motion->RemoveAllSubholds();
    motion->CalculatePercentOfSet(counts);
}

// ---------------------------------------------------------------------------------------------
// Paths

void Performer::SetMotionObjects(int set, const std::vector<std::shared_ptr<MotionObject>>& objects)
{
    if (set < 1 || set > GetNumberOfSets() || objects.empty())
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    data.GetMotionControl()->SetMotionObjects(objects);
    data.ClearSubsets();
    for (const auto& mo : objects)
    {
        const int subset = mo->GetSubset();
        const auto& list = data.GetSubsets();
        const bool known = std::any_of(list.begin(), list.end(),
                                       [subset](const PerformerSubsetData& entry) { return entry.GetSubset() == subset; });
        if (!known)
            data.InsertSubset(subset)->SetSubset(subset);
    }
}

void Performer::SetMotionObjectForSubset(int set, std::shared_ptr<MotionObject> motionObject, int subset)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->SetMOForSubset(std::move(motionObject), subset);
}

void Performer::SetBezierForSubset(int set, std::shared_ptr<Bezier> path, int subset)
{
    auto mo = std::make_shared<MOBezier>();
    mo->SetBezier(std::move(path));
    SetMotionObjectForSubset(set, mo, subset);
}

// ---------------------------------------------------------------------------------------------
// Revert

void Performer::Revert(int fromSet, int fromSubset, int toSet, int toSubset, bool wholeRange, bool forward)
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (setList->IsSameSubset(fromSet, fromSubset, toSet, toSubset))
    {
        ZLOG_DEBUG("Performer::Revert", "Performer::Revert: Start and end are the same.");
        return;
    }
    if (!wholeRange)
    {
        const std::string formName = GetFormName(toSet, toSubset);
        if (!formName.empty())
            setList->RemovePerformerFromFormByName(formName, GroupableObject::GetName());
        CopyPosition(fromSet, fromSubset, toSet, toSubset);
        return;
    }

    if (forward)
        for (int i = fromSet; i <= toSet - 1; ++i)
            ValidateSet(i);
    else
        for (int i = fromSet; i >= toSet; --i)
            ValidateSet(i);

    const VECTOR3 p = GetPositionAtSubset(fromSet, fromSubset);
    int pSet = fromSet;
    int pSubset = fromSubset;
    int tSet = fromSet;
    int tSubset = fromSubset;
    while (tSet != toSet || tSubset != toSubset)
    {
        int nextSet = tSet;
        int nextSubset = tSubset;
        bool moved = false;
        if (forward)
        {
            moved = GetNextSubset(tSet, tSubset, &nextSet, &nextSubset);
            if (moved)
                SetBezierForSubset(pSet, std::make_shared<Bezier>(true), pSubset);
        }
        else
        {
            moved = FindMotionObject(tSet, tSubset, &nextSet, &nextSubset);
            moved = moved && (nextSet != tSet || nextSubset != tSubset);
            if (moved)
                SetBezierForSubset(nextSet, std::make_shared<Bezier>(true), nextSubset);
        }
        // The first or last subset of the performer has nothing beyond it: the stepping ends there.
        if (!moved)
            break;
        tSet = nextSet;
        tSubset = nextSubset;
        SetPositionFromVector(p, pSet, pSubset);
        const std::string formName = GetFormName(tSet, tSubset);
        ZLOG_STATUS("Performer::Revert", "Performer::Revert formName='%s' tSet=%i tSubset=%i.", formName, tSet, tSubset);
        if (!formName.empty())
            setList->RemovePerformerFromFormByName(formName, GroupableObject::GetName());
        CopyPosition(pSet, pSubset, tSet, tSubset);
        pSet = tSet;
        pSubset = tSubset;
    }
}

// ---------------------------------------------------------------------------------------------
// Forms

bool Performer::SetForm(const std::string& formName)
{
    int set = 0;
    int subset = 0;
    int number = 0;
    if (!Form::ParseFormName(formName, &set, &subset, &number))
    {
        ZLOG_ERROR("Performer::SetFormW", "Performer::SetForm - Form name is not of proper format: '%s'", formName);
        return false;
    }
    PerformerSetData* data = (set >= 1 && set <= GetNumberOfSets()) ? sets[static_cast<size_t>(set - 1)] : nullptr;
    if (!data || !data->SetFormName(formName, subset))
    {
        ZLOG_ERROR("Performer::SetFormW", "Performer::SetForm subset (%i, %i) doesn't exist for performer '%s'", set,
                   subset, GroupableObject::GetName());
        return false;
    }
    return true;
}

void Performer::RemoveForm(int set, int subset)
{
    PerformerSetData* data = (set >= 1 && set <= GetNumberOfSets()) ? sets[static_cast<size_t>(set - 1)] : nullptr;
    if (!data || !data->SetFormName(std::string(), subset))
        ZLOG_ERROR("Performer::RemoveForm", "Performer::RemoveForm: PSD doesn't exist.");
}

void Performer::RemoveFormWithName(const std::string& formName)
{
    int set = 0;
    int subset = 0;
    int number = 0;
    PerformerSubsetData* entry = nullptr;
    if (Form::ParseFormName(formName, &set, &subset, &number) && set >= 1 && set <= GetNumberOfSets())
    {
        entry = sets[static_cast<size_t>(set - 1)]->GetSubsetData(subset, false);
    }
    if (!entry)
    {
        ZLOG_ERROR("Performer::RemoveFormWithName", "Performer::RemoveFormWithName: PSD doesn't exist. Form name=%s",
                   formName);
        return;
    }
    if (entry->GetFormName() == formName)
        entry->SetFormName(std::string());
}

std::string Performer::GetFormName(int set, int subset) const
{
    std::string bullPenRow;
    if (IsInBullPen(bullPenRow))
        return bullPenRow;
    if (set < 1 || set > GetNumberOfSets())
        return std::string();
    return sets[static_cast<size_t>(set - 1)]->GetFormName(subset);
}

bool Performer::IsOnForm(const std::string& formName) const
{
    int set = 0;
    int subset = 0;
    int number = 0;
    if (!Form::ParseFormName(formName, &set, &subset, &number) || set < 1 || set > GetNumberOfSets())
        return false;
    const PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    for (const PerformerSubsetData& entry : data.GetSubsets())
        if (entry.GetSubset() == subset)
            return entry.GetFormName() == formName;
    return false;
}

bool Performer::IsInBullPen(std::string& outName) const
{
    if (sets.empty())
        return false;
    // Only a name with the blank after the word is a bull-pen row.
    const std::string name = sets.front()->GetFormName(0);
    if (name.rfind(pd::kBullPenPrefix, 0) != 0)
        return false;
    outName = name;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Count events

CountEvent* Performer::prv_CreateDefaultEvent(int type) const
{
    switch (type)
    {
    case CountEvent::kAngleUpperBody:
        return new CEAngleUpperBody(0.0f, CEAngleUpperBody::kFacingNone, 0.0f);
    case CountEvent::kAngleLowerBody:
        return new CEAngleLowerBody(0.0f, 0.0f);
    case CountEvent::kEquipmentChange:
        return new CEEquipmentChange(GetFigureServices().GetEquipmentTextureId(instrument), 0.0f);
    case CountEvent::kAnimation:
        return new CEAnimation(0.0f, wxString(), 0.5f, true);
    case CountEvent::kInstrumentPose:
        return new CEInstrumentPose(CEInstrumentPose::kPoseAttention, 0.0f, wxString(), true);
    case CountEvent::kMarchingTechnique:
    {
        const int equipment = GetFigureServices().GetEquipmentTextureId(instrument);
        const bool crab = equipment > 1799 && equipment < 1900;
        return new CEMarchingTechnique(crab ? CEMarchingTechnique::kCrab : CEMarchingTechnique::kStraightLeg);
    }
    case CountEvent::kUniformChange:
        return new CEUniformChange(zeq::codec::ToNarrow(baseUniform), 0.0f);
    case CountEvent::kEquipmentTexture:
    {
        if (modelName == wxS("James"))
        {
            const wxString drumSet = GetFigureServices().GetDefaultDrumSetName();
            if (drumSet.empty())
                return nullptr;
            return new CEEquipmentTexture(drumSet, CEEquipmentTexture::kDrumSet, 0.0f);
        }
        const wxString flag = GetFigureServices().GetDefaultFlagName();
        return flag.empty() ? nullptr : new CEEquipmentTexture(flag, CEEquipmentTexture::kFlag, 0.0f);
    }
    default:
        return nullptr;
    }
}

void Performer::SetDefaultEventValue(int type)
{
    if (!pd::IsDefaultEventType(type))
    {
        ZLOG_DEBUG("Performer::SetDefaultEventValue", "Performer::SetDefaultEventValue: Switch Defaulted");
        return;
    }
    // Without set data there is no start of the drill to put the default at.
    if (sets.empty())
        return;
    std::unique_ptr<CountEvent> standard(prv_CreateDefaultEvent(type));
    if (!standard)
    {
        if (modelName == wxS("James"))
            ZLOG_WARNING("Performer::SetDefaultEventValue",
                         "Performer::SetDefaultEventValue: DefaultDrumSetProfile doesn't exist");
        else
            ZLOG_WARNING("Performer::SetDefaultEventValue", "Performer::SetDefaultEventValue: DefaultFlagProfile doesn't exist");
        return;
    }

    CountControl& first = sets.front()->GetMotionControl()->GetCountControl();
    if (!first.HasEvent(type, 0))
    {
        if (type == CountEvent::kEquipmentChange)
            AddEquipmentChange(1, 0, GetFigureServices().GetEquipmentTextureId(instrument));
        else
            AddCountEvent(1, 0, standard->Clone());
        if (type != CountEvent::kAngleLowerBody)
            first.RemoveEvent(type, 0);
    }
    sets.front()->SetStartingEvent(*standard);

    if (type == CountEvent::kUniformChange)
    {
        FigureServices& figures = GetFigureServices();
        if (figures.HasFigures())
            figures.SetFigureUniform(modelName, modelInstance, baseUniform);
    }
    else if (type == CountEvent::kEquipmentTexture)
    {
        const auto* texture = static_cast<const CEEquipmentTexture*>(standard.get());
        GetFigureServices().SetFigureEquipmentTexture(modelName, modelInstance, texture->GetName());
    }
}

void Performer::SetAllDefaultEventValues()
{
    for (int type : {CountEvent::kAngleUpperBody, CountEvent::kAngleLowerBody, CountEvent::kAnimation,
                     CountEvent::kEquipmentChange, CountEvent::kInstrumentPose, CountEvent::kMarchingTechnique,
                     CountEvent::kUniformChange, CountEvent::kEquipmentTexture})
        SetDefaultEventValue(type);
}

void Performer::AddCountEvent(int set, int count, CountEvent* event)
{
    std::unique_ptr<CountEvent> owned(event);
    if (!owned || !IsValidSubset(set, 0))
        return;
    PerformerSetData& data = *sets[static_cast<size_t>(set - 1)];
    data.GetMotionControl()->GetCountControl().AddEvent(count, owned->Clone());
    if (count == 0 && owned->GetDelay() == 0.0f)
        data.SetStartingEvent(*owned);

    if (owned->GetPropagate())
    {
        const int type = owned->GetType();
        const int n = GetNumberOfSets();
        int s = set;
        int c = count;
        for (;;)
        {
            if (sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetCountControl().HasEventAfter(type, c))
                break;
            if (s >= n)
                break;
            PerformerSetData& following = *sets[static_cast<size_t>(s)];
            if (following.GetMotionControl()->GetCountControl().HasEvent(type, 0))
                break;
            following.SetStartingEvent(*owned);
            ++s;
            c = 0;
        }
    }
    owned.reset();
    SetCurrentSetAndCount(-1, -1, false);
}

void Performer::AddEquipmentChange(int set, int count, int equipmentId)
{
    AddCountEvent(set, count, new CEEquipmentChange(equipmentId, 0.0f));
}

void Performer::DeleteCountEvent(int set, int count, int type)
{
    if (set < 1 || set > GetNumberOfSets())
        return;
    sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().RemoveEvent(type, count);
    int previousSet = -1;
    std::int16_t previousCount = -1;
    if (FindPreviousEvent(type, set, count, &previousSet, &previousCount))
        RepropagateEvent(previousSet, previousCount, type);
    else
        SetDefaultEventValue(type);
}

bool Performer::FindPreviousEvent(int type, int set, int count, int* outSet, std::int16_t* outCount) const
{
    if (outSet)
        *outSet = -1;
    if (outCount)
        *outCount = -1;
    if (set < 1 || set > GetNumberOfSets())
        return false;
    std::int16_t found = -1;
    if (count > 0 && sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().GetPreviousEventCount(
                         type, count, found))
    {
        if (outSet)
            *outSet = set;
        if (outCount)
            *outCount = found;
        return true;
    }
    for (int s = set - 1; s >= 1; --s)
    {
        if (sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetCountControl().GetPreviousEventCount(type, -1, found))
        {
            if (outSet)
                *outSet = s;
            if (outCount)
                *outCount = found;
            return true;
        }
    }
    return false;
}

void Performer::RepropagateEvent(int set, int count, int type)
{
    if (set < 1 || set > GetNumberOfSets() || type == CountEvent::kAngleLowerBody)
        return;
    CountControl& events = sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl();
    if (!events.HasEvent(type, count))
        return;
    CountEvent* event = events.GetEventAt(count, type);
    if (!event || !event->GetPropagate())
        return;
    if (type == CountEvent::kEquipmentChange)
        AddEquipmentChange(set, count, events.GetEquipmentAt(count));
    else
        AddCountEvent(set, count, event->Clone());
}

void Performer::prv_ForEachEventInRange(int fromSet, int fromCount, int toSet, int toCount,
                                        const std::function<void(int set, int count, int type)>& apply)
{
    for (int s = std::max(fromSet, 1); s <= toSet && s <= GetNumberOfSets(); ++s)
    {
        const int first = s == fromSet ? fromCount : 0;
        const int last = s == toSet ? toCount : DrillSetListSingleton::Instance()->GetCountsForSet(s);
        for (int c = first; c <= last; ++c)
        {
            CountObject* object = sets[static_cast<size_t>(s - 1)]->GetMotionControl()->GetCountControl().GetCountObject(c);
            if (!object)
                continue;
            // The types are taken first: applying may replace or remove the object's events.
            std::vector<int> types;
            for (const CountEvent* event : object->GetEvents())
                if (event)
                    types.push_back(event->GetType());
            for (int type : types)
                apply(s, c, type);
        }
    }
}

void Performer::ReapplyEventsInRange(int fromSet, int fromCount, int toSet, int toCount)
{
    prv_ForEachEventInRange(fromSet, fromCount, toSet, toCount,
                            [this](int set, int count, int type) { RepropagateEvent(set, count, type); });
}

void Performer::DeleteEventsInRange(int fromSet, int fromCount, int toSet, int toCount)
{
    prv_ForEachEventInRange(fromSet, fromCount, toSet, toCount,
                            [this](int set, int count, int type) { DeleteCountEvent(set, count, type); });
}

void Performer::MoveCountEvent(int type, int toSet, int toCount, int fromSet, int fromCount)
{
    if (toSet == fromSet && toCount == fromCount)
        return;
    if (fromSet < 1 || fromSet > GetNumberOfSets())
        return;
    CountEvent* event = sets[static_cast<size_t>(fromSet - 1)]->GetMotionControl()->GetCountControl().GetEventAt(fromCount, type);
    if (!event)
        return;
    AddCountEvent(toSet, toCount, event->Clone());
    DeleteCountEvent(fromSet, fromCount, type);
}

void Performer::RemoveEventsOfType(int type)
{
    for (PerformerSetData* data : sets)
        data->GetMotionControl()->GetCountControl().RemoveAllEventsOfType(type);
}

bool Performer::GetPerformanceEventTally(int set, int count, PerformanceEventTally& tally)
{
    if (set < 1 || set > GetNumberOfSets())
    {
        ZLOG_ERROR("Performer::GetPerformanceEventTally", "Performer::GetPerformanceEventTally: Invalid set=%d", set);
        return false;
    }
    Groups& groups = tally.GetGroups();
    const std::string current = "CURRENT_PERFORMER";
    std::shared_ptr<Performer> self = weak_from_this().lock();
    if (self)
        groups.AddPerformerToGroup(self, current);
    const bool any =
        self && sets[static_cast<size_t>(set - 1)]->GetMotionControl()->GetCountControl().GetPerformanceEventTally(count, tally);
    groups.DeleteGroup(current, false);
    return any;
}

void Performer::RebuildStartStates(int firstSet, int lastSet)
{
    SetAllDefaultEventValues();
    if (sets.empty())
        return;
    const int r = firstSet <= 1 ? 1 : firstSet - 1;
    if (r > GetNumberOfSets())
        return;
    EventState working(sets[static_cast<size_t>(r - 1)]->GetStartState());
    for (int s = r; s <= lastSet && s <= GetNumberOfSets(); ++s)
    {
        PerformerSetData& data = *sets[static_cast<size_t>(s - 1)];
        CountControl& events = data.GetMotionControl()->GetCountControl();
        events.GetCurrentStatus(0, working, false, 0);
        data.GetStartState() = working;
        const int counts = DrillSetListSingleton::Instance()->GetCountsForSet(s);
        for (int c = 1; c <= counts - 1; ++c)
            events.GetCurrentStatus(c, working, false, 0);
    }
}

void Performer::prv_ForEachEventOfType(int type, const std::function<void(const CountEvent&)>& visit) const
{
    for (const PerformerSetData* data : sets)
    {
        const CountControl& events = data->GetMotionControl()->GetCountControl();
        const int last = events.GetLastCount();
        for (int c = 0; c <= last; ++c)
            if (const CountObject* object = events.GetCountObject(c))
                for (const CountEvent* event : object->GetEvents())
                    if (event && event->GetType() == type)
                        visit(*event);
    }
}

void Performer::CollectUniformNames(NameSet& names) const
{
    names.insert(baseUniform);
    prv_ForEachEventOfType(CountEvent::kUniformChange, [&names](const CountEvent& event) {
        names.insert(wxString::FromUTF8(static_cast<const CEUniformChange&>(event).GetUniform()));
    });
}

void Performer::CollectDrumSetNames(NameSet& names) const
{
    prv_ForEachEventOfType(CountEvent::kEquipmentTexture, [&names](const CountEvent& event) {
        const auto& texture = static_cast<const CEEquipmentTexture&>(event);
        if (texture.GetEqType() == CEEquipmentTexture::kDrumSet)
            names.insert(texture.GetName());
    });
}

void Performer::CollectFlagNames(NameSet& names) const
{
    prv_ForEachEventOfType(CountEvent::kEquipmentTexture, [&names](const CountEvent& event) {
        const auto& texture = static_cast<const CEEquipmentTexture&>(event);
        if (texture.GetEqType() == CEEquipmentTexture::kFlag)
            names.insert(texture.GetName());
    });
}

// ---------------------------------------------------------------------------------------------
// Archive record

void Performer::prv_Save(boost::archive::text_oarchive& ar, unsigned int) const
{
    ar << instrument;
    ar << modelName;
    ar << groupNames;
    ar << tag;
    ar << boost::serialization::base_object<GroupableObject>(*this);
    ar << baseUniform;
    ar << displayName;
    ar << chair;
    ar << relativeAbility;
    ar << marker;
    const int count = GetNumberOfSets();
    ar << count;
    for (const PerformerSetData* data : sets)
        ar << *data;
    ar << isProp;
    if (isProp)
    {
        const PropBase* carried = prop;
        ar << carried;
    }
    ar << visible;
    const wxString colourText = colour.GetAsString(wxC2S_CSS_SYNTAX);
    ar << colourText;
    ar << rgba;
}

void Performer::prv_Load(zeq::archive::IArchive& ar, unsigned int version)
{
    if (version >= 1)
        ar >> instrument;
    if (version >= 2)
    {
        wxString model;
        ar >> model;
        SetModelName(model);
    }
    {
        std::vector<std::string> names;
        ar >> names;
        groupNames = std::move(names);
    }
    ar >> tag;
    ar >> boost::serialization::base_object<GroupableObject>(*this);
    if (version >= 3)
    {
        ar >> baseUniform;
        ar >> displayName;
        ar >> chair;
        ar >> relativeAbility;
        wxString stored;
        ar >> stored;
        // A name from a file never leaves the markers folder.
        const wxString base = zeq::misc::FileNameFromStoredPath(stored);
        marker = base.empty() ? wxString(pd::kDefaultMarker) : base;
    }
    if (version >= 4)
    {
        const int count = zeq::archive::ReadCount(ar, pd::kMaxStoredSets, zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::array_size_too_short));
        SetListQuery* query = DrillSetListSingleton::Instance()->GetSetListQuery();
        for (int i = 0; i < count; ++i)
        {
            auto data = std::make_unique<PerformerSetData>(query);
            ar >> *data;
            sets.push_back(data.release());
        }
        bool carries = false;
        ar >> carries;
        isProp = carries;
        if (carries)
        {
            if (version >= 6)
            {
                PropBase* carried = nullptr;
                ar >> carried;
                if (carried != nullptr && !CreatedByArchive::Claim(carried))
                    throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                                                            "Performer prop");
                SetProp(carried);
            }
            else
            {
                auto carried = std::make_unique<Prop>();
                ar >> *carried;
                SetProp(carried.release());
            }
        }
        else
            isProp = false;
    }
    if (version >= 5)
    {
        ar >> visible;
        wxString colourText;
        ar >> colourText;
        wxColour read;
        if (read.Set(colourText))
            colour = read;
        ar >> rgba;
    }
    markerBitmap = GetWindowServices().CreatePerformerMarkerBitmap(marker, wxColour(colour));
    prv_MigrateLegacyGroupNames();
}

void Performer::prv_MigrateLegacyGroupNames()
{
    for (int i = static_cast<int>(groupNames.size()) - 1; i >= 0; --i)
    {
        std::string name = groupNames[static_cast<size_t>(i)];
        if (name == "SELECTION")
        {
            groupNames.erase(groupNames.begin() + i);
            continue;
        }
        const bool bullPen = name.rfind(pd::kBullPenPrefix, 0) == 0;
        std::string candidate = bullPen ? name + " Set 1 Subset 0" : name;
        if (name.rfind("Form ", 0) != 0 && name.rfind("BullPen", 0) != 0)
            continue;
        int set = 0;
        int subset = 0;
        int number = 0;
        if (!Form::ParseFormName(candidate, &set, &subset, &number))
            continue;
        SetForm(candidate);
        groupNames.erase(groupNames.begin() + i);
    }
}
