/*
 * Carries the behaviour shared by the line, circle, arc, curve, block and clone forms. A kind
 * supplies either its own points (prv_Points) or a Bezier (prv_OutlinePath), and the common code
 * for looks, flips, extents and handles works on whichever it finds. An edit changes those points
 * or the path first, then places the dots, then moves the performers to them; the order matters
 * because each step reads the result of the one before. The lock flags decide whether a refit
 * keeps the dot count or the interval. FormKind adds copying, cloning and archive records, which
 * need the concrete type.
 */
#include "platform/Archive.h"

#include "foundation/BezierPointerRecord.h"

#include "forms/FormOutline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/FormArc.h"
#include "forms/FormBezier.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "foundation/BoundingExtents.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"

namespace
{
// Wraps make_shared in a plain function, so that the factories of all kinds have one pointer type
// and fit in a constexpr table.
template <class Kind>
std::shared_ptr<FormOutline> OutlineCreate()
{
    return std::make_shared<Kind>();
}

// Each kind's id, JSON "type" and factory.
struct OutlineKindEntry
{
    int kind;
    const char* type;
    std::shared_ptr<FormOutline> (*create)();
};

// TypeName and Create both read this table, so the JSON name and the factory of a kind cannot
// drift apart. A new kind needs a row here and an instantiation at the end of the file.
constexpr OutlineKindEntry kOutlineKinds[] = {
    {Form::kKindBezier, "bezier", &OutlineCreate<FormBezier>}, {Form::kKindLine, "line", &OutlineCreate<FormLine>},
    {Form::kKindCircle, "circle", &OutlineCreate<FormCircle>}, {Form::kKindBlock, "block", &OutlineCreate<FormBlock>},
    {Form::kKindArc, "arc", &OutlineCreate<FormArc>},          {Form::kKindClone, "clone", &OutlineCreate<FormClone>},
};

// The result points into the static table and stays valid for the whole run; an id without a row
// gives null, which callers must check.
const OutlineKindEntry* OutlineKindOf(int kind)
{
    for (const OutlineKindEntry& entry : kOutlineKinds)
    {
        if (entry.kind == kind)
            return &entry;
    }
    return nullptr;
}
} // namespace

FormOutline::FormOutline(int kind, Locks locks) : Form(kind), _locks(locks) {}

const char* FormOutline::TypeName(int kind)
{
    const OutlineKindEntry* entry = OutlineKindOf(kind);
    return entry ? entry->type : "";
}

std::shared_ptr<FormOutline> FormOutline::Create(int kind)
{
    const OutlineKindEntry* entry = OutlineKindOf(kind);
    return entry ? entry->create() : nullptr;
}

// ---------------------------------------------------------------- inserting performers

VECTOR3 FormOutline::FindInsertRange(VECTOR3& out, const VECTOR3& point, int count)
{
    return prv_FindInsertRangeOnDots(out, point, count);
}

void FormOutline::InsertGroup(Group* group)
{
    Form::InsertGroup(group);
    // With the count locked and the interval free, a later prv_RefitByLocks keeps the number of
    // dots, including those just added, and lets the spacing give way.
    SetLock(kLockNumDots, true);
    SetLock(kLockInterval, false);
    prv_PlaceGroup(group);
    prv_AfterGroupInsert();
}

void FormOutline::prv_AfterGroupInsert()
{
    // The placing may have changed the dot list, so the stored count is taken from it again before
    // the performers are moved.
    SetNumDots(GetDotCount());
    EndDotSelection();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
}

bool FormOutline::IsDotInInsertRange(int dot) const
{
    // With first 2 and last 5 the dots 2 to 5 pass. With first 6 and last 1 on a form of eight
    // dots, 6, 7, 0 and 1 pass. Equal ends take the wrapping test below, which lets through every
    // index.
    if (_insertFirst < _insertLast)
        return dot >= _insertFirst && dot <= _insertLast;
    return dot >= _insertFirst || dot <= _insertLast;
}

