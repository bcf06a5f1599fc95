/*
 * Checks the text archive at its edges: the header, the versions accepted, damaged or cut-off
 * input, and text outside ASCII. WriteRecord and ReadRecord pass the fields in the same order,
 * int, std::string, wxString, and the archives typed by hand in the tests have to follow it.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/Archive.h"

namespace
{
struct Record
{
    int number = 0;
    std::string word;
    wxString text;
};

std::string WriteRecord(const Record& r)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << r.number << r.word << r.text;
    }
    return out.str();
}

Record ReadRecord(const std::string& text, unsigned* version = nullptr)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in, version);
    Record r;
    *ar >> r.number >> r.word >> r.text;
    return r;
}
} // namespace

TEST(Archive, WritesHeaderVersion20AndReadsBack)
{
    const Record r{42, "hello", wxString::FromUTF8("\xC3\xA9 \xE4\xB8\xAD")};
    const std::string text = WriteRecord(r);
    // A search with rfind from position 0 can match only at the very start, so this tests a
    // prefix. The 22 is the length of the signature that follows it.
    EXPECT_EQ(text.rfind("22 serialization::archive 20 ", 0), 0u) << text;
    unsigned version = 0;
    const Record back = ReadRecord(text, &version);
    EXPECT_EQ(version, 20u);
    EXPECT_EQ(back.number, 42);
    EXPECT_EQ(back.word, "hello");
    EXPECT_EQ(back.text, r.text);
}

TEST(Archive, AcceptsHeadersUpTo20AndRefusesNewer)
{
    for (const char* header : {"22 serialization::archive 18", "22 serialization::archive 20",
                               "22 serialization::archive 17"})
    {
        // After the header, 7 is the number and "5 hello" the word behind its length. The rest is
        // read as the wxString, ending in its length 3 and the bytes abc.
        const Record r = ReadRecord(std::string(header) + " 7 5 hello 0 0 3 abc");
        EXPECT_EQ(r.number, 7) << header;
        EXPECT_EQ(r.word, "hello");
        EXPECT_EQ(r.text, "abc");
    }
    try
    {
        ReadRecord("22 serialization::archive 21 7 5 hello 0 0 3 abc");
        FAIL() << "a newer archive was accepted";
    }
    catch (const boost::archive::archive_exception& e)
    {
        EXPECT_EQ(e.code, boost::archive::archive_exception::unsupported_version);
        EXPECT_NE(zeq::archive::Describe(e).find("archive error"), std::string::npos);
    }
}

TEST(Archive, DamagedHeadersAreErrors)
{
    for (const char* text : {"", "22", "22 serialization::archiv", "21 serialization::archive 18",
                             "22 something::elsewhere 18 1", "22 serialization::archive x", "hello"})
    {
        std::istringstream in(text);
        EXPECT_THROW(zeq::archive::OpenForReading(in), boost::archive::archive_exception) << text;
    }
}

TEST(Archive, TruncatedBodyThrows)
{
    const std::string text = WriteRecord({1, "a long word", "text"});
    // Eight characters are more than the four of the last field, so the cut removes that field's
    // text and reading runs out of input.
    EXPECT_THROW(ReadRecord(text.substr(0, text.size() - 8)), std::exception);
}

TEST(Archive, Windows1252BytesReadBack)
{
    // "caf" + 0xE9 as an older Windows build wrote it.
    const Record r = ReadRecord(std::string("22 serialization::archive 18 1 0 0 0 4 caf\xE9"));
    // A lone 0xE9 at the end is not valid UTF-8, yet it must come back as the character whose
    // UTF-8 form is C3 A9.
    EXPECT_EQ(r.text, wxString::FromUTF8("caf\xC3\xA9"));
}
