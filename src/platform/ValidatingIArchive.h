// The input archive every reader of the program takes: the library's text input archive (same
// tokens, same text codec; the header is read by Archive.cpp) with every value checked before it
// is used, allocated for or indexed with. A damaged file gives boost::archive::archive_exception,
// never a crash and never an allocation beyond what the input can hold:
// - a class id is the null tag, a class already known, or the next new one (of a class not known
//   yet); an object id names an object already read, of the class expected there, or is the next
//   new one; a tracking level is 0 or 1; a class version is not above the class's own;
// - a collection count, a string length and a class-name length fit in what remains of the input
//   (an element takes at least one token; a class name fits the library's key size).
// The library keeps its tables of class and object ids out of reach, so the bookkeeping of its
// basic_iarchive (load_object, load_pointer, reset_object_address) is kept here, as its licence
// allows, with the checks added. The library calls these through the archive's own type, so the
// members below stand in for the base class's.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/basic_archive.hpp>
#include <boost/archive/detail/basic_iserializer.hpp>
#include <boost/archive/detail/basic_pointer_iserializer.hpp>
#include <boost/archive/detail/register_archive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/extended_type_info.hpp>
#include <boost/serialization/singleton.hpp>
#include <boost/serialization/state_saver.hpp>
#include <boost/serialization/type_info_implementation.hpp>

// The library's text input archive registers itself for every exported class, which would make
// each class's pointer reader for it as well; only the base it derives from is wanted here.
#pragma push_macro("BOOST_SERIALIZATION_REGISTER_ARCHIVE")
#undef BOOST_SERIALIZATION_REGISTER_ARCHIVE
#define BOOST_SERIALIZATION_REGISTER_ARCHIVE(Archive)
#include <boost/archive/text_iarchive.hpp>
#pragma pop_macro("BOOST_SERIALIZATION_REGISTER_ARCHIVE")

#include "platform/ArchiveFwd.h"

namespace zeq::archive
{
class ValidatingIArchive : public boost::archive::text_iarchive_impl<ValidatingIArchive>
{
    using Base = boost::archive::text_iarchive_impl<ValidatingIArchive>;

public:
    using BasicSerializer = boost::archive::detail::basic_iserializer;
    using PointerSerializer = boost::archive::detail::basic_pointer_iserializer;
    using Finder = const PointerSerializer* (*)(const boost::serialization::extended_type_info&);

    // Reads from in; the header is read unless flags hold boost::archive::no_header.
    explicit ValidatingIArchive(std::istream& in, unsigned int flags = 0);
    ~ValidatingIArchive() override;

    // Throws unless count elements of at least one token each fit in what remains of the input.
    // For counts that readers read themselves before making that many elements.
    void CheckCountFitsInput(std::uint64_t count, const char* what);

    // The id bookkeeping the library reaches through the archive's type.
    void register_basic_serializer(const BasicSerializer& serializer);
    void load_object(void* object, const BasicSerializer& serializer);
    const PointerSerializer* load_pointer(void*& object, const PointerSerializer* expected, Finder finder);
    void reset_object_address(const void* newAddress, const void* oldAddress);
    void delete_created_pointers();

protected:
    // Reads with the library's own bookkeeping and token readers and no checks, as its text
    // archive does: only for measuring what the checks cost.
    enum class Unchecked
    {
        kLibraryBookkeeping
    };
    ValidatingIArchive(std::istream& in, unsigned int flags, Unchecked);

    friend class boost::archive::detail::interface_iarchive<ValidatingIArchive>;
    friend class boost::archive::detail::common_iarchive<ValidatingIArchive>;
    friend class boost::archive::basic_text_iarchive<ValidatingIArchive>;
    friend class boost::archive::text_iarchive_impl<ValidatingIArchive>;
    friend class boost::archive::load_access;

    using Base::load;
    void load(std::string& text);
    void load(boost::serialization::collection_size_type& count);
    void load(boost::archive::tracking_type& tracking);

    template <class T>
    void load_override(T& value)
    {
        Base::load_override(value);
    }
    // A pointer: load_pointer learns the class the reader reads it as, which the library does not
    // pass on when that class is abstract.
    template <class T>
    void load_override(T*& pointer)
    {
        const boost::serialization::state_saver<const boost::serialization::extended_type_info*> restore(
            expectedType);
        expectedType = &boost::serialization::singleton<typename boost::serialization::type_info_implementation<
            std::remove_const_t<T>>::type>::get_const_instance();
        Base::load_override(pointer);
    }
    void load_override(boost::archive::class_name_type& name);

private:
    struct ClassEntry
    {
        const BasicSerializer* serializer;
        const PointerSerializer* pointerSerializer;
        unsigned int fileVersion;
        bool tracking;
        bool initialized;
    };
    struct ObjectEntry
    {
        void* address;
        bool loadedAsPointer;
        int classId;
    };
    // Orders serializers by the type they serialize, as the library does.
    struct SerializerOrder
    {
        bool operator()(const BasicSerializer* a, const BasicSerializer* b) const { return *a < *b; }
    };
    // The objects that a reset of an object's address moves along with it.
    struct MoveableObjects
    {
        std::size_t start = 0;
        std::size_t end = 0;
        std::size_t recent = 0;
        bool isPointer = false;
    };
    // An object whose pointer is being read: its data comes without a preamble.
    struct PendingObject
    {
        void* object = nullptr;
        const BasicSerializer* serializer = nullptr;
        unsigned int version = 0;
    };

    // The class id of objects whose reading failed: no id names them any more.
    static constexpr int kDiscardedClass = -1;

    int prv_Register(const BasicSerializer& serializer);
    // When reading the object of a pointer failed: frees it and forgets the ids from firstId on.
    void prv_DiscardHalfRead(void*& object, const BasicSerializer& serializer, std::size_t firstId);
    void prv_LoadPreamble(ClassEntry& entry);
    // True when the object, of the serializer's class, is one of the class the reader reads the
    // pointer as (that class or one derived from it); always when that class is not known.
    static bool prv_IsExpected(const PointerSerializer& serializer,
                               const boost::serialization::extended_type_info* expectedClass, const void* object);
    // Reads an object id where an object of classId is expected. True when it names an object
    // already read (whose address goes to object); false when it is the next new one.
    bool prv_Track(int classId, void*& object);
    // Bytes left in the input; the largest value when the stream cannot tell.
    std::uint64_t prv_Remaining();
    // True when at least that many bytes are left (always when the stream cannot tell).
    bool prv_Holds(std::uint64_t bytes);
    [[noreturn]] static void prv_Throw(boost::archive::archive_exception::exception_code code, const std::string& what);

    bool checked = true;
    std::int64_t inputEnd = -1;
    std::map<const BasicSerializer*, int, SerializerOrder> classIds;
    std::vector<ClassEntry> classes;
    std::vector<ObjectEntry> objects;
    MoveableObjects moveable;
    PendingObject pending;
    // The class of the pointer being read, as the reader declares it.
    const boost::serialization::extended_type_info* expectedType = nullptr;
};
} // namespace zeq::archive

BOOST_SERIALIZATION_REGISTER_ARCHIVE(zeq::archive::ValidatingIArchive)
