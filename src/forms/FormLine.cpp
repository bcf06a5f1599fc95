/*
 * Spaces dots along a straight segment and keeps its length, dot count and interval in step.
 * Coordinates are in field units of ten feet, while _interval is in paces and is multiplied by
 * kPace to get field units. SetInterval derives the count from the length, SetNumDots derives the
 * interval, and SetLength moves the end point and then picks one of the two by the locks. They all
 * reach FindDots, which alone turns the points, _numDots and _interval into dot positions. Drags
 * move the points first and then go through the same setters or the shared refit by locks.
 */
#include "platform/Archive.h"

#include "forms/FormLine.h"

#include <algorithm>
#include <cmath>

#include <boost/serialization/base_object.hpp>

#include "drill/Group.h"
#include "drill/Performer.h"
#include "forms/Dot.h"
#include "foundation/BoundingExtents.h"
#include "foundation/WindowServices.h"
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

FormLine::FormLine() : FormKind(kKindLine, Locks::kAll) {}

FormLine::~FormLine() = default;

float FormLine::GetLength() const
{
    return (points[1] - points[0]).Length();
}

// ---------------------------------------------------------------- geometry setters

void FormLine::SetInterval(float paces)
{
    // The count is the number of whole intervals that fit plus one for the start: a segment 10.5
    // intervals long gets 11 dots, the last half an interval short of the end. A zero interval
    // would divide by zero, so it gives a single dot.
    _interval = paces;
    if (paces == 0.0f)
        _numDots = 1;
    else
        _numDots =
            ClampDotCount(std::trunc(static_cast<double>(GetLength()) / (static_cast<double>(paces) * kPace)) + 1.0, 1);
    FindDots();
}

void FormLine::SetNumDots(int n)
{
    _numDots = std::min(n, kMaxDots);
    const float length = GetLength();
    // n dots have n - 1 gaps: 5 dots on 12 field units stand 3 apart, which is 3 / kPace paces.
    // Any n below 2, negative ones included, becomes 1 so that the divisor is never 0.
    if (_numDots >= 2)
        _interval = std::fabs(length / static_cast<float>(_numDots - 1)) / kPace;
    else
    {
        _numDots = 1;
        _interval = length;
    }
    FindDots();
}

