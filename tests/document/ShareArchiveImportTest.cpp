// Share archive import: files land below the documents folder after the user's answers, and a
// damaged or hostile archive changes nothing there.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "document/ShareArchiveImport.h"
#include "support/TestSupport.h"
#include "support/ZipSamples.h"

namespace sharearchiveimport_test
{
namespace fs = std::filesystem;
using zeq::test::RawZip;
using zeq::test::RawZipEntry;
using zeq::test::ReadFileBytes;
using zeq::test::WriteFileBytes;

// Every file below the folder with its bytes, by path relative to it.
std::map<std::string, std::string> Tree(const wxString& folder)
{
    std::map<std::string, std::string> tree;
    // Folders are recorded too, under a marker instead of bytes, so an empty folder left behind by
    // a failed import makes two trees differ. The map sorts by relative path, so the order in
    // which the directory is walked does not matter.
    for (const auto& entry : fs::recursive_directory_iterator(folder.utf8_string()))
        tree[fs::relative(entry.path(), folder.utf8_string()).string()] =
            entry.is_regular_file() ? ReadFileBytes(wxString::FromUTF8(entry.path().string())) : "<folder>";
    return tree;
}

struct Fixture
{
    // Must stay the first member: members are initialised in declaration order, and the
    // initialisers of docs and archive both call dir.File.
    zeq::test::TempFolder dir;
    wxString docs = dir.File("Tremolan");
    wxString archive = dir.File("show.Tremolan");

    Fixture()
    {
        // What the user has already: a drill the archive also carries, and music of their own.
        WriteFileBytes(docs + "/Drills/a.drl", "the user's drill");
        WriteFileBytes(docs + "/Music/mine.mp3", "the user's music");
    }
    void Write(const std::vector<RawZipEntry>& entries) { WriteFileBytes(archive, RawZip(entries)); }
    // Called without options, no askReplace is set, and files that already exist are replaced
    // without a question.
    ShareArchiveImport::Result Import(const ShareArchiveImport::Options& options = {})
    {
        return ShareArchiveImport::Import(archive, docs, options);
    }
};

// Against a fresh Fixture only Drills/a.drl collides with a file of the user. The order counts:
// a.drl comes before b.drl, so which of them is written first depends on the answer about a.drl.
const std::vector<RawZipEntry> kShow = {{"Drills/a.drl", "archived drill"},
                                        {"Drills/b.drl", "second drill"},
                                        {"Drills/show.Zeq", "show"},
                                        {"Music/song.mp3", "music bytes"},
                                        {"Canvases/floor.png", "image"},
                                        {"Drills/C.DRL", "capital drill"}};

TEST(ShareArchiveImport, PlacesEveryFileAndAsksBeforeReplacing)
{
    struct Case
    {
        ShareArchiveImport::Answer answer;
        const char* drillAfter;
        const char* opened; // the drill to open
        int questions;
    };
    // Each answer gives one question because a.drl is the only collision. With No, a.drl is not
    // written, so b.drl becomes the first drill written and the one to open; with either form of
    // Yes it is a.drl.
    for (const Case& c : {Case{ShareArchiveImport::Answer::Yes, "archived drill", "a.drl", 1},
                          Case{ShareArchiveImport::Answer::No, "the user's drill", "b.drl", 1},
                          Case{ShareArchiveImport::Answer::YesToAll, "archived drill", "a.drl", 1}})
    {
        Fixture f;
        f.Write(kShow);
        int questions = 0;
        ShareArchiveImport::Options options;
        options.askReplace = [&](const wxString& target) {
            ++questions;
            EXPECT_TRUE(target.EndsWith("a.drl")) << target;
            return c.answer;
        };
        const ShareArchiveImport::Result result = f.Import(options);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(ReadFileBytes(f.docs + "/Drills/a.drl"), c.drillAfter);
        EXPECT_EQ(ReadFileBytes(f.docs + "/Music/song.mp3"), "music bytes");
        EXPECT_EQ(ReadFileBytes(f.docs + "/Canvases/floor.png"), "image");
        EXPECT_EQ(ReadFileBytes(f.docs + "/Drills/C.DRL"), "capital drill");
        // The archive has no entry of this name; the import adds to the Music folder and must not
        // replace the folder as a whole.
        EXPECT_EQ(ReadFileBytes(f.docs + "/Music/mine.mp3"), "the user's music");
        // The first drill written opens; a capitalised extension is not a drill to open.
        EXPECT_EQ(wxFileName(result.drill).GetFullName(), c.opened);
        // No staging folder is left behind.
        for (const auto& entry : fs::directory_iterator(f.docs.utf8_string()))
            EXPECT_NE(entry.path().filename().string().rfind(".import-", 0), 0u) << entry.path();
    }
}

TEST(ShareArchiveImport, YesToAllAsksOnceAndWithoutQuestionsEverythingIsReplaced)
{
    Fixture f;
    // Adds a second collision beside a.drl. Two files now need an answer, so a count of one shows
    // that YesToAll also covered the later one.
    WriteFileBytes(f.docs + "/Drills/show.Zeq", "old show");
    f.Write(kShow);
    int questions = 0;
    ShareArchiveImport::Options options;
    options.askReplace = [&](const wxString&) {
        ++questions;
        return ShareArchiveImport::Answer::YesToAll;
    };
    ASSERT_TRUE(f.Import(options).ok);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ReadFileBytes(f.docs + "/Drills/show.Zeq"), "show");

