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

namespace boost::serialization
{
template <class Archive>
void save(Archive& ar, const std::vector<VECTOR2*>& list, const unsigned int)
{
    zeq::archive::SaveOwnedPointers(ar, list);
}

template <class Archive>
void load(Archive& ar, std::vector<VECTOR2*>& list, const unsigned int)
{
    zeq::archive::LoadOwnedPointers(ar, list, zeq::archive::kMaxFormVertices, "Form vertex count out of range");
}

template <class Archive>
void serialize(Archive& ar, std::vector<VECTOR2*>& list, const unsigned int version)
{
    split_free(ar, list, version);
}
} // namespace boost::serialization
