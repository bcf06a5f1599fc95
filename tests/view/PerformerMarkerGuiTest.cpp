// Performer markers on a real (software) GL context: the marker picture's texture, sprite and
// display text, the Gui's registry with its folders and the user's own pictures, the colouring for
// printed performers, the sprite's placement and the GL text built from glyph markers.
#include <gtest/gtest.h>
#include <wx/filename.h>

#include "drill/PerformerMarker.h"
#include "foundation/MiscFiles.h"
#include "support/TestSupport.h"
#include "view/FieldViewGl.h"

namespace performer_marker_test
{
using zeq::test::FeedbackRun;

// Writes small marker pictures and follows them through loading, lookup by name or character,
// colouring and drawing. Placement and size are judged from the geometry GL feeds back, so the
// tests compare bounding boxes and polygon counts instead of pixels. User pictures live in
// temporary folders that last for one scope, while the Gui and its registered markers outlive it.
// A test that replaces a built-in picture therefore has to load that picture again after the scope
// ends.
class PerformerMarkers : public zeq::test::GuiOnCanvas
{
};

// A picture of that size: a black square in the middle (alpha 255), the border transparent,
// and one pixel of alpha 127 and one of alpha 128 in the top row.
void WriteMarker(const wxString& path, int width, int height)
{
    // Creates missing parent folders too, which a name such as Sub/Inner.png needs.
    wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 120, 40, 40);
    image.SetAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The square covers the middle half of each side: for 64 pixels, columns and rows 16
            // to 47.
            const bool inside = x >= width / 4 && x < 3 * width / 4 && y >= height / 4 && y < 3 * height / 4;
            if (inside)
                image.SetRGB(x, y, 0, 0, 0);
            image.SetAlpha(x, y, inside ? 255 : 0);
        }
    // Set after the loop, which gives every pixel an alpha of 0 or 255 and would overwrite them.
    // The two values lie on either side of the limit of 128 at which a pixel stays visible in the
    // bitmap.
    image.SetAlpha(0, 0, 127);
    image.SetAlpha(1, 0, 128);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

// The bounding box of what the draw puts on the field.
zeq::test::Fed Extent(const std::function<void()>& draw)
{
    // Grows to hold each piece that was drawn; when nothing is drawn, the starting box is returned
    // unchanged.
    zeq::test::Fed all;
    for (const zeq::test::Fed& f : FeedbackRun(draw))
    {
        all.x0 = std::min(all.x0, f.x0);
        all.y0 = std::min(all.y0, f.y0);
        all.x1 = std::max(all.x1, f.x1);
        all.y1 = std::max(all.y1, f.y1);
    }
    return all;
}

