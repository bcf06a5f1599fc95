// The generated run-time content: every file the manifest lists is there under its exact name,
// decodes as its extension says, has its size and the transparency its reader needs; the names
// the program composes are all there; and the equipment catalogue reads cleanly.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "content/ContentFolder.h"
#include "models/TgaImage.h"
#include "support/TestSupport.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace
{
namespace fs = std::filesystem;

// One line of the manifest, with the members in the order of its columns. The size in bytes is
// checked for all entries, the dimensions and the transparency for pictures; the transparency is
// "alpha", "mask" or "none".
struct Entry
{
    std::string path, format;
    int width = 0, height = 0;
    std::string transparency;
    long long bytes = 0;
};

// A manifest that cannot be opened gives an empty list and no error, so the caller has to check
// that the list is long enough.
std::vector<Entry> ReadManifest()
{
    std::ifstream in(zeq::test::ContentFolder::Path() + "/ContentManifest.txt");
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        // Fields are separated by tabs; a path may hold spaces ("Drums/Orlo Blue.drum").
        const std::size_t tab = line.find('\t');
        // The path is cut off at the first tab and the stream reads the remainder, skipping the
        // tabs as white space. A line "a b.png", tab, "PNG", tab, "64" gives the path "a b.png"
        // and then PNG and 64. Without a tab the whole line becomes the path and the other members
        // keep their defaults, which the walk then reports as a mismatch.
        std::istringstream fields(line.substr(tab == std::string::npos ? line.size() : tab));
        Entry e;
        e.path = line.substr(0, tab);
        fields >> e.format >> e.width >> e.height >> e.transparency >> e.bytes;
        entries.push_back(e);
    }
    return entries;
}

// True when the folder holds an entry of exactly that name (letter case included).
bool ExistsExactly(const fs::path& path)
{
    // The names are compared with the folder's listing, because a plain existence check would
    // accept "grass" for "Grass" on a file system that ignores case. With the error code, a
    // missing folder yields no items, so the result is false instead of an exception.
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(path.parent_path(), ec))
        if (item.path().filename() == path.filename())
            return true;
    return false;
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // With 0 as the last position, rfind can match at the start alone and does not search the rest
    // of the text.
    return text.rfind(prefix, 0) == 0;
}

// What the readers of a picture need of its transparency: an alpha channel for the GL sprites
// and markers (alpha textures) and the alpha-blended controls, nothing for textures and photos.
std::string NeededTransparency(const std::string& path)
{
    // Prefixes are compared, so an entry can name a folder, a group of files such as "wizVbut_" or
    // a single file.
    for (const char* prefix :
         {"bitmaps/Markers/", "bitmaps/Highlighter/", "bitmaps/Dots/", "bitmaps/Marbles/",
          "bitmaps/FieldNumbers/", "bitmaps/Wizard/wizVbut_", "bitmaps/Tremolan.png"})
        if (StartsWith(path, prefix))
            return "alpha";
    // The short Timeline prefixes take in all names with that first letter:
    // "bitmaps/Timeline/MediaFade.gif" falls under "M" and must have no transparency. A new
    // picture there has to respect this as well.
    for (const char* prefix :
         {"bitmaps/Grass/", "bitmaps/Skybox/", "bitmaps/Equipment/", "bitmaps/Timeline/P",
          "bitmaps/Timeline/M", "bitmaps/Desk_Texture.jpg", "bitmaps/Tremolan_Splash_Screen.jpg"})
        if (StartsWith(path, prefix))
            return "none";
    // The empty text tells the caller to skip this check; the transparency is then compared with
    // the manifest alone.
    return ""; // either
}

bool IsPowerOfTwo(int n)
{
    // n & (n - 1) clears the lowest set bit, which leaves 0 if there was just one: 64 & 63 is 0,
    // while 96 & 95 is 64. The test for n > 0 is needed because 0 would pass the bit test too.
    return n > 0 && (n & (n - 1)) == 0;
}
} // namespace

