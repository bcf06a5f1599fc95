#include "platform/Archive.h"

#include "forms/FormLine.h"

#include <algorithm>
#include <cmath>

#include <boost/serialization/base_object.hpp>

#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "forms/Dot.h"
#include "foundation/BoundingExtents.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
// A dot count computed from a length and an interval, kept within what a form may hold.
int FormLineClampDots(double n)
{
    if (!(n >= 1.0))
        return 1;
    return static_cast<int>(std::min(n, static_cast<double>(Form::kMaxDots)));
}
} // namespace

FormLine::FormLine() : Form(kKindLine) {}

FormLine::~FormLine() = default;

float FormLine::GetLength() const
{
    return (points[1] - points[0]).Length();
}

// ---------------------------------------------------------------- geometry setters

void FormLine::SetInterval(float paces)
{
    interval = paces;
    if (paces == 0.0f)
        numDots = 1;
    else
        numDots = FormLineClampDots(std::trunc(static_cast<double>(GetLength()) / (static_cast<double>(paces) * kPace)) + 1.0);
    FindDots();
}

void FormLine::SetNumDots(int n)
{
    numDots = std::min(n, kMaxDots);
    const float length = GetLength();
    if (numDots >= 2)
        interval = std::fabs(length / static_cast<float>(numDots - 1)) / kPace;
    else
    {
        numDots = 1;
        interval = length;
    }
    FindDots();
}

void FormLine::SetLength(double feet)
{
    const double target = feet / 10.0;
    const double current = GetLength();
    const double ratio = current == 0.0 ? 0.0 : target / current;
    points[1] = points[0] + (points[1] - points[0]) * static_cast<float>(ratio);
    if (!numDotsLocked)
        SetInterval(interval);
    else if (!intervalLocked)
        SetNumDots(GetDotCount());
    else
        FindDots(); // both locked: the dots follow the moved end with their count and interval
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormLine::SetNumDotsAndInterval(int n, float paces)
{
    SetLength(static_cast<double>(paces) * kPace * 10.0 * (n - 1));
    SetNumDots(n);
    MoveAllPerformers();
    UpdateWidgets(true);
}

void FormLine::SetLock(int which, bool locked)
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
        ZLOG_ERROR("FormLine::SetLock", "FormLine::SetLock Defaulted");
        break;
    }
}

void FormLine::SetEndPointPlaced(bool placed)
{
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
    if (GetNumPerformers() == 0)
        spacing = interval * kPace;
    else if (numDots == 1)
        spacing = length;
    else
        spacing = std::fabs(length / static_cast<float>(numDots - 1));
    const VECTOR2 step = length == 0.0f ? VECTOR2() : dir * (spacing / length);
    const int n = std::min(numDots, kMaxDots);
    for (int i = 0; i < n; ++i)
    {
        const VECTOR2 p = points[0] + step * static_cast<float>(i);
        if (i == GetDotCount())
            _dotList.push_back(prv_NewDot(VECTOR3(p.v[0], p.v[1], 0.0f)));
        else
            _dotList[static_cast<std::size_t>(i)]->SetPositionVector(VECTOR3(p.v[0], p.v[1], 0.0f));
    }
    prv_TruncateDots(static_cast<std::size_t>(std::max(n, 0)));
    AddFirstDot(VECTOR3(points[0].v[0], points[0].v[1], 0.0f));
}

void FormLine::AddFirstDot(const VECTOR3&)
{
    Form::AddFirstDot(VECTOR3(points[0].v[0], points[0].v[1], 0.0f));
}

void FormLine::TrimEmptyDots()
{
    Form::TrimEmptyDots();
    SetNumDots(GetDotCount());
    MoveAllPerformers();
}

void FormLine::prv_RefitByLocks()
{
    if (numDotsLocked)
        SetNumDots(GetDotCount());
    else
        SetInterval(interval);
}

// ---------------------------------------------------------------- inserting performers

VECTOR3 FormLine::FindInsertRange(VECTOR3& out, const VECTOR3& point, int count)
{
    return prv_FindInsertRangeOnDots(out, point, count);
}

void FormLine::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    SetLock(kLockNumDots, true);
    SetLock(kLockInterval, false);
    const int n = group ? group->GetSize() : 0;
    auto holds = [this](int k) {
        Dot* dot = GetDot(k);
        return dot && !dot->GetPerformerName().empty();
    };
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
        ++idx;
    }
    SetNumDots(GetDotCount());
    EndDotSelection();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
}

// ---------------------------------------------------------------- dragging

