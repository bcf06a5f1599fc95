// The field model without a view: field types, grid setters and alignment, snapping, colour ids.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "drill/BullPen.h"
#include "drill/FieldGeometry.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

namespace field_geometry_test
{
// The grid setters take these axis ids, while the getters take the axis indexes kWidth and kDepth,
// so the two kinds must not be mixed up in a call.
constexpr int kWidthId = FieldGeometry::kWidthAxisId;
constexpr int kDepthId = FieldGeometry::kDepthAxisId;

// The label goes into each failure message, since a line number alone would not tell which row of
// a table went wrong.
void ExpectPoint(const VECTOR3& actual, float x, float y, float z, const std::string& what)
{
    EXPECT_FLOAT_EQ(actual.v[0], x) << what;
    EXPECT_FLOAT_EQ(actual.v[1], y) << what;
    EXPECT_FLOAT_EQ(actual.v[2], z) << what;
}
TEST(FieldGeometry, StartsAsTheDefaultCollegeField)
{
    const FieldGeometry field;
    EXPECT_EQ(field.GetFieldType(), FieldGeometry::kCollegeFootball);
    // Sizes are half extents in units of ten feet: 18 by 8 means 360 by 160 feet. The alignment
    // getters whose names end in Feet use feet, so the front sideline at -8 reads as -80.
    EXPECT_EQ(field.GetFieldSize(), VECTOR2(18.0f, 8.0f));
    EXPECT_FLOAT_EQ(field.GetHashOffset(), 2.0f);
    // The major distance of 7.5 feet in 4 divisions gives 7.5 / 4 = 1.875 feet.
    EXPECT_FLOAT_EQ(field.GetMinorGridSpacing(FieldGeometry::kWidth), 1.875f);
    EXPECT_FLOAT_EQ(field.GetGridAlignXFeet(), 0.0f);
    EXPECT_FLOAT_EQ(field.GetGridAlignYFeet(), -80.0f);
    EXPECT_EQ(field.GetSnapType(), FieldGeometry::kSnapWhole);
    EXPECT_TRUE(field.GetSnapEnabled());
    EXPECT_EQ(field.GetGridType(), 600);
    EXPECT_EQ(field.GetFieldPath(), "NONE");
    EXPECT_EQ(field.GetOutlineWidth(), 12);
    EXPECT_EQ(field.GetTextureExtent(), VECTOR2(1.0f, 1.0f));
    ASSERT_NE(field.GetBullPen(), nullptr);
    EXPECT_TRUE(field.GetBullPen()->GetRows().empty());
    EXPECT_FLOAT_EQ(field.GetMinorGridSpacing(2), 0.0f) << "no such axis";
}

TEST(FieldGeometry, SnapsToWholeHalfAndQuarterSteps)
{
    FieldGeometry field;
    // One division is 1.875 feet, or 0.1875 units, and steps are counted from the grid's origin, x
    // = 0 and y = -8. For whole steps x = 1 is 5.33 steps, rounded to 5 and 0.9375, while y = 0 is
    // 42.67 steps from -8, rounded to 43 and 0.0625. Half steps measure 0.09375, so x = 1 becomes
    // 11 steps, or 1.03125.
    const struct
    {
        int snap;
        float x, y;
        float snappedX, snappedY;
    } cases[] = {
        {FieldGeometry::kSnapWhole, 1.0f, 0.0f, 0.9375f, 0.0625f},
        {FieldGeometry::kSnapWhole, -1.0f, -0.1f, -0.9375f, -0.125f},
        {FieldGeometry::kSnapHalf, 1.0f, 0.0f, 1.03125f, -0.03125f},
        {FieldGeometry::kSnapQuarter, 1.0f, 0.0f, 0.984375f, 0.015625f},
        // An exact half step rounds towards the origin, on either side.
        {FieldGeometry::kSnapWhole, 0.09375f, -8.09375f, 0.0f, -8.0f},
        {FieldGeometry::kSnapWhole, -0.09375f, -7.90625f, 0.0f, -8.0f},
    };
    for (const auto& c : cases)
    {
        field.SetSnapType(c.snap);
        // The point goes in with z = 3 and comes out with 0, so snapping also puts it on the
        // floor.
        ExpectPoint(field.SnapToGrid(VECTOR3(c.x, c.y, 3.0f)), c.snappedX, c.snappedY, 0.0f,
                    "snap " + std::to_string(c.snap) + " of " + std::to_string(c.x) + ", " + std::to_string(c.y));
    }

    // No snapping: the point comes back whole, z included.
    field.SetSnapType(FieldGeometry::kSnapNone);
    ExpectPoint(field.SnapToGrid(VECTOR3(1.0f, 0.3f, 2.0f)), 1.0f, 0.3f, 2.0f, "snap 416");
    field.SetSnapType(412);
    EXPECT_EQ(field.GetSnapType(), FieldGeometry::kSnapNone) << "other values are ignored";
    // A real step is chosen again first, so that the next check depends on the enable switch
    // alone.
    field.SetSnapType(FieldGeometry::kSnapWhole);
    field.SetSnapEnabled(false);
    ExpectPoint(field.SnapToGrid(VECTOR3(1.0f, 0.3f, 2.0f)), 1.0f, 0.3f, 2.0f, "snapping off");
    field.SetSnapEnabled(true);

    // No divisions: that coordinate goes to the axis's origin.
    field.SerGridDivisionsBetweenMajorLines(0, kDepthId);
    // Only the depth has lost its divisions: x still snaps to 5 steps, and y goes from 3.3 to the
    // origin at -8.
    ExpectPoint(field.SnapToGrid(VECTOR3(1.0f, 3.3f, 0.0f)), 0.9375f, -8.0f, 0.0f, "no depth divisions");
    // Without divisions the minor spacing is the whole major distance.
    EXPECT_FLOAT_EQ(field.GetMinorGridSpacing(FieldGeometry::kDepth), 7.5f);
}

TEST(FieldGeometry, FieldTypesApplyTheirPresets)
{
    // The fake counts the calls the field makes to the window side, which is how the rebuilding of
    // the sky is observed below.
    zeq::test::FakeWindowServices windows;
    zeq::test::LogCapture log;
    FieldGeometry field;
    // These values are moved away from their defaults so that keeping them and resetting them give
    // different results.
    field.SetGridDistanceBetweenMajorLines(10.0f, kWidthId);
    field.SerGridDivisionsBetweenMajorLines(2, kDepthId);
    field.SetUsingTexture(true);
    field.SetTexturePath("/floor.png");
    field.SetFieldPath("/fields/mine.cnv");

    // Without the reset flag the grid, the floor image and the canvas file stay.
    field.SetFieldType(FieldGeometry::kPerfectCollegeFootball, false);
    // A half depth of 7.875 is 157.5 feet in full, which puts the front sideline at -78.75 feet.
    EXPECT_EQ(field.GetFieldSize(), VECTOR2(18.0f, 7.875f));
    EXPECT_FLOAT_EQ(field.GetHashOffset(), 1.875f);
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kWidth), 10.0f);
    EXPECT_TRUE(field.IsUsingTexture());
    EXPECT_EQ(field.GetFieldPath(), "/fields/mine.cnv");
    EXPECT_FLOAT_EQ(field.GetGridAlignYFeet(), -78.75f) << "the alignment follows the size";

    // With it they return to their defaults.
    field.SetFieldType(FieldGeometry::kPerfectCollegeFootball, true);
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kWidth), 7.5f);
    EXPECT_EQ(field.GetMinorGridDivisions(FieldGeometry::kDepth), 4);
    EXPECT_FALSE(field.IsUsingTexture());
    EXPECT_TRUE(field.GetTexturePath().empty());
    EXPECT_EQ(field.GetFieldPath(), "NONE");
    EXPECT_EQ(windows.Calls("CreateSkyboxTextures"), 0) << "between presets the sky stays";

    // 390 x 195 feet; custom keeps the size and re-creates the sky on the way in and out.
    field.SetFieldType(FieldGeometry::kWideFootball, true);
    EXPECT_EQ(field.GetFieldSize(), VECTOR2(19.5f, 9.75f));
    EXPECT_FLOAT_EQ(field.GetHashOffset(), 2.55f);
    field.SetFieldType(FieldGeometry::kCustom, true);
    // Custom brings no size of its own, so the 19.5 by 9.75 left by the wide field remains.
    EXPECT_EQ(field.GetFieldSize(), VECTOR2(19.5f, 9.75f));
    EXPECT_EQ(windows.Calls("CreateSkyboxTextures"), 1);
    field.SetFieldType(FieldGeometry::kNflFootball, false);
    EXPECT_EQ(windows.Calls("CreateSkyboxTextures"), 2);
    EXPECT_FLOAT_EQ(field.GetHashOffset(), 0.925f);

    // An unknown id is stored with a warning; nothing else changes.
    const int warnings = log.Count(wxLOG_Warning);
    field.SetFieldType(430, true);
    EXPECT_EQ(field.GetFieldType(), 430);
    // This is the size the NFL preset left behind; even with the reset flag set, the unknown type
    // does not touch it.
    EXPECT_EQ(field.GetFieldSize(), VECTOR2(18.0f, 8.0f));
    EXPECT_EQ(log.Count(wxLOG_Warning), warnings + 1);
    EXPECT_TRUE(log.Contains("Gui::SetFieldType DEFAULTED, INVALID TYPE"));
}