// ---------------------------------------------------------------- locks

void FormOutline::SetLock(int which, bool on)
{
    // A kind with Locks::kNone sends every id to prv_UnknownLock, and one with kCountAndInterval
    // does so for the length. The flags of locks a kind does not keep therefore hold their initial
    // values here.
    const bool keepsLocks = _locks != Locks::kNone;
    if (keepsLocks && which == kLockNumDots)
        _numDotsLocked = on;
    else if (keepsLocks && which == kLockInterval)
        _intervalLocked = on;
    else if (_locks == Locks::kAll && which == kLockLength)
        _lengthLocked = on;
    else
        prv_UnknownLock(which);
}

// ---------------------------------------------------------------- looks and selection

void FormOutline::prv_SetLook(const VECTOR4& colour, float width)
{
    // For a kind with a path the look goes to the path alone; _colour and _lineWidth are not
    // touched, so GetColour and GetLineWidth do not follow it.
    if (Bezier* path = prv_OutlinePath())
    {
        path->SetColour(colour);
        path->SetLineWidth(width);
        return;
    }
    _colour = colour;
    _lineWidth = width;
}

void FormOutline::prv_SetOutlineState(int state)
{
    Bezier* path = prv_OutlinePath();
    if (!path)
        return;
    if (state == kStateSelected)
        path->SetStateSelected();
    else if (state == kStateHover)
        path->SetStateHover();
    else
        path->SetStateNormal();
}

void FormOutline::MouseEnter(int, void*)
{
    // A selected form keeps its selected look while the pointer passes over it.
    if (_drawState != kStateSelected)
        Highlight();
}

void FormOutline::MouseLeave(int)
{
    // Only a hover is undone. Without this test, a form selected while the pointer was on it would
    // lose its selected look as the pointer left.
    if (_drawState != kStateHover)
        return;
    _drawState = kStateNormal;
    prv_SetLook(VECTOR4(1.0f, 1.0f, 1.0f, prv_RestingAlpha()), 1.0f);
}

void FormOutline::ClickPickedPoint(int count, const int* names)
{
    Bezier* path = prv_OutlinePath();
    // Kinds that draw their own outline have no path parts to click, so the click ends here for
    // them.
    if (!names || count < 1 || !path)
        return;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    // Without a performer list the click still reaches the path, with a default point.
    const VECTOR3 point = roster ? roster->GetMousePoint() : VECTOR3();
    path->ClickPickedPart(count, names, point);
}

void FormOutline::BeginDotSelection()
{
    Form::BeginDotSelection();
    prv_SetLook(VECTOR4(1.0f, 0.0f, 0.0f, 1.0f), 3.0f);
}

void FormOutline::EndDotSelection()
{
    Form::EndDotSelection();
    // The selected look comes back, and the form's tool, when it is the open one, shows the form.
    // Performers dragged over a selected form or dropped onto it open no tool and leave the field's
    // mode as it was.
    if (IsSelected())
    {
        // Passing false restores the selected look without running prv_ActivateFormTool, so the
        // end of a dot selection does not switch tools.
        Select(false);
        // A form's tool id is its kind plus a fixed offset, so this holds only while the tool for
        // this very kind is open.
        if (prv_CurrentToolId() == GetKind() + kToolIdOffset)
            GetWindowServices().SetCurrentFormOfTool(shared_from_this());
    }
    else
        prv_SetLook(VECTOR4(1.0f, 1.0f, 1.0f, 1.0f), 1.0f);
}

