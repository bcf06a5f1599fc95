#include "drill/BullPen.h"

#include "platform/NotBuiltYet.h"

void BullPen::RemovePerformersByName(const std::string&, const std::string&)
{
    NOT_BUILT_YET_VOID("BullPen::RemovePerformersByName");
}

void BullPen::RemoveEmptyRows()
{
    NOT_BUILT_YET_VOID("BullPen::RemoveEmptyRows");
}

void BullPen::LayoutRows()
{
    NOT_BUILT_YET_VOID("BullPen::LayoutRows");
}

void BullPen::RenameRows()
{
    NOT_BUILT_YET_VOID("BullPen::RenameRows");
}

void BullPen::EmitJsonRapid(zeq::json::Value&, zeq::json::Allocator&)
{
    NOT_BUILT_YET_VOID("BullPen::EmitJsonRapid");
}

void BullPen::ImportJsonRapid(const zeq::json::Value&)
{
    NOT_BUILT_YET_VOID("BullPen::ImportJsonRapid");
}
