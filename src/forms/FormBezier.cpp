/*
 * Spaces a row of dots along an editable path and has the performers follow them. The interval and
 * the dot count are two views of one spacing: SetInterval derives the count from the path length,
 * SetNumDots derives the interval, and both end in FindDots, which turns the pair into positions.
 * Rotating or expanding changes the path's points first, then recalculates the path, places the
 * dots and lastly moves the performers, because the later steps read the results of the earlier
 * ones. With fewer than two nodes FindDots leaves the dots as they are.
 */
#include "platform/Archive.h"

#include "forms/FormBezier.h"

#include <algorithm>
#include <cmath>

#include "drill/Group.h"
#include "drill/Performer.h"
#include "ensemble/MOBezier.h"
#include "forms/Dot.h"
#include "foundation/Bezier.h"
#include "foundation/BoundingExtents.h"
#include "foundation/ToolModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/ArchiveKit.h"
#include "platform/Log.h"

namespace
{
constexpr int kCurveToolId = zeq::tool_id::kCurveTool;
} // namespace

FormBezier::FormBezier(float interval)
    : FormKind(kKindBezier, Locks::kCountAndInterval), _path(std::make_shared<Bezier>(false))
{
    _numDots = 10;
    _interval = interval;
    FindDots();
}

FormBezier::~FormBezier() = default;

void FormBezier::prv_Recalculate()
{
    if (_path && _path->GetNodeCount() >= 2)
        _path->RecalculatePath();
}

// ---------------------------------------------------------------- dots

void FormBezier::FindDots()
{
    if (!_path || _path->GetNodeCount() < 2)
        return;
    const float length = _path->GetLength();
    const int wanted = std::clamp(_numDots, 0, kMaxDots);
    prv_TruncateDots(static_cast<std::size_t>(wanted));
    // The step is a fraction of the whole path, since GetPointAt takes 0 to 1. On a path 12 paces
    // long with an interval of 3 it is 0.25, so five dots fall at 0, 0.25, 0.5, 0.75 and 1. A path
    // of no length gets step 0, which puts the dots on one point instead of dividing by zero.
    const float step = length == 0.0f ? 0.0f : _interval * kPace / length;
    for (int i = 0; i < wanted; ++i)
    {
        float f = step * static_cast<float>(i);
        // A count too large for the interval piles the surplus dots up at the end of the path.
        if (f > 1.0f || !std::isfinite(f))
            f = 1.0f;
        const VECTOR3 point = _path->GetPointAt(f);
        // Existing dots are moved rather than replaced, so the Dot objects survive a respacing;
        // new ones are made only past the end of the list.
        if (i < GetDotCount())
            _dotList[static_cast<std::size_t>(i)]->SetPositionVector(point);
        else
            _dotList.push_back(prv_NewDot(point));
    }
    AddFirstDot(VECTOR3());
}

void FormBezier::SetNumDots(int n)
{
    _numDots = std::clamp(n, 1, kMaxDots);
    const double length = _path ? _path->GetLength() : 0.0;
    // There is one gap fewer than there are dots: 5 dots over 12 paces leave 4 gaps of 3 paces. A
    // single dot has no gap, so the whole length stands in and the division by zero is avoided.
    const double interval = _numDots == 1 ? length : length / static_cast<double>(_numDots - 1);
    _interval = static_cast<float>(interval);
    _interval = _interval / kPace;
    FindDots();
}

void FormBezier::SetInterval(float paces)
{
    // A non-finite value falls back to the interval in force, and the count is still worked out
    // again from the present length.
    if (!std::isfinite(paces))
    {
        ZLOG_WARNING("FormBezier::SetInterval", "FormBezier::SetInterval: interval refused");
        paces = _interval;
    }
    // No interval but none at all is finer than the minimum; a non-positive one keeps a single dot.
    if (paces > 0.0f)
        paces = std::max(paces, kMinInterval);
    else
        paces = 0.0f;
    _interval = paces;
    if (paces == 0.0f)
        _numDots = 1;
    else
    {
        const double length = _path ? _path->GetLength() : 0.0;
        // The added 1 is the dot at the start of the path: 12 paces at an interval of 3 give 4
        // gaps and 5 dots.
        _numDots = ClampDotCount(length / (static_cast<double>(paces) * kPace) + 1.0, 1);
    }
    FindDots();
}

void FormBezier::prv_UnknownLock(int which)
{
    ZLOG_DEBUG("FormBezier::SetLock", "FormBezier::SetLock: unknown lock %i", which);
}

void FormBezier::RebuildGeometry()
{
    prv_Recalculate();
    FindDots();
    UpdateWidgets(true);
}

// ---------------------------------------------------------------- path editing

void FormBezier::AddNode(const VECTOR3& point)
{
    _path->AddNode(point, -1);
    UpdateWidgets(true);
}

void FormBezier::EndCreating()
{
    _creating = false;
    Form::Select(true);
    prv_SetOutlineState(kStateSelected);
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
}

bool FormBezier::SplitSegment(int segment)
{
    return prv_SplitPathSegment(*_path, segment);
}