void FormOutline::Select(bool activateTool)
{
    Form::Select(activateTool);
    prv_SetOutlineState(kStateSelected);
    prv_SetLook(VECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    // The tool is activated last, when the form already has its selected state and look.
    if (activateTool)
        prv_ActivateFormTool();
}

void FormOutline::Highlight()
{
    Form::Highlight();
    prv_SetOutlineState(kStateHover);
    prv_SetLook(VECTOR4(1.0f, 1.0f, 0.0f, 1.0f), 3.0f);
}

void FormOutline::Deselect()
{
    Form::Deselect();
    prv_SetOutlineState(kStateNormal);
    // The resting opacity is 0.5 unless the kind overrides it, so a deselected outline is fainter
    // than a hovered or selected one.
    prv_SetLook(VECTOR4(1.0f, 1.0f, 1.0f, prv_RestingAlpha()), 1.0f);
    prv_NotifyToolDeselected();
}

void FormOutline::DrawWidgets(int glMode)
{
    GlCalls& gl = GlCalls::Current();
    // In OpenGL LoadName replaces the top of the name stack and fails on an empty one, so a slot
    // is pushed first. The pop at the end gives the caller its stack back, whether or not the
    // handle was drawn.
    gl.PushName(0);
    if (IsSelected() && prv_ShowsExpandWidget())
    {
        gl.LoadName(static_cast<unsigned>(kPickExpandWidget));
        _expandWidget.Draw(glMode);
    }
    gl.PopName();
}

void FormOutline::prv_DrawPointHandles(int glMode, const VECTOR2* points, int first, int last, float z)
{
    if (!IsSelected())
        return;
    GlCalls& gl = GlCalls::Current();
    // Both ends are included, so last must be below the number of points; first 0 and last 1 draw
    // two marbles.
    for (int i = first; i <= last; ++i)
    {
        // This replaces the top name, so the caller must have pushed a slot before. The index it
        // loads is how a pick tells the points apart.
        if (glMode == GlCalls::kSelectMode)
            gl.LoadName(static_cast<unsigned>(i));
        gl.PushMatrix();
        gl.Translatef(points[i].v[0], points[i].v[1], z);
        gl.DrawMarble(GlCalls::Marble::Node, points[i].v[0], points[i].v[1], z);
        gl.PopMatrix();
    }
}

void FormOutline::prv_DrawPath(int glMode, bool handles)
{
    Bezier* path = prv_OutlinePath();
    if (!path)
        return;
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    if (handles && IsSelected())
        Bezier::DrawNodes(0, *path, glMode, true);
    DrawDots(glMode);
    // Loaded after the nodes and dots are drawn, so that hits on the path carry the segment name
    // and not one left by them.
    gl.LoadName(static_cast<unsigned>(Bezier::kPickSegment));
    Bezier::DrawWithHandles(0, *path, handles, glMode);
    gl.PopName();
}

// ---------------------------------------------------------------- paths

std::vector<VECTOR3*> FormOutline::prv_PathPoints(Bezier& path)
{
    // The pointers lead to the path's own points, so an operation on the list changes the path.
    // They must not be kept across a change in its nodes. A path of three nodes with one curved
    // segment of two control points gives five entries, nodes first.
    std::vector<VECTOR3*> points;
    for (int i = 0; i < path.GetNodeCount(); ++i)
        points.push_back(path.GetNodePosition(i));
    // There is one segment fewer than there are nodes; writing the test as i + 1 also covers an
    // empty path.
    for (int i = 0; i + 1 < path.GetNodeCount(); ++i)
    {
        BezierSegment* segment = path.GetSegment(i);
        // A straight segment follows from its end nodes, which are already in the list.
        if (!segment || segment->GetType() != BezierPart::kCurved)
            continue;
        for (int h = 0; h < segment->GetControlPointCount() && h < 2; ++h)
            points.push_back(segment->GetControlPoint(h));
    }
    return points;
}

void FormOutline::prv_CopyPath(std::shared_ptr<Bezier>& target, const std::shared_ptr<Bezier>& source, bool defaultPath)
{
    if (!target)
        target = std::make_shared<Bezier>(defaultPath);
    // Assigns the Bezier itself and not the pointer, so the two forms do not share one path. A
    // null source leaves the target as it was, or as just made.
    if (source)
        *target = *source;
}

void FormOutline::prv_EmitPathJson(zeq::json::Value& object, zeq::json::Allocator& allocator,
                                   const std::shared_ptr<Bezier>& path)
{
    if (!path)
        return;
    zeq::json::Value stored;
    path->EmitJsonRapid(stored, allocator, false);
    object.AddMember("bezier", stored, allocator);
}

void FormOutline::prv_ImportPathJson(const zeq::json::Value& object, std::shared_ptr<Bezier>& path)
{
    const zeq::json::Value* stored = zeq::json::ObjectMember(object, "bezier");
    // Without a "bezier" object the present path stays.
    if (!stored)
        return;
    if (!path)
        path = std::make_shared<Bezier>(false);
    path->ImportJsonRapid(*stored);
}

void FormOutline::prv_SavePathRecord(OArchive& ar, const std::shared_ptr<Bezier>& path)
{
    // The same record type is used for loading and therefore holds a non-const pointer; the cast
    // is there to fit it.
    const BezierPointerRecord record{const_cast<std::shared_ptr<Bezier>*>(&path)};
    ar << record;
}

void FormOutline::prv_LoadPathRecord(IArchive& ar, unsigned int version, std::shared_ptr<Bezier>& path)
{
    if (version >= 2)
    {
        // Read into a local first, so that a null pointer in the record leaves the form's present
        // path in place.
        std::shared_ptr<Bezier> stored;
        BezierPointerRecord record{&stored};
        ar >> record;
        if (stored)
            path = stored;
    }
    else if (version == 1)
    {
        // A new object is filled and then swapped in, so anyone else holding the old path does not
        // see it change.
        auto stored = std::make_shared<Bezier>(false);
        ar >> *stored;
        path = stored;
    }
}

// ---------------------------------------------------------------- copies

void FormOutline::prv_CopyOutlineFrom(const FormOutline& other)
{
    int count = 0;
    int otherCount = 0;
    VECTOR2* points = prv_Points(count);
    const VECTOR2* otherPoints = other.prv_Points(otherCount);
    // The smaller of the two counts bounds the copy. Path kinds report no points, so nothing is
    // copied for them here and their path must be copied by the kind. _locks is not copied either,
    // as the constructor fixes it.
    std::copy(otherPoints, otherPoints + std::min(count, otherCount), points);
    _numDotsLocked = other._numDotsLocked;
    _intervalLocked = other._intervalLocked;
    _lengthLocked = other._lengthLocked;
    _colour = other._colour;
    _lineWidth = other._lineWidth;
    _interval = other._interval;
    _numDots = other._numDots;
    Form::CopyFrom(other);
}

// ---------------------------------------------------------------- JSON

void FormOutline::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    Form::EmitJsonRapid(object, allocator);
    // StringRef keeps the pointer without copying the text. That works because TypeName returns
    // string literals, which outlive the document.
    object.AddMember("type", rapidjson::StringRef(TypeName(GetKind())), allocator);
    // Leaving here means that a kind without locks adds nothing to the "tremolan" object at this
    // level.
    if (_locks == Locks::kNone)
        return;
    zeq::json::Value& tremolan = prv_TremolanObject(object, allocator);
    tremolan.AddMember("numDotsIsLocked", _numDotsLocked, allocator);
    tremolan.AddMember("intervalIsLocked", _intervalLocked, allocator);
    if (_locks == Locks::kAll)
        tremolan.AddMember("lengthIsLocked", _lengthLocked, allocator);
}

