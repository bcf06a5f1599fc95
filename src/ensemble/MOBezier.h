// The ordinary motion: the performer moves along a Bezier path from its first node to its last.
// Positions are spaced by distance travelled, so equal counts cover equal distances.
#pragma once

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "ensemble/MotionObject.h"
#include "foundation/Bezier.h"
#include "foundation/BezierPointerRecord.h"
#include "platform/CreatedByArchive.h"

class MOBezier : public MotionObject
{
public:
    // A straight path of two nodes, both at the origin.
    MOBezier();
    // Takes the given path (the leading part of a split).
    explicit MOBezier(std::shared_ptr<Bezier> path);
    MOBezier(const MOBezier& other);
    ~MOBezier() override;
    MOBezier& operator=(const MOBezier& other);

    void Recalculate() override;
    void LoadJson(const zeq::json::Value& value) override;
    void EmitJson(zeq::json::Value& value, zeq::json::Allocator& allocator) const override;
    void Draw(int renderMode, bool selected) override;
    float GetAngleAt(float percent) const override;
    std::shared_ptr<MotionObject> Clone() const override;
    float GetLength() const override;
    float GetLengthBetween(float a, float b) const override { return GetLength() * (b - a); }
    std::shared_ptr<MotionObject> SplitAt(float percent) override;
    void GetPointAt(VECTOR3& out, float percent) const override;
    void PrefetchForPoint(int stage, float percent) const override;
    void DragHandle(int nameCount, const int* names, const VECTOR3& point, bool recalculate) override;
    void ClickHandle(int nameCount, const int* names, const VECTOR3& point) override;
    void SaveTyped(OArchive& ar) const override;
    void SetColour(const VECTOR4& colour) override;
    void SetStartPoint(const VECTOR3& point) override;
    void SetEndPoint(const VECTOR3& point) override;
    void SaveObject(OArchive& ar) const override;
    void LoadObject(IArchive& ar) override;
    MotionObject& operator=(const MotionObject& other) override;

    // Replaces the path; a null path is refused and logged.
    void SetBezier(std::shared_ptr<Bezier> newPath);
    const std::shared_ptr<Bezier>& GetBezier() const { return path; }

private:
    std::shared_ptr<Bezier> path;

    void prv_MoveNode(int node, const VECTOR3& point);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        const BezierPointerRecord record{const_cast<std::shared_ptr<Bezier>*>(&path)};
        ar << record;
        ar << boost::serialization::base_object<MotionObject>(*this);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        if (!path)
            path = std::make_shared<Bezier>(true);
        if (ReadingLegacyDrill())
        {
            ar & *path;
            int legacySubset = 0, legacyCounts = 0;
            float legacyPercent = 0.0f;
            ar & legacySubset & legacyCounts & legacyPercent;
            SetLegacyBaseFields(legacySubset, legacyCounts, legacyPercent);
            return;
        }
        if (version >= 1)
        {
            std::shared_ptr<Bezier> stored;
            BezierPointerRecord record{&stored};
            ar >> record;
            if (stored)
                path = stored;
        }
        else
            ar & *path;
        ar & boost::serialization::base_object<MotionObject>(*this);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

// Motion objects are written whole wherever they appear, so that two records never alias one
// object; archives that tracked them still read, since their records say so.
BOOST_CLASS_TRACKING(MOBezier, boost::serialization::track_never)
BOOST_CLASS_VERSION(MOBezier, 1)
BOOST_CLASS_EXPORT_KEY2(MOBezier, "MOBezier")
ZEQ_ARCHIVE_CREATED_AS(MOBezier, MotionObject)
