// Pieces every archive record of the program shares: the forwarding of the archive library's save
// and load to a class's own writer and reader, the header of a collection record, and counts read
// from a file with a cap, so that a damaged file cannot ask for an absurd number of anything.
#pragma once

#include <cstddef>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/access.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/library_version_type.hpp>
#include <boost/serialization/split_member.hpp>

// Inside a class: the archive library writes the class's record through SaveCall(ar, version) (a
// const member) and reads it through LoadCall(ar, version), version being the class version.
#define ZEQ_ARCHIVE_SPLIT(SaveCall, LoadCall)                                                          \
    friend class boost::serialization::access;                                                          \
    template <class Archive>                                                                            \
    void save(Archive& ar, const unsigned int version) const                                            \
    {                                                                                                   \
        SaveCall(ar, version);                                                                          \
    }                                                                                                   \
    template <class Archive>                                                                            \
    void load(Archive& ar, const unsigned int version)                                                  \
    {                                                                                                   \
        LoadCall(ar, version);                                                                          \
    }                                                                                                   \
    BOOST_SERIALIZATION_SPLIT_MEMBER()

// Inside a class: declares the class's archive writer save(ar, version) and reader
// load(ar, version), defined beside the class, and lets the archive library reach them.
#define ZEQ_ARCHIVE_MEMBERS()                                                                          \
    friend class boost::serialization::access;                                                          \
    template <class Archive>                                                                            \
    void save(Archive& ar, const unsigned int version) const;                                           \
    template <class Archive>                                                                            \
    void load(Archive& ar, const unsigned int version);                                                 \
    BOOST_SERIALIZATION_SPLIT_MEMBER()

// Inside a class: declares the class's record writer Save(ar, version) and reader
// Load(ar, version), defined beside the class, and lets the archive library reach them.
#define ZEQ_ARCHIVE_RECORD()                                                                           \
    template <class Archive>                                                                            \
    void Save(Archive& ar, unsigned int version) const;                                                 \
    template <class Archive>                                                                            \
    void Load(Archive& ar, unsigned int version);                                                       \
    ZEQ_ARCHIVE_SPLIT(Save, Load)

namespace zeq::archive
{
// What a reader throws when a record is damaged, as a count that is negative or above its cap.
class Refusal
{
public:
    using Code = boost::archive::archive_exception::exception_code;

    // An archive error with the code and, when given, the text.
    static Refusal ArchiveError(Code code, const char* what = nullptr) { return Refusal(code, what, false); }
    // A plain runtime error with the text.
    static Refusal RuntimeError(const char* what) { return Refusal(Code::other_exception, what, true); }

    [[noreturn]] void Throw() const;

private:
    Refusal(Code code, const char* what, bool runtime) : code(code), what(what), runtime(runtime) {}

    Code code;
    const char* what;
    bool runtime;
};

// Refuses a record of a class version above newest, before any field is read: an archive error
// (unsupported class version) with the class name as its text.
void RefuseNewerClassVersion(unsigned int version, unsigned int newest, const char* className);

// Throws the refusal when count is negative or above maxCount.
void CheckCount(long long count, long long maxCount, const Refusal& refusal);

// Reads a count stored as an int and checks it against maxCount.
template <class Archive>
int ReadCount(Archive& ar, int maxCount, const Refusal& refusal)
{
    int count = 0;
    ar >> count;
    CheckCount(count, maxCount, refusal);
    return count;
}

// The header of a collection record as the archive library writes it: the element count, then the
// item version (the class version of the elements).
template <class Archive>
void WriteCollectionHeader(Archive& ar, std::size_t count, unsigned int itemVersion = 0)
{
    const boost::serialization::collection_size_type size(count);
    const boost::serialization::item_version_type version(itemVersion);
    ar << size << version;
}

// Reads that header (archives of library version 3 and older carry no item version) and checks
// the count against maxCount; the elements are the caller's to read.
template <class Archive>
std::size_t ReadCollectionHeader(Archive& ar, std::size_t maxCount, const Refusal& refusal)
{
    boost::serialization::collection_size_type size(0);
    ar >> size;
    if (ar.get_library_version() > boost::serialization::library_version_type(3))
    {
        boost::serialization::item_version_type version(0);
        ar >> version;
    }
    const std::size_t count = size;
    if (count > maxCount)
        refusal.Throw();
    return count;
}
} // namespace zeq::archive
