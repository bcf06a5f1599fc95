/*
 * Exercises the archive helpers through round trips in memory: Written collects what a callback
 * puts into an output archive, and ReadBack opens that text again and hands the input archive to a
 * second callback. The tests check the version handed to split save and load members, the
 * collection header against the one the library writes for a vector, and the kind of error raised
 * for a count outside its range.
 */
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <boost/serialization/vector.hpp>
#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "platform/ArchiveKit.h"

namespace
{
using zeq::archive::Refusal;
using Code = boost::archive::archive_exception::exception_code;

// A class whose record goes through its own Save and Load.
class Forwarded
{
public:
    int value = 0;
    // Starts at 99, which differs from the class version 3, so the later expectation passes only
    // if Save ran and was given that version. It is mutable because Save is const.
    mutable unsigned savedVersion = 99;
    unsigned loadedVersion = 99;

    template <class Archive>
    void Save(Archive& ar, unsigned int version) const
    {
        savedVersion = version;
        ar << value;
    }
    template <class Archive>
    void Load(Archive& ar, unsigned int version)
    {
        loadedVersion = version;
        ar >> value;
    }

private:
    ZEQ_ARCHIVE_SPLIT(Save, Load)
};

std::string Written(const std::function<void(zeq::archive::OArchive&)>& write)
{
    // The stream is declared outside the inner scope, so it outlives the archive, and its text is
    // taken only after the archive is gone and has written all it had to write.
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        write(*ar);
    }
    return out.str();
}

template <class Read>
void ReadBack(const std::string& text, Read read)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    read(*ar);
}
} // namespace

// Must stand at global scope, since the macro specialises a Boost template, and ahead of the first
// archive use of Forwarded. Without it the version would be 0 and both expectations of 3 would
// fail.
BOOST_CLASS_VERSION(Forwarded, 3)

TEST(ArchiveKit, SplitForwardsToSaveAndLoadWithTheClassVersion)
{
    Forwarded original;
    original.value = 41;
    const std::string text = Written([&](zeq::archive::OArchive& ar) { ar << original; });
    EXPECT_EQ(original.savedVersion, 3u);
    Forwarded back;
    ReadBack(text, [&](zeq::archive::IArchive& ar) { ar >> back; });
    EXPECT_EQ(back.value, 41);
    EXPECT_EQ(back.loadedVersion, 3u);
}

// The collection header is the library's own: a vector written by the library reads through it.
TEST(ArchiveKit, CollectionHeaderMatchesTheLibraryAndIsCapped)
{
    const std::vector<int> list{4, 5, 6};
    const std::string text = Written([&](zeq::archive::OArchive& ar) { ar << list; });
    const std::string ours = Written([&](zeq::archive::OArchive& ar) {
        zeq::archive::WriteCollectionHeader(ar, list.size());
        for (int v : list)
            ar << v;
    });
    EXPECT_EQ(ours, text);
    ReadBack(ours, [](zeq::archive::IArchive& ar) {
        // The cap is inclusive: a header for 3 elements passes with a cap of 3, while the same
        // text is refused below with a cap of 2.
        EXPECT_EQ(zeq::archive::ReadCollectionHeader(ar, 3, Refusal::ArchiveError(Code::other_exception)), 3u);
    });
    ReadBack(ours, [](zeq::archive::IArchive& ar) {
        try
        {
            zeq::archive::ReadCollectionHeader(ar, 2, Refusal::ArchiveError(Code::array_size_too_short));
            FAIL() << "a count above the cap was accepted";
        }
        catch (const boost::archive::archive_exception& error)
        {
            EXPECT_EQ(error.code, Code::array_size_too_short);
        }
    });
}

// Each reader keeps the error it always threw: an archive error with its code and text, or a
// plain runtime error.
TEST(ArchiveKit, CountsAreRefusedWithTheReadersOwnError)
{
    // Each text holds one int: -1 lies below the range, 11 is the first value above the limit of
    // 10, and 10 is the largest one accepted.
    const std::string negative = Written([](zeq::archive::OArchive& ar) { ar << -1; });
    const std::string large = Written([](zeq::archive::OArchive& ar) { ar << 11; });
    const std::string fits = Written([](zeq::archive::OArchive& ar) { ar << 10; });
    ReadBack(fits, [](zeq::archive::IArchive& ar) {
        EXPECT_EQ(zeq::archive::ReadCount(ar, 10, Refusal::RuntimeError("x")), 10);
    });
    for (const std::string& text : {negative, large})
    {
        ReadBack(text, [](zeq::archive::IArchive& ar) {
            try
            {
                zeq::archive::ReadCount(ar, 10, Refusal::ArchiveError(Code::other_exception, "Thing: count out of range"));
                FAIL() << "a damaged count was accepted";
            }
            catch (const boost::archive::archive_exception& error)
            {
                EXPECT_EQ(error.code, Code::other_exception);
            }
        });
        // The text is opened afresh, because the read above consumed its count. An
        // archive_exception is not a std::runtime_error, so this expectation tells the two
        // refusals apart.
        ReadBack(text, [](zeq::archive::IArchive& ar) {
            EXPECT_THROW(zeq::archive::ReadCount(ar, 10, Refusal::RuntimeError("PLS::load x out of range")),
                         std::runtime_error);
        });
    }
    try
    {
        zeq::archive::CheckCount(-5, 10, Refusal::RuntimeError("PLS::load x out of range"));
        FAIL();
    }
    catch (const boost::archive::archive_exception&)
    {
        FAIL() << "a runtime refusal threw an archive error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "PLS::load x out of range");
    }
}