TEST(GeneratedContent, ManifestWalk)
{
    // wxImage can decode a format only after its handler is registered, so this has to come before
    // the first LoadFile.
    wxInitAllImageHandlers();
    const std::vector<Entry> entries = ReadManifest();
    // Without a lower limit, a missing or truncated manifest would let the loop run over little or
    // nothing and the test would pass.
    ASSERT_GT(entries.size(), 500u);
    std::set<std::string> seen;
    for (const Entry& e : entries)
    {
        SCOPED_TRACE(e.path);
        // insert reports false in its second member if the path is already in the set.
        EXPECT_TRUE(seen.insert(e.path).second) << "listed twice";
        const fs::path full = fs::path(zeq::test::ContentFolder::Path()) / e.path;
        // This has to be an ASSERT, because file_size throws for a missing file. The price is that
        // the walk ends at the first missing entry.
        ASSERT_TRUE(ExistsExactly(full));
        EXPECT_EQ(static_cast<long long>(fs::file_size(full)), e.bytes);

        const std::string extension = full.extension().string();
        if (e.format == "TTF")
        {
            EXPECT_EQ(extension, ".ttf");
            std::ifstream in(full, std::ios::binary);
            char magic[4] = {};
            in.read(magic, 4);
            // The length is passed explicitly because the signature contains zero bytes; built
            // from the literal alone, the string would end before its first character.
            EXPECT_EQ(std::string(magic, 4), std::string("\0\1\0\0", 4));
            continue;
        }
        if (e.format == "zip")
        {
            // The drum-set and flag archives; their contents are read by the equipment tests.
            EXPECT_TRUE(extension == ".drum" || extension == ".flag") << e.path;
            std::ifstream in(full, std::ios::binary);
            char magic[4] = {};
            in.read(magic, 4);
            // These bytes open the first file stored in a zip archive. An archive without any
            // files starts differently, so an empty one fails here.
            EXPECT_EQ(std::string(magic, 4), std::string("PK\3\4", 4));
            continue;
        }
        if (e.format == "text" || e.format == "SVG")
        {
            std::ifstream in(full);
            std::string first;
            std::getline(in, first);
            // An SVG has to open with its root element on the first line; an XML declaration or a
            // comment ahead of it would fail the check.
            if (e.format == "SVG")
                EXPECT_TRUE(StartsWith(first, "<svg ")) << first;
            continue;
        }

        // Ties an extension to the format name used in the manifest and to the decoder to use. The
        // extension is compared exactly, so ".PNG" in capitals is unknown; a new kind of picture
        // needs a row here.
        const struct
        {
            const char* extension;
            const char* format;
            wxBitmapType type;
        } kinds[] = {{".png", "PNG", wxBITMAP_TYPE_PNG}, {".gif", "GIF", wxBITMAP_TYPE_GIF},
                     {".bmp", "BMP", wxBITMAP_TYPE_BMP}, {".jpg", "JPEG", wxBITMAP_TYPE_JPEG},
                     {".tga", "TGA", wxBITMAP_TYPE_TGA}, {".ico", "ICO", wxBITMAP_TYPE_ICO}};
        wxBitmapType type = wxBITMAP_TYPE_INVALID;
        for (const auto& kind : kinds)
            if (extension == kind.extension)
            {
                EXPECT_EQ(e.format, kind.format);
                type = kind.type;
            }
        ASSERT_NE(type, wxBITMAP_TYPE_INVALID) << "unknown extension";
        wxImage image;
        // Naming the type makes wxImage use that one decoder. With automatic detection, a PNG
        // saved under the name of a BMP would load without complaint.
        ASSERT_TRUE(image.LoadFile(full.string(), type));
        EXPECT_EQ(image.GetWidth(), e.width);
        EXPECT_EQ(image.GetHeight(), e.height);
        // Alpha is asked about first, so it wins if a picture has both. A mask makes one colour
        // fully transparent, as in a GIF, and gives no partial transparency.
        const std::string kept = image.HasAlpha() ? "alpha" : image.HasMask() ? "mask" : "none";
        EXPECT_EQ(kept, e.transparency);
        // The first comparison shows that the manifest is right about the file, the second that
        // the file suits its reader; a wrong picture listed correctly passes the first and fails
        // the second.
        const std::string needed = NeededTransparency(e.path);
        if (!needed.empty())
            EXPECT_EQ(kept, needed);

        if (type == wxBITMAP_TYPE_TGA)
        {
            // The program's own TGA reader takes them too.
            TgaImage tga;
            ASSERT_TRUE(tga.Load(full.string()));
            EXPECT_EQ(tga.GetWidth(), e.width);
            EXPECT_EQ(tga.GetHeight(), e.height);
        }
        // Ground textures are uploaded as they are: power-of-two sides.
        if (StartsWith(e.path, "bitmaps/Grass/") || StartsWith(e.path, "bitmaps/Skybox/") ||
            StartsWith(e.path, "bitmaps/Markers/") || StartsWith(e.path, "bitmaps/FieldNumbers/"))
        {
            EXPECT_TRUE(IsPowerOfTwo(e.width) && IsPowerOfTwo(e.height)) << e.width << " x " << e.height;
        }
        // Markers are black shapes (red 0) on transparent, so that the view can colour them.
        if (StartsWith(e.path, "bitmaps/Markers/"))
        {
            EXPECT_EQ(e.width, 64);
            EXPECT_EQ(e.height, 64);
            int visible = 0;
            for (int y = 0; y < image.GetHeight(); ++y)
                for (int x = 0; x < image.GetWidth(); ++x)
                    if (image.GetAlpha(x, y) > 0)
                    {
                        // Pixels with alpha 0 are skipped, since their colour is not seen. The
                        // colour check is an ASSERT, so a wrongly coloured marker reports its
                        // first bad pixel instead of thousands.
                        ++visible;
                        ASSERT_EQ(image.GetRed(x, y), 0) << x << "," << y;
                    }
            // A marker that is completely or almost transparent would pass the colour check
            // without testing anything, so more than 40 of its 4096 pixels have to be visible.
            EXPECT_GT(visible, 40);
        }
    }
}

