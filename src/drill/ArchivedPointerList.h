// Bodies of the archive records of vectors of owned object pointers: the element count, the item
// version, then each pointer's record. Readers cap the count and delete what they had read when
// the record turns out to be damaged. The vector's own class record around the body is written
// and read by the archive library.
#pragma once

#include <cstddef>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/split_free.hpp>

#include "platform/ArchiveKit.h"
#include "platform/CreatedByArchive.h"

namespace zeq::archive
{
template <class Archive, class T>
void SaveOwnedPointers(Archive& ar, const std::vector<T*>& list)
{
    WriteCollectionHeader(ar, list.size());
    for (const T* element : list)
        ar << element;
}

// The list must be empty; on failure it stays empty and the error is passed on.
template <class Archive, class T>
void LoadOwnedPointers(Archive& ar, std::vector<T*>& list, std::size_t maxCount, const char* what)
{
    const Refusal refusal = Refusal::ArchiveError(boost::archive::archive_exception::other_exception, what);
    const std::size_t count = ReadCollectionHeader(ar, maxCount, refusal);
    try
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            T* element = nullptr;
            ar >> element;
            // A damaged object id can name an object that is not a fresh element of this list.
            if (!CreatedByArchive::Claim(element))
                refusal.Throw();
            list.push_back(element);
        }
    }
    catch (...)
    {
        for (T* element : list)
            delete element;
        list.clear();
        throw;
    }
}
} // namespace zeq::archive

// Outside any namespace: the archive record of std::vector<Element*> is that of owned pointers, read
// with at most maxCount elements; a damaged record throws an archive error with the text what.
#define ZEQ_ARCHIVE_OWNED_POINTERS(Element, maxCount, what)                                            \
    namespace boost::serialization                                                                      \
    {                                                                                                   \
    template <class Archive>                                                                            \
    void save(Archive& ar, const std::vector<Element*>& list, const unsigned int)                       \
    {                                                                                                   \
        ::zeq::archive::SaveOwnedPointers(ar, list);                                                    \
    }                                                                                                   \
    template <class Archive>                                                                            \
    void load(Archive& ar, std::vector<Element*>& list, const unsigned int)                             \
    {                                                                                                   \
        ::zeq::archive::LoadOwnedPointers(ar, list, static_cast<std::size_t>(maxCount), what);          \
    }                                                                                                   \
    template <class Archive>                                                                            \
    void serialize(Archive& ar, std::vector<Element*>& list, const unsigned int version)                \
    {                                                                                                   \
        split_free(ar, list, version);                                                                  \
    }                                                                                                   \
    }
