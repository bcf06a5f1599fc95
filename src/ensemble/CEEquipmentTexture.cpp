/*
 * Converts the event that dresses the equipment to and from JSON and makes copies of it. The kind
 * is an int in memory and a short text in JSON; the profile name is passed through as text.
 */
#include "platform/Archive.h"

#include "ensemble/CEEquipmentTexture.h"

CEEquipmentTexture::CEEquipmentTexture(const wxString& name, int eqType, float delay)
    : CountEvent(kEquipmentTexture, delay, true), _eqType(eqType), _name(name)
{
}

CountEvent& CEEquipmentTexture::operator=(const CountEvent& rhs)
{
    return AssignSameKind(*this, rhs);
}

void CEEquipmentTexture::LoadJson(const zeq::json::Value& object)
{
    const zeq::json::Value* inner = prv_FindMember(object);
    if (inner == nullptr)
        return;
    // Texts other than the two kinds keep the kind it had.
    std::string kind;
    // "drumset" gives 1 and "flag" gives 0. The comparison is exact, so "Flag" matches neither.
    if (zeq::json::ReadBytes(*inner, "eqType", kind))
    {
        if (kind == "flag")
            _eqType = kFlag;
        else if (kind == "drumset")
            _eqType = kDrumSet;
    }
    zeq::json::ReadText(*inner, "name", _name);
    prv_LoadBaseJson(*inner);
}

void CEEquipmentTexture::EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    zeq::json::Value inner(rapidjson::kObjectType);
    prv_EmitBaseJson(inner, allocator, false);
    // A kind other than 0 or 1, say 2, becomes an empty text; LoadJson matches that to neither
    // kind, so the reading event keeps its own. The literals also satisfy StringRef, which does
    // not copy.
    const char* kind = _eqType == kFlag ? "flag" : _eqType == kDrumSet ? "drumset" : "";
    inner.AddMember("eqType", rapidjson::StringRef(kind), allocator);
    zeq::json::AddText(inner, "name", _name, allocator);
    prv_AddMember(object, inner, allocator);
}

CountEvent* CEEquipmentTexture::Clone() const
{
    auto* copy = new CEEquipmentTexture();
    *copy = *this;
    return copy;
}

wxString CEEquipmentTexture::GetTypeName() const
{
    return wxS("equipmentTexture");
}

BOOST_CLASS_EXPORT_IMPLEMENT(CEEquipmentTexture)
