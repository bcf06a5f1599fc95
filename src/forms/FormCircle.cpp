/*
 * Lays performers' dots along a circle drawn as a closed polygon of equal sides. Two points define
 * it, the centre and a point on the rim; the ring of vertices is computed from them, and the dots
 * are then spaced along the ring's sides. The chord read from the ring links dot count and
 * interval, so the ring must be rebuilt after a change to the points or the vertex count and
 * before either is refitted. Lengths are held in units of ten feet, while the radius and
 * circumference setters take feet.
 */
#include "platform/Archive.h"

#include "forms/FormCircle.h"

#include <algorithm>
#include <cmath>

#include <boost/serialization/base_object.hpp>

#include "drill/Group.h"
#include "drill/Performer.h"
#include "forms/Dot.h"
#include "forms/VertexListArchive.h"
#include "foundation/BoundingExtents.h"
#include "foundation/Header.h"
#include "foundation/Misc.h"
#include "foundation/WindowServices.h"
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

FormCircle::FormCircle() : FormKind(kKindCircle, Locks::kAll) {}

FormCircle::~FormCircle()
{
    // The ring holds raw pointers, made with new in CalculateCircleVertices and owned by this
    // form.
    zeq::archive::ClearVertexList(_vertexList);
}

// Derived from the two points, so it changes as soon as either one moves, while _vertexList keeps
// the old size until it is rebuilt.
float FormCircle::GetRadius() const
{
    return (points[1] - points[0]).Length();
}

// The vertices are stepped by equal angles, so the first side stands for them all. With fewer than
// two vertices there is no side and the result is 0, which callers must expect before dividing by
// it.
float FormCircle::prv_Chord() const
{
    if (_vertexList.size() < 2)
        return 0.0f;
    return (*_vertexList[0] - *_vertexList[1]).Length();
}

// A missing dot and a dot with an empty performer name both count as free.
bool FormCircle::prv_Holds(int i) const
{
    Dot* dot = GetDot(i);
    return dot && !dot->GetStoredPerformerName().empty();
}

// Steps round the closed ring: with 5 dots, 4 is followed by 0. Without dots it also gives 0,
// which is then no valid index.
int FormCircle::NextDotIndex(int i) const
{
    const int n = GetDotCount();
    return n == 0 || i + 1 >= n ? 0 : i + 1;
}

// The reverse step: with 5 dots, 0 is preceded by 4.
int FormCircle::PrevDotIndex(int i) const
{
    const int n = GetDotCount();
    return n == 0 ? 0 : (i - 1 < 0 ? n - 1 : i - 1);
}

// ---------------------------------------------------------------- geometry

void FormCircle::RebuildGeometry()
{
    CalculateCircleVertices();
}

void FormCircle::CalculateCircleVertices()
{
    // This return and the next one leave the existing ring as it was; a radius of 0, tested after
    // the clear, leaves it empty.
    if (!radiusPointPlaced)
        return;
    if (_numOfVertices < 1)
    {
        ZLOG_WARNING("FormCircle::CalculateCircleVertices",
                     "FormCircle::CalculateCircleVertices: _numOfVertices is %d, skipping", _numOfVertices);
        return;
    }
    zeq::archive::ClearVertexList(_vertexList);
    // Starting at the radius point's angle puts vertex 0 on that point, so the ring and the dots
    // measured from it turn when the point is dragged round.
    const double a0 = zeq::misc::DegToRad((points[1] - points[0]).GetAngle());
    const float step = static_cast<float>(2.0 * M_PI / _numOfVertices);
    const float r = GetRadius();
    // Written as a negation so that a radius that is not a number is turned away along with 0.
    if (!(r > 0.0f))
        return;
    const int n = std::min(_numOfVertices, kMaxVertices);
    for (int i = 0; i < n; ++i)
    {
        const float a = step * static_cast<float>(i) + static_cast<float>(a0);
        _vertexList.push_back(new VECTOR2(points[0].v[0] + r * std::cos(a), points[0].v[1] + r * std::sin(a)));
    }
}

