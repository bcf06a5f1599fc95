/*
 * Fills an outline with a grid of dots and keeps the two in step as the outline is reshaped,
 * rotated or mirrored. The outline, two intervals, start corner, alignment and flip flags are the
 * inputs; ComputeGridPositions turns them into points and FindDots writes these into the dot list,
 * so the dot count is a result here, not a setting. Rotating and mirroring carry the existing dots
 * along with the outline, while dragging a node or an expand handle leads to a new grid.
 * Performers are moved after the dots are in place. JSON and archive both store the outline as it
 * stands, mirrored or not, beside the flip flags.
 */
#include "platform/Archive.h"

#include "forms/FormBlock.h"

#include <algorithm>
#include <cmath>

#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "ensemble/MOBezier.h"
#include "forms/Dot.h"
#include "foundation/Bezier.h"
#include "foundation/BoundingExtents.h"
#include "foundation/ToolModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
constexpr int kBlockToolId = zeq::tool_id::kBlockTool;

// An interval read or computed: finite and no finer than the form minimum.
float BlockBoundInterval(float value, float fallback)
{
    // Zero and negative values count as no interval at all and give the fallback, unlike small
    // positive ones, which are raised to the minimum. With a fallback of 4, an input of -1 gives
    // 4.
    if (!std::isfinite(value) || value <= 0.0f)
        return fallback;
    return std::max(value, Form::kMinInterval);
}

// How many steps of the given size fit into the extent plus the tolerance, capped.
int BlockStepCount(float extent, float tolerance, float step)
{
    // Written as a negated comparison so that a NaN step is refused too. The extent can be
    // negative when a shifted line starts beyond the far side; such a line gets no steps.
    if (!(step > 0.0f) || !std::isfinite(extent) || extent + tolerance < 0.0f)
        return 0;
    // The added 1 counts the position at the start. An extent of 12 with tolerance 0.09375 and
    // step 3 gives floor(4.03) + 1 = 5 positions, at 0, 3, 6, 9 and 12. The cap is tested while
    // the value is still a double, because converting one too large for an int is undefined.
    const double steps = std::floor((static_cast<double>(extent) + tolerance) / step) + 1.0;
    if (!std::isfinite(steps) || steps > FormBlock::kMaxGridSteps)
        return FormBlock::kMaxGridSteps;
    return static_cast<int>(steps);
}
} // namespace

FormBlock::FormBlock(float interval)
    : FormKind(kKindBlock, Locks::kCountAndInterval), _outline(std::make_shared<Bezier>(false))
{
    const float bounded = BlockBoundInterval(interval, 3.0f);
    _intervals[0] = bounded;
    _intervals[1] = bounded;
    // Places nothing until the outline has at least two nodes.
    FindDots();
}

FormBlock::~FormBlock() = default;

// ---------------------------------------------------------------- grid

void FormBlock::RotateOutline(double degrees)
{
    const VECTOR2 centre = _rotateWidget.GetCentre();
    for (int i = 0; i < _outline->GetNodeCount(); ++i)
    {
        VECTOR3* p = _outline->GetNodePosition(i);
        const VECTOR2 q = (VECTOR2(p->v[0], p->v[1]) - centre).Rotate(degrees) + centre;
        p->v[0] = q.v[0];
        p->v[1] = q.v[1];
    }
}

