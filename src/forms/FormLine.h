// The line form: its dots lie along a straight segment from a start point to an end point. An
// empty line lays its dots out from the start point at its interval; once performers stand on it,
// the same number of dots is spread evenly from the start point to the end point.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "forms/FormOutline.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR4.h"

class FormLine : public FormKind<FormLine>
{
public:
    // Pick names of the start and end points, and of the segment.
    static constexpr int kPickStart = 0;
    static constexpr int kPickEnd = 1;
    static constexpr int kPickBody = 527;
    static constexpr int kToolId = 811;

    FormLine();
    ~FormLine() override;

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

    // Geometry setters; each ends by placing the dots.
    void SetInterval(float paces);
    void SetNumDots(int n) override;
    void SetLength(double feet);
    void SetNumDotsAndInterval(int n, float paces);
    void SetEndPointPlaced(bool placed);
    // Index 0 the start point, 1 the end point; nothing is recomputed.
    void SetPoint(const VECTOR2& p, int index) { points[index & 1] = p; }
    void CopyValuesFrom(const FormLine& other);

    const VECTOR2& GetPoint(int index) const { return points[index & 1]; }
    bool IsEndPointPlaced() const { return endPointPlaced; }
    // Start to end in field units.
    float GetLength() const;

private:
    VECTOR2 points[2];
    bool endPointPlaced = false;

    void prv_PlaceGroup(Group* group) override;
    void prv_UnknownLock(int which) override;
    // Re-places the dots after the end points moved, as the locks say.
    void prv_RefitByLocks();

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormLine, 0)
BOOST_CLASS_TRACKING(FormLine, boost::serialization::track_never)
