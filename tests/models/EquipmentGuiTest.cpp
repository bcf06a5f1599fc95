// Drum sets and flags on a real (software) GL context with the "James" and "Sally" figures: their
// textures and materials in the figures' core models, the archives saved and read back with their
// images in a decimal-comma locale, the registries, damaged archives, and the default profiles and
// templates the content ships.
#include <clocale>
#include <filesystem>
#include <memory>

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include "content/ContentFolder.h"
#include "foundation/MiscFiles.h"
#include "frame/PumpUntil.h"
#include "models/Drum.h"
#include "models/DrumSet.h"
#include "models/DrumSetSingleton.h"
#include "models/EquipmentMaterial.h"
#include "models/EquipmentTestSupport.h"
#include "models/Flag.h"
#include "models/FlagSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "support/TestSupport.h"
#include "models/UADrumSetChange.h"
#include "models/UAFlagChange.h"
#include "view/EquipmentCatalogue.h"
#include "view/EquipmentTexture.h"

namespace equipment_gui_test
{
namespace fs = std::filesystem;
using zeq::test::DrumArchive;
using zeq::test::FlagArchive;
using zeq::test::FlagProfile;
using zeq::test::kDrumColours;
using zeq::test::MaterialXml;
using zeq::test::PngBytes;
using zeq::test::SolidImage;
using zeq::test::ZipBytes;

// The archive with the data of its last entry damaged: the profile reads, a full load does not.
std::string BrokenAfterProfile(std::string archive)
{
    // Flips bits in the eight bytes that lie 12 to 5 before the first central directory signature.
    // The directory and the profile at the front of the archive stay intact. The archive must have
    // such a signature with at least 12 bytes ahead of it. XOR with a non-zero value changes every
    // byte it touches, so the damage can't miss.
    const std::size_t directory = archive.find("PK\x01\x02");
    for (std::size_t i = directory - 12; i < directory - 4; ++i)
        archive[i] = static_cast<char>(archive[i] ^ 0x5a);
    return archive;
}

// Compares the RGB bytes, width x height x 3 of them; an alpha channel or mask is not looked at.
// Sizes are checked first so that std::equal never reads past the smaller image. Two invalid
// images count as different.
bool SameImage(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Exact comparison is right here because Cal3D keeps colour channels as whole bytes, so a save and
// load has no rounding to excuse.
bool SameColour(const CalCoreMaterial::Color& a, const CalCoreMaterial::Color& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// Needs the GL context to be current. Ids of -1 mean "no texture" in the drum and flag classes, so
// they are sorted out before the cast to an unsigned name could turn them into a large number.
bool IsTexture(int name)
{
    return name > 0 && glIsTexture(static_cast<GLuint>(name)) == GL_TRUE;
}

// Window, context, content and figures are built once for the suite and shared through static
// pointers, while SetUp gives each test empty drum and flag folders and no registries. A test may
// therefore leave nothing behind in the figures: what it loads itself it must unload, or a later
// test starts with extra materials in James or Sally.
class Equipment : public ::testing::Test
{
protected:
    // The order matters. The context is made current before the figures are loaded, the user
    // folders exist before the uniforms are copied into them, and the catalogue is read before the
    // control gets a lookup that uses it.
    static void SetUpTestSuite()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "equipment", wxDefaultPosition, wxSize(64, 64));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
        canvas = new wxGLCanvas(frame, attributes, wxID_ANY, wxDefaultPosition, wxSize(64, 64));
        frame->Show();
        // A canvas has to be on screen before a context can be made current on it, so the set-up
        // waits for the window instead of going straight on.
        ASSERT_TRUE(zeq::test::WaitUntilOnScreen(canvas));
        context = new wxGLContext(canvas);
        ASSERT_TRUE(canvas->SetCurrent(*context));
        users = new zeq::test::ScopedUserFolders();
        content = new zeq::test::ContentFolder();
        // The target folder may exist already, and the uniforms may lie in subfolders, hence both
        // the overwrite and the recursive option.
        fs::copy(zeq::test::ContentFolder::Path() + "/Uniforms", zeq::misc::GetUniformsDir(false).utf8_string(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        catalogue = new EquipmentCatalogue();
        catalogue->Read("bitmaps/Equipment/Equipment.cfg");
        control = new ModelControl();
        // The lambda captures nothing and reads the static catalogue at the time of the call, so
        // the catalogue has to outlive the control. For an unknown name it returns false and
        // leaves both output strings as they were.
        control->SetEquipmentLookup(
            [](const wxString& name, wxString& textureName, wxString& materialPath)
            {
                const EquipmentTexture* texture = catalogue->GetByName(name);
                if (texture == nullptr)
                    return false;
                textureName = texture->GetName();
                materialPath = texture->GetMaterialPath();
                return true;
            });
        // The returned groups are dropped on purpose: James() and Sally() ask for them again by
        // name, and SetUp asserts that both core models are there.
        control->GetModelGroup("James");
        control->GetModelGroup("Sally");
    }
    // Takes things down against the order of their dependence: registries first, since loaded
    // flags and drum sets hold GL textures and slots in the figures, then the control, then the
    // catalogue its lookup reads. The context goes after everything that may own a texture.
    static void TearDownTestSuite()
    {
        FlagSingleton::DestroyInstance();
        DrumSetSingleton::DestroyInstance();
        delete control;
        delete catalogue;
        delete content;
        delete users;
        delete context;
        // Top-level wx windows are closed with Destroy, not delete. The canvas is a child of the
        // frame and goes with it, so it has no delete of its own.
        frame->Destroy();
    }
    // Registries are dropped before the folders are emptied, and a new one reads its folder when
    // it is created. A test must therefore write its files before its first GetInstance, or read
    // the profiles again afterwards.
    void SetUp() override
    {
        ASSERT_TRUE(canvas->SetCurrent(*context));
        ASSERT_NE(James(), nullptr);
        ASSERT_NE(Sally(), nullptr);
        FlagSingleton::DestroyInstance();
        DrumSetSingleton::DestroyInstance();
        for (const wxString& folder : {Drums(), Flags()})
        {
            // Removing and making the folder again clears files of an earlier test, which would
            // otherwise show up in the registry counts.
            fs::remove_all(folder.utf8_string());
            fs::create_directories(folder.utf8_string());
        }
    }
    // Drops the registries while the context and figures still exist, so that designs loaded by
    // this test are not carried into the next.
    void TearDown() override
    {
        FlagSingleton::DestroyInstance();
        DrumSetSingleton::DestroyInstance();
    }

    static CalCoreModel* James() { return control->GetModelGroup("James")->GetUpperCoreModel(); }
    static CalCoreModel* Sally() { return control->GetModelGroup("Sally")->GetUpperCoreModel(); }
    static wxString Drums() { return zeq::misc::GetDrumsDir(false); }
    static wxString Flags() { return zeq::misc::GetFlagsDir(false); }
    static wxString InDrums(const wxString& name) { return Drums() + "/" + name; }
    static wxString InFlags(const wxString& name) { return Flags() + "/" + name; }
    // Live (not unloaded) material slots of a core model.
    static int LiveMaterials(CalCoreModel* core)
    {
        // The slot count of a core model does not shrink on unloading; the slot stays and holds
        // null. With slots {A, null, B} the count is 3 and the result 2.
        int live = 0;
        for (int id = 0; id < core->getCoreMaterialCount(); ++id)
            live += core->getCoreMaterial(id) != nullptr ? 1 : 0;
        return live;
    }
    // The source is given relative to the content folder, the target as a full path, normally from
    // InDrums or InFlags.
    static void CopyContent(const std::string& relative, const wxString& to)
    {
        fs::copy_file(zeq::test::ContentFolder::Path() + "/" + relative, to.utf8_string(),
                      fs::copy_options::overwrite_existing);
    }

    // These raw pointers are filled in SetUpTestSuite and freed in TearDownTestSuite; the canvas
    // is owned by the frame.
    static inline wxFrame* frame = nullptr;
    static inline wxGLCanvas* canvas = nullptr;
    static inline wxGLContext* context = nullptr;
    static inline zeq::test::ScopedUserFolders* users = nullptr;
    static inline zeq::test::ContentFolder* content = nullptr;
    static inline EquipmentCatalogue* catalogue = nullptr;
    static inline ModelControl* control = nullptr;
};

// Switches the whole process to a decimal-comma locale while it lives.
class CommaNumbers
{
public:
    // Called with null, setlocale only reports the current locale. Its result is copied into a
    // string because the next call may overwrite the buffer it points to, and the destructor needs
    // the old name.
    CommaNumbers() : previous(std::setlocale(LC_ALL, nullptr)) { ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr; }
    ~CommaNumbers() { std::setlocale(LC_ALL, previous.c_str()); }
    // Stays false when the system lacks the locale. setlocale then changes nothing, so a test that
    // went on would pass without having tested commas; hence the user asserts it.
    bool ok = false;

private:
    std::string previous;
};

// One archive covers four outcomes: a good snare, a tenor whose alpha map is not in the archive, a
// bass with an unreadable picture and cymbals with their entries in the wrong order. The load as a
// whole succeeds, and the checks then tell the four drums apart.
TEST_F(Equipment, DrumsInstallTheirTexturesInJamesAndUnloadCleanly)
{
    zeq::test::LogCapture log;
    // The tenor's document names a single map, so the alpha texture found later at map 1 can't
    // have come from this archive.
    const std::string tenor = ZipBytes({{"Drum.xrf", MaterialXml("1", kDrumColours, "<MAP>Texture.png</MAP>")},
                                        {"Texture.png", PngBytes(SolidImage(8, 8, 1, 2, 3))}});
    zeq::test::WriteBytes(InDrums("Kit.drum"),
                          ZipBytes({{"DrumSet.drm", "<DRUMSET NAME=\"Kit\" CREATOR=\"c\"/>"},
                                    {"Snare.zip", DrumArchive(PngBytes(SolidImage(64, 64, 250, 0, 0)))},
                                    {"Tenor.zip", tenor},
                                    {"Bass.zip", DrumArchive("not a picture")},
                                    {"Cymbals.zip", DrumArchive(PngBytes(SolidImage(4, 4, 0, 0, 0)), true)},
                                    {"Banner.png", PngBytes(SolidImage(300, 100, 5, 5, 5))}}));
    // Taken as a baseline because the figure has materials of its own; the test compares
    // differences, not absolute counts.
    const int before = LiveMaterials(James());
    DrumSet set;
    ASSERT_TRUE(set.LoadDrumSet(wxFileName(InDrums("Kit.drum")), true));
    EXPECT_TRUE(set.IsLoaded());
    EXPECT_EQ(set.GetBanner().GetWidth(), 300);

    // GetDrum takes either a numeric code, as here, or a drum's name; both forms are used in these
    // tests.
    Drum* snare = set.GetDrum(1801);
    ASSERT_GE(snare->GetCoreMaterialId(), 0);
    EXPECT_EQ(James()->getCoreMaterial(snare->GetCoreMaterialId()), snare->GetMaterial());
    EXPECT_TRUE(IsTexture(snare->GetTextureId()));
    EXPECT_EQ(EquipmentMaterial::GetMapTexture(*snare->GetMaterial(), 0), snare->GetTextureId());
    EXPECT_EQ(snare->GetImage().GetWidth(), 64);
    // The tenor's alpha map from the installed file.
    Drum* tenorDrum = set.GetDrum(1802);
    EXPECT_TRUE(IsTexture(EquipmentMaterial::GetMapTexture(*tenorDrum->GetMaterial(), 1)));
    // A texture that is no PNG: an empty texture, the material still installed.
    Drum* bass = set.GetDrum(1815);
    EXPECT_GE(bass->GetCoreMaterialId(), 0);
    EXPECT_TRUE(log.Contains("Drum::LoadTexture texture did not open successfully"));
    // A texture before "Drum.xrf" is skipped: the material is read but not installed.
    Drum* cymbals = set.GetDrum(1820);
    EXPECT_NE(cymbals->GetMaterial(), nullptr);
    EXPECT_EQ(cymbals->GetCoreMaterialId(), -1);
    // Snare, tenor and bass add one material each; the cymbals add none.
    EXPECT_EQ(LiveMaterials(James()), before + 3);

    // Both ids are copied before Unload, which resets the drum's own id to -1 and would leave
    // nothing to look up.
    const int snareId = snare->GetCoreMaterialId();
    const int snareTexture = snare->GetTextureId();
    EXPECT_TRUE(set.Unload());
    EXPECT_EQ(James()->getCoreMaterial(snareId), nullptr);
    EXPECT_FALSE(IsTexture(snareTexture));
    // Back at the baseline, so the tenor and bass materials are gone as well, not just the snare
    // that was checked by id.
    EXPECT_EQ(LiveMaterials(James()), before);
    EXPECT_EQ(snare->GetCoreMaterialId(), -1);
    EXPECT_EQ(set.GetName(), "Kit");
}

// A failed LoadDrum can leave a material installed in James, so the caller has to call Unload
// after a false result too.
TEST_F(Equipment, ATenorWithoutItsAlphaFileFailsAfterInstallingItsColourTexture)
{
    zeq::test::TempFolder elsewhere;
    const fs::path previous = fs::current_path();
    // The tenor's alpha file is looked up relative to the working directory. Moving to an empty
    // folder hides it without touching the content.
    fs::current_path(elsewhere.Path().utf8_string());
    Drum tenor("Tenor");
    const std::string archive = DrumArchive(PngBytes(SolidImage(8, 8, 1, 1, 1)));
    // The stream reads straight from the string's buffer and makes no copy, so the archive has to
    // live as long as the stream.
    wxMemoryInputStream in(archive.data(), archive.size());
    zeq::test::LogCapture log;
    const bool loaded = tenor.LoadDrum(in, false);
    // Restored before the checks, because other tests open content by relative paths and would
    // fail from the temporary folder.
    fs::current_path(previous);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Contains("Drum::LoadDrum alpha texture would not load for Tenor"));
    EXPECT_GE(tenor.GetCoreMaterialId(), 0);
    EXPECT_TRUE(tenor.Unload());
}

TEST_F(Equipment, SetTextureMakesTheNewTextureBeforeDeletingTheOldOne)
{
    Drum snare("Snare");
    const std::string archive = DrumArchive(PngBytes(SolidImage(16, 16, 1, 1, 1)));
    wxMemoryInputStream in(archive.data(), archive.size());
    ASSERT_TRUE(snare.LoadDrum(in, false));
    const int old = snare.GetTextureId();
    ASSERT_TRUE(IsTexture(old));
    // Size and proportions are not kept: 100 x 50 comes out as 512 x 512, like other pictures
    // given to SetTexture.
    snare.SetTexture(SolidImage(100, 50, 9, 9, 9));
    EXPECT_EQ(snare.GetImage().GetWidth(), 512);
    EXPECT_EQ(snare.GetImage().GetHeight(), 512);
    // Made while the old one still existed, the new texture has a name of its own.
    EXPECT_NE(snare.GetTextureId(), old);
    EXPECT_TRUE(IsTexture(snare.GetTextureId()));
    // The old texture must really be deleted, or each change of picture in an editing session
    // would leak one.
    EXPECT_FALSE(IsTexture(old));
    EXPECT_EQ(EquipmentMaterial::GetMapTexture(*snare.GetMaterial(), 0), snare.GetTextureId());
    // The same from an image file; a capital "TGA" is read by type detection.
    zeq::test::TempFolder folder;
    // Saved with PNG data under a TGA name, so neither the letter case nor the suffix can lead to
    // the right reader; the contents have to decide.
    SolidImage(20, 20, 7, 7, 7).SaveFile(folder.File("picture.TGA"), wxBITMAP_TYPE_PNG);
    EXPECT_TRUE(snare.LoadTexture(wxFileName(folder.File("picture.TGA"))));
    EXPECT_FALSE(snare.LoadTexture(wxFileName(folder.File("missing.png"))));
    EXPECT_TRUE(snare.Unload());
    // A drum never installed unloads too.
    Drum fresh("Bass");
    EXPECT_TRUE(fresh.Unload());
}

// In a decimal-comma locale plain C formatting writes 0.5 as "0,5", and plain parsing of "0.5"
// stops at the point and gives 0. Saving and loading under such a locale shows that the files keep
// their numbers whatever the user's settings.
TEST_F(Equipment, ADrumSetAndAFlagKeepEveryFieldThroughSaveAndLoadInACommaLocale)
{
    // Has to come before the first load and lasts to the end of the test, so reading the shipped
    // files, saving and reading back all run under it.
    CommaNumbers comma;
    ASSERT_TRUE(comma.ok) << "the de_DE.UTF-8 locale is missing (scripts/install-deps makes it)";
    zeq::test::TempFolder folder;

    DrumSet original;
    // The second argument is true in the tests that go on to read images back from the loaded
    // design.
    ASSERT_TRUE(original.LoadDrumSet(wxFileName("Drums/Orlo Blue.drum"), true));
    // Eight significant digits on purpose. Written with the usual six, the value would return as
    // 12.3457, about 0.00002 off, which the EXPECT_FLOAT_EQ below does not accept.
    original.GetDrum(1801)->GetMaterial()->setShininess(12.345678f);
    ASSERT_TRUE(original.SaveDrumSet(wxFileName(folder.File("Copy.drum"))));
    DrumSet copy;
    ASSERT_TRUE(copy.LoadDrumSet(wxFileName(folder.File("Copy.drum")), true));
    // The file is called Copy.drum, so this name can only have come from the profile inside the
    // archive.
    EXPECT_EQ(copy.GetName(), "Orlo Blue");
    EXPECT_EQ(copy.GetCreator(), original.GetCreator());
    EXPECT_TRUE(SameImage(copy.GetBanner(), original.GetBanner()));
    for (const char* kind : {"Snare", "Tenor", "Bass", "Cymbals"})
    {
        SCOPED_TRACE(kind);
        Drum* a = original.GetDrum(wxString(kind));
        Drum* b = copy.GetDrum(wxString(kind));
        EXPECT_TRUE(SameImage(a->GetImage(), b->GetImage()));
        EXPECT_TRUE(SameColour(a->GetMaterial()->getAmbientColor(), b->GetMaterial()->getAmbientColor()));
        EXPECT_TRUE(SameColour(a->GetMaterial()->getDiffuseColor(), b->GetMaterial()->getDiffuseColor()));
        EXPECT_TRUE(SameColour(a->GetMaterial()->getSpecularColor(), b->GetMaterial()->getSpecularColor()));
        // Between 8 and 16 neighbouring floats lie about 0.00000095 apart, so for the snare's
        // 12.345678 this tolerance allows one step at most.
        EXPECT_NEAR(a->GetMaterial()->getShininess(), b->GetMaterial()->getShininess(), 1e-6);
        EXPECT_GE(b->GetCoreMaterialId(), 0);
    }
    EXPECT_FLOAT_EQ(copy.GetDrum(1801)->GetMaterial()->getShininess(), 12.345678f);
    original.Unload();
    copy.Unload();

    Flag flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName("Flags/Flag1.flag"), true));
    ASSERT_TRUE(flag.IsLoaded());
    // The values set here differ from one another, channel by channel, so two fields swapped in
    // the file would be noticed. The scales 0.5 and 0.25 are exact in binary and bring in no
    // rounding of their own.
    flag.SetColourOverlay(true);
    flag.SetColour(wxColour(12, 34, 56));
    flag.SetPoleColour(wxColour(65, 43, 21));
    flag.SetAlpha(123);
    flag.SetScale(0.5f, 0.25f);
    flag.GetFlagMaterial()->setShininess(7.654321f);
    ASSERT_TRUE(flag.SaveFlag(wxFileName(folder.File("Copy.flag"))));
    Flag back;
    ASSERT_TRUE(back.LoadFlag(wxFileName(folder.File("Copy.flag")), true));
    ASSERT_TRUE(back.IsLoaded());
    EXPECT_EQ(back.GetName(), "Flag1");
    EXPECT_EQ(back.GetCreator(), flag.GetCreator());
    EXPECT_TRUE(back.IsColourOverlay());
    EXPECT_EQ(back.GetColour(), wxColour(12, 34, 56));
    EXPECT_EQ(back.GetPoleColour(), wxColour(65, 43, 21));
    EXPECT_EQ(back.GetAlpha(), 123);
    EXPECT_FLOAT_EQ(back.GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(back.GetScaleY(), 0.25f);
    EXPECT_FLOAT_EQ(back.GetFlagMaterial()->getShininess(), 7.654321f);
    EXPECT_TRUE(SameImage(back.GetTextureImage(), flag.GetTextureImage()));
    EXPECT_TRUE(SameImage(back.GetShapeImage(), flag.GetShapeImage()));
    EXPECT_TRUE(SameImage(back.GetBanner(), flag.GetBanner()));
    // Unload returns true when it had something to unload; the repeated call on the second flag
    // further down returns false.
    EXPECT_TRUE(flag.Unload());
    EXPECT_TRUE(back.Unload());
    // Unloading keeps name, creator and file, and a second unload changes nothing.
    EXPECT_EQ(back.GetName(), "Flag1");
    EXPECT_FALSE(back.IsProfileLoaded());
    EXPECT_FALSE(back.Unload());
}

TEST_F(Equipment, AFlagReadsItsAliasShapeAndPlacesItsTextureByItsScale)
{
    // With scales 0.5 and 0.25 on a 512 x 512 cloth the picture should cover 512 x 0.5 = 256 by
    // 512 x 0.25 = 128 pixels.
    zeq::test::WriteBytes(InFlags("Alias.flag"),
                          FlagArchive("Alias", "<SCALEX>0.5</SCALEX><SCALEY>0.25</SCALEY>", "Alpha.png"));
    const int before = LiveMaterials(Sally());
    Flag flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName(InFlags("Alias.flag")), false));
    ASSERT_TRUE(flag.IsLoaded());
    // A flag takes two slots in Sally, one for the cloth and one for the pole.
    EXPECT_EQ(LiveMaterials(Sally()), before + 2);
    EXPECT_GE(flag.GetPoleMaterialId(), 0);
    EXPECT_EQ(flag.GetPoleColour(), wxColour(9, 8, 7));
    EXPECT_EQ(flag.GetAlpha(), 200);
    EXPECT_TRUE(IsTexture(EquipmentMaterial::GetMapTexture(*flag.GetFlagMaterial(), 1)));
    // The picture fills the top-left 256 x 128 of the 512 x 512 cloth texture.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(flag.GetTextureId()));
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    // Asserted before the read because glGetTexImage writes the whole level into the buffer, which
    // is sized for 512 x 512.
    ASSERT_EQ(width, 512);
    std::vector<unsigned char> pixels(512 * 512 * 3);
    // Asks for rows without padding, which the index calculation below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // Three bytes per pixel, row by row, red first. For (255, 127) that is (127 x 512 + 255) x 3 =
    // byte 195837.
    auto red = [&](int x, int y) { return pixels[(static_cast<std::size_t>(y) * 512 + x) * 3]; };
    EXPECT_EQ(red(0, 0), 200);
    // The last pixel inside the picture. The next two checks look to the right of column 255 and
    // below row 127, where the picture's red must not appear.
    EXPECT_EQ(red(255, 127), 200);
    EXPECT_NE(red(300, 10), 200);
    EXPECT_NE(red(10, 200), 200);
    EXPECT_TRUE(flag.Unload());
    EXPECT_EQ(LiveMaterials(Sally()), before);
}

