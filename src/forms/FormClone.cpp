#include "platform/Archive.h"

#include "forms/FormClone.h"

#include <algorithm>
#include <cmath>

#include <boost/serialization/base_object.hpp>

#include "drill/DrillSetListSingleton.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "ensemble/MOBezier.h"
#include "foundation/BezierPointerRecord.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "foundation/BoundingExtents.h"
#include "foundation/Header.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
FormClone::GridSpacingFunction& FormCloneGridSpacing()
{
    static FormClone::GridSpacingFunction spacing;
    return spacing;
}

float FormCloneMinorGridSpacing(int axis)
{
    if (const FormClone::GridSpacingFunction& spacing = FormCloneGridSpacing())
        return spacing(axis);
    return DrillSetListSingleton::Instance()->GetFieldGeometry().GetMinorGridSpacing(axis);
}

// The node positions of a path, as pointers the handles can move.
std::vector<VECTOR3*> FormCloneNodePointers(Bezier& path)
{
    std::vector<VECTOR3*> out;
    for (int i = 0; i < path.GetNodeCount(); ++i)
        out.push_back(path.GetNodePosition(i));
    return out;
}

// The control points of a path's curved segments.
void FormCloneAddControlPoints(Bezier& path, std::vector<VECTOR3*>& out)
{
    for (int s = 0; s + 1 < path.GetNodeCount(); ++s)
    {
        BezierSegment* segment = path.GetSegment(s);
        if (!segment || path.GetSegmentType(s) != BezierPart::kCurved)
            continue;
        for (int k = 0; k < segment->GetControlPointCount() && k < 2; ++k)
            out.push_back(segment->GetControlPoint(k));
    }
}
} // namespace

FormClone::FormClone()
    : Form(kKindClone), sourcePath(std::make_shared<Bezier>(false)), clonePath(std::make_shared<Bezier>(false))
{
    FindDots();
}

FormClone::~FormClone() = default;

void FormClone::SetGridSpacingFunction(GridSpacingFunction spacing)
{
    FormCloneGridSpacing() = std::move(spacing);
}

bool FormClone::prv_Holds(int i) const
{
    Dot* dot = GetDot(i);
    return dot && !dot->GetStoredPerformerName().empty();
}

// ---------------------------------------------------------------- building the copies

bool FormClone::BuildClones()
{
    if (!sourcePath || sourcePath->GetNodeCount() == 0)
        return false;
    auto path = std::make_shared<Bezier>(false);
    const VECTOR2 step(FormCloneMinorGridSpacing(0) / 10.0f * static_cast<float>(offset[0]),
                       FormCloneMinorGridSpacing(1) / 10.0f * static_cast<float>(offset[1]));
    const int nodes = sourcePath->GetNodeCount();
    // The copies never hold more nodes than a form may hold dots.
    const int copies = std::clamp(numClones, 0, std::max(1, kMaxDots / nodes));
    // The path takes ownership of the points.
    std::vector<VECTOR3*> pointers;
    pointers.reserve(static_cast<std::size_t>(copies * nodes));
    for (int i = 0; i < copies; ++i)
    {
        const float fi = static_cast<float>(i);
        for (int j = 0; j < nodes; ++j)
        {
            const VECTOR3* node = sourcePath->GetNodePosition(j);
            VECTOR2 q = VECTOR2(node->v[0], node->v[1]) + step * fi;
            q = pivot + (q - pivot).Rotate(static_cast<double>(rotationalOffset) * fi);
            pointers.push_back(new VECTOR3(q.v[0], q.v[1], 0.0f));
        }
    }
    path->BuildFromPoints(static_cast<int>(pointers.size()), pointers);
    clonePath = path;
    prv_ApplyStateToPath();
    return true;
}