std::shared_ptr<std::vector<VECTOR3>> FormBlock::ComputeGridPositions(float first, float second)
{
    auto result = std::make_shared<std::vector<VECTOR3>>();
    const double angle = _rotateWidget.GetAngle();
    const VECTOR2 centre = _rotateWidget.GetCentre();
    // The outline is turned upright so that lines and dots can run parallel to the axes. It stays
    // turned until the matching call near the end, so a return added in between would leave the
    // block's outline rotated.
    RotateOutline(-angle);

    BoundingExtents extents(false);
    _outline->AddToExtents(extents);
    const float left = extents.GetLeftMost().v[0];
    const float right = extents.GetRightMost().v[0];
    const float bottom = extents.GetBottomMost().v[1];
    const float top = extents.GetTopMost().v[1];

    const float s0 = BlockBoundInterval(first, 3.0f) * kPace;
    const float s1 = BlockBoundInterval(second, 3.0f) * kPace;
    // The tolerance of 1/32 of an interval lets a position that rounding puts just past the edge
    // still count as inside.
    const float tx = s0 / 32.0f;
    const float ty = s1 / 32.0f;

    const bool vertical = _alignment != 0;
    const bool fromRight = _startCorner[0] == kCornerRight;
    const bool fromTop = _startCorner[1] == kCornerTop;
    // The lines run along one axis of the frame, the dots of a line along the other; each starts
    // at the side of the chosen corner.
    struct Axis
    {
        float start, dir, extent, step, tol;
    };
    auto axis = [](float low, float high, bool fromHigh, float step, float tol) {
        return Axis{fromHigh ? high : low, fromHigh ? -1.0f : 1.0f, high - low, step, tol};
    };
    // The first interval separates the lines and the second separates the dots within a line,
    // whichever way the lines run. With vertical alignment the lines step across by the first
    // interval and their dots step up by the second; with horizontal alignment the lines step up
    // and the dots step across.
    const Axis across = axis(left, right, fromRight, vertical ? s0 : s1, tx);
    const Axis up = axis(bottom, top, fromTop, vertical ? s1 : s0, ty);
    const Axis& outer = vertical ? across : up;
    const Axis& inner = vertical ? up : across;

    bool reverse = false;
    const int lines = BlockStepCount(outer.extent, outer.tol, outer.step);
    for (int lineNumber = 1; lineNumber <= lines && static_cast<int>(result->size()) < kMaxDots; ++lineNumber)
    {
        const float u = outer.step * static_cast<float>(lineNumber - 1);
        if (u > outer.extent + outer.tol)
            break;
        // From the high side the direction is -1, so the lines walk inward from the chosen corner.
        // For a frame from 0 to 12 and a step of 3, starting at the right gives 12, 9, 6, 3 and 0,
        // and starting at the left gives the reverse.
        const float o = outer.start + u * outer.dir;
        const auto crossings = _outline->GetAxisCrossings(vertical ? 0 : 1, o, outer.tol);
        const float offset = (_window && lineNumber % 2 == 0) ? inner.step / 2.0f : 0.0f;
        std::vector<VECTOR3> line;
        const int dots = BlockStepCount(inner.extent - offset, inner.tol, inner.step);
        for (int d = 0; d < dots; ++d)
        {
            const float v = offset + inner.step * static_cast<float>(d);
            if (v > inner.extent + inner.tol)
                break;
            const float w = inner.start + v * inner.dir;
            // Neighbouring crossings bound spans that lie inside and outside the outline in turn,
            // so only spans with odd k take dots. With crossings at 0, 4, 8 and 12, a dot at 2 (k
            // = 1) or 10 (k = 3) is kept and one at 6 (k = 2) is dropped. Fewer than two crossings
            // give an empty line. The break after the first matching span keeps a dot from being
            // added twice where the tolerances overlap.
            for (std::size_t k = 1; k < crossings->size(); ++k)
            {
                const float c0 = (*crossings)[k - 1];
                const float c1 = (*crossings)[k];
                if (c0 - inner.tol <= w && w <= c1 + inner.tol)
                {
                    if (k % 2 == 1)
                        line.push_back(vertical ? VECTOR3(o, w, 0.0f) : VECTOR3(w, o, 0.0f));
                    break;
                }
            }
        }
        // Reversing every other line makes the dot order run back and forth, as 0, 3, 6 and then
        // 6, 3, 0, instead of jumping back to the starting side.
        if (reverse)
            std::reverse(line.begin(), line.end());
        for (const VECTOR3& p : line)
        {
            if (static_cast<int>(result->size()) >= kMaxDots)
                break;
            result->push_back(p);
        }
        // Empty lines before the first dot do not toggle the direction, so the first line that has
        // dots runs away from the start corner.
        if (_alternate && !result->empty())
            reverse = !reverse;
    }

    // Undoes the turn made at the start; the points are then turned by the same angle about the
    // same centre, so that the grid matches the outline again.
    RotateOutline(angle);
    for (VECTOR3& p : *result)
    {
        const VECTOR2 q = (VECTOR2(p.v[0], p.v[1]) - centre).Rotate(angle) + centre;
        p = VECTOR3(q.v[0], q.v[1], 0.0f);
    }
    return result;
}

