#include "platform/Archive.h"

#include "forms/FormCircle.h"

#include <algorithm>
#include <cmath>

#include <boost/serialization/base_object.hpp>

#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "forms/Dot.h"
#include "forms/VertexListArchive.h"
#include "foundation/BoundingExtents.h"
#include "foundation/Header.h"
#include "foundation/Misc.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
int FormCircleClampDots(double n)
{
    if (!(n >= 0.0))
        return 0;
    return static_cast<int>(std::min(n, static_cast<double>(Form::kMaxDots)));
}
} // namespace

FormCircle::FormCircle() : Form(kKindCircle) {}

FormCircle::~FormCircle()
{
    prv_ClearVertices();
}

void FormCircle::prv_ClearVertices()
{
    for (VECTOR2* v : _vertexList)
        delete v;
    _vertexList.clear();
}

float FormCircle::GetRadius() const
{
    return (points[1] - points[0]).Length();
}

float FormCircle::prv_Chord() const
{
    if (_vertexList.size() < 2)
        return 0.0f;
    return (*_vertexList[0] - *_vertexList[1]).Length();
}

bool FormCircle::prv_Holds(int i) const
{
    Dot* dot = GetDot(i);
    return dot && !dot->GetStoredPerformerName().empty();
}

int FormCircle::NextDotIndex(int i) const
{
    const int n = GetDotCount();
    return n == 0 || i + 1 >= n ? 0 : i + 1;
}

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
    if (!radiusPointPlaced)
        return;
    if (_numOfVertices < 1)
    {
        ZLOG_WARNING("FormCircle::CalculateCircleVertices",
                     "FormCircle::CalculateCircleVertices: _numOfVertices is %d, skipping", _numOfVertices);
        return;
    }
    prv_ClearVertices();
    const double a0 = zeq::misc::DegToRad((points[1] - points[0]).GetAngle());
    const float step = static_cast<float>(2.0 * M_PI / _numOfVertices);
    const float r = GetRadius();
    if (!(r > 0.0f))
        return;
    const int n = std::min(_numOfVertices, kMaxVertices);
    for (int i = 0; i < n; ++i)
    {
        const float a = step * static_cast<float>(i) + static_cast<float>(a0);
        _vertexList.push_back(new VECTOR2(points[0].v[0] + r * std::cos(a), points[0].v[1] + r * std::sin(a)));
    }
}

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
    const float spacing = interval * kPace;
    const int vertices = static_cast<int>(_vertexList.size());
    const int n = std::min(numDots, kMaxDots);
    for (int i = 0; i < n; ++i)
    {
        // The segment is found by division, so a tiny chord costs no long walk; a chord of 0 puts
        // every dot on the first vertex.
        double d = static_cast<double>(spacing) * i;
        long long seg = 0;
        if (c > 0.0f && d > c)
        {
            seg = static_cast<long long>(std::ceil(d / c)) - 1;
            d -= static_cast<double>(seg) * c;
            if (d > c)
            {
                ++seg;
                d -= c;
            }
        }
        if (seg >= vertices)
            break;
        const VECTOR2& a = *_vertexList[static_cast<std::size_t>(seg)];
        const VECTOR2& b = *_vertexList[static_cast<std::size_t>((seg + 1) % vertices)];
        const VECTOR2 p = c > 0.0f ? a + (b - a) * static_cast<float>(d / c) : a;
        if (i == GetDotCount())
            _dotList.push_back(prv_NewDot(VECTOR3(p.v[0], p.v[1], 0.0f)));
        else if (i < GetDotCount())
            _dotList[static_cast<std::size_t>(i)]->SetPositionVector(VECTOR3(p.v[0], p.v[1], 0.0f));
    }
    prv_TruncateDots(static_cast<std::size_t>(std::max(n, 0)));
    AddFirstDot(VECTOR3());
}

void FormCircle::AddFirstDot(const VECTOR3&)
{
    Form::AddFirstDot(VECTOR3(points[0].v[0], points[0].v[1], 0.0f));
}

