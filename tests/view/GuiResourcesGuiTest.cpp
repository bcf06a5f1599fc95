// The Gui on a real (software) GL context: its lifecycle and texture loading, the sprites' sizes,
// the venue switches, the figures' equipment and the floor image with its size caps.
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "models/CalPropModelLoader.h"
#include "models/ModelControl.h"
#include "models/props/Prop.h"
#include "models/props/PropSet.h"
#include "platform/GlRecorder.h"
#include "support/TestSupport.h"
#include "view/Camera.h"
#include "view/FieldViewGl.h"
#include "view/VenueScenery.h"

namespace fs = std::filesystem;

namespace gui_resources_test
{
using zeq::test::FeedbackRun;
using zeq::test::TheField;

class GuiResources : public zeq::test::GuiOnCanvas
{
};

// A working folder holding only the named files of the content.
class PartialContent
{
public:
    // Copies the named files to the same relative paths under a temporary folder and makes that
    // the working directory, so relative paths such as bitmaps/... find just these files. The
    // folder member is built before this body runs and destroyed after the destructor's body, so
    // the working directory has already moved back to the content when the folder goes.
    explicit PartialContent(const std::vector<std::string>& files)
    {
        for (const std::string& file : files)
        {
            fs::create_directories((fs::path(folder.Path().utf8_string()) / file).parent_path());
            fs::copy_file(fs::path(zeq::test::ContentFolder::Path()) / file, fs::path(folder.Path().utf8_string()) / file);
        }
        fs::current_path(folder.Path().utf8_string());
    }
    ~PartialContent() { fs::current_path(zeq::test::ContentFolder::Path()); }
    std::string File(const std::string& name) const { return (fs::path(folder.Path().utf8_string()) / name).string(); }

private:
    zeq::test::TempFolder folder;
};

// A prop set that counts its draws.
class CountingSet : public PropSet
{
public:
    // Holds a reference to the caller's counter, so the test can still read the count after the
    // set has been handed over; the counter must outlive any draw of the set.
    explicit CountingSet(int& draws) : draws(draws) {}
    void Draw(int) override { ++draws; }

private:
    int& draws;
};

void WriteImage(const wxString& path, int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 200, 40, 40);
    // A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on without the
    // file.
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
}

// A PNG whose header claims the size; the rest of the file is missing.
void WritePngHeader(const std::string& path, unsigned width, unsigned height)
{
    // Signature, chunk length 13 and the IHDR tag take the first 16 bytes; 13 bytes of header data
    // and 4 of checksum make 33. Bytes not set here stay zero, the checksum among them.
    unsigned char b[33] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i)
    {
        // PNG stores sizes with the highest byte first: 20000 is 0x4E20, so bytes 16 to 19 become
        // 00 00 4E 20.
        b[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        b[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    // Eight bits per channel and, in the next byte, colour type 2, which is RGB without alpha.
    b[24] = 8;
    b[25] = 2;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b), sizeof b);
}

TEST_F(GuiResources, InitializeGivesTheCollegeFieldValidListsAndEveryTexture)
{
    Gui* gui = Gui::GetInstance();
    EXPECT_EQ(TheField().GetFieldSize().v[0], 18.0f);
    EXPECT_EQ(TheField().GetFieldSize().v[1], 8.0f);
    EXPECT_EQ(TheField().GetFieldType(), FieldGeometry::kCollegeFootball);
    EXPECT_EQ(TheField().GetFieldPath(), "NONE");
    for (unsigned int list : {gui->GetFieldList(), gui->GetGridList(), gui->GetTickList(), gui->GetHiCircleList(),
                              gui->GetHiSquareList(), gui->GetHiTriList(), gui->GetFocusList(), gui->GetDotList()})
        EXPECT_TRUE(list != 0 && glIsList(list)) << list;
    for (int face = 0; face < 6; ++face)
        EXPECT_TRUE(glIsTexture(gui->GetSkyboxTexture(face))) << face;
    for (int colour = 0; colour < Gui::kMarbleColours; ++colour)
        for (int variant = 0; variant < 3; ++variant)
            EXPECT_TRUE(glIsTexture(gui->GetMarbleTexture(colour, variant))) << colour << variant;
    EXPECT_EQ(gui->GetSelectionCircleBitmap().GetWidth(), 52);
    EXPECT_EQ(gui->GetLightingType(), Gui::kLit);
    ASSERT_NE(gui->GetBigFont(), nullptr);
    EXPECT_NEAR(gui->GetBigFont()->GetPixelSize().y, 80, 4);
    EXPECT_NEAR(gui->GetSmallFont()->GetPixelSize().y, 28, 3);
    EXPECT_NE(Gui::GetActiveTextureProc(), nullptr);
    EXPECT_FALSE(gui->GetEquipmentTextures().empty());
    EXPECT_GT(firstLoads, 40);
}