void FormOutline::ImportJsonRapid(const zeq::json::Value& object)
{
    // The "type" member is not read here, since the object being filled already has its kind.
    Form::ImportJsonRapid(object);
    const zeq::json::Value* tremolan = zeq::json::ObjectMember(object, "tremolan");
    if (!tremolan || _locks == Locks::kNone)
        return;
    zeq::json::ReadBool(*tremolan, "numDotsIsLocked", _numDotsLocked);
    zeq::json::ReadBool(*tremolan, "intervalIsLocked", _intervalLocked);
    if (_locks == Locks::kAll)
        zeq::json::ReadBool(*tremolan, "lengthIsLocked", _lengthLocked);
}

void FormOutline::prv_EmitSpacingJson(zeq::json::Value& object, zeq::json::Allocator& allocator,
                                      const VECTOR2* points, int count) const
{
    // A kind without points writes no "points" member at all, not an empty array.
    if (count > 0)
    {
        zeq::json::Value list(rapidjson::kArrayType);
        for (int i = 0; i < count; ++i)
        {
            zeq::json::Value point;
            points[i].EmitJsonRapid(point, allocator);
            list.PushBack(point, allocator);
        }
        object.AddMember("points", list, allocator);
    }
    object.AddMember("interval", _interval, allocator);
    object.AddMember("numDots", _numDots, allocator);
}