void FormCircle::SetRadiusPointPlaced(bool placed)
{
    radiusPointPlaced = placed;
    Form::Select(false);
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    CalculateCircleVertices();
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormCircle::SetInterval(float paces)
{
    interval = paces;
    if (paces == 0.0f)
        numDots = 1;
    else
        numDots = FormCircleClampDots(
            std::trunc(static_cast<double>(prv_Chord()) * _numOfVertices / (static_cast<double>(paces) * kPace)));
    FindDots();
}

void FormCircle::SetNumDots(int n)
{
    numDots = std::clamp(n, 0, kMaxDots);
    if (numDots != 0)
        interval = std::fabs(prv_Chord() * static_cast<float>(_numOfVertices) / static_cast<float>(numDots)) / kPace;
    FindDots();
}

void FormCircle::SetRadius(double feet)
{
    const double target = feet / 10.0;
    const double current = GetRadius();
    const double ratio = current == 0.0 ? 0.0 : target / current;
    points[1] = points[0] + (points[1] - points[0]) * static_cast<float>(ratio);
    CalculateCircleVertices();
    if (numDotsLocked)
        SetNumDots(GetDotCount());
    else
        SetInterval(interval);
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormCircle::SetCircumference(double feet)
{
    const int n = _numOfVertices;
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
    SetCircumference(static_cast<double>(paces) * kPace * 10.0 * n);
    SetNumDots(n);
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormCircle::SetNumVertices(int n)
{
    _numOfVertices = std::min(n, kMaxVertices);
    CalculateCircleVertices();
    if (numDotsLocked)
        SetNumDots(GetDotCount());
    else
        SetInterval(interval);
    MoveAllPerformers();
}

void FormCircle::SetLock(int which, bool locked)
{
    switch (which)
    {
    case kLockNumDots:
        numDotsLocked = locked;
        break;
    case kLockLength:
        lengthLocked = locked;
        break;
    case kLockInterval:
        intervalLocked = locked;
        break;
    default:
        DebugStream() << "FormCircle::SetLock Defaulted\n";
        break;
    }
}

void FormCircle::TrimEmptyDots()
{
    Form::TrimEmptyDots();
    SetNumDots(GetDotCount());
    MoveAllPerformers();
}

// ---------------------------------------------------------------- inserting performers

VECTOR3 FormCircle::FindInsertRange(VECTOR3& out, const VECTOR3& point, int count)
{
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
        auto distance = [this, &point](int i) {
            const VECTOR3 p = _dotList[static_cast<std::size_t>(i)]->GetPositionVector();
            const float dx = p.v[0] - point.v[0];
            const float dy = p.v[1] - point.v[1];
            return dx * dx + dy * dy;
        };
        if (distance(NextDotIndex(k)) > distance(PrevDotIndex(k)))
        {
            _insertFirst = PrevDotIndex(k);
            _insertLast = k;
        }
        else
            _insertLast = NextDotIndex(k);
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
        // Each step takes one dot, so the walk ends after at most count steps.
        while (remaining > 0)
        {
            if (!endBlocked)
            {
                if (!prv_Holds(NextDotIndex(_insertLast)))
                {
                    _insertLast = NextDotIndex(_insertLast);
                    --remaining;
                }
                else
                    endBlocked = true;
            }
            if (remaining == 0)
                break;
            if (!startBlocked)
            {
                if (!prv_Holds(PrevDotIndex(_insertFirst)))
                {
                    _insertFirst = PrevDotIndex(_insertFirst);
                    --remaining;
                }
                else
                    startBlocked = true;
            }
            if (startBlocked && endBlocked)
                break;
        }
    }
    out = nearest;
    return nearest;
}

void FormCircle::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(kLockNumDots, true);
    SetLock(kLockInterval, false);
    const int n = group ? group->GetSize() : 0;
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
        if (prv_Holds(idx))
            _dotList.insert(_dotList.begin() + idx, prv_NewDot(_dotList[static_cast<std::size_t>(idx)]->GetPositionVector()));
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
        {
            _dotList[static_cast<std::size_t>(idx)]->SetPerformer(performer->GroupableObject::GetName());
            _lastSelection.push_back(idx);
        }
        idx = NextDotIndex(idx);
    }
    SetNumDots(GetDotCount());
    EndDotSelection();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
}

// ---------------------------------------------------------------- dragging