TEST_F(GuiResources, TheGroundImagesOfACanvasKindAreReadOnceWhenItsFieldIsFirstBuilt)
{
    // The fixture started on grass: the paper's ground images are read by the first paper field,
    // never again; each later change of kind reads only the sky box.
    DisplaySettings& display = GetCurrentDisplaySettings();
    Gui* gui = Gui::GetInstance();
    // Switches the canvas kind, rebuilds the field and returns how many textures that read. The
    // calls below depend on their order, because only the first paper field may include the
    // paper's ground images.
    const auto loadsFor = [&](CanvasTexture kind)
    {
        const int before = Gui::GetTextureLoadCount();
        display.SetCanvasTexture(kind);
        gui->CreateField();
        return Gui::GetTextureLoadCount() - before;
    };
    const int firstPaper = loadsFor(CANVAS_TEXTURE_PAPER);
    const int grass = loadsFor(CANVAS_TEXTURE_FIELD);
    const int paperAgain = loadsFor(CANVAS_TEXTURE_PAPER);
    EXPECT_EQ(grass, paperAgain);
    // Two mipmap chains of ten levels, the detail image and six field numbers.
    EXPECT_EQ(firstPaper - paperAgain, 27);
    EXPECT_TRUE(glIsList(gui->GetFieldList()));
    // Leaves the shared display settings and the field on grass again.
    loadsFor(CANVAS_TEXTURE_FIELD);
}

TEST_F(GuiResources, ResetFieldReloadsNothingAndANewInstanceReloadsEverything)
{
    // Moves away from the college field first, so that the type checked after ResetField shows a
    // real change back.
    TheField().SetFieldType(FieldGeometry::kWideFootball, true);
    int loads = Gui::GetTextureLoadCount();
    Gui::GetInstance()->ResetField();
    EXPECT_EQ(Gui::GetTextureLoadCount(), loads);
    EXPECT_EQ(TheField().GetFieldType(), FieldGeometry::kCollegeFootball);
    EXPECT_TRUE(glIsList(Gui::GetInstance()->GetFieldList()));
    EXPECT_TRUE(glIsList(Gui::GetInstance()->GetGridList()));
    EXPECT_NE(Gui::GetInstance()->GetBigFont(), nullptr);

    Gui::DestroyInstance();
    // The count is read through the class and not an instance, so it can be compared across the
    // destruction of the old Gui. Taking it again here keeps the earlier steps out of the
    // difference.
    loads = Gui::GetTextureLoadCount();
    Gui::GetInstance()->Initialize();
    EXPECT_EQ(Gui::GetTextureLoadCount() - loads, firstLoads);
}

TEST_F(GuiResources, AMissingHiCircleLoadsNeitherHiSquareNorHiTri)
{
    zeq::test::LogCapture log;
    Gui::DestroyInstance();
    {
        // HiCircle.png is left out while the two other pictures are present, so their empty lists
        // come from the missing circle and not from missing files of their own.
        PartialContent partial({"bitmaps/Highlighter/HiSquare.png", "bitmaps/Highlighter/HiTri.png"});
        Gui::GetInstance()->CreateSelectionTextures();
    }
    Gui* gui = Gui::GetInstance();
    EXPECT_EQ(gui->GetHiCircleList(), 0u);
    EXPECT_EQ(gui->GetHiSquareList(), 0u);
    EXPECT_EQ(gui->GetHiTriList(), 0u);
    EXPECT_FALSE(gui->GetSelectionCircleBitmap().IsOk());
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    Gui::DestroyInstance();
    // The partial folder is gone by now and the working directory is the content again, so this
    // full load gives later tests a complete Gui.
    Gui::GetInstance()->Initialize();
}

