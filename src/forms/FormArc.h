// The arc form: its dots lie along a circular arc through a start point, an end point and a
// through point. The circle's centre is derived from the three; the arc is kept as a polyline and
// the dots are spaced along it at the form's interval in paces.
#pragma once

#include <vector>

#include <boost/serialization/base_object.hpp>

#include "forms/FormOutline.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR4.h"

class FormArc : public FormKind<FormArc>
{
public:
    // Handle names of the three points the user drags.
    static constexpr int kPickStart = 1;
    static constexpr int kPickEnd = 2;
    static constexpr int kPickThrough = 3;
    static constexpr int kMaxVertices = 1000;

    FormArc();
    ~FormArc() override;
    void CopyValuesFrom(const FormArc& other);

    // ---- the points and the polyline through them
    // Sets point 0 (centre), 1 (start), 2 (end) or 3 (through); nothing is recomputed.
    void SetControlPoint(const VECTOR2& p, int index);
    const VECTOR2& GetControlPoint(int index) const { return _points[index & 3]; }
    void SetCreating(bool on) { _creating = on; }
    bool IsCreating() const { return _creating; }
    void SetPointsDefined(bool on);
    bool ArePointsDefined() const { return _pointsDefined; }
    // The centre of the circle through the start, end and through points, into point 0.
    void UpdateCentreFromPoints();
    void UpdateArcAngle();
    float GetArcAngle() const { return _arcAngle; }
    void CalculateCircleVertices();
    void RebuildGeometry() override;
    void SetNumVertices(int n);
    int GetNumVertices() const { return _numOfVertices; }
    const std::vector<VECTOR2*>& GetVertices() const { return _vertexList; }
    float GetArcLength() const;
    // The middle of the start and end points.
    void AddToExtents(BoundingExtents& extents) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void Draw(int glMode, bool formsMode) override;

    // ---- the dots along the arc
    void FindDots() override;
    void SetInterval(float paces) override;
    void SetNumDots(int n) override;
    int GetNextDotIndex(int dot) const;
    int GetPrevDotIndex(int dot) const;
    void AdjustPerformerLabels(bool all) override;

    // ---- JSON: the base members, the points, the interval, the dot and vertex counts
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;

private:
    std::vector<VECTOR2*> _vertexList;
    VECTOR2 _points[4];
    float _arcAngle = 180.0f;
    int _numOfVertices = 45;
    bool _pointsDefined = false;
    bool _creating = false;

    float prv_ChordLength() const;
    const VECTOR2* prv_Points(int& count) const override
    {
        count = 4;
        return _points;
    }
    void prv_Mirror(int axis, const VECTOR3* centre) override;
    void prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names) override;
    bool prv_ShowsExpandWidget() const override { return false; }
    void prv_ReadInterval(double interval) override;
    int prv_MinDots() const override { return 1; }

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormArc, 0)
BOOST_CLASS_TRACKING(FormArc, boost::serialization::track_never)
