#include "platform/Archive.h"

#include "foundation/BezierPointerRecord.h"

#include "forms/FormBezier.h"

#include <algorithm>
#include <cmath>

#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "ensemble/MOBezier.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "foundation/Bezier.h"
#include "foundation/BoundingExtents.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
constexpr int kCurveToolId = 810;

int CurveClampDots(double n)
{
    if (!(n >= 1.0))
        return 1;
    if (n >= static_cast<double>(Form::kMaxDots))
        return Form::kMaxDots;
    return static_cast<int>(n);
}
} // namespace

FormBezier::FormBezier(float interval) : Form(kKindBezier), _path(std::make_shared<Bezier>(false)), _interval(interval)
{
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
    const float step = length == 0.0f ? 0.0f : _interval * kPace / length;
    for (int i = 0; i < wanted; ++i)
    {
        float f = step * static_cast<float>(i);
        if (f > 1.0f || !std::isfinite(f))
            f = 1.0f;
        const VECTOR3 point = _path->GetPointAt(f);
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
    const double interval = _numDots == 1 ? length : length / static_cast<double>(_numDots - 1);
    _interval = static_cast<float>(interval);
    _interval = _interval / kPace;
    FindDots();
}

void FormBezier::SetInterval(float paces)
{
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
        _numDots = CurveClampDots(length / (static_cast<double>(paces) * kPace) + 1.0);
    }
    FindDots();
}

void FormBezier::SetLock(int which, bool on)
{
    if (which == kLockNumDots)
        _numDotsLocked = on;
    else if (which == kLockInterval)
        _intervalLocked = on;
    else
        ZLOG_DEBUG("FormBezier::SetLock", "FormBezier::SetLock: unknown lock %i", which);
}

void FormBezier::AddFirstDot(const VECTOR3&)
{
    const VECTOR3* first = _path ? _path->GetNodePosition(0) : nullptr;
    Form::AddFirstDot(first ? *first : VECTOR3());
}

void FormBezier::RebuildGeometry()
{
    prv_Recalculate();
    FindDots();
    UpdateWidgets(true);
}

VECTOR3 FormBezier::FindInsertRange(VECTOR3& out, const VECTOR3& point, int count)
{
    return prv_FindInsertRangeOnDots(out, point, count);
}

void FormBezier::TrimEmptyDots()
{
    Form::TrimEmptyDots();
    SetNumDots(GetDotCount());
    MoveAllPerformers();
}

void FormBezier::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(kLockNumDots, true);
    SetLock(kLockInterval, false);
    prv_PlaceGroupOnRange(group);
    SetNumDots(GetDotCount());
    EndDotSelection();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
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
    _path->SetStateSelected();
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
}

bool FormBezier::SplitSegment(int segment)
{
    if (!_path->SplitSegment(segment))
        return false;
    FindDots();
    MoveAllPerformers();
    return true;
}

void FormBezier::SetPathColour(const VECTOR4& colour)
{
    _path->SetColour(colour);
}

void FormBezier::DragPickedPoint(double x, double y, int count, const int* names)
{
    if (!names || count < 3)
        return;
    const int name = names[2];
    const VECTOR3 raw(static_cast<float>(x), static_cast<float>(y), 0.0f);
    const VECTOR3 snapped = SnapPoint(raw);
    const std::vector<int> partNames(names + 2, names + count);
    if (name == kPickRotateWidget)
    {
        if (count < 4)
            return;
        const int handle = names[3];
        DragRotateWidget(handle == WidgetRotate::kHandleCentre ? snapped : raw, handle);
        UpdateWidgets(false);
        return;
    }
    if (name == kPickExpandWidget)
    {
        if (count < 4)
            return;
        DragExpandWidget(snapped, names[3]);
    }
    else if (name == Bezier::kPickNode)
    {
        _path->DragPickedPart(count - 2, partNames, snapped, true);
        UpdateWidgets(true);
    }
    else if (name == Bezier::kPickHandle)
    {
        _path->DragPickedPart(count - 2, partNames, raw, true);
        UpdateWidgets(true);
    }
    else
        return;
    if (_intervalLocked)
        SetInterval(_interval);
    else
        SetNumDots(GetDotCount());
    MoveAllPerformers();
    if (prv_CurrentToolId() == kCurveToolId)
        GetWindowServices().UpdateToolDisplay();
}

void FormBezier::ClickPickedPoint(int count, const int* names)
{
    if (!names || count < 1)
        return;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    const VECTOR3 point = roster ? roster->GetMousePoint() : VECTOR3();
    _path->ClickPickedPart(count, names, point);
}

// ---------------------------------------------------------------- transforms

