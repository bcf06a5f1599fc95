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
// Starting font for the text tests: valid, 10 points, and with a family but no requested face, so
// that a face change afterwards can be put down to the text being read.
wxFont PlainFont()
{
    return wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
}

// Writes a JSON value in compact form. Two values compared through this text must agree in member
// order as well as in content, and the same text serves as the failure message.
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
    // The rows fix the limits of the size: 200 is taken, while 0, 201 and 250 are refused and give
    // 22 with a warning naming the number. A sign is dropped (-13 gives 13), and reading stops at
    // the first character that is not a digit, so 10.5 gives 10 and 12pt gives 12. In
    // "lead-word-14" the piece after the first dash is tried, and the 14 behind it is not reached.
    // Eleven digits count as a failed conversion, not as an invalid size.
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
        // A new capture for each row, so that a warning from one text cannot satisfy the check of
        // the next.
        zeq::test::LogCapture log;
        wxFont font = fontdesc_test::PlainFont();
        const wxString faceBefore = font.GetFaceName();
        ParseStringFontData(c.text, font);
        EXPECT_TRUE(font.IsOk()) << c.text;
        EXPECT_EQ(font.GetPointSize(), c.size) << c.text;
        // These texts supply a size and nothing else: even "Arial;12;x" leaves the face as it was.
        // A face is taken from property lists, as the next test shows.
        EXPECT_EQ(font.GetFaceName(), faceBefore) << c.text;
        // Rows without an expected text demand that no warning at all was logged, so a size of 22
        // cannot come about silently.
        if (c.warning)
            EXPECT_TRUE(log.Contains(c.warning)) << c.text << "\n" << log.Text();
        else
            EXPECT_EQ(log.Count(wxLOG_Warning), 0) << c.text << "\n" << log.Text();
    }
}

TEST(FontDescription, PropertyListGivesFaceAndSize)
{
    // An integer 9 stands between the size key and the real 13. The expected size is 13, so the
    // reader has to look for the real element and pass over the integer.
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
    // The size and the face are handled apart: the unknown face is refused with a message, yet the
    // 11 points from the same list still apply.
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
    // Differs from PlainFont in size, face, weight and style, so each of the four checks below can
    // pass only if the native description was really applied.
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
    // The native reader refuses this text, and the text reader then takes the size from the second
    // field: -16 gives 16, just as -13 gave 13 in the grammar table.
    SetStringFontData("0;-16;0;0;0;400;0;0;0;0;3;2;1;34;Arial", font);
    EXPECT_TRUE(log.Contains("Loading Font failed!"));
    EXPECT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 16);

    font = fontdesc_test::PlainFont();
    // Empty text does not keep the 10 points of the starting font. It goes through the text reader
    // and ends at the fallback size 22.
    SetStringFontData("", font);
    EXPECT_EQ(font.GetPointSize(), 22);
}

