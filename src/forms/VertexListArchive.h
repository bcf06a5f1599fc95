// The archive record of a form's polygon vertices (a vector of owned VECTOR2 pointers), shared by
// the arc and circle forms: the element count, the item version, then each point. A reader refuses
// more than kMaxFormVertices vertices.
#pragma once

#include <vector>

#include <boost/serialization/split_free.hpp>
#include <boost/serialization/vector.hpp>

#include "drill/ArchivedPointerList.h"
#include "foundation/VECTOR2.h"

namespace zeq::archive
{
constexpr std::size_t kMaxFormVertices = 1000;
}

ZEQ_ARCHIVE_OWNED_POINTERS(VECTOR2, zeq::archive::kMaxFormVertices, "Form vertex count out of range")
