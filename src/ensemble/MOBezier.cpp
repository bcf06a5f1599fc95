/*
 * Implements a motion by handing its geometry, editing and drawing to one Bezier path. The
 * constructors, SetBezier and the archive reader all see to it that a path is present, which lets
 * most methods use it unchecked. End points are moved as if a user had dragged the first or last
 * node, so those edits take the same route as DragHandle.
 */
#include "platform/Archive.h"

#include "ensemble/MOBezier.h"

#include <typeinfo>
#include <vector>

#include "foundation/Prefetch.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

MOBezier::MOBezier() : MotionObject(kTypeBezier), path(std::make_shared<Bezier>(true)) {}

// The test reads the parameter, which hides the member here. A given path is shared with the
// caller, not copied, and a null one becomes the default path.
MOBezier::MOBezier(std::shared_ptr<Bezier> path)
    : MotionObject(kTypeBezier), path(path ? std::move(path) : std::make_shared<Bezier>(true))
{
}

// Starts with a path of its own because the assignment copies into the existing Bezier.
MOBezier::MOBezier(const MOBezier& other) : MotionObject(kTypeBezier), path(std::make_shared<Bezier>(true))
{
    *this = other;
}

MOBezier::~MOBezier() = default;

MOBezier& MOBezier::operator=(const MOBezier& other)
{
    // Going through the base reference selects the virtual assignment below, so both forms share
    // one implementation.
    MotionObject& self = *this;
    self = other;
    return *this;
}

MotionObject& MOBezier::operator=(const MotionObject& other)
{
    const MOBezier* source = nullptr;
    try
    {
        // A cast to a reference throws for another kind of motion; that is logged and this motion
        // stays unchanged.
        source = &dynamic_cast<const MOBezier&>(other);
    }
    catch (const std::bad_cast& e)
    {
        ZLOG_ERROR("MotionObject::operator=", "- bad_cast: %s", e.what());
        return *this;
    }
    if (source == this)
        return *this;
    // The curve is copied by value into the Bezier already held: the two motions stay independent,
    // and whoever shares this path sees the new curve.
    if (!path)
        path = std::make_shared<Bezier>(true);
    *path = *source->path;
    CopyBaseFields(other);
    return *this;
}

void MOBezier::SetBezier(std::shared_ptr<Bezier> newPath)
{
    if (!newPath)
    {
        ZLOG_ERROR("MOBezier::SetBezier", "New path is NULL");
        return;
    }
    path = std::move(newPath);
    EditRevision::Bump();
}

void MOBezier::Recalculate()
{
    path->RecalculatePath();
}

void MOBezier::LoadJson(const zeq::json::Value& value)
{
    // The base reader takes over when "path" is missing, has no readable "type", or names a type
    // other than "bezier".
    const zeq::json::Value* stored = zeq::json::ObjectMember(value, "path");
    std::string type;
    if (!stored || !zeq::json::ReadBytes(*stored, "type", type) || type != "bezier")
    {
        MotionObject::LoadJson(value);
        return;
    }
    // A stored curve is the whole path, its ends among its nodes: the positions written beside it
    // are its own ends and are not applied again. (The path may still be empty here, as a reader
    // makes it for a stored curve: moving an end would find no node to move.)
    LoadFieldsJson(value);
    path->ImportJsonRapid(*stored);
}

void MOBezier::EmitJson(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    MotionObject::EmitJson(value, allocator);
    zeq::json::Value written;
    path->EmitJsonRapid(written, allocator, true);
    value.AddMember("path", written, allocator);
}

void MOBezier::Draw(int renderMode, bool selected)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    if (selected)
        Bezier::DrawNodes(0, *path, renderMode, true);
    Bezier::DrawWithHandles(0, *path, selected, renderMode);
    gl.PopName();
}

float MOBezier::GetAngleAt(float percent) const
{
    return path->GetAngleAt(percent);
}

