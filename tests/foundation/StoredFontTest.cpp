// Fonts read from records stay descriptions until something asks for the font; reading, writing
// and emitting JSON of a record with a font needs no display (this executable has none).
#include "platform/Archive.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/StoredFont.h"
#include "support/TestSupport.h"

namespace stored_font_test
{
StoredFont RoundTrip(const StoredFont& font)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << font;
    }
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    StoredFont back;
    *ar >> back;
    return back;
}

TEST(StoredFont, DescriptionsReadAndWriteWithoutADisplay)
{
    zeq::test::LogCapture log;
    // Pixel sizes would ask the screen for its resolution as soon as a font was made.
    for (const char* text : {"Serif 12px", "Sans Bold Italic 7.5px", "Monospace 10", "", "not a font at all"})
    {
        const StoredFont back = RoundTrip(StoredFont::FromDescription(text));
        EXPECT_EQ(back.GetDescription(), wxString(text)) << text;
    }
    // Older text boxes kept their size apart from the description.
    EXPECT_EQ(StoredFont::FromDescription("Sans Bold 30").WithSizeOf(StoredFont::FromDescription("Serif 12px"))
                  .GetDescription(),
              "Sans Bold 12px");
}

TEST(StoredFont, PixelSizesGoToJsonInPoints)
{
    zeq::test::LogCapture log;
    zeq::json::Document doc(rapidjson::kObjectType);
    StoredFont::FromDescription("Serif 16px").EmitJson(doc, doc.GetAllocator());
    ASSERT_TRUE(doc.HasMember("size"));
    EXPECT_EQ(doc["size"].GetInt(), 12); // 16 pixels at 96 per inch
    EXPECT_EQ(std::string(doc["style"].GetString()), "normal");

    StoredFont imported = StoredFont::FromDescription("Serif 10");
    imported.ImportJson(doc);
    EXPECT_EQ(imported.GetFont().GetPointSize(), 12);
}
} // namespace stored_font_test