void FormLine::SetLength(double feet)
{
    const double target = feet / 10.0;
    const double current = GetLength();
    // The start stays and the end moves along the present direction: for 30 feet the target is 3,
    // so a segment from (0, 0) to (2, 0) is scaled by 1.5 and ends at (3, 0). With zero length
    // there is no direction to follow, and the end stays on the start whatever length is asked
    // for.
    const double ratio = current == 0.0 ? 0.0 : target / current;
    points[1] = points[0] + (points[1] - points[0]) * static_cast<float>(ratio);
    // The unlocked value gives way: the interval is kept and the count recomputed if the count is
    // free, otherwise the count is kept and the interval recomputed.
    if (!_numDotsLocked)
        SetInterval(_interval);
    else if (!_intervalLocked)
        SetNumDots(GetDotCount());
    else
        FindDots(); // both locked: the dots follow the moved end with their count and _interval
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormLine::SetNumDotsAndInterval(int n, float paces)
{
    // The length covers n - 1 gaps, with the factor 10 turning field units into feet. It is set
    // first because SetNumDots derives the interval from it and so arrives back at the paces asked
    // for.
    SetLength(static_cast<double>(paces) * kPace * 10.0 * (n - 1));
    SetNumDots(n);
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormLine::prv_UnknownLock(int)
{
    ZLOG_ERROR("FormLine::SetLock", "FormLine::SetLock Defaulted");
}

void FormLine::SetEndPointPlaced(bool placed)
{
    // Draw leaves out the segment until this flag is set.
    endPointPlaced = placed;
    Form::Select(false);
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    UpdateWidgets(true);
}

void FormLine::FindDots()
{
    const VECTOR2 dir = points[1] - points[0];
    const float length = dir.Length();
    float spacing = 0.0f;
    // An empty line uses the interval and may stop short of the end. With performers on it, the
    // dots divide the whole length: from (0, 0) to (12, 0) with 5 dots the step is (3, 0) and dot
    // 4 lands on the end. The case of one dot avoids a division by zero.
    if (GetNumPerformers() == 0)
        spacing = _interval * kPace;
    else if (_numDots == 1)
        spacing = length;
    else
        spacing = std::fabs(length / static_cast<float>(_numDots - 1));
    const VECTOR2 step = length == 0.0f ? VECTOR2() : dir * (spacing / length);
    const int n = std::min(_numDots, kMaxDots);
    for (int i = 0; i < n; ++i)
    {
        const VECTOR2 p = points[0] + step * static_cast<float>(i);
        // Existing dots are moved, not replaced, so they keep their performers; new ones are added
        // only past the end of the list.
        if (i == GetDotCount())
            _dotList.push_back(prv_NewDot(VECTOR3(p.v[0], p.v[1], 0.0f)));
        else
            _dotList[static_cast<std::size_t>(i)]->SetPositionVector(VECTOR3(p.v[0], p.v[1], 0.0f));
    }
    // A negative count would turn into a huge size_t, hence the lower bound of 0.
    prv_TruncateDots(static_cast<std::size_t>(std::max(n, 0)));
    AddFirstDot(VECTOR3(points[0].v[0], points[0].v[1], 0.0f));
}

// ---------------------------------------------------------------- inserting performers

void FormLine::prv_PlaceGroup(Group* group)
{
    const int n = group ? group->GetSize() : 0;
    auto holds = [this](int k) {
        Dot* dot = GetDot(k);
        return dot && !dot->GetPerformerName().empty();
    };
    // The group goes into the existing dots when both ends of the insert range are free. Otherwise
    // a held dot at the start is stepped over, so the group lands after it.
    const bool inPlace = _dotList.empty() || (!holds(_insertFirst) && !holds(_insertLast));
    int idx = std::clamp(_insertFirst, 0, GetDotCount());
    if (!inPlace && holds(idx))
        ++idx;
    for (int i = 0; i < n; ++i)
    {
        if (idx >= kMaxDots)
            break;
        // A dot that holds a performer is never taken: a new dot goes in before it.
        if (idx == GetDotCount() || holds(idx))
        {
            // The new dot borrows a neighbour's position as a starting value; this method does not
            // space the dots. With dots 1 and 2 of three held and the range at 1, the first
            // performer gets a new dot at index 2 and the old dot 2 moves to 3.
            VECTOR3 at;
            if (Dot* neighbour = GetDot(std::min(idx, GetDotCount() - 1)))
                at = neighbour->GetPositionVector();
            _dotList.insert(_dotList.begin() + idx, prv_NewDot(at));
        }
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
        {
            _dotList[static_cast<std::size_t>(idx)]->SetPerformer(performer->GroupableObject::GetName());
            _lastSelection.push_back(idx);
        }
        // An entry without a performer still uses up a place.
        ++idx;
    }
}

// ---------------------------------------------------------------- dragging

void FormLine::prv_DragPicked(int picked, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names)
{
    // Taken before any point moves, so that under the length lock the end can be put back at the
    // old length along the new direction.
    const float lengthBefore = GetLength();
    const VECTOR2 p(snapped.v[0], snapped.v[1]);
    if (picked == kPickStart)
        points[0] = p;
    else if (picked == kPickEnd)
        points[1] = p;
    else if (picked == kPickRotateWidget && count >= 4)
        prv_DragRotateHandle(raw, snapped, names[3]);
    else if (picked == kPickExpandWidget && count >= 4)
        DragExpandWidget(snapped, names[3]);
    UpdateWidgets(picked != kPickRotateWidget);
    if (_lengthLocked)
        SetLength(static_cast<double>(lengthBefore) * 10.0);
    else
        prv_RefitByLocks();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    if (prv_CurrentToolId() == kToolId)
        GetWindowServices().UpdateToolDisplay();
}

void FormLine::DragExpandWidget(const VECTOR3& point, int handle)
{
    prv_TransformPoints(points, 2, [&](std::vector<VECTOR3*>* list) { _expandWidget.Drag(point, handle, list, false); });
    // Passing the present length leaves the points in place and only refits the dots. In a drag
    // through prv_DragPicked the length from before is restored afterwards.
    if (_lengthLocked)
        SetLength(static_cast<double>(GetLength()) * 10.0);
    else
        prv_RefitByLocks();
}

void FormLine::AdjustPerformerLabels(bool all)
{
    const double a = (points[1] - points[0]).GetAngle();
    // One angle serves all the dots, since the line is straight: a quarter turn from its
    // direction.
    prv_SetLabels(all, 30.0f, [a](int) { return a + 90.0; });
}

// ---------------------------------------------------------------- drawing

void FormLine::Draw(int glMode, bool)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    gl.Color3f(1.0f, 0.75f, 0.4f);
    gl.LoadName(0);
    prv_DrawPointHandles(glMode, points, 0, endPointPlaced ? 1 : 0, 0.0f);
    DrawDots(glMode);
    gl.LoadName(kPickBody);
    // Coinciding points have no segment to draw.
    if (endPointPlaced && points[0] != points[1])
    {
        gl.Color4f(_colour.v[0], _colour.v[1], _colour.v[2], _colour.v[3]);
        gl.LineWidth(_lineWidth);
        gl.Begin(GlCalls::Primitive::Lines);
        gl.Vertex3f(points[0].v[0], points[0].v[1], 0.0f);
        gl.Vertex3f(points[1].v[0], points[1].v[1], 0.0f);
        gl.End();
    }
    gl.PopName();
}

// ---------------------------------------------------------------- copies

void FormLine::CopyValuesFrom(const FormLine& other)
{
    if (&other == this)
        return;
    endPointPlaced = other.endPointPlaced;
    prv_CopyOutlineFrom(other);
}

// ---------------------------------------------------------------- JSON

void FormLine::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    FormOutline::EmitJsonRapid(object, allocator);
    prv_EmitSpacingJson(object, allocator, points, 2);
}