void FormCircle::DragPickedPoint(double x, double y, int count, const int* names)
{
    if (!names || count < 3)
        return;
    const float radiusBefore = GetRadius();
    const VECTOR3 snapped = SnapPoint(VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    const VECTOR2 p(snapped.v[0], snapped.v[1]);
    const int picked = names[2];
    if (picked == kPickCentre)
        points[0] = p;
    else if (picked == kPickRadius)
        points[1] = p;
    else if (picked == kPickRotateWidget && count >= 4)
    {
        VECTOR3 q(static_cast<float>(x), static_cast<float>(y), 0.0f);
        if (names[3] == WidgetRotate::kHandleCentre)
            q = snapped;
        DragRotateWidget(q, names[3]);
    }
    UpdateWidgets(picked != kPickRotateWidget);
    CalculateCircleVertices();
    if (lengthLocked)
        SetRadius(static_cast<double>(radiusBefore) * 10.0);
    else if (numDotsLocked)
        SetNumDots(GetDotCount());
    else
        SetInterval(interval);
    MoveAllPerformers();
    if (prv_CurrentToolId() == kToolId)
        GetWindowServices().UpdateToolDisplay();
}

void FormCircle::DragExpandWidget(const VECTOR3& point, int handle)
{
    const float radiusBefore = GetRadius();
    VECTOR3 a(points[0].v[0], points[0].v[1], 0.0f);
    VECTOR3 b(points[1].v[0], points[1].v[1], 0.0f);
    std::vector<VECTOR3*> list{&a, &b};
    _expandWidget.Drag(point, handle, &list, false);
    points[0].Set(a.v[0], a.v[1]);
    points[1].Set(b.v[0], b.v[1]);
    CalculateCircleVertices();
    // Under the length lock an expand drag keeps the radius, as a drag of the points does.
    if (lengthLocked)
        SetRadius(static_cast<double>(radiusBefore) * 10.0);
    else if (numDotsLocked)
        SetNumDots(GetDotCount());
    else
        SetInterval(interval);
}

void FormCircle::DragRotateWidget(const VECTOR3& point, int handle)
{
    VECTOR3 a(points[0].v[0], points[0].v[1], 0.0f);
    VECTOR3 b(points[1].v[0], points[1].v[1], 0.0f);
    std::vector<VECTOR3*> list{&a, &b};
    _rotateWidget.Drag(point, handle, &list);
    points[0].Set(a.v[0], a.v[1]);
    points[1].Set(b.v[0], b.v[1]);
    Form::DragRotateWidget(point, handle);
}

void FormCircle::Rotate(double angle)
{
    VECTOR3 a(points[0].v[0], points[0].v[1], 0.0f);
    VECTOR3 b(points[1].v[0], points[1].v[1], 0.0f);
    std::vector<VECTOR3*> list{&a, &b};
    _rotateWidget.RotateBy(angle, &list);
    points[0].Set(a.v[0], a.v[1]);
    points[1].Set(b.v[0], b.v[1]);
}

void FormCircle::Flip(int axis, const VECTOR3* centre)
{
    if (axis != 0 && axis != 1)
        return;
    VECTOR3 c;
    if (centre)
        c = *centre;
    else
    {
        BoundingExtents extents(false);
        AddToExtents(extents);
        c = extents.GetCentre();
    }
    for (VECTOR2& p : points)
        p.v[axis] = 2.0f * c.v[axis] - p.v[axis];
    RebuildGeometry();
    ReverseAll();
    FindDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
}

void FormCircle::AddToExtents(BoundingExtents& extents)
{
    extents.AddPoint(VECTOR3(points[0].v[0], points[0].v[1], 0.0f));
}

void FormCircle::UpdateWidgets(bool recentre)
{
    BoundingExtents extents(false);
    extents.AddPoint(VECTOR3(points[0].v[0], points[0].v[1], 0.0f));
    extents.AddPoint(VECTOR3(points[1].v[0], points[1].v[1], 0.0f));
    if (recentre)
        _rotateWidget.Drag(VECTOR3(points[0].v[0], points[0].v[1], 0.0f), WidgetRotate::kHandleCentre, nullptr);
    _expandWidget.Drag(VECTOR3(extents.GetRightMost().v[0], extents.GetTopMost().v[1], 0.0f), WidgetExpand::kCornerFirst,
                       nullptr, false);
    _expandWidget.Drag(VECTOR3(extents.GetLeftMost().v[0], extents.GetBottomMost().v[1], 0.0f),
                       WidgetExpand::kCornerSecond, nullptr, false);
}

void FormCircle::AdjustPerformerLabels(bool all)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const int n = GetDotCount();
    if (!sets || n == 0)
        return;
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const double a = (points[1] - points[0]).GetAngle();
    for (int i = 0; i < n; ++i)
    {
        std::shared_ptr<Performer> performer = _dotList[static_cast<std::size_t>(i)]->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        double angle = 360.0 / n * i + a;
        if (_labelSide1)
            angle -= 180.0;
        if (_labelAlternate && i % 2 == 0)
            angle += 180.0;
        VECTOR2 direction = VECTOR2(50.0f, 0.0f).Rotate(angle);
        direction.Normalize();
        performer->SetLabel(direction, 50.0f, set, subset);
    }
}

// ---------------------------------------------------------------- drawing