std::vector<VECTOR3*> FormBezier::prv_EditablePoints()
{
    std::vector<VECTOR3*> points;
    for (int i = 0; i < _path->GetNodeCount(); ++i)
    {
        points.push_back(_path->GetNodePosition(i));
        BezierSegment* segment = _path->GetSegment(i);
        if (!segment || segment->GetType() != BezierPart::kCurved)
            continue;
        for (int h = 0; h < segment->GetControlPointCount() && h < 2; ++h)
            points.push_back(segment->GetControlPoint(h));
    }
    return points;
}

void FormBezier::AddToExtents(BoundingExtents& extents)
{
    if (_path->GetNodeCount() < 2)
    {
        for (int i = 0; i < _path->GetNodeCount(); ++i)
            extents.AddPoint(*_path->GetNodePosition(i));
        return;
    }
    for (int k = 100; k >= 0; --k)
        extents.AddPoint(_path->GetPointAt(static_cast<float>(k) * 0.01f));
}

void FormBezier::UpdateWidgets(bool recentre)
{
    BoundingExtents extents(false);
    AddToExtents(extents);
    if (recentre)
    {
        _rotateWidget.SetCentre(extents.GetCentre());
        _rotateWidget.SetAngle(0.0);
    }
    _expandWidget.SetFirstCorner(extents.GetRightMost().v[0], extents.GetTopMost().v[1]);
    _expandWidget.SetSecondCorner(extents.GetLeftMost().v[0], extents.GetBottomMost().v[1]);
}

void FormBezier::Rotate(double angle)
{
    std::vector<VECTOR3*> points = prv_EditablePoints();
    _rotateWidget.RotateBy(angle, &points);
    prv_Recalculate();
    FindDots();
    MoveAllPerformers();
}

void FormBezier::DragRotateWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> points = prv_EditablePoints();
    _rotateWidget.Drag(point, handle, &points);
    prv_Recalculate();
    FindDots();
    MoveAllPerformers();
    Form::DragRotateWidget(point, handle);
}

void FormBezier::DragExpandWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> points = prv_EditablePoints();
    _expandWidget.Drag(point, handle, &points, false);
    prv_Recalculate();
    FindDots();
    MoveAllPerformers();
}

void FormBezier::Flip(int axis, const VECTOR3* centre)
{
    if (axis != 0 && axis != 1)
        return;
    _path->Mirror(axis, centre);
    FindDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
}

void FormBezier::AdjustPerformerLabels(bool all)
{
    int subset = 0;
    const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    const float s = _interval * kPace;
    const float length = _path->GetNodeCount() >= 2 ? _path->GetLength() : 0.0f;
    for (int i = 0; i < GetDotCount(); ++i)
    {
        Dot* dot = _dotList[static_cast<std::size_t>(i)];
        if (dot->GetStoredPerformerName().empty())
            continue;
        std::shared_ptr<Performer> performer = dot->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        float f = length == 0.0f ? 0.0f : s * static_cast<float>(i) / length;
        if (f >= 1.0f)
            f = 0.99f;
        if (f <= 0.0f)
            f = 0.01f;
        double angle = _path->GetAngleAt(f);
        if (_labelSide1)
            angle -= 180.0;
        if (_labelAlternate && i % 2 == 0)
            angle += 180.0;
        VECTOR2 direction = VECTOR2(50.0f, 0.0f).Rotate(angle);
        direction.Normalize();
        performer->SetLabel(direction, 50.0f, set, subset);
    }
}

// ---------------------------------------------------------------- looks and selection

void FormBezier::prv_SetLook(const VECTOR4& colour, float width)
{
    _path->SetColour(colour);
    _path->SetLineWidth(width);
}

void FormBezier::MouseEnter(int, void*)
{
    prv_HoverUnlessSelected();
}

void FormBezier::MouseLeave(int)
{
    prv_LeaveHover();
}

void FormBezier::BeginDotSelection()
{
    prv_ShowDotSelectionLook();
}

void FormBezier::EndDotSelection()
{
    prv_EndDotSelectionLook();
}

void FormBezier::Select(bool activateTool)
{
    Form::Select(true);
    _path->SetStateSelected();
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    if (activateTool)
        prv_ActivateFormTool();
}

void FormBezier::Highlight()
{
    Form::Highlight();
    _path->SetStateHover();
    prv_SetLook(VECTOR4(1.0f, 1.0f, 0.0f, 1.0f), 3.0f);
}

void FormBezier::Deselect()
{
    Form::Deselect();
    _path->SetStateNormal();
    prv_SetLook(VECTOR4(1.0f, 1.0f, 1.0f, 0.5f), 1.0f);
    prv_NotifyToolDeselected();
}

