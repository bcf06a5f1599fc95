// Font texts and font JSON. Face names are checked against the installed fonts, which needs the
// toolkit's GUI side, so these run in the display executable.
#include <sstream>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "foundation/FontDescription.h"
#include "support/TestSupport.h"

namespace fontdesc_test
{
wxFont PlainFont()
{
    return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
}

std::string ToText(const zeq::json::Value& v)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    v.Accept(writer);
    return buffer.GetString();
}
} // namespace fontdesc_test

TEST(FontDescription, FallbackGrammar)
{
    struct Case
    {
        const char* text;
        int size;
        const char* warning; // expected warning text, or nullptr for none
    };
    const Case cases[] = {
        {"", 22, "could not convert size to long from ''"},
        {"Arial;12;x", 12, nullptr},
        {"Arial;-13;x", 13, nullptr},
        {"Arial;10.5;x", 10, nullptr},
        {"Arial;12pt", 12, nullptr},
        {"lead-word-14", 22, "could not convert size to long from 'word'"},
        {"Sans-9", 9, nullptr},
        {"Some Face 14", 14, nullptr},
        {"Face 250", 22, "Invalid size 250"},
        {"Face 0", 22, "Invalid size 0"},
        {"Face 200", 200, nullptr},
        {"Face 201", 22, "Invalid size 201"},
        {"Face 12345678901", 22, "could not convert size"},
        {"no digits at all", 22, "could not convert size"},
    };
    for (const Case& c : cases)
    {
        zeq::test::LogCapture log;
        wxFont font = fontdesc_test::PlainFont();
        const wxString faceBefore = font.GetFaceName();
        ParseStringFontData(c.text, font);
        EXPECT_TRUE(font.IsOk()) << c.text;
        EXPECT_EQ(font.GetPointSize(), c.size) << c.text;
        EXPECT_EQ(font.GetFaceName(), faceBefore) << c.text;
        if (c.warning)
            EXPECT_TRUE(log.Contains(c.warning)) << c.text << "\n" << log.Text();
        else
            EXPECT_EQ(log.Count(wxLOG_Warning), 0) << c.text << "\n" << log.Text();
    }
}

TEST(FontDescription, PropertyListGivesFaceAndSize)
{
    const wxString plist =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>NSFontSizeAttribute</key><integer>9</integer><real>13</real>"
        "<key>NSFontFamilyAttribute</key><string>DejaVu Serif</string></dict></plist>";
    wxFont font = fontdesc_test::PlainFont();
    ParseStringFontData(plist, font);
    EXPECT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 13);
    EXPECT_EQ(font.GetFaceName(), "DejaVu Serif");

    // Only a name key: the face comes from it, the size from the whole text (first digits: 1 of "1.0").
    const wxString nameOnly = "<plist version=\"1.0\"><dict><key>NSFontNameAttribute</key>"
                              "<string>DejaVu Sans</string></dict></plist>";
    font = fontdesc_test::PlainFont();
    ParseStringFontData(nameOnly, font);
    EXPECT_EQ(font.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(font.GetPointSize(), 1);

    // A face that is not installed leaves a usable font of the default family.
    zeq::test::LogCapture log;
    const wxString unknown = "<plist><key>NSFontSizeAttribute</key><real>11</real>"
                             "<key>NSFontFamilyAttribute</key><string>No Such Face Here</string></plist>";
    font = fontdesc_test::PlainFont();
    ParseStringFontData(unknown, font);
    EXPECT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 11);
    EXPECT_TRUE(log.Contains("Invalid font name 'No Such Face Here'"));
}

TEST(FontDescription, NativeDescriptionsAndForeignTexts)
{
    const wxFont original(wxFontInfo(17).FaceName("DejaVu Sans").Bold().Italic());
    wxFont font = fontdesc_test::PlainFont();
    {
        zeq::test::LogCapture log;
        SetStringFontData(original.GetNativeFontInfoDesc(), font);
        EXPECT_TRUE(log.Contains("setting font info was okay."));
        EXPECT_EQ(log.Count(wxLOG_Warning), 0);
    }
    EXPECT_EQ(font.GetPointSize(), 17);
    EXPECT_EQ(font.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);

    // A description written on another system falls back to the text reader.
    zeq::test::LogCapture log;
    font = fontdesc_test::PlainFont();
    SetStringFontData("0;-16;0;0;0;400;0;0;0;0;3;2;1;34;Arial", font);
    EXPECT_TRUE(log.Contains("Loading Font failed!"));
    EXPECT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 16);

    font = fontdesc_test::PlainFont();
    SetStringFontData("", font);
    EXPECT_EQ(font.GetPointSize(), 22);
}

TEST(FontDescription, ArchiveRecordRoundTrip)
{
    const wxFont original(wxFontInfo(15).FaceName("DejaVu Serif"));
    std::ostringstream out;
    {
        zeq::test::LogCapture log;
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << original;
        EXPECT_TRUE(log.Contains("saving wxFont 2: "));
        EXPECT_TRUE(log.Contains("finished saving wxFont"));
    }
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    wxFont back;
    zeq::test::LogCapture log;
    *ar >> back;
    EXPECT_TRUE(log.Contains("loading wxFont"));
    EXPECT_EQ(back.GetPointSize(), 15);
    EXPECT_EQ(back.GetFaceName(), "DejaVu Serif");
}