TEST(FieldGeometry, SizeAndAlignment)
{
    zeq::test::LogCapture log;
    FieldGeometry field;
    // A value of -1 means that this dimension stays as it is. The depth of 200 feet is stored as
    // 200 / 20 = 10.
    EXPECT_TRUE(field.SetFieldSize(-1.0f, 200.0f));
    EXPECT_EQ(field.GetFieldSize(), VECTOR2(18.0f, 10.0f));
    EXPECT_FLOAT_EQ(field.GetCanvasDepthFeet(), 200.0f);
    EXPECT_FLOAT_EQ(field.GetGridAlignYFeet(), -100.0f) << "the sideline alignment moves with the size";

    field.SetGridAlignWidthType(FieldGeometry::kAlignRightEnd, true);
    // The right end of a 360-foot width lies 180 feet from the middle.
    EXPECT_FLOAT_EQ(field.GetGridAlignXFeet(), 180.0f);
    field.SetGridAlignDepthType(FieldGeometry::kAlignBackHash, true);
    // The hash offset is 2 units, so the back hash lies at +20 feet.
    EXPECT_FLOAT_EQ(field.GetGridAlignYFeet(), 20.0f);
    // Asking for the type already in force only writes a log line.
    field.SetGridAlignDepthType(FieldGeometry::kAlignBackHash, true);
    EXPECT_TRUE(log.Contains("Gui::SetGridAlignDepthType: type not changing (3)."));
    // Setting a position by number also changes the alignment type to an offset, which is what
    // keeps 12.5 in place when the width changes next.
    field.SetGridAlignX(12.5f, true);
    EXPECT_EQ(field.GetGridAlignWidthType(), FieldGeometry::kAlignWidthOffset);
    field.SetFieldSize(300.0f, -1.0f);
    EXPECT_FLOAT_EQ(field.GetGridAlignXFeet(), 12.5f) << "an explicit offset stays where it was set";

    // A hash alignment on a custom canvas becomes the front sideline, with a warning.
    field.SetFieldType(FieldGeometry::kCustom, false);
    field.SetGridAlignDepthType(FieldGeometry::kAlignFrontHash, true);
    EXPECT_EQ(field.GetGridAlignDepthType(), FieldGeometry::kAlignFrontSideline);
    // The depth is still 200 feet from the first resize, so the front sideline lies at -100.
    EXPECT_FLOAT_EQ(field.GetGridAlignYFeet(), -100.0f);
    EXPECT_TRUE(log.Contains("Gui::prv_CalculateGridAlignY: Custom canvas cannot have depth grid alignment on a hash."));

    // Whole divisions of a 300-foot width; a count of 0 is one division.
    field.SetGridDistanceBetweenMajorLinesByDivisions(0, kWidthId);
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kWidth), 300.0f);
    field.SetGridDistanceBetweenMajorLinesByDivisions(8, kWidthId);
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kWidth), 37.5f);
    // Another axis id stores nothing but still rebuilds.
    zeq::test::FakeWindowServices windows;
    // The fake was made just before this call, so its counts start at zero and cover nothing else.
    // The id 18 belongs to neither axis.
    field.SetGridDistanceBetweenMajorLines(3.0f, 18);
    EXPECT_FLOAT_EQ(field.GetMajorGridDistance(FieldGeometry::kDepth), 7.5f);
    EXPECT_EQ(windows.Calls("CreateGrid"), 1);
    EXPECT_EQ(windows.Calls("CreateField"), 1);
}

