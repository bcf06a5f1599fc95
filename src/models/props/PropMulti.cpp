#include "platform/Archive.h"

#include "models/props/PropMulti.h"

#include "platform/NotBuiltYet.h"

BOOST_CLASS_EXPORT_IMPLEMENT(PropMulti)

PropMulti::PropMulti() = default;

PropMulti::~PropMulti() = default;

void PropMulti::ImportJsonRapid(const zeq::json::Value&)
{
    NOT_BUILT_YET_VOID("PropMulti::ImportJsonRapid");
}

void PropMulti::EmitJsonRapid(zeq::json::Value&, zeq::json::Allocator&) const
{
    NOT_BUILT_YET_VOID("PropMulti::EmitJsonRapid");
}

float PropMulti::GetStandHeight(const VECTOR3&, const VECTOR3&, float) const
{
    NOT_BUILT_YET("PropMulti::GetStandHeight");
}

void PropMulti::SaveRecord(boost::archive::text_oarchive&) const
{
    NOT_BUILT_YET_VOID("PropMulti::SaveRecord");
}

void PropMulti::LoadRecord(zeq::archive::IArchive&)
{
    NOT_BUILT_YET_VOID("PropMulti::LoadRecord");
}
