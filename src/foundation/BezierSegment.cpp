/*
 * Keeps a segment's handles, turns a curve into a table of points with running lengths, and
 * answers position and nearest-point queries from that table. A curve has to be sampled again
 * after its handles or end nodes change, since the queries read the table as it stands. Archives
 * hold the type and the handles but no samples, so a loaded segment has length 0 until it is
 * sampled.
 */
#include "platform/Archive.h"

#include "foundation/BezierSegment.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <boost/serialization/vector.hpp>

#include "platform/ArchiveKit.h"

BOOST_CLASS_EXPORT_IMPLEMENT(BezierSegment)

namespace
{
// More handles than any segment has: a stored list beyond this is damage, not data.
constexpr std::size_t kMaxStoredHandles = 16;

// The cast comes before the range tests, so a large index wraps: 40000 becomes -25536 and gives
// the first point, while 5 in a list of two gives the last. The pointer leads into the list itself
// and goes stale when the list grows or is cleared.
template <class Points>
auto ClampedPoint(Points& points, int i) -> decltype(&points.front())
{
    if (points.empty())
        return nullptr;
    const int index = static_cast<std::int16_t>(i);
    if (index < 0)
        return &points.front();
    if (index >= static_cast<int>(points.size()))
        return &points.back();
    return &points[static_cast<std::size_t>(index)];
}
} // namespace

BezierSegment::~BezierSegment() = default;

BezierSegment& BezierSegment::operator=(const BezierSegment& other)
{
    if (this != &other)
    {
        type = other.type;
        length = other.length;
        controlPoints = other.controlPoints;
        samples = other.samples;
        runningLengths = other.runningLengths;
    }
    return *this;
}

BezierPart& BezierSegment::operator=(const BezierPart& other)
{
    if (const auto* segment = dynamic_cast<const BezierSegment*>(&other))
        *this = *segment;
    return *this;
}

const VECTOR3* BezierSegment::GetControlPoint(int i) const
{
    return ClampedPoint(controlPoints, i);
}

VECTOR3* BezierSegment::GetControlPoint(int i)
{
    return ClampedPoint(controlPoints, i);
}

const VECTOR3* BezierSegment::GetSample(int i) const
{
    return ClampedPoint(samples, i);
}

// Both lists go together because GetPointAt uses one index for the two; the handles and the length
// stay.
void BezierSegment::ClearSamples()
{
    samples.clear();
    runningLengths.clear();
}

// Needs two handles in place. The length is the sum of the chords between neighbouring samples,
// not the exact arc length.
void BezierSegment::SampleCurve(const VECTOR3& p0, const VECTOR3& p3)
{
    const VECTOR3& c0 = controlPoints[0];
    const VECTOR3& c1 = controlPoints[1];
    samples.resize(kSampleCount);
    runningLengths.resize(kSampleCount);
    for (int j = 0; j < kSampleCount; ++j)
    {
        // Dividing by 149 puts j = 0 on p0 and j = 149 on p3.
        const float u = static_cast<float>(j) / static_cast<float>(kSampleCount - 1);
        const float w = 1.0f - u;
        const float b0 = w * w * w;
        const float b1 = 3.0f * u * w * w;
        const float b2 = 3.0f * u * u * w;
        const float b3 = u * u * u;
        VECTOR3& s = samples[static_cast<std::size_t>(j)];
        for (int c = 0; c < 3; ++c)
            s.v[c] = b0 * p0.v[c] + b1 * c0.v[c] + b2 * c1.v[c] + b3 * p3.v[c];
    }
    float sum = 0.0f;
    runningLengths[0] = 0.0f;
    for (std::size_t k = 1; k < samples.size(); ++k)
    {
        sum += (samples[k] - samples[k - 1]).Length();
        runningLengths[k] = sum;
    }
    length = sum;
}

// Length 0 makes GetPointAt return the first sample before it would divide by the length.
void BezierSegment::SampleAtPoint(const VECTOR3& point)
{
    samples.assign(kSampleCount, point);
    runningLengths.assign(kSampleCount, 0.0f);
    length = 0.0f;
}

