// The line form: its dots lie along a straight segment from a start point to an end point. An
// empty line lays its dots out from the start point at its interval; once performers stand on it,
// the same number of dots is spread evenly from the start point to the end point.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "forms/FormOutline.h"
#include "foundation/VECTOR2.h"
#include "foundation/PickNames.h"
#include "foundation/VECTOR4.h"

class FormLine : public FormKind<FormLine>
{
public:
    // Pick names of the start and end points, and of the segment.
    static constexpr int kPickStart = 0;
    static constexpr int kPickEnd = 1;
    static constexpr int kPickBody = zeq::pick_name::kOutline;
    static constexpr int kToolId = 811;

    FormLine();
    ~FormLine() override;
    void CopyValuesFrom(const FormLine& other);

    // ---- the end points
    // Index 0 the start point, 1 the end point; nothing is recomputed.
    void SetPoint(const VECTOR2& p, int index) { points[index & 1] = p; }
    const VECTOR2& GetPoint(int index) const { return points[index & 1]; }
    void SetEndPointPlaced(bool placed);
    bool IsEndPointPlaced() const { return endPointPlaced; }
    // Start to end in field units.
    float GetLength() const;
    void Draw(int glMode, bool formsMode) override;
    void DragExpandWidget(const VECTOR3& point, int handle) override;

    // ---- the dots; each setter ends by placing them
    void FindDots() override;
    void SetInterval(float paces) override;
    void SetNumDots(int n) override;
    void SetLength(double feet);
    void SetNumDotsAndInterval(int n, float paces);
    void AdjustPerformerLabels(bool all) override;

    // ---- JSON: the base members, the points, the interval and the dot count
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) override;
    void ImportJsonRapid(const zeq::json::Value& object) override;

private:
    VECTOR2 points[2];
    bool endPointPlaced = false;

    const VECTOR2* prv_Points(int& count) const override
    {
        count = 2;
        return points;
    }
    void prv_DragPicked(int name, const VECTOR3& raw, const VECTOR3& snapped, int count, const int* names) override;
    void prv_PlaceGroup(Group* group) override;
    void prv_UnknownLock(int which) override;

    ZEQ_ARCHIVE_MEMBERS()
};

BOOST_CLASS_VERSION(FormLine, 0)
BOOST_CLASS_TRACKING(FormLine, boost::serialization::track_never)
