/*
 * Repeats a source path several times and strings the copies together as one clone path, whose
 * nodes become the form's dots. Data flows one way: source nodes, pivot, offsets, turn and copy
 * count go into BuildClones, which replaces the clone path, and FindDots then puts dots on its
 * nodes. The setters for those numbers run the whole chain through Rebuild, while the drag
 * handlers run parts of it themselves. FindDots has to follow BuildClones, and performers are
 * moved only after the dots are placed. The clone path has no field of its own in the archive
 * record; load builds it again.
 */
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
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
// The function-local static is built on first use, so a spacing function can be set from another
// source file's start-up code without depending on initialisation order.
FormClone::GridSpacingFunction& FormCloneGridSpacing()
{
    static FormClone::GridSpacingFunction spacing;
    return spacing;
}

float FormCloneMinorGridSpacing(int axis)
{
    // An empty std::function tests false, so passing one to SetGridSpacingFunction brings back the
    // field geometry as the source of the spacing.
    if (const FormClone::GridSpacingFunction& spacing = FormCloneGridSpacing())
        return spacing(axis);
    return DrillSetListSingleton::Instance()->GetFieldGeometry().GetMinorGridSpacing(axis);
}

// The node positions of a path, as pointers the handles can move.
std::vector<VECTOR3*> FormCloneNodePointers(Bezier& path)
{
    // Writing through these pointers changes the path itself, so callers run RecalculatePath
    // afterwards. They must not be kept once the path is replaced.
    std::vector<VECTOR3*> out;
    for (int i = 0; i < path.GetNodeCount(); ++i)
        out.push_back(path.GetNodePosition(i));
    return out;
}
} // namespace

FormClone::FormClone()
    : FormKind(kKindClone, Locks::kNone), sourcePath(std::make_shared<Bezier>(false)), clonePath(std::make_shared<Bezier>(false))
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
    // A missing dot counts as free, so a caller must have its index in range before it writes to
    // the dot.
    Dot* dot = GetDot(i);
    return dot && !dot->GetStoredPerformerName().empty();
}

// ---------------------------------------------------------------- building the copies

bool FormClone::BuildClones()
{
    // Without source nodes the old clone path stays in place. The check also keeps the node count
    // from being 0 in the division below.
    if (!sourcePath || sourcePath->GetNodeCount() == 0)
        return false;
    auto path = std::make_shared<Bezier>(false);
    // An offset counts tenths of the minor grid spacing: the default 8 on axis 0 with a spacing of
    // 5 shifts each copy by 4 from the one before.
    const VECTOR2 step(FormCloneMinorGridSpacing(0) / 10.0f * static_cast<float>(offset[0]),
                       FormCloneMinorGridSpacing(1) / 10.0f * static_cast<float>(offset[1]));
    // With 3 source nodes at most kMaxDots / 3 copies are laid, though numClones keeps the number
    // asked for. The inner max still allows one whole copy when the source alone has more than
    // kMaxDots nodes; FindDots then limits the dots.
    const int nodes = sourcePath->GetNodeCount();
    // The copies never hold more nodes than a form may hold dots.
    const int copies = std::clamp(numClones, 0, std::max(1, kMaxDots / nodes));
    // The path takes ownership of the points.
    std::vector<VECTOR3*> pointers;
    pointers.reserve(static_cast<std::size_t>(copies * nodes));
    // Node j of copy i lands at index i * nodes + j, so with 3 source nodes copy 2 fills indices 6
    // to 8. Copy 0 gets neither shift nor turn and lies on the source.
    for (int i = 0; i < copies; ++i)
    {
        const float fi = static_cast<float>(i);
        for (int j = 0; j < nodes; ++j)
        {
            const VECTOR3* node = sourcePath->GetNodePosition(j);
            VECTOR2 q = VECTOR2(node->v[0], node->v[1]) + step * fi;
            // The shift comes before the turn, so it is turned as well. With a shift of 4 along x,
            // a quarter turn and the pivot at the origin, a node at (1, 0) goes to (5, 0) in copy
            // 1 and then swings onto the y axis at distance 5.
            q = pivot + (q - pivot).Rotate(static_cast<double>(rotationalOffset) * fi);
            pointers.push_back(new VECTOR3(q.v[0], q.v[1], 0.0f));
        }
    }
    path->BuildFromPoints(static_cast<int>(pointers.size()), pointers);
    // Whoever still holds the pointer from GetClonePath keeps the old path. The new one has not
    // been given the form's look yet, which is why the state is applied next.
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
    // Dropping z keeps the source flat. Dots are not placed here; that waits for
    // FinishSettingPoints or another call that runs FindDots.
    sourcePath->AddNode(VECTOR3(p.v[0], p.v[1], 0.0f));
    BuildClones();
    UpdateWidgets(true);
}

