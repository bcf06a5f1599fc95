// A single prop carried by a prop performer.
#pragma once

#include <boost/serialization/base_object.hpp>

#include "models/props/PropBase.h"
#include "platform/CreatedByArchive.h"

class Prop : public PropBase
{
public:
    Prop();
    ~Prop() override;

    void ImportJsonRapid(const zeq::json::Value& value) override;
    void EmitJsonRapid(zeq::json::Value& performerObject, zeq::json::Allocator& allocator) const override;
    float GetStandHeight(const VECTOR3& point, const VECTOR3& propPosition, float facingAngle) const override;
    void SaveRecord(boost::archive::text_oarchive& ar) const override;
    void LoadRecord(zeq::archive::IArchive& ar) override;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & boost::serialization::base_object<PropBase>(*this);
    }
};

BOOST_CLASS_EXPORT_KEY2(Prop, "Prop")
ZEQ_ARCHIVE_CREATED_AS(Prop, PropBase)
