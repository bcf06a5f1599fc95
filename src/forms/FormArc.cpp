/*
 * Turns four control points (centre, start, end and a point to pass through) into a row of
 * vertices and spaces dots along it. Data flows one way: the points give the centre, the centre
 * gives the signed sweep in degrees, both give the vertices, and the vertices give the dots. A
 * change at an early stage reaches the dots only when the later stages are run again in that
 * order. Interval and dot count describe the same spacing, so setting one works out the other from
 * the chord between neighbouring vertices.
 */
#include "platform/Archive.h"

#include "forms/FormArc.h"

#include <cmath>

#include <boost/serialization/vector.hpp>

#include "drill/ArchivedPointerList.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "forms/Dot.h"
#include "forms/VertexListArchive.h"
#include "foundation/BoundingExtents.h"
#include "foundation/Misc.h"
#include "foundation/PickNames.h"
#include "foundation/ToolModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
constexpr int kArcToolId = zeq::tool_id::kArcTool;
constexpr int kArcPickDots = zeq::pick_name::kFormDots;
constexpr int kArcPickLine = zeq::pick_name::kOutline;
} // namespace

FormArc::FormArc() : FormKind(kKindArc, Locks::kAll)
{
    _numDots = 1;
}

FormArc::~FormArc()
{
    // The vertices are raw pointers this form creates with new, so letting the vector go by itself
    // would leak them.
    zeq::archive::ClearVertexList(_vertexList);
}

// ---------------------------------------------------------------- geometry

void FormArc::SetControlPoint(const VECTOR2& p, int index)
{
    // Index 0 is the centre, 1 the start, 2 the end and 3 the through point; other indexes are
    // ignored. Only the point is stored: centre, sweep, vertices and dots stay as they were until
    // recalculated.
    if (index >= 0 && index < 4)
        _points[index] = p;
}

// Spreads the vertices evenly over the sweep, the first on the start point. With a sweep of 180
// degrees and 7 vertices the step is 30 degrees; a negative sweep steps clockwise.
void FormArc::CalculateCircleVertices()
{
    if (!_pointsDefined)
        return;
    if (_numOfVertices < 1)
    {
        ZLOG_WARNING("FormArc::CalculateCircleVertices", "FormArc::CalculateCircleVertices: _numOfVertices is %d, skipping",
                     _numOfVertices);
        return;
    }
    // The old vertices go only after both checks, so an early return leaves the previous outline
    // usable.
    zeq::archive::ClearVertexList(_vertexList);
    const int count = std::min(_numOfVertices, kMaxVertices);
    const float a0 = static_cast<float>(zeq::misc::DegToRad((_points[1] - _points[0]).GetAngle()));
    // The sweep has one step fewer than it has vertices; a single vertex would divide by zero and
    // gets a step of 0.
    const float step =
        count == 1 ? 0.0f : static_cast<float>(zeq::misc::DegToRad(_arcAngle)) / static_cast<float>(count - 1);
    const float r = (_points[0] - _points[1]).Length();
    for (int i = 0; i < count; ++i)
    {
        if (r == 0.0f)
        {
            _vertexList.push_back(new VECTOR2(0.0f, 0.0f));
            continue;
        }
        const float a = a0 + step * static_cast<float>(i);
        _vertexList.push_back(new VECTOR2(_points[0] + VECTOR2(std::cos(a) * r, std::sin(a) * r)));
    }
}

// Measures the sweep from start to end as seen from the centre, then uses the through point to
// choose the direction. With centre (0,0), start (1,0) and end (-1,0), a through point (0,1) gives
// 180 and (0,-1) gives -180.
void FormArc::UpdateArcAngle()
{
    const VECTOR2 a = _points[1] - _points[0];
    const VECTOR2 b = _points[2] - _points[0];
    float t = b.Rotate(-a.GetAngle()).GetAngle();
    if (t < 0.0f)
        t += 360.0f;
    // Turns the through point into a frame where the chord from start to end lies along the x
    // axis. A positive y puts it left of the chord, which only the clockwise way round passes, so
    // the sweep becomes the negative remainder of the full turn.
    const VECTOR2 m = (_points[3] - _points[1]).Rotate(-(_points[2] - _points[1]).GetAngle());
    if (m.v[1] > 0.0f)
        t = -(360.0f - t);
    _arcAngle = t;
}