// The flag's profile can be read but its full load fails. A user may select such a flag again and
// again, so a failed lookup must not leave slots behind in the figure.
TEST_F(Equipment, LookupsOfABrokenFlagAddNothingToSally)
{
    zeq::test::WriteBytes(InFlags("Broken.flag"), BrokenAfterProfile(FlagArchive("Broken")));
    FlagSingleton* flags = FlagSingleton::GetInstance();
    ASSERT_EQ(flags->GetCount(), 1);
    ASSERT_NE(flags->GetFlagProfile("Broken"), nullptr);
    // Counts slots, not live materials: a slot that was added and then cleared would be invisible
    // to LiveMaterials but still make the model grow.
    const int before = Sally()->getCoreMaterialCount();
    zeq::test::LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(flags->GetFlag("Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Cannot read archive entry"));
    EXPECT_EQ(Sally()->getCoreMaterialCount(), before);
    // It stays listed, and as the only flag the default lookup finds nothing.
    EXPECT_EQ(flags->GetCount(), 1);
    EXPECT_EQ(flags->GetDefaultFlag(), nullptr);
}

TEST_F(Equipment, TheRegistriesListProfilesAndFallBackToTheirFirstDesign)
{
    // Good.flag and Twin.flag carry the same name in their profiles, Old.FLAG has its suffix in
    // capitals and the last file is no archive. Of the four, one ends up listed.
    zeq::test::WriteBytes(InFlags("Good.flag"), FlagArchive("Good"));
    zeq::test::WriteBytes(InFlags("Twin.flag"), FlagArchive("Good"));
    zeq::test::WriteBytes(InFlags("Old.FLAG"), FlagArchive("Old"));
    zeq::test::WriteBytes(InFlags("NotAZip.flag"), "plain text");
    FlagSingleton* flags = FlagSingleton::GetInstance();
    // One of the two named "Good" (the one listed first, loaded to check the second); no Old.
    ASSERT_EQ(flags->GetCount(), 1);
    EXPECT_EQ(flags->GetFlagProfile("Old"), nullptr);
    // No "Flag1": the default is the first listed flag, loaded.
    Flag* good = flags->GetDefaultFlag();
    ASSERT_NE(good, nullptr);
    EXPECT_TRUE(good->IsLoaded());
    // Profile and full flag are the same object in two states; a lookup loads it in place, so
    // pointers to it stay equal.
    EXPECT_EQ(flags->GetDefaultFlagProfile(), good);
    EXPECT_TRUE(flags->FlagExists("Good"));
    // Names are matched with their case.
    EXPECT_FALSE(flags->FlagExists("good"));
    // Unloaded, it has no profile until its next full lookup.
    flags->UnloadFlag("Good");
    EXPECT_EQ(flags->GetFlagProfile(0), nullptr);
    EXPECT_EQ(flags->GetFlag(0), good);
    EXPECT_NE(flags->GetFlagProfile(0), nullptr);
    // Out of range deletes do nothing; reading again gives the same names, profile only.
    flags->DeleteFlag(-1);
    flags->DeleteFlag(flags->GetCount());
    EXPECT_EQ(flags->GetCount(), 1);
    fs::remove(InFlags("Twin.flag").utf8_string());
    // For flags a second reading starts the list afresh: the flag loaded a moment ago comes back
    // as a bare profile. Flag pointers taken before this call should not be used after it.
    flags->LoadFlagProfiles();
    ASSERT_EQ(flags->GetCount(), 1);
    EXPECT_EQ(flags->GetFlagProfile(0)->GetName(), "Good");
    EXPECT_FALSE(flags->GetFlagProfile(0)->IsLoaded());
    // A new instance reads the folder again.
    zeq::test::WriteBytes(InFlags("Flag1.flag"), FlagArchive("Flag1"));
    FlagSingleton::DestroyInstance();
    flags = FlagSingleton::GetInstance();
    EXPECT_EQ(flags->GetCount(), 2);
    ASSERT_NE(flags->GetDefaultFlag(), nullptr);
    EXPECT_EQ(flags->GetDefaultFlag()->GetName(), "Flag1");
    // Deleting unloads and removes; with an empty list the default is null.
    flags->GetFlag("Good");
    const int before = LiveMaterials(Sally());
    flags->DeleteFlag("Good");
    flags->DeleteFlag("Flag1");
    EXPECT_EQ(flags->GetCount(), 0);
    EXPECT_EQ(LiveMaterials(Sally()), before - 4);
    EXPECT_EQ(flags->GetDefaultFlag(), nullptr);
}