Form& FormBezier::CopyFrom(const Form& other)
{
    const auto* curve = dynamic_cast<const FormBezier*>(&other);
    if (!curve || curve == this)
        return *this;
    if (!_path)
        _path = std::make_shared<Bezier>(true);
    if (curve->_path)
        *_path = *curve->_path;
    _numDots = curve->_numDots;
    _interval = curve->_interval;
    _numDotsLocked = curve->_numDotsLocked;
    _intervalLocked = curve->_intervalLocked;
    Form::CopyFrom(other);
    prv_Recalculate();
    FindDots();
    UpdateWidgets(true);
    return *this;
}

std::shared_ptr<Form> FormBezier::Clone()
{
    auto copy = std::make_shared<FormBezier>(3.0f);
    copy->CopyFrom(*this);
    copy->SetNotifyPerformerOnDelete(false);
    copy->RebuildGeometry();
    return copy;
}

// ---------------------------------------------------------------- drawing

void FormBezier::Draw(int glMode, bool showHandles)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    if (showHandles && IsSelected())
        Bezier::DrawNodes(0, *_path, glMode, true);
    DrawDots(glMode);
    gl.LoadName(static_cast<unsigned>(Bezier::kPickSegment));
    Bezier::DrawWithHandles(0, *_path, showHandles, glMode);
    gl.PopName();
}

void FormBezier::DrawWidgets(int glMode)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    if (IsSelected() && !_creating)
    {
        gl.LoadName(static_cast<unsigned>(kPickExpandWidget));
        _expandWidget.Draw(glMode);
    }
    gl.PopName();
}

// ---------------------------------------------------------------- JSON

void FormBezier::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    Form::EmitJsonRapid(object, allocator);
    object.AddMember("type", "bezier", allocator);
    object.AddMember("interval", _interval, allocator);
    object.AddMember("numDots", _numDots, allocator);
    if (_path)
    {
        zeq::json::Value path;
        _path->EmitJsonRapid(path, allocator, false);
        object.AddMember("bezier", path, allocator);
    }
    zeq::json::Value& tremolan = prv_TremolanObject(object, allocator);
    tremolan.AddMember("numDotsIsLocked", _numDotsLocked, allocator);
    tremolan.AddMember("intervalIsLocked", _intervalLocked, allocator);
}

void FormBezier::ImportJsonRapid(const zeq::json::Value& object)
{
    Form::ImportJsonRapid(object);
    if (!object.IsObject())
        return;
    auto m = object.FindMember("interval");
    if (m != object.MemberEnd() && m->value.IsNumber())
    {
        const double interval = m->value.GetDouble();
        if (std::isfinite(interval))
            _interval = interval > 0.0 ? std::max(static_cast<float>(interval), kMinInterval) : 0.0f;
    }
    m = object.FindMember("numDots");
    if (m != object.MemberEnd() && m->value.IsInt())
        _numDots = std::clamp(m->value.GetInt(), 1, kMaxDots);
    m = object.FindMember("tremolan");
    if (m != object.MemberEnd() && m->value.IsObject())
    {
        auto n = m->value.FindMember("numDotsIsLocked");
        if (n != m->value.MemberEnd() && n->value.IsBool())
            _numDotsLocked = n->value.GetBool();
        n = m->value.FindMember("intervalIsLocked");
        if (n != m->value.MemberEnd() && n->value.IsBool())
            _intervalLocked = n->value.GetBool();
    }
    m = object.FindMember("bezier");
    if (m != object.MemberEnd() && m->value.IsObject())
        _path->ImportJsonRapid(m->value);
}

// ---------------------------------------------------------------- archive

void FormBezier::SaveThisForm(OArchive& ar)
{
    const int kind = kKindBezier;
    ar << kind;
    ar << *this;
}

template <class Archive>
void FormBezier::save(Archive& ar, const unsigned int) const
{
    ar << _interval << _numDots << _numDotsLocked << _intervalLocked;
    const BezierPointerRecord record{const_cast<std::shared_ptr<Bezier>*>(&_path)};
    ar << record;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormBezier::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("FormBezier::Load", "FormBezier::load");
    if (version > 2)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                                                "FormBezier");
    ar >> _interval >> _numDots >> _numDotsLocked >> _intervalLocked;
    if (!std::isfinite(_interval) || _interval < 0.0f)
        _interval = 3.0f;
    else if (_interval > 0.0f)
        _interval = std::max(_interval, kMinInterval);
    _numDots = std::clamp(_numDots, 1, kMaxDots);
    if (version >= 2)
    {
        std::shared_ptr<Bezier> stored;
        BezierPointerRecord record{&stored};
        ar >> record;
        if (stored)
            _path = stored;
    }
    else if (version == 1)
    {
        auto path = std::make_shared<Bezier>(false);
        ar >> *path;
        _path = path;
    }
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

template void FormBezier::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormBezier::load(zeq::archive::IArchive&, const unsigned int);
