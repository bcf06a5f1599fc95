// The program's path type: nodes on the field joined by straight or curved (cubic) segments. Used by
// the curve, block and clone forms, motion paths, print arrows, the lasso and the path tools.
//
// The parts alternate node, segment, node, ..., node: node i is part 2i and segment i (from node i to
// node i + 1) is part 2i + 1. Every reader and every operation that takes parts from outside keeps
// that order. Samples, segment lengths and node percents are derived data, rebuilt by
// RecalculatePath after any change of nodes or handles.
#pragma once

#include <memory>
#include <vector>

#include "foundation/BezierNode.h"
#include "foundation/BezierSegment.h"
#include "foundation/Json.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "platform/ArchiveKit.h"
#include "platform/CreatedByArchive.h"

class BoundingExtents;

class Bezier
{
public:
    using PartList = std::vector<std::unique_ptr<BezierPart>>;

    // Draw states, the same numbers as the forms use.
    static constexpr int kStateHover = 530;
    static constexpr int kStateSelected = 531;
    static constexpr int kStateNormal = 532;
    // Pick names of the kinds of part, the first name under the path's own level.
    static constexpr int kPickNode = 0;
    static constexpr int kPickHandle = 1;
    static constexpr int kPickSegment = 3;

    explicit Bezier(bool withDefaultPath = true);
    // Takes ownership of the points.
    Bezier(int count, const std::vector<VECTOR3*>& points);
    Bezier(const Bezier& other);
    Bezier& operator=(const Bezier& other);
    virtual ~Bezier();

    // --- whole path
    void MakeDefaultPath();
    // n nodes at the points (taken over and deleted) joined by straight segments.
    void BuildFromPoints(int n, const std::vector<VECTOR3*>& points);
    // Takes over the parts; a part list out of order is repaired (see RepairParts).
    void SetParts(PartList newParts);
    void Clear();

    // --- queries
    bool IsValidNode(int i) const { return i >= 0 && i < nodeCount; }
    bool IsValidSegment(int i) const { return i >= 0 && i < nodeCount - 1; }
    BezierNode* GetNode(int i);
    const BezierNode* GetNode(int i) const;
    VECTOR3* GetNodePosition(int i);
    const VECTOR3* GetNodePosition(int i) const;
    float GetNodePercent(int i) const;
    BezierSegment* GetSegment(int i);
    const BezierSegment* GetSegment(int i) const;
    int GetSegmentType(int i) const;
    float GetSegmentLength(int i) const;
    float GetLength() const;
    int GetNodeCount() const { return nodeCount; }
    const PartList& GetParts() const { return parts; }
    int GetNodeIndexAtPercent(float percent) const;
    void AddToExtents(BoundingExtents& extents) const;
    VECTOR3 GetPointAt(float percent) const;
    // Asks for the memory GetPointAt reads: stage 0 the list of parts, stage 1 the parts (the
    // list having been asked for before). A hint only.
    void PrefetchForPoint(int stage) const;
    // Direction of travel in compass degrees: +x 90, +y 180, -x 270, -y 360.
    float GetAngleAt(float percent) const;
    float GetAngleAtNode(int i) const { return GetAngleAt(GetNodePercent(i)); }
    // The segment holding the percent and the parameter within it (a curve's in sample steps).
    float FindSegmentAt(float percent, int& segment) const;

    // --- point and crossing queries
    float GetPercentAtPoint(const VECTOR3& point) const;
    VECTOR3 GetClosestPoint(const VECTOR3& point) const;
    bool IsXOnSegment(int segment, float x, float& y, bool& atNode, float tolerance) const;
    bool IsYOnSegment(int segment, float y, float& x, bool& atNode, float tolerance) const;
    bool IsOnSegment(int segment, int axis, float value, float& coordinate, float tolerance, bool& atNode) const;
    // Where the chords between the nodes cross the line axis = value, in increasing order.
    std::shared_ptr<std::vector<float>> GetAxisCrossings(int axis, float value, float tolerance) const;

