// The field and grid display lists, read back through GL feedback mode and pixel probes: the
// football markings and their fixed positions, the custom canvas, the yard numbers, the plain
// surface without canvas textures, the hidden grid and the canvas kinds that have no colours.
#include <gtest/gtest.h>

#include "foundation/GlobalSettings.h"
#include "support/TestSupport.h"
#include "view/FieldViewGl.h"

namespace field_list_test
{
using zeq::test::CountPolygons;
using zeq::test::Fed;
using zeq::test::FeedbackRun;
using zeq::test::TheField;

// Draws the Gui's compiled field and grid lists in feedback mode and compares the polygons and
// lines that come back with known positions in field units, ten feet to the unit. One test reads
// pixels instead, because feedback mode carries no picture of the surface. The canvas and the Gui
// are shared by the whole suite, and changing a setting or the field rebuilds the lists, so a test
// changes something first and then fetches the list again. TearDown puts the shared state back for
// the next test.
class FieldList : public zeq::test::GuiOnCanvas
{
protected:
    void TearDown() override
    {
        // These settings are global and would otherwise carry a hidden grid or an unknown canvas
        // kind into the next test.
        DisplaySettings& display = GetCurrentDisplaySettings();
        display.SetCanvasTexture(CANVAS_TEXTURE_FIELD);
        display.SetCanvasTexturesEnabled(true);
        display.SetShowGrid(true);
        TheField().Initialize();
    }
    static std::vector<Fed> Field() { return FeedbackRun([] { glCallList(Gui::GetInstance()->GetFieldList()); }); }
    static std::vector<Fed> Grid() { return FeedbackRun([] { glCallList(Gui::GetInstance()->GetGridList()); }); }
    // Counts polygons whose bounding box matches on all four sides within the tolerance of Spans.
    // Lines are left out, and a polygon that merely covers the box does not count.
    static int CountSpanning(const std::vector<Fed>& fed, float x0, float y0, float x1, float y1)
    {
        int n = 0;
        for (const Fed& f : fed)
            n += f.polygon && f.Spans(x0, y0, x1, y1) ? 1 : 0;
        return n;
    }
    static bool AnyPolygonIn(const std::vector<Fed>& fed, float x0, float y0, float x1, float y1)
    {
        for (const Fed& f : fed)
            if (f.polygon && f.x0 >= x0 && f.x1 <= x1 && f.y0 >= y0 && f.y1 <= y1)
                return true;
        return false;
    }
};

TEST_F(FieldList, TheCustomCanvasDrawsTheSurfaceAndTheGridOnly)
{
    TheField().SetFieldType(FieldGeometry::kCustom, false);
    const auto fed = Field();
    // Feedback results hold only polygons and lines, so the entries that are not polygons are the
    // lines counted below.
    const int polygons = CountPolygons(fed);
    EXPECT_GT(polygons, 0);
    EXPECT_EQ(CountSpanning(fed, -18.0f, -8.0f, 18.0f, 8.0f), polygons); // surface passes only
    EXPECT_GT(fed.size() - polygons, 100u);                                // grid lines
}

TEST_F(FieldList, TheWideFieldKeepsTheEndLinesAtTheGoalLineEnds)
{
    TheField().SetFieldType(FieldGeometry::kWideFootball, true);
    const auto fed = Field();
    EXPECT_GT(CountSpanning(fed, -19.5f, -9.75f, 19.5f, 9.75f), 0);          // surface
    // Markings are 0.05 units wide and centred on their position: 17.975 to 18.025 is the end line
    // at 18, although the surface reaches 19.5.
    EXPECT_GT(CountSpanning(fed, 17.975f, -9.75f, 18.025f, 9.75f), 0);       // end line
    EXPECT_GT(CountSpanning(fed, -18.025f, -9.75f, -17.975f, 9.75f), 0);     // end line
    EXPECT_GT(CountSpanning(fed, -19.525f, 9.725f, 19.525f, 9.775f), 0);     // back sideline
    EXPECT_GT(CountSpanning(fed, -19.525f, -9.775f, 19.525f, -9.725f), 0);   // front sideline
    EXPECT_GT(CountSpanning(fed, 14.975f, -9.75f, 15.025f, 9.75f), 0);       // last yard line
    // Yard lines are 1.5 units apart, so the next one after 15 would stand at 16.5.
    EXPECT_EQ(CountSpanning(fed, 16.475f, -9.75f, 16.525f, 9.75f), 0);       // no line past the goal line
    // 25.5 feet are 2.55 units, the middle of this box from 2.5 to 2.6.
    EXPECT_GT(CountSpanning(fed, -0.2f, 2.5f, 0.2f, 2.6f), 0);               // hash at 25.5 feet
}

// The tens figure rises from 0 at x = -15 to 5 at the centre and falls back to 0 at the other end.
TEST_F(FieldList, YardNumbersUseTheTensImageThenZero)
{
    const auto numbers = Gui::GetYardNumbers();
    ASSERT_EQ(numbers.size(), 11u);
    EXPECT_EQ(numbers.front().x, -15.0f);
    EXPECT_EQ(numbers.front().tens, 0);
    EXPECT_EQ(numbers.front().units, 0);
    EXPECT_EQ(numbers.back().tens, 0);
    EXPECT_EQ(numbers[5].x, 0.0f);
    EXPECT_EQ(numbers[5].tens, 5);
    EXPECT_EQ(numbers[5].units, 0);
    EXPECT_EQ(numbers[3].tens, 3);

    const auto fed = Field();
    // The centre number's two figures in front, and the same turned round at the back.
    EXPECT_GT(CountSpanning(fed, 0.1f, -5.9f, 0.4f, -5.3f), 0);
    EXPECT_GT(CountSpanning(fed, -0.38f, -5.9f, -0.08f, -5.3f), 0);
    // Turning by half a circle negates both coordinates: the front figure from (0.1, -5.9) to
    // (0.4, -5.3) becomes (-0.4, 5.3) to (-0.1, 5.9).
    EXPECT_GT(CountSpanning(fed, -0.4f, 5.3f, -0.1f, 5.9f), 0);
    EXPECT_GT(CountSpanning(fed, 0.08f, 5.3f, 0.38f, 5.9f), 0);
    EXPECT_GT(CountSpanning(fed, 15.1f, -5.9f, 15.4f, -5.3f), 0);
}

TEST_F(FieldList, WithoutCanvasTexturesTheSurfaceIsThePlainCanvasColour)
{
    DisplaySettings& display = GetCurrentDisplaySettings();
    // Without the grid no grid line can cross the probed pixel and change its colour.
    display.SetShowGrid(false);
    auto probe = []
    {
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The view is 50 units wide and 50 * 768 / 1024 = 37.5 high, which keeps the scale equal
        // in both directions.
        glOrtho(-25.0, 25.0, -25.0 * kHeight / kWidth, 25.0 * kHeight / kWidth, -10.0, 10.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Magenta marks pixels that nothing was drawn on; the last check of the test relies on it.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glCallList(Gui::GetInstance()->GetFieldList());
        glFinish();
        // The field point (0.75, 1.0): between yard lines, ticks and hash rows.
        const int x = static_cast<int>((0.75 + 25.0) / 50.0 * kWidth);
        // GL counts rows from the bottom, so y needs no flip: (1 + 18.75) / 37.5 * 768 gives row
        // 404, and x gives column 527.
        const int y = static_cast<int>((1.0 + 25.0 * kHeight / kWidth) / (50.0 * kHeight / kWidth) * kHeight);
        unsigned char pixel[3];
        // The frame is never swapped to the screen, so it is read from the back buffer.
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
        return wxColour(pixel[0], pixel[1], pixel[2]);
    };
    const VECTOR4 canvas = TheField().GetCanvasColours().canvasColor;
    // Channels from 0 to 1 become bytes, with 0.5 added because the cast cuts off the fraction:
    // 0.5 gives 128.
    const wxColour plainColour(static_cast<unsigned char>(canvas.v[0] * 255 + 0.5f),
                               static_cast<unsigned char>(canvas.v[1] * 255 + 0.5f),
                               static_cast<unsigned char>(canvas.v[2] * 255 + 0.5f));
    // Two steps per channel are allowed for rounding between the colour set and the pixel read.
    auto near = [](const wxColour& a, const wxColour& b)
    { return std::abs(a.Red() - b.Red()) <= 2 && std::abs(a.Green() - b.Green()) <= 2 && std::abs(a.Blue() - b.Blue()) <= 2; };

    display.SetCanvasTexturesEnabled(false);
    const wxColour plain = probe();
    EXPECT_TRUE(near(plain, plainColour)) << plain.GetAsString(wxC2S_HTML_SYNTAX);
    display.SetCanvasTexturesEnabled(true);
    const wxColour textured = probe();
    EXPECT_FALSE(near(textured, plainColour)) << textured.GetAsString(wxC2S_HTML_SYNTAX);
    EXPECT_FALSE(near(textured, wxColour(255, 0, 255)));
}

TEST_F(FieldList, AHiddenGridGivesAnEmptyGridListAndKeepsTheMarkings)
{
    // Counted while the grid still shows, as the reference for the count after hiding it.
    const int markings = CountPolygons(Field());
    EXPECT_FALSE(Grid().empty());
    GetCurrentDisplaySettings().SetShowGrid(false);
    EXPECT_TRUE(Grid().empty());
    EXPECT_EQ(CountPolygons(Field()), markings);
}

TEST_F(FieldList, ACanvasKindWithoutColoursLogsAndKeepsBothLists)
{
    const auto field = Field();
    const auto grid = Grid();
    // The capture has to exist before the setter runs, since the setter itself rebuilds both lists
    // and logs.
    zeq::test::LogCapture log;
    GetCurrentDisplaySettings().SetCanvasTexture(static_cast<CanvasTexture>(42));
    EXPECT_TRUE(log.Contains("Gui::CreateField Canvas texture display is neither grass nor Paper")) << log.Text();
    EXPECT_TRUE(log.Contains("Gui::CreateGrid")) << log.Text();
    // A failed rebuild must leave the earlier list in use; the number of primitives is compared,
    // not their positions.
    EXPECT_EQ(Field().size(), field.size());
    EXPECT_EQ(Grid().size(), grid.size());
}

TEST_F(FieldList, ThePaperCanvasDrawsTheSameMarkings)
{
    const int grass = CountPolygons(Field());
    GetCurrentDisplaySettings().SetCanvasTexture(CANVAS_TEXTURE_PAPER);
    EXPECT_EQ(CountPolygons(Field()), grass);
}

// No clock is read: the limit shows in the number of grid primitives, which must stay small
// despite a million divisions.
TEST_F(FieldList, ExtremeFieldValuesBuildInBoundedTime)
{
    FieldGeometry& field = TheField();
    field.SetHashOffset(1e30f);
    field.SetFieldSize(FieldGeometry::kMaxFieldFeet, FieldGeometry::kMaxFieldFeet);
    field.SetGridDistanceBetweenMajorLines(0.001f, FieldGeometry::kWidthAxisId); // refused: too many lines
    field.SerGridDivisionsBetweenMajorLines(1000000, FieldGeometry::kDepthAxisId);
    Gui::GetInstance()->CreateGrid();
    Gui::GetInstance()->CreateField();
    EXPECT_GT(CountPolygons(Field()), 0);
    EXPECT_LE(Grid().size(), 4u * FieldGeometry::kMaxGridLines);
}
} // namespace field_list_test
