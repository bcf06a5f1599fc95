// The archive record of a form's polygon vertices (a vector of owned VECTOR2 pointers), shared by
// the arc and circle forms: the element count, the item version, then each point. A reader refuses
// more than kMaxFormVertices vertices.
#pragma once

#include <utility>
#include <vector>

#include <boost/serialization/split_free.hpp>
#include <boost/serialization/vector.hpp>

#include "drill/ArchivedPointerList.h"
#include "foundation/VECTOR2.h"

namespace zeq::archive
{
constexpr std::size_t kMaxFormVertices = 1000;

// Deletes the vertices and empties the list.
inline void ClearVertexList(std::vector<VECTOR2*>& list)
{
    for (VECTOR2* vertex : list)
        delete vertex;
    list.clear();
}

// Reads a vertex list record in place of the list's vertices, which are deleted once it is read.
template <class Archive>
void LoadVertexList(Archive& ar, std::vector<VECTOR2*>& list)
{
    std::vector<VECTOR2*> read;
    ar >> read;
    ClearVertexList(list);
    list = std::move(read);
}
} // namespace zeq::archive

ZEQ_ARCHIVE_OWNED_POINTERS(VECTOR2, zeq::archive::kMaxFormVertices, "Form vertex count out of range")