void FormBlock::FindDots()
{
    if (!_outline || _outline->GetNodeCount() < 2)
        return;
    // The grid is laid out in the unflipped shape. MirrorAxis swaps the outline, start corner and
    // widget back for each flipped axis, and the second loop applies the mirrors again, this time
    // with the new dots in place. A flipped block therefore shows the mirror image of its grid,
    // dot order included.
    for (int axis = 0; axis < 2; ++axis)
    {
        if (_flipped[axis])
            MirrorAxis(axis, nullptr);
    }
    const auto points = ComputeGridPositions(_intervals[0], _intervals[1]);
    for (std::size_t i = 0; i < points->size(); ++i)
    {
        if (i < _dotList.size())
            _dotList[i]->SetPositionVector((*points)[i]);
        else
            _dotList.push_back(prv_NewDot((*points)[i]));
    }
    // Surplus dots must go before the second mirroring, and the count is then read back from the
    // list because the grid alone decides it.
    prv_TruncateDots(points->size());
    _numDots = GetDotCount();
    for (int axis = 0; axis < 2; ++axis)
    {
        if (_flipped[axis])
            MirrorAxis(axis, nullptr);
    }
    AddFirstDot(VECTOR3());
}

// Mirrors outline, start corner, rotate widget and dots together about one centre; axis 0 swaps
// left and right, axis 1 bottom and top. It leaves _flipped alone, which lets FindDots lift a
// mirror and put it back while the flags stay as the record of the user's flips. Other axis values
// are ignored.
void FormBlock::MirrorAxis(int axis, const VECTOR3* about)
{
    if (axis != 0 && axis != 1)
        return;
    VECTOR3 centre = prv_FlipCentre(about);
    if (axis == 1)
        _startCorner[1] = _startCorner[1] == kCornerTop ? kCornerBottom : kCornerTop;
    else
        _startCorner[0] = _startCorner[0] == kCornerLeft ? kCornerRight : kCornerLeft;
    _outline->Mirror(axis, &centre);
    _rotateWidget.Flip(axis, &centre);
    for (Dot* dot : _dotList)
    {
        VECTOR3 p = dot->GetPositionVector();
        // Reflection about the centre: with the centre at 5, a dot at 3 goes to 7.
        p.v[axis] = 2.0f * centre.v[axis] - p.v[axis];
        dot->SetPositionVector(p);
    }
}

void FormBlock::SetIntervals(float first, float second)
{
    // A value that is not finite and positive leaves the interval on that side as it was.
    _intervals[0] = BlockBoundInterval(first, _intervals[0]);
    _intervals[1] = BlockBoundInterval(second, _intervals[1]);
    FindDots();
}

void FormBlock::SetStartCorner(int horizontal, int vertical)
{
    // Anything other than right counts as left, and anything other than top as bottom, so load can
    // pass raw stored values through here. The dots are not placed again; that is left to the
    // caller.
    _startCorner[0] = horizontal == kCornerRight ? kCornerRight : kCornerLeft;
    _startCorner[1] = vertical == kCornerTop ? kCornerTop : kCornerBottom;
}

// ---------------------------------------------------------------- outline

void FormBlock::AddOutlineNode(const VECTOR3& p)
{
    _outline->AddNode(p, -1);
    UpdateWidgets(true);
}