void FormLine::ImportJsonRapid(const zeq::json::Value& object)
{
    FormOutline::ImportJsonRapid(object);
    if (!object.IsObject())
        return;
    // Imported points count as placed, otherwise Draw would leave out the segment.
    if (prv_ImportSpacingJson(object, points, 2))
        endPointPlaced = true;
    RebuildGeometry();
    FindDots();
}

// ---------------------------------------------------------------- archive record

template <class Archive>
void FormLine::save(Archive& ar, const unsigned int) const
{
    // load reads in exactly this order. The lock flags are inherited members, yet they are stored
    // in this record ahead of the base one.
    ar << points;
    ar << _interval << _numDots;
    ar << endPointPlaced << _numDotsLocked << _intervalLocked << _lengthLocked;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormLine::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("FormLine::Load", "FormLine::load");
    zeq::archive::RefuseNewerClassVersion(version, 0, "FormLine");
    ar >> points;
    ar >> _interval >> _numDots;
    ar >> endPointPlaced >> _numDotsLocked >> _intervalLocked >> _lengthLocked;
    // The file's values bypass the setters. An interval that is not finite would reach the dot
    // positions through FindDots, and the count must stay within kMaxDots.
    if (!std::isfinite(_interval))
        _interval = 3.0f;
    _numDots = std::clamp(_numDots, 0, kMaxDots);
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

template void FormLine::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormLine::load(zeq::archive::IArchive&, const unsigned int);