void FormClone::prv_ApplyStateToPath()
{
    // Only the new path's look follows the state: selecting the form again here would re-centre
    // its rotate handle and reset the angle in the middle of a rotate drag.
    switch (_drawState)
    {
    case kStateHover:
        clonePath->SetStateHover();
        clonePath->SetColour(VECTOR4(1.0f, 1.0f, 0.0f, 1.0f));
        clonePath->SetLineWidth(3.0f);
        break;
    case kStateSelected:
        clonePath->SetStateSelected();
        clonePath->SetColour(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        clonePath->SetLineWidth(1.0f);
        break;
    case kStateNormal:
        clonePath->SetStateNormal();
        clonePath->SetColour(VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
        clonePath->SetLineWidth(1.0f);
        break;
    default:
        DebugStream() << "Switch defaulted in FormClone::Clone\n";
        break;
    }
}

void FormClone::AddSourcePoint(const VECTOR3& p)
{
    sourcePath->AddNode(VECTOR3(p.v[0], p.v[1], 0.0f));
    BuildClones();
    UpdateWidgets(true);
}

void FormClone::Rebuild()
{
    sourcePath->RecalculatePath();
    BuildClones();
    FindDots();
    UpdateWidgets(true);
    MoveAllPerformers();
}

void FormClone::RebuildGeometry()
{
    Rebuild();
}

void FormClone::SetNumClones(int n)
{
    numClones = std::clamp(n, 0, kMaxClones);
    Rebuild();
}

void FormClone::SetOffset(int axis, int divisions)
{
    offset[axis & 1] = divisions;
    Rebuild();
}

void FormClone::SetOffsets(int x, int y)
{
    offset[0] = x;
    offset[1] = y;
    Rebuild();
}

void FormClone::SetRotationalOffset(float degrees)
{
    rotationalOffset = degrees;
    Rebuild();
}

void FormClone::SetPivot(const VECTOR3& p)
{
    pivot.Set(p.v[0], p.v[1]);
    Rebuild();
}

void FormClone::FinishSettingPoints()
{
    FindDots();
    Form::Select(true);
    if (clonePath)
    {
        clonePath->SetStateSelected();
        clonePath->SetColour(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        clonePath->SetLineWidth(1.0f);
    }
    pivot = _rotateWidget.GetCentre();
}

void FormClone::SetPathColour(const VECTOR4& colour)
{
    clonePath->SetColour(colour);
}

void FormClone::BuildSourceFromPoints(int nodeCount, const std::vector<VECTOR3*>& points)
{
    sourcePath->BuildFromPoints(nodeCount, points);
    Rebuild();
}

void FormClone::MoveClonePath(const VECTOR3& delta)
{
    for (int i = 0; i < clonePath->GetNodeCount(); ++i)
        *clonePath->GetNodePosition(i) += delta;
    clonePath->RecalculatePath();
    FindDots();
    MoveAllPerformers();
}

bool FormClone::SplitCloneSegment(int segment)
{
    if (!clonePath->SplitSegment(segment))
        return false;
    FindDots();
    MoveAllPerformers();
    return true;
}

// ---------------------------------------------------------------- dots

void FormClone::FindDots()
{
    const int n = clonePath ? clonePath->GetNodeCount() : 0;
    if (n < 2)
        return;
    const int count = std::min(n, kMaxDots);
    prv_TruncateDots(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const VECTOR3* node = clonePath->GetNodePosition(i);
        const VECTOR3 p(node->v[0], node->v[1], 0.0f);
        if (i < GetDotCount())
            _dotList[static_cast<std::size_t>(i)]->SetPositionVector(p);
        else
            _dotList.push_back(prv_NewDot(p));
    }
    AddFirstDot(VECTOR3());
}

void FormClone::AddFirstDot(const VECTOR3&)
{
    if (!clonePath || clonePath->GetNodeCount() == 0)
        return;
    Form::AddFirstDot(*clonePath->GetNodePosition(0));
}

void FormClone::TrimEmptyDots() {}

VECTOR3 FormClone::FindInsertRange(VECTOR3& out, const VECTOR3& point, int count)
{
    return prv_FindInsertRangeOnDots(out, point, count);
}

void FormClone::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    const int m = group ? group->GetSize() : 0;
    const bool inPlace = !prv_Holds(_insertFirst) && !prv_Holds(_insertLast);
    int t = std::clamp(_insertFirst, 0, GetDotCount());
    if (!inPlace && prv_Holds(t))
        ++t;
    for (int i = 0; i < m && t < kMaxDots; ++i)
    {
        // A dot that holds a performer is never taken: a new dot goes in before it.
        if (t == GetDotCount() || prv_Holds(t))
            _dotList.insert(_dotList.begin() + t, prv_NewDot(VECTOR3()));
        if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
        {
            _dotList[static_cast<std::size_t>(t)]->SetPerformer(performer->GroupableObject::GetName());
            _lastSelection.push_back(t);
        }
        ++t;
    }
    EndDotSelection();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
}

void FormClone::AdjustPerformerLabels(bool all)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    if (!sets || !clonePath)
        return;
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    const float length = clonePath->GetLength();
    for (int i = 0; i < GetDotCount(); ++i)
    {
        std::shared_ptr<Performer> performer = _dotList[static_cast<std::size_t>(i)]->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        const float p = length == 0.0f ? 0.0f : 0.5625f * static_cast<float>(i) / length;
        double a = clonePath->GetAngleAt(p);
        if (_labelSide1)
            a -= 180.0;
        if (_labelAlternate && i % 2 == 0)
            a += 180.0;
        VECTOR2 direction = VECTOR2(50.0f, 0.0f).Rotate(a);
        direction.Normalize();
        performer->SetLabel(direction, 50.0f, set, subset);
    }
}

// ---------------------------------------------------------------- extents and handles

void FormClone::prv_AddSamples(BoundingExtents& extents) const
{
    if (!clonePath || clonePath->GetNodeCount() == 0)
        return;
    for (int k = 100; k >= 0; --k)
        extents.AddPoint(clonePath->GetPointAt(static_cast<float>(k) / 100.0f));
}

void FormClone::AddToExtents(BoundingExtents& extents)
{
    prv_AddSamples(extents);
}

void FormClone::UpdateWidgets(bool recentre)
{
    BoundingExtents extents(false);
    prv_AddSamples(extents);
    if (recentre)
    {
        _rotateWidget.Drag(extents.GetCentre(), WidgetRotate::kHandleCentre, nullptr);
        _rotateWidget.SetAngle(0.0);
    }
    _expandWidget.Drag(VECTOR3(extents.GetRightMost().v[0], extents.GetTopMost().v[1], 0.0f), WidgetExpand::kCornerFirst,
                       nullptr, false);
    _expandWidget.Drag(VECTOR3(extents.GetLeftMost().v[0], extents.GetBottomMost().v[1], 0.0f),
                       WidgetExpand::kCornerSecond, nullptr, false);
}

void FormClone::Rotate(double angle)
{
    std::vector<VECTOR3*> list = FormCloneNodePointers(*sourcePath);
    FormCloneAddControlPoints(*sourcePath, list);
    _rotateWidget.RotateBy(angle, &list);
    sourcePath->RecalculatePath();
    clonePath->RecalculatePath();
    FindDots();
    MoveAllPerformers();
}

void FormClone::DragRotateWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> list = FormCloneNodePointers(*sourcePath);
    VECTOR3 pivotPoint(pivot.v[0], pivot.v[1], 0.0f);
    list.push_back(&pivotPoint);
    _rotateWidget.Drag(point, handle, &list);
    pivot.Set(pivotPoint.v[0], pivotPoint.v[1]);
    sourcePath->RecalculatePath();
    FindDots();
    MoveAllPerformers();
    Form::DragRotateWidget(point, handle);
}

