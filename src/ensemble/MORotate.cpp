/*
 * Samples a sliding arc into a fixed row of points and answers position, angle, length and drawing
 * from those points alone. The setters and the JSON and archive readers change the centres, start
 * and angle and then run Recalculate, which refills the points, the length and the derived end.
 * SetAngle is the exception: a new angle shows only after the next Recalculate. Moving an end
 * point is turned into moving a centre, and SplitAt hands out the front part as a new object while
 * this one keeps the rest.
 */
#include "platform/Archive.h"

#include "ensemble/MORotate.h"

#include <algorithm>
#include <cmath>

#include "foundation/Misc.h"
#include "foundation/Prefetch.h"
#include "foundation/PickNames.h"
#include "platform/GlCalls.h"

namespace
{
constexpr int kRotateSteps = MORotate::kPointCount - 1;

// Coordinates are stored at ten times their value, so (1.5, 2) is written as 15 and 20, and
// ReadRotatePoint divides by ten again. StringRef keeps only a pointer to the key, so the key must
// outlive the JSON document, as the literals passed here do.
void EmitRotatePoint(zeq::json::Value& path, const char* key, const VECTOR2& point, zeq::json::Allocator& allocator)
{
    zeq::json::Value value;
    (point * 10.0f).EmitJsonRapid(value, allocator);
    path.AddMember(rapidjson::StringRef(key), value, allocator);
}

// Leaves the point untouched when the key is missing or is no array of at least two items. An item
// that is not a number counts as 0.
void ReadRotatePoint(const zeq::json::Value& path, const char* key, VECTOR2& out)
{
    const auto it = path.FindMember(key);
    if (it == path.MemberEnd() || !it->value.IsArray() || it->value.Size() < 2)
        return;
    const zeq::json::Value& a = it->value;
    const float x = a[0].IsNumber() ? static_cast<float>(a[0].GetDouble()) : 0.0f;
    const float y = a[1].IsNumber() ? static_cast<float>(a[1].GetDouble()) : 0.0f;
    out.Set(x / 10.0f, y / 10.0f);
}
} // namespace

MORotate::MORotate() : MotionObject(kTypeRotate) {}

MORotate::MORotate(const MORotate& other) : MotionObject(kTypeRotate)
{
    prv_CopyFrom(other);
}

MORotate::~MORotate() = default;

MORotate& MORotate::operator=(const MORotate& other)
{
    // Assigning through the base reference picks the virtual operator, so both forms of assignment
    // share one path and its self-assignment check.
    MotionObject& self = *this;
    self = other;
    return *this;
}

MotionObject& MORotate::operator=(const MotionObject& other)
{
    if (&other == this)
        return *this;
    // An object of another kind is ignored without notice, and this one keeps its values.
    if (const auto* rotate = dynamic_cast<const MORotate*>(&other))
        prv_CopyFrom(*rotate);
    return *this;
}

// The sampled points are not copied. Recalculate takes them again from the copied values, so it
// has to come last, and it also rewrites the copied end and length.
void MORotate::prv_CopyFrom(const MORotate& other)
{
    center1 = other.center1;
    start = other.start;
    end = other.end;
    center2 = other.center2;
    centerFollowsStart = other.centerFollowsStart;
    totalLength = other.totalLength;
    angle = other.angle;
    colour = other.colour;
    CopyBaseFields(other);
    Recalculate();
}

