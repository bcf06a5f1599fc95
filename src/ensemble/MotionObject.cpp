/*
 * Handles what the motion kinds have in common: the base fields, their JSON form, and the choice
 * of class from a type code. JSON reading fills the base fields and then passes the positions to
 * the virtual point setters, so the geometry stays with each kind. Archive reading takes the type
 * code first and lets the chosen kind read the rest, with a shared load target receiving the
 * subsets and labels of old records.
 */
#include "platform/Archive.h"

#include "ensemble/MotionObject.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerSetData.h"
#include "drill/PerformerSubsetData.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MOMulti.h"
#include "ensemble/MORotate.h"
#include "platform/Log.h"

namespace
{
// Not owned, and shared by all motion objects; it stays set until SetLoadTarget is called again.
PerformerSetData* motionLoadTarget = nullptr;

// The drill version from which the kinds write their current record layout.
constexpr float kFirstCurrentDrillVersion = 0.9f;

// Reads a JSON position array as the base reader takes it: x and y from the first two elements,
// z from the third when present, each a number of any kind.
bool ReadMotionPosition(const zeq::json::Value& object, const char* key, VECTOR3& out)
{
    // The output is written only on success, so callers can try one key after another with the
    // same variable.
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsArray())
        return false;
    const zeq::json::Value& a = it->value;
    VECTOR3 p;
    for (rapidjson::SizeType i = 0; i < a.Size() && i < 3; ++i)
        p[static_cast<int>(i)] = a[i].IsNumber() ? static_cast<float>(a[i].GetDouble()) : 0.0f;
    // JSON positions are ten times the internal ones: 80 is read as 8.0, and EmitJson multiplies
    // by 10 again.
    out = p / 10.0f;
    return true;
}

// Leaves the output alone when the member is missing or not an integer; 8.0 is stored as a double
// and so is refused. A value above the int range takes the unsigned branch and wraps, 4294967295
// becoming -1.
bool ReadMotionInt(const zeq::json::Value& object, const char* key, int& out)
{
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd())
        return false;
    if (it->value.IsInt())
        out = it->value.GetInt();
    else if (it->value.IsUint())
        out = static_cast<int>(it->value.GetUint());
    else
        return false;
    return true;
}
} // namespace

MotionObject::MotionObject(int type) : type(type) {}

MotionObject::~MotionObject()
{
    EditRevision::Bump();
}

void MotionObject::CopyBaseFields(const MotionObject& other)
{
    // The type is copied too, so both objects have to be of the same kind for GetType to keep
    // matching the class.
    type = other.type;
    subset = other.subset;
    counts = other.counts;
    percentOfSet = other.percentOfSet;
    stepMultiplier = other.stepMultiplier;
    isSubhold = other.isSubhold;
    EditRevision::Bump();
}

MotionObject& MotionObject::operator=(const MotionObject& other)
{
    // Self-assignment is skipped, which also leaves the edit revision where it was.
    if (&other != this)
        CopyBaseFields(other);
    return *this;
}

void MotionObject::LoadJson(const zeq::json::Value& value)
{
    LoadFieldsJson(value);
    LoadEndsJson(value);
}

void MotionObject::LoadFieldsJson(const zeq::json::Value& value)
{
    if (!value.IsObject())
        return;
    ReadMotionInt(value, "subset", subset);
    ReadMotionInt(value, "counts", counts);
    EditRevision::Bump();

    // A missing multiplier goes back to 1, whereas a missing subset or counts above keeps its
    // present value.
    stepMultiplier = 1.0f;
    const auto step = value.FindMember("stepMultiplier");
    if (step != value.MemberEnd() && step->value.IsNumber())
        stepMultiplier = static_cast<float>(step->value.GetDouble());

    const auto hold = value.FindMember("isSubhold");
    isSubhold = hold != value.MemberEnd() && hold->value.IsBool() && hold->value.GetBool();
}

