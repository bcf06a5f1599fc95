// Grid lines of both axes, their labels, and field points read as positions on the football
// presets and on a custom canvas.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/CanvasGridIterator.h"
#include "drill/FieldGeometry.h"
#include "foundation/GlobalSettings.h"
#include "support/TestSupport.h"

namespace canvas_grid_iterator_test
{
// 100 x 60 feet, width centred and lettered from the centre, depth from the front sideline
// numbered from 0: the canvas of the worked examples.
void MakeCustomCanvas(FieldGeometry& field)
{
    field.SetFieldType(FieldGeometry::kCustom, false);
    ASSERT_TRUE(field.SetFieldSize(100.0f, 60.0f));
}

std::vector<std::string> DrawnLabels(CanvasGridIterator& iterator, std::vector<float>* positions = nullptr)
{
    std::vector<std::string> labels;
    iterator.Reset();
    while (iterator.HasNext())
    {
        const float value = iterator.GetNext();
        wxString label;
        iterator.GetGridMarkerPruned(label);
        labels.push_back(label.ToStdString());
        if (positions)
            positions->push_back(value);
    }
    return labels;
}

struct Reading
{
    std::string sideToSide;
    std::string frontToBack;
};

Reading Read(FieldGeometry& field, float x, float y)
{
    wxString frontBack;
    const wxString side = field.GetHumanReadablePosition(VECTOR3(x, y, 0.0f), frontBack, false);
    return {side.ToStdString(), frontBack.ToStdString()};
}
class CanvasGridIteratorTest : public ::testing::Test
{
protected:
    void SetUp() override { GlobalSettings::Instance()->ResetGridNames(); }
    zeq::test::LogCapture log;
};

TEST_F(CanvasGridIteratorTest, CustomCanvasLinesAndLabels)
{
    FieldGeometry field;
    MakeCustomCanvas(field);

    CanvasGridIterator& width = field.GetWidthIterator();
    width.Reset();
    EXPECT_FLOAT_EQ(width.GetFirstBig(), -6.0f);
    EXPECT_EQ(width.GetLabelOffset(), -8);
    ASSERT_EQ(width.GetBigLines().size(), 16u);
    EXPECT_FLOAT_EQ(width.GetBigLines().back(), 5.25f);
    std::vector<float> positions;
    const std::vector<std::string> letters = DrawnLabels(width, &positions);
    ASSERT_EQ(letters.size(), 15u) << "the first line lies outside the grid and is never handed out";
    EXPECT_FLOAT_EQ(positions.front(), -5.25f);
    EXPECT_EQ(letters.front(), "H");
    EXPECT_EQ(letters[7], "A") << "at x = " << positions[7];
    EXPECT_EQ(letters[6], "B");
    EXPECT_EQ(letters[8], "B");
    EXPECT_EQ(letters.back(), "H");

    CanvasGridIterator& depth = field.GetDepthIterator();
    depth.Reset();
    EXPECT_FLOAT_EQ(depth.GetFirstBig(), -4.5f);
    EXPECT_EQ(depth.GetLabelOffset(), -2);
    ASSERT_EQ(depth.GetBigLines().size(), 12u);
    EXPECT_FLOAT_EQ(depth.GetBigLines().back(), 3.75f);
    positions.clear();
    const std::vector<std::string> numbers = DrawnLabels(depth, &positions);
    EXPECT_FLOAT_EQ(positions.front(), -3.75f);
    EXPECT_EQ(numbers, (std::vector<std::string>{"", "0", "1", "2", "3", "4", "5", "6", "7", "8", ""}));

    // Reading past the end logs and gives 0.
    const int errors = log.Count(wxLOG_Error);
    EXPECT_FLOAT_EQ(depth.GetNext(), 0.0f);
    EXPECT_FALSE(depth.HasNext());
    EXPECT_EQ(log.Count(wxLOG_Error), errors + 1);
    EXPECT_TRUE(log.Contains("CanvasGridIterator::GetNext: Current(12) is higher than highest(3.750000)"));
    wxString none;
    depth.GetGridMarkerPruned(none);
    EXPECT_TRUE(none.empty());

    // Three small lines between neighbours, within the extent; every one handed out.
    depth.Rewind();
    std::vector<float> small;
    while (depth.HasNextSmall())
        small.push_back(depth.GetNextSmall());
    EXPECT_EQ(small, depth.GetSmallLines());
    EXPECT_FLOAT_EQ(depth.GetSmallLines().front(), -3.5625f);
    EXPECT_EQ(depth.GetSmallLines().size(), 30u);

    // The printed canvas: 100 pixels per unit from the image origin, image y downwards. The origin
    // follows the field: half its width, and half its depth below one major depth distance.
    const int* origin = field.GetCanvasImageOrigin();
    EXPECT_EQ(origin[0], static_cast<int>(field.GetFieldSize().v[0] * 100.0f));
    EXPECT_EQ(origin[1], static_cast<int>(field.GetFieldSize().v[1] * 100.0f +
                                          field.GetMajorGridDistance(FieldGeometry::kDepth) * 10.0f));
    width.Rewind();
    EXPECT_FLOAT_EQ(width.GetNextPixel(), static_cast<float>(origin[0]) - 525.0f);
    depth.Rewind();
    EXPECT_FLOAT_EQ(depth.GetNextPixel(), static_cast<float>(origin[1]) + 375.0f);
}

TEST_F(CanvasGridIteratorTest, EveryGridEnds)
{
    FieldGeometry field;
    MakeCustomCanvas(field);
    // No divisions: no small lines; the finest grid allowed stays within its bound.
    field.SerGridDivisionsBetweenMajorLines(0, FieldGeometry::kDepthAxisId);
    field.GetDepthIterator().Reset();
    EXPECT_TRUE(field.GetDepthIterator().GetSmallLines().empty());
    EXPECT_FLOAT_EQ(field.GetDepthIterator().GetNextSmall(), 0.0f);
    field.SetGridDistanceBetweenMajorLines(0.03f, FieldGeometry::kWidthAxisId);
    field.GetWidthIterator().Reset();
    const auto lines = field.GetWidthIterator().GetBigLines().size() + field.GetWidthIterator().GetSmallLines().size();
    EXPECT_GT(lines, 0u);
    EXPECT_LE(lines, static_cast<std::size_t>(FieldGeometry::kMaxGridLines));

    // An alignment far off the field still gives a first line just past the edge.
    field.SetGridAlignY(-1.0e12f, true);
    CanvasGridIterator& depth = field.GetDepthIterator();
    depth.Reset();
    ASSERT_GE(depth.GetBigLines().size(), 2u);
    EXPECT_LE(depth.GetFirstBig(), -depth.GetExtent());
    EXPECT_GE(depth.GetFirstBig(), -depth.GetExtent() - depth.GetMajorSpacing());
}

TEST_F(CanvasGridIteratorTest, ReadablePositions)
{
    FieldGeometry college;
    FieldGeometry custom;
    MakeCustomCanvas(custom);
    const struct
    {
        FieldGeometry& field;
        float x, y;
        const char* sideToSide;
        const char* frontToBack;
    } cases[] = {
        {college, 2.25f, -3.0f, "4.00 Outside 45 Stage Left", "5.25 In Front Front Hash"},
        {college, 0.0f, 0.0f, "On 50 ", "10.75 In Front Back Hash"},
        {college, -7.6f, 6.0f, "0.50 Outside 25 Stage Right", "10.75 In Front Back Sideline"},
        {college, 15.0f, -8.0f, "On 0 Stage Left", "On Front Sideline"},
        {college, -16.2f, 2.0f, "1.50 Inside -5 Stage Right", "On Back Hash"},
        {college, 16.8f, -1.0f, "1.50 Outside -5 Stage Left", "5.25 Behind Front Hash"},
        {custom, 1.0f, -2.0f, "1.25 Outside 'B' Stage Left", "1.25 Behind '1' "},
        {custom, -1.0f, -3.0f, "1.25 Outside 'B' Stage Right", "On '0' "},
        {custom, 2.3f, 3.7f, "0.25 Outside 'D' Stage Left", "0.25 In Front '9' "},
        // Half-way between big lines refers to the lower line.
        {custom, 0.375f, -2.625f, "2.00 Outside 'A' Stage Left", "2.00 Behind '0' "},
        {custom, -0.375f, 0.0f, "2.00 Inside 'B' Stage Right", "On '4' "},
    };
    for (const auto& c : cases)
    {
        const Reading reading = Read(c.field, c.x, c.y);
        EXPECT_EQ(reading.sideToSide, c.sideToSide) << c.x << ", " << c.y;
        EXPECT_EQ(reading.frontToBack, c.frontToBack) << c.x << ", " << c.y;
    }

    // The front-to-back text is appended to what the caller passed; short names when asked.
    wxString frontBack = "y: ";
    const wxString side = college.GetHumanReadablePosition(VECTOR3(2.25f, -3.0f, 0.0f), frontBack, true);
    EXPECT_EQ(side, "4.00 Out 45 St.L");
    EXPECT_EQ(frontBack, "y: 5.25 F FH");
    // Far off the field the text is still made.
    EXPECT_FALSE(Read(college, 3.0e38f, -3.0e38f).sideToSide.empty());
    EXPECT_FALSE(Read(custom, -3.0e38f, 3.0e38f).frontToBack.empty());
}

} // namespace canvas_grid_iterator_test