void FormLine::DragPickedPoint(double x, double y, int count, const int* names)
{
    if (!names || count < 3)
        return;
    const float lengthBefore = GetLength();
    const VECTOR3 snapped = SnapPoint(VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    const VECTOR2 p(snapped.v[0], snapped.v[1]);
    const int picked = names[2];
    if (picked == kPickStart)
        points[0] = p;
    else if (picked == kPickEnd)
        points[1] = p;
    else if (picked == kPickRotateWidget && count >= 4)
    {
        VECTOR3 q(static_cast<float>(x), static_cast<float>(y), 0.0f);
        if (names[3] == WidgetRotate::kHandleCentre)
            q = snapped;
        DragRotateWidget(q, names[3]);
    }
    else if (picked == kPickExpandWidget && count >= 4)
        DragExpandWidget(snapped, names[3]);
    UpdateWidgets(picked != kPickRotateWidget);
    if (lengthLocked)
        SetLength(static_cast<double>(lengthBefore) * 10.0);
    else if (numDotsLocked)
        SetNumDots(GetDotCount());
    else
        SetInterval(interval);
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    if (prv_CurrentToolId() == kToolId)
        GetWindowServices().UpdateToolDisplay();
}

void FormLine::DragExpandWidget(const VECTOR3& point, int handle)
{
    VECTOR3 a(points[0].v[0], points[0].v[1], 0.0f);
    VECTOR3 b(points[1].v[0], points[1].v[1], 0.0f);
    std::vector<VECTOR3*> list{&a, &b};
    _expandWidget.Drag(point, handle, &list, false);
    points[0].Set(a.v[0], a.v[1]);
    points[1].Set(b.v[0], b.v[1]);
    if (lengthLocked)
        SetLength(static_cast<double>(GetLength()) * 10.0);
    else
        prv_RefitByLocks();
}

void FormLine::DragRotateWidget(const VECTOR3& point, int handle)
{
    VECTOR3 a(points[0].v[0], points[0].v[1], 0.0f);
    VECTOR3 b(points[1].v[0], points[1].v[1], 0.0f);
    std::vector<VECTOR3*> list{&a, &b};
    _rotateWidget.Drag(point, handle, &list);
    points[0].Set(a.v[0], a.v[1]);
    points[1].Set(b.v[0], b.v[1]);
    Form::DragRotateWidget(point, handle);
}

void FormLine::Rotate(double angle)
{
    VECTOR3 a(points[0].v[0], points[0].v[1], 0.0f);
    VECTOR3 b(points[1].v[0], points[1].v[1], 0.0f);
    std::vector<VECTOR3*> list{&a, &b};
    _rotateWidget.RotateBy(angle, &list);
    points[0].Set(a.v[0], a.v[1]);
    points[1].Set(b.v[0], b.v[1]);
}

void FormLine::Flip(int axis, const VECTOR3* centre)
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
    FindDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
}

void FormLine::AddToExtents(BoundingExtents& extents)
{
    extents.AddPoint(VECTOR3(points[0].v[0], points[0].v[1], 0.0f));
    extents.AddPoint(VECTOR3(points[1].v[0], points[1].v[1], 0.0f));
}

void FormLine::UpdateWidgets(bool recentre)
{
    BoundingExtents extents(false);
    AddToExtents(extents);
    if (recentre)
        _rotateWidget.Drag(extents.GetCentre(), WidgetRotate::kHandleCentre, nullptr);
    _expandWidget.Drag(VECTOR3(extents.GetRightMost().v[0], extents.GetTopMost().v[1], 0.0f), WidgetExpand::kCornerFirst,
                       nullptr, false);
    _expandWidget.Drag(VECTOR3(extents.GetLeftMost().v[0], extents.GetBottomMost().v[1], 0.0f),
                       WidgetExpand::kCornerSecond, nullptr, false);
}

void FormLine::AdjustPerformerLabels(bool all)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    if (!sets)
        return;
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const double a = (points[1] - points[0]).GetAngle();
    for (int i = 0; i < GetDotCount(); ++i)
    {
        std::shared_ptr<Performer> performer = _dotList[static_cast<std::size_t>(i)]->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        double angle = a + 90.0;
        if (_labelSide1)
            angle -= 180.0;
        if (_labelAlternate && i % 2 == 0)
            angle += 180.0;
        VECTOR2 direction = VECTOR2(30.0f, 0.0f).Rotate(angle);
        direction.Normalize();
        performer->SetLabel(direction, 30.0f, set, subset);
    }
}

// ---------------------------------------------------------------- drawing