TEST(GeneratedContent, ComposedNamesAreAllThere)
{
    // Collects the names by putting them together from the same kinds of parts as the program,
    // then looks them all up at the end. They are checked against the folder and not the manifest,
    // so a name absent from both is still noticed.
    std::vector<std::string> names;
    for (const char* face : {"posz", "negx", "negz", "posx", "posy", "negy"})
        for (const char* box : {"PaperBox/", "IndoorBox/", "GrassBox/"})
            names.push_back(std::string("bitmaps/Skybox/") + box + face + ".jpg");
    for (const char* colour : {"Blue", "Green", "Orange", "Red", "Yellow"})
        for (const char* variant : {"Solid", "T1", "T2"})
            names.push_back(std::string("bitmaps/Marbles/M") + colour + "_" + variant + ".png");
    // Halves from 512 down to 1, ten sizes for each of the four chains, 40 names in all; the
    // integer division 1 / 2 gives 0 and ends the loop. A chain of texture sizes with a gap would
    // leave one level without a picture.
    for (int n = 512; n >= 1; n /= 2)
        for (const char* chain :
             {"GrassWhite_%d.bmp", "GrassGreen_%d.bmp", "Paper_%d.png", "PaperBlack_%d.bmp"})
            names.push_back("bitmaps/Grass/" + wxString::Format(chain, n).utf8_string());
    // Two pictures for each number from 0 to 5, for example "3_1024.png" and "3_1024B.png".
    for (int k = 0; k <= 5; ++k)
        for (const char* suffix : {".png", "B.png"})
            names.push_back("bitmaps/FieldNumbers/" + std::to_string(k) + "_1024" + suffix);
    // Four button states for each of the 28 tools, so 112 files. A tool added to this list needs
    // all four pictures.
    for (const char* tool : {"Save",   "Open",   "Undo",      "Redo",   "ShowManager", "AddPerf", "Labels",
                             "Groups", "Order",  "Sets",      "Revert", "Switch",      "Line",    "Curve",
                             "Arc",    "Block",  "Circle",    "Clone",  "Rotation",    "Follow",  "Cascade",
                             "Facing", "Floors", "UniformEd", "FlagEd", "Props",       "Camera",  "Display"})
        for (const char* suffix : {"_off.gif", "_click.gif", "_onover.gif", "_disabled.gif"})
            names.push_back(std::string("bitmaps/Tools/") + tool + suffix);
    for (const char* toggle :
         {"Print",       "3D",         "2D",        "EditPath",   "Editform", "EditPerformer", "RecSelect",
          "LassoSelect", "ProxSelect", "Snap",      "Grid",       "PathFrom", "PathTo",        "PathColour",
          "AllPaths",    "Tags",       "Groups",    "Forms",      "Props",    "CanTex",        "Performers",
          "PerfType",    "PaperMode",  "FollowCam", "AutoFitCam", "Scenery"})
        for (const char* suffix : {"_off.gif", "_click.gif", "_onover.gif", "_disabled.gif"})
            names.push_back(std::string("bitmaps/Toggles/") + toggle + suffix);
    // The middle state does not have the same suffix for all of these buttons, so it stands beside
    // the name: "PrevSet" has "_click" while "Prepend" has "_on". The spelling "FristSet" is that
    // of the file; correcting it here without renaming the file makes the test fail.
    for (const auto& [base, hover] :
         {std::pair{"Playback/FristSet", "_click"}, std::pair{"Playback/PrevSet", "_click"},
          std::pair{"Playback/NextSet", "_click"}, std::pair{"Playback/LastSet", "_click"},
          std::pair{"EventTools/Prepend", "_on"}, std::pair{"EventTools/InsertSub", "_click"},
          std::pair{"EventTools/AddSet", "_on"}, std::pair{"EventTools/DeleteSet", "_click"},
          std::pair{"EventTools/Zoom", "_click"}})
        for (const std::string suffix : {std::string("_off"), std::string(hover), std::string("_over")})
            names.push_back(std::string("bitmaps/") + base + suffix + ".gif");
    // These toggles use "_on" and "_over" where the toolbar toggles above use "_click" and
    // "_onover", so the two lists cannot be merged.
    for (const char* toggle :
         {"Turtle", "Bunny", "Loop", "AllignFollowing", "Snap", "LockSets", "Primary", "Metro", "Secondary"})
        for (const char* suffix : {"_off.gif", "_on.gif", "_over.gif", "_disabled.gif"})
            names.push_back(std::string("bitmaps/EventTools/") + toggle + suffix);
    for (const char* base :
         {"Playback/PlayOff", "Playback/PlayOn", "EventTools/EventClose", "EventTools/EventOpen"})
        for (const char* suffix : {"_off.gif", "_over.gif", "_click.gif"})
            names.push_back(std::string("bitmaps/") + base + suffix);
    for (const char* shape : {"Curve_1", "Curve_2", "Curve_Flare", "Funky_1", "Funky_2", "Funky_3", "Funky_4",
                              "Sicle", "SlghtCurve", "Standard"})
        names.push_back(std::string("bitmaps/Equipment/FlagShapes/") + shape + ".png");
    // Names that are used whole and follow no pattern.
    for (const char* single : {"bitmaps/Tremolan_Splash_Screen.jpg",
                               "bitmaps/Markers/X3.png",
                               "bitmaps/Highlighter/HiCircle.png",
                               "bitmaps/Highlighter/HiSquare.png",
                               "bitmaps/Highlighter/HiTri.png",
                               "bitmaps/Dots/Dot_3.png",
                               "bitmaps/Grass/DiffuseFieldGrass.tga",
                               "bitmaps/Grass/DiffuseFieldPaper.tga",
                               "bitmaps/Grass/DifClouds.tga",
                               "bitmaps/Equipment/Equipment.cfg",
                               "bitmaps/Equipment/TDrumAlpha.tga",
                               "bitmaps/Equipment/Banner.jpg",
                               "bitmaps/Tools/BarBG.gif",
                               "bitmaps/Tools/Divider.gif",
                               "bitmaps/Toggles/ToggleBG.gif",
                               "bitmaps/Toggles/ToggleEnder.gif",
                               "bitmaps/Toggles/ToggleSplit.gif",
                               "bitmaps/EventTools/VolLeft.gif",
                               "bitmaps/EventTools/VolBG.gif",
                               "bitmaps/EventTools/VolRight.gif",
                               "bitmaps/EventTools/VolSlider_off.png",
                               "bitmaps/EventTools/VolSlider_click.png",
                               "bitmaps/Timeline/LightRow.gif",
                               "bitmaps/Timeline/DarkRow.gif",
                               "bitmaps/Timeline/TimeRow.gif",
                               "bitmaps/Timeline/MediaFade.gif",
                               "bitmaps/Interface/CaptionBar.gif",
                               "bitmaps/Interface/PanelClose_active.gif",
                               "bitmaps/Interface/PanelClose_inactive.gif",
                               "bitmaps/Interface/AboutBG.gif",
                               "bitmaps/Interface/ExportBG.gif",
                               "bitmaps/Interface/ExportTitle.gif",
                               "bitmaps/Interface/BGFade.gif",
                               "bitmaps/Interface/BgDropshadow.gif",
                               "bitmaps/Interface/TimePanelBKG.bmp",
                               "bitmaps/Wizard/wizWelcome.gif",
                               "bitmaps/Wizard/wizDivider.gif",
                               "bitmaps/Wizard/logoSmall.gif",
                               "bitmaps/Desk_Texture.jpg",
                               "bitmaps/Tremolan.png",
                               "bitmaps/lock.svg",
                               "bitmaps/lock-unlock.svg",
                               "bitmaps/icon1.ico"})
        names.push_back(single);

    // EXPECT lets the loop go on after a failure, so one run lists all the missing names.
    for (const std::string& name : names)
        EXPECT_TRUE(ExistsExactly(fs::path(zeq::test::ContentFolder::Path()) / name)) << name;
}