TEST_F(GuiResources, SkyBoxFolderFollowsTheCanvasKindThenTheFieldType)
{
    struct Case
    {
        int kind, type;
        const char* folder;
    } cases[] = {{40, 417, "bitmaps/Skybox/GrassBox/"},
                 {40, 419, "bitmaps/Skybox/IndoorBox/"},
                 {41, 419, "bitmaps/Skybox/PaperBox/"},
                 {41, 423, "bitmaps/Skybox/PaperBox/"}};
    for (const Case& c : cases)
        EXPECT_EQ(Gui::GetSkyboxFolder(c.kind, c.type), c.folder) << c.kind << " " << c.type;
}

TEST_F(GuiResources, ASkyBoxFaceThatFailsKeepsItsTexture)
{
    Gui* gui = Gui::GetInstance();
    const unsigned int negx = gui->GetSkyboxTexture(1);
    zeq::test::LogCapture log;
    {
        std::vector<std::string> faces;
        for (const char* face : {"posz", "negz", "posx", "posy", "negy"})
            faces.push_back(std::string("bitmaps/Skybox/GrassBox/") + face + ".jpg");
        PartialContent partial(faces);
        // The sixth face exists but holds text, so it is the decoding that fails and not the
        // search for the file. One error is expected, for this face alone.
        std::ofstream(partial.File("bitmaps/Skybox/GrassBox/negx.jpg")) << "not a picture";
        gui->CreateSkyboxTextures();
    }
    // The same texture name as before must still be in place and valid; a failed face neither
    // clears nor replaces it.
    EXPECT_EQ(gui->GetSkyboxTexture(1), negx);
    EXPECT_TRUE(glIsTexture(negx));
    EXPECT_EQ(log.Count(wxLOG_Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains("UNABLE TO LOAD Skybox file: bitmaps/Skybox/GrassBox/negx.jpg")) << log.Text();
    for (int face : {0, 2, 3, 4, 5})
        EXPECT_TRUE(glIsTexture(gui->GetSkyboxTexture(face))) << face;
}

TEST_F(GuiResources, MarblesKeepTheirSizeOnScreen)
{
    Gui* gui = Gui::GetInstance();
    Camera camera;
    {
        GlRecorder recorder; // the camera's projection goes nowhere
        camera.SetViewType(Camera::kTopView);
        camera.SetOrthoZoom(0.04f);
    }
    gui->SetCamera(&camera);
    // In the top view at zoom 0.04 the size 0.09375 grows by 2.4 to 0.225. The perspective view at
    // distance 15 below gives a factor of 1.2, hence 0.1125.
    EXPECT_NEAR(gui->GetMarbleHalfSize(0.09375f), 0.225f, 1e-6);
    // Feedback returns the geometry as drawn, which ties the computed half size to the marble on
    // the field: from -0.225 to 0.225 both ways.
    const auto fed = FeedbackRun([&] { gui->DrawNodeMarble(VECTOR3(0.0f, 0.0f, 0.0f)); });
    ASSERT_FALSE(fed.empty());
    for (const auto& f : fed)
        EXPECT_TRUE(f.Spans(-0.225f, -0.225f, 0.225f, 0.225f, 0.01f)) << f.x0 << " " << f.x1;
    {
        GlRecorder recorder;
        camera.SetViewType(Camera::kPerspective);
    }
    EXPECT_FLOAT_EQ(camera.GetDistance(), 15.0f);
    EXPECT_NEAR(gui->GetMarbleHalfSize(0.09375f), 0.1125f, 1e-6);
    // The Gui follows this camera through its pointer, as the changed view type above shows, so it
    // must let go before the local camera is destroyed.
    gui->SetCamera(nullptr);
}

TEST_F(GuiResources, TheVenueDrawsNothingWithSceneryOffAndOnlyTheArenaOnACustomField)
{
    Gui* gui = Gui::GetInstance();
    int stands = 0, stadium = 0, arena = 0;
    gui->GetVenueScenery()->ReplaceProps(std::make_unique<CountingSet>(stands), std::make_unique<CountingSet>(stadium),
                                         std::make_unique<CountingSet>(arena));
    DisplaySettings& display = GetCurrentDisplaySettings();
    GlobalSettings* settings = GlobalSettings::Instance();
    // With scenery off the draw must reach none of the three sets, whatever scenery type is set.
    display.SetShowScenery(false);
    gui->DrawVenue(GL_RENDER);
    EXPECT_EQ(stands + stadium + arena, 0);

    display.SetShowScenery(true);
    settings->SetSceneryType(1);
    gui->DrawVenue(GL_RENDER);
    settings->SetSceneryType(2);
    gui->DrawVenue(GL_RENDER);
    EXPECT_EQ(stands, 1);
    EXPECT_EQ(stadium, 1);
    // Drawing the venue must not leave the alpha test on for whatever is drawn next.
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));

    TheField().SetFieldType(FieldGeometry::kCustom, false);
    // Type 1 drew the stands before; on a custom field the same type draws the arena, so the
    // stands' count stays at 1.
    settings->SetSceneryType(1);
    gui->DrawVenue(GL_RENDER);
    EXPECT_EQ(arena, 1);
    EXPECT_EQ(stands, 1);
    TheField().SetFieldType(FieldGeometry::kCollegeFootball, true);
}