void FormBezier::prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names)
{
    if (name == kPickRotateWidget)
    {
        if (count < 4)
            return;
        prv_DragRotateHandle(raw, snapped, names[3]);
        UpdateWidgets(false);
        return;
    }
    // The path is tried only when the expand widget did not take the pick; if neither did, nothing
    // has changed and the dots stay.
    if (!prv_DragExpandHandle(name, count, names, snapped) && !prv_DragPathPart(*_path, name, count, names, raw, snapped))
        return;
    // The edit may have changed the path's length. Setting the same interval again finds a new
    // count for that length, while setting the same count again stretches or shrinks the interval.
    if (_intervalLocked)
        SetInterval(_interval);
    else
        SetNumDots(GetDotCount());
    MoveAllPerformers();
    if (prv_CurrentToolId() == kCurveToolId)
        GetWindowServices().UpdateToolDisplay();
}

// ---------------------------------------------------------------- transforms

void FormBezier::prv_Refit()
{
    prv_Recalculate();
    FindDots();
    MoveAllPerformers();
}

void FormBezier::AddToExtents(BoundingExtents& extents)
{
    if (_path->GetNodeCount() < 2)
    {
        for (int i = 0; i < _path->GetNodeCount(); ++i)
            extents.AddPoint(*_path->GetNodePosition(i));
        return;
    }
    // Counting in whole steps reaches both ends of the path, with k = 100 giving 1 and k = 0
    // giving 0.
    for (int k = 100; k >= 0; --k)
        extents.AddPoint(_path->GetPointAt(static_cast<float>(k) * 0.01f));
}

void FormBezier::Rotate(double angle)
{
    std::vector<VECTOR3*> points = prv_PathPoints(*_path);
    // The list holds pointers into the path, so the widget turns the path's own points in place
    // and prv_Refit then works from the new shape.
    _rotateWidget.RotateBy(angle, &points);
    prv_Refit();
}

void FormBezier::DragRotateWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> points = prv_PathPoints(*_path);
    _rotateWidget.Drag(point, handle, &points);
    prv_Refit();
    Form::DragRotateWidget(point, handle);
}

void FormBezier::DragExpandWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> points = prv_PathPoints(*_path);
    _expandWidget.Drag(point, handle, &points, false);
    prv_Refit();
}

void FormBezier::prv_Mirror(int axis, const VECTOR3* centre)
{
    _path->Mirror(axis, centre);
}

void FormBezier::AdjustPerformerLabels(bool all)
{
    const float s = _interval * kPace;
    const float length = _path->GetNodeCount() >= 2 ? _path->GetLength() : 0.0f;
    prv_SetLabels(all, 50.0f, [this, s, length](int i) {
        const float f = length == 0.0f ? 0.0f : s * static_cast<float>(i) / length;
        // The angle is taken just inside the path at either end: the first dot, at fraction 0,
        // uses 0.01, and a dot at 1 or beyond uses 0.99.
        return _path->GetAngleAt(f >= 1.0f ? 0.99f : (f <= 0.0f ? 0.01f : f));
    });
}

// ---------------------------------------------------------------- copies

void FormBezier::CopyValuesFrom(const FormBezier& other)
{
    prv_CopyPath(_path, other._path, true);
    prv_CopyOutlineFrom(other);
    prv_Recalculate();
    FindDots();
    UpdateWidgets(true);
}

// ---------------------------------------------------------------- drawing

void FormBezier::Draw(int glMode, bool showHandles)
{
    prv_DrawPath(glMode, showHandles);
}

// ---------------------------------------------------------------- JSON

void FormBezier::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    FormOutline::EmitJsonRapid(object, allocator);
    prv_EmitSpacingJson(object, allocator, nullptr, 0);
    prv_EmitPathJson(object, allocator, _path);
}

void FormBezier::prv_ReadInterval(double interval)
{
    // Keeps the same bounds as SetInterval but only stores the value; no dots are counted or
    // placed here.
    _interval = interval > 0.0 ? std::max(static_cast<float>(interval), kMinInterval) : 0.0f;
}

void FormBezier::ImportJsonRapid(const zeq::json::Value& object)
{
    FormOutline::ImportJsonRapid(object);
    if (!object.IsObject())
        return;
    prv_ImportSpacingJson(object, nullptr, 0);
    prv_ImportPathJson(object, _path);
}

// ---------------------------------------------------------------- archive

template <class Archive>
void FormBezier::save(Archive& ar, const unsigned int) const
{
    ar << _interval << _numDots << _numDotsLocked << _intervalLocked;
    prv_SavePathRecord(ar, _path);
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormBezier::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("FormBezier::Load", "FormBezier::load");
    zeq::archive::RefuseNewerClassVersion(version, 2, "FormBezier");
    ar >> _interval >> _numDots >> _numDotsLocked >> _intervalLocked;
    // Zero is a valid stored interval, meaning a single dot, so it passes unchanged. Negative or
    // non-finite values become 3 paces, and small positive ones rise to the minimum.
    if (!std::isfinite(_interval) || _interval < 0.0f)
        _interval = 3.0f;
    else if (_interval > 0.0f)
        _interval = std::max(_interval, kMinInterval);
    _numDots = std::clamp(_numDots, 1, kMaxDots);
    // The reads must keep the order of the writes in save: spacing, path record, base object.
    prv_LoadPathRecord(ar, version, _path);
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

// The template bodies are in this source file, so both archive types are instantiated here for
// other units to link against.
template void FormBezier::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormBezier::load(zeq::archive::IArchive&, const unsigned int);