TEST(FontDescription, ArchiveRecordRoundTrip)
{
    const wxFont original(wxFontInfo(15).FaceName("DejaVu Serif"));
    std::ostringstream out;
    {
        // The capture and the archive live in this inner scope, so the archive is closed before
        // its bytes are taken from the stream below.
        zeq::test::LogCapture log;
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << original;
        EXPECT_TRUE(log.Contains("saving wxFont 2: "));
        EXPECT_TRUE(log.Contains("finished saving wxFont"));
    }
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    // A default-constructed wxFont is not valid, so everything checked afterwards has to come from
    // the archive record.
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
    // The document lends its allocator to the values filled below, so it has to live as long as
    // they are used.
    zeq::json::Document doc;
    zeq::json::Value object(rapidjson::kObjectType);
    EmitFontToJsonRapid(original, object, doc.GetAllocator());
    ASSERT_TRUE(object.HasMember("family")) << fontdesc_test::ToText(object);
    ASSERT_TRUE(object.HasMember("size"));
    EXPECT_TRUE(object["size"].IsInt());
    EXPECT_EQ(std::string(object["style"].GetString()), "normal");
    EXPECT_EQ(object["weight"].GetInt(), 400);

    // Begins italic, light and at 30 points, so the normal style and the weight of 400 found
    // afterwards must have been read from the object.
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
    // The font is passed by value, so each call works on its own copy and start stays unchanged.
    // The parse check keeps a mistyped JSON text from passing as a member that was ignored.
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
        // The family is a fallback for a face that cannot be found: here the face is refused with
        // a message and "Swiss" is used.
        const wxFont f = read(R"({"faceName":"No Such Face Here","family":"Swiss","size":14})", start);
        EXPECT_TRUE(f.IsOk());
        EXPECT_EQ(f.GetFamily(), wxFONTFAMILY_SWISS);
        EXPECT_EQ(f.GetPointSize(), 14);
        EXPECT_TRUE(log.Contains("Invalid faceName 'No Such Face Here'"));
    }
    // With no faceName in the object the family is not consulted, and the font keeps the one it
    // had.
    EXPECT_EQ(read(R"({"family":"Swiss"})", start).GetFamily(), start.GetFamily());
    // Family names are matched with regard to case. "swiss" is not found in the table, and an
    // unknown name gives the Roman family.
    EXPECT_EQ(read(R"({"faceName":"No Such Face Here","family":"swiss"})", start).GetFamily(),
              wxFONTFAMILY_ROMAN);
    EXPECT_EQ(read(R"({"size":12.9})", start).GetPointSize(), 12);
    // Style names are matched with regard to case too: "slant" takes effect, while "Italic" ends
    // as the normal style.
    EXPECT_EQ(read(R"({"style":"Italic"})", start).GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_EQ(read(R"({"style":"slant"})", start).GetStyle(), wxFONTSTYLE_SLANT);
    // This reader takes weights as numbers: the text "bold" changes nothing, and 700.7 is cut to
    // 700. The document reader tested further down treats both differently.
    EXPECT_EQ(read(R"({"weight":"bold"})", start).GetNumericWeight(), start.GetNumericWeight());
    EXPECT_EQ(read(R"({"weight":700.7})", start).GetNumericWeight(), 700);
    {
        zeq::test::LogCapture log;
        EXPECT_EQ(read(R"({"weight":0})", start).GetNumericWeight(), 400);
        EXPECT_TRUE(log.Contains("Invalid numeric weight"));
    }
    // Absurd numbers stay within the ranges a font can take.
    EXPECT_EQ(read(R"({"size":1e300})", start).GetPointSize(), 200);
    // Sizes are brought to the nearest end of 1 to 200, so -5 gives 1 and 99999999999 gives 200.
    // The text reader instead answers an out-of-range size with 22. Weights stop at 1000 at the
    // top, but a negative one ends at 400, as 0 does.
    EXPECT_EQ(read(R"({"size":-5})", start).GetPointSize(), 1);
    EXPECT_EQ(read(R"({"size":99999999999})", start).GetPointSize(), 200);
    EXPECT_EQ(read(R"({"weight":1e40})", start).GetNumericWeight(), 1000);
    EXPECT_EQ(read(R"({"weight":-1e40})", start).GetNumericWeight(), 400);

    zeq::json::Document doc;
    doc.SetObject();
    // NaN has no spelling in standard JSON, so the member is built in memory. Converting NaN to an
    // integer is undefined in C++, so the reader has to leave the size at 10.
    doc.AddMember("size", std::numeric_limits<double>::quiet_NaN(), doc.GetAllocator());
    wxFont f = start;
    ImportFontFromJsonRapid(doc, f);
    EXPECT_EQ(f.GetPointSize(), 10);

    // An empty object leaves the font as it was.
    const wxFont same = read("{}", start);
    EXPECT_EQ(same.GetNativeFontInfoDesc(), start.GetNativeFontInfoDesc());
}