void FormBlock::RecalculateAndFindDots()
{
    // The path is recalculated before the grid, because FindDots takes its extents and crossings
    // from the outline.
    if (_outline->GetNodeCount() >= 2)
        _outline->RecalculatePath();
    FindDots();
    UpdateWidgets(true);
}

void FormBlock::RebuildGeometry()
{
    RecalculateAndFindDots();
}

bool FormBlock::SplitOutlineSegment(int segment)
{
    return prv_SplitPathSegment(*_outline, segment);
}

void FormBlock::BuildOutline(int n, const std::vector<VECTOR3*>& points)
{
    _outline->BuildFromPoints(n, points);
    FindDots();
}

void FormBlock::MoveOutlineBy(const VECTOR3& d)
{
    for (int i = 0; i < _outline->GetNodeCount(); ++i)
    {
        VECTOR3* p = _outline->GetNodePosition(i);
        p->v[0] += d.v[0];
        p->v[1] += d.v[1];
    }
    if (_outline->GetNodeCount() >= 2)
        _outline->RecalculatePath();
    MoveAllPerformers();
}

// ---------------------------------------------------------------- transforms

std::vector<VECTOR3*> FormBlock::prv_RotatedPoints()
{
    // Collects pointers to the outline's points and to the dots' own positions, so that the rotate
    // widget turns both in place and no new grid is needed. The pointers hold only while neither
    // the outline nor the dot list gains or loses entries, so the list is built afresh for each
    // use.
    std::vector<VECTOR3*> points = prv_PathPoints(*_outline);
    for (Dot* dot : _dotList)
    {
        if (FieldPosition* position = dot->GetPosition())
            points.push_back(&position->GetVector());
    }
    return points;
}

void FormBlock::Rotate(double angle)
{
    std::vector<VECTOR3*> points = prv_RotatedPoints();
    _rotateWidget.RotateBy(angle, &points);
}

void FormBlock::DragRotateWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> points = prv_RotatedPoints();
    _rotateWidget.Drag(point, handle, &points);
    if (_outline->GetNodeCount() >= 2)
        _outline->RecalculatePath();
}

void FormBlock::DragRotateAndFollow(const VECTOR3& point, int handle, bool follow)
{
    // Outline and dots turn in either case; without follow the performers stay where they are.
    DragRotateWidget(point, handle);
    if (follow)
    {
        MoveAllPerformers();
        Form::DragRotateWidget(point, handle);
    }
}

