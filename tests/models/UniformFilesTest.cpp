// The uniform's text files without a GL context: the region material file against its golden text
// and Cal3D's loader, the .uni description against its golden text and the model group's readers,
// and the readers' rules for hand-made files.
#include <clocale>
#include <filesystem>

#include <cal3d/cal3d.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "foundation/MiscFiles.h"
#include "models/CalFileCheck.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/UniformDescriptionFile.h"
#include "models/UniformMaterialFile.h"
#include "support/TestSupport.h"

namespace uniformfiles_test
{
using zeq::test::ReadFileBytes;
using zeq::test::WriteFileBytes;
namespace fs = std::filesystem;

// Diffuse and specular colour are fixed and shared by the golden texts; the rows vary the ambient
// colour, the shininess and the maps.
CalCoreMaterialPtr Material(CalCoreMaterial::Color ambient, float shininess,
                            const std::vector<std::string>& maps)
{
    CalCoreMaterialPtr material(new CalCoreMaterial);
    material->setAmbientColor(ambient);
    material->setDiffuseColor({10, 20, 30, 40});
    material->setSpecularColor({0, 0, 0, 0});
    material->setShininess(shininess);
    // Cal3D's setMap accepts only indexes below the reserved count, so the room has to be made
    // before the loop.
    material->reserve(static_cast<int>(maps.size()));
    for (std::size_t i = 0; i < maps.size(); ++i)
        material->setMap(static_cast<int>(i), {maps[i], nullptr});
    return material;
}

// Sets the whole locale while it lives.
class ScopedLocale
{
public:
    // A null name asks for the current locale without changing it. The answer points into storage
    // that the next setlocale may overwrite, so it is copied into a string first.
    explicit ScopedLocale(const char* name) : previous(std::setlocale(LC_ALL, nullptr))
    {
        // setlocale returns null and changes nothing when the system lacks the locale. The test
        // then stops with a message, as without the decimal comma it would prove nothing.
        ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    // Restores even when an assertion leaves the scope early, so later tests don't run with a
    // foreign decimal sign.
    ~ScopedLocale() { std::setlocale(LC_ALL, previous.c_str()); }
    bool ok = false;

private:
    std::string previous;
};

// A plain char string would be converted by the current locale; this reads the literals as UTF-8
// whatever the locale is.
wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

TEST(UniformMaterialFile, GoldenTextAndCal3DReadsItBack)
{
    // The map names in the core material give the count and the extensions, not the names or the
    // bytes. "sub/picture.jpg" becomes "Head.jpg", filled from the record's texture.png. The
    // second map takes the region's name with "Alpha" added. The German locale writes 0.25 with a
    // comma, which must not reach the file.
    const struct
    {
        const char* what;
        CalCoreMaterial::Color ambient;
        float shininess;
        std::vector<std::string> maps;
        // Null leaves the current locale alone.
        const char* locale;
        std::string text;
        std::vector<std::string> files; // the images beside the material file
    } rows[] = {
        {"two maps",
         {255, 0, 0, 255},
         5.0f,
         {"x.png", "y.tga"},
         nullptr,
         "<MATERIAL VERSION=\"1000\" NUMMAPS=\"2\">\n <AMBIENT>255 0 0 255</AMBIENT>\n"
         " <DIFFUSE>10 20 30 40</DIFFUSE>\n <SPECULAR>0 0 0 0</SPECULAR>\n <SHININESS>5</SHININESS>\n"
         " <MAP>Head.png</MAP>\n <MAP>HeadAlpha.tga</MAP>\n</MATERIAL>\n",
         {"Head.png", "HeadAlpha.tga"}},
        {"one map",
         {1, 2, 3, 4},
         0.25f,
         {"sub/picture.jpg"},
         nullptr,
         "<MATERIAL VERSION=\"1000\" NUMMAPS=\"1\">\n <AMBIENT>1 2 3 4</AMBIENT>\n"
         " <DIFFUSE>10 20 30 40</DIFFUSE>\n <SPECULAR>0 0 0 0</SPECULAR>\n <SHININESS>0.25</SHININESS>\n"
         " <MAP>Head.jpg</MAP>\n</MATERIAL>\n",
         {"Head.jpg"}},
        {"decimal comma",
         {1, 2, 3, 4},
         0.25f,
         {},
         "de_DE.UTF-8",
         "<MATERIAL VERSION=\"1000\" NUMMAPS=\"0\">\n <AMBIENT>1 2 3 4</AMBIENT>\n"
         " <DIFFUSE>10 20 30 40</DIFFUSE>\n <SPECULAR>0 0 0 0</SPECULAR>\n <SHININESS>0.25</SHININESS>\n"
         "</MATERIAL>\n",
         {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        zeq::test::TempFolder dir;
        // The two sources differ in their bytes, so texture and shape can't be exchanged
        // unnoticed.
        WriteFileBytes(dir.File("source/texture.png"), "texture bytes");
        WriteFileBytes(dir.File("source/shape.tga"), "shape bytes");
        UniformMaterial record;
        record.textureFile = wxFileName(dir.File("source/texture.png"));
        record.shapeFile = wxFileName(dir.File("source/shape.tga"));
        CalCoreMaterialPtr material = Material(row.ambient, row.shininess, row.maps);
        const wxString sub = dir.File("Blue/");
        ASSERT_TRUE(wxFileName::Mkdir(sub, 0777));
        {
            // Held just around the write. The old locale is back before the file is read again, so
            // the comparison shows what the writer did under the comma.
            std::unique_ptr<ScopedLocale> locale;
            if (row.locale)
            {
                locale = std::make_unique<ScopedLocale>(row.locale);
                ASSERT_TRUE(locale->ok) << "the locale " << row.locale << " is missing";
            }
            EXPECT_TRUE(UniformMaterialFile::Write("Head", sub, "Head_material.xrf", material.get(), record));
        }
        EXPECT_EQ(ReadFileBytes(sub + "Head_material.xrf"), row.text);
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(sub.utf8_string()))
            if (entry.path().filename() != "Head_material.xrf")
                files.push_back(entry.path().filename().string());
        // Sorted because the directory lists its files in no fixed order. The expected lists are
        // in sorted order for the same reason.
        std::sort(files.begin(), files.end());
        // Comparing the whole folder also shows leftovers, such as a temporary file or a second
        // copy of an image.
        EXPECT_EQ(files, row.files);
        if (!row.files.empty())
            EXPECT_EQ(ReadFileBytes(sub + row.files[0]), "texture bytes");
        if (row.files.size() > 1)
            EXPECT_EQ(ReadFileBytes(sub + row.files[1]), "shape bytes");

        // Our check passes it and Cal3D's loader reads back what was written.
        std::string error;
        EXPECT_TRUE(
            CalFileCheck::CheckFile(CalFileCheck::Kind::Material, sub + "Head_material.xrf", 0, error))
            << error;
        CalCoreMaterialPtr back = CalLoader::loadCoreMaterial((sub + "Head_material.xrf").utf8_string());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getAmbientColor().red, row.ambient.red);
        EXPECT_EQ(back->getAmbientColor().alpha, row.ambient.alpha);
        // The blue part of the fixed 10 20 30 40, which shows that the parts of a colour keep
        // their order.
        EXPECT_EQ(back->getDiffuseColor().blue, 30);
        EXPECT_FLOAT_EQ(back->getShininess(), row.shininess);
        // Asserted before the loop, so that no map index beyond the count is asked for.
        ASSERT_EQ(back->getMapCount(), static_cast<int>(row.files.size()));
        for (std::size_t i = 0; i < row.files.size(); ++i)
            EXPECT_EQ(back->getMapFilename(static_cast<int>(i)), row.files[i]);

        // The profile reader takes both image files from it.
        Uniform uniform;
        // The reader joins folder, directory and MAP name, so both have to be set before the
        // parse.
        uniform.SetFolder(dir.Path());
        uniform.SetDirectory("Blue/");
        wxXmlDocument document;
        ASSERT_TRUE(document.Load(sub + "Head_material.xrf", "UTF-8"));
        UniformMaterial parsed;
        EXPECT_TRUE(uniform.ParseXmlDocumentMaterial(document, parsed));
        // A material without maps leaves both files empty, and one with a single map leaves the
        // shape empty.
        EXPECT_EQ(parsed.textureFile.GetFullPath(), row.files.empty() ? wxString() : sub + row.files[0]);
        EXPECT_EQ(parsed.shapeFile.GetFullPath(), row.files.size() < 2 ? wxString() : sub + row.files[1]);
    }
}

TEST(UniformMaterialFile, ImagesInPlaceAreDoneAndFailuresKeepTheOldFiles)
{
    zeq::test::TempFolder dir;
    const wxString sub = dir.File("Blue/");
    WriteFileBytes(sub + "Head.png", "placed texture");
    WriteFileBytes(sub + "HeadAlpha.tga", "placed shape");
    WriteFileBytes(sub + "Head_material.xrf", "old material");
    // A second name for the destination itself. Comparing the paths as text would take it for a
    // different file.
    ASSERT_EQ(::symlink((sub + "Head.png").fn_str(), dir.File("link.png").fn_str()), 0);
    // The extensions match the files already in place, so Head.png and HeadAlpha.tga are the
    // destinations of every write below.
    CalCoreMaterialPtr material = Material({1, 1, 1, 1}, 1, {"a.png", "b.tga"});

    // Saving again where the record's images are the destinations, in any spelling, copies nothing.
    const wxString previous = wxGetCwd();
    // Two of the shape paths are relative and resolve only from this folder.
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
    // The same two files spelled as full paths, with doubled slashes and a "./", and through a
    // link. Copying a file onto itself could empty it, so the writer has to see that source and
    // destination are one.
    for (const auto& [texture, shape] :
         std::vector<std::pair<wxString, wxString>>{{sub + "Head.png", sub + "HeadAlpha.tga"},
                                                    {dir.Path() + "//Blue//Head.png", "Blue/./HeadAlpha.tga"},
                                                    {dir.File("link.png"), "Blue/HeadAlpha.tga"}})
    {
        SCOPED_TRACE(texture.utf8_string());
        UniformMaterial record;
        record.textureFile = wxFileName(texture);
        record.shapeFile = wxFileName(shape);
        zeq::test::LogCapture log;
        EXPECT_TRUE(UniformMaterialFile::Write("Head", sub, "Head_material.xrf", material.get(), record));
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
        EXPECT_EQ(ReadFileBytes(sub + "Head.png"), "placed texture");
        EXPECT_EQ(ReadFileBytes(sub + "HeadAlpha.tga"), "placed shape");
        // The real file must remain; putting the link in its place would leave a link that leads
        // to itself.
        EXPECT_FALSE(fs::is_symlink((sub + "Head.png").utf8_string()));
    }
    // The working folder belongs to the whole process, so it is set back before the rest of the
    // test and later tests.
    ASSERT_TRUE(wxSetWorkingDirectory(previous));

    // A missing source keeps the destination and is reported.
    UniformMaterial missing;
    // Only the texture is named, and its file doesn't exist. The shape path stays empty.
    missing.textureFile = wxFileName(dir.File("gone.png"));
    zeq::test::LogCapture log;
    // Although the write fails, the images of the earlier save stay usable.
    EXPECT_FALSE(UniformMaterialFile::Write("Head", sub, "Head_material.xrf", material.get(), missing));
    EXPECT_EQ(ReadFileBytes(sub + "Head.png"), "placed texture");
    EXPECT_EQ(ReadFileBytes(sub + "HeadAlpha.tga"), "placed shape");
    EXPECT_TRUE(log.Contains("gone.png")) << log.Text();

    // No core material, a name that leaves the folder or a folder that cannot take the file:
    // nothing is written and the old file stays.
    const std::string before = ReadFileBytes(sub + "Head_material.xrf");
    // The core material holds the colours and the map count, so there is nothing to write without
    // it.
    EXPECT_FALSE(UniformMaterialFile::Write("Head", sub, "Head_material.xrf", nullptr, missing));
    EXPECT_FALSE(UniformMaterialFile::Write("../Head", sub, "x.xrf", material.get(), missing));
    EXPECT_FALSE(UniformMaterialFile::Write("Head", sub, "../x.xrf", material.get(), missing));
    // The sub-folder has to exist already; the writer doesn't create it.
    EXPECT_FALSE(
        UniformMaterialFile::Write("Head", dir.File("none/"), "Head_material.xrf", material.get(), missing));
    // A folder with the file's name, so the finished text can't be put in place.
    ASSERT_TRUE(wxFileName::Mkdir(sub + "Dir_material.xrf", 0777));
    EXPECT_FALSE(UniformMaterialFile::Write("Head", sub, "Dir_material.xrf", material.get(), missing));
    EXPECT_EQ(ReadFileBytes(sub + "Head_material.xrf"), before);
    // "../x.xrf" seen from "Blue/" would have landed here.
    EXPECT_FALSE(wxFileName::Exists(dir.File("x.xrf")));
}

TEST(UniformMaterialFile, ProfileParseTakesMapsAsFilesOfTheSubFolder)
{
    // NUMMAPS sets how many MAP elements are taken: with 1 the second is ignored, and with 3 the
    // one that exists is used. Without a readable number none is taken, yet the parse still
    // succeeds. Just the wrong root element gives false. A MAP that leaves the folder is dropped
    // and the result stays true.
    const struct
    {
        const char* what;
        const char* xml;
        const char* directory;
        bool result;
        const char* texture; // relative to the uniform's folder; "" for none
        const char* shape;
    } rows[] = {
        {"two maps", "<MATERIAL NUMMAPS=\"2\"><MAP>a.png</MAP><MAP>b.tga</MAP></MATERIAL>", "Blue/", true,
         "Blue/a.png", "Blue/b.tga"},
        {"no trailing separator", "<MATERIAL NUMMAPS=\"2\"><MAP>a.png</MAP><MAP>b.tga</MAP></MATERIAL>",
         "Blue", true, "Blue/a.png", "Blue/b.tga"},
        {"NUMMAPS 1", "<MATERIAL NUMMAPS=\"1\"><MAP>a.png</MAP><MAP>b.tga</MAP></MATERIAL>", "Blue/", true,
         "Blue/a.png", ""},
        {"more counted than held", "<MATERIAL NUMMAPS=\"3\"><MAP>a.png</MAP></MATERIAL>", "Blue/", true,
         "Blue/a.png", ""},
        {"no NUMMAPS", "<MATERIAL><MAP>a.png</MAP></MATERIAL>", "Blue/", true, "", ""},
        {"bad NUMMAPS", "<MATERIAL NUMMAPS=\"two\"><MAP>a.png</MAP></MATERIAL>", "Blue/", true, "", ""},
        {"other root", "<MAT NUMMAPS=\"1\"><MAP>a.png</MAP></MAT>", "Blue/", false, "", ""},
        {"maps that leave the folder",
         "<MATERIAL NUMMAPS=\"2\"><MAP>../../.ssh/id_rsa</MAP><MAP>/etc/passwd</MAP></MATERIAL>", "Blue/",
         true, "", ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        Uniform uniform;
        // The parser builds the paths without asking for the files, so a folder made up for the
        // test will do.
        uniform.SetFolder("/u");
        uniform.SetDirectory(row.directory);
        wxXmlDocument document;
        wxStringInputStream in(row.xml);
        ASSERT_TRUE(document.Load(in, "UTF-8"));
        UniformMaterial record;
        zeq::test::LogCapture log;
        EXPECT_EQ(uniform.ParseXmlDocumentMaterial(document, record), row.result);
        // An empty string in the row means that the record's file must stay unset.
        EXPECT_EQ(record.textureFile.GetFullPath(),
                  *row.texture ? "/u/" + wxString(row.texture) : wxString());
        EXPECT_EQ(record.shapeFile.GetFullPath(), *row.shape ? "/u/" + wxString(row.shape) : wxString());
    }
}

TEST(UniformDescriptionFile, GoldenTextReadsBackEqual)
{
    zeq::test::ScopedUserFolders users;
    const wxString folder = zeq::misc::GetUniformsDir(true) + "James";
    // Makes the missing parent folders as well; the description writer expects the folder to be
    // there.
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL));
    const std::vector<UniformDescriptionFile::Region> regions = {
        {"Head", 1000}, {"Jacket", 1010}, {"Shoes", 4010}};
    const std::vector<wxString> accessories = {"shako_mesh.xmf", Utf8("plume é.xmf")};
    Uniform uniform;
    uniform.SetName(Utf8("é 中"));
    // Line ends inside a value would start a new line, here a second Directory entry. Each of the
    // two characters becomes a blank, so "Band" is followed by two blanks and the rest stays part
    // of the creator.
    uniform.SetCreator("Band\r\nDirectory = ../../x");
    uniform.SetPreview("Preview.jpg");
    // "Blue" is the base name of the file and gives both the heading and the Directory line. No
    // logo was set, so the line names Banner.jpg. The text, with its blank lines and its spelling,
    // is compared byte for byte.
    const std::string expected = "#\n# Tremolan Uniform File (.Uni)\n#\n# model: James\n# Blue\n\n\n"
                                 "Directory = Blue/\n\nName = \xc3\xa9 \xe4\xb8\xad\n\n"
                                 "Creator = Band  Directory = ../../x\n\n"
                                 " #Logo image must be in Uniforms/*Uniform Type*/*Uniform Name*/\n"
                                 "Logo = Banner.jpg\n\n"
                                 " #Preview image must be in Uniforms/*Uniform Type*/*Uniform Nam*/\n"
                                 "Preview = Preview.jpg\n\n"
                                 "Accessory = shako_mesh.xmf\nAccessory = plume \xc3\xa9.xmf\n\n\n"
                                 " #Head material\n1000\t=\tHead_material.xrf\n\n"
                                 " #Jacket material\n1010\t=\tJacket_material.xrf\n\n"
                                 " #Shoes material\n4010\t=\tShoes_material.xrf\n\n"
                                 "\n\n#";
    ASSERT_TRUE(UniformDescriptionFile::Write(folder, "Blue.uni", "James", uniform, accessories, regions));
    EXPECT_EQ(ReadFileBytes(folder + "/Blue.uni"), expected);
    for (const auto& region : regions)
        WriteFileBytes(folder + "/Blue/" + region.name + "_material.xrf",
                       "<MATERIAL VERSION=\"1000\" NUMMAPS=\"1\"><MAP>" + region.name.utf8_string() +
                           ".png</MAP></MATERIAL>");