TEST(GeneratedContent, EveryGlyphCharacterHasAMarker)
{
    // The two lists run in parallel: the position of a sign gives its word, so "%" at index 7
    // becomes "per". Insertions have to be made at the same place in both.
    const std::string signs = "&*@^$!(%#.)";
    const char* const words[] = {"and", "ast", "at", "crt", "dlr", "ex", "lbr", "per", "pnd", "prd", "rbr"};
    const std::string text = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890[]!@#$%^&*()+-.";
    for (char c : text)
    {
        std::string stem;
        // Digits, capitals, plus and minus name their file directly. A small letter is doubled,
        // "a" giving "aa", which keeps it apart from "A" where file names ignore case. Signs
        // without a word, such as the square brackets, fall back to "ast". The casts are needed
        // because the character functions are undefined for negative values.
        if (std::isdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)) ||
            c == '+' || c == '-')
            stem = std::string(1, c);
        else if (std::islower(static_cast<unsigned char>(c)))
            stem = std::string(2, c);
        else if (signs.find(c) != std::string::npos)
            stem = words[signs.find(c)];
        else
            stem = "ast";
        // The marker may lie in the base folder or in one of three subfolders; one hit is enough.
        bool found = false;
        for (const char* folder : {"", "Upper/", "lower/", "Numeric/"})
            found = found || ExistsExactly(fs::path(zeq::test::ContentFolder::Path()) / "bitmaps/Markers" /
                                           (std::string(folder) + stem + ".png"));
        EXPECT_TRUE(found) << c << " -> " << stem << ".png";
    }
}