// Scales the outline and its intervals together. The widget works on copies of the nodes, because
// each node's shift is needed afterwards to move the curve handles beside it. The dots are not
// placed here; prv_DragPicked does that after the drag.
void FormBlock::DragExpandWidget(const VECTOR3& point, int handle)
{
    const int nodes = _outline->GetNodeCount();
    std::vector<VECTOR3> before;
    for (int i = 0; i < nodes; ++i)
        before.push_back(*_outline->GetNodePosition(i));
    std::vector<VECTOR3> after = before;

    const double angle = _rotateWidget.GetAngle();
    const VECTOR2 secondCorner(_expandWidget.GetX2(), _expandWidget.GetY2());
    // The intervals travel through the drag as one extra point, offset from the second corner and
    // turned to the block's angle. With angle 0, corner (12, 12) and intervals (3, 2) the point
    // starts at (15, 14). If the drag takes the corner to (24, 12) and the point to (30, 14), the
    // difference gives new intervals (6, 2).
    const VECTOR2 iv = VECTOR2(_intervals[0], _intervals[1]).Rotate(angle) + secondCorner;
    VECTOR3 intervalPoint(iv.v[0], iv.v[1], 0.0f);

    std::vector<VECTOR3*> pointers;
    for (VECTOR3& p : after)
        pointers.push_back(&p);
    pointers.push_back(&intervalPoint);
    _expandWidget.Drag(point, handle, &pointers, false);

    for (int j = 0; j < nodes; ++j)
    {
        const VECTOR3 shift = after[static_cast<std::size_t>(j)] - before[static_cast<std::size_t>(j)];
        // Segment j leaves node j and segment j - 1 arrives at it. The nearer control point of
        // each curved one moves by the same shift as the node, so the curve keeps its direction
        // there.
        BezierSegment* next = _outline->GetSegment(j);
        if (next && next->GetType() == BezierPart::kCurved)
        {
            if (VECTOR3* c = next->GetControlPoint(0))
                *c += shift;
        }
        BezierSegment* previous = j > 0 ? _outline->GetSegment(j - 1) : nullptr;
        if (previous && previous->GetType() == BezierPart::kCurved)
        {
            if (VECTOR3* c = previous->GetControlPoint(1))
                *c += shift;
        }
        *_outline->GetNodePosition(j) = after[static_cast<std::size_t>(j)];
    }

    const VECTOR2 newSecond(_expandWidget.GetX2(), _expandWidget.GetY2());
    // Turning the difference back by the angle separates the two intervals again. Dragging a side
    // past the opposite one makes a component negative, hence the absolute values below.
    const VECTOR2 v = (VECTOR2(intervalPoint.v[0], intervalPoint.v[1]) - newSecond).Rotate(-angle);
    // A side shrunk to nothing keeps the finest interval.
    _intervals[0] = std::max(std::fabs(v.v[0]), kMinInterval);
    _intervals[1] = std::max(std::fabs(v.v[1]), kMinInterval);
    // The test has to follow std::max, which returns its first argument when that is NaN, as the
    // comparison is then false.
    if (!std::isfinite(_intervals[0]))
        _intervals[0] = kMinInterval;
    if (!std::isfinite(_intervals[1]))
        _intervals[1] = kMinInterval;
    if (nodes >= 2)
        _outline->RecalculatePath();
}

void FormBlock::Flip(int axis, const VECTOR3* centre)
{
    if (axis != 0 && axis != 1)
        return;
    // The flag changes together with the mirroring; FindDots relies on the two agreeing.
    _flipped[axis] = !_flipped[axis];
    MirrorAxis(axis, centre);
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
}

// ---------------------------------------------------------------- editing

void FormBlock::prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names)
{
    if (name == kPickRotateWidget)
    {
        if (count < 4)
            return;
        const int handle = names[3];
        // The centre handle moves to the snapped point, while the other handles use the raw one.
        // The dots have turned with the outline, so this branch ends without a new grid.
        DragRotateAndFollow(handle == WidgetRotate::kHandleCentre ? snapped : raw, handle, true);
        MoveAllPerformers();
        UpdateWidgets(false);
        return;
    }
    if (name == Bezier::kPickNode)
    {
        if (count < 4)
            return;
        const int node = names[3];
        // The first two entries are dropped, so the list starts with the part and its node number,
        // the same layout as the partner pair built below.
        const std::vector<int> partNames(names + 2, names + count);
        _outline->DragPickedPart(count - 2, partNames, snapped, true);
        // The outline is closed: its first and last nodes move together.
        const int last = _outline->GetNodeCount() - 1;
        if (last > 0 && (node == last || node == 0))
        {
            // In an outline with nodes 0 to 4, dragging node 4 sends node 0 to the same snapped
            // point and the other way round, which keeps the shape closed.
            const std::vector<int> partner{Bezier::kPickNode, node == last ? 0 : last};
            _outline->DragPickedPart(2, partner, snapped, true);
        }
        UpdateWidgets(true);
    }
    else if (!prv_DragExpandHandle(name, count, names, snapped) &&
             !prv_DragPathPart(*_outline, name, count, names, raw, snapped))
        return;
    FindDots();
    MoveAllPerformers();
    if (prv_CurrentToolId() == kBlockToolId)
        GetWindowServices().UpdateToolDisplay();
}

void FormBlock::prv_AfterGroupInsert()
{
    EndDotSelection();
    RecalculateAndFindDots();
    MoveAllPerformers();
}