// Reading the folder again (as the drum editor does after a save) lists the files it has not
// listed yet and passes over those it has, without a message: only a file whose name another
// listed set already has, and that set loads, is refused.
TEST_F(Equipment, ASecondReadingOfTheDrumsListsOnlyTheFilesNotListedYet)
{
    const std::string snare = DrumArchive(PngBytes(SolidImage(4, 4, 1, 1, 1)));
    // Builds a set with a profile and a snare and nothing else, which is enough for a full load:
    // the set "Good" below loads without its other drums.
    const auto drum = [&](const char* name) {
        return ZipBytes({{"DrumSet.drm", std::string("<DRUMSET NAME=\"") + name + "\"/>"}, {"Snare.zip", snare}});
    };
    zeq::test::WriteBytes(InDrums("Good.drum"), drum("Good"));
    zeq::test::WriteBytes(InDrums("Broken.drum"), BrokenAfterProfile(drum("Broken")));
    DrumSetSingleton* drums = DrumSetSingleton::GetInstance();
    ASSERT_EQ(drums->GetCount(), 2);
    ASSERT_NE(drums->GetDrumSet("Good"), nullptr);
    // A failed load gives null but keeps the entry, so the profile can still be shown in a list.
    EXPECT_EQ(drums->GetDrumSet("Broken"), nullptr);
    EXPECT_NE(drums->GetDrumSetProfile("Broken"), nullptr);
    {
        zeq::test::LogCapture log;
        drums->LoadDrumSetProfiles();
        EXPECT_EQ(drums->GetCount(), 2);
        EXPECT_FALSE(log.Contains("could not be loaded")) << log.Text();
    }
    // A new set joins; a second file named as the broken set comes in too (the first will not
    // load), while one named as the good set is refused.
    zeq::test::WriteBytes(InDrums("New.drum"), drum("New"));
    zeq::test::WriteBytes(InDrums("BrokenTwin.drum"), drum("Broken"));
    zeq::test::WriteBytes(InDrums("GoodTwin.drum"), drum("Good"));
    {
        zeq::test::LogCapture log;
        drums->LoadDrumSetProfiles();
        // The two sets from before plus New and BrokenTwin; GoodTwin is turned away.
        EXPECT_EQ(drums->GetCount(), 4);
        EXPECT_NE(drums->GetDrumSetProfile("New"), nullptr);
        EXPECT_TRUE(log.Contains("GoodTwin.drum could not be loaded.")) << log.Text();
        EXPECT_FALSE(log.Contains("/Good.drum could not")) << log.Text();
        EXPECT_FALSE(log.Contains("New.drum could not")) << log.Text();
        EXPECT_FALSE(log.Contains("Broken.drum could not")) << log.Text();
    }
    // By name the first answers and the last is deleted.
    DrumSet* first = drums->GetDrumSetProfile("Broken");
    drums->DeleteDrumSet("Broken");
    EXPECT_EQ(drums->GetCount(), 3);
    EXPECT_EQ(drums->GetDrumSetProfile("Broken"), first);
    // No "Orlo Blue": the default is the first listed set that loads.
    DrumSet* fallback = drums->GetDefaultDrumSet();
    EXPECT_EQ(fallback, drums->GetDrumSet(0));
}