// Dot i belongs at i spacings along the ring from vertex 0. The distance is split into a whole
// number of sides and a remainder, and the dot is interpolated on the side it reaches.
void FormCircle::FindDots()
{
    if (_vertexList.size() < 2)
    {
        ZLOG_WARNING("FormCircle::FindDots", "FormCircle::FindDots: _vertexList too small (%zu vertices), skipping",
                     _vertexList.size());
        // A circle without a ring (radius 0) keeps the dots it has, or one on its centre.
        AddFirstDot(VECTOR3());
        return;
    }
    const float c = prv_Chord();
    const float spacing = _interval * kPace;
    const int vertices = static_cast<int>(_vertexList.size());
    const int n = std::min(_numDots, kMaxDots);
    for (int i = 0; i < n; ++i)
    {
        // The segment is found by division, so a tiny chord costs no long walk; a chord of 0 puts
        // every dot on the first vertex.
        double d = static_cast<double>(spacing) * i;
        // A spacing that is no number or that takes the dot past the ring ends the dots: the
        // segment would not be a whole number of chords.
        if (!std::isfinite(d) || (c > 0.0f && d / c > vertices))
            break;
        long long seg = 0;
        if (c > 0.0f && d > c)
        {
            // With a chord of 2 and a distance of 5, ceil(2.5) - 1 gives side 2 with 1 left over,
            // so the dot sits halfway along that side. A distance of exactly 4 gives side 1 with 2
            // left over, which is the end of that side.
            seg = static_cast<long long>(std::ceil(d / c)) - 1;
            d -= static_cast<double>(seg) * c;
            // Rounding in the division can leave slightly more than one chord; the dot then
            // belongs to the next side.
            if (d > c)
            {
                ++seg;
                d -= c;
            }
        }
        if (seg >= vertices)
            break;
        const VECTOR2& a = *_vertexList[static_cast<std::size_t>(seg)];
        // The modulo joins the last vertex to vertex 0, which makes the closing side.
        const VECTOR2& b = *_vertexList[static_cast<std::size_t>((seg + 1) % vertices)];
        const VECTOR2 p = c > 0.0f ? a + (b - a) * static_cast<float>(d / c) : a;
        // Dots already in the list are moved, not replaced, so a performer stays with the same
        // index when the ring changes.
        if (i == GetDotCount())
            _dotList.push_back(prv_NewDot(VECTOR3(p.v[0], p.v[1], 0.0f)));
        else if (i < GetDotCount())
            _dotList[static_cast<std::size_t>(i)]->SetPositionVector(VECTOR3(p.v[0], p.v[1], 0.0f));
    }
    // The limit is the wanted count, not the number of dots placed before an early break. The max
    // keeps a negative count from turning into a huge unsigned size.
    prv_TruncateDots(static_cast<std::size_t>(std::max(n, 0)));
    AddFirstDot(VECTOR3());
}

void FormCircle::SetRadiusPointPlaced(bool placed)
{
    // The flag must be set before the ring is calculated, because CalculateCircleVertices returns
    // at once without it.
    radiusPointPlaced = placed;
    Form::Select(false);
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    CalculateCircleVertices();
    MoveAllPerformers();
    UpdateWidgets(true);
}

// Keeps the ring and derives the count from the spacing, rounding down. A ring of 20 sides of
// length 2 is 40 long, so a spacing of 3 units gives 13 dots and leaves a wider gap of 4 between
// the last and the first. An interval of 0 would divide by zero and gives one dot instead.
void FormCircle::SetInterval(float paces)
{
    _interval = paces;
    if (paces == 0.0f)
        _numDots = 1;
    else
        _numDots = ClampDotCount(
            std::trunc(static_cast<double>(prv_Chord()) * _numOfVertices / (static_cast<double>(paces) * kPace)), 0);
    FindDots();
}

// The inverse of SetInterval: the ring's length is shared out among the dots, so the closing gap
// matches the others. A ring 40 long with 8 dots gets 5 units between them, stored as paces. A
// count of 0 leaves the interval unchanged.
void FormCircle::SetNumDots(int n)
{
    _numDots = std::clamp(n, 0, kMaxDots);
    if (_numDots != 0)
        _interval = std::fabs(prv_Chord() * static_cast<float>(_numOfVertices) / static_cast<float>(_numDots)) / kPace;
    FindDots();
}