TEST(GeneratedContent, EquipmentCatalogueReadsCleanlyWithEveryIdInUse)
{
    // Makes the content folder the working directory until the end of the test, so that the
    // catalogue is read the way the program reads it.
    zeq::test::ContentFolder folder;
    zeq::test::LogCapture log;
    Gui* gui = GetGui();
    // The Gui object comes from a global accessor, so entries loaded earlier are removed first;
    // otherwise they could hide a failure to read the catalogue now.
    gui->ClearEquipmentTextures();
    gui->CreateEquipmentTextures();
    EXPECT_FALSE(log.Contains("Invalid syntax")) << log.Text();
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();

    // With the ranges added below this makes 47 ids. The boundary at 2000 separates the two
    // figures, and the material path is checked against it further down: 1817 belongs under
    // "data/Male01/", 2001 under "data/Sally/".
    std::vector<int> ids = {1801, 1802, 1820, 1821, 1910, 1930, 1931, 1940, 1980, 2030, 2040};
    for (int id = 1810; id <= 1817; ++id)
        ids.push_back(id);
    for (int id = 1901; id <= 1908; ++id)
        ids.push_back(id);
    for (int id = 1960; id <= 1963; ++id)
        ids.push_back(id);
    for (int id = 2001; id <= 2016; ++id)
        ids.push_back(id);
    for (int id : ids)
    {
        const EquipmentTexture* entry = gui->GetEquipmentTexture(id);
        // An ASSERT, because the following lines use the pointer.
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_FALSE(entry->GetName().empty());
        EXPECT_FALSE(entry->GetRoot1().empty());
        EXPECT_FALSE(entry->GetRoot2().empty());
        EXPECT_TRUE(entry->GetMaterialPath().StartsWith(id < 2000 ? "data/Male01/" : "data/Sally/"))
            << entry->GetMaterialPath();
        EXPECT_GT(entry->GetWidth(), 0.0f);
        EXPECT_GT(entry->GetHeight(), 0.0f);
    }
    EXPECT_EQ(gui->GetEquipmentTexture(2000), nullptr); // an id of neither figure
    // The figures' own equipment.
    EXPECT_LT(gui->GetEquipmentTextureId("trumpet"), 2000);
    EXPECT_LT(gui->GetEquipmentTextureId("cymbal"), 2000);
    EXPECT_LT(gui->GetEquipmentTextureId("snare"), 2000);
    EXPECT_GT(gui->GetEquipmentTextureId("Flag"), 2000);
    EXPECT_GT(gui->GetEquipmentTextureId("Saber"), 2000);
    EXPECT_EQ(gui->GetEquipmentTextureName(1801), "snare");

    // Sub-categories are listed together, each under one category.
    std::set<std::string> closed;
    std::string current;
    for (const EquipmentTexture* entry : gui->GetEquipmentTextures())
    {
        const std::string key = (entry->GetRoot1() + "/" + entry->GetRoot2()).utf8_string();
        // A key is recorded when it begins, so the order A, A, B passes, while A, B, A fails at
        // the second A because it is already in the set. The first entry counts as new, since a
        // key contains at least the slash and "current" starts empty.
        if (key != current)
        {
            EXPECT_TRUE(closed.insert(key).second) << key << " comes back after another sub-category";
            current = key;
        }
    }
    // Leaves the shared object without the test's entries; pointers obtained from it above must
    // not be used after this.
    gui->ClearEquipmentTextures();
}