void FormLine::Draw(int glMode, bool)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    gl.Color3f(1.0f, 0.75f, 0.4f);
    gl.LoadName(0);
    if (IsSelected())
    {
        for (int i = 0; i < (endPointPlaced ? 2 : 1); ++i)
        {
            if (glMode == GlCalls::kSelectMode)
                gl.LoadName(static_cast<unsigned>(i));
            gl.PushMatrix();
            gl.Translatef(points[i].v[0], points[i].v[1], 0.0f);
            gl.DrawMarble(GlCalls::Marble::Node, points[i].v[0], points[i].v[1], 0.0f);
            gl.PopMatrix();
        }
    }
    DrawDots(glMode);
    gl.LoadName(kPickBody);
    if (endPointPlaced && points[0] != points[1])
    {
        gl.Color4f(colour.v[0], colour.v[1], colour.v[2], colour.v[3]);
        gl.LineWidth(lineWidth);
        gl.Begin(GlCalls::Primitive::Lines);
        gl.Vertex3f(points[0].v[0], points[0].v[1], 0.0f);
        gl.Vertex3f(points[1].v[0], points[1].v[1], 0.0f);
        gl.End();
    }
    gl.PopName();
}

void FormLine::DrawWidgets(int glMode)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    if (IsSelected())
    {
        gl.LoadName(kPickExpandWidget);
        _expandWidget.Draw(glMode);
    }
    gl.PopName();
}

// ---------------------------------------------------------------- looks and selection

void FormLine::prv_SetLook(const VECTOR4& look, float width)
{
    colour = look;
    lineWidth = width;
}

void FormLine::MouseEnter(int, void*)
{
    prv_HoverUnlessSelected();
}

void FormLine::MouseLeave(int)
{
    prv_LeaveHover();
}

void FormLine::Highlight()
{
    Form::Highlight();
    prv_SetLook(VECTOR4(1.0f, 1.0f, 0.0f, 1.0f), 3.0f);
}

void FormLine::Select(bool activateTool)
{
    Form::Select(activateTool);
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    if (activateTool)
        prv_ActivateFormTool();
}

void FormLine::Deselect()
{
    Form::Deselect();
    prv_SetLook(VECTOR4(1.0f, 1.0f, 1.0f, 0.5f), 1.0f);
    prv_NotifyToolDeselected();
}

void FormLine::BeginDotSelection()
{
    prv_ShowDotSelectionLook();
}

void FormLine::EndDotSelection()
{
    prv_EndDotSelectionLook();
}

// ---------------------------------------------------------------- copies

void FormLine::CopyValuesFrom(const FormLine& other)
{
    if (&other == this)
        return;
    points[0] = other.points[0];
    points[1] = other.points[1];
    interval = other.interval;
    numDots = other.numDots;
    endPointPlaced = other.endPointPlaced;
    numDotsLocked = other.numDotsLocked;
    intervalLocked = other.intervalLocked;
    lengthLocked = other.lengthLocked;
    colour = other.colour;
    lineWidth = other.lineWidth;
    Form::CopyFrom(other);
}

Form& FormLine::CopyFrom(const Form& other)
{
    if (const auto* line = dynamic_cast<const FormLine*>(&other))
        CopyValuesFrom(*line);
    return *this;
}

std::shared_ptr<Form> FormLine::Clone()
{
    auto copy = std::make_shared<FormLine>();
    copy->CopyValuesFrom(*this);
    copy->SetNotifyPerformerOnDelete(false);
    copy->RebuildGeometry();
    return copy;
}

// ---------------------------------------------------------------- JSON

void FormLine::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    Form::EmitJsonRapid(object, allocator);
    object.AddMember("type", "line", allocator);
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
    zeq::json::Value& tremolan = prv_TremolanObject(object, allocator);
    tremolan.AddMember("numDotsIsLocked", numDotsLocked, allocator);
    tremolan.AddMember("intervalIsLocked", intervalLocked, allocator);
    tremolan.AddMember("lengthIsLocked", lengthLocked, allocator);
}

void FormLine::ImportJsonRapid(const zeq::json::Value& object)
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
        endPointPlaced = true;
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

void FormLine::SaveThisForm(OArchive& ar)
{
    const int kind = kKindLine;
    ar << kind;
    ar << *this;
}

bool FormLine::LoadRecord(IArchive& ar)
{
    ar >> *this;
    return true;
}

template <class Archive>
void FormLine::save(Archive& ar, const unsigned int) const
{
    ar << points;
    ar << interval << numDots;
    ar << endPointPlaced << numDotsLocked << intervalLocked << lengthLocked;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormLine::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("FormLine::Load", "FormLine::load");
    if (version > 0)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                                                "FormLine");
    ar >> points;
    ar >> interval >> numDots;
    ar >> endPointPlaced >> numDotsLocked >> intervalLocked >> lengthLocked;
    if (!std::isfinite(interval))
        interval = 3.0f;
    numDots = std::clamp(numDots, 0, kMaxDots);
    ar >> boost::serialization::base_object<Form>(*this);
    UpdateWidgets(true);
}

template void FormLine::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormLine::load(zeq::archive::IArchive&, const unsigned int);