// Slides the radius point along its present direction and leaves the centre alone. From a radius
// of 2, a request for 50 feet has a target of 5 and a ratio of 2.5.
void FormCircle::SetRadius(double feet)
{
    const double target = feet / 10.0;
    const double current = GetRadius();
    // At radius 0 there is no direction to scale along, so the ratio is 0 and the point stays on
    // the centre.
    const double ratio = current == 0.0 ? 0.0 : target / current;
    points[1] = points[0] + (points[1] - points[0]) * static_cast<float>(ratio);
    CalculateCircleVertices();
    prv_RefitByLocks();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormCircle::SetCircumference(double feet)
{
    const int n = _numOfVertices;
    // Without sides there is nothing to share the length among, so the circle collapses onto its
    // centre.
    if (n <= 0)
    {
        SetRadius(0.0);
        return;
    }
    const float s = std::sin(static_cast<float>(2.0 * M_PI / n));
    SetRadius(s == 0.0f ? 0.0 : static_cast<double>(static_cast<float>(feet / n) / s));
}

void FormCircle::SetNumDotsAndInterval(int n, float paces)
{
    // The ring is resized first because SetNumDots works out the interval from the chord. The
    // stored interval therefore comes from the new ring and is not a direct copy of paces.
    SetCircumference(static_cast<double>(paces) * kPace * 10.0 * n);
    SetNumDots(n);
    MoveAllPerformers();
    UpdateWidgets(true);
}

// The radius stays but the ring's length changes, hence the refit: at radius 1, 4 vertices give a
// length of about 5.66 and 6 give 6. Just the upper bound is enforced here; a count below 1 is
// stored, and CalculateCircleVertices then skips its work.
void FormCircle::SetNumVertices(int n)
{
    _numOfVertices = std::min(n, kMaxVertices);
    CalculateCircleVertices();
    prv_RefitByLocks();
    MoveAllPerformers();
}

void FormCircle::prv_UnknownLock(int)
{
    DebugStream() << "FormCircle::SetLock Defaulted\n";
}

// ---------------------------------------------------------------- inserting performers

VECTOR3 FormCircle::FindInsertRange(VECTOR3& out, const VECTOR3& point, int count)
{
    // Without dots the answer is a fixed point, and the insert range keeps its previous values.
    if (GetNumDots() == 0 || GetDotCount() == 0)
    {
        out = VECTOR3(0.0f, 0.0f, 100.0f);
        return out;
    }
    int k = 0;
    VECTOR3 nearest;
    FindNearestDot(nearest, point, &k);
    _insertFirst = k;
    if (count <= 1)
        _insertLast = k;
    else
    {
        // Squared distances are enough, since they are just compared with each other.
        auto distance = [this, &point](int i) {
            const VECTOR3 p = _dotList[static_cast<std::size_t>(i)]->GetPositionVector();
            const float dx = p.v[0] - point.v[0];
            const float dy = p.v[1] - point.v[1];
            return dx * dx + dy * dy;
        };
        // The range starts as the nearest dot and the closer of its two neighbours, ordered so
        // that it runs forward round the ring. On a tie the next dot is taken.
        if (distance(NextDotIndex(k)) > distance(PrevDotIndex(k)))
        {
            _insertFirst = PrevDotIndex(k);
            _insertLast = k;
        }
        else
            _insertLast = NextDotIndex(k);
        // Counts the free places still to be found. An occupied starting dot uses none of them and
        // stops growth on its side.
        int remaining = count;
        bool startBlocked = false;
        bool endBlocked = false;
        if (prv_Holds(_insertFirst))
            startBlocked = true;
        else
            --remaining;
        if (prv_Holds(_insertLast))
            endBlocked = true;
        else if (remaining > 0)
            --remaining;
        // One end of the range takes the next dot on its side unless a performer stands there.
        auto grow = [this, &remaining](int& end, bool& blocked, int next) {
            if (blocked)
                return;
            if (prv_Holds(next))
                blocked = true;
            else
            {
                end = next;
                --remaining;
            }
        };
        // Each step takes one dot, so the walk ends after at most count steps.
        while (remaining > 0)
        {
            // The ends take turns, so the range spreads evenly about the picked spot until one
            // side is blocked. With 8 free dots, a start of 3 to 4 and a count of 5, it grows to
            // 5, then 2, then 6, and ends as 2 to 6.
            grow(_insertLast, endBlocked, NextDotIndex(_insertLast));
            if (remaining == 0)
                break;
            grow(_insertFirst, startBlocked, PrevDotIndex(_insertFirst));
            if (startBlocked && endBlocked)
                break;
        }
    }
    // The caller gets the position of the nearest dot, which need not be the start of the range.
    out = nearest;
    return nearest;
}

void FormCircle::prv_PlaceGroup(Group* group)
{
    const int n = group ? group->GetSize() : 0;
    // The dots may have changed since the range was found, so the index is brought back into
    // bounds. The inner max keeps the upper bound at 0 when the list is empty.
    int idx = std::clamp(_insertFirst, 0, std::max(GetDotCount() - 1, 0));
    if (_dotList.empty())
    {
        idx = 0;
        _dotList.push_back(prv_NewDot(VECTOR3(points[0].v[0], points[0].v[1], 0.0f)));
    }
    else if (prv_Holds(idx))
        idx = NextDotIndex(idx);
    for (int i = 0; i < n && GetDotCount() < kMaxDots; ++i)
    {
        // Nobody is displaced: a new dot goes in at the same index and position, and the occupied
        // one moves up by one. If index 2 is held, the newcomer gets 2 and the holder becomes 3,
        // where the next newcomer may push it on again.
        if (prv_Holds(idx))
            _dotList.insert(_dotList.begin() + idx, prv_NewDot(_dotList[static_cast<std::size_t>(idx)]->GetPositionVector()));
        // A missing performer leaves the dot free, but the index still moves on.
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
        {
            _dotList[static_cast<std::size_t>(idx)]->SetPerformer(performer->GroupableObject::GetName());
            _lastSelection.push_back(idx);
        }
        idx = NextDotIndex(idx);
    }
}

// ---------------------------------------------------------------- dragging

void FormCircle::prv_DragPicked(int picked, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names)
{
    // Taken before the points change, because under the length lock this is the radius to restore.
    const float radiusBefore = GetRadius();
    const VECTOR2 p(snapped.v[0], snapped.v[1]);
    // Moving the centre leaves the radius point where it is, so the radius and the start angle
    // both change.
    if (picked == kPickCentre)
        points[0] = p;
    else if (picked == kPickRadius)
        points[1] = p;
    else if (picked == kPickRotateWidget && count >= 4)
        prv_DragRotateHandle(raw, snapped, names[3]);
    // During a rotate drag no new centre is passed to the widgets.
    UpdateWidgets(picked != kPickRotateWidget);
    prv_RefitRing(radiusBefore);
    MoveAllPerformers();
    if (prv_CurrentToolId() == kToolId)
        GetWindowServices().UpdateToolDisplay();
}

// Under the length lock a drag can turn the circle but not resize it. If the radius went from 4 to
// 5, SetRadius gets 40 feet and scales the radius point back by 0.8 along its new direction.
// Without the lock, the refit by locks needs the ring rebuilt just before it.
void FormCircle::prv_RefitRing(float radiusBefore)
{
    CalculateCircleVertices();
    if (_lengthLocked)
        SetRadius(static_cast<double>(radiusBefore) * 10.0);
    else
        prv_RefitByLocks();
}

void FormCircle::DragExpandWidget(const VECTOR3& point, int handle)
{
    const float radiusBefore = GetRadius();
    prv_TransformPoints(points, 2, [&](std::vector<VECTOR3*>* list) { _expandWidget.Drag(point, handle, list, false); });
    // Under the length lock an expand drag keeps the radius, as a drag of the points does.
    prv_RefitRing(radiusBefore);
}

void FormCircle::prv_Mirror(int axis, const VECTOR3* centre)
{
    FormOutline::prv_Mirror(axis, centre);
    // The ring is laid in the direction of growing angle even after mirroring, so a true mirror
    // image also needs the order reversed, once the ring is in place.
    RebuildGeometry();
    ReverseAll();
}

void FormCircle::AddToExtents(BoundingExtents& extents)
{
    // Just the centre counts here, so the size of the circle has no effect on the extents.
    extents.AddPoint(VECTOR3(points[0].v[0], points[0].v[1], 0.0f));
}

void FormCircle::UpdateWidgets(bool recentre)
{
    // The widgets are fitted to the box spanned by the centre and the radius point, not to the
    // whole ring.
    const VECTOR3 centre(points[0].v[0], points[0].v[1], 0.0f);
    BoundingExtents extents(false);
    extents.AddPoint(centre);
    extents.AddPoint(VECTOR3(points[1].v[0], points[1].v[1], 0.0f));
    prv_FitWidgets(extents, recentre ? &centre : nullptr);
}

void FormCircle::AdjustPerformerLabels(bool all)
{
    const int n = GetDotCount();
    const double a = (points[1] - points[0]).GetAngle();
    // Angles are shared out by index, starting from the radius point's direction, and not measured
    // from the dots. With 8 dots and a start of 30 degrees, dot 2 gets 120.
    prv_SetLabels(all, 50.0f, [n, a](int i) { return 360.0 / n * i + a; });
}

// ---------------------------------------------------------------- drawing

void FormCircle::Draw(int glMode, bool)
{
    GlCalls& gl = GlCalls::Current();
    // LoadName replaces the top of the name stack, so an entry has to be pushed before the
    // handles, dots and outline can load theirs.
    gl.PushName(0);
    prv_DrawPointHandles(glMode, points, 0, radiusPointPlaced ? 1 : 0, -0.01f);
    gl.LoadName(kPickDots);
    if (!_dotList.empty())
    {
        prv_DrawInsertRangeLine(glMode, 0.0f, false);
        gl.PushMatrix();
        // Lifts the dots slightly above the outline, which is drawn at height 0.
        gl.Translatef(0.0f, 0.0f, 0.02f);
        for (int j = 0; j < GetDotCount(); ++j)
        {
            prv_SetDotColour(j, IsDotInInsertRange(j), false);
            const VECTOR3 p = _dotList[static_cast<std::size_t>(j)]->GetPositionVector();
            gl.PushMatrix();
            gl.Translatef(p.v[0], p.v[1], 0.0f);
            // The dots pick the circle: each is a point in the selection pass as well.
            gl.Begin(GlCalls::Primitive::Points);
            gl.Vertex3f(0.0f, 0.0f, 0.0f);
            gl.End();
            GetWindowServices().DrawDot();
            gl.PopMatrix();
        }
        gl.PopMatrix();
    }
    gl.LoadName(kPickOutline);
    if (radiusPointPlaced && !_vertexList.empty())
    {
        gl.Color4f(_colour.v[0], _colour.v[1], _colour.v[2], _colour.v[3]);
        gl.LineWidth(_lineWidth);
        // A line loop closes itself, so the first vertex is not repeated.
        gl.Begin(GlCalls::Primitive::LineLoop);
        for (const VECTOR2* v : _vertexList)
            gl.Vertex3f(v->v[0], v->v[1], 0.0f);
        gl.End();
    }
    gl.PopName();
    // The line from centre to radius point is left out of the selection pass, so it cannot be
    // picked.
    if (glMode == GlCalls::kRenderMode)
    {
        gl.LineWidth(1.0f);
        gl.Begin(GlCalls::Primitive::Lines);
        gl.Vertex3f(points[0].v[0], points[0].v[1], 0.0f);
        gl.Vertex3f(points[1].v[0], points[1].v[1], 0.0f);
        gl.End();
    }
}

// ---------------------------------------------------------------- copies

void FormCircle::CopyValuesFrom(const FormCircle& other)
{
    if (&other == this)
        return;
    _numOfVertices = other._numOfVertices;
    radiusPointPlaced = other.radiusPointPlaced;
    prv_CopyOutlineFrom(other);
}

// ---------------------------------------------------------------- JSON

void FormCircle::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    FormOutline::EmitJsonRapid(object, allocator);
    prv_EmitSpacingJson(object, allocator, points, 2);
    // The ring itself is not written here; ImportJsonRapid rebuilds it from the points and this
    // count.
    object.AddMember("numVertices", _numOfVertices, allocator);
}

