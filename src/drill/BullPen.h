// The holding area behind the field: rows of performers not yet placed, each row a line form named
// "BullPen n Set 1 Subset 0". The field manager owns the one bull pen.
#pragma once

#include <string>

#include "foundation/Json.h"

class BullPen
{
public:
    // Takes the performer off the row of that name.
    void RemovePerformersByName(const std::string& formName, const std::string& performerName);
    // Erases the rows that hold no performer, last to first.
    void RemoveEmptyRows();
    void LayoutRows();
    void RenameRows();
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator);
    void ImportJsonRapid(const zeq::json::Value& object);
};
