// Making image files into power-of-two pictures for textures.
#include <fstream>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "support/TestSupport.h"
#include "view/Gui.h"

// Saves generated pictures as PNG files and checks how Gui::LoadAndSizeTextureForGL fits them to
// power-of-two sides, which part of the result the picture fills, and what is logged when a file
// cannot be used. The image handlers must be registered before a PNG can be written or read, so
// both tests start with that.
TEST(GuiImageSizing, PadsOrRescalesToPowersOfTwo)
{
    wxInitAllImageHandlers();
    zeq::test::TempFolder folder;
    const struct
    {
        int w, h;
        int sizedW, sizedH;
        // The extent is the share of the sized image that the picture covers: 300 of 512 columns
        // is 0.5859375 and 200 of 256 rows is 0.78125. The 3000 pixel wide picture is rescaled
        // instead, so it fills its 2048 x 2048 result.
        float extentX, extentY;
    } cases[] = {
        {300, 200, 512, 256, 0.5859375f, 0.78125f},
        {256, 256, 256, 256, 1.0f, 1.0f},
        {3000, 100, 2048, 2048, 1.0f, 1.0f},
        {100, 100, 128, 128, 0.78125f, 0.78125f},
        {1, 1, 2, 2, 0.5f, 0.5f},
        {2048, 5, 2048, 8, 1.0f, 0.625f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format("%d x %d", c.w, c.h).utf8_string());
        wxImage source(c.w, c.h);
        source.SetRGB(wxRect(0, 0, c.w, c.h), 10, 200, 30);
        source.InitAlpha();
        source.SetAlpha(c.w - 1, c.h - 1, 100); // so that the file keeps its alpha channel
        const wxString path = folder.File("picture.png");
        ASSERT_TRUE(source.SaveFile(path, wxBITMAP_TYPE_PNG));

        wxImage image;
        // Starts at values no case expects, so an extent left unset fails the checks below.
        VECTOR2 extent(-1.0f, -1.0f);
        ASSERT_TRUE(Gui::LoadAndSizeTextureForGL(path, image, extent));
        EXPECT_EQ(image.GetWidth(), c.sizedW);
        EXPECT_EQ(image.GetHeight(), c.sizedH);
        EXPECT_FLOAT_EQ(extent.GetX(), c.extentX);
        EXPECT_FLOAT_EQ(extent.GetY(), c.extentY);
        // The picture stays at the top left; what is added is transparent.
        EXPECT_EQ(image.GetGreen(0, 0), 200);
        ASSERT_TRUE(image.HasAlpha());
        // In the 1 x 1 picture the first pixel is also the last one, which was given alpha 100
        // above.
        EXPECT_EQ(image.GetAlpha(0, 0), c.w == 1 && c.h == 1 ? 100 : wxALPHA_OPAQUE);
        if (c.sizedW > c.w && c.w <= 2048 && c.h <= 2048)
            EXPECT_EQ(image.GetAlpha(c.sizedW - 1, 0), wxALPHA_TRANSPARENT);
        // Without the limit on the sides, the 3000 x 100 case would come in here, since 2048 >
        // 100, although rescaling leaves it no transparent border.
        if (c.sizedH > c.h && c.w <= 2048 && c.h <= 2048)
            EXPECT_EQ(image.GetAlpha(0, c.sizedH - 1), wxALPHA_TRANSPARENT);
    }
}

TEST(GuiImageSizing, MissingAndUnreadableFilesAreReported)
{
    wxInitAllImageHandlers();
    zeq::test::TempFolder folder;
    const wxString missing = folder.File("missing.png");
    const wxString text = folder.File("notes.png");
    std::ofstream(text.utf8_string()) << "this is not a picture\n";

    const struct
    {
        wxString path;
        wxString message;
    } cases[] = {
        {missing, "IMAGE " + missing + " Does Not Exist!!!"},
        {text, "IMAGE " + text + " exists but will not load."},
    };
    for (const auto& c : cases)
    {
        zeq::test::LogCapture log;
        wxImage image;
        VECTOR2 extent;
        EXPECT_FALSE(Gui::LoadAndSizeTextureForGL(c.path, image, extent));
        EXPECT_TRUE(log.Contains(c.message.utf8_string())) << log.Text();
        EXPECT_EQ(log.Count(wxLOG_Error), 1) << log.Text();
    }
}