TEST_F(Equipment, UndoAfterTheUserDeletedTheFlagOrDrumSetDoesNothing)
{
    zeq::test::WriteBytes(InFlags("Good.flag"), FlagArchive("Good"));
    zeq::test::WriteBytes(InDrums("Kit.drum"), ZipBytes({{"DrumSet.drm", "<DRUMSET NAME=\"Kit\"/>"},
                                                         {"Snare.zip", DrumArchive(PngBytes(SolidImage(4, 4, 1, 1, 1)))}}));
    Flag* flag = FlagSingleton::GetInstance()->GetFlag("Good");
    DrumSet* drumSet = DrumSetSingleton::GetInstance()->GetDrumSet("Kit");
    ASSERT_NE(flag, nullptr);
    ASSERT_NE(drumSet, nullptr);
    // Both undo actions are made while their designs still exist and before the change, so they
    // have an earlier state to go back to.
    UAFlagChange flagChange(flag);
    UADrumSetChange drumChange(drumSet);
    flag->SetAlpha(10);
    FlagSingleton::GetInstance()->DeleteFlag("Good");
    DrumSetSingleton::GetInstance()->DeleteDrumSet("Kit");
    // One call undoes and the next redoes, so calling it twice covers both directions. The design
    // behind the action has been deleted by then, and neither direction may bring it back into the
    // registry.
    flagChange.HandleUndo();
    flagChange.HandleUndo();
    drumChange.HandleUndo();
    EXPECT_EQ(FlagSingleton::GetInstance()->GetCount(), 0);
    EXPECT_EQ(DrumSetSingleton::GetInstance()->GetCount(), 0);
}

