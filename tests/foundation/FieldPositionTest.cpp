/*
 * Checks that a FieldPosition keeps its coordinates through JSON and through a text archive. The
 * first test writes a position as an array of three numbers and reads good and bad input back. The
 * second saves several positions through Position pointers into one archive, then loads them in
 * the same order, so the archive itself must recreate the derived type.
 */
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/unique_ptr.hpp>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/Archive.h"
#include "foundation/FieldPosition.h"

TEST(FieldPosition, ValuesAndJson)
{
    FieldPosition p(1.5f, -2.0f);
    EXPECT_EQ(p.GetVector(), VECTOR3(1.5f, -2.0f, 0));
    rapidjson::Document doc;
    rapidjson::Value v;
    p.EmitJsonRapid(v, doc.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    EXPECT_STREQ(buffer.GetString(), "[1.5,-2.0,0.0]");

    // Neither a bare number nor a one-element array gives x and y, so the old (3, 3) must be
    // replaced by zeros, not kept.
    for (const char* text : {"5", "[1]"})
    {
        rapidjson::Document in;
        in.Parse(text);
        FieldPosition q(3, 3);
        q.ImportJsonRapid(in);
        EXPECT_EQ(q.GetVector(), VECTOR3()) << text;
    }
    rapidjson::Document in;
    in.Parse("[1,2]");
    p.ImportJsonRapid(in);
    EXPECT_EQ(p.GetVector(), VECTOR3(1, 2, 0));
    // Fixes kPace at 0.1875, since 8 * 0.1875 = 1.5.
    EXPECT_FLOAT_EQ(8 * FieldPosition::kPace, 1.5f);
}

TEST(FieldPosition, ArchiveThroughBasePointers)
{
    std::vector<Position*> saved = {new FieldPosition(1, 2), new FieldPosition(-3.25f, 4), new FieldPosition()};
    // Gives z a value the two-argument constructor cannot, so a lost z would show after loading.
    saved[2]->GetVector().Set(0.5f, 0.25f, 7);
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        for (Position* p : saved)
            *ar << p;
    }
    const std::string text = out.str();
    // The class name is written once, with the first position.
    const auto first = text.find("FieldPosition");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("FieldPosition", first + 1), std::string::npos);

    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    for (Position* expected : saved)
    {
        // Loading through a null pointer allocates a new object, which the test owns and deletes.
        Position* loaded = nullptr;
        *ar >> loaded;
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(dynamic_cast<FieldPosition*>(loaded), nullptr);
        EXPECT_EQ(loaded->GetVector(), expected->GetVector());
        delete loaded;
    }
    for (Position* p : saved)
        delete p;
}