bool FormOutline::prv_ImportSpacingJson(const zeq::json::Value& object, VECTOR2* points, int count)
{
    bool read = false;
    const zeq::json::Value* list = zeq::json::ArrayMember(object, "points");
    // A list that is too short is ignored whole, while a longer one is read up to count. For a
    // kind with two points, three entries fill both points and one entry fills neither.
    if (count > 0 && list && list->Size() >= static_cast<rapidjson::SizeType>(count))
    {
        for (rapidjson::SizeType i = 0; i < static_cast<rapidjson::SizeType>(count); ++i)
        {
            // An entry that is not an array leaves that point as it was, and the result is still
            // true.
            if ((*list)[i].IsArray())
                points[i].ImportJsonRapid((*list)[i]);
        }
        read = true;
    }
    const zeq::json::Value* interval = zeq::json::Member(object, "interval");
    if (interval && interval->IsNumber())
    {
        const double value = zeq::json::DoubleOr(*interval, 0.0);
        // NaN or infinity would spread into the dot positions, so such a value leaves the interval
        // unchanged.
        if (std::isfinite(value))
            prv_ReadInterval(value);
    }
    prv_ImportNumDotsJson(object);
    return read;
}

void FormOutline::prv_ImportNumDotsJson(const zeq::json::Value& object)
{
    // Out-of-range counts are pulled to the nearest limit, not refused: with a minimum of 2, a
    // stored -5 becomes 2. The field is set directly and not through SetNumDots, so no dots are
    // placed here.
    if (int n = 0; zeq::json::ReadInt(object, "numDots", n))
        _numDots = std::clamp(n, prv_MinDots(), kMaxDots);
}

// ---------------------------------------------------------------- handles, flips and labels

void FormOutline::prv_TransformPoints(VECTOR2* points, int count,
                                      const std::function<void(std::vector<VECTOR3*>*)>& apply)
{
    std::vector<VECTOR3> vectors;
    for (int i = 0; i < count; ++i)
        vectors.emplace_back(points[i].v[0], points[i].v[1], 0.0f);
    // The pointers are gathered in a second loop because the first one may reallocate the vector
    // as it grows, which would leave earlier pointers dangling.
    std::vector<VECTOR3*> pointers;
    for (VECTOR3& v : vectors)
        pointers.push_back(&v);
    apply(&pointers);
    // Height is dropped on the way back, so only x and y changes made by the operation survive.
    for (int i = 0; i < count; ++i)
        points[i].Set(vectors[static_cast<std::size_t>(i)].v[0], vectors[static_cast<std::size_t>(i)].v[1]);
}

VECTOR3 FormOutline::prv_FlipCentre(const VECTOR3* centre)
{
    if (centre)
        return *centre;
    // Goes through the virtual AddToExtents, so a kind that overrides it also changes the default
    // mirror centre.
    BoundingExtents extents(false);
    AddToExtents(extents);
    return extents.GetCentre();
}