TEST_F(Equipment, ADrumSetTextureUndoBringsBackAllFourTextures)
{
    DrumSet set;
    ASSERT_TRUE(set.LoadDrumSet(wxFileName("Drums/Orlo Blue.drum"), true));
    // wxImage copies share their data until one is written to. That is cheap and also lets
    // IsSameAs below tell an untouched image from an equal one.
    wxImage before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = set.GetDrum(wxString(DrumSetInfo::kDrumNames[i]))->GetImage();
    UADrumSetChange change(&set);
    // Changes the first drum by its code and the next line changes the last by its name; the two
    // middle ones stay as loaded.
    ASSERT_TRUE(set.LoadTexture(wxFileName("bitmaps/Equipment/Banner.jpg"), 1801));
    set.SetTexture(SolidImage(10, 10, 1, 2, 3), "Cymbals");
    change.HandleUndo();
    for (int i = 0; i < 4; ++i)
    {
        Drum* drum = set.GetDrum(wxString(DrumSetInfo::kDrumNames[i]));
        // Either form is accepted: an untouched drum matches its original directly, while a
        // restored one has been through SetTexture and matches the original scaled to 512 x 512.
        EXPECT_TRUE(SameImage(drum->GetImage(), before[i].Scale(512, 512, wxIMAGE_QUALITY_HIGH)) ||
                    SameImage(drum->GetImage(), before[i]))
            << DrumSetInfo::kDrumNames[i];
        // The two drums changed get their images back at 512 x 512; the others were not touched.
        if (i == 0 || i == 3)
            EXPECT_EQ(drum->GetImage().GetWidth(), 512);
        else
            EXPECT_TRUE(drum->GetImage().IsSameAs(before[i])) << DrumSetInfo::kDrumNames[i];
        EXPECT_TRUE(IsTexture(drum->GetTextureId()));
    }
    // Redo gives the loaded textures again.
    change.HandleUndo();
    // Red is 1 in the solid picture given to the cymbals above, and scaling a single colour does
    // not alter it.
    EXPECT_EQ(set.GetDrum(1820)->GetImage().GetRed(0, 0), 1);
    set.Unload();
}

