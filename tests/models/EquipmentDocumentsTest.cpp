// The material, drum-set and flag documents without a GL context: drums read from archives that
// carry no texture, profiles, the colour string, numbers in any locale, and names made safe.
#include <clocale>
#include <memory>

#include <cal3d/cal3d.h>
#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "models/Drum.h"
#include "models/DrumSet.h"
#include "models/EquipmentArchive.h"
#include "models/EquipmentMaterial.h"
#include "models/Flag.h"
#include "models/EquipmentTestSupport.h"
#include "support/TestSupport.h"

namespace equipment_documents_test
{
using zeq::test::MaterialXml;
using zeq::test::ZipBytes;

// The twelve numbers all differ, so a swapped channel or a mixed-up element shows in the
// comparison.
const std::string kColours =
    "<AMBIENT>1 2 3 4</AMBIENT><DIFFUSE>10 20 30 40</DIFFUSE><SPECULAR>200 210 220 230</SPECULAR>";

// A drum of that kind read from a nested archive holding only the document.
std::unique_ptr<Drum> DrumFromDocument(const wxString& kind, const std::string& document)
{
    // The stream reads straight from the archive's buffer without copying it, so archive must stay
    // alive until LoadDrum returns. A failed load is reported here, but the drum is still returned
    // and the calling test goes on.
    auto drum = std::make_unique<Drum>(kind);
    const std::string archive = ZipBytes({{"Drum.xrf", document}});
    wxMemoryInputStream in(archive.data(), archive.size());
    EXPECT_TRUE(drum->LoadDrum(in, false));
    return drum;
}

wxXmlDocument XmlOf(const std::string& text)
{
    wxXmlDocument document;
    wxMemoryInputStream in(text.data(), text.size());
    document.Load(in, "UTF-8");
    return document;
}

// Saving with an indent puts white space between elements, so the tests search the text for one
// element at a time and not for a run of them.
std::string XmlText(wxXmlDocument document)
{
    wxMemoryOutputStream out;
    document.Save(out, 2);
    return zeq::test::StreamBytes(out);
}

// Switches the whole process to a decimal-comma locale while it lives.
class ScopedCommaLocale
{
public:
    // The current name is copied before the switch, because a later setlocale call may overwrite
    // the buffer it came from.
    ScopedCommaLocale() : previous(std::setlocale(LC_ALL, nullptr))
    {
        // When the locale is not installed, setlocale returns null and changes nothing, so ok
        // stays false and the test can stop with a clear message.
        ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~ScopedCommaLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool ok = false;

private:
    std::string previous;
};

CalCoreMaterial::Color CalRgba(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    return {r, g, b, a};
}

bool SameColour(const CalCoreMaterial::Color& a, const CalCoreMaterial::Color& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

TEST(EquipmentMaterialDocument, ADrumDocumentReadsBackWithEveryColourAndSixDecimalShininess)
{
    auto drum = DrumFromDocument("Snare", MaterialXml("1", kColours, "<SHININESS>12.345678</SHININESS><MAP>Texture.png</MAP>"));
    ASSERT_NE(drum->GetMaterial(), nullptr);
    // Reading the document creates the material, but nothing has been added to a core model or
    // uploaded as a texture, so both ids are still -1.
    EXPECT_EQ(drum->GetCoreMaterialId(), -1);
    EXPECT_EQ(drum->GetTextureId(), -1);
    const std::string written = XmlText(drum->GetXmlDocumentMaterial());
    EXPECT_NE(written.find("<SHININESS>12.345678</SHININESS>"), std::string::npos) << written;

    // The second drum is read from the first one's output, so each value below has passed through
    // the reader, the writer and the reader again.
    auto again = DrumFromDocument("Snare", written);
    CalCoreMaterial* material = again->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(SameColour(material->getAmbientColor(), CalRgba(1, 2, 3, 4)));
    EXPECT_TRUE(SameColour(material->getDiffuseColor(), CalRgba(10, 20, 30, 40)));
    EXPECT_TRUE(SameColour(material->getSpecularColor(), CalRgba(200, 210, 220, 230)));
    EXPECT_FLOAT_EQ(material->getShininess(), 12.345678f);
    ASSERT_EQ(material->getMapCount(), 1);
    EXPECT_EQ(material->getMapFilename(0), "Texture.png");
    // The element order and attributes as written.
    EXPECT_NE(written.find("<MATERIAL VERSION=\"1000\" NUMMAPS=\"1\">"), std::string::npos) << written;
}

TEST(EquipmentMaterialDocument, NumbersAreWrittenWithAPointAndReadWithAPointOrAComma)
{
    // The locale stays switched until the end of the test, so both the reading and the writing
    // happen under the decimal comma. A writer that followed the locale would give 0,250000.
    ScopedCommaLocale comma;
    ASSERT_TRUE(comma.ok) << "the de_DE.UTF-8 locale is missing (scripts/install-deps makes it)";
    auto drum = DrumFromDocument("Bass", MaterialXml("1", kColours, "<SHININESS>0,25</SHININESS><MAP>Texture.png</MAP>"));
    EXPECT_FLOAT_EQ(drum->GetMaterial()->getShininess(), 0.25f);
    EXPECT_NE(XmlText(drum->GetXmlDocumentMaterial()).find("<SHININESS>0.250000</SHININESS>"), std::string::npos);

    Flag flag;
    // One document mixes both forms: 0,5 with a comma and 0.25 with a point must each give their
    // value under the same locale.
    ASSERT_TRUE(flag.ParseXmlDocumentFlag(XmlOf("<FLAG NAME=\"F\"><SCALEX>0,5</SCALEX><SCALEY>0.25</SCALEY></FLAG>")));
    EXPECT_FLOAT_EQ(flag.GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(flag.GetScaleY(), 0.25f);
    const std::string profile = XmlText(flag.GetXmlDocumentFlag());
    EXPECT_NE(profile.find("<SCALEX>0.500000</SCALEX>"), std::string::npos) << profile;
    EXPECT_NE(profile.find("<SCALEY>0.250000</SCALEY>"), std::string::npos) << profile;
}

TEST(EquipmentMaterialDocument, ColourStringsFollowTheCLibrarysIntegerRules)
{
    // The text is split at single spaces and each piece is cut to one byte: 300 becomes 300 - 256
    // = 44 and -1 becomes 255. A piece counts up to its first non-digit, so 12abc is 12 and a is
    // 0. Two spaces in a row, or one at the start, make an empty piece worth 0: "1  2 3" gives 1,
    // 0, 2, 3, and " +7 8 9 10" gives 0, 7, 8, 9 with the 10 dropped. Missing pieces are 0.
    const struct
    {
        const char* text;
        CalCoreMaterial::Color expected;
    } cases[] = {
        {"300 1 2 3", CalRgba(44, 1, 2, 3)},    {"-1 0 0 0", CalRgba(255, 0, 0, 0)},
        {"256 7 8 9", CalRgba(0, 7, 8, 9)},     {"1 2 3 4 5", CalRgba(1, 2, 3, 4)},
        {"10 20 30", CalRgba(10, 20, 30, 0)},   {"12abc 5 5 5", CalRgba(12, 5, 5, 5)},
        {"a b c d", CalRgba(0, 0, 0, 0)},       {"1  2 3", CalRgba(1, 0, 2, 3)},
        {" +7 8 9 10", CalRgba(0, 7, 8, 9)},
    };
    for (const auto& c : cases)
    {
        auto drum = DrumFromDocument("Snare", MaterialXml("1", std::string("<DIFFUSE>") + c.text + "</DIFFUSE>", ""));
        EXPECT_TRUE(SameColour(drum->GetMaterial()->getDiffuseColor(), c.expected)) << c.text;
    }
    // The flag's reader applies the same rule.
    CalCoreMaterialPtr material(EquipmentMaterial::NewMaterial());
    Flag flag;
    // The pieces become 300 - 256 = 44, 255 for -1, 5 unchanged, and 12 from the digits before
    // abc.
    flag.ParseColourString("300 -1 5 12abc", "AMBIENT", Flag::kFlagMaterial, material.get());
    EXPECT_TRUE(SameColour(material->getAmbientColor(), CalRgba(44, 255, 5, 12)));
}

TEST(EquipmentMaterialDocument, MapsLabelsAndNestingAsTheDrumsReaderTakesThem)
{
    // The tenor always has two maps, the second its alpha map; other kinds take NUMMAPS.
    auto tenor = DrumFromDocument("Tenor", MaterialXml("1", kColours, "<MAP>Texture.png</MAP>"));
    // The document says one map and names one, yet the tenor reports two. The second file name
    // comes from the kind of drum and not from the document.
    EXPECT_EQ(tenor->GetMapCount(), 2);
    ASSERT_EQ(tenor->GetMaterial()->getMapCount(), 2);
    EXPECT_EQ(tenor->GetMaterial()->getMapFilename(1), "TDrumAlpha.tga");
    // The same document read as a snare keeps its single map, so the extra one belongs to the
    // tenor alone.
    auto snare = DrumFromDocument("Snare", MaterialXml("1", kColours, "<MAP>Texture.png</MAP>"));
    EXPECT_EQ(snare->GetMaterial()->getMapCount(), 1);

    // NUMMAPS: a leading number counts; the count is bounded to 0 to 8.
    const struct
    {
        const char* numMaps;
        int expected;
    } counts[] = {{"2x", 2}, {"-3", 0}, {"99999999999", 8}, {"abc", 0}, {"8", 8}};
    for (const auto& c : counts)
    {
        // Each document holds exactly one MAP element whatever its NUMMAPS says. The count
        // therefore follows the attribute: 8 makes eight maps although one is named, and 0 makes
        // none although one is given.
        auto drum = DrumFromDocument("Bass", MaterialXml(c.numMaps, "", "<MAP>Texture.png</MAP>"));
        EXPECT_EQ(drum->GetMapCount(), c.expected) << c.numMaps;
        EXPECT_EQ(drum->GetMaterial()->getMapCount(), c.expected) << c.numMaps;
    }

    // A lower-case label is unknown: a warning and no change.
    {
        zeq::test::LogCapture log;
        auto drum = DrumFromDocument("Snare", MaterialXml("1", "<DIFFUSE>9 9 9 9</DIFFUSE>", ""));
        // Cal3D materials carry their own reference count, so this pointer shares the material
        // with the drum instead of taking it away.
        CalCoreMaterialPtr material(drum->GetMaterial());
        Drum::ParseColourString("1 1 1 1", "ambient", material.get());
        EXPECT_TRUE(log.Contains("Drum::ParseColourString Unknown label type: ambient"));
        // The document sets only DIFFUSE, so the ambient colour is still the white a new material
        // starts with. A label matched without regard to case would have made it 1 1 1 1.
        EXPECT_TRUE(SameColour(material->getAmbientColor(), CalRgba(255, 255, 255, 255)));
    }

    // Unknown elements are skipped; one wrapping a DIFFUSE still sets it.
    auto nested = DrumFromDocument(
        "Snare", MaterialXml("1", "<SPECULAR>1 1 1 1</SPECULAR>",
                             "<EXTRA>x</EXTRA><GROUP><DIFFUSE>5 6 7 8</DIFFUSE></GROUP><MAP>T.png</MAP>"));
    // The walk goes down into GROUP and then returns to its siblings, as the MAP that follows it
    // is still read.
    EXPECT_TRUE(SameColour(nested->GetMaterial()->getDiffuseColor(), CalRgba(5, 6, 7, 8)));
    EXPECT_EQ(nested->GetMaterial()->getMapFilename(0), "T.png");

    // A wrong root is refused and leaves material and map count as they were.
    Drum drum("Snare");
    CalCoreMaterialPtr material(EquipmentMaterial::NewMaterial());
    // The root name is compared with its case, so a lower-case material is another root. Neither
    // its NUMMAPS of 3 nor its colour may be taken over.
    EXPECT_FALSE(drum.ReadXmlDocumentMaterial(XmlOf("<material NUMMAPS=\"3\"><DIFFUSE>1 2 3 4</DIFFUSE></material>"),
                                              material.get()));
    // A document with no root at all must be refused in the same way, without reading through a
    // null root.
    EXPECT_FALSE(drum.ReadXmlDocumentMaterial(wxXmlDocument(), material.get()));
    EXPECT_EQ(drum.GetMapCount(), 0);
    EXPECT_TRUE(SameColour(material->getDiffuseColor(), CalRgba(255, 255, 255, 255)));
}

TEST(EquipmentMaterialDocument, FlagMaterialsWriteTheirColourStringAndReadTheirMaps)
{
    Flag flag;
    // With the overlay off, the cloth is written as white and only the alpha of 77 comes from the
    // flag, so 10 20 30 does not appear in DIFFUSE.
    flag.SetColourOverlay(false);
    flag.SetColour(wxColour(10, 20, 30));
    flag.SetAlpha(77);
    flag.SetPoleColour(wxColour(1, 2, 3));
    const std::string cloth = XmlText(flag.GetXmlDocumentMaterial(Flag::kFlagMaterial));
    EXPECT_NE(cloth.find("NUMMAPS=\"2\""), std::string::npos);
    EXPECT_NE(cloth.find("<DIFFUSE>255 255 255 77</DIFFUSE>"), std::string::npos) << cloth;
    EXPECT_NE(cloth.find("<MAP>Texture.png</MAP>"), std::string::npos);
    EXPECT_NE(cloth.find("<MAP_ALPHA>Shape.png</MAP_ALPHA>"), std::string::npos);
    const std::string pole = XmlText(flag.GetXmlDocumentMaterial(Flag::kPoleMaterial));
    EXPECT_NE(pole.find("NUMMAPS=\"1\""), std::string::npos);
    EXPECT_NE(pole.find("<SPECULAR>1 2 3 255</SPECULAR>"), std::string::npos) << pole;
    // The search text has no closing bracket, so it rules out both MAP and MAP_ALPHA. The pole
    // still declares NUMMAPS as 1.
    EXPECT_EQ(pole.find("<MAP"), std::string::npos) << pole;

    // Reading the cloth's document back: a white colour and alpha 77.
    Flag read;
    read.SetColourOverlay(true);
    CalCoreMaterialPtr material(EquipmentMaterial::NewMaterial());
    ASSERT_TRUE(read.ParseXmlDocumentMaterial(XmlOf(cloth), Flag::kFlagMaterial, material.get()));
    // The colour that comes back is the white that was written. The first flag's 10 20 30 was not
    // in the document and cannot be recovered from it.
    EXPECT_EQ(read.GetColour(), wxColour(255, 255, 255));
    EXPECT_EQ(read.GetAlpha(), 77);
    ASSERT_EQ(material->getMapCount(), 2);
    EXPECT_EQ(material->getMapFilename(1), "Shape.png");

    // MAP as the last child names map 0 and leaves map 1 without a file name.
    CalCoreMaterialPtr last(EquipmentMaterial::NewMaterial());
    // The root has no NUMMAPS here, and the material still ends up with two maps.
    ASSERT_TRUE(read.ParseXmlDocumentMaterial(XmlOf("<MATERIAL><DIFFUSE>1 2 3 4</DIFFUSE><MAP>T.png</MAP></MATERIAL>"),
                                              Flag::kPoleMaterial, last.get()));
    ASSERT_EQ(last->getMapCount(), 2);
    EXPECT_EQ(last->getMapFilename(0), "T.png");
    EXPECT_EQ(last->getMapFilename(1), "");
    // Read as the pole's material, the colour 1 2 3 4 sets the pole colour from its first three
    // numbers.
    EXPECT_EQ(read.GetPoleColour(), wxColour(1, 2, 3));
}

TEST(FlagProfile, ScaleOverlayAndEditableTextsReadAsTheProfileSays)
{
    // Numbers that are zero or negative give a scale of 1, while text that is not wholly a number,
    // such as 1.5x, leaves the scale as it was. For the two switches only the exact texts 0 and
    // false mean off, so FALSE and no both count as on. Without their elements, the overlay is off
    // and the flag is editable.
    const struct
    {
        const char* children;
        float scaleX;
        bool overlay;
        bool editable;
    } cases[] = {
        {"<SCALEX>0.5</SCALEX>", 0.5f, false, true},
        {"<SCALEX>-2</SCALEX>", 1.0f, false, true},
        {"<SCALEX>0</SCALEX>", 1.0f, false, true},
        {"<SCALEX>abc</SCALEX>", 0.75f, false, true},
        {"<SCALEX>1.5x</SCALEX>", 0.75f, false, true},
        {"<COLOUR_OVERLAY>false</COLOUR_OVERLAY><EDITABLE>0</EDITABLE>", 0.75f, false, false},
        {"<COLOUR_OVERLAY>0</COLOUR_OVERLAY><EDITABLE>false</EDITABLE>", 0.75f, false, false},
        {"<COLOUR_OVERLAY>no</COLOUR_OVERLAY><EDITABLE>FALSE</EDITABLE>", 0.75f, true, true},
        {"<COLOUR_OVERLAY>1</COLOUR_OVERLAY><EDITABLE>no</EDITABLE>", 0.75f, true, true},
        // An element without text counts as empty text, which is not "0" or "false".
        {"<SCALEX>2</SCALEX><COLOUR_OVERLAY/>", 2.0f, true, true},
        // The walk does not enter an element whose first child is empty.
        {"<EMPTY/><COLOUR_OVERLAY>1</COLOUR_OVERLAY>", 0.75f, false, true},
    };
    for (const auto& c : cases)
    {
        Flag flag;
        // The starting scale is neither the default of 1 nor a value in the table, so an untouched
        // scale can be told from one reset to 1.
        flag.SetScaleX(0.75f);
        // OTHER is not a known attribute, and it must not make the parse fail or disturb the name
        // and creator beside it.
        ASSERT_TRUE(flag.ParseXmlDocumentFlag(
            XmlOf(std::string("<FLAG NAME=\"N\" CREATOR=\"C\" OTHER=\"x\">") + c.children + "</FLAG>")));
        EXPECT_FLOAT_EQ(flag.GetScaleX(), c.scaleX) << c.children;
        EXPECT_EQ(flag.IsColourOverlay(), c.overlay) << c.children << XmlText(flag.GetXmlDocumentFlag());
        EXPECT_EQ(flag.IsEditable(), c.editable) << c.children;
        EXPECT_TRUE(flag.IsProfileLoaded());
        EXPECT_EQ(flag.GetName(), "N");
        EXPECT_EQ(flag.GetCreator(), "C");
    }
    // Another root leaves everything as it was.
    Flag flag;
    // The name is set beforehand so that a reader which took NAME before checking the root would
    // be caught.
    flag.SetName("kept");
    EXPECT_FALSE(flag.ParseXmlDocumentFlag(XmlOf("<DRUMSET NAME=\"other\"><SCALEX>0.5</SCALEX></DRUMSET>")));
    EXPECT_EQ(flag.GetName(), "kept");
    EXPECT_FLOAT_EQ(flag.GetScaleX(), 1.0f);
    EXPECT_FALSE(flag.IsProfileLoaded());
}

TEST(FlagProfile, TheTexturePlacementFillsTheScaledShareOfTheSquare)
{
    const wxImage picture = zeq::test::SolidImage(64, 64, 200, 10, 10);
    // The square is 512 pixels wide, so the picture covers 512 x 0.5 = 256 columns and 512 x 0.25
    // = 128 rows.
    const wxImage placed = Flag::PlaceTexture(picture, 0.5f, 0.25f, wxIMAGE_QUALITY_HIGH);
    ASSERT_EQ(placed.GetWidth(), 512);
    ASSERT_EQ(placed.GetHeight(), 512);
    EXPECT_EQ(placed.GetRed(0, 0), 200);
    // This is the last pixel inside the covered part. The first column and the first row beyond
    // it, 256 and 128, are checked next.
    EXPECT_EQ(placed.GetRed(255, 127), 200);
    // Outside the top-left 256 x 128 the fill colour, one the picture does not use.
    for (const auto& [x, y] : {std::pair{256, 0}, std::pair{0, 128}, std::pair{511, 511}})
        EXPECT_FALSE(placed.GetRed(x, y) == 200 && placed.GetGreen(x, y) == 10) << x << "," << y;
    // A scale above 1 crops instead of making a huge image.
    const wxImage cropped = Flag::PlaceTexture(picture, 100000.0f, 1e30f, wxIMAGE_QUALITY_NEAREST);
    // Scaling to the full size would need 51,200,000 columns, and 512 x 1e30 rows do not fit in an
    // int, so the size has to be bounded before the image is made.
    EXPECT_EQ(cropped.GetWidth(), 512);
    // The far corner has the picture's colour, so the cropped picture fills the whole square and
    // leaves no fill colour.
    EXPECT_EQ(cropped.GetRed(511, 511), 200);
}

TEST(DrumSetProfile, EditableDrumCodesAndAttributes)
{
    // Only the exact texts false and 0 lock the set. False with a capital and an element without
    // text both leave it editable.
    const struct
    {
        const char* document;
        bool editable;
    } cases[] = {
        {"<DRUMSET NAME=\"A\"><EDITABLE>false</EDITABLE></DRUMSET>", false},
        {"<DRUMSET NAME=\"A\"><EDITABLE>0</EDITABLE></DRUMSET>", false},
        {"<DRUMSET NAME=\"A\"><EDITABLE>False</EDITABLE></DRUMSET>", true},
        {"<DRUMSET NAME=\"A\"><EDITABLE/></DRUMSET>", true},
        // An EDITABLE after an empty first child is never visited.
        {"<DRUMSET NAME=\"A\"><EMPTY/><EDITABLE>false</EDITABLE></DRUMSET>", true},
    };
    for (const auto& c : cases)
    {
        DrumSet set;
        EXPECT_TRUE(set.ParseXmlDocumentDrumSet(XmlOf(c.document)));
        EXPECT_EQ(set.IsEditable(), c.editable) << c.document;
    }

    zeq::test::LogCapture log;
    DrumSet set;
    // An unknown attribute is logged but does not fail the parse, and CREATOR after it is still
    // read.
    EXPECT_TRUE(set.ParseXmlDocumentDrumSet(XmlOf("<DRUMSET NAME=\"Blue\" COLOUR=\"red\" CREATOR=\"Me\"/>")));
    EXPECT_EQ(set.GetName(), "Blue");
    EXPECT_EQ(set.GetCreator(), "Me");
    EXPECT_TRUE(log.Contains("Unknown attribute \"COLOUR\" with value \"red\""));
    EXPECT_FALSE(set.ParseXmlDocumentDrumSet(XmlOf("<FLAG NAME=\"x\"/>")));
    EXPECT_TRUE(log.Contains("Drumset XML format is bad."));

    // The bass codes are tried at both ends, 1810 and 1817, and 1818 just past the end must give
    // null. 1800 and 1803 check the values on either side of the snare and tenor codes.
    const struct
    {
        int code;
        const char* drum;
    } codes[] = {{1801, "Snare"}, {1802, "Tenor"}, {1810, "Bass"}, {1817, "Bass"}, {1820, "Cymbals"},
                 {1818, nullptr}, {1803, nullptr}, {1800, nullptr}};
    for (const auto& c : codes)
    {
        // The set has loaded no drum archive, and its drums can still be looked up by code.
        Drum* drum = set.GetDrum(c.code);
        if (c.drum == nullptr)
            EXPECT_EQ(drum, nullptr) << c.code;
        else
            EXPECT_TRUE(drum != nullptr && drum->GetName() == c.drum) << c.code;
    }
    EXPECT_TRUE(log.Contains("DrumSet::GetDrum(enum) Illegal Drum Type: 1818"));
    // The explicit wxString selects the lookup by name, which is case-sensitive: Snare is a drum
    // and snare is not.
    EXPECT_EQ(set.GetDrum(wxString("snare")), nullptr);
    EXPECT_TRUE(log.Contains("DrumSet::GetDrum(string) Illegal Drum Type: snare"));
}

TEST(DrumSetProfile, ProfilesAndAProfileOnlyArchiveLoad)
{
    zeq::test::TempFolder folder;
    const wxString onlyProfile = folder.File("Only.drum");
    zeq::test::WriteBytes(onlyProfile, ZipBytes({{"DrumSet.drm", "<DRUMSET NAME=\"Only\" CREATOR=\"c\"/>"}}));
    DrumSet set;
    EXPECT_TRUE(set.LoadProfile(wxFileName(onlyProfile)));
    EXPECT_TRUE(set.IsProfileLoaded());
    EXPECT_EQ(set.GetName(), "Only");
    // The archive holds no drum documents, and the load still succeeds. The set then counts as
    // loaded while its drums have no material, so callers must be ready for a null one.
    EXPECT_TRUE(set.LoadDrumSet(wxFileName(onlyProfile), false));
    EXPECT_TRUE(set.IsLoaded());
    EXPECT_EQ(set.GetDrum(1801)->GetMaterial(), nullptr);
    // Unloading clears the loaded state but keeps the name. A second call finds nothing to unload
    // and returns false.
    EXPECT_TRUE(set.Unload());
    EXPECT_FALSE(set.IsProfileLoaded());
    EXPECT_EQ(set.GetName(), "Only");
    EXPECT_FALSE(set.Unload());

    // No profile, or another root: the load succeeds and stores the file, the profile is not loaded.
    for (const std::string& archive : {ZipBytes({{"Other.txt", "x"}}), ZipBytes({{"DrumSet.drm", "<FLAG/>"}})})
    {
        // Both archives are written to the same path in turn, and a new set reads each one, so
        // nothing carries over from the first round.
        const wxString path = folder.File("NoProfile.drum");
        zeq::test::WriteBytes(path, archive);
        DrumSet other;
        // The return value says only that the file could be opened. Whether a profile was found in
        // it must be asked with IsProfileLoaded.
        EXPECT_TRUE(other.LoadProfile(wxFileName(path)));
        EXPECT_FALSE(other.IsProfileLoaded());
        EXPECT_EQ(other.GetFileName().GetFullPath(), path);
    }

    // A file that is not there.
    zeq::test::LogCapture log;
    DrumSet missing;
    EXPECT_FALSE(missing.LoadProfile(wxFileName(folder.File("Missing.drum"))));
    EXPECT_TRUE(log.Contains("Cannot open file 'Missing.drum'."));
    // Without an argument there is no file to fall back on after the failed LoadProfile, so this
    // load has to fail too.
    EXPECT_FALSE(missing.LoadDrumSet());
}

TEST(EquipmentNames, ANameBecomesOneComponentInsideItsFolder)
{
    // Separators, control characters and characters such as ? and * each become one underscore,
    // and leading blanks and dots are dropped. So "../x" turns into ".._x" and then "_x", and the
    // six marks after "what" give six underscores. When nothing is left, as with ".." or an empty
    // name, the result is "Unnamed".
    const struct
    {
        const char* name;
        const char* component;
    } cases[] = {
        {"Blue Line", "Blue Line"}, {"../x", "_x"},      {"a/b", "a_b"},       {"a\\b", "a_b"},
        {"..", "Unnamed"},          {"", "Unnamed"},     {"  .hidden", "hidden"}, {"tab\there", "tab_here"},
        {"C:x", "C_x"},             {"what?*<>|\"", "what______"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EquipmentArchive::FileNameComponent(wxString::FromUTF8(c.name)), wxString::FromUTF8(c.component))
            << c.name;

    zeq::test::ScopedUserFolders users;
    const wxString drums = zeq::misc::GetDrumsDir(false);
    for (const char* name : {"../x", "a/b", "../../../etc/passwd", "Blue Line"})
    {
        wxFileName file;
        ASSERT_TRUE(EquipmentArchive::FileInFolder(drums, name, "drum", file)) << name;
        // DirName makes wxFileName treat the whole path as a folder, so both sides have the same
        // form. Equality means that no part of the name became a folder, even for
        // ../../../etc/passwd.
        EXPECT_EQ(file.GetPath(), wxFileName::DirName(drums).GetPath()) << name;
        EXPECT_EQ(file.GetExt(), "drum");
    }
}

TEST(FlagFiles, AFlagWithItsImagesSavesIntoTheFlagsFolderAndAFailedSaveKeepsTheFile)
{
    zeq::test::ScopedUserFolders users;
    Flag flag;
    // The name holds separators on purpose. The file name is made from a cleaned copy, ".._Up_Out"
    // without its leading dots, while the profile inside keeps the name as typed.
    flag.SetName("../Up/Out");
    flag.SetCreator("Someone");
    flag.SetTextureImage(zeq::test::SolidImage(40, 20, 1, 2, 3));
    flag.SetShapeImage(zeq::test::SolidImage(16, 16, 255, 255, 255));
    flag.SetBanner(zeq::test::SolidImage(512, 256, 9, 9, 9));
    flag.SetScale(0.5f, 0.25f);
    ASSERT_TRUE(flag.SaveToFlagsFolder());
    const wxString saved = flag.GetFileName().GetFullPath();
    EXPECT_TRUE(zeq::misc::StaysUnder(saved, zeq::misc::GetFlagsDir(false))) << saved;
    EXPECT_EQ(flag.GetFileName().GetFullName(), "_Up_Out.flag");

    Flag profile;
    ASSERT_TRUE(profile.LoadProfile(flag.GetFileName()));
    EXPECT_EQ(profile.GetName(), "../Up/Out");
    EXPECT_EQ(profile.GetCreator(), "Someone");
    EXPECT_FLOAT_EQ(profile.GetScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(profile.GetScaleY(), 0.25f);

    // Without its shape the save fails, and the archive already there stays byte for byte.
    const std::string before = zeq::test::ReadBytes(saved);
    // An invalid wxImage takes the shape away while the other images stay, so the shape is the
    // only thing the next save lacks.
    flag.SetShapeImage(wxImage());
    EXPECT_FALSE(flag.SaveFlag(flag.GetFileName()));
    EXPECT_EQ(zeq::test::ReadBytes(saved), before);
    // Nor does a failed save leave a file where there was none.
    EXPECT_FALSE(flag.SaveFlag(wxFileName(zeq::misc::GetFlagsDir(true) + "New.flag")));
    EXPECT_FALSE(wxFileName::FileExists(zeq::misc::GetFlagsDir(true) + "New.flag"));
}

TEST(DrumSetFiles, ASetWithoutABannerFailsToSaveAndKeepsTheFileThere)
{
    zeq::test::ScopedUserFolders users;
    DrumSet set;
    set.SetName("Blue Line");
    const wxString target = zeq::misc::GetDrumsDir(true) + "Blue Line.drum";
    // The full flag also creates missing parent folders, so the file below can be written even
    // when no set has been saved before.
    wxFileName::Mkdir(zeq::misc::GetDrumsDir(false), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // These bytes are not an archive, so any attempt to write a new one over them would show in
    // the comparison.
    zeq::test::WriteBytes(target, "the user's earlier set");
    // With no argument the target comes from the set's name, so "Blue Line" leads to the very file
    // written above.
    EXPECT_FALSE(set.SaveDrumSet());
    EXPECT_EQ(zeq::test::ReadBytes(target), "the user's earlier set");
    // With an explicit target that does not exist yet, the failed save must not leave a partial
    // file behind.
    EXPECT_FALSE(set.SaveDrumSet(wxFileName(zeq::misc::GetDrumsDir(true) + "Fresh.drum")));
    EXPECT_FALSE(wxFileName::FileExists(zeq::misc::GetDrumsDir(true) + "Fresh.drum"));
}

} // namespace equipment_documents_test