void FormOutline::UpdateWidgets(bool recentre)
{
    BoundingExtents extents(false);
    AddToExtents(extents);
    const VECTOR3 centre = extents.GetCentre();
    // The rotate centre is passed only on a recentre. Otherwise the expand handle is refitted and
    // the rotate handle stays where the user put it.
    prv_FitWidgets(extents, recentre ? &centre : nullptr);
    if (recentre && prv_RecentreResetsAngle())
        _rotateWidget.SetAngle(0.0);
}

void FormOutline::prv_RefitByLocks()
{
    // Setting the interval to its own value is not idle: it makes the kind fit its dots again to
    // the changed form. In this class both setters do nothing, so the effect comes from the kinds
    // that override them.
    if (_numDotsLocked)
        SetNumDots(GetDotCount());
    else
        SetInterval(_interval);
}

bool FormOutline::prv_DragExpandHandle(int name, int count, const int* names, const VECTOR3& snapped)
{
    // names[3] is read below, hence at least four names. False tells the caller that the drag is
    // not for this handle and can be tried on another part.
    if (name != kPickExpandWidget || count < 4)
        return false;
    DragExpandWidget(snapped, names[3]);
    return true;
}

void FormOutline::SetPathColour(const VECTOR4& colour)
{
    // Unlike prv_SetLook there is no fallback, so a kind without a path ignores the colour.
    if (Bezier* path = prv_OutlinePath())
        path->SetColour(colour);
}

void FormOutline::Rotate(double angle)
{
    int count = 0;
    VECTOR2* points = prv_Points(count);
    // A kind without points hands over an empty list, so its path is not turned here. The dots and
    // performers are not placed again by this method.
    prv_TransformPoints(points, count, [&](std::vector<VECTOR3*>* list) { _rotateWidget.RotateBy(angle, list); });
}

void FormOutline::DragRotateWidget(const VECTOR3& point, int handle)
{
    int count = 0;
    VECTOR2* points = prv_Points(count);
    // The points are turned and written back before the base handles the same drag.
    prv_TransformPoints(points, count, [&](std::vector<VECTOR3*>* list) { _rotateWidget.Drag(point, handle, list); });
    Form::DragRotateWidget(point, handle);
}

void FormOutline::Flip(int axis, const VECTOR3* centre)
{
    // The axis is used as an index into a two-component vector, so any other value must stop here.
    if (axis != 0 && axis != 1)
        return;
    prv_Mirror(axis, centre);
    // The dots are found on the mirrored shape first, then the performers move to them. The
    // handles are fitted last and recentred, since a flip about a distant centre moves the whole
    // form.
    FindDots();
    MoveAllPerformers();
    AdjustLabelsIfEnabled();
    UpdateWidgets(true);
}

void FormOutline::prv_Mirror(int axis, const VECTOR3* centre)
{
    int count = 0;
    VECTOR2* points = prv_Points(count);
    // Taken before the loop, because the default centre comes from the very points the loop
    // changes.
    const VECTOR3 about = prv_FlipCentre(centre);
    // A point at 4 with the centre at 10 goes to 20 - 4 = 16, and a second flip about the same
    // centre brings it back to 4.
    for (int i = 0; i < count; ++i)
        points[i].v[axis] = 2.0f * about.v[axis] - points[i].v[axis];
}

void FormOutline::AddToExtents(BoundingExtents& extents)
{
    int count = 0;
    const VECTOR2* points = std::as_const(*this).prv_Points(count);
    for (int i = 0; i < count; ++i)
        extents.AddPoint(VECTOR3(points[i].v[0], points[i].v[1], 0.0f));
    // The path counts only when the kind has no points. Its nodes alone are added, so a curve that
    // bends beyond them reaches outside these extents.
    if (Bezier* path = count == 0 ? prv_OutlinePath() : nullptr)
    {
        for (int i = 0; i < path->GetNodeCount(); ++i)
            extents.AddPoint(*path->GetNodePosition(i));
    }
}