VECTOR3 BezierSegment::GetPointAt(float f, float* sampleParameter) const
{
    if (sampleParameter)
        *sampleParameter = f;
    if (length == 0.0f || samples.empty())
        return samples.empty() ? VECTOR3() : samples.front();
    if (type == kStraight)
        return samples.front() + (samples.back() - samples.front()) * f;

    // The first step k whose running length reaches the fraction; running lengths never fall, so a
    // binary search finds the same step a walk from the start would.
    const auto first = runningLengths.begin() + 1;
    // Starting at step 1 keeps k - 1 valid. With running lengths 0, 30, 100 and f = 0.5, the ratio
    // 0.3 is passed over and k is 2; a fraction above 1 finds no step and gives the last sample.
    const auto reached = std::lower_bound(first, runningLengths.end(), f,
                                          [this](float running, float fraction) { return running / length < fraction; });
    if (reached == runningLengths.end())
        return samples.back();
    const std::size_t k = static_cast<std::size_t>(reached - runningLengths.begin());
    const VECTOR3 d = samples[k] - samples[k - 1];
    const float step = d.Length();
    const float previous = runningLengths[k - 1];
    const float target = length * f;
    // A zero step comes up when the first two samples coincide and f is 0.
    const float q = step == 0.0f ? 0.0f : (target - previous) / step;
    if (sampleParameter)
        *sampleParameter = (static_cast<float>(k - 1) + q) / static_cast<float>(kSampleCount);
    if (step == 0.0f)
        return samples[k - 1];
    // Each step counts as 1/150 of the length on the way to the next sample.
    return samples[k - 1] + d * ((q * length) / (static_cast<float>(kSampleCount) * step));
}

// Compares squared distances without z; on a tie the earlier sample wins. A straight segment also
// gives the origin with index 0, so the result means something only for a sampled curve.
VECTOR3 BezierSegment::GetNearestSample(const VECTOR3& point, int* index) const
{
    if (index)
        *index = 0;
    if (type == kStraight || samples.empty())
        return VECTOR3();
    auto distance = [&point](const VECTOR3& s) {
        const float dx = s.v[0] - point.v[0];
        const float dy = s.v[1] - point.v[1];
        return dx * dx + dy * dy;
    };
    std::size_t best = 0;
    float bestDistance = distance(samples[0]);
    for (std::size_t k = 1; k < samples.size(); ++k)
    {
        const float d = distance(samples[k]);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = k;
        }
    }
    if (index)
        *index = static_cast<int>(best);
    return samples[best];
}

// The handles are stored as the archive library's record of a vector of pointers to VECTOR3.
template <class Archive>
void BezierSegment::save(Archive& ar, const unsigned int) const
{
    ar << boost::serialization::base_object<BezierPart>(*this);
    std::vector<VECTOR3*> handles;
    handles.reserve(controlPoints.size());
    // The pointers borrow the handles in place, so nothing here is to be deleted.
    for (const VECTOR3& point : controlPoints)
        handles.push_back(const_cast<VECTOR3*>(&point));
    ar << handles;
}

template <class Archive>
void BezierSegment::load(Archive& ar, const unsigned int)
{
    ar >> boost::serialization::base_object<BezierPart>(*this);
    std::vector<VECTOR3*> read;
    // The points read are owned by this function until their values are copied, so they are freed
    // both after a failed read and on the normal way out.
    auto release = [&read] {
        for (VECTOR3* point : read)
            delete point;
        read.clear();
    };
    try
    {
        ar >> read;
    }
    catch (...)
    {
        release();
        throw;
    }
    controlPoints.clear();
    // A null entry becomes the origin, which keeps the later handles at their positions.
    for (const VECTOR3* point : read)
        controlPoints.push_back(point ? *point : VECTOR3());
    release();
    ClearSamples();
    length = 0.0f;
}

namespace boost::serialization
{
template <class Archive>
void load(Archive& ar, std::vector<VECTOR3*>& points, const version_type)
{
    const std::size_t count =
        zeq::archive::ReadCollectionHeader(ar, kMaxStoredHandles, zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::input_stream_error));
    points.clear();
    // Reserving first means push_back cannot fail on memory and lose a point just claimed.
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        VECTOR3* point = nullptr;
        ar >> point;
        // A pointer that cannot be claimed is refused before it enters the list, so the caller's
        // clean-up never deletes it.
        if (point != nullptr && !CreatedByArchive::Claim(point))
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception, "BezierSegment");
        points.push_back(point);
    }
}

template void load(zeq::archive::IArchive&, std::vector<VECTOR3*>&, const version_type);
} // namespace boost::serialization

// The bodies are defined in this source file, so each archive type in use needs its instantiation
// here.
template void BezierSegment::save(zeq::archive::OArchive&, const unsigned int) const;
template void BezierSegment::load(zeq::archive::IArchive&, const unsigned int);
