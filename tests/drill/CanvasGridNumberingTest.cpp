// Grid line labels of custom canvases: the label rule, the JSON sides (nested and flat) and the
// archive bodies.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "drill/CanvasGridNumbering.h"
#include "platform/Archive.h"

namespace canvas_grid_numbering_test
{
zeq::json::Document ParseNumbering(const char* text)
{
    zeq::json::Document doc;
    doc.Parse(text);
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}
TEST(CanvasGridNumbering, LabelsOfIndices)
{
    const CanvasGridNumberingSide letters(CanvasGridNumberingSide::kLetters, false, 7, 3, false);
    const CanvasGridNumberingSide fiftyDown(CanvasGridNumberingSide::kNumbers, true, 50, 5, false);
    const CanvasGridNumberingSide tenUp(CanvasGridNumberingSide::kNumbers, false, 10, 2, true);
    const CanvasGridNumberingSide tenDown(CanvasGridNumberingSide::kNumbers, false, 10, 2, false);
    const struct
    {
        const CanvasGridNumberingSide& side;
        long long index;
        const char* label;
    } cases[] = {
        {letters, 0, "A"},     {letters, 1, "B"},     {letters, 25, "Z"},   {letters, 26, "AA"},
        {letters, 27, "AB"},   {letters, 51, "AZ"},   {letters, 52, "BA"},  {letters, 701, "ZZ"},
        {letters, 702, "AAA"}, {letters, -1, "B"},    {letters, -26, "AA"}, {fiftyDown, 0, "50"},
        {fiftyDown, 1, "45"},  {fiftyDown, -1, "45"}, {fiftyDown, 2, "40"}, {fiftyDown, -2, "40"},
        {tenUp, 0, "10"},      {tenUp, 1, "12"},      {tenUp, 2, "14"},     {tenDown, 1, "8"},
        {tenDown, 6, "-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.side.GetLabel(c.index), c.label) << c.side.GetTypeName() << " index " << c.index;

    // A step read from a file may be any int: the label is still exact.
    const CanvasGridNumberingSide extreme(CanvasGridNumberingSide::kNumbers, false, 2147483647, -2147483647 - 1, true);
    EXPECT_EQ(extreme.GetLabel(3), "8589934591");
    EXPECT_EQ(CanvasGridNumberingSide(5, false, 0, 1, true).GetTypeName(), "numbers");
}

TEST(CanvasGridNumbering, NewNumberingAndJsonSides)
{
    const CanvasGridNumbering fresh;
    EXPECT_EQ(fresh.depthNumbering, CanvasGridNumberingSide(CanvasGridNumberingSide::kNumbers, false, 0, 1, true));
    EXPECT_EQ(fresh.widthNumbering, CanvasGridNumberingSide(CanvasGridNumberingSide::kLetters, true, 0, 1, true));

    const struct
    {
        const char* json;
        CanvasGridNumberingSide expected;
    } cases[] = {
        // Nested as the writer nests it, and flat.
        {R"({"numbering": {"type": "numbers", "center": true, "startingValue": 50, "increment": 5,
              "ascending": false}})",
         {CanvasGridNumberingSide::kNumbers, true, 50, 5, false}},
        {R"({"type": "numbers", "startingValue": 3})", {CanvasGridNumberingSide::kNumbers, false, 3, 1, true}},
        // Without "startingValue" a numbers side starts at 1; a non-integer counts as absent.
        {R"({"type": "numbers", "increment": 2.5})", {CanvasGridNumberingSide::kNumbers, false, 1, 1, true}},
        // The type name is compared exactly: "Letters" is a numbers side.
        {R"({"type": "Letters", "center": true})", {CanvasGridNumberingSide::kNumbers, true, 1, 1, true}},
        // A letters side keeps the number settings it had.
        {R"({"numbering": {"type": "letters", "center": true, "startingValue": 99}})",
         {CanvasGridNumberingSide::kLetters, true, 8, 4, false}},
        // "numbering" that is no object: the value itself is read.
        {R"({"numbering": 3, "type": "letters"})", {CanvasGridNumberingSide::kLetters, false, 8, 4, false}},
        // Not an object: nothing changes.
        {R"([1, 2])", {CanvasGridNumberingSide::kNumbers, true, 8, 4, false}},
    };
    for (const auto& c : cases)
    {
        CanvasGridNumberingSide side(CanvasGridNumberingSide::kNumbers, true, 8, 4, false);
        side.LoadJson(ParseNumbering(c.json));
        EXPECT_EQ(side, c.expected) << c.json;
    }

    // Written and read back through both levels of "numbering".
    CanvasGridNumbering numbering;
    numbering.depthNumbering = CanvasGridNumberingSide(CanvasGridNumberingSide::kNumbers, true, -4, 3, false);
    numbering.widthNumbering.center = false;
    zeq::json::Document doc;
    zeq::json::Value depth(rapidjson::kObjectType);
    zeq::json::Value width(rapidjson::kObjectType);
    numbering.EmitJson(depth, width, doc.GetAllocator());
    ASSERT_TRUE(depth["numbering"].IsObject());
    EXPECT_FALSE(width["numbering"].HasMember("startingValue")) << "letters write no number settings";
    CanvasGridNumbering read;
    read.widthNumbering.startingValue = 0;
    read.LoadJson(depth, width);
    EXPECT_EQ(read, numbering);
}

TEST(CanvasGridNumbering, ArchiveBodies)
{
    CanvasGridNumbering numbering;
    numbering.depthNumbering = CanvasGridNumberingSide(CanvasGridNumberingSide::kNumbers, true, 12, -3, false);
    numbering.widthNumbering = CanvasGridNumberingSide(CanvasGridNumberingSide::kLetters, false, 5, 6, true);
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << numbering;
    }
    // Class info of the numbering, then of its first side, then the five fields of each side.
    EXPECT_NE(out.str().find("0 0 0 0 1 1 12 -3 0 0 0 5 6 1"), std::string::npos) << out.str();
    CanvasGridNumbering read;
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    *ar >> read;
    EXPECT_EQ(read, numbering);
}

} // namespace canvas_grid_numbering_test
