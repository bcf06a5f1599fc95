// The .uniform exchange archive: what Uniform::ExportUniform packs and in which order, what it
// refuses to pack, and the reader that extracts an archive under a root.
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "foundation/MiscFiles.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/UniformArchive.h"
#include "support/ZipSamples.h"
#include "support/TestSupport.h"

namespace uniformarchive_test
{
using zeq::test::ReadFileBytes;
using zeq::test::WriteFileBytes;
using zeq::test::ZipEntries;
namespace fs = std::filesystem;

// Keeps the order in which ZipEntries lists the entries and keeps duplicates, so a comparison
// shows a wrong order as well as a file packed twice.
std::vector<std::string> Names(const wxString& path)
{
    std::vector<std::string> names;
    for (const auto& entry : ZipEntries(path))
        names.push_back(entry.first);
    return names;
}

// Every file below a folder, relative to it, with its bytes.
std::map<std::string, std::string> Tree(const wxString& folder)
{
    // The map sorts by relative path, so two trees compare equal whatever order the file system
    // lists them in. Links are taken too, since a link left by an extraction should show up and
    // not be passed over.
    std::map<std::string, std::string> files;
    const fs::path root(folder.utf8_string());
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() || entry.is_symlink())
            files[fs::relative(entry.path(), root).string()] =
                ReadFileBytes(wxString::FromUTF8(entry.path().string()));
    return files;
}

// The content of a file in the documents folder, outside the uniform's own folder. Finding these
// bytes in an archive means that something outside was packed.
const char* const kSecret = "the secret bytes";

// The uniform "Blue" of James in the user's documents: a .uni file, logo, preview and three
// regions, two of which name the same image.
struct BlueUniform
{
    // Writes straight into the folders that GetUniformsDir and GetZeqDocumentsDir return, so each
    // test creates a ScopedUserFolders before it creates this.
    BlueUniform()
    {
        folder = zeq::misc::GetUniformsDir(true) + "James/";
        // The regions stand here as 1020, 1000, 1010 on purpose. The archive is expected in the
        // order of the numbers, not of the lines.
        WriteFileBytes(folder + "Blue.uni",
                       "Directory = Blue/\nName = Blue\nLogo = Banner.jpg\nPreview = Preview.jpg\n"
                       "1020 = Legs_material.xrf\n1000 = Head_material.xrf\n"
                       "1010 = Jacket_material.xrf\n");
        const wxString sub = folder + "Blue/";
        WriteFileBytes(sub + "Banner.jpg", "banner");
        WriteFileBytes(sub + "Preview.jpg", "preview");
        WriteFileBytes(
            sub + "Head_material.xrf",
            "<MATERIAL VERSION=\"1000\" NUMMAPS=\"2\">\n <MAP>Head.png</MAP>\n <MAP>HeadAlpha.tga</MAP>\n"
            "</MATERIAL>\n");
        // Jacket and Legs both name Shared.png. It is expected in the archive once, after the
        // Jacket material that names it first.
        WriteFileBytes(sub + "Jacket_material.xrf",
                       "<MATERIAL VERSION=\"1000\" "
                       "NUMMAPS=\"2\"><MAP>Shared.png</MAP><MAP>JacketAlpha.tga</MAP></MATERIAL>");
        WriteFileBytes(sub + "Legs_material.xrf",
                       "<MATERIAL VERSION=\"1000\" NUMMAPS=\"1\"><MAP>Shared.png</MAP></MATERIAL>");
        for (const char* image : {"Head.png", "HeadAlpha.tga", "Shared.png", "JacketAlpha.tga"})
            WriteFileBytes(sub + image, std::string("image ") + image);
        // Three levels above "Blue/", so that "../../../secret" in a MAP would really reach an
        // existing file.
        WriteFileBytes(zeq::misc::GetZeqDocumentsDir(true) + "secret", kSecret);
        ModelGroup group("James");
        // The reader hands over a plain pointer that this object owns from here on. It is null
        // when the description can't be read, so the tests check it before using it.
        uniform.reset(group.LoadUniformProfile(wxFileName(folder + "Blue.uni")));
    }

