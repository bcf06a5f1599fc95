// Count event: the marching style. Its delay is 0 at construction.
#pragma once

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>

#include "ensemble/CountEvent.h"

class CEMarchingTechnique : public CountEvent
{
public:
    // Archive records hold these codes as numbers, so a new style needs an unused value, plus a
    // row in the text table to get a JSON text.
    static constexpr int kStraightLeg = 1720;
    static constexpr int kCrab = 1721;
    static constexpr int kBicycle = 1722;

    // Not explicit, so a bare int such as kCrab converts to a whole event with delay 0.
    CEMarchingTechnique(int style = kStraightLeg);
    CEMarchingTechnique(const CEMarchingTechnique&) = default;
    CEMarchingTechnique& operator=(const CEMarchingTechnique& rhs) = default;

    CountEvent& operator=(const CountEvent& rhs) override;
    // "style" also accepts the old misspelling "sraightLeg".
    void LoadJson(const zeq::json::Value& object) override;
    void EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const override;
    CountEvent* Clone() const override;
    wxString GetTypeName() const override;

    int GetStyle() const { return _style; }
    // Any int is accepted; one outside the three styles is archived as it is but has no JSON text.
    void SetStyle(int style) { _style = style; }

private:
    std::int32_t _style;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        // Style first, then the base part, for both saving and loading, since one function serves
        // both directions.
        ar & _style;
        ar & boost::serialization::base_object<CountEvent>(*this);
    }
};

BOOST_CLASS_VERSION(CEMarchingTechnique, 0)
BOOST_CLASS_EXPORT_KEY2(CEMarchingTechnique, "CEMarchingTechnique")
ZEQ_ARCHIVE_CREATED_AS(CEMarchingTechnique, CountEvent)
