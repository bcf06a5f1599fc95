// One performer's data for one subset of a set: the form it stands on, the group names kept with
// the entry and where its label is drawn. A plain value: copied and assigned freely.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>
#include <wx/string.h>

#include "foundation/Json.h"
#include "foundation/VECTOR2.h"

class PerformerSubsetData
{
public:
    PerformerSubsetData() = default;
    explicit PerformerSubsetData(int subset) : subset(subset) {}

    int GetSubset() const { return subset; }
    void SetSubset(int value) { subset = value; }
    void AddToSubset(int delta) { subset += delta; }
    // The same as AddToSubset.
    void AddToSubsetNumber(int delta) { subset += delta; }

    const std::string& GetFormName() const { return formName; }
    void SetFormName(const std::string& name) { formName = name; }

    const std::vector<std::string>& GetGroups() const { return groups; }
    std::vector<std::string>& GetGroups() { return groups; }

    const VECTOR2& GetLabelDirection() const { return labelDirection; }
    void SetLabelDirection(const VECTOR2& direction) { labelDirection = direction; }
    float GetLabelLength() const { return labelLength; }
    void SetLabelLength(float length) { labelLength = length; }
    void SetLabel(const VECTOR2& direction, float length)
    {
        labelDirection = direction;
        labelLength = length;
    }
    VECTOR2 GetLabelOffset() const { return labelDirection * labelLength; }

    // Adds "formName", "groups", "labelDirection" and "labelLength" (a tenth of the stored length).
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const;
    // Reads whichever of those members are present and of the right kind.
    void ImportJsonRapid(const zeq::json::Value& object);

    // The entry as one line of the subset log.
    wxString Describe() const;

private:
    std::int32_t subset = 0;
    std::string formName;
    std::vector<std::string> groups;
    VECTOR2 labelDirection;
    float labelLength = 0.0f;

    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & subset;
        ar & formName;
        ar & groups;
        ar & labelDirection;
        ar & labelLength;
    }
};

BOOST_CLASS_VERSION(PerformerSubsetData, 0)
BOOST_CLASS_TRACKING(PerformerSubsetData, boost::serialization::track_never)
