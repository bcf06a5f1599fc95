/*
 * Builds, compares, copies and converts the event that names a uniform. The name is held as a
 * narrow string and written to JSON as bytes without further conversion.
 */
#include "platform/Archive.h"

#include "ensemble/CEUniformChange.h"

CEUniformChange::CEUniformChange(const std::string& uniform, float delay)
    : CountEvent(kUniformChange, delay, true), _uniform(uniform)
{
}

CountEvent& CEUniformChange::operator=(const CountEvent& rhs)
{
    return AssignSameKind(*this, rhs);
}

bool CEUniformChange::operator==(const CEUniformChange& rhs) const
{
    // The names are compared byte by byte, so a difference in case makes two events unequal.
    return _uniform == rhs._uniform && CountEvent::operator==(static_cast<const CountEvent&>(rhs));
}

void CEUniformChange::LoadJson(const zeq::json::Value& object)
{
    const zeq::json::Value* inner = prv_FindMember(object);
    if (inner == nullptr)
        return;
    std::string uniform;
    // The name is widened and narrowed again before it is stored, so the event holds what ToNarrow
    // yields, not the raw JSON bytes. The constructor stores its argument without this step.
    if (zeq::json::ReadBytes(*inner, "uniform", uniform))
        _uniform = zeq::codec::ToNarrow(zeq::codec::FromNarrow(uniform));
    prv_LoadBaseJson(*inner);
}

void CEUniformChange::EmitJson(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    zeq::json::Value inner(rapidjson::kObjectType);
    prv_EmitBaseJson(inner, allocator, false);
    zeq::json::AddBytes(inner, "uniform", _uniform, allocator);
    prv_AddMember(object, inner, allocator);
}

CountEvent* CEUniformChange::Clone() const
{
    auto* copy = new CEUniformChange();
    *copy = *this;
    return copy;
}

wxString CEUniformChange::GetTypeName() const
{
    return wxS("uniformChange");
}

BOOST_CLASS_EXPORT_IMPLEMENT(CEUniformChange)