void FormClone::DragExpandWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> list = FormCloneNodePointers(*sourcePath);
    std::vector<VECTOR3*> cloneNodes = FormCloneNodePointers(*clonePath);
    list.insert(list.end(), cloneNodes.begin(), cloneNodes.end());
    FormCloneAddControlPoints(*clonePath, list);
    _expandWidget.Drag(point, handle, &list, false);
    sourcePath->RecalculatePath();
    clonePath->RecalculatePath();
    FindDots();
    MoveAllPerformers();
}

void FormClone::DragPickedPoint(double x, double y, int count, const int* names)
{
    if (!names || count < 3)
        return;
    const VECTOR3 snapped = SnapPoint(VECTOR3(static_cast<float>(x), static_cast<float>(y), 0.0f));
    switch (names[2])
    {
    case kPickRotateWidget:
    {
        if (count < 4)
            return;
        VECTOR3 q(static_cast<float>(x), static_cast<float>(y), 0.0f);
        if (names[3] == WidgetRotate::kHandleCentre)
            q = snapped;
        DragRotateWidget(q, names[3]);
        BuildClones();
        UpdateWidgets(false);
        return;
    }
    case kPickExpandWidget:
        if (count < 4)
            return;
        DragExpandWidget(snapped, names[3]);
        break;
    case kPickPivot:
        pivot.Set(static_cast<float>(x), static_cast<float>(y));
        BuildClones();
        FindDots();
        UpdateWidgets(true);
        break;
    case kPickSource:
    {
        const std::vector<int> rest(names + 2, names + count);
        sourcePath->DragPickedPart(count - 2, rest, snapped, true);
        BuildClones();
        FindDots();
        UpdateWidgets(true);
        break;
    }
    default:
        return;
    }
    MoveAllPerformers();
    if (prv_CurrentToolId() == kToolId)
        GetWindowServices().UpdateToolDisplay();
}

void FormClone::ClickPickedPoint(int count, const int* names)
{
    if (!names || count < 1)
        return;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    const VECTOR3 point = roster ? roster->GetMouseDownPoint() : VECTOR3();
    sourcePath->ClickPickedPart(count, names, point);
}

// ---------------------------------------------------------------- drawing

void FormClone::Draw(int glMode, bool formsMode)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    if (formsMode && IsSelected())
    {
        Bezier::DrawNodes(0, *sourcePath, glMode, true);
        gl.LoadName(kPickPivot);
        gl.PushMatrix();
        gl.Translatef(pivot.v[0], pivot.v[1], -0.01f);
        gl.DrawMarble(GlCalls::Marble::Control, pivot.v[0], pivot.v[1], -0.01f);
        gl.PopMatrix();
    }
    DrawDots(glMode);
    gl.LoadName(kPickClonePath);
    Bezier::DrawWithHandles(0, *clonePath, formsMode, glMode);
    gl.PopName();
}