// The given position is ignored: the first dot belongs on the form's start, not where the caller
// points.
void FormOutline::AddFirstDot(const VECTOR3&)
{
    int count = 0;
    const VECTOR2* points = std::as_const(*this).prv_Points(count);
    if (count > 0)
    {
        Form::AddFirstDot(VECTOR3(points[0].v[0], points[0].v[1], 0.0f));
        return;
    }
    Bezier* path = prv_OutlinePath();
    // Both a missing path and a missing first node lead to null here, and the dot then goes to a
    // default position.
    const VECTOR3* first = path ? path->GetNodePosition(0) : nullptr;
    Form::AddFirstDot(first ? *first : VECTOR3());
}

void FormOutline::TrimEmptyDots()
{
    Form::TrimEmptyDots();
    // The count must be read after the base has dropped the empty dots: with 8 dots of which 2
    // were empty, this passes 6 and the kind spaces those anew.
    SetNumDots(GetDotCount());
    MoveAllPerformers();
}

bool FormOutline::prv_SplitPathSegment(Bezier& path, int segment)
{
    // When the split fails, the dots and performers are left alone.
    if (!path.SplitSegment(segment))
        return false;
    FindDots();
    MoveAllPerformers();
    return true;
}

void FormOutline::prv_FitWidgets(const BoundingExtents& extents, const VECTOR3* rotateCentre)
{
    if (rotateCentre)
        _rotateWidget.SetCentre(*rotateCentre);
    // The rightmost and topmost points may be two different ones, so x is taken from one and y
    // from the other to form the corner of the surrounding box.
    _expandWidget.SetFirstCorner(extents.GetRightMost().v[0], extents.GetTopMost().v[1]);
    _expandWidget.SetSecondCorner(extents.GetLeftMost().v[0], extents.GetBottomMost().v[1]);
}

void FormOutline::DragPickedPoint(double x, double y, int count, const int* names)
{
    // names[2] is read below, so fewer than three names cannot say which part was picked.
    if (!names || count < 3)
        return;
    const VECTOR3 raw(static_cast<float>(x), static_cast<float>(y), 0.0f);
    prv_DragPicked(names[2], raw, SnapPoint(raw), count, names);
}

bool FormOutline::prv_DragPathPart(Bezier& path, int name, int count, const int* names, const VECTOR3& raw,
                                   const VECTOR3& snapped)
{
    if (name != Bezier::kPickNode && name != Bezier::kPickHandle)
        return false;
    // The first two names are dropped, so the path sees the part's name at index 0: five names
    // become three, starting with names[2]. This relies on the count check in DragPickedPoint.
    const std::vector<int> partNames(names + 2, names + count);
    // Nodes land on the grid, while handles follow the pointer freely so that a curve can be
    // shaped finely.
    path.DragPickedPart(count - 2, partNames, name == Bezier::kPickNode ? snapped : raw, true);
    UpdateWidgets(true);
    return true;
}

void FormOutline::prv_DragRotateHandle(const VECTOR3& raw, const VECTOR3& snapped, int handle)
{
    // Turning uses the raw point, as a snapped one would make the angle jump from grid point to
    // grid point.
    DragRotateWidget(handle == WidgetRotate::kHandleCentre ? snapped : raw, handle);
}

