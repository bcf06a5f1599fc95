#include "platform/ValidatingIArchive.h"

#include <limits>
#include <vector>

#include <boost/archive/detail/archive_serializer_map.hpp>
#include <boost/serialization/extended_type_info.hpp>
#include <boost/serialization/state_saver.hpp>
#include <boost/serialization/void_cast.hpp>

#include "platform/CreatedByArchive.h"

// The library's text input archive, made for this archive type.
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_text_iarchive.ipp>
#include <boost/archive/impl/text_iarchive_impl.ipp>

namespace boost::archive
{
template class detail::archive_serializer_map<zeq::archive::ValidatingIArchive>;
template class basic_text_iarchive<zeq::archive::ValidatingIArchive>;
template class text_iarchive_impl<zeq::archive::ValidatingIArchive>;
} // namespace boost::archive

namespace zeq::archive
{
using boost::archive::archive_exception;
using boost::serialization::state_saver;

namespace validating_archive
{
// The object whose pointer is being read on this thread, until its data is asked for: it has been
// constructed then. Nested reads keep and restore the one around them.
struct Construction
{
    const void* object = nullptr;
    bool* done = nullptr;
};
thread_local Construction construction;

// The objects whose pointers are being read on this thread, innermost last, each with whether an
// id named it while it was read (then a reader may hold it).
struct Reading
{
    const void* archive;
    std::size_t id;
    bool named;
};
thread_local std::vector<Reading> readings;

class ReadingGuard
{
public:
    ReadingGuard(const void* archive, std::size_t id) { readings.push_back({archive, id, false}); }
    ~ReadingGuard() { readings.pop_back(); }
    ReadingGuard(const ReadingGuard&) = delete;
    ReadingGuard& operator=(const ReadingGuard&) = delete;
    // Only while no read inside this one is going on.
    bool Named() const { return readings.back().named; }
};

void NoteNamed(const void* archive, std::size_t id)
{
    for (Reading& reading : readings)
        if (reading.archive == archive && reading.id == id)
            reading.named = true;
}

const char* ClassName(const boost::serialization::extended_type_info& type)
{
    return type.get_key() != nullptr ? type.get_key() : type.get_debug_info();
}
} // namespace validating_archive

namespace
{
// Where the stream's data ends, or -1 when it cannot seek.
std::int64_t EndOf(std::istream& in)
{
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr)
        return -1;
    const std::streampos here = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (here == std::streampos(-1))
        return -1;
    const std::streampos end = buffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    buffer->pubseekpos(here, std::ios_base::in);
    return end == std::streampos(-1) ? -1 : static_cast<std::int64_t>(end);
}

// Strings longer than this are read a piece at a time when the stream cannot tell its length,
// so that what is allocated never runs far ahead of what was read.
constexpr std::size_t kStringPiece = 1 << 16;
// Counts from a stream that cannot tell its length are held to this.
constexpr std::uint64_t kCountWithoutLength = 1 << 20;
} // namespace

ValidatingIArchive::ValidatingIArchive(std::istream& in, unsigned int flags)
    : Base(in, flags)
    , inputEnd(EndOf(in))
{
    if ((flags & boost::archive::no_header) == 0)
        init();
}

ValidatingIArchive::ValidatingIArchive(std::istream& in, unsigned int flags, Unchecked)
    : Base(in, flags)
    , checked(false)
{
    if ((flags & boost::archive::no_header) == 0)
        init();
}

ValidatingIArchive::~ValidatingIArchive()
{
    // What no reader took belongs to whoever holds it now.
    CreatedByArchive::ForgetObjectsOf(this);
}

void ValidatingIArchive::prv_Throw(archive_exception::exception_code code, const std::string& what)
{
    throw archive_exception(code, what.c_str());
}

std::uint64_t ValidatingIArchive::prv_Remaining()
{
    if (inputEnd < 0)
        return std::numeric_limits<std::uint64_t>::max();
    const std::streampos here = is.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    if (here == std::streampos(-1))
        return std::numeric_limits<std::uint64_t>::max();
    const auto position = static_cast<std::int64_t>(here);
    return position < inputEnd ? static_cast<std::uint64_t>(inputEnd - position) : 0;
}

