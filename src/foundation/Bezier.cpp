/*
 * Holds a path as one list in which nodes and segments alternate, starting and ending with a node:
 * node i sits at index 2i and segment i at 2i + 1. Edits change that list or the curve handles,
 * and RecalculatePath then renews what is derived from them: smoothed handles, curve samples,
 * segment lengths and each node's share of the total length. Queries by percent read those derived
 * values, so they describe the path as of its last recalculation. JSON, archive and split input
 * goes through RepairParts, which restores the alternation and the node count that the index
 * arithmetic relies on.
 */
#include "platform/Archive.h"

#include "foundation/Bezier.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <wx/defs.h>

#include "foundation/BoundingExtents.h"
#include "foundation/EditRevision.h"
#include "foundation/Prefetch.h"
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/KeyState.h"
#include "platform/Log.h"

// Boost sets up the export for the archive types known at this point, so the archive header has to
// be included before it.
BOOST_CLASS_EXPORT_IMPLEMENT(Bezier)

// Every change to a path's nodes, handles, segments or samples moves the edit revision on: playback
// keeps the places of a motion path by count and trusts them only while the revision stands.

namespace
{
// More parts than any drawn path has: a stored count beyond this is damage, not data.
constexpr int kMaxStoredParts = 1 << 20;
constexpr float kRadiansToDegrees = 57.2957795131f;

// The type member can be written separately from the object's class, so both must agree. The
// static casts to BezierNode and BezierSegment elsewhere rest on this check and on IsSegmentPart.
bool IsNodePart(const BezierPart& part)
{
    return part.type == BezierPart::kNode && dynamic_cast<const BezierNode*>(&part) != nullptr;
}

bool IsSegmentPart(const BezierPart& part)
{
    return (part.type == BezierPart::kStraight || part.type == BezierPart::kCurved) &&
           dynamic_cast<const BezierSegment*>(&part) != nullptr;
}

// Copies the part by its real class; a part whose type and class disagree gives null, which
// CopyFrom leaves out.
std::unique_ptr<BezierPart> CopyPart(const BezierPart& part)
{
    if (IsNodePart(part))
        return std::make_unique<BezierNode>(static_cast<const BezierNode&>(part));
    if (IsSegmentPart(part))
        return std::make_unique<BezierSegment>(static_cast<const BezierSegment&>(part));
    return nullptr;
}

// A JSON point in feet as a field position.
VECTOR3 BezierPointFromFeet(const zeq::json::Value& value)
{
    if (!value.IsArray())
        return VECTOR3();
    VECTOR3 point;
    point.ImportJsonRapid(value);
    // One field unit is ten feet, so 25 in the JSON becomes 2.5 here; BezierPointToFeet multiplies
    // by the same ten on the way out.
    return point / 10.0f;
}

void BezierPointToFeet(const VECTOR3& point, zeq::json::Value& out, zeq::json::Allocator& allocator)
{
    (point * 10.0f).EmitJsonRapid(out, allocator, false);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and whole-path operations

Bezier::Bezier(bool withDefaultPath)
{
    SetDefaults();
    if (withDefaultPath)
        MakeDefaultPath();
}

Bezier::Bezier(int count, const std::vector<VECTOR3*>& points)
{
    SetDefaults();
    if (count > 0)
        BuildFromPoints(count, points);
}

Bezier::Bezier(const Bezier& other)
{
    SetDefaults();
    CopyFrom(other);
}

Bezier& Bezier::operator=(const Bezier& other)
{
    // Clearing first would empty the source of a self-assignment. Otherwise Clear is needed,
    // because CopyFrom appends to the parts already there.
    if (this != &other)
    {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

Bezier::~Bezier()
{
    // This also moves the edit revision on, so places remembered for a path that is gone are no
    // longer trusted.
    ClearAllSamples();
}

void Bezier::SetDefaults()
{
    colour.Set(1.0f, 1.0f, 1.0f, 1.0f);
    secondColour.Set(0.5f, 0.5f, 0.8f, 1.0f);
    lineWidth = 1.0f;
    nodeCount = 0;
    state = kStateNormal;
    currentSegment = 0;
    autoAdjust = true;
}

void Bezier::CopyFrom(const Bezier& other)
{
    EditRevision::Bump();
    colour = other.colour;
    secondColour = other.secondColour;
    lineWidth = other.lineWidth;
    nodeCount = other.nodeCount;
    state = other.state;
    currentSegment = other.currentSegment;
    autoAdjust = other.autoAdjust;
    parts.reserve(other.parts.size());
    for (const auto& part : other.parts)
        if (auto copy = CopyPart(*part))
            parts.push_back(std::move(copy));
}

void Bezier::MakeDefaultPath()
{
    if (!parts.empty())
        return;
    // BuildFromPoints takes over the two new points. The result is two nodes at the same place
    // joined by a straight segment of length 0.
    BuildFromPoints(2, {new VECTOR3(), new VECTOR3()});
}

void Bezier::BuildFromPoints(int n, const std::vector<VECTOR3*>& points)
{
    Clear();
    // The call owns the points whatever happens.
    std::vector<std::unique_ptr<VECTOR3>> owned;
    // With the room reserved, no emplace_back can fail on growing the vector and lose the raw
    // pointer it was given.
    owned.reserve(points.size());
    for (VECTOR3* point : points)
        owned.emplace_back(point);
    // The count is limited to the points supplied, and a null point becomes a default one. Three
    // points give 2 * 3 - 1 = 5 parts: three nodes and two straight segments.
    n = std::min(n, static_cast<int>(points.size()));
    if (n <= 0)
        return;
    nodeCount = n;
    parts.reserve(static_cast<std::size_t>(2 * n - 1));
    for (int i = 0; i < n; ++i)
    {
        const VECTOR3* point = owned[static_cast<std::size_t>(i)].get();
        parts.push_back(std::make_unique<BezierNode>(point ? *point : VECTOR3()));
        if (i < n - 1)
            parts.push_back(std::make_unique<BezierSegment>(BezierPart::kStraight));
    }
    RecalculatePath();
}

// Takes ownership of the parts and derives the node count from them, but computes no samples,
// lengths or percents: the caller has to run RecalculatePath afterwards.
void Bezier::SetParts(PartList newParts)
{
    Clear();
    parts = std::move(newParts);
    parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
    RepairParts();
}

void Bezier::Clear()
{
    // Colours, line width, current segment and the autoAdjust setting survive; only the parts and
    // their count go.
    EditRevision::Bump();
    parts.clear();
    nodeCount = 0;
}

// Rebuilds the alternation in one pass. A segment where a node is due is dropped, two nodes in a
// row get a straight segment between them, and a segment at the end is removed. The parts segment,
// node, node, curve become node, straight, node, with a node count of 2.
void Bezier::RepairParts()
{
    EditRevision::Bump();
    PartList ordered;
    ordered.reserve(parts.size());
    for (auto& part : parts)
    {
        if (!part)
            continue;
        const bool node = IsNodePart(*part);
        const bool segment = IsSegmentPart(*part);
        const bool expectNode = ordered.empty() || IsSegmentPart(*ordered.back());
        if (expectNode)
        {
            if (node)
                ordered.push_back(std::move(part));
        }
        else if (segment)
            ordered.push_back(std::move(part));
        else if (node)
        {
            ordered.push_back(std::make_unique<BezierSegment>(BezierPart::kStraight));
            ordered.push_back(std::move(part));
        }
    }
    if (!ordered.empty() && !IsNodePart(*ordered.back()))
        ordered.pop_back();
    parts = std::move(ordered);
    // The list is now empty or of odd length: 5 parts give 3 nodes, 0 parts give 0.
    nodeCount = static_cast<int>((parts.size() + 1) / 2);
}

// ---------------------------------------------------------------------------------------------
// Queries

BezierNode* Bezier::GetNode(int i)
{
    return IsValidNode(i) ? &NodeAt(i) : nullptr;
}

const BezierNode* Bezier::GetNode(int i) const
{
    return IsValidNode(i) ? &NodeAt(i) : nullptr;
}

VECTOR3* Bezier::GetNodePosition(int i)
{
    return IsValidNode(i) ? &NodeAt(i).position : nullptr;
}

const VECTOR3* Bezier::GetNodePosition(int i) const
{
    return IsValidNode(i) ? &NodeAt(i).position : nullptr;
}

// The ends are 0 and 1 by definition, whatever their stored percent says. The start is tested
// first, so a single node answers 0; -1 marks an invalid index.
float Bezier::GetNodePercent(int i) const
{
    if (!IsValidNode(i))
        return -1.0f;
    if (i == 0)
        return 0.0f;
    if (i == nodeCount - 1)
        return 1.0f;
    return NodeAt(i).percent;
}

BezierSegment* Bezier::GetSegment(int i)
{
    return IsValidSegment(i) ? &SegmentAt(i) : nullptr;
}

const BezierSegment* Bezier::GetSegment(int i) const
{
    return IsValidSegment(i) ? &SegmentAt(i) : nullptr;
}

int Bezier::GetSegmentType(int i) const
{
    return IsValidSegment(i) ? SegmentAt(i).type : 0;
}

float Bezier::GetSegmentLength(int i) const
{
    return IsValidSegment(i) ? SegmentAt(i).GetLength() : -1.0f;
}

float Bezier::GetLength() const
{
    float total = 0.0f;
    for (int i = 0; i < nodeCount - 1; ++i)
        total += SegmentAt(i).GetLength();
    return total;
}

int Bezier::GetNodeIndexAtPercent(float percent) const
{
    // Finds the first node at or beyond the percent, but never node 0, so the result minus 1 names
    // the segment that leads there. With nodes at 0, 0.4 and 1, the percents 0 and 0.4 give 1 and
    // 0.5 gives 2. The negated test lets NaN, like anything above 1, run through to nodeCount.
    int i = 0;
    while (i < nodeCount && !(percent <= GetNodePercent(i)))
        ++i;
    return i == 0 ? 1 : i;
}

void Bezier::AddToExtents(BoundingExtents& extents) const
{
    // Only nodes count, so a curve that bulges beyond its ends does not widen the extents.
    for (int i = 0; i < nodeCount; ++i)
        extents.AddPoint(NodeAt(i).position);
}

float Bezier::FindSegmentAt(float percent, int& segment) const
{
    if (percent > 1.0f || percent < 0.0f)
    {
        segment = 0;
        return 0.0f;
    }
    for (int i = 1; i < nodeCount; ++i)
    {
        const float end = GetNodePercent(i);
        if (percent <= end)
        {
            segment = i - 1;
            const float start = GetNodePercent(i - 1);
            const float span = end - start;
            // A segment of no length has the same percent at both ends; the test avoids dividing 0
            // by 0.
            const float f = span == 0.0f ? 0.0f : (percent - start) / span;
            const BezierSegment& s = SegmentAt(segment);
            if (s.type == BezierPart::kCurved)
            {
                // For a curve the share of its length is exchanged for the curve's own parameter,
                // which InsertNodeAt needs to split it and GetAngleAt to pick samples.
                float t = f;
                s.GetPointAt(f, &t);
                return t;
            }
            return f;
        }
    }
    // A path with fewer than two nodes ends here with segment 0, which does not exist, so callers
    // must check the segment before using it.
    segment = GetNodeIndexAtPercent(1.0f) - 1;
    return 1.0f;
}

void Bezier::PrefetchForPoint(int stage) const
{
    if (parts.empty())
        return;
    // Stage 0 asks for the array of part pointers and stage 1 for the parts they point to. Stage 1
    // reads that array, so it pays off only after stage 0 has had time to load it. Neither stage
    // changes a result.
    if (stage == 0)
    {
        zeq::PrefetchBytes(parts.data(), parts.size() * sizeof(parts[0]));
        return;
    }
    if (stage != 1)
        return;
    // A move has a few parts; a long path is looked at no further than its first ones.
    const std::size_t n = std::min<std::size_t>(parts.size(), 8);
    for (std::size_t i = 0; i < n; ++i)
        zeq::Prefetch(parts[i].get());
}

VECTOR3 Bezier::GetPointAt(float percent) const
{
    // An out-of-range percent gives the start of the path, and 0 and 1 are answered from the nodes
    // alone, without samples or lengths.
    if (percent > 1.0f || percent < 0.0f)
        return nodeCount > 0 ? NodeAt(0).position : VECTOR3();
    if (parts.empty())
        return VECTOR3();
    if (percent == 0.0f)
        return NodeAt(0).position;
    if (percent == 1.0f)
        return NodeAt(nodeCount - 1).position;
    for (int i = 1; i < nodeCount; ++i)
    {
        const float end = GetNodePercent(i);
        // A percent that falls exactly on a node belongs to the segment ending there, the same
        // choice as in FindSegmentAt, so both agree on the segment.
        if (percent > end)
            continue;
        const int s = i - 1;
        const float start = GetNodePercent(s);
        const float span = end - start;
        const float f = span == 0.0f ? 0.0f : (percent - start) / span;
        const BezierSegment& segment = SegmentAt(s);
        if (segment.type == BezierPart::kStraight)
        {
            const VECTOR3& a = NodeAt(s).position;
            return a + (NodeAt(i).position - a) * f;
        }
        if (segment.type == BezierPart::kCurved)
            return segment.GetPointAt(f);
        return VECTOR3();
    }
    // A single node: there is nowhere else to be.
    return NodeAt(0).position;
}

float Bezier::GetAngleAt(float percent) const
{
    int s = 0;
    const float t = FindSegmentAt(percent, s);
    const BezierSegment* segment = GetSegment(s);
    if (!segment)
        return 0.0f;
    VECTOR3 d;
    float length = 0.0f;
    if (segment->type == BezierPart::kStraight)
    {
        d = NodeAt(s + 1).position - NodeAt(s).position;
        length = segment->GetLength();
    }
    else
    {
        if (segment->GetSamples().empty())
            return 0.0f;
        // The direction at a curve position is taken between the samples on either side of it:
        // index 40 uses 39 and 41. At the start samples 0 and 1 serve, and from index 149 on
        // samples 148 and 149.
        const int a = static_cast<int>(t * static_cast<float>(BezierSegment::kSampleCount));
        int first = 148;
        int second = 149;
        if (a < 1)
        {
            first = 0;
            second = 1;
        }
        else if (a < 149)
        {
            first = a - 1;
            second = a + 1;
        }
        d = *segment->GetSample(second) - *segment->GetSample(first);
        length = d.Length();
    }
    if (length == 0.0f)
        return 0.0f;
    // Rounding can push the quotient just past 1, where acos has no value, hence the clamp. The
    // angle is 90 toward positive x, 180 toward positive y and 270 toward negative x; exactly
    // toward negative y it comes out as 360, not 0.
    const float c = std::clamp(-d.v[1] / length, -1.0f, 1.0f);
    const float degrees = std::acos(c) * kRadiansToDegrees;
    return d.v[0] > 0.0f ? degrees : 360.0f - degrees;
}

// ---------------------------------------------------------------------------------------------
// Recalculation

void Bezier::RecalculatePath()
{
    EditRevision::Bump();
    if (nodeCount < 2)
        return;
    // The order matters: smoothing moves handles, samples and lengths are computed from the
    // handles, and percents from the lengths. A path with fewer than two nodes has nothing to
    // compute.
    if (autoAdjust)
        AutoAdjustControlPoints();
    for (int i = 0; i < nodeCount - 1; ++i)
        BezierMathForSegmentAfterNode(i);
    UpdateNodePercents();
}

void Bezier::AutoAdjustControlPoints()
{
    if (nodeCount < 3)
        return;
    // Each inner node gets handles on a line parallel to the one joining its two neighbours, at a
    // quarter of its mean distance to them. For nodes at (0, 0), (2, 0) and (4, 0), k is 2 / 16 =
    // 0.125 and d is (0.5, 0), so the handles lie at (1.5, 0) and (2.5, 0).
    for (int j = 1; j <= nodeCount - 2; ++j)
    {
        const VECTOR3 p0 = NodeAt(j - 1).position;
        const VECTOR3 p1 = NodeAt(j).position;
        const VECTOR3 p2 = NodeAt(j + 1).position;
        // Set before the handles move, because MoveControlPoint carries the opposite handle along
        // only at a smooth node.
        NodeAt(j).smooth = true;
        const float across = (p2 - p0).Length();
        const float k = across == 0.0f ? 0.0f : (((p1 - p0).Length() + (p1 - p2).Length()) / 2.0f) / (4.0f * across);
        const VECTOR3 d = (p2 - p0) * k;
        const bool curvedBefore = SegmentAt(j - 1).type == BezierPart::kCurved;
        const bool curvedAfter = SegmentAt(j).type == BezierPart::kCurved;
        // One call is enough where both neighbours are curves: MoveControlPoint mirrors the handle
        // into the following curve. The other branch serves a curve that comes after a straight
        // segment.
        if (curvedBefore)
        {
            const VECTOR3 h = p1 - d;
            MoveControlPoint(h.v[0], h.v[1], j - 1, 1);
        }
        else if (curvedAfter)
        {
            const VECTOR3 h = p1 + d;
            MoveControlPoint(h.v[0], h.v[1], j, 0);
        }
        // The path's first node has no neighbour to smooth against, so the first handle is put
        // halfway between that node and the second handle, which the step above has just placed.
        if (j == 1 && SegmentAt(0).type == BezierPart::kCurved && SegmentAt(0).GetControlPointCount() >= 2)
        {
            const VECTOR3 mid = (NodeAt(0).position + *SegmentAt(0).GetControlPoint(1)) / 2.0f;
            MoveControlPoint(mid.v[0], mid.v[1], 0, 0);
        }
        // The same for the last curve, whose second handle goes halfway between the end node and
        // its first handle. In a path of three nodes both end cases apply to the one inner node.
        if (j == nodeCount - 2 && curvedAfter && SegmentAt(j).GetControlPointCount() >= 2)
        {
            const VECTOR3 mid = (NodeAt(nodeCount - 1).position + *SegmentAt(j).GetControlPoint(0)) / 2.0f;
            MoveControlPoint(mid.v[0], mid.v[1], j, 1);
        }
    }
}

void Bezier::BezierMathForSegmentAfterNode(int i)
{
    EditRevision::Bump();
    if (!IsValidSegment(i))
    {
        ZLOG_DEBUG("Bezier::BezierMathForSegmentAfterNode", "Bezier::BezierMathForSegmentAfterNode() SEGMENT NULL");
        return;
    }
    BezierSegment& segment = SegmentAt(i);
    segment.ClearSamples();
    const VECTOR3& start = NodeAt(i).position;
    const VECTOR3& end = NodeAt(i + 1).position;
    // Coinciding ends give length 0 whatever the handles are. A curve still gets its samples, all
    // from that one point, for the code that reads them.
    if (start == end)
    {
        if (segment.type == BezierPart::kCurved)
            segment.SampleAtPoint(start);
        segment.SetLength(0.0f);
        return;
    }
    // The number of handles decides, not the type: a curve without handles is measured as its
    // chord.
    switch (segment.GetControlPointCount())
    {
    case 0:
        segment.SetLength((end - start).Length());
        break;
    case 2:
        segment.SampleCurve(start, end);
        break;
    default:
        // Any other number of handles: no samples and the length stays as it was.
        break;
    }
}

void Bezier::UpdateNodePercents()
{
    EditRevision::Bump();
    if (nodeCount == 0)
        return;
    const float total = GetLength();
    NodeAt(0).percent = 0.0f;
    float sum = 0.0f;
    // The last segment is left out because the end node is set to exactly 1, free of rounding in
    // the sum. Lengths of 2, 3 and 5 give 0, 0.2, 0.5 and 1. In a path without length the inner
    // nodes get 1.
    for (int i = 0; i <= nodeCount - 3; ++i)
    {
        sum += SegmentAt(i).GetLength();
        NodeAt(i + 1).percent = total == 0.0f ? 1.0f : sum / total;
    }
    NodeAt(nodeCount - 1).percent = 1.0f;
}

void Bezier::ClearSamples(int i)
{
    EditRevision::Bump();
    if (IsValidSegment(i))
        SegmentAt(i).ClearSamples();
}

void Bezier::ClearAllSamples()
{
    EditRevision::Bump();
    for (int i = 0; i < nodeCount - 1; ++i)
        SegmentAt(i).ClearSamples();
}

// ---------------------------------------------------------------------------------------------
// Editing

void Bezier::MoveControlPoint(float x, float y, int segment, int handle)
{
    EditRevision::Bump();
    BezierSegment* s = GetSegment(segment);
    if (!s || handle < 0 || handle >= s->GetControlPointCount())
        return;
    // Only x and y change; the handle keeps its z.
    VECTOR3& moved = *s->GetControlPoint(handle);
    moved.v[0] = x;
    moved.v[1] = y;
    // Handle 0 belongs to the segment's start node and handle 1 to its end node, so the opposite
    // handle is handle 1 of the segment before or handle 0 of the one after. At either end of the
    // path that index is invalid and there is no partner.
    const int partnerSegment = handle == 0 ? segment - 1 : segment + 1;
    const int pivotNode = handle == 0 ? segment : segment + 1;
    BezierSegment* partner = GetSegment(partnerSegment);
    if (!partner || partner->type != BezierPart::kCurved || !NodeAt(pivotNode).smooth)
        return;
    const int partnerHandle = handle == 0 ? 1 : 0;
    if (partnerHandle >= partner->GetControlPointCount())
        return;
    // The partner becomes the mirror image through the node, so both lie on one line at equal
    // distance: around (2, 0), a handle at (1.5, 0) puts its partner at (2.5, 0). The partner's
    // segment is not resampled here.
    const VECTOR3& pivot = NodeAt(pivotNode).position;
    *partner->GetControlPoint(partnerHandle) = pivot - (moved - pivot);
}

void Bezier::AddNode(const VECTOR3& position, int afterNode)
{
    EditRevision::Bump();
    if (afterNode == -1)
        afterNode = nodeCount - 1;
    else if (!IsValidNode(afterNode))
        return;
    // The new straight segment goes in right after the given node and the new node after that, so
    // the old segment now starts at the new node. Adding after node 0 of N0 S0 N1 gives N0,
    // straight, new node, S0, N1. On an empty path i is -2 and only the node is added.
    const int i = 2 * afterNode;
    ++nodeCount;
    if (i >= 0)
        parts.insert(parts.begin() + (i + 1), std::make_unique<BezierSegment>(BezierPart::kStraight));
    if (parts.empty())
        parts.push_back(std::make_unique<BezierNode>(position));
    else
        parts.insert(parts.begin() + (i + 2), std::make_unique<BezierNode>(position));
    if (i >= 0)
        RecalculatePath();
}

void Bezier::AddNodeAt(float percent)
{
    InsertNodeAt(percent);
}

// Splits the segment at the percent without altering the path's shape. Returns false, with the
// parts unchanged, when there is no segment to split.
bool Bezier::InsertNodeAt(float percent)
{
    EditRevision::Bump();
    // Without a segment there is nothing to split.
    if (nodeCount < 2)
        return false;
    int s = 0;
    const float t = FindSegmentAt(percent, s);
    if (!IsValidSegment(s))
        return false;
    BezierSegment& segment = SegmentAt(s);
    auto node = std::make_unique<BezierNode>();
    node->percent = percent;
    std::unique_ptr<BezierSegment> added;
    if (segment.type == BezierPart::kStraight)
    {
        node->position = GetPointAt(percent);
        added = std::make_unique<BezierSegment>(BezierPart::kStraight);
    }
    else if (segment.type == BezierPart::kCurved && segment.GetControlPointCount() == 2)
    {
        const VECTOR3 p0 = NodeAt(s).position;
        const VECTOR3 p1 = *segment.GetControlPoint(0);
        const VECTOR3 p2 = *segment.GetControlPoint(1);
        const VECTOR3 p3 = NodeAt(s + 1).position;
        // De Casteljau's construction: repeated interpolation at t yields the split point and the
        // handles of both halves. For (0, 0), (0, 4), (4, 4), (4, 0) at t 0.5, q0 is (0, 2), r0 is
        // (1, 3), r1 is (3, 3), q2 is (4, 2) and the node is (2, 3).
        const VECTOR3 q0 = p0 + (p1 - p0) * t;
        const VECTOR3 q1 = p1 + (p2 - p1) * t;
        const VECTOR3 q2 = p2 + (p3 - p2) * t;
        const VECTOR3 r0 = q0 + (q1 - q0) * t;
        const VECTOR3 r1 = q1 + (q2 - q1) * t;
        node->position = r0 + (r1 - r0) * t;
        // The existing segment keeps the half before the new node, with q0 and r0 as its handles;
        // the added one takes r1 and q2. The corner points were copied above because this clears
        // the originals.
        segment.ClearControlPoints();
        segment.AddControlPoint(q0);
        segment.AddControlPoint(r0);
        added = std::make_unique<BezierSegment>(BezierPart::kCurved);
        added->AddControlPoint(r1);
        added->AddControlPoint(q2);
    }
    else if (segment.type == BezierPart::kCurved)
    {
        // A curve that lacks its handles is drawn as its chord: split the chord, keep the type.
        const VECTOR3& a = NodeAt(s).position;
        node->position = a + (NodeAt(s + 1).position - a) * t;
        added = std::make_unique<BezierSegment>(BezierPart::kCurved);
    }
    else
    {
        ZLOG_ERROR("Bezier::AddNodeAt", "Bezier::AddNodeAt: Bezier segment detected with wrong type=%i", segment.type);
        return false;
    }
    // Segment s is at 2s + 1, so the new node goes to 2s + 2 and the added segment behind it. The
    // second insertion uses the returned iterator, since the first one makes the old iterator
    // invalid.
    const auto at = parts.begin() + (2 * s + 2);
    const auto inserted = parts.insert(at, std::move(node));
    parts.insert(inserted + 1, std::move(added));
    ++nodeCount;
    // Smoothing is held off for this recalculation, as it would replace the handles just computed
    // and bend the curve. The setting is put back afterwards, so a later recalculation can smooth
    // again.
    const bool wasAutoAdjust = autoAdjust;
    autoAdjust = false;
    RecalculatePath();
    autoAdjust = wasAutoAdjust;
    return true;
}

void Bezier::MoveNode(float x, float y, int node, bool recalculate)
{
    EditRevision::Bump();
    if (!IsValidNode(node))
    {
        // Only nodes 0 and 1 can be created, since the repair leads to a path of two nodes: a
        // single node gets a second one, an empty path becomes the default path.
        if (node != 0 && node != 1)
        {
            ZLOG_ERROR("Bezier::MoveNode", "Bezier::MoveNode node at position %i can't be found, leaving.", node);
            return;
        }
        ZLOG_ERROR("Bezier::MoveNode", "Bezier::MoveNode node at position %i can't be found, creating.", node);
        if (nodeCount == 1)
            AddNode(VECTOR3()); // keep the one node there is
        else
        {
            Clear();
            MakeDefaultPath();
        }
    }
    BezierNode& moved = NodeAt(node);
    // The handles on both sides of the node shift by the same amount as the node, so they keep
    // their place relative to it. The node's z is set to 0.
    const VECTOR3 delta = VECTOR3(x, y, 0.0f) - moved.position;
    moved.position = VECTOR3(x, y, 0.0f);
    if (BezierSegment* after = GetSegment(node); after && after->type == BezierPart::kCurved && after->GetControlPointCount() >= 1)
        *after->GetControlPoint(0) += delta;
    if (BezierSegment* before = GetSegment(node - 1); before && before->type == BezierPart::kCurved && before->GetControlPointCount() >= 2)
        *before->GetControlPoint(1) += delta;
    // Without recalculation the samples, lengths and percents remain those of the old shape until
    // RecalculatePath runs.
    if (recalculate)
        RecalculatePath();
}

bool Bezier::SplitSegment(int segment)
{
    EditRevision::Bump();
    if (!IsValidNode(segment + 1) || segment < 0)
    {
        ZLOG_ERROR("Bezier::SplitSegment",
                   "Bezier::SplitSegment(%i) segment + 1 does not exist.  requested segment cannot be split", segment);
        return false;
    }
    // The middle is meant by length: a segment from 0.2 to 0.6 is split at 0.4. The first half
    // keeps the segment's number and becomes the current one.
    AddNodeAt((GetNodePercent(segment) + GetNodePercent(segment + 1)) / 2.0f);
    currentSegment = segment;
    return true;
}

// Cuts the path in two: the returned piece is the part up to the percent, and this path keeps the
// rest. From 1 upward the piece takes everything and this path ends up empty.
std::shared_ptr<Bezier> Bezier::SplitAt(float percent)
{
    EditRevision::Bump();
    auto piece = std::make_shared<Bezier>(true);
    if (percent >= 1.0f)
    {
        *piece = *this;
        Clear();
        return piece;
    }
    PartList leading;
    // Found before the insertion: the new node splits segment a - 1 and so receives index a
    // itself.
    const int a = GetNodeIndexAtPercent(percent);
    if (IsValidSegment(a - 1) && InsertNodeAt(percent))
    {
        // Three nodes cut with a = 1 become four nodes in seven parts. The first two parts and a
        // copy of the cut node form a piece of two nodes, and five parts remain with 3 + 1 - 1 = 3
        // nodes. The cut node is copied because both paths need it as an end.
        const int oldCount = nodeCount - 1;
        const auto cut = parts.begin() + 2 * a;
        leading.reserve(static_cast<std::size_t>(2 * a + 1));
        for (auto it = parts.begin(); it != cut; ++it)
            leading.push_back(std::move(*it));
        leading.push_back(std::make_unique<BezierNode>(static_cast<const BezierNode&>(**cut)));
        parts.erase(parts.begin(), cut);
        nodeCount = oldCount + 1 - a;
    }
    // If nothing could be inserted the list is empty, and the piece loses its default path and is
    // empty too.
    piece->SetParts(std::move(leading));
    // The piece keeps the shape it had as part of the path: its inner nodes are not smoothed
    // again. A piece without inner nodes has nothing to smooth and keeps the path's setting.
    piece->autoAdjust = piece->nodeCount >= 3 ? false : autoAdjust;
    piece->RecalculatePath();
    RecalculatePath();
    return piece;
}

void Bezier::DeleteSegment(int index)
{
    EditRevision::Bump();
    // The index names a node. At least two nodes must remain, so a path of two is left as it is.
    if (!IsValidNode(index) || nodeCount < 3)
        return;
    // The last node goes with the segment before it, any other with the segment after it. Removing
    // node 1 of N0 S0 N1 S1 N2 leaves N0 S0 N2, so S0 now runs to N2.
    if (index == nodeCount - 1)
        parts.erase(parts.end() - 2, parts.end());
    else
        parts.erase(parts.begin() + 2 * index, parts.begin() + 2 * index + 2);
    --nodeCount;
    // Goes down by one whichever segment was removed, which keeps the number within the shorter
    // path.
    if (currentSegment > 0)
        --currentSegment;
    RecalculatePath();
}

void Bezier::SetSegmentTypeAfter(int type, int segment)
{
    EditRevision::Bump();
    if (segment == -1)
        segment = currentSegment;
    BezierSegment* s = GetSegment(segment);
    if (!s || (type != BezierPart::kStraight && type != BezierPart::kCurved))
        return;
    // Becoming straight drops the handles. A segment that is already curved and is set to curved
    // again passes both branches and keeps its handles.
    if (type == BezierPart::kStraight)
        s->ClearControlPoints();
    else if (s->type == BezierPart::kStraight)
    {
        const VECTOR3 a = NodeAt(segment).position;
        const VECTOR3 b = NodeAt(segment + 1).position;
        // New handles lie about a third of the chord's length from each end, turned 45 degrees, on
        // opposite sides of the chord, so the curve starts out S-shaped. For a chord from (0, 0)
        // to (3, 0) each is 0.99 from its node.
        const VECTOR3 v = (b - a) * 0.33f;
        const VECTOR2 turned = VECTOR2(v).Rotate(45.0);
        const VECTOR3 w(turned.v[0], turned.v[1], 0.0f);
        s->ClearControlPoints();
        s->AddControlPoint(a + w);
        // Moves the first handle to where it already is, only to have MoveControlPoint mirror it
        // into the curve before when their shared node is smooth.
        const BezierSegment* before = GetSegment(segment - 1);
        if (before && before->type == BezierPart::kCurved)
        {
            const VECTOR3 h0 = *s->GetControlPoint(0);
            MoveControlPoint(h0.v[0], h0.v[1], segment, 0);
        }
        s->AddControlPoint(b - w);
    }
    // Set last, since the branches above still need the old type. Only this segment is resampled,
    // but a changed length shifts the percents of the whole path.
    s->type = type;
    BezierMathForSegmentAfterNode(segment);
    UpdateNodePercents();
}

void Bezier::SetAllSegmentTypes(int type)
{
    EditRevision::Bump();
    for (int s = 0; s < nodeCount - 1; ++s)
        SetSegmentTypeAfter(type, s);
    // The single calls resample only their own segment; this pass smooths the handles if
    // autoAdjust is on and renews the segments whose handles moved as partners.
    RecalculatePath();
}

void Bezier::Mirror(int axis, const VECTOR3* about)
{
    EditRevision::Bump();
    if (axis < 0 || axis > 2)
        return;
    VECTOR3 centre;
    if (about)
        centre = *about;
    else
    {
        // Without a given point the mirror goes through the centre of the nodes' extents; curve
        // bulges do not shift it.
        BoundingExtents extents(false);
        AddToExtents(extents);
        centre = extents.GetCentre();
    }
    const float c = centre.v[axis];
    for (int i = 0; i < nodeCount; ++i)
    {
        float& value = NodeAt(i).position.v[axis];
        // The same as 2c - value: with c at 5, a value of 3 becomes 7.
        value = c - (value - c);
    }
    // The handles have to be mirrored as well, or the curves would bend toward their old side.
    for (int s = 0; s < nodeCount - 1; ++s)
        for (int h = 0; h < SegmentAt(s).GetControlPointCount(); ++h)
        {
            float& value = SegmentAt(s).GetControlPoint(h)->v[axis];
            value = c - (value - c);
        }
    RecalculatePath();
}

void Bezier::DragPickedPart(int, const std::vector<int>& names, const VECTOR3& point, bool recalculate)
{
    EditRevision::Bump();
    // The names come as the kind of part, then its node or segment index, and for a handle its
    // number within the segment.
    if (names.size() < 2)
        return;
    if (names[0] == kPickNode)
        MoveNode(point.v[0], point.v[1], names[1], recalculate);
    else if (names[0] == kPickHandle && names.size() >= 3)
    {
        // With smoothing left on, the next recalculation would move the dragged handle away from
        // the pointer again.
        autoAdjust = false;
        MoveControlPoint(point.v[0], point.v[1], names[1], names[2]);
        if (recalculate)
            RecalculatePath();
    }
}

void Bezier::ClickPickedPart(int, const int* names, const VECTOR3& point)
{
    if (!names)
        return;
    // Alt counts in any combination, while Control counts only when no other modifier is held.
    const int modifiers = zeq::keystate::GetModifiers();
    ClickPickedPart(names, point, (modifiers & wxMOD_ALT) != 0, modifiers == wxMOD_CONTROL);
}

void Bezier::ClickPickedPart(const int* names, const VECTOR3& point, bool altDown, bool onlyCtrl)
{
    EditRevision::Bump();
    if (!names)
        return;
    // The array carries no length: the caller must supply two entries for a segment and three for
    // a handle.
    if (names[0] == kPickSegment)
    {
        if (altDown)
            AddNodeAt(GetPercentAtPoint(point));
        // After an added node this number stands for the first half of the split segment.
        currentSegment = names[1];
    }
    else if (names[0] == kPickHandle)
    {
        // Handle 0 belongs to the segment's start node and handle 1 to its end node. A click with
        // Control alone makes that node a corner whose handles move independently; any other click
        // makes it smooth again. The handles themselves stay put until the next move.
        if (BezierNode* node = GetNode(names[2] == 0 ? names[1] : names[1] + 1))
            node->smooth = !onlyCtrl;
    }
}

// ---------------------------------------------------------------------------------------------
// Point and crossing queries

float Bezier::GetPercentAtPoint(const VECTOR3& point) const
{
    if (nodeCount == 0)
        return 0.0f;
    // The search starts from the first node and accepts only a strictly smaller distance, so the
    // earliest of equally near places wins.
    float best = (NodeAt(0).position - point).Length();
    int bestSegment = 0;
    float bestFraction = 0.0f;
    for (int i = 0; i < nodeCount - 1; ++i)
    {
        const BezierSegment& segment = SegmentAt(i);
        if (segment.type == BezierPart::kStraight)
        {
            const VECTOR3& a = NodeAt(i).position;
            const VECTOR3 ab = NodeAt(i + 1).position - a;
            const VECTOR3 ap = point - a;
            const float divisor = ab.v[0] * ab.v[0] + ab.v[1] * ab.v[1];
            // The point is projected onto the segment in x and y, and the clamp makes a point
            // beyond an end measure its distance to that end.
            float t = divisor == 0.0f ? 0.0f : (ap.v[0] * ab.v[0] + ap.v[1] * ab.v[1]) / divisor;
            t = std::clamp(t, 0.0f, 1.0f);
            const float distance = (a + ab * t - point).Length();
            if (distance < best)
            {
                best = distance;
                bestSegment = i;
                const float abLength = ab.Length();
                // The ratio of the distances, kept inside the segment.
                bestFraction = abLength == 0.0f ? 0.0f : std::min(ap.Length() / abLength, 1.0f);
            }
        }
        else if (segment.type == BezierPart::kCurved && !segment.GetSamples().empty())
        {
            // Curves are compared through their samples, so the result is as fine as the sampling.
            int k = 0;
            const float distance = (segment.GetNearestSample(point, &k) - point).Length();
            if (distance < best)
            {
                best = distance;
                bestSegment = i;
                bestFraction = static_cast<float>(k) / static_cast<float>(segment.GetSamples().size());
            }
        }
    }
    const float start = GetNodePercent(bestSegment);
    const float end = nodeCount > 1 ? GetNodePercent(bestSegment + 1) : start;
    // The fraction is carried over to the segment's share of the path: 0.25 in a segment from 0.2
    // to 0.6 gives 0.3. A single node has no next percent, so its start serves as the end.
    return start + bestFraction * (end - start);
}

VECTOR3 Bezier::GetClosestPoint(const VECTOR3& point) const
{
    if (nodeCount == 0)
        return VECTOR3();
    VECTOR3 result = NodeAt(0).position;
    float best = (result - point).Length();
    // Keeps a candidate only if it is strictly nearer, so on a tie the place that comes first
    // along the path stays.
    auto offer = [&](const VECTOR3& candidate) {
        const float distance = (candidate - point).Length();
        if (distance < best)
        {
            best = distance;
            result = candidate;
        }
    };
    for (int i = 0; i < nodeCount - 1; ++i)
    {
        const BezierSegment& segment = SegmentAt(i);
        if (segment.type == BezierPart::kStraight)
        {
            const VECTOR3& a = NodeAt(i).position;
            const VECTOR3 ab = NodeAt(i + 1).position - a;
            const VECTOR3 ap = point - a;
            const float divisor = ab.v[0] * ab.v[0] + ab.v[1] * ab.v[1];
            const float t = divisor == 0.0f ? 0.0f : (ap.v[0] * ab.v[0] + ap.v[1] * ab.v[1]) / divisor;
            offer(a + ab * std::clamp(t, 0.0f, 1.0f));
        }
        else
            offer(segment.GetNearestSample(point, nullptr));
    }
    offer(NodeAt(nodeCount - 1).position);
    return result;
}

// Tests whether the vertical line at x crosses the straight line between the segment's nodes and
// gives the y there. A crossing at a node is reported by the segment that starts there, with
// atNode set, so two neighbouring segments do not both count it.
bool Bezier::IsXOnSegment(int segment, float x, float& y, bool& atNode, float tolerance) const
{
    atNode = false;
    if (nodeCount < 2 || !IsValidSegment(segment))
    {
        ZLOG_ERROR("Bezier::IsXOnSegment", "%s loc %i is greater than the number of nodesin this Bezier: %i.",
                   "Bezier::IsXOnSegment:", segment, nodeCount);
        return false;
    }
    const VECTOR3& a = NodeAt(segment).position;
    const VECTOR3& b = NodeAt(segment + 1).position;
    if (x < std::min(a.v[0], b.v[0]) - tolerance || x > std::max(a.v[0], b.v[0]) + tolerance)
        return false;
    if (std::fabs(a.v[0] - x) <= tolerance)
    {
        // The outline counts as closed: before the first node comes the one before the last.
        const VECTOR3& q = NodeAt(segment == 0 ? nodeCount - 2 : segment - 1).position;
        // If both neighbours lie on the same side of the node, the line only touches a tip and
        // does not cross. With the node at x 3 and its neighbours at 5 and 6, the line at 3 is not
        // counted.
        if (a.v[0] < q.v[0] - tolerance && a.v[0] < b.v[0] - tolerance)
            return false;
        if (a.v[0] > q.v[0] + tolerance && a.v[0] > b.v[0] + tolerance)
            return false;
        y = a.v[1];
        atNode = true;
        return true;
    }
    // The end node is left to the next segment, for which it is the start.
    if (std::fabs(b.v[0] - x) <= tolerance)
        return false;
    const VECTOR3 d = b - a;
    if (d.v[0] == 0.0f)
        return false;
    const float m = d.v[1] / d.v[0];
    // For a nearly level segment the start's y is taken directly, as rounding could push a
    // computed y outside the very narrow range tested below.
    if (-tolerance < m && m < tolerance)
    {
        y = a.v[1];
        return true;
    }
    // From (0, 0) to (4, 2) the slope is 0.5, so x = 1 gives y = 0.5.
    y = m * x + (a.v[1] - m * a.v[0]);
    return std::min(a.v[1], b.v[1]) <= y && y <= std::max(a.v[1], b.v[1]);
}

// The counterpart for a horizontal line at y, with the same rule for nodes and tips; it returns
// the x of the crossing.
bool Bezier::IsYOnSegment(int segment, float y, float& x, bool& atNode, float tolerance) const
{
    atNode = false;
    if (nodeCount < 2 || !IsValidSegment(segment))
    {
        ZLOG_ERROR("Bezier::IsYOnSegment", "Bezier::IsYOnSegment - loc %i is greater than the number of nodesin this Bezier: %i.",
                   segment, nodeCount);
        return false;
    }
    const VECTOR3& a = NodeAt(segment).position;
    const VECTOR3& b = NodeAt(segment + 1).position;
    if (y < std::min(a.v[1], b.v[1]) - tolerance || y > std::max(a.v[1], b.v[1]) + tolerance)
        return false;
    if (std::fabs(a.v[1] - y) <= tolerance)
    {
        const VECTOR3& q = NodeAt(segment == 0 ? nodeCount - 2 : segment - 1).position;
        if (a.v[1] < q.v[1] - tolerance && a.v[1] < b.v[1] - tolerance)
            return false;
        if (a.v[1] > q.v[1] + tolerance && a.v[1] > b.v[1] + tolerance)
            return false;
        x = a.v[0];
        atNode = true;
        return true;
    }
    if (std::fabs(b.v[1] - y) <= tolerance)
        return false;
    const VECTOR3 d = b - a;
    if (d.v[1] == 0.0f)
        return false;
    // A vertical segment is crossed at its own x; its slope would need a division by 0.
    if (d.v[0] == 0.0f)
    {
        x = a.v[0];
        return true;
    }
    const float m = d.v[1] / d.v[0];
    const float c = a.v[1] - m * a.v[0];
    x = (y - c) / m;
    return std::min(a.v[0], b.v[0]) <= x && x <= std::max(a.v[0], b.v[0]);
}

bool Bezier::IsOnSegment(int segment, int axis, float value, float& coordinate, float tolerance, bool& atNode) const
{
    if (axis == 0)
        return IsXOnSegment(segment, value, coordinate, atNode, tolerance);
    if (axis == 1)
        return IsYOnSegment(segment, value, coordinate, atNode, tolerance);
    return false;
}

// Tests the chords between the nodes, so the bulge of a curve has no influence. The map returns
// the crossings in ascending order and merges those with equal coordinates.
std::shared_ptr<std::vector<float>> Bezier::GetAxisCrossings(int axis, float value, float tolerance) const
{
    auto result = std::make_shared<std::vector<float>>();
    if (nodeCount < 2)
        return result;
    std::map<float, bool> crossings;
    for (int s = 0; s < nodeCount - 1; ++s)
    {
        float coordinate = 0.0f;
        bool atNode = false;
        if (IsOnSegment(s, axis, value, coordinate, tolerance, atNode))
            crossings[coordinate] = atNode;
    }
    // Two neighbouring crossings at nodes are one corner on the line: keep the first.
    if (crossings.size() > 2)
    {
        // Walks over neighbouring pairs and stops when the second one is the last crossing, which
        // is therefore never dropped. Crossings at 1 and 4, both at nodes, and at 7 become 1 and
        // 7.
        auto e1 = crossings.begin();
        auto e2 = std::next(e1);
        while (e2 != std::prev(crossings.end()))
        {
            if (e1->second && e2->second)
            {
                // Erasing from a map leaves the other iterators valid, so e1 stands and e2 is
                // found again from it.
                crossings.erase(e2);
                e2 = std::next(e1);
            }
            else
            {
                ++e1;
                ++e2;
            }
        }
    }
    result->reserve(crossings.size());
    for (const auto& entry : crossings)
        result->push_back(entry.first);
    return result;
}

// ---------------------------------------------------------------------------------------------
// JSON

void Bezier::ImportJsonRapid(const zeq::json::Value& value)
{
    EditRevision::Bump();
    // The old path goes first, so a value without a usable segment list leaves an empty path.
    Clear();
    if (!value.IsObject())
        return;
    const auto segments = value.FindMember("segments");
    if (segments == value.MemberEnd() || !segments->value.IsArray())
        return;
    const auto& list = segments->value.GetArray();
    for (rapidjson::SizeType e = 0; e < list.Size(); ++e)
    {
        const zeq::json::Value& element = list[e];
        if (!element.IsObject())
            continue;
        std::string type;
        const bool straight = zeq::json::ReadBytes(element, "type", type) && type == "line";
        const auto nodesMember = element.FindMember("nodes");
        if (nodesMember == element.MemberEnd() || !nodesMember->value.IsArray())
            continue;
        const auto& nodes = nodesMember->value.GetArray();
        // Each element adds its start node and its segment; its end is taken from the start of the
        // next element. Only the last element adds its own final point, so two lines become node,
        // segment, node, segment, node.
        parts.push_back(std::make_unique<BezierNode>(nodes.Empty() ? VECTOR3() : BezierPointFromFeet(nodes[0])));
        auto segment = std::make_unique<BezierSegment>(straight ? BezierPart::kStraight : BezierPart::kCurved);
        if (!straight)
            for (rapidjson::SizeType h = 1; h <= 2 && h < nodes.Size(); ++h)
                if (nodes[h].IsArray())
                    segment->AddControlPoint(BezierPointFromFeet(nodes[h]));
        parts.push_back(std::move(segment));
        if (e + 1 == list.Size() && !nodes.Empty())
            parts.push_back(std::make_unique<BezierNode>(BezierPointFromFeet(nodes[nodes.Size() - 1])));
    }
    // A list that ends without an end node (its last element unusable or without points) leaves a
    // segment hanging: drop it, so the path still ends with a node.
    RepairParts();
    // Smoothing is off unless the stored flag turns it on, so handles from a source without the
    // flag stay as given. This must be settled before the recalculation below.
    autoAdjust = false;
    const auto extra = value.FindMember("tremolan");
    if (extra != value.MemberEnd() && extra->value.IsObject())
    {
        const auto flag = extra->value.FindMember("autoAdjust");
        if (flag != extra->value.MemberEnd() && flag->value.IsBool())
            autoAdjust = flag->value.GetBool();
    }
    RecalculatePath();
}

void Bezier::EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator, bool lineShortForm) const
{
    value.SetObject();
    // The short form holds neither points nor segments; ImportJsonRapid would turn it into an
    // empty path.
    if (lineShortForm && nodeCount == 2 && SegmentAt(0).type == BezierPart::kStraight)
    {
        value.AddMember("type", "line", allocator);
        return;
    }
    value.AddMember("type", "bezier", allocator);
    zeq::json::Value segments(rapidjson::kArrayType);
    // The loop remembers the last node, the kind of the segment after it and its handles, and
    // writes an element once the next node closes the segment. The pointers refer into the parts,
    // which do not change here.
    const VECTOR3* start = nullptr;
    const char* text = "line";
    const std::vector<VECTOR3>* handles = nullptr;
    for (const auto& part : parts)
    {
        if (IsNodePart(*part))
        {
            const VECTOR3& position = static_cast<const BezierNode&>(*part).position;
            if (!start)
            {
                start = &position;
                continue;
            }
            zeq::json::Value object(rapidjson::kObjectType);
            object.AddMember("type", zeq::json::Value(text, allocator), allocator);
            zeq::json::Value points(rapidjson::kArrayType);
            // RapidJSON's PushBack moves the value out and leaves it null, so one variable can be
            // filled again for each point.
            zeq::json::Value point;
            BezierPointToFeet(*start, point, allocator);
            points.PushBack(point, allocator);
            if (handles)
                for (const VECTOR3& handle : *handles)
                {
                    BezierPointToFeet(handle, point, allocator);
                    points.PushBack(point, allocator);
                }
            BezierPointToFeet(position, point, allocator);
            points.PushBack(point, allocator);
            object.AddMember("nodes", points, allocator);
            segments.PushBack(object, allocator);
            // The end of this segment is the start of the next. The handles are forgotten so that
            // a straight segment does not write those of the curve before it.
            start = &position;
            handles = nullptr;
        }
        else if (part->type == BezierPart::kStraight)
            text = "line";
        else if (part->type == BezierPart::kCurved)
        {
            text = "bezier";
            handles = &static_cast<const BezierSegment&>(*part).GetControlPoints();
        }
        else
            ZLOG_STATUS("Bezier::EmitJsonRapid", "Bezier::EmitJsonRapid type: defaulted");
    }
    value.AddMember("segments", segments, allocator);
    zeq::json::Value extra(rapidjson::kObjectType);
    extra.AddMember("autoAdjust", autoAdjust, allocator);
    value.AddMember("tremolan", extra, allocator);
}

// ---------------------------------------------------------------------------------------------
// Archive

template <class Archive>
void Bezier::save(Archive& ar, const unsigned int) const
{
    // The flag, the count, then a type ahead of each record: load reads in exactly this order. The
    // node count and the percents at the ends need no entry of their own, since load derives them
    // again.
    ar << autoAdjust;
    const int count = static_cast<int>(parts.size());
    ar << count;
    for (const auto& part : parts)
    {
        // A part whose kind does not match its type is written as an unknown type without a record,
        // which a reader skips.
        const int type = IsNodePart(*part) || IsSegmentPart(*part) ? part->type : 0;
        ar << type;
        if (type == BezierPart::kNode)
            ar << static_cast<const BezierNode&>(*part);
        else if (type == BezierPart::kStraight || type == BezierPart::kCurved)
            ar << static_cast<const BezierSegment&>(*part);
        else
            ZLOG_STATUS("Bezier::save", "Bezier::save type: defaulted");
    }
}

template <class Archive>
void Bezier::load(Archive& ar, const unsigned int)
{
    EditRevision::Bump();
    Clear();
    ar >> autoAdjust;
    // A damaged count is refused here, before the loop starts to create parts.
    const int count = zeq::archive::ReadCount(ar, kMaxStoredParts, zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::input_stream_error));
    try
    {
        for (int i = 0; i < count; ++i)
        {
            int type = 0;
            ar >> type;
            if (type == BezierPart::kNode)
            {
                auto node = std::make_unique<BezierNode>();
                ar >> *node;
                node->type = BezierPart::kNode;
                parts.push_back(std::move(node));
            }
            else if (type == BezierPart::kStraight || type == BezierPart::kCurved)
            {
                auto segment = std::make_unique<BezierSegment>(type);
                ar >> *segment;
                // The type read ahead of the record decides which class was created, so it is set
                // again to keep IsNodePart and IsSegmentPart true for the part.
                segment->type = type;
                parts.push_back(std::move(segment));
            }
            else
                ZLOG_WARNING("Bezier::load", "Bezier::load type: defaulted");
        }
    }
    catch (...)
    {
        // Whatever was read stays a valid path for the owner that catches this.
        RepairParts();
        RecalculatePath();
        throw;
    }
    // The node count is still 0 at this point although parts were added; repairing sets it, and
    // only then can the recalculation reach them.
    RepairParts();
    RecalculatePath();
}

// The templates are defined only in this source file, so the two archive types are instantiated
// here for code elsewhere to link against.
template void Bezier::save(zeq::archive::OArchive&, const unsigned int) const;
template void Bezier::load(zeq::archive::IArchive&, const unsigned int);

// ---------------------------------------------------------------------------------------------
// Drawing

void Bezier::DrawWithHandles(int, const Bezier& path, bool showHandles, int glMode)
{
    GlCalls& gl = GlCalls::Current();
    // Replaces the name on top of the stack, so the caller must have pushed one. Below it come the
    // segment and the handle number, the order in which ClickPickedPart reads them.
    gl.LoadName(kPickHandle);
    gl.PushName(0);
    gl.PointSize(6.0f);
    gl.Color3f(0.7f, 0.7f, 0.0f);
    gl.LineWidth(1.0f);
    if (showHandles)
    {
        for (int i = 0; i < path.nodeCount - 1; ++i)
        {
            gl.LoadName(static_cast<unsigned>(i));
            const BezierSegment& segment = path.SegmentAt(i);
            if (!path.IsSelected() || segment.type != BezierPart::kCurved)
                continue;
            gl.PushName(0);
            for (int j = 0; j < 2 && j < segment.GetControlPointCount(); ++j)
            {
                const VECTOR3& handle = *segment.GetControlPoint(j);
                gl.PushMatrix();
                if (glMode == GlCalls::kRenderMode)
                {
                    // Handle 0 is tied to the segment's start node and handle 1 to its end node,
                    // hence i + j. The line is drawn only when rendering, so in select mode the
                    // marble alone can be picked.
                    const VECTOR3& node = path.NodeAt(i + j).position;
                    gl.Begin(GlCalls::Primitive::Lines);
                    gl.Color3f(0.7f, 0.7f, 1.0f);
                    gl.Vertex3f(node.v[0], node.v[1], node.v[2]);
                    gl.Vertex3f(handle.v[0], handle.v[1], handle.v[2]);
                    gl.End();
                    // Returns to the marble's colour, which the line's colour replaced.
                    gl.Color3f(0.7f, 0.7f, 0.0f);
                }
                else if (glMode == GlCalls::kSelectMode)
                    gl.LoadName(static_cast<unsigned>(j));
                gl.Translatef(handle.v[0], handle.v[1], handle.v[2]);
                gl.DrawMarble(GlCalls::Marble::Control, handle.v[0], handle.v[1], handle.v[2]);
                gl.PopMatrix();
            }
            gl.PopName();
        }
    }
    gl.PopName();
    gl.Color3f(1.0f, 1.0f, 1.0f);
    // The index pushed for the handles is gone by now, so this replaces the kind itself and what
    // follows is picked as a segment.
    gl.LoadName(kPickSegment);
    DrawSegments(0, path, glMode);
}

void Bezier::DrawSegments(int, const Bezier& path, int glMode)
{
    GlCalls& gl = GlCalls::Current();
    gl.PushName(0);
    for (int i = 0; i < path.nodeCount - 1; ++i)
    {
        gl.LoadName(static_cast<unsigned>(i));
        DrawSegment(0, path, i, glMode);
    }
    gl.PopName();
}

void Bezier::DrawSegment(int, const Bezier& path, int segment, int)
{
    GlCalls& gl = GlCalls::Current();
    gl.LineWidth(path.lineWidth);
    const BezierSegment* s = path.GetSegment(segment);
    if (!s)
        return;
    gl.Color4f(path.colour.v[0], path.colour.v[1], path.colour.v[2], path.colour.v[3]);
    // Only the current segment of a selected path is drawn wider; the next call sets the path's
    // own width again.
    if (segment == path.currentSegment && path.IsSelected())
        gl.LineWidth(3.0f);
    // The presence of handles decides, not the type: a curve without any is drawn as its chord.
    // With handles the stored samples are joined, so the drawing is as current as the last
    // recalculation.
    if (s->GetControlPointCount() > 0)
    {
        gl.Begin(GlCalls::Primitive::LineStrip);
        for (const VECTOR3& p : s->GetSamples())
            gl.Vertex3f(p.v[0], p.v[1], p.v[2]);
        gl.End();
    }
    else
    {
        const VECTOR3& a = path.NodeAt(segment).position;
        const VECTOR3& b = path.NodeAt(segment + 1).position;
        gl.Begin(GlCalls::Primitive::Lines);
        gl.Vertex3f(a.v[0], a.v[1], a.v[2]);
        gl.Vertex3f(b.v[0], b.v[1], b.v[2]);
        gl.End();
    }
}

void Bezier::DrawNodes(int, const Bezier& path, int glMode, bool withEnds)
{
    GlCalls& gl = GlCalls::Current();
    gl.Color3f(1.0f, 0.75f, 0.4f);
    // Adds only the node index to the name stack; the name for the kind of part is left to the
    // caller.
    gl.PushName(0);
    for (int i = 0; i < path.nodeCount; ++i)
    {
        if (glMode == GlCalls::kSelectMode)
            gl.LoadName(static_cast<unsigned>(i));
        // End nodes are drawn only on request. The index counts them either way, so a picked name
        // is always the node's number in the path.
        if ((i != 0 && i != path.nodeCount - 1) || withEnds)
        {
            const VECTOR3& p = path.NodeAt(i).position;
            gl.PushMatrix();
            gl.Translatef(p.v[0], p.v[1], p.v[2]);
            gl.DrawMarble(GlCalls::Marble::Node, p.v[0], p.v[1], p.v[2]);
            gl.PopMatrix();
        }
    }
    gl.PopName();
}
