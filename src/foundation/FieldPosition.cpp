/*
 * Places new positions on the ground (z = 0) and leaves the JSON form to the vector.
 */
#include "platform/Archive.h"

#include "foundation/FieldPosition.h"

FieldPosition::FieldPosition() = default;

FieldPosition::FieldPosition(float x, float y) : position(x, y, 0.0f) {}

FieldPosition::~FieldPosition() = default;

void FieldPosition::EmitJsonRapid(zeq::json::Value& value, zeq::json::Allocator& allocator) const
{
    position.EmitJsonRapid(value, allocator, true);
}

void FieldPosition::ImportJsonRapid(const zeq::json::Value& value)
{
    position.ImportJsonRapid(value);
}

// Needs the archive header included above, because Boost registers the class for the archive types
// it knows here.
BOOST_CLASS_EXPORT_IMPLEMENT(FieldPosition)