// Settings read again (a new settings object, as a test or a reload makes) choose the scenery the
// venue draws; the venue keeps nothing of the settings object it was made beside.
TEST_F(GuiResources, TheVenueDrawsWhatTheSettingsOfTheMomentChoose)
{
    Gui* gui = Gui::GetInstance();
    int stands = 0, stadium = 0, arena = 0;
    gui->GetVenueScenery()->ReplaceProps(std::make_unique<CountingSet>(stands), std::make_unique<CountingSet>(stadium),
                                         std::make_unique<CountingSet>(arena));
    GlobalSettings::Instance()->SetSceneryType(1);
    GlobalSettings::DestroyInstance();
    // The old settings' memory is taken first (zeroed), so that the new settings lie elsewhere.
    const auto taken = std::make_unique<unsigned char[]>(sizeof(GlobalSettings));
    // Instance() makes the new settings object here. Choosing type 2 where the old one had 1 tells
    // the two apart: a venue still using the old choice would draw the stands.
    GlobalSettings::Instance()->SetSceneryType(2);
    GetCurrentDisplaySettings().SetShowScenery(true);
    gui->DrawVenue(GL_RENDER);
    EXPECT_EQ(stadium, 1);
    EXPECT_EQ(stands, 0);
    EXPECT_EQ(arena, 0);
    // Drops the changed settings, so the next use starts from a new object.
    GlobalSettings::DestroyInstance();
}