    // A second fixture is needed because the first one's documents folder already holds the
    // archive's files. Here askReplace stays unset.
    Fixture quiet;
    quiet.Write(kShow);
    ASSERT_TRUE(quiet.Import().ok);
    EXPECT_EQ(ReadFileBytes(quiet.docs + "/Drills/a.drl"), "archived drill");
}

TEST(ShareArchiveImport, DamagedOrHostileArchivesChangeNothing)
{
    std::vector<RawZipEntry> tooMany;
    // The default cap is 10,000 entries; the case below passes a smaller one to keep the run short.
    EXPECT_EQ(ShareArchiveImport::kLimits.maxEntries, 10000u);
    // 51 entries are one more than the cap of 50 set on the options below. Their bodies are empty,
    // so the number of entries is what breaks a limit, not their size.
    for (int i = 0; i < 51; ++i)
        tooMany.push_back({"Props/p" + std::to_string(i) + ".png", ""});
    // Cutting this in half for the truncated case loses the end of the file, where a zip keeps its
    // central directory and end record.
    const std::string good = RawZip(kShow);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* errorPart;
    };
    // The drill's name damaged in the central directory only: the toolkit would place it as a
    // file of another kind, and the import would end with no drill and no message.
    std::string renamed = RawZip({{"Drills/a.drl", "x"}, {"Music/song.mp3", "music"}});
    // The central directory follows the local headers, so rfind hits its copy of the name and
    // leaves the one in the header alone. The new name is also 12 bytes long, so every offset
    // stored in the archive stays valid.
    renamed.replace(renamed.rfind("Drills/a.drl"), 12, "Drills/a.drm");
    const std::vector<Case> cases = {
        {"parent steps", RawZip({{"Drills/a.drl", "x"}, {"../x", "evil"}}), "../x"},
        {"absolute", RawZip({{"Drills/a.drl", "x"}, {"/etc/x", "evil"}}), "etc/x"},
        {"drive", RawZip({{"Drills/a.drl", "x"}, {"C:\\x", "evil"}}), "C:\\x"},
        {"backslash steps", RawZip({{"Drills/a.drl", "x"}, {"Drills\\..\\..\\x", "evil"}}), "Drills\\..\\..\\x"},
        {"link", RawZip({{"Drills/a.drl", "x"}, {"Music/link", "/etc/passwd", 0120777}}), "link"},
        {"duplicate", RawZip({{"Drills/a.drl", "x"}, {"Drills/a.drl", "y"}}), "twice"},
        {"bad CRC", RawZip({{"Drills/a.drl", "x"}, {"Music/song.mp3", "music", 0, 1}}), "Music/song.mp3"},
        {"truncated", good.substr(0, good.size() / 2), ""},
        {"text file", "this is not an archive\n", "not a share archive"},
        {"empty file", "", "not a share archive"},
        {"too many entries", RawZip(tooMany), "50"},
        // The toolkit's reader finds no entry in it and reports no error.
        {"end record's comment cut short",
         zeq::test::ReadFileBytes(
             zeq::test::FixturePath("document/damaged/share-archive-end-record-comment-cut-short.Tremolan")),
         "Cannot read archive"},
        {"a name differing between directory and header", renamed, "Drills/a.drm"},
        // Whole archives with nothing to import: the toolkit reads no entry and reports nothing.
        {"no entries", RawZip({}), "holds no files"},
        {"folders only", RawZip({{"Drills/", "", 040755}, {"Music/", "", 040755}}), "holds no files"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fixture f;
        // The archive lies beside the documents folder, not in it, so writing it after this
        // snapshot does not disturb the comparison.
        const auto before = Tree(f.docs);
        WriteFileBytes(f.archive, c.bytes);
        ShareArchiveImport::Options options;
        options.limits.maxEntries = 50;
        const ShareArchiveImport::Result result = f.Import(options);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.Find(c.errorPart), wxNOT_FOUND) << result.error;
        EXPECT_TRUE(result.drill.empty());
        EXPECT_EQ(Tree(f.docs), before);
        // Seen from the documents folder, "../x" and "Drills\..\..\x" both lead to this path,
        // which Tree does not cover. wxFILE_EXISTS_ANY makes a folder or a link of that name count
        // as well.
        EXPECT_FALSE(wxFileName::Exists(f.dir.File("x"), wxFILE_EXISTS_ANY));
    }
}