    // A logo of its own is written as it is; without a preview there is no Preview line.
    uniform.SetLogo("Crest.png");
    // An empty preview drops its comment line too, so the word must not occur anywhere in the
    // text.
    uniform.SetPreview("");
    ASSERT_TRUE(UniformDescriptionFile::Write(folder, "Blue.uni", "James", uniform, accessories, regions));
    const std::string withLogo = ReadFileBytes(folder + "/Blue.uni");
    EXPECT_NE(withLogo.find("\nLogo = Crest.png\n\n"), std::string::npos);
    EXPECT_EQ(withLogo.find("Preview"), std::string::npos);

    ModelGroup group("James");
    // Reads the second version of the file, the one with its own logo and without a preview.
    std::unique_ptr<Uniform> profile(group.LoadUniformProfile(wxFileName(folder, "Blue.uni")));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetName(), Utf8("é 中"));
    // The value comes back as one line, and the Directory below is still "Blue/": the text inside
    // the creator was not taken as a key.
    EXPECT_EQ(profile->GetCreator(), "Band  Directory = ../../x");
    EXPECT_EQ(profile->GetDirectory(), "Blue/");
    EXPECT_EQ(profile->GetLogo(), "Crest.png");
    EXPECT_EQ(profile->GetPreview(), "");
    // Asserted first, because at() throws for a region that is missing.
    ASSERT_EQ(profile->GetMaterials().size(), 3u);
    for (const auto& region : regions)
    {
        const UniformMaterial& record = profile->GetMaterials().at(region.id);
        EXPECT_EQ(record.materialName, region.name + "_material.xrf");
        // The .uni file names just the material. The image comes from the MAP in the material file
        // written above, joined to the uniform's sub-folder.
        EXPECT_EQ(record.textureFile.GetFullPath(), folder + "/Blue/" + region.name + ".png");
    }
    // The loader reads the profile keys and the accessories (regions need the figure's GL
    // resources; FiguresGuiTest loads them).
    std::unique_ptr<Uniform> loaded(group.LoadUniform(wxFileName(folder, "Blue.uni")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetName(), Utf8("é 中"));
    // The accessories come back in the order written, with the accented letter intact.
    EXPECT_EQ(loaded->GetAccessories(), accessories);

    // The base name ends at the first dot; a name without one is refused.
    ASSERT_TRUE(UniformDescriptionFile::Write(folder, "a.b.uni", "James", uniform, {}, {}));
    // "a.b.uni" gives the base name "a", so the folder is "a/" and not "a.b/".
    EXPECT_NE(ReadFileBytes(folder + "/a.b.uni").find("\n# a\n\n\nDirectory = a/\n"), std::string::npos);
    // Nothing stands before the first dot, which would leave the Directory line without a folder
    // name.
    EXPECT_FALSE(UniformDescriptionFile::Write(folder, ".uni", "James", uniform, {}, {}));
    EXPECT_FALSE(UniformDescriptionFile::Write(folder, "../x.uni", "James", uniform, {}, {}));
}

TEST(UniformDescriptionFile, AFailedWriteKeepsTheOldFile)
{
    zeq::test::TempFolder dir;
    WriteFileBytes(dir.File("Blue.uni"), "old");
    // A folder in the file's place, so the second write below has a valid parent folder but can't
    // put its file there.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("Dir.uni"), 0777));
    Uniform uniform;
    // The folder doesn't exist and the writer doesn't make it.
    EXPECT_FALSE(UniformDescriptionFile::Write(dir.File("none"), "Blue.uni", "James", uniform, {}, {}));
    EXPECT_FALSE(UniformDescriptionFile::Write(dir.Path(), "Dir.uni", "James", uniform, {}, {}));
    EXPECT_EQ(ReadFileBytes(dir.File("Blue.uni")), "old");
}

TEST(UniformReaders, HandMadeFilesReadByTheRules)
{
    zeq::test::ScopedUserFolders users;
    const wxString folder = zeq::misc::GetUniformsDir(true) + "James/";
    // Two material files that exist. A row whose region names one of them shows how the line is
    // read, not whether the file is found.
    WriteFileBytes(folder + "Blue/J_material.xrf", "<MATERIAL NUMMAPS=\"1\"><MAP>J.png</MAP></MATERIAL>");
    WriteFileBytes(folder + "Blue/x.xrf", "<MATERIAL NUMMAPS=\"1\"><MAP>x.png</MAP></MATERIAL>");
    // Lines count from the Directory line on, and a second one is ignored. Keys are
    // case-sensitive: "name" is no known key and is read as a region code, which atol turns into
    // 0, while "+1010x" gives 1010. Blanks before a value are dropped, those after it stay. A last
    // line without a line end is not read. A region whose file is missing or lies outside is left
    // out, but a bad Directory or a line without "=" refuses the whole description.
    const struct
    {
        const char* what;
        // A std::string and not a literal pointer, as the bytes go to the file unchanged. The
        // single byte e9 is not valid UTF-8 and is read as Windows-1252, giving the two bytes c3
        // a9 of the same letter.
        std::string text;
        bool read;
        const char* name;
        // In rising order, as the profile's materials are kept by number: -5 comes before 1010
        // although its line is second.
        std::vector<int> regions;             // of the profile
        std::vector<std::string> accessories; // of the loaded uniform
    } rows[] = {
        {"directory only", "# c\nDirectory = Blue/\n  # c\n\t\n", true, "", {}, {}},
        {"empty value", "Directory = Blue/\nName =\nCreator = x\n", true, "", {}, {}},
        {"blanks inside and after a value", "Directory = Blue/\nName =  A  b \t\n", true, "A  b \t", {}, {}},
        {"case matters", "Directory = Blue/\nname = x.xrf\nNAME = y\n", true, "", {0}, {}},
        {"LF",
         "Directory = Blue/\nName = N\n1010 = J_material.xrf\nAccessory = hat\n",
         true,
         "N",
         {1010},
         {"hat"}},
        {"CR LF",
         "Directory = Blue/\r\nName = N\r\n1010 = J_material.xrf\r\nAccessory = hat\r\n",
         true,
         "N",
         {1010},
         {"hat"}},
        {"Windows-1252", "Directory = Blue/\nName = Caf\xe9\n", true, "Caf\xc3\xa9", {}, {}},
        {"last line without a line end",
         "Directory = Blue/\nName = N\n1010 = J_material.xrf",
         true,
         "N",
         {},
         {}},
        {"atol region codes",
         "Directory = Blue/\n+1010x = J_material.xrf\n-5 = x.xrf\n",
         true,
         "",
         {-5, 1010},
         {}},
        {"missing region file", "Directory = Blue/\n1010 = Missing.xrf\n", true, "", {}, {}},
        {"region file outside the folder",
         "Directory = Blue/\n1010 = ../Blue/J_material.xrf\n",
         true,
         "",
         {},
         {}},
        {"lines before the Directory line",
         "Name = Early\n1010 = J_material.xrf\nDirectory = Blue/\n",
         true,
         "",
         {},
         {}},
        {"a second Directory line",
         "Directory = Blue/\nDirectory = Red/\nName = N\n1010 = J_material.xrf\n",
         true,
         "N",
         {1010},
         {}},
        {"no equals sign", "Directory = Blue/\n\nName N\n", false, "", {}, {}},
        {"Directory with two levels", "Directory = Blue/Red/\n", false, "", {}, {}},
        {"Directory that climbs out", "Directory = ../x\n", false, "", {}, {}},
        {"absolute Directory", "Directory = /tmp/\n", false, "", {}, {}},
    };
    ModelGroup group("James");
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Both readers get the same file, so that a rule can't hold in one and not in the other.
        WriteFileBytes(folder + "Hand.uni", row.text);
        zeq::test::LogCapture log;
        std::unique_ptr<Uniform> profile(group.LoadUniformProfile(wxFileName(folder + "Hand.uni")));
        std::unique_ptr<Uniform> loaded(group.LoadUniform(wxFileName(folder + "Hand.uni")));
        // Both are checked before the pointers are used. A refused file gives null, and the row
        // ends there.
        ASSERT_EQ(profile != nullptr, row.read);
        ASSERT_EQ(loaded != nullptr, row.read);
        if (!row.read)
            continue;
        EXPECT_EQ(profile->GetName(), Utf8(row.name));
        EXPECT_EQ(loaded->GetName(), Utf8(row.name));
        EXPECT_EQ(profile->GetDirectory(), "Blue/");
        std::vector<int> regions;
        for (const auto& [region, record] : profile->GetMaterials())
            regions.push_back(region);
        // Taken from the profile, because the full loader needs the figure's GL resources for its
        // regions.
        EXPECT_EQ(regions, row.regions);
        std::vector<std::string> accessories;
        for (const wxString& mesh : loaded->GetAccessories())
            accessories.push_back(mesh.utf8_string());
        EXPECT_EQ(accessories, row.accessories);
    }
    // The bad line is the fourth. The comment and the blank line count too, so the number in the
    // message is the one a text editor shows.
    WriteFileBytes(folder + "Hand.uni", "# one\nDirectory = Blue/\n\nName N\n");
    zeq::test::LogCapture log;
    EXPECT_EQ(group.LoadUniform(wxFileName(folder + "Hand.uni")), nullptr);
    EXPECT_TRUE(log.Contains("ModelGroup::LoadUniform Hand.uni (4): Invalid syntax.")) << log.Text();
}
} // namespace uniformfiles_test