TEST_F(Equipment, TheDefaultProfilesLoadFullyAndDressNewFigures)
{
    // Both files go into the user folders before a registry is created, since that is when the
    // folders are read.
    CopyContent("Drums/Orlo Blue.drum", InDrums("Orlo Blue.drum"));
    CopyContent("Flags/Flag1.flag", InFlags("Flag1.flag"));
    zeq::test::LogCapture log;
    DrumSet* drums = DrumSetSingleton::GetInstance()->GetDefaultDrumSet();
    ASSERT_NE(drums, nullptr);
    EXPECT_EQ(drums->GetName(), "Orlo Blue");
    for (int code : {1801, 1802, 1810, 1820})
        EXPECT_GE(drums->GetDrum(code)->GetCoreMaterialId(), 0) << code;
    Flag* flag = FlagSingleton::GetInstance()->GetDefaultFlag();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->GetName(), "Flag1");
    EXPECT_GE(flag->GetFlagMaterialId(), 0);
    EXPECT_GE(flag->GetPoleMaterialId(), 0);
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();

    // A new guard carries the default flag's materials on her flag.
    const int guard = control->NewModelInstance("Sally");
    ASSERT_GE(guard, 0);
    control->SetEquipment("Flag");
    ModelGroup* sally = control->GetModelGroup("Sally");
    ModelPart* part = sally->GetPartByName("Flag");
    ASSERT_NE(part, nullptr);
    // The part knows its mesh by index, and the mesh is taken from the figure's upper model, the
    // same one whose core model receives the flag materials.
    CalMesh* mesh = sally->GetCurrentModelSet()->upper->GetCalModel()->getMesh(part->meshIndex);
    ASSERT_NE(mesh, nullptr);
    // In the flag mesh submesh 1 is the cloth and submesh 0 the pole.
    EXPECT_EQ(mesh->getSubmesh(1)->getCoreMaterialId(), flag->GetFlagMaterialId());
    EXPECT_EQ(mesh->getSubmesh(0)->getCoreMaterialId(), flag->GetPoleMaterialId());

    // A snare drummer takes the set's snare material.
    const int drummer = control->NewModelInstance("James");
    ASSERT_GE(drummer, 0);
    control->SetEquipment("snare");
    ModelGroup* james = control->GetModelGroup("James");
    // Emptied so that the name can't already equal the one given next and the call has to set it.
    james->GetCurrentModelSet()->drumSetName.clear();
    control->SetEquipmentTextureByName("James", "Orlo Blue");
    ModelPart* snare = james->GetPartByName("snare");
    ASSERT_NE(snare, nullptr);
    CalMesh* drumMesh = james->GetCurrentModelSet()->upper->GetCalModel()->getMesh(snare->meshIndex);
    ASSERT_NE(drumMesh, nullptr);
    EXPECT_EQ(drumMesh->getSubmesh(0)->getCoreMaterialId(), drums->GetDrum(1801)->GetCoreMaterialId());
    // The control is shared by the suite, so the instances added here are removed for the tests
    // that follow.
    sally->DeleteModelSetInstance(guard);
    james->DeleteModelSetInstance(drummer);
}