bool ValidatingIArchive::prv_Holds(std::uint64_t bytes)
{
    // What the stream has read ahead answers most questions without asking it for its position,
    // which for a file is a system call.
    const std::streamsize buffered = is.rdbuf()->in_avail();
    if (buffered > 0 && static_cast<std::uint64_t>(buffered) >= bytes)
        return true;
    return prv_Remaining() >= bytes;
}

void ValidatingIArchive::CheckCountFitsInput(std::uint64_t count, const char* what)
{
    if (!checked || count == 0)
        return;
    // n tokens take at least 2n - 1 characters: each one and a separator between them.
    const bool fits = inputEnd < 0 ? count <= kCountWithoutLength
                                   : count <= std::numeric_limits<std::uint64_t>::max() / 2 && prv_Holds(2 * count - 1);
    if (!fits)
        prv_Throw(archive_exception::input_stream_error,
                  std::string(what) + " " + std::to_string(count) + " beyond the input");
}

// ---- Tokens ----

void ValidatingIArchive::load(std::string& text)
{
    if (!checked)
    {
        Base::load(text);
        return;
    }
    std::size_t size = 0;
    Base::load(size);
    // The length is followed by one separator, then the bytes.
    if (size > 0 && (size == std::numeric_limits<std::size_t>::max() || !prv_Holds(std::uint64_t(size) + 1)))
        prv_Throw(archive_exception::input_stream_error, "string length " + std::to_string(size) + " beyond the input");
    is.get();
    text.clear();
    if (size == 0)
        return;
    if (inputEnd < 0)
    {
        for (std::size_t done = 0; done < size && is;)
        {
            const std::size_t piece = std::min(kStringPiece, size - done);
            text.resize(done + piece);
            is.read(&text[done], static_cast<std::streamsize>(piece));
            done += piece;
        }
    }
    else
    {
        text.resize(size);
        is.read(&text[0], static_cast<std::streamsize>(size));
    }
    if (is.fail())
        prv_Throw(archive_exception::input_stream_error, "string cut short");
}

void ValidatingIArchive::load(boost::serialization::collection_size_type& count)
{
    Base::load(count);
    CheckCountFitsInput(static_cast<std::size_t>(count), "collection count");
}

void ValidatingIArchive::load(boost::archive::tracking_type& tracking)
{
    if (!checked)
    {
        Base::load(tracking);
        return;
    }
    int level = 0;
    Base::load(level);
    if (level != 0 && level != 1)
        prv_Throw(archive_exception::input_stream_error, "tracking level " + std::to_string(level));
    tracking = boost::archive::tracking_type(level == 1);
}

void ValidatingIArchive::load_override(boost::archive::class_name_type& name)
{
    if (!checked)
    {
        Base::load_override(name);
        return;
    }
    std::size_t size = 0;
    Base::load(size);
    if (size > BOOST_SERIALIZATION_MAX_KEY_SIZE - 1)
        throw archive_exception(archive_exception::invalid_class_name);
    if (size > 0 && !prv_Holds(size + 1))
        prv_Throw(archive_exception::input_stream_error, "class name cut short");
    is.get();
    is.read(name.t, static_cast<std::streamsize>(size));
    if (is.fail())
        prv_Throw(archive_exception::input_stream_error, "class name cut short");
    name.t[size] = '\0';
}

// ---- Class and object ids ----

int ValidatingIArchive::prv_Register(const BasicSerializer& serializer)
{
    const auto [entry, added] = classIds.emplace(&serializer, static_cast<int>(classes.size()));
    if (added)
        classes.push_back({&serializer, nullptr, 0, false, false});
    classes[static_cast<std::size_t>(entry->second)].pointerSerializer = serializer.get_bpis_ptr();
    return entry->second;
}

void ValidatingIArchive::register_basic_serializer(const BasicSerializer& serializer)
{
    if (!checked)
        Base::register_basic_serializer(serializer);
    else
        prv_Register(serializer);
}

void ValidatingIArchive::prv_LoadPreamble(ClassEntry& entry)
{
    if (entry.initialized)
        return;
    if (entry.serializer->class_info())
    {
        boost::archive::class_id_optional_type unused(boost::archive::class_id_type(0));
        *this >> unused;
        boost::archive::tracking_type tracking;
        *this >> tracking;
        boost::archive::version_type version;
        *this >> version;
        if (version > entry.serializer->version())
            throw archive_exception(archive_exception::unsupported_class_version,
                                    entry.serializer->get_debug_info());
        entry.tracking = tracking;
        entry.fileVersion = version;
    }
    else
    {
        entry.tracking = entry.serializer->tracking(get_flags());
        entry.fileVersion = entry.serializer->version();
    }
    entry.initialized = true;
}