void FormBlock::AdjustPerformerLabels(bool all)
{
    int subset = 0;
    int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    // The block labels its performers in its own subset, which need not be the current one.
    int formSet = 0;
    int formSubset = 0;
    // The name's set is used only if it parses and is at least 1; otherwise the current set and
    // subset stand.
    if (Form::ParseFormName(GroupableObject::GetName(), &formSet, &formSubset, nullptr) && formSet >= 1)
    {
        set = formSet;
        subset = formSubset;
    }
    // Block labels share one fixed direction, 35 degrees, instead of following the outline.
    // Normalizing leaves a unit vector, and the distance goes to SetLabel separately.
    VECTOR2 direction = VECTOR2(25.0f, 0.0f).Rotate(35.0);
    direction.Normalize();
    for (Dot* dot : _dotList)
    {
        std::shared_ptr<Performer> performer = dot->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        performer->SetLabel(direction, 25.0f, set, subset);
    }
}

// ---------------------------------------------------------------- looks and selection

void FormBlock::ShowAsSelected()
{
    UpdateWidgets(true);
    Form::Select(false);
    prv_SetOutlineState(kStateSelected);
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
}

void FormBlock::CopyValuesFrom(const FormBlock& other)
{
    // The outline and grid settings must be in place before the last call, which computes this
    // block's dots from them.
    prv_CopyPath(_outline, other._outline, true);
    _intervals[0] = other._intervals[0];
    _intervals[1] = other._intervals[1];
    _alternate = other._alternate;
    _window = other._window;
    _alignment = other._alignment;
    _startCorner[0] = other._startCorner[0];
    _startCorner[1] = other._startCorner[1];
    prv_CopyOutlineFrom(other);
    RecalculateAndFindDots();
}

// ---------------------------------------------------------------- drawing

void FormBlock::Draw(int glMode, bool handles)
{
    GlCalls& gl = GlCalls::Current();
    // The lines joining the dots in order are drawn in render mode only, so they take no part in
    // other modes such as picking. Each pair of vertices is one line: three dots give two lines,
    // with the middle dot sent twice.
    if (glMode == GlCalls::kRenderMode && _dotList.size() > 1)
    {
        gl.Color3f(1.0f, 0.0f, 1.0f);
        gl.Begin(GlCalls::Primitive::Lines);
        for (std::size_t i = 0; i + 1 < _dotList.size(); ++i)
        {
            const VECTOR3 a = _dotList[i]->GetPositionVector();
            const VECTOR3 b = _dotList[i + 1]->GetPositionVector();
            gl.Vertex3f(a.v[0], a.v[1], a.v[2]);
            gl.Vertex3f(b.v[0], b.v[1], b.v[2]);
        }
        gl.End();
    }
    prv_DrawPath(glMode, handles);
}

// ---------------------------------------------------------------- JSON

void FormBlock::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    FormOutline::EmitJsonRapid(object, allocator);
    zeq::json::Value intervals(rapidjson::kArrayType);
    intervals.PushBack(_intervals[0], allocator);
    intervals.PushBack(_intervals[1], allocator);
    object.AddMember("intervals", intervals, allocator);
    object.AddMember("numDots", _numDots, allocator);
    object.AddMember("alternate", _alternate, allocator);
    object.AddMember("window", _window, allocator);
    object.AddMember("alignment", zeq::json::Value(_alignment != 0 ? "vertical" : "horizontal", allocator), allocator);
    const char* corner = "";
    if (_startCorner[0] == kCornerLeft && _startCorner[1] == kCornerBottom)
        corner = "bottomLeft";
    else if (_startCorner[0] == kCornerRight && _startCorner[1] == kCornerBottom)
        corner = "bottomRight";
    else if (_startCorner[0] == kCornerLeft && _startCorner[1] == kCornerTop)
        corner = "topLeft";
    else if (_startCorner[0] == kCornerRight && _startCorner[1] == kCornerTop)
        corner = "topRight";
    object.AddMember("startingCorner", zeq::json::Value(corner, allocator), allocator);
    object.AddMember("flippedHorizontal", _flipped[0], allocator);
    object.AddMember("flippedVertical", _flipped[1], allocator);
    prv_EmitPathJson(object, allocator, _outline);
}