void FormClone::Rebuild()
{
    // The order matters: the copies come from the recalculated source, the dots from the new
    // copies, and the performers move last, once the dots stand in their final places.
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
    // The mask keeps the index inside the two entries: axis 2 counts as 0, axis 3 as 1.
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
    // Read after Form::Select, because selecting re-centres the rotate handle; the pivot starts
    // out at the centre that results.
    pivot = _rotateWidget.GetCentre();
}

void FormClone::BuildSourceFromPoints(int nodeCount, const std::vector<VECTOR3*>& points)
{
    sourcePath->BuildFromPoints(nodeCount, points);
    Rebuild();
}

void FormClone::MoveClonePath(const VECTOR3& delta)
{
    // Shifts the clone path alone. The source and the pivot stay where they are, so the shift
    // lasts only until the next BuildClones.
    for (int i = 0; i < clonePath->GetNodeCount(); ++i)
        *clonePath->GetNodePosition(i) += delta;
    clonePath->RecalculatePath();
    FindDots();
    MoveAllPerformers();
}

bool FormClone::SplitCloneSegment(int segment)
{
    return prv_SplitPathSegment(*clonePath, segment);
}

// ---------------------------------------------------------------- dots

void FormClone::FindDots()
{
    // With fewer than two nodes the method returns early and the dots already there stay as they
    // are.
    const int n = clonePath ? clonePath->GetNodeCount() : 0;
    if (n < 2)
        return;
    const int count = std::min(n, kMaxDots);
    prv_TruncateDots(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const VECTOR3* node = clonePath->GetNodePosition(i);
        const VECTOR3 p(node->v[0], node->v[1], 0.0f);
        // Dots are reused by index, so the performer on dot i stays with node i across a rebuild
        // and only the position changes.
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
    // The position passed in is ignored, since the first dot is bound to node 0 of the clone path.
    Form::AddFirstDot(*clonePath->GetNodePosition(0));
}

// Empty dots stay, because dot i stands for node i; removing one would put the later dots on the
// wrong nodes.
void FormClone::TrimEmptyDots() {}

void FormClone::prv_PlaceGroup(Group* group)
{
    // The dots are the clone path's nodes, one each: a drop fills the free dots from the start of
    // the insert range on, going round past the last, and never adds a dot (a dot off the path
    // would be dropped, with its performer, by the next rebuild). A performer that finds no free
    // dot stays off the form.
    const int m = group ? group->GetSize() : 0;
    // With no dots n is 0: the inner loop stops before its modulo and each performer in the group
    // is taken off the form.
    const int n = GetDotCount();
    int t = n > 0 ? std::clamp(_insertFirst, 0, n - 1) : 0;
    int visited = 0;
    // visited counts the dots passed or filled, so the whole group goes round the ring once at
    // most. With 4 dots, a start at 2 and dot 3 held, the first three performers take dots 2, 0
    // and 1, and a fourth is taken off the form.
    for (int i = 0; i < m; ++i)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer)
            continue;
        while (visited < n && prv_Holds(t))
        {
            t = (t + 1) % n;
            ++visited;
        }
        if (visited >= n)
        {
            performer->RemoveFormWithName(GroupableObject::GetName());
            continue;
        }
        _dotList[static_cast<std::size_t>(t)]->SetPerformer(performer->GroupableObject::GetName());
        _lastSelection.push_back(t);
        t = (t + 1) % n;
        ++visited;
    }
}

void FormClone::AdjustPerformerLabels(bool all)
{
    if (!clonePath)
        return;
    const float length = clonePath->GetLength();
    prv_SetLabels(all, 50.0f, [this, length](int i) {
        return clonePath->GetAngleAt(length == 0.0f ? 0.0f : 0.5625f * static_cast<float>(i) / length);
    });
}

// ---------------------------------------------------------------- extents and handles

void FormClone::AddToExtents(BoundingExtents& extents)
{
    // 101 samples of the clone path, from its end to its start.
    if (!clonePath || clonePath->GetNodeCount() == 0)
        return;
    // Sampling the curve instead of its nodes lets a bulge between two nodes count towards the
    // extents.
    for (int k = 100; k >= 0; --k)
        extents.AddPoint(clonePath->GetPointAt(static_cast<float>(k) / 100.0f));
}

void FormClone::Rotate(double angle)
{
    std::vector<VECTOR3*> list = prv_PathPoints(*sourcePath);
    _rotateWidget.RotateBy(angle, &list);
    sourcePath->RecalculatePath();
    clonePath->RecalculatePath();
    FindDots();
    MoveAllPerformers();
}