TEST_F(PerformerMarkers, MarkerPicturesGiveTextureSpriteAndDisplayText)
{
    zeq::test::TempFolder folder;
    const struct
    {
        const char* name;
        int width, height;
        const char* text;
        // A 64 pixel side gives a half size of 0.140625, and others scale with it: 128 pixels give
        // 0.28125 and 32 give 0.0703125.
        float halfWidth, halfHeight;
    } cases[] = {
        {"A.png", 64, 64, "A", 0.140625f, 0.140625f},   {"and.png", 64, 64, "&", 0.140625f, 0.140625f},
        {"AND.png", 64, 64, "", 0.140625f, 0.140625f},  {"X3.png", 64, 64, "", 0.140625f, 0.140625f},
        {"wide.png", 128, 64, "", 0.28125f, 0.140625f}, {"7.png", 32, 32, "7", 0.0703125f, 0.0703125f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteMarker(folder.File(c.name), c.width, c.height);
        PerformerMarker marker;
        ASSERT_TRUE(marker.Create(wxFileName(folder.File(c.name))));
        EXPECT_TRUE(marker.IsLoaded());
        EXPECT_EQ(marker.GetFileName(), c.name);
        EXPECT_EQ(marker.GetDisplayText(), c.text);
        EXPECT_NE(marker.GetTextureId(), 0);
        // The display list is drawn without any placement, so the box must lie evenly around the
        // origin.
        const zeq::test::Fed box = Extent([&] { glCallList(static_cast<GLuint>(marker.GetDisplayList())); });
        EXPECT_TRUE(box.Spans(-c.halfWidth, -c.halfHeight, c.halfWidth, c.halfHeight)) << box.x0 << " " << box.x1;
        // Alpha below 128 is masked in the bitmap, 128 keeps its colour.
        const wxImage bitmapImage = marker.GetBitmap().ConvertToImage();
        ASSERT_TRUE(bitmapImage.HasMask());
        EXPECT_TRUE(bitmapImage.IsTransparent(0, 0));
        EXPECT_FALSE(bitmapImage.IsTransparent(1, 0));
    }

    // One capture serves both failures, which is possible because a missing file and an unreadable
    // one log different messages.
    zeq::test::LogCapture log;
    PerformerMarker missing;
    EXPECT_FALSE(missing.Create(wxFileName(folder.File("none.png"))));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_TRUE(log.Contains("PerformerMarker::Create File"));
    zeq::test::WriteFileBytes(folder.File("broken.png"), "not a picture");
    PerformerMarker broken;
    EXPECT_FALSE(broken.Create(wxFileName(folder.File("broken.png"))));
    EXPECT_FALSE(broken.IsLoaded());
    EXPECT_TRUE(log.Contains("UNABLE TO LOAD Performer Marker"));
}

TEST_F(PerformerMarkers, CharactersMapToGlyphMarkers)
{
    const struct
    {
        wxChar character;
        const char* file;
    } cases[] = {{'A', "A.png"},   {'Z', "Z.png"},   {'q', "qq.png"},  {'7', "7.png"},   {'+', "+.png"},
                 {'-', "-.png"},   {'&', "and.png"}, {'*', "ast.png"}, {'@', "at.png"},  {'^', "crt.png"},
                 {'$', "dlr.png"}, {'!', "ex.png"},  {'(', "lbr.png"}, {'%', "per.png"}, {'#', "pnd.png"},
                 {'.', "prd.png"}, {')', "rbr.png"}, {'[', "ast.png"}, {']', "ast.png"}, {' ', "ast.png"}};
    for (const auto& c : cases)
        EXPECT_EQ(Gui::GetCharacterMarkerName(c.character), c.file) << static_cast<char>(c.character);

    auto names = [](const wxString& text)
    {
        std::vector<wxString> out;
        for (PerformerMarker* marker : GetGui()->GetGLCharMarkers(text))
            out.push_back(marker->GetFileName());
        return out;
    };
    EXPECT_EQ(names("Ab1"), (std::vector<wxString>{"A.png", "bb.png", "1.png"}));
    EXPECT_EQ(names("["), (std::vector<wxString>{"ast.png"}));
    EXPECT_EQ(names("+-"), (std::vector<wxString>{"+.png", "-.png"}));
    // Three glyphs, three sprites; the text is centred on the origin.
    const zeq::test::Fed text = Extent([] { GetGui()->DrawGLChars("Ab1"); });
    // The number of polygons in one sprite is measured and not assumed. It must be above 0, or the
    // comparison with three sprites would hold even if nothing were drawn.
    const int onePicture = zeq::test::CountPolygons(FeedbackRun([] { GetGui()->DrawGLChars("A"); }));
    ASSERT_GT(onePicture, 0);
    EXPECT_EQ(zeq::test::CountPolygons(FeedbackRun([] { GetGui()->DrawGLChars("Ab1"); })), 3 * onePicture);
    // The left and right edges cancel out when the text is centred on the origin.
    EXPECT_NEAR(text.x0 + text.x1, 0.0f, 0.002f);
    zeq::test::LogCapture log;
    // Empty text is an ordinary case: it draws nothing and must not log the message about an empty
    // marker list.
    EXPECT_TRUE(FeedbackRun([] { GetGui()->DrawGLChars(""); }).empty());
    EXPECT_FALSE(log.Contains("markerVector is empty"));
}

TEST_F(PerformerMarkers, UsersPictureReplacesTheBuiltInOneInTheViewAndTheText)
{
    // Measured before the user folder exists, so this is the width of the built-in glyph.
    const float builtIn = Extent([] { GetGui()->DrawGLChars("A"); }).x1;
    {
        zeq::test::ScopedUserFolders user;
        WriteMarker(zeq::misc::GetPerformerMarkersDir(true) + "A.png", 32, 64);
        WriteMarker(zeq::misc::GetPerformerMarkersDir(true) + "Mine.png", 64, 64);
        GetGui()->RegisterPerformerMarkers();
        const std::vector<wxString> registered = GetGui()->GetPerformerMarkerNames();
        EXPECT_NE(std::find(registered.begin(), registered.end(), "Mine.png"), registered.end());
        // A.png may already be loaded from the built-in folder; loading it again by name must now
        // pick the user's file, whose image is 32 pixels wide.
        ASSERT_TRUE(GetGui()->LoadPerformerMarker("A.png"));
        ASSERT_NE(GetGui()->GetCharacterMarker('A'), nullptr);
        EXPECT_EQ(GetGui()->GetCharacterMarker('A')->GetImage().GetWidth(), 32);
        const float users = Extent([] { GetGui()->DrawGLChars("A"); }).x1;
        // Half of the 64 pixel half width, because the picture is 32 wide, times the 0.65 at which
        // text is drawn: about 0.0457.
        EXPECT_NEAR(users, 0.140625f * 0.5f * 0.65f, 0.002f);
        EXPECT_LT(users, builtIn);
    }
    // The user folder has gone with its scope, so the same call finds the built-in picture again
    // and leaves it in the Gui for later tests.
    ASSERT_TRUE(GetGui()->LoadPerformerMarker("A.png"));
    EXPECT_EQ(GetGui()->GetCharacterMarker('A')->GetImage().GetWidth(), 64);
}

TEST_F(PerformerMarkers, MarkerNamesFromDrillsStayInsideTheMarkerFolders)
{
    zeq::test::ScopedUserFolders user;
    WriteMarker(user.Base().File("Outside.png"), 64, 64);
    // This picture is real and lies below the marker folder, so its refusal comes from the folder
    // in its name and not from a missing file.
    WriteMarker(zeq::misc::GetPerformerMarkersDir(true) + "Sub/Inner.png", 64, 64);
    // The names climb out of the folder, enter a subfolder with either kind of slash, start at the
    // root, or are empty. None may load, and looking one up must give null.
    for (const char* name : {"../Outside.png", "../../Outside.png", "Upper/A.png", "Upper\\A.png", "/etc/passwd", "..",
                             "Sub/Inner.png", ""})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(GetGui()->LoadPerformerMarker(name));
        EXPECT_EQ(GetGui()->GetPerformerMarker(name), nullptr);
    }
    const wxString absolute = user.Base().File("Outside.png");
    EXPECT_EQ(GetGui()->GetPerformerMarker(absolute), nullptr);
}

