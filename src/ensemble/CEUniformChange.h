// Count event: the uniform a performer wears, by the uniform's name held as narrow UTF-8 text.
#pragma once

#include <string>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/string.hpp>

#include "ensemble/CountEvent.h"
#include "platform/TextCodec.h"

// Adds one field, the uniform name, to the delay and propagate flag held by the base. Equality and
// the archive record both cover the two parts, so a new field needs a place in the comparison and
// in save and load.
class CEUniformChange : public CountEvent
{
public:
    CEUniformChange(const std::string& uniform = std::string(), float delay = 0.0f);
    CEUniformChange(const CEUniformChange&) = default;
    // Copies the base fields too, through CountEvent's own assignment and not through the override
    // below.
    CEUniformChange& operator=(const CEUniformChange& rhs) = default;

    CountEvent& operator=(const CountEvent& rhs) override;
    using CountEvent::operator==;
    // Full comparison: uniform name and the base fields.
    bool operator==(const CEUniformChange& rhs) const;
    bool operator!=(const CEUniformChange& rhs) const { return !(*this == rhs); }
    void LoadJson(const zeq::json::Value& object) override;
    void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const override;
    CountEvent* Clone() const override;
    wxString GetTypeName() const override;

    const std::string& GetUniform() const { return _uniform; }
    void SetUniform(const std::string& uniform) { _uniform = uniform; }

private:
    std::string _uniform;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        // load reads in this same order, name first and base second; a stream without field names
        // depends on it.
        ar & _uniform;
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        // Read into a local first, so a read that throws leaves the held name as it was.
        std::string uniform;
        ar & uniform;
        // Older files hold Windows-1252 bytes; keep the name as UTF-8.
        _uniform = zeq::codec::ToNarrow(zeq::codec::FromNarrow(uniform));
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(CEUniformChange, 0)
BOOST_CLASS_EXPORT_KEY2(CEUniformChange, "CEUniformChange")
ZEQ_ARCHIVE_CREATED_AS(CEUniformChange, CountEvent)