void FormCircle::ImportJsonRapid(const zeq::json::Value& object)
{
    FormOutline::ImportJsonRapid(object);
    if (!object.IsObject())
        return;
    // Imported points count as placed; without the flag the rebuild below would do nothing.
    if (prv_ImportSpacingJson(object, points, 2))
        radiusPointPlaced = true;
    if (int n = 0; zeq::json::ReadInt(object, "numVertices", n))
        _numOfVertices = std::min(n, kMaxVertices);
    // The ring comes first, since FindDots measures along it.
    RebuildGeometry();
    FindDots();
}

// ---------------------------------------------------------------- archive record

template <class Archive>
void FormCircle::save(Archive& ar, const unsigned int) const
{
    // load reads the fields in exactly this order, so a change here must be matched there. The
    // base part written last is Form's, so the fields of the classes between are listed by hand.
    ar << _vertexList;
    ar << points;
    ar << _interval << _numDots << _numOfVertices;
    ar << radiusPointPlaced << _numDotsLocked << _intervalLocked << _lengthLocked;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormCircle::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("FormCircle::Load", "FormCircle::load");
    // The highest class version accepted is 0.
    zeq::archive::RefuseNewerClassVersion(version, 0, "FormCircle");
    zeq::archive::LoadVertexList(ar, _vertexList);
    ar >> points;
    ar >> _interval >> _numDots >> _numOfVertices;
    ar >> radiusPointPlaced >> _numDotsLocked >> _intervalLocked >> _lengthLocked;
    // Values from the archive are brought into range before use: a non-finite interval would stop
    // FindDots at its first dot, and the counts drive loops and allocations.
    if (!std::isfinite(_interval))
        _interval = 3.0f;
    _numDots = std::clamp(_numDots, 0, kMaxDots);
    _numOfVertices = std::min(_numOfVertices, kMaxVertices);
    ar >> boost::serialization::base_object<Form>(*this);
    // Must follow the reading of the points, from which the widgets are fitted.
    UpdateWidgets(true);
}

// The template bodies live in this source file, so they are instantiated here for the two archive
// types that other sources link against.
template void FormCircle::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormCircle::load(zeq::archive::IArchive&, const unsigned int);