TEST_F(PerformerMarkers, ColouringForPrintedPerformers)
{
    Gui* gui = GetGui();
    PerformerMarker* marker = gui->GetPerformerMarker("X3.png");
    ASSERT_NE(marker, nullptr);
    const wxImage source = marker->GetBitmap().ConvertToImage();

    // Black: an exact copy.
    const wxImage black = gui->CreatePerformerMarkerBitmap("X3.png", *wxBLACK).ConvertToImage();
    ASSERT_EQ(black.GetSize(), source.GetSize());
    // Compares the three colour bytes of each pixel; the mask is not part of this check.
    EXPECT_EQ(0, memcmp(black.GetData(), source.GetData(), source.GetWidth() * source.GetHeight() * 3));

    // Another colour: dark pixels take it, every pixel with red not 0 is transparent.
    const wxImage blue = gui->CreatePerformerMarkerBitmap("X3.png", wxColour(10, 20, 200)).ConvertToImage();
    ASSERT_EQ(blue.GetSize(), source.GetSize());
    // The expected result is worked out from the marker's image: a red value of 0 marks the pixels
    // to be coloured, and any other value must come out transparent.
    const wxImage plain = marker->GetImage();
    int coloured = 0;
    for (int y = 0; y < plain.GetHeight(); ++y)
        for (int x = 0; x < plain.GetWidth(); ++x)
        {
            const bool dark = plain.GetRed(x, y) == 0 && !plain.IsTransparent(x, y);
            ASSERT_EQ(blue.IsTransparent(x, y), plain.GetRed(x, y) != 0) << x << "," << y;
            if (dark)
            {
                ++coloured;
                EXPECT_EQ(wxColour(blue.GetRed(x, y), blue.GetGreen(x, y), blue.GetBlue(x, y)), wxColour(10, 20, 200));
            }
        }
    // Makes sure the loop met dark pixels, since the colour check is skipped for the others.
    EXPECT_GT(coloured, 0);

    // An unknown marker logs and uses the first marker by name.
    zeq::test::LogCapture log;
    // The fallback is expected to equal the bitmap of the first registered name, so that name is
    // read before the unknown marker is asked for.
    const wxString first = gui->GetPerformerMarkerNames().front();
    const wxImage fallback = gui->CreatePerformerMarkerBitmap("NoSuchMarker.png", *wxBLACK).ConvertToImage();
    EXPECT_TRUE(log.Contains("Gui::CreatePerformerMarkerBitmap marker does not exist: NoSuchMarker.png"));
    const wxImage firstImage = gui->GetPerformerMarker(first)->GetBitmap().ConvertToImage();
    ASSERT_EQ(fallback.GetSize(), firstImage.GetSize());
    EXPECT_EQ(0, memcmp(fallback.GetData(), firstImage.GetData(), firstImage.GetWidth() * firstImage.GetHeight() * 3));
}

