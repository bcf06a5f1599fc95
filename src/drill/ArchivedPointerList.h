// Bodies of the archive records of vectors of owned object pointers: the element count, the item
// version, then each pointer's record. Readers cap the count and delete what they had read when
// the record turns out to be damaged. The vector's own class record around the body is written
// and read by the archive library.
#pragma once

#include <cstddef>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>

#include "platform/CreatedByArchive.h"

namespace zeq::archive
{
template <class Archive, class T>
void SaveOwnedPointers(Archive& ar, const std::vector<T*>& list)
{
    const boost::serialization::collection_size_type count(list.size());
    const boost::serialization::item_version_type itemVersion(0);
    ar << count << itemVersion;
    for (const T* element : list)
        ar << element;
}

// The list must be empty; on failure it stays empty and the error is passed on.
template <class Archive, class T>
void LoadOwnedPointers(Archive& ar, std::vector<T*>& list, std::size_t maxCount, const char* what)
{
    boost::serialization::collection_size_type count(0);
    ar >> count;
    boost::serialization::item_version_type itemVersion(0);
    if (ar.get_library_version() > boost::serialization::library_version_type(3))
        ar >> itemVersion;
    if (static_cast<std::size_t>(count) > maxCount)
        throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception, what);
    try
    {
        for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        {
            T* element = nullptr;
            ar >> element;
            // A damaged object id can name an object that is not a fresh element of this list.
            if (!CreatedByArchive::Claim(element))
                throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception, what);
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
