// A chain of other motion objects, each covering a stretch of the chain's percent range. Nothing
// creates one while editing; it comes into being only when an archive that holds one is read.
#pragma once

#include <memory>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/serialization/throw_exception.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/tracking.hpp>

#include "ensemble/MotionObject.h"
#include "platform/ArchiveKit.h"
#include "platform/CreatedByArchive.h"

class MOMulti : public MotionObject
{
public:
    // The most sub-paths a stored chain may claim; a larger count is damaged input.
    static constexpr std::size_t kMaxStoredPaths = 100000;

    MOMulti();
    ~MOMulti() override;
    MOMulti(const MOMulti&) = delete;
    MOMulti& operator=(const MOMulti& other);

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
    void SaveTyped(OArchive& ar) const override;
    void SetColour(const VECTOR4&) override {}
    void SetStartPoint(const VECTOR3&) override {}
    void SetEndPoint(const VECTOR3&) override {}
    void SaveObject(OArchive& ar) const override;
    void LoadObject(IArchive& ar) override;
    // Copies nothing, whatever the other object is.
    MotionObject& operator=(const MotionObject& other) override;

    // Appends a sub-path (owned from now on).
    void AddPath(std::unique_ptr<MotionObject> path);
    std::size_t GetPathCount() const { return paths.size(); }
    const MotionObject* GetPath(std::size_t i) const { return i < paths.size() ? paths[i].get() : nullptr; }

private:
    std::vector<std::unique_ptr<MotionObject>> paths;

    bool prv_HasPath(const MotionObject* path) const;

    friend class boost::serialization::access;
    // The list as the archive library writes a collection of pointers: its element count, the item
    // version, then each pointer under its kind's export key.
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        zeq::archive::WriteCollectionHeader(ar, paths.size());
        for (const auto& path : paths)
        {
            const MotionObject* raw = path.get();
            ar << raw;
        }
        ar << boost::serialization::base_object<MotionObject>(*this);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        paths.clear();
        const std::size_t count =
            zeq::archive::ReadCollectionHeader(ar, kMaxStoredPaths, zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::array_size_too_short));
        for (std::size_t i = 0; i < count; ++i)
        {
            MotionObject* raw = nullptr;
            ar >> raw;
            // A damaged record may hold a null pointer, name one sub-path twice or name an object
            // that is no fresh motion object; none of these is kept.
            if (raw != this && CreatedByArchive::Claim(raw) && !prv_HasPath(raw))
                paths.emplace_back(raw);
        }
        ar >> boost::serialization::base_object<MotionObject>(*this);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

// Motion objects are written whole wherever they appear, so that two records never alias one
// object; archives that tracked them still read, since their records say so.
BOOST_CLASS_TRACKING(MOMulti, boost::serialization::track_never)
BOOST_CLASS_VERSION(MOMulti, 0)
BOOST_CLASS_EXPORT_KEY2(MOMulti, "MOMulti")
ZEQ_ARCHIVE_CREATED_AS(MOMulti, MotionObject)