    // --- settings
    void SetColour(const VECTOR4& c) { colour = c; }
    const VECTOR4& GetColour() const { return colour; }
    const VECTOR4& GetSecondColour() const { return secondColour; }
    void SetLineWidth(float width) { lineWidth = width; }
    float GetLineWidth() const { return lineWidth; }
    void SetStateHover() { state = kStateHover; }
    void SetStateSelected() { state = kStateSelected; }
    void SetStateNormal() { state = kStateNormal; }
    int GetState() const { return state; }
    bool IsSelected() const { return state == kStateSelected; }
    bool GetAutoAdjust() const { return autoAdjust; }
    void SetAutoAdjust(bool on) { autoAdjust = on; }
    void SetCurrentSegment(int segment) { currentSegment = segment; }
    int GetCurrentSegment() const { return currentSegment; }

    // --- recalculation
    void RecalculatePath();
    void BezierMathForSegmentAfterNode(int i);
    void UpdateNodePercents();
    void ClearSamples(int i);
    void ClearAllSamples();

    // --- editing
    void AddNode(const VECTOR3& position, int afterNode = -1);
    void AddNodeAt(float percent);
    void MoveNode(float x, float y, int node, bool recalculate);
    void MoveNodeToPoint(const VECTOR2& point, int node, bool recalculate) { MoveNode(point.v[0], point.v[1], node, recalculate); }
    // Sets x and y of one handle; at a smooth node the partner handle mirrors it. No recalculation.
    void MoveControlPoint(float x, float y, int segment, int handle);
    bool SplitSegment(int segment);
    // Cuts the path at the percent: returns the leading piece, this path keeps the rest.
    std::shared_ptr<Bezier> SplitAt(float percent);
    void DeleteSegment(int index);
    void SetSegmentTypeAfter(int type, int segment = -1);
    void SetAllSegmentTypes(int type);
    void Mirror(int axis, const VECTOR3* about);
    void DragPickedPart(int, const std::vector<int>& names, const VECTOR3& point, bool recalculate);
    // Reads Alt and Ctrl from the toolkit's key state.
    void ClickPickedPart(int, const int* names, const VECTOR3& point);
    // The same with the modifiers given: altDown inserts a node on a clicked segment, onlyCtrl makes
    // a clicked handle's node a corner.
    void ClickPickedPart(const int* names, const VECTOR3& point, bool altDown, bool onlyCtrl);

    // --- JSON (coordinates in feet: field units times 10)
    virtual void ImportJsonRapid(const zeq::json::Value& value);
    virtual void EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator, bool lineShortForm) const;

    // --- drawing through GlCalls; glMode is GlCalls::kRenderMode or GlCalls::kSelectMode
    static void DrawNodes(int, const Bezier& path, int glMode, bool withEnds);
    static void DrawWithHandles(int, const Bezier& path, bool showHandles, int glMode);
    static void DrawSegments(int, const Bezier& path, int glMode);
    static void DrawSegment(int, const Bezier& path, int segment, int glMode);

private:
    ZEQ_ARCHIVE_MEMBERS()

    void SetDefaults();
    void CopyFrom(const Bezier& other);
    void AutoAdjustControlPoints();
    // Puts the parts in order node, segment, ..., node: drops parts of unknown kinds, segments
    // without a node before them and a segment left at the end, joins two neighbouring nodes with a
    // straight segment, and recounts the nodes.
    void RepairParts();
    // Inserts a node at the percent; false when the path has no segment there to split.
    bool InsertNodeAt(float percent);
    // The node and segment indices below are checked by the callers.
    BezierNode& NodeAt(int i) { return static_cast<BezierNode&>(*parts[static_cast<std::size_t>(2 * i)]); }
    const BezierNode& NodeAt(int i) const { return static_cast<const BezierNode&>(*parts[static_cast<std::size_t>(2 * i)]); }
    BezierSegment& SegmentAt(int i) { return static_cast<BezierSegment&>(*parts[static_cast<std::size_t>(2 * i + 1)]); }
    const BezierSegment& SegmentAt(int i) const
    {
        return static_cast<const BezierSegment&>(*parts[static_cast<std::size_t>(2 * i + 1)]);
    }

    VECTOR4 colour;
    VECTOR4 secondColour;
    float lineWidth = 1.0f;
    int nodeCount = 0;
    PartList parts;
    int state = kStateNormal;
    int currentSegment = 0;
    bool autoAdjust = true;
};

BOOST_CLASS_VERSION(Bezier, 0)
BOOST_CLASS_TRACKING(Bezier, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(Bezier, "Bezier")
ZEQ_ARCHIVE_CREATED_AS(Bezier, Bezier)
