// The base of the props a prop performer carries: a single prop (Prop) or a combined prop of
// several (PropMulti). Its archive record holds no fields; a carrier writes its prop through a
// PropBase pointer, which names the kind by its export key.
#pragma once

#include <boost/serialization/access.hpp>
#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/Json.h"
#include "foundation/VECTOR3.h"

class wxDC;

class PropBase
{
public:
    // Kinds that GetKind reports.
    static constexpr int kSingle = 0;
    static constexpr int kMulti = 1;

    PropBase() = default;
    virtual ~PropBase() = default;

    // For a Prop one prop object, for a PropMulti the carrier's whole "props" array.
    virtual void ImportJsonRapid(const zeq::json::Value& value) = 0;
    // The footprint on a page: origin is the carrier's point on the page (100 pixels per field
    // unit, y downwards), carrierAngle its facing in degrees.
    virtual void Draw2D(wxDC& dc, bool plainColours, bool selected, float carrierAngle, VECTOR3 origin) = 0;
    // The prop in the field view, in the carrier's frame; selected props show their edges in the
    // outline colour at the line width.
    virtual void DrawGL(int renderMode, bool selected, const VECTOR3* outlineColour, float lineWidth) = 0;
    // Adds the member "props" to the carrier's object.
    virtual void EmitJsonRapid(zeq::json::Value& carrierObject, zeq::json::Allocator& allocator) const = 0;
    virtual int GetKind() const = 0;
    // The height a performer standing at the point stands at on the prop, 0 off it.
    virtual float GetStandHeight(const VECTOR3& point, const VECTOR3& carrierPosition, float carrierAngle) const = 0;
    virtual bool IsMulti() const = 0;
    virtual bool IsStandable() const = 0;
    virtual void SetStandable(bool standable) = 0;

    // A deep copy (the caller owns it), and taking over the values of a prop of the same kind (one
    // of another kind changes nothing). The undo history keeps and restores props through these.
    virtual PropBase* Clone() const = 0;
    virtual void Assign(const PropBase& other) = 0;

protected:
    PropBase(const PropBase&) = default;
    PropBase& operator=(const PropBase&) = default;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive&, const unsigned int)
    {
    }
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(PropBase)
BOOST_CLASS_VERSION(PropBase, 4)
BOOST_CLASS_TRACKING(PropBase, boost::serialization::track_never)