void MORotate::Recalculate()
{
    // The sampled points are what a place is read from.
    EditRevision::Bump();
    const VECTOR2 travel = center2 - center1;
    if (center1 == start)
    {
        // No radius: a straight line from the first centre to the second.
        for (int i = 0; i <= kRotateSteps; ++i)
            points[i] = center1 + travel * (static_cast<float>(i) / static_cast<float>(kRotateSteps));
        end = center2;
    }
    else
    {
        // The radius and the starting angle both come from where start lies relative to center1.
        // An angle of 100 degrees turns 2 degrees per step over the 50 steps, while the centre
        // covers a fiftieth of its travel in each.
        const double a0 = zeq::misc::DegToRad((start - center1).GetAngle());
        const double step = zeq::misc::DegToRad(angle) / kRotateSteps;
        const float radius = (center1 - start).Length();
        for (int j = 0; j <= kRotateSteps; ++j)
        {
            const VECTOR2 centre = center1 + travel * (static_cast<float>(j) / static_cast<float>(kRotateSteps));
            const double a = step * j + a0;
            points[j] = VECTOR2(static_cast<float>(std::cos(a) * radius), static_cast<float>(std::sin(a) * radius)) + centre;
        }
        // The end is a result, not an input: whatever was stored in it before is replaced by the
        // last sample.
        end = points[kRotateSteps];
    }
    pointCount = kPointCount;

    // The length is the sum of the 50 chords between neighbouring samples, not the exact length of
    // the arc.
    totalLength = 0.0f;
    for (int k = 1; k < pointCount; ++k)
        totalLength = static_cast<float>(static_cast<double>(totalLength) + (points[k] - points[k - 1]).Length());
}

void MORotate::PrefetchForPoint(int stage, float percent) const
{
    // The points GetPointAt reads lie inside the object, around the fraction's place.
    if (stage != 1 || pointCount == 0 || !(percent >= 0.0f && percent <= 1.0f))
        return;
    const int k = std::min(static_cast<int>(percent * static_cast<float>(pointCount)), pointCount - 1);
    zeq::PrefetchBytes(&points[static_cast<std::size_t>(k)], 2 * sizeof(VECTOR2));
}

void MORotate::GetPointAt(VECTOR3& out, float percent) const
{
    const int n = pointCount;
    if (n == 0)
    {
        out = VECTOR3(start);
        return;
    }
    // The fraction is scaled by the 51 points, not by the 50 gaps. So 0.5 gives 25.5, halfway
    // between points 25 and 26, and everything from 50/51 upward is the last point.
    const float scaled = percent * static_cast<float>(n);
    if (std::isnan(scaled))
    {
        out = VECTOR3(points[0]);
        return;
    }
    if (scaled >= static_cast<float>(n - 1))
    {
        out = VECTOR3(points[n - 1]);
        return;
    }
    const int k = static_cast<int>(scaled);
    if (k < 0)
    {
        out = VECTOR3(points[0]);
        return;
    }
    const float a = static_cast<float>(k) / static_cast<float>(n);
    const float b = static_cast<float>(k + 1) / static_cast<float>(n);
    const float local = (b - a) == 0.0f ? 0.0f : (percent - a) / (b - a);
    out = VECTOR3(points[k] + (points[k + 1] - points[k]) * local);
}

float MORotate::GetAngleAt(float percent) const
{
    const int n = pointCount;
    if (n < 2)
        return 0.0f;
    const float scaled = percent * static_cast<float>(n);
    // The index stops at n - 2 because the direction needs a following point. A negative or NaN
    // percent fails both tests and uses the first segment.
    int k = 0;
    if (scaled >= static_cast<float>(n - 2))
        k = n - 2;
    else if (scaled > 0.0f)
        k = static_cast<int>(scaled);
    if (points[k] == points[k + 1])
        return 0.0f;
    return (points[k + 1] - points[k]).GetAngle() + 90.0f;
}

std::shared_ptr<MotionObject> MORotate::Clone() const
{
    auto copy = std::make_shared<MORotate>();
    *copy = *this;
    return copy;
}

void MORotate::SetCenters(const VECTOR3& c1, const VECTOR3& c2)
{
    center1 = VECTOR2(c1);
    center2 = VECTOR2(c2);
    Recalculate();
}

void MORotate::SetStartPoint(const VECTOR3& point)
{
    const VECTOR2 p(point);
    if (centerFollowsStart)
    {
        if (point == VECTOR3(start))
            return;
        // Dropping the start onto the end collapses the motion: start and center1 coincide, so
        // Recalculate takes its straight-line branch.
        if (p == end)
        {
            end = p;
            start = p;
            center1 = p;
            Recalculate();
            return;
        }
        // The centre is carried along by the same offset, which keeps the radius and the starting
        // angle as they were.
        const VECTOR2 offset = p - start;
        start = p;
        center1 += offset;
    }
    else
        start = p;
    Recalculate();
    if (!centerFollowsStart)
        center2 = center1;
}

