// The circle form: a closed ring of dots around a centre, laid along a regular polygon that
// approximates the circle. Dot 0 sits on the radius point and the dots run counter-clockwise at the
// form's interval, measured along the polygon.
#pragma once

#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "forms/FormOutline.h"
#include "foundation/VECTOR2.h"
#include "foundation/PickNames.h"
#include "foundation/VECTOR4.h"

class FormCircle : public FormKind<FormCircle>
{
public:
    static constexpr int kPickCentre = 0;
    static constexpr int kPickRadius = 1;
    static constexpr int kPickDots = zeq::pick_name::kFormDots;
    static constexpr int kPickOutline = zeq::pick_name::kOutline;
    static constexpr int kToolId = 812;
    static constexpr int kMaxVertices = 1000;

    FormCircle();
    ~FormCircle() override;
    void CopyValuesFrom(const FormCircle& other);

    // ---- the centre, the radius point and the ring of vertices
    // Index 0 the centre, 1 the radius point; nothing is recomputed.
    void SetPoint(const VECTOR2& p, int index) { points[index & 1] = p; }
    const VECTOR2& GetPoint(int index) const { return points[index & 1]; }
    void SetRadiusPointPlaced(bool placed);
    bool IsRadiusPointPlaced() const { return radiusPointPlaced; }
    float GetRadius() const;
    void SetRadius(double feet);
    void SetCircumference(double feet);
    void CalculateCircleVertices();
    void RebuildGeometry() override;
    void SetNumVertices(int n);
    int GetNumVertices() const { return _numOfVertices; }
    const std::vector<VECTOR2*>& GetVertices() const { return _vertexList; }
    // The centre alone; the handles fit around the centre and the radius point.
    void AddToExtents(BoundingExtents& extents) override;
    void UpdateWidgets(bool recentre) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;

    // ---- the dots on the ring
    void FindDots() override;
    void SetInterval(float paces) override;
    void SetNumDots(int n) override;
    void SetNumDotsAndInterval(int n, float paces);
    // Index arithmetic on the ring: after the last dot comes dot 0.
    int NextDotIndex(int i) const;
    int PrevDotIndex(int i) const;
    VECTOR3 FindInsertRange(VECTOR3& out, const VECTOR3& point, int count) override;
    void AdjustPerformerLabels(bool all) override;
    void Draw(int glMode, bool formsMode) override;

    // ---- JSON: the base members, the points, the interval, the dot and vertex counts
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;

private:
    std::vector<VECTOR2*> _vertexList;
    VECTOR2 points[2];
    int _numOfVertices = 45;
    bool radiusPointPlaced = false;

    // The chord between vertices 0 and 1; 0 with fewer than 2 vertices.
    float prv_Chord() const;
    bool prv_Holds(int i) const;
    const VECTOR2* prv_Points(int& count) const override
    {
        count = 2;
        return points;
    }
    void prv_Mirror(int axis, const VECTOR3* centre) override;
    void prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names) override;
    void prv_PlaceGroup(Group* group) override;
    void prv_UnknownLock(int which) override;
    bool prv_ShowsExpandWidget() const override { return false; }
    // After the points moved: the ring is rebuilt and the dots refitted as the locks say; under
    // the length lock the radius stays what it was.
    void prv_RefitRing(float radiusBefore);

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormCircle, 0)
BOOST_CLASS_TRACKING(FormCircle, boost::serialization::track_never)
