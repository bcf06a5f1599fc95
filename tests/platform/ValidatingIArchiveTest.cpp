// The validating input archive: what the writer makes reads back identically, and hand-made
// damaged archives give the archive error, never a crash and never a large allocation.
#include "platform/Archive.h"

#include <memory>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/vector.hpp>
#include <gtest/gtest.h>

#include "platform/CreatedByArchive.h"
#include "support/AllocationLimit.h"

namespace validating_archive_test
{
struct Leaf
{
    int value = 0;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & value;
    }
};

struct Shape
{
    virtual ~Shape() = default;
    int id = 0;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & id;
    }
};

struct Square : Shape
{
    int side = 0;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar& boost::serialization::base_object<Shape>(*this);
        ar & side;
    }
};

struct Disc : Shape
{
    std::string label;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar& boost::serialization::base_object<Shape>(*this);
        ar & label;
    }
};

// A string, a collection, a tracked object and a pointer back to it, and polymorphic pointers of
// two exported classes, one of them twice.
struct Drawing
{
    std::string title;
    std::vector<int> sizes;
    Leaf leaf;
    Leaf* leafPointer = nullptr;
    std::vector<Shape*> shapes;

    ~Drawing()
    {
        for (Shape* shape : std::set<Shape*>(shapes.begin(), shapes.end()))
            delete shape;
    }
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        ar & title & sizes & leaf & leafPointer & shapes;
    }
};
} // namespace validating_archive_test

BOOST_CLASS_EXPORT_GUID(validating_archive_test::Square, "TestSquare")
BOOST_CLASS_EXPORT_GUID(validating_archive_test::Disc, "TestDisc")

namespace validating_archive_test
{
// Noted as the program's classes read through pointers are, so that a shape (or a leaf read where
// a shape belongs) whose reading fails part-way is freed by the archive.
ZEQ_ARCHIVE_CREATED_AS(Square, Shape)
ZEQ_ARCHIVE_CREATED_AS(Disc, Shape)
ZEQ_ARCHIVE_CREATED_AS(Leaf, Leaf)

using boost::archive::archive_exception;

// What the writer makes of the drawing below. Class ids: 0 Drawing, 1 vector<int>, 2 Leaf,
// 3 vector<Shape*>, 4 Shape, 5 Square, 6 Disc. Object ids: 0 the leaf, 1 the square, 2 its Shape,
// 3 the disc, 4 its Shape.
const std::string kValid = "22 serialization::archive 20 0 0 5 Field 2 0 3 4 1 0\n"
                           "0 9 2 0 0 0 3 0 5 10 TestSquare 1 0\n"
                           "1 1 0\n"
                           "2 1 5 6 8 TestDisc 1 0\n"
                           "3\n"
                           "4 2 2 ab 5 1\n";

// No single allocation while reading a damaged archive may ask for more than this.
constexpr std::size_t kFewMegabytes = 4u << 20;

Drawing MakeDrawing()
{
    Drawing drawing;
    drawing.title = "Field";
    drawing.sizes = {3, 4};
    drawing.leaf.value = 9;
    drawing.leafPointer = &drawing.leaf;
    auto* square = new Square;
    square->id = 1;
    square->side = 5;
    auto* disc = new Disc;
    disc->id = 2;
    disc->label = "ab";
    drawing.shapes = {square, disc, square};
    return drawing;
}

std::string Write(const Drawing& drawing)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << drawing;
    }
    return out.str();
}

void Read(std::istream& in, Drawing& drawing)
{
    auto ar = zeq::archive::OpenForReading(in);
    *ar >> drawing;
}

// Reads the text under the allocation limit; returns the archive error's code, or -1 when it read.
int ReadCode(const std::string& text, std::size_t* refused = nullptr)
{
    zeq::test::AllocationLimit limit(kFewMegabytes);
    std::istringstream in(text);
    Drawing drawing;
    int code = -1;
    try
    {
        Read(in, drawing);
    }
    catch (const archive_exception& error)
    {
        code = error.code;
        EXPECT_NE(zeq::archive::Describe(error).find("archive error " + std::to_string(error.code) + ": "),
                  std::string::npos);
    }
    if (refused != nullptr)
        *refused = limit.Refused();
    return code;
}

void ExpectSameDrawing(const Drawing& read)
{
    EXPECT_EQ(read.title, "Field");
    EXPECT_EQ(read.sizes, (std::vector<int> {3, 4}));
    EXPECT_EQ(read.leaf.value, 9);
    EXPECT_EQ(read.leafPointer, &read.leaf);
    ASSERT_EQ(read.shapes.size(), 3u);
    const auto* square = dynamic_cast<const Square*>(read.shapes[0]);
    const auto* disc = dynamic_cast<const Disc*>(read.shapes[1]);
    ASSERT_NE(square, nullptr);
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(square->id, 1);
    EXPECT_EQ(square->side, 5);
    EXPECT_EQ(disc->id, 2);
    EXPECT_EQ(disc->label, "ab");
    EXPECT_EQ(read.shapes[2], read.shapes[0]);
}

TEST(ValidatingIArchive, ReadsWhatTheWriterMakesIdentically)
{
    ASSERT_EQ(Write(MakeDrawing()), kValid);
    std::istringstream in(kValid);
    Drawing read;
    Read(in, read);
    ExpectSameDrawing(read);
    EXPECT_EQ(Write(read), kValid);
}

