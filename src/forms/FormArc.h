// The arc form: its dots lie along a circular arc through a start point, an end point and a
// through point. The circle's centre is derived from the three; the arc is kept as a polyline and
// the dots are spaced along it at the form's interval in paces.
#pragma once

#include <vector>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/split_member.hpp>

#include "forms/Form.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR4.h"

class FormArc : public Form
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
    VECTOR3 FindInsertRange(VECTOR3& out, const VECTOR3& point, int count) override;
    void TrimEmptyDots() override;
    void Draw(int glMode, bool formsMode) override;
    void DrawWidgets(int glMode) override;
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;
    void FindDots() override;
    void AdjustPerformerLabels(bool all) override;
    void Flip(int axis, const VECTOR3* centre) override;
    void AddToExtents(BoundingExtents& extents) override;
    std::shared_ptr<Form> Clone() override;
    int GetNumDots() override { return _numDots; }
    void InsertGroup(Group* group) override;
    void DragPickedPoint(double x, double y, int count, const int* names) override;
    void MouseEnter(int, void*) override;
    void MouseLeave(int) override;
    void UpdateWidgets(bool recentre) override;
    void Rotate(double angle) override;
    void DragRotateWidget(const VECTOR3& point, int handle) override;
    void SaveThisForm(OArchive& ar) override;
    void BeginDotSelection() override;
    void EndDotSelection() override;
    void Select(bool activateTool) override;
    void Highlight() override;
    void Deselect() override;
    Form& CopyFrom(const Form& other) override;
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
    void SetNumDots(int n);
    void SetNumVertices(int n);
    float GetInterval() const { return _interval; }
    float GetArcAngle() const { return _arcAngle; }
    int GetNumVertices() const { return _numOfVertices; }
    bool IsNumDotsLocked() const { return _numDotsLocked; }
    bool IsIntervalLocked() const { return _intervalLocked; }
    bool IsLengthLocked() const { return _lengthLocked; }
    void SetLock(int which, bool on);
    float GetArcLength() const;
    void UpdateArcAngle();
    // The centre of the circle through the start, end and through points, into point 0.
    void UpdateCentreFromPoints();
    bool IsDotInInsertRange(int dot) const;
    int GetNextDotIndex(int dot) const;
    int GetPrevDotIndex(int dot) const;
    const std::vector<VECTOR2*>& GetVertices() const { return _vertexList; }
    const VECTOR4& GetColour() const { return _colour; }
    float GetLineWidth() const { return _lineWidth; }

private:
    std::vector<VECTOR2*> _vertexList;
    VECTOR2 _points[4];
    float _interval = 3.0f;
    float _arcAngle = 180.0f;
    int _numDots = 1;
    int _numOfVertices = 45;
    bool _pointsDefined = false;
    bool _creating = false;
    bool _numDotsLocked = false;
    bool _intervalLocked = true;
    bool _lengthLocked = false;
    VECTOR4 _colour;
    float _lineWidth = 1.0f;

    void prv_ClearVertices();
    float prv_ChordLength() const;
    void prv_SetLook(const VECTOR4& colour, float width) override;
    void prv_RefitByLock();
    std::vector<VECTOR3> prv_PointsAsVectors() const;
    void prv_SetPointsFromVectors(const std::vector<VECTOR3>& points);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int version) const;
    template <class Archive>
    void load(Archive& ar, const unsigned int version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(FormArc, 0)
BOOST_CLASS_TRACKING(FormArc, boost::serialization::track_never)