TEST(FontDescription, DefaultFontJsonRoundTrip)
{
    const wxFont original = *wxNORMAL_FONT;
    zeq::json::Document doc;
    zeq::json::Value object(rapidjson::kObjectType);
    EmitFontToJsonRapid(original, object, doc.GetAllocator());
    ASSERT_TRUE(object.HasMember("family")) << fontdesc_test::ToText(object);
    ASSERT_TRUE(object.HasMember("size"));
    EXPECT_TRUE(object["size"].IsInt());
    EXPECT_EQ(std::string(object["style"].GetString()), "normal");
    EXPECT_EQ(object["weight"].GetInt(), 400);

    wxFont back(wxFontInfo(30).Family(wxFONTFAMILY_TELETYPE).Italic().Light());
    ImportFontFromJsonRapid(object, back);
    EXPECT_TRUE(back.IsOk());
    EXPECT_EQ(back.GetPointSize(), original.GetPointSize());
    EXPECT_EQ(back.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_EQ(back.GetNumericWeight(), 400);
    EXPECT_EQ(back.GetFaceName(), original.GetFaceName());

    // A font without a face name: no "faceName", family written as "Roman" when not in the table.
    zeq::json::Value plain(rapidjson::kObjectType);
    wxFont noFace(wxFontInfo(12));
    EmitFontToJsonRapid(noFace, plain, doc.GetAllocator());
    EXPECT_TRUE(plain.HasMember("family"));
    EXPECT_TRUE(plain.HasMember("weight"));

    // An invalid font writes nothing.
    zeq::json::Value empty(rapidjson::kObjectType);
    EmitFontToJsonRapid(wxFont(), empty, doc.GetAllocator());
    EXPECT_EQ(empty.MemberCount(), 0u);
}

TEST(FontDescription, JsonReaderCases)
{
    auto read = [](const char* json, wxFont font) {
        zeq::json::Document doc;
        doc.Parse(json);
        EXPECT_FALSE(doc.HasParseError()) << json;
        ImportFontFromJsonRapid(doc, font);
        return font;
    };
    const wxFont start(wxFontInfo(10).Family(wxFONTFAMILY_MODERN));

    {
        zeq::test::LogCapture log;
        const wxFont f = read(R"({"faceName":"No Such Face Here","family":"Swiss","size":14})", start);
        EXPECT_TRUE(f.IsOk());
        EXPECT_EQ(f.GetFamily(), wxFONTFAMILY_SWISS);
        EXPECT_EQ(f.GetPointSize(), 14);
        EXPECT_TRUE(log.Contains("Invalid faceName 'No Such Face Here'"));
    }
    EXPECT_EQ(read(R"({"family":"Swiss"})", start).GetFamily(), start.GetFamily());
    EXPECT_EQ(read(R"({"faceName":"No Such Face Here","family":"swiss"})", start).GetFamily(),
              wxFONTFAMILY_ROMAN);
    EXPECT_EQ(read(R"({"size":12.9})", start).GetPointSize(), 12);
    EXPECT_EQ(read(R"({"style":"Italic"})", start).GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_EQ(read(R"({"style":"slant"})", start).GetStyle(), wxFONTSTYLE_SLANT);
    EXPECT_EQ(read(R"({"weight":"bold"})", start).GetNumericWeight(), start.GetNumericWeight());
    EXPECT_EQ(read(R"({"weight":700.7})", start).GetNumericWeight(), 700);
    {
        zeq::test::LogCapture log;
        EXPECT_EQ(read(R"({"weight":0})", start).GetNumericWeight(), 400);
        EXPECT_TRUE(log.Contains("Invalid numeric weight"));
    }
    // Absurd numbers stay within the ranges a font can take.
    EXPECT_EQ(read(R"({"size":1e300})", start).GetPointSize(), 200);
    EXPECT_EQ(read(R"({"size":-5})", start).GetPointSize(), 1);
    EXPECT_EQ(read(R"({"size":99999999999})", start).GetPointSize(), 200);
    EXPECT_EQ(read(R"({"weight":1e40})", start).GetNumericWeight(), 1000);
    EXPECT_EQ(read(R"({"weight":-1e40})", start).GetNumericWeight(), 400);

    zeq::json::Document doc;
    doc.SetObject();
    doc.AddMember("size", std::numeric_limits<double>::quiet_NaN(), doc.GetAllocator());
    wxFont f = start;
    ImportFontFromJsonRapid(doc, f);
    EXPECT_EQ(f.GetPointSize(), 10);

    // An empty object leaves the font as it was.
    const wxFont same = read("{}", start);
    EXPECT_EQ(same.GetNativeFontInfoDesc(), start.GetNativeFontInfoDesc());
}