TEST_F(PerformerMarkers, TallMarkersAreDrawnLower)
{
    zeq::test::ScopedUserFolders user;
    // At 65 rows this is just one pixel taller than the standard 64, the smallest height that
    // should be drawn lower.
    WriteMarker(zeq::misc::GetPerformerMarkersDir(true) + "Tall.png", 64, 65);
    WriteMarker(zeq::misc::GetPerformerMarkersDir(true) + "Square.png", 64, 64);
    const zeq::test::Fed tall = Extent([] { GetGui()->DrawPerformerMarker("Tall.png", VECTOR3(5.0f, 5.0f, 0.0f)); });
    const zeq::test::Fed square =
        Extent([] { GetGui()->DrawPerformerMarker("Square.png", VECTOR3(5.0f, 5.0f, 0.0f)); });
    // The tall marker drops by 0.140625, half the height of a 64 pixel sprite. The square one
    // stays centred on y = 0 although the position given was (5, 5), so that position does not
    // move the sprite itself.
    EXPECT_NEAR((tall.y0 + tall.y1) / 2.0f, -0.140625f, 0.002f);
    EXPECT_NEAR((square.y0 + square.y1) / 2.0f, 0.0f, 0.002f);
    zeq::test::LogCapture log;
    // A name without a marker draws nothing and logs the failure.
    EXPECT_TRUE(FeedbackRun([] { GetGui()->DrawPerformerMarker("None.png", VECTOR3()); }).empty());
    EXPECT_TRUE(log.Contains("DrawPerformerMarker failed.  Marker does not exist!"));
}
} // namespace performer_marker_test