// A stream that cannot seek: the archive cannot tell how much input remains.
class ForwardOnlyBuffer : public std::streambuf
{
public:
    explicit ForwardOnlyBuffer(std::string bytes)
        : text(std::move(bytes))
    {
        setg(text.data(), text.data(), text.data() + text.size());
    }

private:
    std::string text;
};

TEST(ValidatingIArchive, ReadsAStreamThatCannotSeekAndStillBoundsWhatItAllocates)
{
    {
        ForwardOnlyBuffer buffer(kValid);
        std::istream in(&buffer);
        Drawing read;
        Read(in, read);
        ExpectSameDrawing(read);
    }
    std::string damaged = kValid;
    damaged.replace(damaged.find("5 Field"), 1, "4294967295");
    ForwardOnlyBuffer buffer(damaged);
    std::istream in(&buffer);
    zeq::test::AllocationLimit limit(kFewMegabytes);
    Drawing read;
    EXPECT_THROW(Read(in, read), archive_exception);
    EXPECT_EQ(limit.Refused(), 0u);
}

struct DamagedArchive
{
    const char* what;
    std::string text;
    int code;
};

// kValid with the first `from` replaced by `to`.
std::string Edit(const std::string& from, const std::string& to)
{
    std::string text = kValid;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::vector<DamagedArchive> DamagedArchives()
{
    return {
        {"class id 35 where 5 are known", Edit("5 10 TestSquare", "35 10 TestSquare"),
         archive_exception::unregistered_class},
        {"class id -7", Edit("5 10 TestSquare", "-7 10 TestSquare"), archive_exception::unregistered_class},
        {"a new class id for a class already known", Edit("0 9 2 0 0 0 3", "0 9 3 0 0 0 3"),
         archive_exception::unregistered_class},
        {"a new class id naming a class already known", Edit("ab 5 1", "ab 7 10 TestSquare 1"),
         archive_exception::unregistered_class},
        {"a class name not registered", Edit("10 TestSquare", "10 TestSqvare"), archive_exception::unregistered_class},
        {"an object id not read yet", Edit("ab 5 1", "ab 5 9"), archive_exception::pointer_conflict},
        {"an object id skipping ahead", Edit("1 0\n0 9", "1 0\n3 9"), archive_exception::pointer_conflict},
        {"a reference to an object of another class", Edit("ab 5 1", "ab 5 3"), archive_exception::pointer_conflict},
        {"a reference to a base part", Edit("ab 5 1", "ab 5 2"), archive_exception::pointer_conflict},
        {"a shape's class id naming the leaf already read", Edit("ab 5 1", "ab 2 0"),
         archive_exception::pointer_conflict},
        {"a shape's class id naming a new leaf", Edit("ab 5 1", "ab 2 5 7"), archive_exception::unregistered_cast},
        {"tracking level 2", Edit("1 0\n0 9", "2 0\n0 9"), archive_exception::input_stream_error},
        {"class version 99", Edit("1 0\n0 9", "1 99\n0 9"), archive_exception::unsupported_class_version},
        {"string length 4294967295", Edit("5 Field", "4294967295 Field"), archive_exception::input_stream_error},
        {"string length 2^64 - 1", Edit("5 Field", "18446744073709551615 Field"),
         archive_exception::input_stream_error},
        {"collection count 10^12", Edit("Field 2 0 3 4", "Field 1000000000000 0 3 4"),
         archive_exception::input_stream_error},
        {"pointer collection count 10^12", Edit("0 0 3 0 5", "0 0 1000000000000 0 5"),
         archive_exception::input_stream_error},
        {"class name of 10^6 characters", Edit("10 TestSquare", "1000000 " + std::string(1000000, 'x')),
         archive_exception::invalid_class_name},
        {"class name length 4294967295", Edit("10 TestSquare", "4294967295 TestSquare"),
         archive_exception::invalid_class_name},
    };
}

TEST(ValidatingIArchive, HandMadeDamagedArchivesGiveTheArchiveError)
{
    for (const DamagedArchive& damaged : DamagedArchives())
    {
        SCOPED_TRACE(damaged.what);
        std::size_t refused = 0;
        const int code = ReadCode(damaged.text, &refused);
        if (damaged.code >= 0)
            EXPECT_EQ(code, damaged.code);
        EXPECT_EQ(refused, 0u) << "asked for " << refused << " bytes at once";
        // The first read made what is kept for good (the library's class tables).
        const long live = zeq::test::LiveAllocationCount();
        ReadCode(damaged.text);
        EXPECT_EQ(zeq::test::LiveAllocationCount(), live) << "what was read before the error was not freed";
    }
}

// Every archive above, and the valid one, cut short anywhere: at each token, inside it and just
// before its end.
TEST(ValidatingIArchive, ArchivesCutShortGiveTheArchiveError)
{
    std::vector<DamagedArchive> archives = DamagedArchives();
    archives.push_back({"valid", kValid, -1});
    for (const DamagedArchive& archive : archives)
    {
        SCOPED_TRACE(archive.what);
        std::string text = archive.text;
        text.erase(text.find_last_not_of(" \n") + 1);
        std::set<std::size_t> cuts;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n')
                cuts.insert({i, i + 1});
        for (std::size_t i = 1; i < text.size(); ++i)
            if (text[i] == ' ' || text[i] == '\n')
                cuts.insert(i - 1);
        for (const std::size_t cut : cuts)
        {
            if (cut >= text.size())
                continue;
            std::size_t refused = 0;
            EXPECT_GE(ReadCode(text.substr(0, cut), &refused), 0) << "cut at " << cut;
            EXPECT_EQ(refused, 0u) << "cut at " << cut;
        }
    }
}
} // namespace validating_archive_test