    wxString folder;
    std::unique_ptr<Uniform> uniform;
};

// The .uni file comes first, then logo and preview, then the regions by number, each material
// followed by its images. The tests compare the whole list, and one removes the preview by its
// index 2, so a change of order here has to be carried over there.
const std::vector<std::string> kBlueEntries = {
    "Uniforms/James/Blue.uni",
    "Uniforms/James/Blue/Banner.jpg",
    "Uniforms/James/Blue/Preview.jpg",
    "Uniforms/James/Blue/Head_material.xrf",
    "Uniforms/James/Blue/Head.png",
    "Uniforms/James/Blue/HeadAlpha.tga",
    "Uniforms/James/Blue/Jacket_material.xrf",
    "Uniforms/James/Blue/Shared.png",
    "Uniforms/James/Blue/JacketAlpha.tga",
    "Uniforms/James/Blue/Legs_material.xrf",
};

TEST(UniformExport, EntriesInOrderOnceEachAndByteIdenticalAfterExtraction)
{
    zeq::test::ScopedUserFolders users;
    BlueUniform blue;
    ASSERT_NE(blue.uniform, nullptr);
    zeq::test::LogCapture log;
    // A relative target lies in the user's Uniforms folder.
    ASSERT_TRUE(blue.uniform->ExportUniform(wxFileName("Blue.uniform"), "James"));
    const wxString archive = zeq::misc::GetUniformsDir(true) + "Blue.uniform";
    EXPECT_EQ(Names(archive), kBlueEntries);
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();

    // Extracted elsewhere, every file is the same byte for byte.
    zeq::test::TempFolder other;
    // The target folder is new and empty, so no existing file can raise a question and no answer
    // function is given.
    const UniformArchive::Result result = UniformArchive::Extract(archive, other.Path(), nullptr);
    EXPECT_TRUE(result.ok);
    // The result names the extracted .uni file by its full path, so a caller can go on to load it.
    EXPECT_EQ(result.description, other.File("Uniforms/James/Blue.uni"));
    const auto source = Tree(blue.folder);
    const auto copied = Tree(other.File("Uniforms/James"));
    EXPECT_EQ(copied, source);
    // Equal trees could both lack a file; the count ties them to the ten expected entries.
    EXPECT_EQ(copied.size(), kBlueEntries.size());
}

TEST(UniformExport, MissingFilesAreLoggedAndLeftOut)
{
    zeq::test::ScopedUserFolders users;
    BlueUniform blue;
    ASSERT_NE(blue.uniform, nullptr);
    const wxString archive = zeq::misc::GetUniformsDir(true) + "Blue.uniform";

    // A Directory with its trailing "/" or without gives one "/"; no preview: no entry and one
    // error line.
    ASSERT_TRUE(wxRemoveFile(blue.folder + "Blue/Preview.jpg"));
    for (const char* directory : {"Blue/", "Blue"})
    {
        SCOPED_TRACE(directory);
        blue.uniform->SetDirectory(directory);
        zeq::test::LogCapture log;
        ASSERT_TRUE(blue.uniform->ExportUniform(wxFileName(archive), "James"));
        std::vector<std::string> expected = kBlueEntries;
        // Index 2 is the preview, whose file was removed above. The other nine entries keep their
        // order.
        expected.erase(expected.begin() + 2);
        EXPECT_EQ(Names(archive), expected);
        // A missing file costs one line in the log and its entry, but the export still succeeds.
        EXPECT_EQ(log.Count(wxLOG_Error), 1) << log.Text();
        EXPECT_TRUE(log.Contains("Preview file '" + (blue.folder + "Blue/Preview.jpg").utf8_string() +
                                 "' doesn't exist"));
    }

    // Without its .uni file, or into a place that cannot take it, no archive is written and an
    // old one keeps its bytes.
    WriteFileBytes(archive, "old archive");
    // The .uni file is the one part an archive can't do without: lacking it, the export fails,
    // where a lost preview is merely left out.
    ASSERT_TRUE(wxRenameFile(blue.folder + "Blue.uni", blue.folder + "Moved.uni"));
    EXPECT_FALSE(blue.uniform->ExportUniform(wxFileName(archive), "James"));
    EXPECT_EQ(ReadFileBytes(archive), "old archive");
    // Put back so that the failures below come from the target or the model name and not from the
    // missing description.
    ASSERT_TRUE(wxRenameFile(blue.folder + "Moved.uni", blue.folder + "Blue.uni"));
    // A folder already has the target's name, so no file can take its place.
    ASSERT_TRUE(wxFileName::Mkdir(zeq::misc::GetUniformsDir(true) + "Folder.uniform", 0777));
    EXPECT_FALSE(
        blue.uniform->ExportUniform(wxFileName(zeq::misc::GetUniformsDir(true) + "Folder.uniform"), "James"));
    EXPECT_FALSE(blue.uniform->ExportUniform(wxFileName("/proc/Blue.uniform"), "James"));
    // The model name becomes part of the entry names and the source path, so one that climbs out
    // is refused.
    EXPECT_FALSE(blue.uniform->ExportUniform(wxFileName(archive), "../James"));
    EXPECT_EQ(ReadFileBytes(archive), "old archive");
}

