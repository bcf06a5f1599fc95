// Count event: the flag or drum-set profile dressing the equipment. Its archive record holds the
// name as a text-field record: include platform/Archive.h first wherever it is archived.
#pragma once

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>

#include "ensemble/CountEvent.h"

class CEEquipmentTexture : public CountEvent
{
public:
    // The two values are written into archive records as numbers, so they must keep their meaning.
    static constexpr int kFlag = 0;
    static constexpr int kDrumSet = 1;

    CEEquipmentTexture(const wxString& name = wxString(), int eqType = kFlag, float delay = 0.0f);
    CEEquipmentTexture(const CEEquipmentTexture&) = default;
    // Same-type assignment, used by Clone; it copies the kind and the name along with the base
    // part.
    CEEquipmentTexture& operator=(const CEEquipmentTexture& rhs) = default;

    CountEvent& operator=(const CountEvent& rhs) override;
    void LoadJson(const zeq::json::Value& object) override;
    void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const override;
    CountEvent* Clone() const override;
    wxString GetTypeName() const override;

    int GetEqType() const { return _eqType; }
    // No range check: a value other than the two constants is stored and archived unchanged, but
    // its JSON text is empty.
    void SetEqType(int eqType) { _eqType = eqType; }
    const wxString& GetName() const { return _name; }
    void SetName(const wxString& name) { _name = name; }

private:
    std::int32_t _eqType;
    wxString _name;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        // The name is archived before the kind, the reverse of the order in which the members are
        // declared. The record follows this order, so do not align it with the declarations.
        ar & _name;
        ar & _eqType;
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
};

// A changed layout needs a higher number here and a version test in serialize, so that records of
// version 0 can still be read.
BOOST_CLASS_VERSION(CEEquipmentTexture, 0)
BOOST_CLASS_EXPORT_KEY2(CEEquipmentTexture, "CEEquipmentTexture")
ZEQ_ARCHIVE_CREATED_AS(CEEquipmentTexture, CountEvent)
