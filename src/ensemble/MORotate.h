// Motion on an arc: the performer keeps its distance from a centre while the line from the centre
// turns by an angle, and the centre may slide from center1 to center2 during the move. The arc is
// sampled into 51 points whenever its defining values change; evaluation only reads those points.
#pragma once

#include <array>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/tracking.hpp>

#include "ensemble/MotionObject.h"
#include "platform/CreatedByArchive.h"

class MORotate : public MotionObject
{
public:
    static constexpr int kPointCount = 51;

    MORotate();
    MORotate(const MORotate& other);
    ~MORotate() override;
    MORotate& operator=(const MORotate& other);

    void Recalculate() override;
    void LoadJson(const zeq::json::Value& value) override;
    void EmitJson(zeq::json::Value& value, zeq::json::Allocator& allocator) const override;
    void Draw(int renderMode, bool selected) override;
    float GetAngleAt(float percent) const override;
    std::shared_ptr<MotionObject> Clone() const override;
    float GetLength() const override { return totalLength; }
    float GetLengthBetween(float a, float b) const override { return totalLength * (b - a); }
    std::shared_ptr<MotionObject> SplitAt(float percent) override;
    void GetPointAt(VECTOR3& out, float percent) const override;
    void PrefetchForPoint(int stage, float percent) const override;
    void SaveTyped(OArchive& ar) const override;
    void SetColour(const VECTOR4& value) override { colour = value; }
    void SetStartPoint(const VECTOR3& point) override;
    void SetEndPoint(const VECTOR3& point) override;
    void SaveObject(OArchive& ar) const override;
    void LoadObject(IArchive& ar) override;
    MotionObject& operator=(const MotionObject& other) override;

    // Sets both centres (x and y of each) and recalculates.
    void SetCenters(const VECTOR3& c1, const VECTOR3& c2);
    void SetAngle(float degrees) { angle = degrees; }
    float GetAngle() const { return angle; }
    void SetCenterFollowsStart(bool value) { centerFollowsStart = value; }
    bool GetCenterFollowsStart() const { return centerFollowsStart; }
    const VECTOR2& GetCenter1() const { return center1; }
    const VECTOR2& GetCenter2() const { return center2; }
    const VECTOR2& GetStart() const { return start; }
    const VECTOR2& GetEnd() const { return end; }
    const VECTOR4& GetColour() const { return colour; }
    // Number of sampled points: 0 before the first recalculation, 51 afterwards.
    int GetPointCount() const { return pointCount; }

private:
    std::array<VECTOR2, kPointCount> points;
    int pointCount = 0;
    VECTOR2 center1;
    VECTOR2 center2;
    VECTOR2 start;
    VECTOR2 end;
    bool centerFollowsStart = false;
    float totalLength = 0.0f;
    float angle = 0.0f;
    VECTOR4 colour{1.0f, 1.0f, 1.0f, 1.0f};

    void prv_CopyFrom(const MORotate& other);

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar & center1 & start & end & center2;
        // Three reserved vectors that readers skip.
        ar & end & start & center1;
        ar & centerFollowsStart & totalLength & angle;
        ar & boost::serialization::base_object<MotionObject>(*this);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        if (ReadingLegacyDrill())
        {
            ar & center1 & start & end & center2;
            float ignored[3];
            ar & ignored[0] & ignored[1] & ignored[2];
            ar & centerFollowsStart & totalLength & angle;
            int legacySubset = 0, legacyCounts = 0;
            float legacyPercent = 0.0f;
            ar & legacySubset & legacyCounts & legacyPercent;
            SetLegacyBaseFields(legacySubset, legacyCounts, legacyPercent);
        }
        else
        {
            ar & center1 & start & end & center2;
            VECTOR2 reserved;
            ar & reserved & reserved & reserved;
            ar & centerFollowsStart & totalLength & angle;
            ar & boost::serialization::base_object<MotionObject>(*this);
        }
        Recalculate();
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

// Motion objects are written whole wherever they appear, so that two records never alias one
// object; archives that tracked them still read, since their records say so.
BOOST_CLASS_TRACKING(MORotate, boost::serialization::track_never)
BOOST_CLASS_VERSION(MORotate, 0)
BOOST_CLASS_EXPORT_KEY2(MORotate, "MORotate")
ZEQ_ARCHIVE_CREATED_AS(MORotate, MotionObject)
