// The canvas on paper: a college field's fixed positions read from the pixels of a memory context,
// the custom canvas with its labels and small words, the grid switch, and PDF pages with a floor
// image, their words and the Song face of a Chinese interface.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "platform/PdfDocument.h"
#include "support/PdfProbe.h"
#include "support/TestSupport.h"
#include "view/FieldViewGl.h"

namespace canvas_print_test
{
using zeq::test::PdfImageRows;
using zeq::test::PdfText;
using zeq::test::RunPoppler;
using zeq::test::TheField;

// Canvas pixel (x, y) lands on bitmap pixel (x + kLeft, y + kTop).
constexpr int kLeft = 200;
constexpr int kTop = 100;

class CanvasPrint : public zeq::test::GuiOnCanvas
{
protected:
    void TearDown() override
    {
        GetCurrentDisplaySettings().SetShowGrid(true);
        GetCurrentDisplaySettings().SetCanvasTexturesEnabled(true);
        TheField().Initialize();
    }

    // The canvas drawn at one bitmap pixel per canvas pixel on white.
    static wxImage Draw(wxFont* wordsFont = nullptr)
    {
        wxBitmap bitmap(4000, 1950);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetDeviceOrigin(kLeft, kTop);
        Gui::GetInstance()->DrawCanvasOnDC(dc, false);
        if (wordsFont != nullptr)
            *wordsFont = dc.GetFont();
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    // Whether the canvas pixel has the grey (within a small tolerance).
    static bool Grey(const wxImage& image, int x, int y, int grey)
    {
        const int px = x + kLeft, py = y + kTop;
        return std::abs(image.GetRed(px, py) - grey) <= 12 && std::abs(image.GetGreen(px, py) - grey) <= 12 &&
               std::abs(image.GetBlue(px, py) - grey) <= 12;
    }
    static bool White(const wxImage& image, int x, int y) { return Grey(image, x, y, 255); }
    // The number of canvas pixels in the rectangle that are not white, or that have the grey.
    static int Inked(const wxImage& image, int x0, int y0, int x1, int y1, int grey = -1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += (grey < 0 ? !White(image, x, y) : Grey(image, x, y, grey)) ? 1 : 0;
        return n;
    }

    static constexpr int kMajor = 110; // markings, outline, words
    static constexpr int kGridMajor = 140;
    static constexpr int kNumbers = 140;
    static constexpr int kStep = 170;
};

TEST_F(CanvasPrint, ACollegeFieldPutsItsMarkingsWhereTheyBelong)
{
    GetCurrentDisplaySettings().SetShowGrid(false);
    wxFont words;
    const wxImage image = Draw(&words);
    const int* origin = Gui::GetInstance()->GetCanvasImageOrigin();
    EXPECT_EQ(origin[0], 1800);
    EXPECT_EQ(origin[1], 875);

    // Yard lines from 300 to 3300 between the sidelines at 75 and 1675.
    for (const int x : {300, 1800, 3300})
        EXPECT_TRUE(Grey(image, x, 500, kMajor)) << x;
    for (const int x : {150, 3450})
        EXPECT_TRUE(White(image, x, 500)) << x;
    // The numbers turned over near the back sideline.
    EXPECT_GT(Inked(image, 240, 270, 360, 358, kNumbers), 50);
    // Hash marks at 675 and 1075, nothing between them off the yard line.
    EXPECT_TRUE(Grey(image, 270, 675, kMajor));
    EXPECT_TRUE(Grey(image, 270, 1075, kMajor));
    EXPECT_TRUE(White(image, 270, 875));
    // One-yard ticks a third of the band long from the sideline.
    EXPECT_TRUE(Grey(image, 330, 80, kMajor));
    EXPECT_TRUE(White(image, 330, 110));
    // The outline; the centre mark.
    EXPECT_TRUE(Grey(image, 2, 800, kMajor));
    EXPECT_TRUE(Grey(image, 3597, 800, kMajor));
    EXPECT_GT(Inked(image, 1770, 855, 1785, 895), 0);
    // Numbers near the front sideline at the goal lines and the middle; none off the field.
    for (const int x : {300, 1800, 3300})
        EXPECT_GT(Inked(image, x - 60, 1392, x + 60, 1500, kNumbers), 50) << x;
    EXPECT_EQ(Inked(image, -190, 100, -10, 1650), 0);
    // The words below and above the field, 45 pixels high.
    EXPECT_NEAR(words.GetPixelSize().y, 45, 1);
    EXPECT_GT(Inked(image, 1700, 1750, 1900, 1800), 0);
    EXPECT_GT(Inked(image, 1700, -60, 1900, 0), 0);
}

TEST_F(CanvasPrint, ACustomCanvasHasLabelsAndSmallWordsButNoMarkings)
{
    TheField().SetFieldType(FieldGeometry::kCustom, false);
    GetCurrentDisplaySettings().SetShowGrid(false);
    wxFont words;
    wxImage image = Draw(&words);
    EXPECT_EQ(words.GetPixelSize().y, 15);
    EXPECT_TRUE(White(image, 300, 500));
    EXPECT_TRUE(White(image, 270, 675));
    EXPECT_EQ(Inked(image, 240, 270, 360, 358), 0);
    EXPECT_EQ(Inked(image, 1770, 855, 1785, 895), 0);
    EXPECT_EQ(Inked(image, 240, 1392, 360, 1500), 0);

    // With the grid, labels stand left of the depth lines' ends, which stop 75 pixels out.
    GetCurrentDisplaySettings().SetShowGrid(true);
    image = Draw();
    EXPECT_GT(Inked(image, -190, 100, -80, 1650), 0);
    TheField().SetFieldType(FieldGeometry::kCollegeFootball, true);
    image = Draw();
    EXPECT_EQ(Inked(image, -190, 100, -80, 1650), 0);
}

TEST_F(CanvasPrint, TheGridSwitchDecidesTheGridLinesAlone)
{
    // x = 1818 is a minor line (18.75 pixels right of the centre), 1875 a major one; in the band
    // above the field nothing else is drawn there.
    wxImage image = Draw();
    EXPECT_TRUE(Grey(image, 1818, 40, kStep));
    EXPECT_TRUE(Grey(image, 1875, 40, kGridMajor));
    EXPECT_TRUE(Grey(image, 300, 500, kMajor));

    GetCurrentDisplaySettings().SetShowGrid(false);
    image = Draw();
    EXPECT_TRUE(White(image, 1818, 40));
    EXPECT_TRUE(White(image, 1875, 40));
    EXPECT_TRUE(Grey(image, 300, 500, kMajor));
    EXPECT_GT(Inked(image, 240, 1392, 360, 1500, kNumbers), 50);
}

class ChineseServices : public FrameWindowServices
{
public:
    bool IsChineseLocale() override { return true; }
};

TEST_F(CanvasPrint, PdfPagesHoldTheFloorImageOncePerDrawingAndTheWords)
{
    zeq::test::ScopedUserFolders users;
    zeq::test::TempFolder folder;
    const wxString picture = folder.File("floor.png");
    wxImage floor(300, 200);
    floor.SetRGB(wxRect(0, 0, 300, 200), 30, 160, 40);
    ASSERT_TRUE(floor.SaveFile(picture, wxBITMAP_TYPE_PNG));
    Gui* gui = Gui::GetInstance();
    ASSERT_TRUE(gui->LoadFloorTexture(picture));
    gui->SetUsingTexture(true);

    const wxString path = folder.File("canvas.pdf");
    {
        PdfDocument document(path);
        for (int page = 0; page < 3; ++page)
        {
            // The third page is drawn with the view's canvas textures off.
            GetCurrentDisplaySettings().SetCanvasTexturesEnabled(page < 2);
            ASSERT_TRUE(document.StartPage(792, 612));
            wxDC& dc = *document.GetDC();
            dc.SetDeviceOrigin(40, 40);
            dc.SetUserScale(0.25, 0.25);
            gui->DrawCanvasOnDC(dc, true);
        }
        ASSERT_TRUE(document.Close());
    }
    gui->SetUsingTexture(false);
    gui->ClearFloorTexture();

    const std::vector<std::string> rows = PdfImageRows(path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 4), "   1");
    EXPECT_EQ(rows[1].substr(0, 4), "   2");
    const std::string text = PdfText(path);
    EXPECT_NE(text.find("Front"), std::string::npos) << text;
    EXPECT_NE(text.find("Back"), std::string::npos) << text;
    EXPECT_NE(text.find("50"), std::string::npos) << text;

    // A Chinese interface writes the words in the Song face.
    ChineseServices chinese;
    WindowServices* before = WindowServices::Install(&chinese);
    const wxString song = folder.File("song.pdf");
    {
        PdfDocument document(song);
        ASSERT_TRUE(document.StartPage(792, 612));
        document.GetDC()->SetUserScale(0.25, 0.25);
        gui->DrawCanvasOnDC(*document.GetDC(), true);
        ASSERT_TRUE(document.Close());
    }
    WindowServices::Install(before);
    EXPECT_NE(RunPoppler("pdffonts", "", song).find("UMing"), std::string::npos);
}
} // namespace canvas_print_test