TEST(UniformExport, HostileValuesPackNothingFromOutside)
{
    zeq::test::ScopedUserFolders users;
    BlueUniform blue;
    ASSERT_NE(blue.uniform, nullptr);
    const wxString docs = zeq::misc::GetZeqDocumentsDir(true);
    const wxString sub = blue.folder + "Blue/";
    // Gives "../x" and the link below a real folder with a real material file in it. Without it
    // the entries would be absent just because nothing was found.
    WriteFileBytes(docs + "Uniforms/x/Head_material.xrf",
                   "<MATERIAL NUMMAPS=\"1\"><MAP>Head.png</MAP></MATERIAL>");
    // A MAP that climbs out, an image that is a link out, a material named by a path.
    WriteFileBytes(
        sub + "Head_material.xrf",
        "<MATERIAL NUMMAPS=\"2\"><MAP>../../../secret</MAP><MAP>../../.ssh/id_rsa</MAP></MATERIAL>");
    ASSERT_TRUE(wxRemoveFile(sub + "Preview.jpg"));
    // The link has an expected name inside the folder and leads to a readable file, so looking at
    // the name or testing for existence would not keep it out.
    ASSERT_EQ(::symlink((docs + "secret").fn_str(), (sub + "Preview.jpg").fn_str()), 0);
    // Adds a region whose material is given as a path, next to the three that come from the .uni
    // file.
    blue.uniform->GetMaterial(1030).SetTexture("../../../secret", 0, true);
    blue.uniform->SetLogo("../../secret");
    const wxString archive = docs + "Hostile.uniform";
    zeq::test::LogCapture log;
    ASSERT_TRUE(blue.uniform->ExportUniform(wxFileName(archive), "James"));
    // The Head material itself is an ordinary file of the folder and is packed; the two images it
    // names are not. Logo, preview and region 1030 are missing as well.
    EXPECT_EQ(Names(archive),
              (std::vector<std::string>{
                  "Uniforms/James/Blue.uni", "Uniforms/James/Blue/Head_material.xrf",
                  "Uniforms/James/Blue/Jacket_material.xrf", "Uniforms/James/Blue/Shared.png",
                  "Uniforms/James/Blue/JacketAlpha.tga", "Uniforms/James/Blue/Legs_material.xrf"}));
    // At least one error for each refused value: two MAPs, the preview, the logo and the material
    // of region 1030.
    EXPECT_GE(log.Count(wxLOG_Error), 5) << log.Text();

    // A Directory that climbs out, or a sub-folder that is a link out, packs only the .uni file.
    for (const char* directory : {"../x", "../../Uniforms/x/", "/tmp", "C:\\x", "Link/"})
    {
        SCOPED_TRACE(directory);
        // Made anew on each pass and removed at its end, because creating a link that already
        // exists throws.
        fs::create_directory_symlink((docs + "Uniforms/x").utf8_string(),
                                     (blue.folder + "Link").utf8_string());
        blue.uniform->SetDirectory(directory);
        ASSERT_TRUE(blue.uniform->ExportUniform(wxFileName(archive), "James"));
        // The export itself still succeeds. The archive held six entries before the first pass, so
        // this also shows that it is replaced and not added to.
        EXPECT_EQ(Names(archive), (std::vector<std::string>{"Uniforms/James/Blue.uni"}));
        fs::remove((blue.folder + "Link").utf8_string());
    }
    for (const auto& [name, bytes] : ZipEntries(archive))
        EXPECT_EQ(bytes.find(kSecret), std::string::npos) << name;
}

