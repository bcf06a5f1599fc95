// Count event: the equipment a performer carries, as the id of an entry of the field view's
// equipment table (0 = none).
#pragma once

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>

#include "ensemble/CountEvent.h"

class CEEquipmentChange : public CountEvent
{
public:
    CEEquipmentChange(int equipment = 0, float delay = 0.0f);
    CEEquipmentChange(const CEEquipmentChange&) = default;
    CEEquipmentChange& operator=(const CEEquipmentChange& rhs) = default;

    CountEvent& operator=(const CountEvent& rhs) override;
    // "equipment" holds the table entry's name; a name the table lacks gives 0.
    void LoadJson(const zeq::json::Value& object) override;
    void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const override;
    CountEvent* Clone() const override;
    wxString GetTypeName() const override;

    int GetEquipment() const { return _equipment; }
    void SetEquipment(int equipment) { _equipment = equipment; }

private:
    std::int32_t _equipment;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & _equipment;
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
};

BOOST_CLASS_VERSION(CEEquipmentChange, 0)
BOOST_CLASS_EXPORT_KEY2(CEEquipmentChange, "CEEquipmentChange")
ZEQ_ARCHIVE_CREATED_AS(CEEquipmentChange, CountEvent)
