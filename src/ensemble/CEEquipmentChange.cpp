/*
 * Converts the equipment event between the numeric id it holds and the table name that JSON
 * carries. Both directions ask the figure services, so the equipment table must be available
 * whenever an event is read or written as JSON.
 */
#include "platform/Archive.h"

#include "ensemble/CEEquipmentChange.h"

#include "foundation/FigureServices.h"

CEEquipmentChange::CEEquipmentChange(int equipment, float delay)
    : CountEvent(kEquipmentChange, delay, true), _equipment(equipment)
{
}

CountEvent& CEEquipmentChange::operator=(const CountEvent& rhs)
{
    return AssignSameKind(*this, rhs);
}

void CEEquipmentChange::LoadJson(const zeq::json::Value& object)
{
    const zeq::json::Value* inner = prv_FindMember(object);
    if (inner == nullptr)
        return;
    wxString name;
    // The id is looked up afresh in the current table: if entry 3 was written by name and that
    // name now has id 5, the event gets 5. When no text can be read, the old id stays.
    if (zeq::json::ReadText(*inner, "equipment", name))
        _equipment = GetFigureServices().GetEquipmentTextureId(name);
    prv_LoadBaseJson(*inner);
}

void CEEquipmentChange::EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    zeq::json::Value inner(rapidjson::kObjectType);
    prv_EmitBaseJson(inner, allocator, false);
    zeq::json::AddText(inner, "equipment", GetFigureServices().GetEquipmentTextureName(_equipment), allocator);
    prv_AddMember(object, inner, allocator);
}

CountEvent* CEEquipmentChange::Clone() const
{
    auto* copy = new CEEquipmentChange();
    *copy = *this;
    return copy;
}

wxString CEEquipmentChange::GetTypeName() const
{
    return wxS("equipmentChange");
}

BOOST_CLASS_EXPORT_IMPLEMENT(CEEquipmentChange)
