// A segment of a Bezier path: straight (type 2, no handles) or curved (type 3, two handles). A curved
// segment keeps 150 samples along its curve, by value, with the running length at each sample, so
// that positions along it are found without walking the curve again.
#pragma once

#include <vector>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/serialization.hpp>

#include "foundation/BezierPart.h"
#include "foundation/VECTOR3.h"
#include "platform/ArchiveKit.h"

class BezierSegment : public BezierPart
{
public:
    static constexpr int kSampleCount = 150;

    BezierSegment() : BezierPart(kStraight) {}
    explicit BezierSegment(int segmentType) : BezierPart(segmentType) {}
    BezierSegment(const BezierSegment& other) = default;
    ~BezierSegment() override;

    BezierSegment& operator=(const BezierSegment& other);
    // Copies only from another segment; any other part leaves this segment unchanged.
    BezierPart& operator=(const BezierPart& other) override;

    // Handle i, the index clamped into the list (as a 16-bit signed value); null without handles.
    const VECTOR3* GetControlPoint(int i) const;
    VECTOR3* GetControlPoint(int i);
    int GetControlPointCount() const { return static_cast<int>(controlPoints.size()); }
    void AddControlPoint(const VECTOR3& point) { controlPoints.push_back(point); }
    void ClearControlPoints() { controlPoints.clear(); }
    const std::vector<VECTOR3>& GetControlPoints() const { return controlPoints; }

    // Sample i, clamped as for the handles; null without samples.
    const VECTOR3* GetSample(int i) const;
    int GetSampleCount() const { return kSampleCount; }
    const std::vector<VECTOR3>& GetSamples() const { return samples; }
    void ClearSamples();

    float GetLength() const { return length; }
    void SetLength(float value) { length = value; }

    // The curve through start, the two handles and end: 150 samples and the length along them.
    void SampleCurve(const VECTOR3& start, const VECTOR3& end);
    // Every sample at one point, length 0 (a curve whose two nodes coincide).
    void SampleAtPoint(const VECTOR3& point);

    // The point at fraction f of the length. sampleParameter receives f, or for a curve the sample
    // position reached, in sample steps of 1/150.
    VECTOR3 GetPointAt(float f, float* sampleParameter = nullptr) const;
    // The sample nearest to the point in the x-y plane; a segment without samples gives the origin.
    VECTOR3 GetNearestSample(const VECTOR3& point, int* index) const;

private:
    ZEQ_ARCHIVE_MEMBERS()

    std::vector<VECTOR3> controlPoints;
    std::vector<VECTOR3> samples;
    // runningLengths[k]: the length along the samples from sample 0 to sample k.
    std::vector<float> runningLengths;
    float length = 0.0f;
};

// Handles are stored as the archive library's record of a vector of pointers to VECTOR3. This reader
// of that record takes precedence over the library's own: it reads the same fields but refuses an
// absurd count before allocating for it.
namespace boost::serialization
{
template <class Archive>
void load(Archive& ar, std::vector<VECTOR3*>& points, const version_type version);
}

BOOST_CLASS_VERSION(BezierSegment, 0)
BOOST_CLASS_TRACKING(BezierSegment, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(BezierSegment, "BezierSegment")