void FormCircle::Draw(int glMode, bool)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    if (IsSelected())
    {
        for (int i = 0; i < (radiusPointPlaced ? 2 : 1); ++i)
        {
            if (glMode == GlCalls::kSelectMode)
                gl.LoadName(static_cast<unsigned>(i));
            gl.PushMatrix();
            gl.Translatef(points[i].v[0], points[i].v[1], -0.01f);
            gl.DrawMarble(GlCalls::Marble::Node, points[i].v[0], points[i].v[1], -0.01f);
            gl.PopMatrix();
        }
    }
    gl.LoadName(kPickDots);
    if (!_dotList.empty())
    {
        if (_selectingDots)
        {
            gl.Color4f(0.0f, 0.3f, 1.0f, 1.0f);
            gl.LineWidth(3.0f);
            Dot* first = GetDot(_insertFirst);
            Dot* last = GetDot(_insertLast);
            if (glMode == GlCalls::kRenderMode && first && last)
            {
                const VECTOR3 a = first->GetPositionVector();
                const VECTOR3 b = last->GetPositionVector();
                gl.Begin(GlCalls::Primitive::Lines);
                gl.Vertex3f(a.v[0], a.v[1], 0.0f);
                gl.Vertex3f(b.v[0], b.v[1], 0.0f);
                gl.End();
            }
        }
        gl.PushMatrix();
        gl.Translatef(0.0f, 0.0f, 0.02f);
        for (int j = 0; j < GetDotCount(); ++j)
        {
            const bool inRange = _insertFirst < _insertLast ? (j >= _insertFirst && j <= _insertLast)
                                                            : (j >= _insertFirst || j <= _insertLast);
            if (j == 0)
                gl.Color3f(0.8f, 0.0f, 0.8f);
            else if (_selectingDots && inRange)
                gl.Color4f(0.0f, 0.3f, 1.0f, 1.0f);
            else if (IsSelected())
                gl.Color4f(0.0f, 0.0f, 0.0f, 1.0f);
            else
                gl.Color4f(1.0f, 1.0f, 1.0f, 1.0f);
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
        gl.Color4f(colour.v[0], colour.v[1], colour.v[2], colour.v[3]);
        gl.LineWidth(lineWidth);
        gl.Begin(GlCalls::Primitive::LineLoop);
        for (const VECTOR2* v : _vertexList)
            gl.Vertex3f(v->v[0], v->v[1], 0.0f);
        gl.End();
    }
    gl.PopName();
    if (glMode == GlCalls::kRenderMode)
    {
        gl.LineWidth(1.0f);
        gl.Begin(GlCalls::Primitive::Lines);
        gl.Vertex3f(points[0].v[0], points[0].v[1], 0.0f);
        gl.Vertex3f(points[1].v[0], points[1].v[1], 0.0f);
        gl.End();
    }
}

void FormCircle::DrawWidgets(int)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    gl.PopName();
}

// ---------------------------------------------------------------- looks and selection

void FormCircle::prv_SetLook(const VECTOR4& look, float width)
{
    colour = look;
    lineWidth = width;
}

void FormCircle::MouseEnter(int, void*)
{
    prv_HoverUnlessSelected();
}

void FormCircle::MouseLeave(int)
{
    prv_LeaveHover();
}

void FormCircle::Highlight()
{
    Form::Highlight();
    prv_SetLook(VECTOR4(1.0f, 1.0f, 0.0f, 1.0f), 3.0f);
}

void FormCircle::Select(bool activateTool)
{
    Form::Select(activateTool);
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    if (activateTool)
        prv_ActivateFormTool();
}

void FormCircle::Deselect()
{
    Form::Deselect();
    prv_SetLook(VECTOR4(1.0f, 1.0f, 1.0f, 0.5f), 1.0f);
    prv_NotifyToolDeselected();
}

void FormCircle::BeginDotSelection()
{
    prv_ShowDotSelectionLook();
}

void FormCircle::EndDotSelection()
{
    prv_EndDotSelectionLook();
}

// ---------------------------------------------------------------- copies

void FormCircle::CopyValuesFrom(const FormCircle& other)
{
    if (&other == this)
        return;
    points[0] = other.points[0];
    points[1] = other.points[1];
    interval = other.interval;
    numDots = other.numDots;
    _numOfVertices = other._numOfVertices;
    radiusPointPlaced = other.radiusPointPlaced;
    numDotsLocked = other.numDotsLocked;
    intervalLocked = other.intervalLocked;
    lengthLocked = other.lengthLocked;
    colour = other.colour;
    lineWidth = other.lineWidth;
    Form::CopyFrom(other);
}

