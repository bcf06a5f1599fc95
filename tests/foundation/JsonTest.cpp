#include <gtest/gtest.h>

#include "foundation/Json.h"

namespace
{
zeq::json::Document Parse(const std::string& text)
{
    zeq::json::Document document;
    document.Parse(text.c_str(), text.size());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}
} // namespace

// Strings read alike everywhere: UTF-8, with Windows-1252 for bytes that are not valid UTF-8, and
// text written as UTF-8 reads back unchanged.
TEST(Json, TextIsUtf8FallingBackToWindows1252)
{
    const zeq::json::Document document = Parse("{\"utf8\": \"caf\xC3\xA9\", \"cp1252\": \"caf\xE9 \x80\", \"n\": 3}");
    wxString text;
    ASSERT_TRUE(zeq::json::ReadText(document, "utf8", text));
    EXPECT_EQ(text, wxString::FromUTF8("caf\xC3\xA9"));
    ASSERT_TRUE(zeq::json::ReadText(document, "cp1252", text));
    EXPECT_EQ(text, wxString::FromUTF8("caf\xC3\xA9 \xE2\x82\xAC"));
    std::string bytes;
    ASSERT_TRUE(zeq::json::ReadBytes(document, "cp1252", bytes));
    EXPECT_EQ(bytes, "caf\xE9 \x80");

    zeq::json::Document out;
    out.SetObject();
    const wxString written = wxString::FromUTF8("\xE4\xB8\xAD \xC3\xA9");
    zeq::json::AddText(out, "text", written, out.GetAllocator());
    ASSERT_TRUE(zeq::json::ReadBytes(out, "text", bytes));
    EXPECT_EQ(bytes, "\xE4\xB8\xAD \xC3\xA9");
    ASSERT_TRUE(zeq::json::ReadText(out, "text", text));
    EXPECT_EQ(text, written);
}

// A member of another type, a missing one or a value that is no object leaves the target alone.
TEST(Json, ReadersLeaveTheTargetAloneUnlessTheTypeFits)
{
    const zeq::json::Document document =
        Parse("{\"b\": true, \"i\": 7, \"d\": 2.5, \"big\": 5000000000, \"s\": \"x\", \"a\": [\"p\", 1, \"q\"]}");
    bool flag = false;
    int whole = -1;
    double number = -1.0;
    float single = -1.0f;
    std::string bytes = "kept";
    EXPECT_TRUE(zeq::json::ReadBool(document, "b", flag) && flag);
    EXPECT_FALSE(zeq::json::ReadBool(document, "i", flag));
    EXPECT_TRUE(zeq::json::ReadInt(document, "i", whole) && whole == 7);
    EXPECT_FALSE(zeq::json::ReadInt(document, "big", whole));
    EXPECT_FALSE(zeq::json::ReadInt(document, "d", whole));
    EXPECT_EQ(whole, 7);
    EXPECT_TRUE(zeq::json::ReadNumber(document, "big", number) && number == 5000000000.0);
    EXPECT_TRUE(zeq::json::ReadFloat(document, "d", single) && single == 2.5f);
    EXPECT_FALSE(zeq::json::ReadFloat(document, "big", single));
    EXPECT_EQ(single, 2.5f);
    EXPECT_FALSE(zeq::json::ReadBytes(document, "i", bytes));
    EXPECT_FALSE(zeq::json::ReadBytes(document, "missing", bytes));
    EXPECT_FALSE(zeq::json::ReadBytes(document["a"], "s", bytes));
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(zeq::json::StringMember(document, "i"), nullptr);
    EXPECT_EQ(zeq::json::ObjectMember(document, "s"), nullptr);
    ASSERT_NE(zeq::json::ArrayMember(document, "a"), nullptr);
    EXPECT_EQ(zeq::json::StringsOf(document["a"]), (std::vector<std::string>{"p", "q"}));
    EXPECT_TRUE(zeq::json::StringsOf(document["s"]).empty());
}

TEST(Json, LenientNumbers)
{
    const zeq::json::Document document =
        Parse("[2.5, -3, 4294967295, 9223372036854775807, 18446744073709551615, \"7\", null]");
    struct Case
    {
        int index;
        double asDouble;
        int asInt;
        std::int64_t asInt64;
        double orZero;
    };
    for (const Case& c : {Case{0, 2.5, 99, 99, 2.5}, Case{1, -3.0, -3, -3, -3.0},
                          Case{2, 4294967295.0, -1, 4294967295LL, 0.0},
                          Case{3, 9223372036854775807.0, -1, 9223372036854775807LL, 0.0},
                          Case{4, 18446744073709551615.0, -1, -1, 0.0}, Case{5, 99.0, 99, 99, 0.0},
                          Case{6, 99.0, 99, 99, 0.0}})
    {
        const zeq::json::Value& v = document[static_cast<rapidjson::SizeType>(c.index)];
        EXPECT_EQ(zeq::json::DoubleOr(v, 99.0), c.asDouble) << c.index;
        EXPECT_EQ(zeq::json::IntOr(v, 99), c.asInt) << c.index;
        EXPECT_EQ(zeq::json::Int64Or(v, 99), c.asInt64) << c.index;
        EXPECT_EQ(zeq::json::NumberOrZero(v), c.orZero) << c.index;
    }
}
