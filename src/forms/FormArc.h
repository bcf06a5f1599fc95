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

    void RebuildGeometry() override;
    void TrimEmptyDots() override;
    void Draw(int glMode, bool formsMode) override;
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void FindDots() override;
    void AdjustPerformerLabels(bool all) override;
    void Flip(int axis, const VECTOR3* centre) override;
    void AddToExtents(BoundingExtents& extents) override;
    void DragPickedPoint(double x, double y, int count, const int* names) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void AddFirstDot(const VECTOR3& position) override;

    void CalculateCircleVertices();
    // Sets point 0 (centre), 1 (start), 2 (end) or 3 (through); nothing is recomputed.
    void SetControlPoint(const VECTOR2& p, int index);
    const VECTOR2& GetControlPoint(int index) const { return _points[index & 3]; }
    void SetCreating(bool on) { _creating = on; }
    bool IsCreating() const { return _creating; }
    void SetPointsDefined(bool on);
    bool ArePointsDefined() const { return _pointsDefined; }
    void SetInterval(float paces);
    void SetNumDots(int n) override;
    void SetNumVertices(int n);
    float GetArcAngle() const { return _arcAngle; }
    int GetNumVertices() const { return _numOfVertices; }
    float GetArcLength() const;
    void UpdateArcAngle();
    // The centre of the circle through the start, end and through points, into point 0.
    void UpdateCentreFromPoints();
    int GetNextDotIndex(int dot) const;
    int GetPrevDotIndex(int dot) const;
    const std::vector<VECTOR2*>& GetVertices() const { return _vertexList; }
    void CopyValuesFrom(const FormArc& other);

private:
    std::vector<VECTOR2*> _vertexList;
    VECTOR2 _points[4];
    float _arcAngle = 180.0f;
    int _numOfVertices = 45;
    bool _pointsDefined = false;
    bool _creating = false;

    void prv_ClearVertices();
    float prv_ChordLength() const;
    void prv_RefitByLock();
    bool prv_ShowsExpandWidget() const override { return false; }
    void prv_ReadInterval(double interval) override;
    int prv_MinDots() const override { return 1; }

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormArc, 0)
BOOST_CLASS_TRACKING(FormArc, boost::serialization::track_never)
