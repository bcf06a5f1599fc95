// The base of the props a prop performer carries (a single prop or a group of them). Its archive
// record is written through a pointer that names the kind by its export key.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/Json.h"
#include "foundation/VECTOR3.h"

class wxDC;
class wxPoint;
#include "platform/ArchiveFwd.h"

namespace boost::archive
{
class text_oarchive;
} // namespace boost::archive

class PropBase
{
public:
    virtual ~PropBase() = default;

    // A group of props rather than a single one.
    virtual bool IsMulti() const;
    // A new copy of this prop (the caller owns it), and taking over another prop's values; the
    // undo actions of the props tool keep and restore props through these.
    virtual PropBase* Clone() const;
    virtual void Assign(const PropBase& other);

    // For a Prop one prop object, for a PropMulti the whole "props" array.
    virtual void ImportJsonRapid(const zeq::json::Value& value) = 0;
    // Adds the prop's members to the performer object.
    virtual void EmitJsonRapid(zeq::json::Value& performerObject, zeq::json::Allocator& allocator) const = 0;
    // The height at which a performer standing at the point stands on the prop; 0 or less off it.
    virtual float GetStandHeight(const VECTOR3& point, const VECTOR3& propPosition, float facingAngle) const = 0;

    // The prop drawn in the field view at the current matrix (turned about the axis, scaled), and
    // on a device context at the pixel point, turned by the angle.
    virtual void DrawGL(int renderMode, bool selected, const VECTOR3& axis, float scale);
    virtual void DrawDC(wxDC& dc, bool printing, bool selected, float angle, const wxPoint& point);

    // The kind's own record.
    virtual void SaveRecord(boost::archive::text_oarchive& ar) const = 0;
    virtual void LoadRecord(zeq::archive::IArchive& ar) = 0;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        SaveRecord(ar);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        LoadRecord(ar);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(PropBase)