Form& FormCircle::CopyFrom(const Form& other)
{
    if (const auto* circle = dynamic_cast<const FormCircle*>(&other))
        CopyValuesFrom(*circle);
    return *this;
}

std::shared_ptr<Form> FormCircle::Clone()
{
    auto copy = std::make_shared<FormCircle>();
    copy->CopyValuesFrom(*this);
    copy->SetNotifyPerformerOnDelete(false);
    copy->RebuildGeometry();
    return copy;
}

// ---------------------------------------------------------------- JSON

void FormCircle::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    Form::EmitJsonRapid(object, allocator);
    object.AddMember("type", "circle", allocator);
    zeq::json::Value list(rapidjson::kArrayType);
    for (const VECTOR2& p : points)
    {
        zeq::json::Value point;
        p.EmitJsonRapid(point, allocator);
        list.PushBack(point, allocator);
    }
    object.AddMember("points", list, allocator);
    object.AddMember("interval", interval, allocator);
    object.AddMember("numDots", numDots, allocator);
    object.AddMember("numVertices", _numOfVertices, allocator);
    zeq::json::Value& tremolan = prv_TremolanObject(object, allocator);
    tremolan.AddMember("numDotsIsLocked", numDotsLocked, allocator);
    tremolan.AddMember("intervalIsLocked", intervalLocked, allocator);
    tremolan.AddMember("lengthIsLocked", lengthLocked, allocator);
}

void FormCircle::ImportJsonRapid(const zeq::json::Value& object)
{
    Form::ImportJsonRapid(object);
    if (!object.IsObject())
        return;
    auto m = object.FindMember("points");
    if (m != object.MemberEnd() && m->value.IsArray() && m->value.Size() > 1)
    {
        for (rapidjson::SizeType i = 0; i < 2; ++i)
        {
            if (m->value[i].IsArray())
                points[i].ImportJsonRapid(m->value[i]);
        }
        radiusPointPlaced = true;
    }
    m = object.FindMember("interval");
    if (m != object.MemberEnd() && m->value.IsNumber())
    {
        const double value = m->value.IsDouble() ? m->value.GetDouble() : static_cast<double>(m->value.GetInt64());
        if (std::isfinite(value))
            interval = static_cast<float>(value);
    }
    m = object.FindMember("numDots");
    if (m != object.MemberEnd() && m->value.IsInt())
        numDots = std::clamp(m->value.GetInt(), 0, kMaxDots);
    m = object.FindMember("numVertices");
    if (m != object.MemberEnd() && m->value.IsInt())
        _numOfVertices = std::min(m->value.GetInt(), kMaxVertices);
    m = object.FindMember("tremolan");
    if (m != object.MemberEnd() && m->value.IsObject())
    {
        const zeq::json::Value& t = m->value;
        auto flag = [&t](const char* key, bool& target) {
            auto f = t.FindMember(key);
            if (f != t.MemberEnd() && f->value.IsBool())
                target = f->value.GetBool();
        };
        flag("numDotsIsLocked", numDotsLocked);
        flag("intervalIsLocked", intervalLocked);
        flag("lengthIsLocked", lengthLocked);
    }
    RebuildGeometry();
    FindDots();
}

// ---------------------------------------------------------------- archive record

void FormCircle::SaveThisForm(OArchive& ar)
{
    const int kind = kKindCircle;
    ar << kind;
    ar << *this;
}

bool FormCircle::LoadRecord(IArchive& ar)
{
    ar >> *this;
    return true;
}

template <class Archive>
void FormCircle::save(Archive& ar, const unsigned int) const
{
    ar << _vertexList;
    ar << points;
    ar << interval << numDots << _numOfVertices;
    ar << radiusPointPlaced << numDotsLocked << intervalLocked << lengthLocked;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormCircle::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("FormCircle::Load", "FormCircle::load");
    if (version > 0)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                                                "FormCircle");
    std::vector<VECTOR2*> vertices;
    ar >> vertices;
    prv_ClearVertices();
    _vertexList = std::move(vertices);
    ar >> points;
    ar >> interval >> numDots >> _numOfVertices;
    ar >> radiusPointPlaced >> numDotsLocked >> intervalLocked >> lengthLocked;
    if (!std::isfinite(interval))
        interval = 3.0f;
    numDots = std::clamp(numDots, 0, kMaxDots);
    _numOfVertices = std::min(_numOfVertices, kMaxVertices);
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

template void FormCircle::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormCircle::load(zeq::archive::IArchive&, const unsigned int);