bool ValidatingIArchive::prv_Track(int classId, void*& object)
{
    boost::archive::object_id_type id;
    *this >> id;
    const std::size_t index = id;
    if (index == objects.size())
        return false;
    if (index > objects.size())
        prv_Throw(archive_exception::pointer_conflict, "object id " + std::to_string(index) + " not read yet");
    if (objects[index].classId != classId)
        prv_Throw(archive_exception::pointer_conflict,
                  "object id " + std::to_string(index) + " names an object of another class");
    object = objects[index].address;
    validating_archive::NoteNamed(this, index);
    return true;
}

void ValidatingIArchive::load_object(void* object, const BasicSerializer& serializer)
{
    if (!checked)
    {
        Base::load_object(object, serializer);
        return;
    }
    moveable.isPointer = false;
    const state_saver<bool> restorePointer(moveable.isPointer);
    // The object being read through a pointer has been constructed once its data is asked for.
    if (object == validating_archive::construction.object && validating_archive::construction.done != nullptr)
        *validating_archive::construction.done = true;
    // The data of an object being read through a pointer: its preamble has been read.
    if (object == pending.object && &serializer == pending.serializer)
    {
        serializer.load_object_data(*this, object, pending.version);
        return;
    }
    const int classId = prv_Register(serializer);
    ClassEntry& entry = classes[static_cast<std::size_t>(classId)];
    prv_LoadPreamble(entry);
    const bool tracking = entry.tracking;
    const unsigned int version = entry.fileVersion;

    const state_saver<std::size_t> restoreStart(moveable.start);
    const std::size_t thisId = objects.size();
    moveable.start = thisId;
    if (tracking)
    {
        void* earlier = nullptr;
        if (prv_Track(classId, earlier))
            return; // read before: nothing follows
        objects.push_back({object, false, classId});
        moveable.end = objects.size();
    }
    serializer.load_object_data(*this, object, version);
    moveable.recent = thisId;
}