void MotionObject::LoadEndsJson(const zeq::json::Value& value)
{
    if (!value.IsObject())
        return;
    VECTOR3 point;
    // The first key found wins. A lone "position" places both ends, and "positionEnd" is applied
    // afterwards, so it overrides that end. In what EmitJson writes, "positionBegin" is found
    // first and "position" is not used.
    if (ReadMotionPosition(value, "positionStart", point) || ReadMotionPosition(value, "positionBegin", point))
        SetStartPoint(point);
    else if (ReadMotionPosition(value, "position", point))
    {
        SetStartPoint(point);
        SetEndPoint(point);
    }
    if (ReadMotionPosition(value, "positionEnd", point))
        SetEndPoint(point);
}

void MotionObject::EmitJson(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    // An object passed in keeps its members. AddMember does not look for duplicates, so none of
    // the names below may be there already.
    if (!value.IsObject())
        value.SetObject();
    value.AddMember("subset", subset, allocator);
    value.AddMember("counts", counts, allocator);
    value.AddMember("stepMultiplier", static_cast<double>(stepMultiplier), allocator);
    // Written only when set, since LoadFieldsJson takes a missing member as false.
    if (isSubhold)
        value.AddMember("isSubhold", true, allocator);

    VECTOR3 start, end;
    GetPointAt(start, 0.0f);
    GetPointAt(end, 1.0f);
    // Three separate values are needed because AddMember takes over the one it is given and leaves
    // it null.
    zeq::json::Value position, begin, finish;
    (start * 10.0f).EmitJsonRapid(position, allocator, false);
    (start * 10.0f).EmitJsonRapid(begin, allocator, false);
    (end * 10.0f).EmitJsonRapid(finish, allocator, false);
    value.AddMember("position", position, allocator);
    value.AddMember("positionBegin", begin, allocator);
    value.AddMember("positionEnd", finish, allocator);
}

void MotionObject::DragHandle(int, const int*, const VECTOR3&, bool) {}

void MotionObject::ClickHandle(int, const int*, const VECTOR3&) {}

std::shared_ptr<MotionObject> MotionObject::Create(int type)
{
    switch (type)
    {
    case kTypeBezier:
        return std::make_shared<MOBezier>();
    case kTypeRotate:
        return std::make_shared<MORotate>();
    // Type 2 ends here as well, although LoadThisMO accepts it, so callers have to test for null.
    default:
        return nullptr;
    }
}

std::shared_ptr<MotionObject> MotionObject::LoadThisMO(IArchive& ar)
{
    int type = 0;
    ar >> type;
    std::shared_ptr<MotionObject> object;
    switch (type)
    {
    case kTypeBezier:
        object = std::make_shared<MOBezier>();
        break;
    case kTypeRotate:
        object = std::make_shared<MORotate>();
        break;
    case kTypeMulti:
        object = std::make_shared<MOMulti>();
        break;
    // An unknown code is logged and its record read in the Bezier layout, so the result is never
    // null.
    default:
        ZLOG_ERROR("MotionObject::Load", "Defaulted! type=%d", type);
        object = std::make_shared<MOBezier>();
        break;
    }
    object->LoadObject(ar);
    return object;
}

void MotionObject::SetLoadTarget(PerformerSetData* target)
{
    motionLoadTarget = target;
}

PerformerSetData* MotionObject::GetLoadTarget()
{
    return motionLoadTarget;
}

bool MotionObject::ReadingLegacyDrill()
{
    // The comparison is strict: version 0.9 itself counts as current.
    return DrillSetListSingleton::Instance()->GetDrillVersion() < kFirstCurrentDrillVersion;
}

void MotionObject::prv_GiveLabelToLoadTarget(bool hasLabel, const VECTOR2& direction, float length) const
{
    if (!motionLoadTarget)
        return;
    // Runs even without a label, so that a version 0 record still registers its subset. The subset
    // must have been read before this call.
    PerformerSubsetData* entry = motionLoadTarget->InsertSubset(subset);
    if (entry && hasLabel)
        entry->SetLabel(direction, length);
}
