#include "undo/KeptMotion.h"

#include "ensemble/MOBezier.h"
#include "ensemble/MotionObject.h"
#include "foundation/Bezier.h"
#include "foundation/BezierSegment.h"

namespace zeq::undo
{
namespace
{
// The segment has samples once worked out: a curve between two nodes at one place, or a segment
// with both handles between two places.
bool WorksOutSamples(const Bezier& path, int segment)
{
    const BezierSegment* part = path.GetSegment(segment);
    const VECTOR3* start = path.GetNodePosition(segment);
    const VECTOR3* end = path.GetNodePosition(segment + 1);
    if (!part || !start || !end)
        return false;
    return *start == *end ? part->GetType() == BezierPart::kCurved : part->GetControlPointCount() == 2;
}

Bezier* PathOf(const MotionObject& object)
{
    const auto* curve = dynamic_cast<const MOBezier*>(&object);
    return curve ? curve->GetBezier().get() : nullptr;
}
} // namespace

bool HoldsSamples(const MotionObject& object)
{
    if (const Bezier* path = PathOf(object))
        for (int i = 0; i + 1 < path->GetNodeCount(); ++i)
            if (!path->GetSegment(i)->GetSamples().empty())
                return true;
    return false;
}

std::shared_ptr<MotionObject> KeptCopy(const MotionObject& object)
{
    std::shared_ptr<MotionObject> copy = object.Clone();
    if (!HoldsSamples(*copy))
        return copy;
    // Emptied, the samples keep their room: the copy of the copy has none.
    PathOf(*copy)->ClearAllSamples();
    return copy->Clone();
}

std::shared_ptr<MotionObject> CopyForRecord(const MotionObject& kept)
{
    std::shared_ptr<MotionObject> copy = kept.Clone();
    if (Bezier* path = PathOf(*copy))
        for (int i = 0; i + 1 < path->GetNodeCount(); ++i)
            if (path->GetSegment(i)->GetSamples().empty() && WorksOutSamples(*path, i))
                path->BezierMathForSegmentAfterNode(i);
    return copy;
}
} // namespace zeq::undo