void FormClone::DrawWidgets(int glMode)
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

void FormClone::Select(bool activateTool)
{
    Form::Select(activateTool);
    if (clonePath)
    {
        clonePath->SetStateSelected();
        clonePath->SetColour(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
        clonePath->SetLineWidth(1.0f);
    }
    if (activateTool)
        prv_ActivateFormTool();
}

void FormClone::Highlight()
{
    Form::Highlight();
    clonePath->SetStateHover();
    clonePath->SetColour(VECTOR4(1.0f, 1.0f, 0.0f, 1.0f));
    clonePath->SetLineWidth(3.0f);
}

void FormClone::Deselect()
{
    Form::Deselect();
    clonePath->SetStateNormal();
    clonePath->SetColour(VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
    clonePath->SetLineWidth(1.0f);
    prv_NotifyToolDeselected();
}

void FormClone::MouseEnter(int, void*)
{
    if (_drawState != kStateSelected)
        Highlight();
}

void FormClone::MouseLeave(int)
{
    if (_drawState != kStateHover)
        return;
    _drawState = kStateNormal;
    clonePath->SetColour(VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
    clonePath->SetLineWidth(1.0f);
}

void FormClone::BeginDotSelection()
{
    Form::BeginDotSelection();
    clonePath->SetColour(VECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    clonePath->SetLineWidth(3.0f);
}

void FormClone::EndDotSelection()
{
    Form::EndDotSelection();
    if (IsSelected())
        Select(true);
    else
    {
        clonePath->SetColour(VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
        clonePath->SetLineWidth(1.0f);
    }
}

// ---------------------------------------------------------------- copies

void FormClone::CopyValuesFrom(const FormClone& other)
{
    if (&other == this)
        return;
    if (!sourcePath)
        sourcePath = std::make_shared<Bezier>(false);
    if (other.sourcePath)
        *sourcePath = *other.sourcePath;
    pivot = other.pivot;
    numClones = other.numClones;
    offset[0] = other.offset[0];
    offset[1] = other.offset[1];
    rotationalOffset = other.rotationalOffset;
    Form::CopyFrom(other);
    Rebuild();
}

Form& FormClone::CopyFrom(const Form& other)
{
    if (const auto* clone = dynamic_cast<const FormClone*>(&other))
        CopyValuesFrom(*clone);
    return *this;
}

std::shared_ptr<Form> FormClone::Clone()
{
    auto copy = std::make_shared<FormClone>();
    copy->CopyValuesFrom(*this);
    copy->SetNotifyPerformerOnDelete(false);
    copy->RebuildGeometry();
    return copy;
}

// ---------------------------------------------------------------- JSON and archive record

void FormClone::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    Form::EmitJsonRapid(object, allocator);
    object.AddMember("type", "clone", allocator);
}

void FormClone::SaveThisForm(OArchive& ar)
{
    const int kind = kKindClone;
    ar << kind;
    ar << *this;
}

bool FormClone::LoadRecord(IArchive& ar)
{
    ar >> *this;
    return true;
}

template <class Archive>
void FormClone::save(Archive& ar, const unsigned int) const
{
    const BezierPointerRecord source{const_cast<std::shared_ptr<Bezier>*>(&sourcePath)};
    ar << source;
    ar << pivot;
    ar << numClones;
    ar << offset;
    ar << rotationalOffset;
    ar << boost::serialization::base_object<Form>(*this);
}

template <class Archive>
void FormClone::load(Archive& ar, const unsigned int version)
{
    ZLOG_STATUS("FormClone::Load", "FormClone::load");
    if (version > 1)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                                                "FormClone");
    std::shared_ptr<Bezier> read;
    if (version >= 1)
    {
        BezierPointerRecord source{&read};
        ar >> source;
    }
    else
    {
        Bezier* raw = nullptr;
        ar >> raw;
        if (raw != nullptr && !CreatedByArchive::Claim(raw))
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception, "FormClone");
        read.reset(raw);
    }
    sourcePath = read ? read : std::make_shared<Bezier>(false);
    ar >> pivot;
    ar >> numClones;
    ar >> offset;
    ar >> rotationalOffset;
    numClones = std::clamp(numClones, 0, kMaxClones);
    if (!std::isfinite(rotationalOffset))
        rotationalOffset = 0.0f;
    ar >> boost::serialization::base_object<Form>(*this);
    BuildClones();
    UpdateWidgets(true);
}

template void FormClone::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormClone::load(zeq::archive::IArchive&, const unsigned int);
