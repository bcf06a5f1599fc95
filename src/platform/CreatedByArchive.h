// Objects the archive library made while reading pointers, until a reader takes them. For a damaged
// object id the library hands back whatever object it read earlier under that id: one of another
// class, a member of another object, a local, or one a reader already owns. A reader takes every
// pointer it gets through Claim and drops the pointer when Claim refuses it.
#pragma once

#include <cstddef>
#include <typeindex>
#include <typeinfo>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/access.hpp>

#include "platform/ArchiveKit.h"

class CreatedByArchive
{
public:
    // Notes an object the archive library has just constructed, under the class readers see it as.
    template <class Base>
    static void Add(const Base* object)
    {
        prv_Add(typeid(Base), object);
    }

    // True when the library made the object as a Base and no reader has taken it yet; it is then
    // the caller's. False for null and for anything else.
    template <class Base>
    static bool Claim(const Base* object)
    {
        return object != nullptr && prv_Claim(typeid(Base), object);
    }

    // Reads pointers laid out as the archive library lays out a list or vector of them (the element
    // count, the item version, then each pointer), appending each as it is read, so that what was
    // read is in the list when a later one fails. A count above maxCount is refused before any
    // element is read. The pointers are not checked: pass each through Claim.
    template <class Archive, class Container>
    static void ReadPointers(Archive& ar, Container& list, std::size_t maxCount)
    {
        const std::size_t count = zeq::archive::ReadCollectionHeader(
            ar, maxCount,
            zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::array_size_too_short));
        for (std::size_t i = 0; i < count; ++i)
        {
            typename Container::value_type element = nullptr;
            ar >> element;
            list.push_back(element);
        }
    }

private:
    static void prv_Add(std::type_index type, const void* object);
    static bool prv_Claim(std::type_index type, const void* object);
};

// Makes the archive library note every Cls it constructs for a pointer as a Base. Place it after
// the class, outside any namespace.
#define ZEQ_ARCHIVE_CREATED_AS(Cls, Base)                                                              \
    template <class Archive>                                                                            \
    inline void load_construct_data(Archive&, Cls* object, const unsigned int)                         \
    {                                                                                                   \
        ::boost::serialization::access::construct(object);                                              \
        ::CreatedByArchive::Add<Base>(static_cast<const Base*>(object));                                \
    }