TEST_F(Equipment, TheEditorTemplatesLoadWithTheirImages)
{
    DrumSet drums;
    // Relative paths lead to the shipped templates directly; the registries take no part in this
    // test.
    ASSERT_TRUE(drums.LoadDrumSet(wxFileName("bitmaps/Equipment/DefaultDrumSet.drum"), true));
    EXPECT_TRUE(drums.GetBanner().IsOk());
    for (const char* kind : {"Snare", "Tenor", "Bass", "Cymbals"})
        EXPECT_TRUE(drums.GetDrum(wxString(kind))->GetImage().IsOk()) << kind;
    Flag flag;
    ASSERT_TRUE(flag.LoadFlag(wxFileName("bitmaps/Equipment/DefaultFlag.flag"), true));
    EXPECT_TRUE(flag.IsLoaded());
    EXPECT_TRUE(flag.GetTextureImage().IsOk());
    EXPECT_TRUE(flag.GetShapeImage().IsOk());
    EXPECT_EQ(flag.GetBanner().GetWidth(), 512);
    // Without "Banner.png" the default banner, 512 x 256.
    zeq::test::WriteBytes(InFlags("NoBanner.flag"), FlagArchive("NoBanner"));
    Flag plain;
    ASSERT_TRUE(plain.LoadFlag(wxFileName(InFlags("NoBanner.flag")), true));
    EXPECT_EQ(plain.GetBanner().GetWidth(), 512);
    EXPECT_EQ(plain.GetBanner().GetHeight(), 256);
    drums.Unload();
    flag.Unload();
    plain.Unload();
}

TEST_F(Equipment, DamagedArchivesGiveAClearErrorAndLeaveTheRegistriesUsable)
{
    const std::string good = FlagArchive("Fine");
    // Starts as a valid 8 x 8 PNG, so the false size is the point at fault and not the file type.
    std::string hugeImage = PngBytes(SolidImage(8, 8, 1, 1, 1));
    // The header claims 9000 x 8 pixels.
    hugeImage[16] = 0, hugeImage[17] = 0, hugeImage[18] = 0x23, hugeImage[19] = 0x28;
    // 65 MiB, or 68157440 bytes once unpacked. As a texture entry it makes the full load fail,
    // while the profile ahead of it still reads.
    const std::string zeros(65u * 1024u * 1024u, '\0');
    // Each row is one flag file with the result expected at two stages: reading the profile and
    // loading in full. A picture that is refused or comes too early costs the flag its texture but
    // not its loading; an entry that can't be read fails the load.
    const struct
    {
        const char* file;
        std::string bytes;
        // Whether the profile can be read, which is what puts a flag into the registry.
        bool listed;
        // Whether GetFlag returns the flag; it has meaning only for listed rows, since the loop
        // leaves the others before asking.
        bool loads;
        const char* message;
    } flags[] = {
        {"Truncated.flag", good.substr(0, good.size() / 2), false, false, ""},
        {"DamagedData.flag", BrokenAfterProfile(FlagArchive("DamagedData")), true, false, "Cannot read archive entry"},
        {"Empty.flag", ZipBytes({}), false, false, ""},
        {"BadXml.flag", ZipBytes({{"Flag.flg", "<FLAG NAME=\"x\"><SCALEX>"}}), false, false, ""},
        {"Garbage.flag", std::string(5000, 'x'), false, false, ""},
        {"HugeEntry.flag", ZipBytes({{"Flag.flg", FlagProfile("HugeEntry")}, {"Texture.png", zeros}}), true, false,
         "Cannot read archive entry 'Texture.png'."},
        {"HugeImage.flag", ZipBytes({{"Flag.flg", FlagProfile("HugeImage")}, {"Flag.xrf", MaterialXml("2", "", "<MAP>a</MAP>")},
                                     {"Texture.png", hugeImage}}),
         true, true, "refused"},
        {"Misordered.flag", ZipBytes({{"Texture.png", PngBytes(SolidImage(4, 4, 1, 1, 1))},
                                      {"Flag.flg", FlagProfile("Misordered")},
                                      {"Flag.xrf", MaterialXml("2", "", "<MAP>a</MAP><MAP_ALPHA>b</MAP_ALPHA>")}}),
         true, true, ""},
    };
    // The damaged files and the good one are in place before the registry is made, so a single
    // reading meets them together and must get through to the end.
    for (const auto& c : flags)
        zeq::test::WriteBytes(InFlags(c.file), c.bytes);
    zeq::test::WriteBytes(InFlags("Fine.flag"), good);
    // The snare's document claims 999999 maps but holds one, so the loader can't take the number
    // at its word. The bass is no archive and makes the whole set fail after the snare.
    zeq::test::WriteBytes(InDrums("Maps.drum"),
                          ZipBytes({{"DrumSet.drm", "<DRUMSET NAME=\"Maps\"/>"},
                                    {"Snare.zip", ZipBytes({{"Drum.xrf", MaterialXml("999999", "", "<MAP>T.png</MAP>")},
                                                            {"Texture.png", PngBytes(SolidImage(4, 4, 1, 1, 1))}})},
                                    {"Bass.zip", "not a zip"}}));

    FlagSingleton* registry = FlagSingleton::GetInstance();
    for (const auto& c : flags)
    {
        SCOPED_TRACE(c.file);
        // Works as a lookup key because the listed rows carry their file's base name as the
        // profile name.
        const wxString name = wxFileName(c.file).GetName();
        // A fresh capture per file, so a message from one can't satisfy the check of another.
        zeq::test::LogCapture log;
        EXPECT_EQ(registry->GetFlagProfile(name) != nullptr, c.listed);
        if (!c.listed)
            continue;
        Flag* flag = registry->GetFlag(name);
        EXPECT_EQ(flag != nullptr, c.loads);
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        // Its texture came before the material document, so there was no material yet to put it in
        // and the map has no texture.
        if (flag != nullptr && name == "Misordered")
            EXPECT_EQ(EquipmentMaterial::GetMapTexture(*flag->GetFlagMaterial(), 0), -1);
    }
    Flag* fine = registry->GetFlag("Fine");
    ASSERT_NE(fine, nullptr);
    EXPECT_TRUE(fine->IsLoaded());

    zeq::test::LogCapture log;
    DrumSet* maps = DrumSetSingleton::GetInstance()->GetDrumSet("Maps");
    EXPECT_EQ(maps, nullptr);
    EXPECT_TRUE(log.Contains("DrumSet::LoadDrumSet could not load Bass.zip"));
    // The failed set remains listed, which gives access to its drums to see what the load left
    // behind.
    DrumSet* profile = DrumSetSingleton::GetInstance()->GetDrumSetProfile("Maps");
    ASSERT_NE(profile, nullptr);
    // The failed load took its snare out of the figure again; its map count stayed bounded.
    EXPECT_EQ(profile->GetDrum(1801)->GetCoreMaterialId(), -1);
}