TEST(FieldGeometry, ColourIds)
{
    zeq::test::FakeWindowServices windows;
    FieldGeometry field;
    // A copy is kept so that writing the line colours can be shown to leave the canvas colour
    // alone.
    const VECTOR4 canvas = field.GetCanvasColours().canvasColor;

    // 405 writes the four line colours and reads black.
    field.SetCanvasColour(FieldGeometry::kColourAllLines, wxColour(255, 0, 0, 40));
    // The alpha of 40 is dropped, and each line colour is stored opaque.
    for (const VECTOR4& line : {field.GetCanvasColours().majorColor, field.GetCanvasColours().hashColor,
                                field.GetCanvasColours().minorColor, field.GetCanvasColours().stepColor})
        EXPECT_EQ(line, VECTOR4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(field.GetCanvasColours().canvasColor, canvas);
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kColourAllLines), wxColour(0, 0, 0, 255));
    // Four colours were written, yet the grid was rebuilt once.
    EXPECT_EQ(windows.Calls("CreateGrid"), 1);

    // Canvas colours read with alpha 255, print colours with theirs; components truncate.
    field.SetCanvasColourValue(FieldGeometry::kColourMinor, VECTOR4(0.999f, 0.5f, 0.0f, 0.5f));
    // Components are multiplied by 255 and cut off: 0.999 gives 254.7, read as 254, and 0.5 gives
    // 127.5, read as 127. The stored alpha of 0.5 still reads as 255.
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kColourMinor), wxColour(254, 127, 0, 255));
    field.SetCanvasColour(FieldGeometry::kPrintColourStep, wxColour(10, 20, 30, 40));
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kPrintColourStep), wxColour(10, 20, 30, 40));
    EXPECT_EQ(windows.Calls("CreateGrid"), 2) << "print colours rebuild nothing";
    field.SetCanvasColour(FieldGeometry::kColourCanvas, wxColour(0, 51, 255, 0));
    // 51 / 255 is 0.2, and the alpha of 0 is stored as 1.
    EXPECT_EQ(field.GetCanvasColours().canvasColor, VECTOR4(0.0f, 0.2f, 1.0f, 1.0f));

    // Defaults of the print set; out-of-range components read as their nearest end.
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kPrintColourMajor), wxColour(110, 110, 110, 255));
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kPrintColourFieldNumbers), wxColour(140, 140, 140, 255));
    // The reference writes straight into the colour set, past the setters. Multiplying 3.0e38 by
    // 255 exceeds the range of float, so the getter has to limit a component before converting it.
    field.GetPrintColours().minorColor = VECTOR4(3.0e38f, -2.0f, 1.0f, 1.0f);
    EXPECT_EQ(field.GetCanvasColour(FieldGeometry::kPrintColourMinor), wxColour(255, 0, 255, 255));

    // Unknown ids: black below 410, the invalid colour from 410; writing them changes nothing.
    EXPECT_EQ(field.GetCanvasColour(406), wxColour(0, 0, 0, 255));
    EXPECT_FALSE(field.GetCanvasColour(414).IsOk());
    const CanvasColourSet before = field.GetCanvasColours();
    field.SetCanvasColour(406, *wxBLUE);
    field.SetCanvasColour(420, *wxBLUE);
    EXPECT_EQ(field.GetCanvasColours(), before);

    field.ResetCanvasColours();
    EXPECT_EQ(field.GetCanvasColours().stepColor, VECTOR4(0.176f, 0.36f, 0.094f, 1.0f));
    EXPECT_EQ(field.GetPaperColours().canvasColor, VECTOR4(1.0f, 0.957f, 0.902f, 1.0f));
}

TEST(FieldGeometry, StoredValuesOutOfRangeAreRefused)
{
    zeq::test::LogCapture log;
    FieldGeometry field;
    // Valid variants are 0 to 2. One value above and one below the range are tried, and the
    // default of 1 stays.
    field.SetMarbleVariant(7);
    field.SetMarbleVariant(-1);
    EXPECT_EQ(field.GetMarbleVariant(), 1) << "the marble table has three columns";
    field.SetHashOffset(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(field.GetHashOffset(), 2.0f);
    // One component that is not a number is enough to refuse the whole colour, so the white that
    // was there remains.
    field.SetCanvasColourValue(FieldGeometry::kColourMajor, VECTOR4(std::nanf(""), 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(field.GetCanvasColours().majorColor, VECTOR4(1.0f, 1.0f, 1.0f, 1.0f));
    // Each refused call logs one error: two variants, the hash offset and the colour.
    EXPECT_EQ(log.Count(wxLOG_Error), 4);
}

} // namespace field_geometry_test