// The centre is where the perpendicular bisectors of start-end and start-through cross. A level
// chord has a vertical bisector with no finite slope, so those cases take x straight from the
// chord's midpoint. For start (0,0), end (2,0) and through (1,1), x is 1, the other bisector is y
// = -x + 1, and the centre is (1,0).
void FormArc::UpdateCentreFromPoints()
{
    const VECTOR2 A = _points[1];
    const VECTOR2 B = _points[2];
    const VECTOR2 M = _points[3];
    const VECTOR2 d = B - A;
    const VECTOR2 e = M - A;
    const VECTOR2 f = A + d * 0.5f;
    const VECTOR2 g = A + e * 0.5f;
    VECTOR2 c;
    if (d.v[1] == 0.0f && e.v[1] == 0.0f)
        c = A;
    else if (d.v[1] == 0.0f)
    {
        c.v[0] = f.v[0];
        const float s2 = -e.v[0] / e.v[1];
        const float b2 = g.v[1] - s2 * g.v[0];
        c.v[1] = s2 * c.v[0] + b2;
    }
    else if (e.v[1] == 0.0f)
    {
        c.v[0] = g.v[0];
        const float s1 = -d.v[0] / d.v[1];
        const float b1 = f.v[1] - s1 * f.v[0];
        c.v[1] = s1 * c.v[0] + b1;
    }
    else
    {
        const float s1 = -d.v[0] / d.v[1];
        const float b1 = f.v[1] - s1 * f.v[0];
        const float s2 = -e.v[0] / e.v[1];
        const float b2 = g.v[1] - s2 * g.v[0];
        // Equal slopes mean parallel bisectors; the test keeps the division from having a zero
        // divisor.
        c.v[0] = s1 == s2 ? 0.0f : (b2 - b1) / (s1 - s2);
        c.v[1] = s1 * c.v[0] + b1;
    }
    _points[0] = c;
}

float FormArc::prv_ChordLength() const
{
    if (_vertexList.size() < 2)
        return 0.0f;
    // The vertices are a constant angle apart on one circle, so the first chord stands for all of
    // them.
    return (*_vertexList[1] - *_vertexList[0]).Length();
}

// This is the length of the vertex polyline, which is a little shorter than the true curve.
float FormArc::GetArcLength() const
{
    return prv_ChordLength() * static_cast<float>(_numOfVertices - 1);
}

void FormArc::SetInterval(float paces)
{
    // Written as a negated comparison so that NaN is refused too. A refused value falls back to
    // the current interval, or to 3 paces when that is unusable as well.
    if (!(paces > 0.0f) || !std::isfinite(paces))
    {
        ZLOG_WARNING("FormArc::SetInterval", "FormArc::SetInterval: interval %f refused", static_cast<double>(paces));
        paces = _interval > 0.0f && std::isfinite(_interval) ? _interval : 3.0f;
    }
    _interval = std::max(paces, kMinInterval);
    // With 7 vertices, chords of 0.75 and an interval of 4 paces (0.75 units), the length is 5.25
    // and the count is 7, one dot per vertex.
    const double length = static_cast<double>(prv_ChordLength()) * _numOfVertices;
    const double dots = length / (static_cast<double>(_interval) * kPace);
    _numDots = ClampDotCount(dots, 1);
    FindDots();
}

void FormArc::SetNumDots(int n)
{
    _numDots = ClampDotCount(n, 1);
    const float c = prv_ChordLength();
    // One dot has no gap to divide by, so its interval is the whole length. Otherwise the gaps
    // fill the polyline: 7 vertices with chords of 0.75 make 4.5 units, and 4 dots leave 3 gaps of
    // 1.5 units, or 8 paces.
    if (_numDots == 1)
        _interval = GetArcLength() / kPace;
    else
        _interval = std::fabs(c * static_cast<float>(_numOfVertices - 1) / static_cast<float>(_numDots - 1)) / kPace;
    FindDots();
}

void FormArc::SetNumVertices(int n)
{
    _numOfVertices = std::min(n, kMaxVertices);
    CalculateCircleVertices();
    prv_RefitByLocks();
    MoveAllPerformers();
}

// An arc is open, so stepping stops at the last dot instead of wrapping to the first. On an empty
// list a valid index gives -1.
int FormArc::GetNextDotIndex(int dot) const
{
    return std::min(dot + 1, GetDotCount() - 1);
}

int FormArc::GetPrevDotIndex(int dot) const
{
    return std::max(dot - 1, 0);
}

// ---------------------------------------------------------------- dots

void FormArc::RebuildGeometry()
{
    CalculateCircleVertices();
}