TEST(UniformArchiveReader, RefusedEntriesWriteNothingOutsideTheRoot)
{
    zeq::test::TempFolder dir;
    // The root is a sub-folder of the temporary folder, so an entry such as "../x" would land next
    // to it, where the test looks.
    const wxString root = dir.File("root");
    const wxString archive = dir.File("in.uniform");
    const std::string good = "Uniforms/James/Good.uni";
    std::vector<zeq::test::RawZipEntry> manyFolders;
    // With the .uni file after them the archive has 10001 entries. The row expects that file not
    // to be written although its name is allowed.
    for (int i = 0; i < 10000; ++i)
        manyFolders.push_back({"Uniforms/James/d" + std::to_string(i) + "/", ""});
    manyFolders.push_back({good, "too late"});
    // Cut inside the second entry's data.
    const std::string valid = zeq::test::RawZip(
        {{good, "Directory = Good/\n"}, {"Uniforms/Sally/Good/x.png", std::string(1000, 'x')}});
    // The offset at which the second entry's data starts: a local header of 30 bytes, the name of
    // 23, 18 bytes of data, another header of 30 and a name of 25, together 126. Cutting 500 bytes
    // later leaves half of the 1000 bytes and loses the directory at the end of the zip.
    const std::size_t secondData = 30 + good.size() + 18 + 30 + 25;
    // A refused name skips its entry and goes on, so "climbs out" still writes the good file. The
    // damaged or oversized archives write no file at all, not even the complete first entry of the
    // one cut short. The mode 0120777 marks a symbolic link whose target is the entry's data, and
    // "too large" is one byte above 64 MiB.
    const struct
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> written; // relative to root
    } rows[] = {
        {"climbs out", zeq::test::RawZip({{"../x", "x"}, {good, "g"}}), {good}},
        {"absolute", zeq::test::RawZip({{"/abs", "x"}}), {}},
        {"drive", zeq::test::RawZip({{"C:\\x", "x"}, {"C:/Uniforms/James/x", "x"}}), {}},
        {"climbs out of the model folder", zeq::test::RawZip({{"Uniforms/James/../../x", "x"}}), {}},
        {"another folder",
         zeq::test::RawZip({{"Drills/x.drl", "x"}, {"Uniforms/Other/x", "x"}, {"Uniforms/x", "x"}}),
         {}},
        {"link", zeq::test::RawZip({{"Uniforms/James/link", "/etc/passwd", 0120777}}), {}},
        {"too many entries", zeq::test::RawZip(manyFolders), {}},
        {"too large",
         zeq::test::RawZip({{"Uniforms/James/big", std::string(64 * 1024 * 1024 + 1, 'b')}}),
         {}},
        {"cut short", valid.substr(0, secondData + 500), {}},
        {"bad CRC", zeq::test::RawZip({{good, "Directory = Good/\n", 0, 1}}), {}},
        {"not an archive", "Directory = Good/\n", {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        fs::remove_all(root.utf8_string());
        WriteFileBytes(archive, row.bytes);
        zeq::test::LogCapture log;
        const UniformArchive::Result result = UniformArchive::Extract(archive, root, nullptr);
        // Not ok even where some entries were written: one refused entry is enough.
        EXPECT_FALSE(result.ok);
        EXPECT_GE(log.Count(wxLOG_Error), 1);
        // Nothing beside the root and the archive; below the root only what was allowed.
        std::vector<std::string> beside;
        for (const auto& entry : fs::directory_iterator(dir.Path().utf8_string()))
            beside.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(beside.begin(), beside.end());
        // The root may be absent when nothing was extracted, so both lists are accepted.
        EXPECT_TRUE(beside == (std::vector<std::string>{"in.uniform"}) ||
                    beside == (std::vector<std::string>{"in.uniform", "root"}));
        std::vector<std::string> written;
        if (fs::exists(root.utf8_string()))
            for (const auto& [name, bytes] : Tree(root))
                written.push_back(name);
        EXPECT_EQ(written, row.written);
        // is_symlink looks at the link itself and would find it even if its target did not exist.
        EXPECT_FALSE(fs::is_symlink((root + "/Uniforms/James/link").utf8_string()));
    }
}

TEST(UniformArchiveReader, AsksBeforeReplacingAndNamesTheDescription)
{
    zeq::test::TempFolder dir;
    const wxString root = dir.File("root");
    const wxString archive = dir.File("in.uniform");
    // The order of the entries matters. x.png is written before the first question, which y.png
    // raises, and Red.uni comes before it too. deeper.uni lies inside the uniform's folder and
    // Other.uni comes later, so neither may be named as the description.
    WriteFileBytes(archive, zeq::test::RawZip({{"Uniforms/Sally/Red/x.png", "new x"},
                                               {"Uniforms/Sally/Red/deeper.uni", "not the one"},
                                               {"Uniforms/Sally/Red.uni", "new uni"},
                                               {"Uniforms/Sally/Red/y.png", "new y"},
                                               {"Uniforms/Sally/Red/z.png", "new z"},
                                               {"Uniforms/James/Other.uni", "second"}}));
    // Two files, y.png and z.png, exist beforehand. One question is expected with either kind of
    // yes, so the first answer covers the second file too.
    const struct
    {
        const char* what;
        UniformArchive::Answer answer;
        int questions;
        bool ok;
        const char* x;
        const char* y;
        const char* description;
    } rows[] = {
        {"No stops at the first question", UniformArchive::Answer::No, 1, false, "new x", "old y",
         "Uniforms/Sally/Red.uni"},
        {"Yes asks once", UniformArchive::Answer::Yes, 1, true, "new x", "new y", "Uniforms/Sally/Red.uni"},
        {"Yes To All asks once", UniformArchive::Answer::YesToAll, 1, true, "new x", "new y",
         "Uniforms/Sally/Red.uni"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        fs::remove_all(root.utf8_string());
        // The root is removed before each row and these two are written again, so that an earlier
        // row's replacement doesn't hide the question.
        WriteFileBytes(root + "/Uniforms/Sally/Red/y.png", "old y");
        WriteFileBytes(root + "/Uniforms/Sally/Red/z.png", "old z");
        std::vector<wxString> asked;
        const UniformArchive::Result result = UniformArchive::Extract(archive, root,
                                                                      [&](const wxString& target)
                                                                      {
                                                                          // The reader passes the full path of the file it is
                                                                          // about to replace.
                                                                          asked.push_back(target);
                                                                          return row.answer;
                                                                      });
        EXPECT_EQ(result.ok, row.ok);
        // stopped tells a No from the user apart from an archive that failed.
        EXPECT_EQ(result.stopped, !row.ok);
        // Asserted, because the next line reads the first element.
        ASSERT_EQ(static_cast<int>(asked.size()), row.questions);
        EXPECT_EQ(asked[0], root + "/Uniforms/Sally/Red/y.png");
        // Stopping does not undo what was already extracted: x.png stays new while y.png keeps its
        // old bytes.
        EXPECT_EQ(ReadFileBytes(root + "/Uniforms/Sally/Red/x.png"), row.x) << "earlier files stay";
        EXPECT_EQ(ReadFileBytes(root + "/Uniforms/Sally/Red/y.png"), row.y);
        EXPECT_EQ(result.description, *row.description ? root + "/" + row.description : wxString());
        if (row.ok)
            EXPECT_EQ(ReadFileBytes(root + "/Uniforms/Sally/Red/z.png"), "new z");
    }
}
} // namespace uniformarchive_test