// The pair over a document built in memory writes and reads what the RapidJSON pair does.
TEST(FontDescription, DocumentPairMatchesTheRapidPairForTheSameFonts)
{
    // Covers the toolkit's normal font, fonts with and without a face, different styles and
    // weights, and an invalid font, for which both writers must give the same empty object.
    const wxFont fonts[] = {
        *wxNORMAL_FONT,
        wxFont(wxFontInfo(12)),
        wxFont(wxFontInfo(17).FaceName("DejaVu Sans").Bold().Italic()),
        wxFont(wxFontInfo(9).FaceName("DejaVu Serif").Light().Slant()),
        wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)),
        wxFont(wxFontInfo(30).Family(wxFONTFAMILY_DECORATIVE)),
        wxFont(),
    };
    const wxFont start(wxFontInfo(25).Family(wxFONTFAMILY_MODERN).Italic().Light());
    for (const wxFont& font : fonts)
    {
        // Labels the failure messages. The validity test comes first because an invalid font has
        // no native description to ask for.
        const std::string name = font.IsOk() ? font.GetNativeFontInfoDesc().utf8_string() : "invalid";
        zeq::json::Document rapidDoc;
        zeq::json::Value rapid(rapidjson::kObjectType);
        EmitFontToJsonRapid(font, rapid, rapidDoc.GetAllocator());
        zeq::json::Document doc;
        doc.SetObject();
        EmitFontToJson(font, doc);
        // Comparing the written text also requires both writers to put the members in the same
        // order.
        EXPECT_EQ(fontdesc_test::ToText(doc), fontdesc_test::ToText(rapid)) << name;

        wxFont fromRapid = start;
        wxFont fromDoc = start;
        ImportFontFromJsonRapid(rapid, fromRapid);
        ImportFontFromJson(doc, fromDoc);
        EXPECT_EQ(fromDoc.IsOk(), fromRapid.IsOk()) << name;
        if (fromRapid.IsOk())
            EXPECT_EQ(fromDoc.GetNativeFontInfoDesc(), fromRapid.GetNativeFontInfoDesc()) << name;
        // Two readers wrong in the same way would still agree with each other, so size, style and
        // weight are also held against the font that was written.
        if (font.IsOk())
        {
            EXPECT_EQ(fromDoc.GetPointSize(), font.GetPointSize()) << name;
            EXPECT_EQ(fromDoc.GetStyle(), font.GetStyle()) << name;
            EXPECT_EQ(fromDoc.GetNumericWeight(), font.GetNumericWeight()) << name;
        }
    }
}

TEST(FontDescription, DocumentWriterSetsMembersByKeyWithItsOwnMessages)
{
    const wxFont font(wxFontInfo(14).FaceName("DejaVu Sans"));
    zeq::json::Document doc;
    doc.Parse(R"({"size":99,"keep":true,"weight":1})");
    ASSERT_FALSE(doc.HasParseError());
    EmitFontToJson(font, doc);
    // The three parsed members stay in place, with size and weight overwritten, and faceName,
    // family and style are added: 3 + 3 = 6. A writer that appended without looking for the key
    // would give more.
    EXPECT_EQ(doc.MemberCount(), 6u) << fontdesc_test::ToText(doc);
    EXPECT_EQ(doc["size"].GetInt(), 14);
    EXPECT_EQ(doc["weight"].GetInt(), 400);
    EXPECT_TRUE(doc["keep"].GetBool());
    EXPECT_EQ(std::string(doc["faceName"].GetString()), "DejaVu Sans");

    // A value that is not an object becomes one.
    zeq::json::Document list;
    list.Parse("[1,2]");
    EmitFontToJson(font, list);
    ASSERT_TRUE(list.IsObject());
    EXPECT_EQ(list["size"].GetInt(), 14);

    // An invalid font sets nothing, and says so under this writer's name.
    zeq::test::LogCapture log;
    zeq::json::Document untouched;
    untouched.Parse("[1]");
    EmitFontToJson(wxFont(), untouched);
    EXPECT_TRUE(untouched.IsArray());
    EXPECT_TRUE(log.Contains("EmitFontToJson: Font is not valid, skipping export")) << log.Text();
    EXPECT_FALSE(log.Contains("EmitFontToJsonRapid"));
}