void FormArc::FindDots()
{
    if (_vertexList.size() <= 1)
    {
        ZLOG_WARNING("FormArc::FindDots", "FormArc::FindDots: _vertexList too small (%zu vertices), skipping",
                     _vertexList.size());
        return;
    }
    const float c = prv_ChordLength();
    const float s = _interval * kPace;
    const int vertexCount = static_cast<int>(_vertexList.size());
    const int wanted = std::min(_numDots, kMaxDots);
    for (int i = 0; i < wanted; ++i)
    {
        float distance = s * static_cast<float>(i);
        int k = 0;
        // Walks whole chords until the remainder fits in one. With chords of 0.75 and a spacing of
        // 0.5, dot 2 lies at 1.0, which leaves k at 1 and 0.25, a third of the way along the
        // second chord.
        while (distance > c && k < vertexCount)
        {
            ++k;
            distance -= c;
        }
        if (k >= vertexCount)
            break;
        VECTOR2 point;
        // No chord starts at the last vertex, so a dot that runs just past the end, by rounding
        // for instance, is put on that vertex.
        if (k == vertexCount - 1)
            point = *_vertexList.back();
        else if (c == 0.0f)
            point = *_vertexList[static_cast<std::size_t>(k)];
        else
        {
            const VECTOR2& from = *_vertexList[static_cast<std::size_t>(k)];
            const VECTOR2& to = *_vertexList[static_cast<std::size_t>(k + 1)];
            point = from + (to - from) * (distance / c);
        }
        const VECTOR3 at(point.v[0], point.v[1], 0.0f);
        // Existing dots are moved rather than replaced, so the dot objects that performers stand
        // on survive a respacing.
        if (i < GetDotCount())
            _dotList[static_cast<std::size_t>(i)]->SetPositionVector(at);
        else
            _dotList.push_back(prv_NewDot(at));
    }
    prv_TruncateDots(static_cast<std::size_t>(std::max(_numDots, 0)));
    AddFirstDot(VECTOR3());
}

// ---------------------------------------------------------------- editing

void FormArc::prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names)
{
    const VECTOR2 s(snapped.v[0], snapped.v[1]);
    if (name == kPickStart || name == kPickEnd)
    {
        _points[name] = s;
        // While the arc is being created the centre and through point are made up from the two
        // ends, giving a half circle. Start (0,0) and end (2,0) give centre (1,0) and through
        // point (1,1), hence a sweep of -180.
        if (_creating)
        {
            const VECTOR2 h = (_points[2] - _points[1]) * 0.5f;
            _points[0] = _points[1] + h;
            _points[3] = _points[0] + h.Rotate(90.0);
        }
    }
    else if (name == kPickThrough)
        _points[3] = s;
    else if (name == kPickRotateWidget)
    {
        // The handle is read from the fourth pick name, so a shorter pick must stop here.
        if (count < 4)
            return;
        prv_DragRotateHandle(raw, snapped, names[3]);
    }
    else
        return;
    // The order matters: the sweep is measured about the new centre, the vertices need both, and
    // the dots are spaced on the vertices before performers move to them.
    UpdateCentreFromPoints();
    UpdateArcAngle();
    UpdateWidgets(name != kPickRotateWidget);
    CalculateCircleVertices();
    prv_RefitByLocks();
    MoveAllPerformers();
    if (prv_CurrentToolId() == kArcToolId)
        GetWindowServices().UpdateToolDisplay();
}

void FormArc::DragExpandWidget(const VECTOR3& point, int handle)
{
    prv_TransformPoints(_points, 4, [&](std::vector<VECTOR3*>* list) { _expandWidget.Drag(point, handle, list, false); });
    prv_RefitByLocks();
}

void FormArc::prv_Mirror(int axis, const VECTOR3* centre)
{
    FormOutline::prv_Mirror(axis, centre);
    // A mirror image runs the opposite way round, so a sweep of 120 becomes -120; the vertices
    // must then be rebuilt with the new sign.
    _arcAngle = -_arcAngle;
    RebuildGeometry();
}

void FormArc::AddToExtents(BoundingExtents& extents)
{
    const VECTOR2 mid = (_points[1] + _points[2]) * 0.5f;
    extents.AddPoint(VECTOR3(mid.v[0], mid.v[1], 0.0f));
}

void FormArc::AdjustPerformerLabels(bool all)
{
    const float b = (_points[1] - _points[0]).GetAngle();
    const int n = GetDotCount();
    prv_SetLabels(all, 50.0f, [this, b, n](int i) {
        // Estimates the dot's direction from the centre by sharing the sweep among the dots: with
        // a sweep of 180, 6 dots and a start angle of 0, dot 3 gets 90.
        return static_cast<double>(_arcAngle / static_cast<float>(n) * static_cast<float>(i) + b);
    });
}

// ---------------------------------------------------------------- looks and selection