// The stands are lit with the colours of their own material, whatever colour the frame's earlier
// drawing left current (the event markers leave cyan).
TEST_F(GuiResources, SceneryShowsItsMaterialsColoursNotTheColourLeftCurrent)
{
    // The field view's lighting state.
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // With colour material on, glColor replaces the ambient and diffuse material, which is how a
    // colour left current could tint the stands.
    glEnable(GL_COLOR_MATERIAL);
    // A fourth component of 0 makes this a direction and not a place, so the light falls the same
    // way on the whole model.
    const float light[4] = {0.0f, -6.0f, 12.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    const float ambient[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-20.0, 20.0, -15.0, 15.0, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    CalPropModelLoader models;
    // The loader is a local object, so the previous one is kept and installed again before the
    // test ends.
    PropModelLoader* const previous = PropModelLoader::Install(&models);
    Prop stands;
    ASSERT_TRUE(stands.UseModelFile("data/Extras/Stands.cfg"));
    const VECTOR3 outline(1.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    // Cyan stands for the colour left by earlier drawing. If it reached the material, red would
    // fall far below green and blue and the pixel would count as tinted.
    glColor3f(0.0f, 1.0f, 1.0f);
    stands.DrawGL(GL_RENDER, false, &outline, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glFinish();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 3);
    // The default alignment of 4 could pad each row, and the buffer has room for exactly three
    // bytes a pixel.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    int drawn = 0, tinted = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 3)
    {
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        // The background was cleared to black, so a pixel this dark is taken as not drawn and kept
        // out of both counts.
        if (r + g + b < 30)
            continue;
        ++drawn;
        // The material is a blue-grey: red, green and blue within a few steps of each other.
        if (std::abs(g - r) > 40 || std::abs(b - r) > 40)
            ++tinted;
    }
    // Without enough drawn pixels, a tinted count of 0 would prove nothing.
    EXPECT_GT(drawn, 1000) << "the stands were not drawn";
    EXPECT_EQ(tinted, 0) << "of " << drawn << " pixels drawn";
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
    stands.FreeModel();
    PropModelLoader::Install(previous);
}

TEST_F(GuiResources, AnUnknownEquipmentIdPassesNone)
{
    zeq::test::ScopedUserFolders users;
    // The user folders are temporary here, so the uniforms are copied in before the figure is
    // made.
    fs::copy(zeq::test::ContentFolder::Path() + "/Uniforms", zeq::misc::GetUniformsDir(false).utf8_string(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Gui* gui = Gui::GetInstance();
    const int instance = gui->NewModelInstance("James");
    ASSERT_GE(instance, 0);
    std::vector<wxString> asked;
    gui->GetModelControl()->SetEquipmentLookup(
        [&](const wxString& name, wxString&, wxString&)
        {
            asked.push_back(name);
            // Reports that nothing was found. The test looks only at the name asked for: an id
            // without equipment must lead to one question, for "None".
            return false;
        });
    gui->SetModelEquipment("James", instance, 987654);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "None");
}

TEST_F(GuiResources, AMissingFloorImageIsFoundByNameInTheCanvasesFolder)
{
    zeq::test::ScopedUserFolders users;
    const wxString canvases = zeq::misc::GetCanvasesDir(true);
    wxFileName::Mkdir(canvases, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    WriteImage(canvases + "floor.png", 300, 200);
    Gui* gui = Gui::GetInstance();
    // This path does not exist here; only its last part, floor.png, matches the file in the
    // canvases folder. The field must then record the path actually found.
    ASSERT_TRUE(gui->LoadFloorTexture("C:\\Shows\\Old\\floor.png"));
    EXPECT_EQ(TheField().GetTexturePath(), wxFileName(canvases + "floor.png").GetFullPath());
    EXPECT_NEAR(TheField().GetTextureExtent().v[0], 300.0f / 512.0f, 1e-6);
    EXPECT_TRUE(glIsTexture(gui->GetFloorTexture()));
    // The bitmap keeps the picture's own 300 columns, while the texture is padded to 512, which
    // gives the extent of 300 / 512 above.
    EXPECT_EQ(gui->GetCanvasBitmap().GetWidth(), 300);
    gui->ClearFloorTexture();
    EXPECT_EQ(gui->GetFloorTexture(), 0u);
    EXPECT_TRUE(TheField().GetTexturePath().empty());
}

TEST_F(GuiResources, AFailedOrOversizedFloorImageChangesNothing)
{
    zeq::test::TempFolder folder;
    WriteImage(folder.File("good.png"), 64, 32);
    Gui* gui = Gui::GetInstance();
    ASSERT_TRUE(gui->LoadFloorTexture(folder.File("good.png")));
    // The state after a good load is the reference: each failure below must leave the texture, the
    // path and the 64 pixel wide bitmap as they are.
    const unsigned int texture = gui->GetFloorTexture();
    const wxString path = TheField().GetTexturePath();

    std::ofstream(folder.File("broken.png").utf8_string()) << "not a picture";
    // broken.png has no image header at all, while huge.png has one that claims 20000 columns and
    // then ends. Each must give a single error.
    WritePngHeader(folder.File("huge.png").utf8_string(), 20000, 100);
    for (const char* name : {"broken.png", "huge.png"})
    {
        zeq::test::LogCapture log;
        EXPECT_FALSE(gui->LoadFloorTexture(folder.File(name))) << name;
        EXPECT_EQ(log.Count(wxLOG_Error), 1) << log.Text();
        EXPECT_EQ(gui->GetFloorTexture(), texture);
        EXPECT_EQ(TheField().GetTexturePath(), path);
        EXPECT_EQ(gui->GetCanvasBitmap().GetWidth(), 64);
    }
    gui->ClearFloorTexture();
}

TEST_F(GuiResources, ThePrintingCopyOfALongFloorImageIsCapped)
{
    zeq::test::TempFolder folder;
    WriteImage(folder.File("long.png"), 9000, 10);
    Gui* gui = Gui::GetInstance();
    ASSERT_TRUE(gui->LoadFloorTexture(folder.File("long.png")));
    // The load succeeds although the picture is 9000 wide; the cap applies to the bitmap's longer
    // side and does not refuse the image.
    EXPECT_EQ(gui->GetCanvasBitmap().GetWidth(), Gui::kMaxCanvasBitmapSide);
    gui->ClearFloorTexture();
}
} // namespace gui_resources_test
