// Objects the archive library made while reading pointers, until a reader takes them. For a damaged
// object id the library hands back whatever object it read earlier under that id: one of another
// class, a member of another object, a local, or one a reader already owns. A reader takes every
// pointer it gets through Claim and drops the pointer when Claim refuses it.
// When reading an object fails part-way, the archive frees that object unless a reader took it
// (see ValidatingIArchive::load_pointer); what a reader took is the reader's to free. Objects that
// no reader took are forgotten when their archive closes.
#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/access.hpp>

#include "platform/ArchiveKit.h"

class CreatedByArchive
{
public:
    // Notes an object the archive has just constructed as made (its most derived class), under the
    // class readers see it as.
    template <class Base>
    static void Add(const void* archive, const Base* object, const void* made)
    {
        prv_Add(archive, typeid(Base), object, made);
    }

    // True when the library made the object as a Base and no reader has taken it yet; it is then
    // the caller's. False for null and for anything else.
    template <class Base>
    static bool Claim(const Base* object)
    {
        return object != nullptr && prv_Claim(typeid(Base), object);
    }

    // Gives up an object made as made (the address the archive allocated) that no reader has
    // taken: true when it was such an object, which is then the caller's to free.
    static bool Release(const void* made);

    // Forgets every object the archive made that no reader took: their holders keep them.
    static void ForgetObjectsOf(const void* archive);

    // Reads one pointer and takes the object: null, or an object the archive made for it as a Base.
    // Anything else is refused with an archive error.
    template <class Base, class Archive>
    static std::unique_ptr<Base> ReadOwned(Archive& ar)
    {
        Base* object = nullptr;
        ar >> object;
        if (object != nullptr && !Claim(object))
            throw boost::archive::archive_exception(boost::archive::archive_exception::pointer_conflict,
                                                    "CreatedByArchive::ReadOwned");
        return std::unique_ptr<Base>(object);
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
    static void prv_Add(const void* archive, std::type_index type, const void* object, const void* made);
    static bool prv_Claim(std::type_index type, const void* object);
};

// Makes the archive library note every Cls it constructs for a pointer as a Base. Place it after
// the class, outside any namespace.
#define ZEQ_ARCHIVE_CREATED_AS(Cls, Base)                                                              \
    template <class Archive>                                                                            \
    inline void load_construct_data(Archive& ar, Cls* object, const unsigned int)                      \
    {                                                                                                   \
        ::boost::serialization::access::construct(object);                                              \
        ::CreatedByArchive::Add<Base>(&ar, static_cast<const Base*>(object), object);                   \
    }