void FormBlock::ImportJsonRapid(const zeq::json::Value& object)
{
    FormOutline::ImportJsonRapid(object);
    if (!object.IsObject())
        return;
    const zeq::json::Value* intervals = zeq::json::ArrayMember(object, "intervals");
    // Both intervals must be present for either to be read. An entry that is not a number, or not
    // a usable interval, leaves its old value.
    if (intervals && intervals->Size() > 1)
    {
        for (rapidjson::SizeType i = 0; i < 2; ++i)
        {
            if ((*intervals)[i].IsNumber())
                _intervals[i] = BlockBoundInterval(static_cast<float>((*intervals)[i].GetDouble()), _intervals[i]);
        }
    }
    prv_ImportNumDotsJson(object);
    zeq::json::ReadBool(object, "alternate", _alternate);
    zeq::json::ReadBool(object, "window", _window);
    std::string text;
    // Text other than "horizontal" means vertical; a missing member changes nothing.
    if (zeq::json::ReadBytes(object, "alignment", text))
        _alignment = text == "horizontal" ? 0 : 1;
    if (std::string corner; zeq::json::ReadBytes(object, "startingCorner", corner))
    {
        if (corner == "bottomLeft")
            SetStartCorner(kCornerLeft, kCornerBottom);
        else if (corner == "bottomRight")
            SetStartCorner(kCornerRight, kCornerBottom);
        else if (corner == "topLeft")
            SetStartCorner(kCornerLeft, kCornerTop);
        else if (corner == "topRight")
            SetStartCorner(kCornerRight, kCornerTop);
    }
    // The flags are set without mirroring anything, because the outline and corner were written in
    // their mirrored state already.
    zeq::json::ReadBool(object, "flippedHorizontal", _flipped[0]);
    zeq::json::ReadBool(object, "flippedVertical", _flipped[1]);
    prv_ImportPathJson(object, _outline);
    // Runs last, since the grid depends on the members and the outline read above.
    RebuildGeometry();
    FindDots();
}

// ---------------------------------------------------------------- archive

template <class Archive>
void FormBlock::save(Archive& ar, const unsigned int) const
{
    // The dot count is not written; load takes it from the dots that come with the base object. A
    // change to this order needs the same change in load.
    ar << _intervals[0] << _intervals[1];
    ar << _numDotsLocked << _intervalLocked << _alternate << _window;
    ar << _alignment << _startCorner[0] << _startCorner[1];
    prv_SavePathRecord(ar, _outline);
    ar << _flipped;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormBlock::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("FormBlock::Load", "FormBlock::load");
    zeq::archive::RefuseNewerClassVersion(version, 3, "FormBlock");
    ar >> _intervals[0] >> _intervals[1];
    ar >> _numDotsLocked >> _intervalLocked >> _alternate >> _window;
    ar >> _alignment >> _startCorner[0] >> _startCorner[1];
    _intervals[0] = BlockBoundInterval(_intervals[0], 3.0f);
    _intervals[1] = BlockBoundInterval(_intervals[1], 3.0f);
    // Brings stored corner values that match no corner back to left and bottom.
    SetStartCorner(_startCorner[0], _startCorner[1]);
    prv_LoadPathRecord(ar, version, _outline);
    // Records before version 3 hold no flip flags, and reading them regardless would shift the
    // rest of the stream.
    if (version >= 3)
        ar >> _flipped;
    ar >> boost::serialization::base_object<Form>(*this);
    // The grid is not recomputed on loading; the count follows the dots read.
    _numDots = GetDotCount();
    UpdateWidgets(true);
}

// Instantiated for the output and input archives here, beside the template bodies.
template void FormBlock::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormBlock::load(zeq::archive::IArchive&, const unsigned int);
