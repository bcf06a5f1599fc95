// A camera preset: an eye point looking at a target point.
#pragma once

#include "foundation/VECTOR3.h"
#include "platform/Archive.h"
#include "platform/ArchiveVersion.h"

// A plain value: a copy takes both points, and without object tracking the archive writes it in
// full each time.
class CameraView
{
public:
    CameraView();
    CameraView(const VECTOR3& eye, const VECTOR3& target);
    CameraView(const CameraView& other) = default;
    CameraView& operator=(const CameraView& other) = default;

    VECTOR3 GetEye() const { return eye; }
    VECTOR3 GetTarget() const { return target; }
    void SetEye(const VECTOR3& point) { eye = point; }
    void SetTarget(const VECTOR3& point) { target = point; }
    void Set(const VECTOR3& newEye, const VECTOR3& newTarget)
    {
        eye = newEye;
        target = newTarget;
    }

    bool operator==(const CameraView& other) const { return eye == other.eye && target == other.target; }
    bool operator!=(const CameraView& other) const { return !(*this == other); }

private:
    VECTOR3 eye;
    VECTOR3 target;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version)
    {
        // Checked before the points are read, so a layout this code does not know is never read as
        // eye and target.
        zeq::archive::RefuseNewerClassVersion(version, 0);
        // The order is part of the file layout: eye first, then target.
        ar & eye & target;
    }
};

// Raise this together with the limit in serialize; raised alone, the check there would also meet
// the new number when saving.
BOOST_CLASS_VERSION(CameraView, 0)
BOOST_CLASS_TRACKING(CameraView, boost::serialization::track_never)