TEST(ShareArchiveImport, CapsCountInflatedBytesNotDeclaredSizes)
{
    Fixture f;
    // A deflated entry whose headers claim 5 bytes while it inflates to 4000.
    {
        // The streams live in a block of their own so that they are destroyed, zip before file,
        // before the bytes are read back. Closing the zip stream is what writes the central
        // directory.
        wxFFileOutputStream file(f.archive);
        wxZipOutputStream zip(file);
        zip.PutNextEntry("Music/song.mp3");
        const std::string big(4000, 'a');
        zip.Write(big.data(), big.size());
    }
    std::string bytes = ReadFileBytes(f.archive);
    // In a local header the uncompressed size is a little-endian 32-bit field at offset 22, so 05
    // 00 00 00 reads as 5. The string is built with an explicit length because it contains zero
    // bytes.
    for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 1))
        bytes.replace(at + 22, 4, std::string("\x05\0\0\0", 4));
    // The central directory entry has the same field at offset 24. Both copies are patched so that
    // they agree on the false size.
    for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 1))
        bytes.replace(at + 24, 4, std::string("\x05\0\0\0", 4));
    WriteFileBytes(f.archive, bytes);
    const auto before = Tree(f.docs);
    ShareArchiveImport::Options options;
    // The cap lies between the claimed 5 bytes and the real 4000: a check of the declared size
    // would let the entry pass, and only counting the inflated bytes stops it.
    options.limits.maxEntryBytes = 1000;
    const ShareArchiveImport::Result result = f.Import(options);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.Find("Music/song.mp3"), wxNOT_FOUND) << result.error;
    EXPECT_EQ(Tree(f.docs), before);
}

TEST(ShareArchiveImport, AFileThatCannotBePlacedTakesBackEverythingPlaced)
{
    Fixture f;
    // A file named "Canvases" stands where a folder must be made.
    WriteFileBytes(f.docs + "/Canvases", "a file in the way");
    f.Write(kShow);
    // Taken after the blocking file is written, so that file belongs to the expected state. The
    // import runs without questions and may replace a.drl, so equal trees also mean that the
    // user's own a.drl has its old bytes.
    const auto before = Tree(f.docs);
    const ShareArchiveImport::Result result = f.Import();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.Find("Canvases/floor.png"), wxNOT_FOUND) << result.error;
    EXPECT_EQ(Tree(f.docs), before);
}

