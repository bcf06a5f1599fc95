/*
 * Registers the base part with the archive library and copies its type number.
 */
#include "platform/Archive.h"

#include "foundation/BezierPart.h"

BOOST_CLASS_EXPORT_IMPLEMENT(BezierPart)

BezierPart::~BezierPart() = default;

BezierPart& BezierPart::operator=(const BezierPart& other)
{
    if (this != &other)
        type = other.type;
    return *this;
}