const ValidatingIArchive::PointerSerializer* ValidatingIArchive::load_pointer(void*& object,
                                                                              const PointerSerializer* expected,
                                                                              Finder finder)
{
    if (!checked)
        return Base::load_pointer(object, expected, finder);
    moveable.isPointer = true;
    const state_saver<bool> restorePointer(moveable.isPointer);

    boost::archive::class_id_type id;
    *this >> id;
    if (id == BOOST_SERIALIZATION_NULL_POINTER_TAG)
    {
        object = nullptr;
        return expected;
    }
    const int classId = id;
    const int known = static_cast<int>(classes.size());
    if (classId < 0 || classId > known)
        prv_Throw(archive_exception::unregistered_class,
                  "class id " + std::to_string(classId) + " where " + std::to_string(known) + " are known");
    const PointerSerializer* serializer = expected;
    if (classId == known)
    {
        // A class not seen before: a polymorphic one is named.
        if (serializer == nullptr || serializer->get_basic_serializer().is_polymorphic())
        {
            char key[BOOST_SERIALIZATION_MAX_KEY_SIZE];
            boost::archive::class_name_type name(key);
            *this >> name;
            const boost::serialization::extended_type_info* type =
                key[0] != '\0' ? boost::serialization::extended_type_info::find(key) : nullptr;
            serializer = type != nullptr ? finder(*type) : nullptr;
            if (serializer == nullptr)
                prv_Throw(archive_exception::unregistered_class, key);
        }
        if (classIds.count(&serializer->get_basic_serializer()) != 0)
            prv_Throw(archive_exception::unregistered_class, "a new class id for a known class");
        prv_Register(serializer->get_basic_serializer());
        classes[static_cast<std::size_t>(classId)].pointerSerializer = serializer;
    }
    ClassEntry& entry = classes[static_cast<std::size_t>(classId)];
    serializer = entry.pointerSerializer;
    if (serializer == nullptr)
        prv_Throw(archive_exception::unregistered_class, "class id " + std::to_string(classId) + " is not read by pointer");
    prv_LoadPreamble(entry);
    const bool tracking = entry.tracking;
    const unsigned int version = entry.fileVersion;
    // Nested reads name their own classes.
    const boost::serialization::extended_type_info* const expectedClass = expectedType;
    if (tracking && prv_Track(classId, object))
    {
        if (!prv_IsExpected(*serializer, expectedClass, object))
        {
            // The reader's pointer must not keep what another holds.
            object = nullptr;
            prv_Throw(archive_exception::pointer_conflict,
                      "class id " + std::to_string(classId) + " names an object of another class");
        }
        return serializer;
    }

    const state_saver<std::size_t> restoreStart(moveable.start);
    object = serializer->heap_allocation();
    const std::size_t index = objects.size();
    bool constructed = false;
    const validating_archive::ReadingGuard reading(this, tracking ? index : std::numeric_limits<std::size_t>::max());
    try
    {
        const state_saver<validating_archive::Construction> restoreConstruction(validating_archive::construction);
        validating_archive::construction = {object, &constructed};
        if (!tracking)
        {
            pending.object = object;
            serializer->load_object_ptr(*this, object, version);
        }
        else
        {
            const state_saver<PendingObject> restorePending(pending);
            pending = {object, &serializer->get_basic_serializer(), version};
            const state_saver<std::size_t> restoreEnd(moveable.end);
            // Listed before its data is read, so that what it holds may point back to it.
            objects.push_back({object, false, classId});
            serializer->load_object_ptr(*this, object, version);
            objects[index].loadedAsPointer = true;
        }
        // A damaged class id can name a class that is not the pointer's: the object, read whole,
        // is refused here and freed below, as the reader cannot take it.
        if (!prv_IsExpected(*serializer, expectedClass, object))
            throw archive_exception(archive_exception::unregistered_cast, validating_archive::ClassName(serializer->get_eti()),
                                    validating_archive::ClassName(*expectedClass));
        return serializer;
    }
    catch (...)
    {
        // An object no id named while it was read (an untracked one never is) cannot be held by
        // any reader yet: it is freed whatever its class, once constructed.
        if (constructed && !reading.Named())
        {
            CreatedByArchive::Release(object);
            serializer->get_basic_serializer().destroy(object);
            object = nullptr;
        }
        prv_DiscardHalfRead(object, serializer->get_basic_serializer(), index);
        throw;
    }
}

bool ValidatingIArchive::prv_IsExpected(const PointerSerializer& serializer,
                                        const boost::serialization::extended_type_info* expectedClass,
                                        const void* object)
{
    const boost::serialization::extended_type_info& made = serializer.get_eti();
    return expectedClass == nullptr || made == *expectedClass ||
           boost::serialization::void_upcast(made, *expectedClass, object) != nullptr;
}

void ValidatingIArchive::prv_DiscardHalfRead(void*& object, const BasicSerializer& serializer, std::size_t firstId)
{
    // The object was made, so it is freed, unless a reader already took it (a damaged id can name
    // an object inside its own record). Named objects of classes the archive does not note are
    // left: a reader may hold them without taking them.
    if (CreatedByArchive::Release(object))
        serializer.destroy(object);
    object = nullptr;
    // It and what was read as part of it can no longer be named by a later id.
    for (std::size_t i = firstId; i < objects.size(); ++i)
        objects[i] = {nullptr, false, kDiscardedClass};
}

void ValidatingIArchive::reset_object_address(const void* newAddress, const void* oldAddress)
{
    if (!checked)
    {
        Base::reset_object_address(newAddress, oldAddress);
        return;
    }
    if (moveable.isPointer)
        return;
    // The object moved, and with it every object read as part of it since.
    const std::size_t end = std::min(moveable.end, objects.size());
    std::size_t i = moveable.recent;
    while (i < end && objects[i].address != oldAddress)
        ++i;
    const std::ptrdiff_t shift = static_cast<const char*>(newAddress) - static_cast<const char*>(oldAddress);
    for (; i < end; ++i)
        if (!objects[i].loadedAsPointer && objects[i].address != nullptr)
            objects[i].address = static_cast<char*>(objects[i].address) + shift;
}

void ValidatingIArchive::delete_created_pointers()
{
    if (!checked)
    {
        Base::delete_created_pointers();
        return;
    }
    for (const ObjectEntry& entry : objects)
        if (entry.loadedAsPointer)
            classes[static_cast<std::size_t>(entry.classId)].serializer->destroy(entry.address);
}
} // namespace zeq::archive