std::shared_ptr<MotionObject> MOBezier::Clone() const
{
    // The copy's path is made from this one's at once, not over a default path first.
    auto copy = std::make_shared<MOBezier>(std::make_shared<Bezier>(*path));
    // The constructor sets only the type and the path, so the base fields have to be brought over
    // separately.
    copy->CopyBaseFields(*this);
    return copy;
}

float MOBezier::GetLength() const
{
    return path->GetLength();
}

// Cuts the motion in two: the leading part is returned and this object keeps the trailing part.
// The returned motion is built from its path alone, without this one's base fields.
std::shared_ptr<MotionObject> MOBezier::SplitAt(float percent)
{
    // Read before the cut, because cutting changes the path and may leave it without the nodes
    // these values come from.
    const VECTOR3 start = path->GetPointAt(0.0f);
    const VECTOR3 end = path->GetPointAt(1.0f);
    const VECTOR4 colour = path->GetColour();
    std::shared_ptr<Bezier> lead = path->SplitAt(percent);
    // A cut at either end leaves one part without nodes; it becomes a motion of no length at that
    // end, so both parts still have two ends that meet.
    if (!lead || lead->GetNodeCount() < 2)
    {
        // A new path has both nodes at the origin, so each is moved to the start. The first move
        // passes false to put off the recalculation, and the second then does it once for both.
        lead = std::make_shared<Bezier>(true);
        const std::vector<int> first{0, 0}, last{0, 1};
        lead->DragPickedPart(2, first, start, false);
        lead->DragPickedPart(2, last, start, true);
    }
    if (path->GetNodeCount() < 2)
    {
        // The replacement path knows nothing of the old one, so the colour saved above is put back
        // before both nodes go to the old end.
        path = std::make_shared<Bezier>(true);
        path->SetColour(colour);
        prv_MoveNode(0, end);
        prv_MoveNode(1, end);
    }
    return std::make_shared<MOBezier>(lead);
}

void MOBezier::GetPointAt(VECTOR3& out, float percent) const
{
    out = path->GetPointAt(percent);
}

// Stage 1 fetches the path object itself; later stages read that object and pass on to it with
// their number lowered by 2, so stage 3 becomes its stage 1. Stages below 1 do nothing.
void MOBezier::PrefetchForPoint(int stage, float percent) const
{
    if (stage == 1)
        zeq::PrefetchObject(path.get());
    else if (stage >= 2 && path)
        path->PrefetchForPoint(stage - 2);
}

void MOBezier::DragHandle(int nameCount, const int* names, const VECTOR3& point, bool recalculate)
{
    if (nameCount <= 0 || !names)
        return;
    path->DragPickedPart(nameCount, std::vector<int>(names, names + nameCount), point, recalculate);
}

void MOBezier::ClickHandle(int nameCount, const int* names, const VECTOR3& point)
{
    if (nameCount <= 0 || !names)
        return;
    path->ClickPickedPart(nameCount, names, point);
}

void MOBezier::SetColour(const VECTOR4& colour)
{
    path->SetColour(colour);
}

// Forms the pick that a drag of this node would give, with the node's index as second name, and
// recalculates the path at once.
void MOBezier::prv_MoveNode(int node, const VECTOR3& point)
{
    const std::vector<int> names{0, node};
    path->DragPickedPart(2, names, point, true);
}

void MOBezier::SetStartPoint(const VECTOR3& point)
{
    prv_MoveNode(0, point);
}

void MOBezier::SetEndPoint(const VECTOR3& point)
{
    prv_MoveNode(path->GetNodeCount() - 1, point);
}

// The type code goes ahead of the object so that a reader can create the right class first.
// LoadObject does not read the code, so it must already have been consumed.
void MOBezier::SaveTyped(OArchive& ar) const
{
    const int code = kTypeBezier;
    ar << code;
    SaveObject(ar);
}

void MOBezier::SaveObject(OArchive& ar) const
{
    ar << *this;
}

void MOBezier::LoadObject(IArchive& ar)
{
    ar >> *this;
}

// Registers the class with the archive types whose headers are included above, which is why the
// archive header has to come before this line.
BOOST_CLASS_EXPORT_IMPLEMENT(MOBezier)
