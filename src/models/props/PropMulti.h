// A combined prop: several single props carried as one by one prop performer. Each part keeps its
// own values; its angle and offset place it in the carrier's frame. Its JSON form is the carrier's
// "props" array with one object per part; its archive record (class version 0) holds the parts as
// Prop pointers.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <vector>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/split_member.hpp>
#include <wx/string.h>

#include "models/props/PropBase.h"
#include "platform/ArchiveFwd.h"
#include "platform/CreatedByArchive.h"

class Prop;
class wxZipOutputStream;

class PropMulti : public PropBase
{
public:
    // A stored combined prop holds at most this many parts.
    static constexpr std::size_t kMaxParts = 10000;

    PropMulti();
    PropMulti(const PropMulti& other);
    PropMulti& operator=(const PropMulti& other);
    ~PropMulti() override;

    // ---- PropBase
    // Appends a part for every object of the array.
    void ImportJsonRapid(const zeq::json::Value& value) override;
    void Draw2D(wxDC& dc, bool plainColours, bool selected, float carrierAngle, VECTOR3 origin) override;
    void DrawGL(int renderMode, bool selected, const VECTOR3* outlineColour, float lineWidth) override;
    void EmitJsonRapid(zeq::json::Value& carrierObject, zeq::json::Allocator& allocator) const override;
    int GetKind() const override { return kMulti; }
    float GetStandHeight(const VECTOR3& point, const VECTOR3& carrierPosition, float carrierAngle) const override;
    bool IsMulti() const override { return true; }
    // The first part's flag; false without parts.
    bool IsStandable() const override;
    void SetStandable(bool on) override;
    PropBase* Clone() const override;
    void Assign(const PropBase& other) override;

    // Replaces the parts with copies of the other's.
    void AssignFrom(const PropMulti& other);
    void Clear();
    // Takes the part, with that angle and offset, as the last one.
    void AddPart(Prop* part, float angle, const VECTOR3& offset);
    // Deletes the part; nothing for an index out of range.
    void RemovePart(std::size_t index);
    // Null for an index out of range.
    Prop* GetPart(std::size_t index) const;
    std::size_t GetNumParts() const { return parts.size(); }
    // Each part's images into the zip (Prop::AddTexturesToZip); the number of parts.
    std::size_t AddTexturesToZip(wxZipOutputStream& zip, std::set<wxString>& written,
                                 std::map<wxString, wxString>& entryOfPath) const;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        prv_Save(ar);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        prv_Load(ar);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
    void prv_Save(boost::archive::text_oarchive& ar) const;
    void prv_Load(zeq::archive::IArchive& ar);

    // Every part is a Prop, owned.
    std::vector<PropBase*> parts;
};

BOOST_CLASS_VERSION(PropMulti, 0)
BOOST_CLASS_TRACKING(PropMulti, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(PropMulti, "PropMulti")
ZEQ_ARCHIVE_CREATED_AS(PropMulti, PropBase)