// The field view draws marbles (handles, pivots, form nodes) through an alpha test that drops every
// texel of alpha 0.7 or less: each colour and variant keeps a body that passes it.
TEST(GeneratedContent, EveryMarbleShowsThroughTheViewsAlphaTest)
{
    wxInitAllImageHandlers();
    for (const char* colour : {"Blue", "Green", "Orange", "Red", "Yellow"})
        for (const char* variant : {"Solid", "T1", "T2"})
        {
            const std::string name = std::string("bitmaps/Marbles/M") + colour + "_" + variant + ".png";
            wxImage marble;
            ASSERT_TRUE(marble.LoadFile(zeq::test::ContentFolder::Path() + "/" + name, wxBITMAP_TYPE_PNG))
                << name;
            // GetAlpha may be called just for a picture with an alpha channel, so this has to stop
            // the test before the loop.
            ASSERT_TRUE(marble.HasAlpha()) << name;
            int shown = 0;
            for (int y = 0; y < marble.GetHeight(); ++y)
                for (int x = 0; x < marble.GetWidth(); ++x)
                    shown += marble.GetAlpha(x, y) > 0.7 * 255 ? 1 : 0;
            // More than a quarter of the area has to remain: in a 64 by 64 picture that is more
            // than 1024 pixels. A marble drawn too faintly would load correctly and yet hardly
            // appear in the view.
            EXPECT_GT(shown, marble.GetWidth() * marble.GetHeight() / 4) << name;
        }
}

// The view turns the sky box so that posy is overhead and negy underfoot; the top view shows negy
// all round the field. Underfoot is ground of one colour (no sky, clouds or skyline); overhead is
// the sky, bluer than it is green in the outdoor box.
TEST(GeneratedContent, TheSkyBoxHasItsGroundUnderfootAndItsSkyOverhead)
{
    wxInitAllImageHandlers();
    const std::string root = zeq::test::ContentFolder::Path() + "/bitmaps/Skybox/";
    for (const char* box : {"GrassBox/", "IndoorBox/", "PaperBox/"})
    {
        wxImage ground;
        ASSERT_TRUE(ground.LoadFile(root + box + "negy.jpg", wxBITMAP_TYPE_JPEG)) << box;
        // The lowest value starts at the top of the range and the highest at the bottom, so the
        // first sample sets both.
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        // Every fourth row and column is enough to find a skyline or clouds, and reads a sixteenth
        // of the pixels.
        for (int y = 0; y < ground.GetHeight(); y += 4)
            for (int x = 0; x < ground.GetWidth(); x += 4)
            {
                const int rgb[3] = {ground.GetRed(x, y), ground.GetGreen(x, y), ground.GetBlue(x, y)};
                for (int c = 0; c < 3; ++c)
                {
                    low[c] = std::min(low[c], rgb[c]);
                    high[c] = std::max(high[c], rgb[c]);
                }
            }
        // JPEG is lossy, so even a plain area varies a little. A channel that runs from 100 to 112
        // still passes, one from 100 to 113 does not.
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(high[c] - low[c], 12) << box << " channel " << c << ": the ground face is one colour";
    }
    wxImage sky, ground;
    ASSERT_TRUE(sky.LoadFile(root + "GrassBox/posy.jpg", wxBITMAP_TYPE_JPEG));
    ASSERT_TRUE(ground.LoadFile(root + "GrassBox/negy.jpg", wxBITMAP_TYPE_JPEG));
    // A single sample stands for the whole face. It lies at column and row 256, so both pictures
    // have to be larger than 256 pixels each way.
    EXPECT_GT(sky.GetBlue(256, 256), sky.GetGreen(256, 256)) << "overhead is sky";
    EXPECT_GT(ground.GetGreen(256, 256), ground.GetBlue(256, 256)) << "underfoot is grass";
}
