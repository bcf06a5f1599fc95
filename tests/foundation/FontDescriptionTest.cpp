// The font reader without a display: a roster whose label font could not be made.

#include <gtest/gtest.h>
#include <wx/font.h>

#include "foundation/FontDescription.h"
#include "foundation/Json.h"

namespace fontdesc_headless_test
{

// A font not usable to start from (none made, or a face that could not be found) ends usable with
// what the object gives, instead of stopping at the toolkit's check of an unusable font.
TEST(FontDescriptionReader, AnUnusableFontEndsUsableWithTheMembersGiven)
{
    auto read = [](const char* json) {
        zeq::json::Document doc;
        doc.Parse(json);
        wxFont font;
        ImportFontFromJsonRapid(doc, font);
        return font;
    };
    const wxFont given = read(R"({"family":"Swiss","size":14,"weight":700})");
    ASSERT_TRUE(given.IsOk());
    EXPECT_EQ(given.GetPointSize(), 14);
    EXPECT_EQ(given.GetNumericWeight(), 700);
    EXPECT_FALSE(read("{}").IsOk());
}
} // namespace fontdesc_headless_test