void MORotate::SetEndPoint(const VECTOR3& point)
{
    if (point == VECTOR3(end))
        return;
    // The end is center2 plus a radius vector that this call does not alter, so shifting center2
    // by the wanted difference shifts the end by as much. Taking the end from (4, 0) to (6, 1)
    // adds (2, 1) to center2.
    center2 += VECTOR2(point) - end;
    Recalculate();
}

std::shared_ptr<MotionObject> MORotate::SplitAt(float percent)
{
    const VECTOR2 cut = center1 + (center2 - center1) * percent;
    VECTOR3 p;
    GetPointAt(p, percent);

    auto lead = std::make_shared<MORotate>();
    lead->angle = angle * percent;
    lead->SetCenters(VECTOR3(center1), VECTOR3(cut));
    lead->SetStartPoint(VECTOR3(start));
    lead->centerFollowsStart = true;
    VECTOR3 e;
    lead->GetPointAt(e, 1.0f);
    lead->SetEndPoint(p);
    lead->SetStartPoint(VECTOR3(start));

    // The rest keeps the centre's travel from the cut to the final centre, so that it still ends
    // where the whole motion ended.
    const VECTOR2 finalCentre = center2;
    // The turn is shared out by the fraction: 90 degrees cut at 0.25 leaves 22.5 for the front
    // part and 67.5 here.
    angle = angle * (1.0f - percent);
    SetCenters(VECTOR3(cut), VECTOR3(finalCentre));
    // Set directly first, so that SetStartPoint finds no change when the centre follows the start
    // and does not drag the cut centre away.
    start = VECTOR2(e);
    SetStartPoint(e);
    // SetStartPoint puts center2 back onto center1 when the centre does not follow the start, so
    // the final centre is restored and the points are sampled once more.
    center2 = finalCentre;
    Recalculate();
    return lead;
}

void MORotate::EmitJson(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    MotionObject::EmitJson(value, allocator);
    zeq::json::Value path(rapidjson::kObjectType);
    path.AddMember("type", "rotate", allocator);
    EmitRotatePoint(path, "start", start, allocator);
    EmitRotatePoint(path, "end", end, allocator);
    EmitRotatePoint(path, "center1", center1, allocator);
    EmitRotatePoint(path, "center2", center2, allocator);
    path.AddMember("angle", static_cast<double>(angle), allocator);
    value.AddMember("path", path, allocator);
}

void MORotate::LoadJson(const zeq::json::Value& value)
{
    MotionObject::LoadJson(value);
    if (!value.IsObject())
        return;
    const auto it = value.FindMember("path");
    if (it == value.MemberEnd() || !it->value.IsObject())
        return;
    const zeq::json::Value& path = it->value;
    ReadRotatePoint(path, "start", start);
    ReadRotatePoint(path, "end", end);
    ReadRotatePoint(path, "center1", center1);
    ReadRotatePoint(path, "center2", center2);
    const auto a = path.FindMember("angle");
    if (a != path.MemberEnd() && a->value.IsNumber())
        angle = static_cast<float>(a->value.GetDouble());
    // Keys that were missing keep their earlier values. The end that was read is replaced by the
    // one computed here.
    Recalculate();
}

void MORotate::Draw(int, bool)
{
    GlCalls& gl = GlCalls::Current();
    // The pushed name must be popped again at the end, since the names of the caller lie beneath
    // it on the same stack.
    gl.PushName(zeq::pick_name::kOutline);
    gl.Color4f(colour[0], colour[1], colour[2], colour[3]);
    gl.LineWidth(1.0f);
    gl.Begin(GlCalls::Primitive::LineStrip);
    for (int i = 0; i < pointCount; ++i)
        gl.Vertex3f(points[i][0], points[i][1], 0.0f);
    gl.End();
    gl.PopName();
}

void MORotate::SaveTyped(OArchive& ar) const
{
    const int code = kTypeRotate;
    ar << code;
    SaveObject(ar);
}

void MORotate::SaveObject(OArchive& ar) const
{
    ar << *this;
}

void MORotate::LoadObject(IArchive& ar)
{
    ar >> *this;
}

BOOST_CLASS_EXPORT_IMPLEMENT(MORotate)