void FormArc::SetPointsDefined(bool on)
{
    // Set first, because CalculateCircleVertices does nothing while the points are undefined.
    _pointsDefined = on;
    Form::Select(true);
    prv_SetLook(VECTOR4(0.0f, 0.0f, 1.0f, 1.0f), 3.0f);
    CalculateCircleVertices();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormArc::CopyValuesFrom(const FormArc& other)
{
    _arcAngle = other._arcAngle;
    _numOfVertices = other._numOfVertices;
    _pointsDefined = other._pointsDefined;
    prv_CopyOutlineFrom(other);
}

// ---------------------------------------------------------------- drawing

void FormArc::Draw(int glMode, bool)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    prv_DrawPointHandles(glMode, _points, _pointsDefined ? 1 : 2, 3, -0.01f);
    gl.LoadName(kArcPickDots);
    if (!_dotList.empty())
    {
        prv_DrawInsertRangeLine(glMode, 0.02f, true);
        for (int i = 0; i < GetDotCount(); ++i)
        {
            prv_SetDotColour(i, IsDotInInsertRange(i), false);
            const VECTOR3 p = _dotList[static_cast<std::size_t>(i)]->GetPositionVector();
            gl.PushMatrix();
            gl.Translatef(p.v[0], p.v[1], p.v[2] + 0.02f);
            GetWindowServices().DrawDot();
            gl.PopMatrix();
        }
    }
    gl.LoadName(kArcPickLine);
    if (_pointsDefined)
    {
        gl.Color4f(_colour.v[0], _colour.v[1], _colour.v[2], _colour.v[3]);
        gl.LineWidth(_lineWidth);
        gl.Begin(GlCalls::Primitive::LineStrip);
        for (const VECTOR2* v : _vertexList)
            gl.Vertex3f(v->v[0], v->v[1], 0.0f);
        gl.End();
        // The centre marker is drawn in the render pass only, so it never answers a pick.
        if (glMode == GlCalls::kRenderMode && IsSelected())
        {
            gl.PushMatrix();
            gl.Translatef(_points[0].v[0], _points[0].v[1], -0.01f);
            gl.DrawMarble(GlCalls::Marble::Control, _points[0].v[0], _points[0].v[1], -0.01f);
            gl.PopMatrix();
        }
    }
    gl.PopName();
}

// ---------------------------------------------------------------- JSON

void FormArc::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    FormOutline::EmitJsonRapid(object, allocator);
    prv_EmitSpacingJson(object, allocator, _points, 4);
    object.AddMember("numVertices", _numOfVertices, allocator);
}

void FormArc::prv_ReadInterval(double interval)
{
    // Zero, negative and NaN intervals leave the current one in place; smaller positive ones are
    // raised to the minimum.
    if (interval > 0.0)
        _interval = std::max(static_cast<float>(interval), kMinInterval);
}

void FormArc::ImportJsonRapid(const zeq::json::Value& object)
{
    FormOutline::ImportJsonRapid(object);
    if (!object.IsObject())
        return;
    if (prv_ImportSpacingJson(object, _points, 4))
        _pointsDefined = true;
    if (int n = 0; zeq::json::ReadInt(object, "numVertices", n))
        _numOfVertices = std::min(n, kMaxVertices);
    // The sweep is derived from the imported points, and it has to be known before the vertices,
    // as the vertices do before the dots.
    UpdateArcAngle();
    RebuildGeometry();
    FindDots();
}

// ---------------------------------------------------------------- archive

template <class Archive>
void FormArc::save(Archive& ar, const unsigned int) const
{
    // The order of these writes is the record's format. load must read the same fields in the same
    // order, with the base form last.
    ar << _vertexList;
    ar << _points;
    ar << _arcAngle << _interval << _numDots << _numOfVertices << _pointsDefined;
    ar << _numDotsLocked << _intervalLocked << _lengthLocked;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormArc::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("FormArc::Load", "FormArc::load");
    zeq::archive::RefuseNewerClassVersion(version, 0, "FormArc");
    zeq::archive::LoadVertexList(ar, _vertexList);
    ar >> _points;
    ar >> _arcAngle >> _interval >> _numDots >> _numOfVertices >> _pointsDefined;
    ar >> _numDotsLocked >> _intervalLocked >> _lengthLocked;
    // Values from a record are brought within bounds before use; a sweep that is not finite
    // becomes a half circle.
    if (!(_interval > 0.0f) || !std::isfinite(_interval))
        _interval = 3.0f;
    _interval = std::max(_interval, kMinInterval);
    _numDots = ClampDotCount(_numDots, 1);
    _numOfVertices = std::min(_numOfVertices, kMaxVertices);
    if (!std::isfinite(_arcAngle))
        _arcAngle = 180.0f;
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

// The template bodies exist only in this source, so each archive type in use needs its
// instantiation here or linking fails.
template void FormArc::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormArc::load(zeq::archive::IArchive&, const unsigned int);