TEST(FontDescription, DocumentReaderTestsOnlyPresenceAndReadsWeightNames)
{
    // Italic at the start, so a style reset to normal can be told apart from one left alone.
    const wxFont start(wxFontInfo(10).Family(wxFONTFAMILY_MODERN).Italic());
    struct Case
    {
        const char* json;
        int weight;           // expected numeric weight from the document reader
        wxFontStyle style;    // and style
        int size;             // and point size
        int rapidWeight;      // what the RapidJSON reader gives for the weight
    };
    // The document reader knows weight names: "bold" gives 700 and "light" 300, while the unknown
    // "heavy" gives 400. It takes the whole number 700 but turns 700.7 into 400, where the
    // RapidJSON reader gives 700. A style that is not text resets to normal instead of being
    // skipped. A size given as text is ignored, and 12.9 is cut to 12.
    const Case cases[] = {
        {R"({"weight":"bold"})", 700, wxFONTSTYLE_ITALIC, 10, 400},
        {R"({"weight":"light"})", 300, wxFONTSTYLE_ITALIC, 10, 400},
        {R"({"weight":"heavy"})", 400, wxFONTSTYLE_ITALIC, 10, 400},
        {R"({"weight":true})", 400, wxFONTSTYLE_ITALIC, 10, 400},
        {R"({"weight":700})", 700, wxFONTSTYLE_ITALIC, 10, 700},
        {R"({"weight":700.7})", 400, wxFONTSTYLE_ITALIC, 10, 700},
        {R"({"style":"italic","size":12.9})", 400, wxFONTSTYLE_ITALIC, 12, 400},
        {R"({"style":1})", 400, wxFONTSTYLE_NORMAL, 10, 400},
        {R"({"size":"14"})", 400, wxFONTSTYLE_ITALIC, 10, 400},
    };
    for (const Case& c : cases)
    {
        zeq::json::Document doc;
        doc.Parse(c.json);
        ASSERT_FALSE(doc.HasParseError()) << c.json;
        wxFont font = start;
        ImportFontFromJson(doc, font);
        EXPECT_EQ(font.GetNumericWeight(), c.weight) << c.json;
        EXPECT_EQ(font.GetStyle(), c.style) << c.json;
        EXPECT_EQ(font.GetPointSize(), c.size) << c.json;
        wxFont rapid = start;
        ImportFontFromJsonRapid(doc, rapid);
        EXPECT_EQ(rapid.GetNumericWeight(), c.rapidWeight) << c.json;
    }

    // A face given as a number is read as text: no such face, so the family is taken.
    {
        zeq::test::LogCapture log;
        zeq::json::Document doc;
        doc.Parse(R"({"faceName":12,"family":"Swiss"})");
        wxFont font = start;
        ImportFontFromJson(doc, font);
        EXPECT_TRUE(font.IsOk());
        EXPECT_EQ(font.GetFamily(), wxFONTFAMILY_SWISS);
        EXPECT_TRUE(log.Contains("ImportFontFromJson: Invalid faceName '12', will fall back to family")) << log.Text();
        // The RapidJSON reader treats a numeric faceName as not given. No face is refused, so the
        // family is not used either and the font keeps its own.
        wxFont rapid = start;
        ImportFontFromJsonRapid(doc, rapid);
        EXPECT_EQ(rapid.GetFamily(), start.GetFamily());
    }
    {
        zeq::test::LogCapture log;
        zeq::json::Document doc;
        doc.Parse(R"({"weight":0})");
        // The starting font already weighs 400, so it is the message that shows the zero was read
        // and refused.
        wxFont font = start;
        ImportFontFromJson(doc, font);
        EXPECT_EQ(font.GetNumericWeight(), 400);
        EXPECT_TRUE(log.Contains("ImportFontFromJson: Invalid numeric weight: 0, using default")) << log.Text();
    }
    // Anything but an object leaves the font as it was.
    zeq::json::Document notObject;
    notObject.Parse("[1]");
    wxFont font = start;
    ImportFontFromJson(notObject, font);
    EXPECT_EQ(font.GetNativeFontInfoDesc(), start.GetNativeFontInfoDesc());
}