void FormOutline::prv_SetLabels(bool all, float length, const std::function<double(int)>& angleOf)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    if (!sets)
        return;
    int subset = 0;
    int set = sets->GetCurrentSet(&subset);
    // A form of a subset labels its performers there, which need not be the current subset (a copy
    // made for an undo step, a form renamed with its set).
    if (const std::string& name = GroupableObject::GetName(); name.rfind("Form ", 0) == 0)
    {
        int formSet = 0;
        int formSubset = 0;
        // Parsed into locals, so a name that does not parse or gives a set below 1 leaves the
        // current set and subset in force.
        if (Form::ParseFormName(name, &formSet, &formSubset, nullptr) && formSet >= 1)
        {
            set = formSet;
            subset = formSubset;
        }
    }
    // i counts dots and not labelled performers, so leaving out empty dots or unselected
    // performers does not shift the alternation.
    for (int i = 0; i < GetDotCount(); ++i)
    {
        std::shared_ptr<Performer> performer = _dotList[static_cast<std::size_t>(i)]->GetPerformer();
        if (!performer || (!all && !performer->IsSelected()))
            continue;
        double angle = angleOf(i);
        // The two turns add up. With an angle of 90 and both flags set, dot 0 gets 90 - 180 + 180
        // = 90 and dot 1 gets 90 - 180 = -90, so neighbours lie on opposite sides.
        if (_labelSide1)
            angle -= 180.0;
        if (_labelAlternate && i % 2 == 0)
            angle += 180.0;
        VECTOR2 direction = VECTOR2(length, 0.0f).Rotate(angle);
        // The label takes its direction and its length apart, so the vector is brought to unit
        // length.
        direction.Normalize();
        performer->SetLabel(direction, length, set, subset);
    }
}

// ---------------------------------------------------------------- the kinds' own types

template <class Kind>
std::shared_ptr<Form> FormKind<Kind>::Clone()
{
    auto copy = std::make_shared<Kind>();
    copy->CopyFrom(*this);
    copy->SetNotifyPerformerOnDelete(false);
    // A copy stands apart from the drill: its rebuild moves and relabels nobody, and it keeps the
    // names on its dots even when those performers no longer name the form (a copy kept by an
    // undo step of a deleted form, say).
    std::vector<std::string> onDots;
    // Names are blanked before the rebuild so that it finds no performer to move. A null dot still
    // adds an empty entry, which keeps the list in step with the dot indices.
    for (int d = 0; d < copy->GetDotCount(); ++d)
    {
        Dot* dot = copy->GetDot(d);
        onDots.push_back(dot ? dot->GetStoredPerformerName() : std::string());
        if (dot)
            dot->SetPerformerName(std::string());
    }
    copy->RebuildGeometry();
    // The rebuild may change the number of dots, so the loop stops at the shorter of the two;
    // names go back by index.
    for (int d = 0; d < copy->GetDotCount() && d < static_cast<int>(onDots.size()); ++d)
        if (Dot* dot = copy->GetDot(d))
            dot->SetPerformerName(onDots[static_cast<size_t>(d)]);
    return copy;
}

template <class Kind>
Form& FormKind<Kind>::CopyFrom(const Form& other)
{
    // A form of another kind gives null and a self-copy is skipped; in both cases this form comes
    // back unchanged, without an error.
    const auto* same = dynamic_cast<const Kind*>(&other);
    if (same && &other != this)
        static_cast<Kind*>(this)->CopyValuesFrom(*same);
    return *this;
}

template <class Kind>
void FormKind<Kind>::SaveThisForm(OArchive& ar)
{
    // The kind id goes first, so that a reader can make the right form before it reads the rest.
    const int kind = GetKind();
    ar << kind;
    ar << static_cast<const Kind&>(*this);
}

template <class Kind>
bool FormKind<Kind>::LoadRecord(IArchive& ar)
{
    // The kind id must already have been taken from the archive. The cast picks the record of the
    // concrete kind, matching the one written by SaveThisForm.
    ar >> static_cast<Kind&>(*this);
    return true;
}

// The member templates are defined in this file only, so other files can link against them just
// for the kinds listed here.
template class FormKind<FormArc>;
template class FormKind<FormBezier>;
template class FormKind<FormBlock>;
template class FormKind<FormCircle>;
template class FormKind<FormClone>;
template class FormKind<FormLine>;