void FormClone::DragRotateWidget(const VECTOR3& point, int handle)
{
    std::vector<VECTOR3*> list = FormCloneNodePointers(*sourcePath);
    // The widget moves VECTOR3 points, so the pivot travels as a temporary one and is copied back.
    // Turning it with the source nodes keeps its place relative to them.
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
    // Source and clone nodes are stretched in one drag, so the clone path follows directly,
    // without BuildClones. The offsets keep their values.
    std::vector<VECTOR3*> list = FormCloneNodePointers(*sourcePath);
    const std::vector<VECTOR3*> clonePoints = prv_PathPoints(*clonePath);
    list.insert(list.end(), clonePoints.begin(), clonePoints.end());
    _expandWidget.Drag(point, handle, &list, false);
    sourcePath->RecalculatePath();
    clonePath->RecalculatePath();
    FindDots();
    MoveAllPerformers();
}

void FormClone::prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names)
{
    switch (name)
    {
    case kPickRotateWidget:
    {
        if (count < 4)
            return;
        prv_DragRotateHandle(raw, snapped, names[3]);
        BuildClones();
        // Passing false leaves the handle's centre alone; re-centring would reset its angle in the
        // middle of the drag.
        UpdateWidgets(false);
        return;
    }
    case kPickExpandWidget:
        if (count < 4)
            return;
        DragExpandWidget(snapped, names[3]);
        break;
    case kPickPivot:
        pivot.Set(raw.v[0], raw.v[1]);
        BuildClones();
        FindDots();
        UpdateWidgets(true);
        break;
    case kPickSource:
    {
        // The first two pick names are dropped, and the rest tell the source path which of its
        // parts is dragged.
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
    // Without a roster the click counts as made at the origin.
    const VECTOR3 point = roster ? roster->GetMouseDownPoint() : VECTOR3();
    sourcePath->ClickPickedPart(count, names, point);
}

// ---------------------------------------------------------------- drawing

void FormClone::Draw(int glMode, bool formsMode)
{
    GlCalls& gl = GlCalls::Current();
    // The pushed 0 equals kPickSource, so the source nodes drawn next are picked under that name
    // until LoadName replaces it. The push needs the PopName at the end.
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

// ---------------------------------------------------------------- copies

void FormClone::CopyValuesFrom(const FormClone& other)
{
    if (&other == this)
        return;
    prv_CopyPath(sourcePath, other.sourcePath, false);
    pivot = other.pivot;
    numClones = other.numClones;
    offset[0] = other.offset[0];
    offset[1] = other.offset[1];
    rotationalOffset = other.rotationalOffset;
    prv_CopyOutlineFrom(other);
    // The copies and dots again, as the other kinds' copies find their dots: a copy moves and
    // relabels no performer, and keeps the names on its dots.
    sourcePath->RecalculatePath();
    BuildClones();
    FindDots();
    UpdateWidgets(true);
}

// ---------------------------------------------------------------- archive record

template <class Archive>
void FormClone::save(Archive& ar, const unsigned int) const
{
    // The order of these fields is the file format, and load has to read them in the same order.
    prv_SavePathRecord(ar, sourcePath);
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
    // The limit has to rise together with BOOST_CLASS_VERSION in the header, or load would refuse
    // the records that save writes.
    zeq::archive::RefuseNewerClassVersion(version, 1, "FormClone");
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
        // Version 0 records hold a raw pointer. It goes into the shared_ptr only after Claim
        // accepts it; otherwise load throws without taking ownership.
        if (raw != nullptr && !CreatedByArchive::Claim(raw))
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception, "FormClone");
        read.reset(raw);
    }
    // A record without a path still yields an empty one, so the methods that use sourcePath
    // unchecked never meet null.
    sourcePath = read ? read : std::make_shared<Bezier>(false);
    ar >> pivot;
    ar >> numClones;
    ar >> offset;
    ar >> rotationalOffset;
    // Values from a file bypass the setters, so the range is enforced here; an angle that is not
    // finite would spoil the node positions of the copies.
    numClones = std::clamp(numClones, 0, kMaxClones);
    if (!std::isfinite(rotationalOffset))
        rotationalOffset = 0.0f;
    ar >> boost::serialization::base_object<Form>(*this);
    // Runs after the base record is read, because the rebuild gives the new path the look for
    // _drawState, which belongs to the base.
    BuildClones();
    UpdateWidgets(true);
}

// The template bodies live in this source file, so each archive type in use needs its
// instantiation here to link.
template void FormClone::save(zeq::archive::OArchive&, const unsigned int) const;
template void FormClone::load(zeq::archive::IArchive&, const unsigned int);