TEST_F(Equipment, AFlagWhosePoleDidNotLoadNeverUnloadsAnotherMaterial)
{
    zeq::test::WriteBytes(InFlags("Poleless.flag"), FlagArchive("Poleless"));
    const wxString path = InFlags("Poleless.flag");
    // Slot 0 has to be occupied from the start, or the same check at the end would prove nothing.
    ASSERT_NE(Sally()->getCoreMaterial(0), nullptr);
    // Without the installed default pole file the pole has no material.
    zeq::test::TempFolder elsewhere;
    // The flag's path was built beforehand and does not depend on the working directory; the
    // default pole file does, so just that one goes missing.
    const fs::path previous = fs::current_path();
    fs::current_path(elsewhere.Path().utf8_string());
    Flag flag;
    const bool loaded = flag.LoadFlag(wxFileName(path), false);
    fs::current_path(previous);
    // A missing pole is no reason to fail, unlike a tenor's missing alpha file: the flag loads
    // with its cloth alone.
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(flag.IsLoaded());
    EXPECT_EQ(flag.GetPoleMaterialId(), -1);
    // Unload has to pass over the pole id of -1 and release the cloth; slot 0 belongs to the
    // figure and must survive.
    EXPECT_TRUE(flag.Unload());
    EXPECT_NE(Sally()->getCoreMaterial(0), nullptr);
}

TEST_F(Equipment, ADrumWithoutAnImageSavesOnlyItsMaterialDocument)
{
    zeq::test::TempFolder folder;
    DrumSet set;
    // No drum is loaded into this set, so its four drums have neither picture nor texture when it
    // is saved.
    set.SetName("Plain");
    ASSERT_TRUE(set.LoadBanner(wxFileName("bitmaps/Equipment/Banner.jpg")));
    ASSERT_TRUE(set.SaveDrumSet(wxFileName(folder.File("Plain.drum"))));
    const std::string archive = zeq::test::ReadBytes(folder.File("Plain.drum"));
    wxMemoryInputStream in(archive.data(), archive.size());
    wxZipInputStream zip(in);
    std::vector<std::string> names;
    std::unique_ptr<wxZipEntry> entry;
    // reset returns nothing, so the comma hands the loop the new pointer as its condition.
    // GetNextEntry returns null after the last entry, and each entry belongs to the caller, hence
    // the unique_ptr.
    while (entry.reset(zip.GetNextEntry()), entry)
    {
        names.push_back(entry->GetInternalName().utf8_string());
        if (entry->GetInternalName() != "Snare.zip")
            continue;
        // The zip stream stands at the data of the entry it has just returned, so the nested
        // archive must be read now, before the next GetNextEntry moves on. The copy in memory can
        // then be opened as an archive of its own.
        std::string nested(static_cast<std::size_t>(entry->GetSize()), '\0');
        zip.Read(nested.data(), nested.size());
        wxMemoryInputStream nestedIn(nested.data(), nested.size());
        wxZipInputStream drum(nestedIn);
        std::vector<std::string> inner;
        std::unique_ptr<wxZipEntry> drumEntry;
        while (drumEntry.reset(drum.GetNextEntry()), drumEntry)
            inner.push_back(drumEntry->GetInternalName().utf8_string());
        EXPECT_EQ(inner, std::vector<std::string>{"Drum.xrf"});
    }
    // Comparing vectors checks the order as well as the names: profile first, then the four drums,
    // then the banner.
    EXPECT_EQ(names, (std::vector<std::string>{"DrumSet.drm", "Snare.zip", "Tenor.zip", "Bass.zip", "Cymbals.zip",
                                               "Banner.png"}));
    // Read back, the set's drums have their material and no texture.
    DrumSet back;
    ASSERT_TRUE(back.LoadDrumSet(wxFileName(folder.File("Plain.drum")), true));
    EXPECT_NE(back.GetDrum(1801)->GetMaterial(), nullptr);
    // The document alone gives the drum a material, but without a texture it is not installed in
    // James.
    EXPECT_EQ(back.GetDrum(1801)->GetCoreMaterialId(), -1);
    EXPECT_EQ(back.GetName(), "Plain");
}

} // namespace equipment_gui_test
