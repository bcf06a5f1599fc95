#include "platform/Archive.h"

#include "models/props/Prop.h"

#include "platform/NotBuiltYet.h"

BOOST_CLASS_EXPORT_IMPLEMENT(Prop)

Prop::Prop() = default;

Prop::~Prop() = default;

void Prop::ImportJsonRapid(const zeq::json::Value&)
{
    NOT_BUILT_YET_VOID("Prop::ImportJsonRapid");
}

void Prop::EmitJsonRapid(zeq::json::Value&, zeq::json::Allocator&) const
{
    NOT_BUILT_YET_VOID("Prop::EmitJsonRapid");
}

float Prop::GetStandHeight(const VECTOR3&, const VECTOR3&, float) const
{
    NOT_BUILT_YET("Prop::GetStandHeight");
}

void Prop::SaveRecord(boost::archive::text_oarchive&) const
{
    NOT_BUILT_YET_VOID("Prop::SaveRecord");
}

void Prop::LoadRecord(zeq::archive::IArchive&)
{
    NOT_BUILT_YET_VOID("Prop::LoadRecord");
}