TEST(ShareArchiveImport, LinksInTheDocumentsFolderCannotLeadOut)
{
    Fixture f;
    const wxString outside = f.dir.File("outside");
    ASSERT_TRUE(wxFileName::Mkdir(outside, 0777));
    // The folder made by the fixture has to go first, since a symlink cannot be created under a
    // name that exists.
    fs::remove_all((f.docs + "/Music").utf8_string());
    fs::create_directory_symlink(outside.utf8_string(), (f.docs + "/Music").utf8_string());
    f.Write(kShow);
    const ShareArchiveImport::Result result = f.Import();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.Find("Music/song.mp3"), wxNOT_FOUND) << result.error;
    EXPECT_TRUE(fs::is_empty(outside.utf8_string()));
    // No askReplace is set, so a successful import would have replaced this drill. The refusal at
    // the Music link must leave it as it was.
    EXPECT_EQ(ReadFileBytes(f.docs + "/Drills/a.drl"), "the user's drill");
}

TEST(ShareArchiveImport, StoredPermissionsAreIgnored)
{
    Fixture f;
    // The mode describes a regular file with the set-user-ID bit and full access for everyone.
    f.Write({{"Drills/tool.drl", "x", 0104777}});
    ASSERT_TRUE(f.Import().ok);
    struct stat info
    {
    };
    ASSERT_EQ(::stat((f.docs + "/Drills/tool.drl").fn_str(), &info), 0);
    // umask can be read only by setting it, so it is set to 0 here and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mask 07777 drops the file type but keeps the set-ID and sticky bits, so a surviving
    // set-user-ID bit fails the test. With a umask of 022 the expected mode is 0644.
    EXPECT_EQ(info.st_mode & 07777, 0666 & ~mask);
}

TEST(ShareArchiveImport, NestedUniformArchivesAreExpandedAndAskedAboutLikeTheRest)
{
    Fixture f;
    // The collision is with a file that comes out of the nested archive, not with an entry of the
    // outer one.
    WriteFileBytes(f.docs + "/Uniforms/James/Red.uni", "old uniform");
    f.Write({{"Uniforms/James/Red.uniform", "nested"}, {"Drills/a.drl", "archived drill"}});
    std::vector<wxString> asked;
    ShareArchiveImport::Options options;
    options.askReplace = [&](const wxString& target) {
        asked.push_back(wxFileName(target).GetFullName());
        return ShareArchiveImport::Answer::Yes;
    };
    wxString expandedArchive;
    // Stands in for the real expansion: it writes one file below the root it is given and reports
    // success.
    options.expandNested = [&](const wxString& nested, const wxString& root, const zeq::misc::ZipLimits& limits,
                               wxString&) {
        expandedArchive = wxFileName(nested).GetFullName();
        // The total handed on must be below the full default, so a nested archive does not start
        // with a fresh allowance of its own.
        EXPECT_LT(limits.maxTotalBytes, ShareArchiveImport::kLimits.maxTotalBytes);
        WriteFileBytes(root + "/Uniforms/James/Red.uni", "new uniform");
        return true;
    };
    const ShareArchiveImport::Result result = f.Import(options);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.uniformsPlaced);
    EXPECT_EQ(expandedArchive, "Red.uniform");
    EXPECT_EQ(ReadFileBytes(f.docs + "/Uniforms/James/Red.uni"), "new uniform");
    EXPECT_FALSE(wxFileName::FileExists(f.docs + "/Uniforms/James/Red.uniform"));
    // Red.uniform comes first in the archive, yet the question about its expanded file follows the
    // one about a.drl. The nested archive itself is never asked about.
    EXPECT_EQ(asked, (std::vector<wxString>{"a.drl", "Red.uni"}));

    // A nested archive that fails stops the whole import.
    Fixture g;
    g.Write({{"Drills/new.drl", "d"}, {"Uniforms/Sally/Bad.uniform", "bad"}});
    const auto before = Tree(g.docs);
    // The options are used again, so both callbacks from the first half are replaced; the old
    // expandNested would report success.
    options.askReplace = nullptr;
    options.expandNested = [](const wxString&, const wxString&, const zeq::misc::ZipLimits&, wxString& error) {
        error = "damaged";
        return false;
    };
    const ShareArchiveImport::Result failed = g.Import(options);
    EXPECT_FALSE(failed.ok);
    // The callback's text is only "damaged", so the import itself has to add which nested archive
    // failed.
    EXPECT_NE(failed.error.Find("Bad.uniform"), wxNOT_FOUND) << failed.error;
    EXPECT_EQ(Tree(g.docs), before);
}
} // namespace sharearchiveimport_test
