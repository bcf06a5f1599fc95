// The base of a performer's motion during one stretch of a set: from a start point to an end point
// along some geometry, over a whole number of counts. A motion object is evaluated by a fraction
// from 0 (its start) to 1 (its end). The kinds are MOBezier (type 0), MORotate (type 1) and MOMulti
// (type 2); they are shared through shared pointers by the motion control and the undo records.
#pragma once

#include <memory>

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/EditRevision.h"
#include "foundation/Json.h"
#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"
#include "foundation/VECTOR4.h"
#include "platform/ArchiveFwd.h"

namespace boost::archive
{
class text_oarchive;
} // namespace boost::archive

class PerformerSetData;

class MotionObject
{
public:
    using OArchive = boost::archive::text_oarchive;
    using IArchive = zeq::archive::IArchive;

    static constexpr int kTypeBezier = 0;
    static constexpr int kTypeRotate = 1;
    static constexpr int kTypeMulti = 2;

    explicit MotionObject(int type);
    virtual ~MotionObject();

    virtual void Recalculate() = 0;
    // Reads the object's members from one element of a "moves" array.
    virtual void LoadJson(const zeq::json::Value& value);
    // Writes the object's members into a JSON object.
    virtual void EmitJson(zeq::json::Value& value, zeq::json::Allocator& allocator) const;
    // OpenGL drawing of the path (GL_RENDER or GL_SELECT); selected adds the editing handles.
    virtual void Draw(int renderMode, bool selected) = 0;
    // Direction of travel at the percent as a compass angle in degrees.
    virtual float GetAngleAt(float percent) const = 0;
    virtual std::shared_ptr<MotionObject> Clone() const = 0;
    virtual float GetLength() const = 0;
    virtual float GetLengthBetween(float a, float b) const = 0;
    // Cuts the motion at the percent: this object keeps the part after the cut; the returned new
    // object is the part before it, with the base fields at their defaults.
    virtual std::shared_ptr<MotionObject> SplitAt(float percent) = 0;
    virtual void GetPointAt(VECTOR3& out, float percent) const = 0;
    // Asks for the memory GetPointAt reads at that fraction, in stages 1, 2, ... that each read
    // only what the stage before asked for (stage 1 may read this object's first line); a hint
    // for a walk over many performers, with no effect on any result.
    virtual void PrefetchForPoint(int stage, float percent) const {}
    virtual void DragHandle(int nameCount, const int* names, const VECTOR3& point, bool recalculate);
    virtual void ClickHandle(int nameCount, const int* names, const VECTOR3& point);
    // The type code, then the object's own record (read back by LoadThisMO).
    virtual void SaveTyped(OArchive& ar) const = 0;
    virtual void SetColour(const VECTOR4& colour) = 0;
    virtual void SetStartPoint(const VECTOR3& point) = 0;
    virtual void SetEndPoint(const VECTOR3& point) = 0;
    // The object's own record without a type code.
    virtual void SaveObject(OArchive& ar) const = 0;
    virtual void LoadObject(IArchive& ar) = 0;
    virtual MotionObject& operator=(const MotionObject& other);

    // A new object of the kind with default fields: 0 MOBezier, 1 MORotate; null for other types.
    static std::shared_ptr<MotionObject> Create(int type);
    // Reads one object written by SaveTyped.
    static std::shared_ptr<MotionObject> LoadThisMO(IArchive& ar);

    // While a performer's set data reads its motion, records of old class versions hand it their
    // subset and label; null when no set data is being read.
    static void SetLoadTarget(PerformerSetData* target);
    static PerformerSetData* GetLoadTarget();

    int GetType() const { return type; }
    int GetSubset() const { return subset; }
    // The subset, counts and share of the set are what playback looks up: changing them moves the
    // edit revision on.
    void SetSubset(int value)
    {
        subset = value;
        EditRevision::Bump();
    }
    int GetCounts() const { return counts; }
    void SetCounts(int value)
    {
        counts = value;
        EditRevision::Bump();
    }
    float GetPercentOfSet() const { return percentOfSet; }
    void SetPercentOfSet(float value)
    {
        percentOfSet = value;
        EditRevision::Bump();
    }
    float GetStepMultiplier() const { return stepMultiplier; }
    void SetStepMultiplier(float value) { stepMultiplier = value; }
    bool IsSubhold() const { return isSubhold; }
    void SetSubhold(bool value) { isSubhold = value; }

protected:
    MotionObject(const MotionObject&) = default;
    // The two halves of LoadJson: the base fields (subset, counts, step multiplier, subhold), and
    // the ends, moved to the element's positions through SetStartPoint and SetEndPoint.
    void LoadFieldsJson(const zeq::json::Value& value);
    void LoadEndsJson(const zeq::json::Value& value);
    // Copies the six base fields.
    void CopyBaseFields(const MotionObject& other);
    // Whether the document being read predates drill version 0.9, whose records the kinds read
    // in their legacy layout.
    static bool ReadingLegacyDrill();
    // Gives the legacy fields read by a kind's old layout to the base.
    void SetLegacyBaseFields(int legacySubset, int legacyCounts, float legacyPercentOfSet)
    {
        subset = legacySubset;
        counts = legacyCounts;
        percentOfSet = legacyPercentOfSet;
        EditRevision::Bump();
    }

private:
    int type;
    int subset = 0;
    int counts = 8;
    float percentOfSet = 0.0f;
    float stepMultiplier = 1.0f;
    bool isSubhold = false;

    void prv_GiveLabelToLoadTarget(bool hasLabel, const VECTOR2& direction, float length) const;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar & type & subset & counts & percentOfSet & stepMultiplier & isSubhold;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        // The kind decides the type; a record that names another type keeps the kind's own.
        int storedType = type;
        ar & storedType & subset & counts & percentOfSet;
        VECTOR2 labelDirection;
        float labelLength = 0.0f;
        if (version == 1)
            ar & labelDirection & labelLength;
        stepMultiplier = 1.0f;
        if (version >= 3)
            ar & stepMultiplier;
        isSubhold = false;
        if (version >= 4)
            ar & isSubhold;
        if (version <= 1)
            prv_GiveLabelToLoadTarget(version == 1, labelDirection, labelLength);
        EditRevision::Bump();
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(MotionObject)
BOOST_CLASS_VERSION(MotionObject, 4)
