// Zip archives in and out: extraction with its entry check and caps, atomic archive writing and
// copying files into an archive once per name.
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "foundation/ZipFiles.h"
#include "support/ZipSamples.h"
#include "support/TestSupport.h"

namespace zipfiles_test
{
using zeq::test::ReadFileBytes;
using zeq::test::WriteFileBytes;
using zeq::test::ZipEntries;
namespace fs = std::filesystem;

// One entry for MakeZip. A null text marks a folder, while an empty string still makes a file
// entry, one with no bytes.
struct ZipItem
{
    const char* name;
    const char* text; // nullptr for a folder entry
};

// Writes the items in the order given, through the toolkit's own zip writer. The archive is whole
// only once the function has returned: zip is declared after file, so it is destroyed first and
// writes the directory while the file is still open. Texts are measured with strlen, so one
// holding a zero byte would be cut there.
void MakeZip(const wxString& path, std::initializer_list<ZipItem> items)
{
    wxFFileOutputStream file(path);
    wxZipOutputStream zip(file);
    for (const ZipItem& item : items)
    {
        if (!item.text)
        {
            zip.PutNextDirEntry(item.name);
            // Without this the null text would go on to strlen.
            continue;
        }
        zip.PutNextEntry(item.name);
        zip.Write(item.text, std::strlen(item.text));
    }
}

TEST(ZipExtract, ExpandsFoldersAndReplacesFiles)
{
    zeq::test::TempFolder dir;
    const wxString zip = dir.File("in.zip");
    // Only "a/" has a folder entry. Nothing announces "c" or "c/d", so the extraction has to make
    // those parents itself to write e.txt.
    MakeZip(zip, {{"a/", nullptr}, {"a/b.txt", "new text"}, {"c/d/e.txt", "deep"}});
    const wxString out = dir.File("out");
    ASSERT_TRUE(wxFileName::Mkdir(out + "/a", 0777, wxPATH_MKDIR_FULL));
    // The old text is longer than the 8 bytes of "new text", so a file overwritten without being
    // truncated would keep a tail and fail the comparison.
    WriteFileBytes(out + "/a/b.txt", "old text that is longer");
    EXPECT_TRUE(zeq::misc::ExpandZippedFile(zip, out));
    EXPECT_EQ(ReadFileBytes(out + "/a/b.txt"), "new text");
    EXPECT_EQ(ReadFileBytes(out + "/c/d/e.txt"), "deep");
}

TEST(ZipExtract, RefusesEntriesThatLeaveTheDestination)
{
    zeq::test::TempFolder dir;
    const wxString out = dir.File("out");
    const wxString outside = dir.File("outside");
    // The folder outside has to exist: the link made next points to it, and through a dangling
    // link a write would fail by itself, whether or not the entry was checked.
    ASSERT_TRUE(wxFileName::Mkdir(out, 0777) && wxFileName::Mkdir(outside, 0777));
    ::symlink(outside.fn_str(), (out + "/escape").fn_str());

    const wxString zip = dir.File("bad.zip");
    // Seven entries to refuse, then a good one placed last, which shows that a refusal does not
    // end the run. The third field is a Unix mode: 0120777 marks a symbolic link whose text is its
    // target, 0100755 an executable file. "ok/../../up2.txt" goes down one folder and up two, so
    // it would land beside out, which is where the test looks for it.
    WriteFileBytes(zip, zeq::test::RawZip({{"../up.txt", "x"},
                                           {"ok/../../up2.txt", "x"},
                                           {"C:/drive.txt", "x"},
                                           {"C:\\drive2.txt", "x"},
                                           {"escape/through-link.txt", "x"},
                                           {"escape/new/through-link.txt", "x"},
                                           {"made-link", "/etc/passwd", 0120777},
                                           {"good.txt", "fine", 0100755}}));
    zeq::test::LogCapture log;
    EXPECT_FALSE(zeq::misc::ExpandZippedFile(zip, out));
    EXPECT_EQ(ReadFileBytes(out + "/good.txt"), "fine") << "safe entries are still written";
    EXPECT_EQ(fs::status((out + "/good.txt").utf8_string()).permissions() & fs::perms::owner_exec,
              fs::perms::none)
        << "stored permissions are ignored";
    EXPECT_FALSE(wxFileName::Exists(dir.File("up.txt")));
    EXPECT_FALSE(wxFileName::Exists(dir.File("up2.txt")));
    EXPECT_FALSE(wxFileName::Exists(outside + "/through-link.txt"));
    EXPECT_FALSE(wxFileName::Exists(outside + "/new", wxFILE_EXISTS_ANY))
        << "no folder is made through a link";
    EXPECT_FALSE(wxFileName::Exists(out + "/made-link", wxFILE_EXISTS_ANY));
    // On Linux "C:" is a legal folder name, so a drive prefix taken for an ordinary path part
    // would show up here.
    EXPECT_FALSE(wxFileName::Exists(out + "/C:", wxFILE_EXISTS_ANY));
    // One error for each refused entry and none for good.txt: 8 entries, 7 errors.
    EXPECT_EQ(log.Count(wxLOG_Error), 7) << log.Text();
}

TEST(ZipExtract, DamagedOrMissingArchive)
{
    zeq::test::TempFolder dir;
    zeq::test::LogCapture log;
    EXPECT_FALSE(zeq::misc::ExpandZippedFile(dir.File("none.zip"), dir.Path()));
    // The message quotes the bare file name, not the full path in the temporary folder.
    EXPECT_TRUE(log.Contains("Cannot open file 'none.zip'."));

    // A truncated archive: whatever was written stays, the result is false.
    const wxString zip = dir.File("cut.zip");
    MakeZip(zip, {{"one.txt", "first entry"}, {"two.txt", "second entry with more text in it"}});
    const std::string bytes = ReadFileBytes(zip);
    // A zip is closed by a record at its very end, and this archive is far longer than 40 bytes,
    // so half of it plus 20 bytes has always lost that record.
    WriteFileBytes(zip, bytes.substr(0, bytes.size() / 2 + 20));
    EXPECT_FALSE(zeq::misc::ExpandZippedFile(zip, dir.File("cut")));
    WriteFileBytes(zip, "not a zip at all");
    EXPECT_FALSE(zeq::misc::ExpandZippedFile(zip, dir.File("junk")));

    // A bad CRC is found at the entry's end: the file it would replace keeps its bytes.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("crc"), 0777));
    WriteFileBytes(dir.File("crc/a.txt"), "old");
    WriteFileBytes(zip, zeq::test::RawZip({{"a.txt", "new bytes", 0, 1}, {"b.txt", "after"}}));
    EXPECT_FALSE(zeq::misc::ExpandZippedFile(zip, dir.File("crc")));
    EXPECT_EQ(ReadFileBytes(dir.File("crc/a.txt")), "old");
    EXPECT_FALSE(wxFileName::Exists(dir.File("crc/b.txt"))) << "reading ends at the damaged entry";
    // Counts whatever is in the folder, under any name: a.txt alone gives 1, and a leftover from
    // the failed replacement would make it 2.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.File("crc").utf8_string()))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

// The directory's entries and declared sizes are held against the caps before anything is
// written: a refused archive leaves no file and no folder. (A declared size that lies is still
// caught as the bytes are read: see the share archive's tests.)
TEST(ZipExtract, CapsRefuseTheArchiveBeforeAnythingIsWritten)
{
    zeq::test::TempFolder dir;
    const wxString zip = dir.File("big.zip");
    zeq::misc::ZipExtractOptions options;
    // In order: the number of entries, the bytes of one entry, the bytes of all entries together.
    options.limits = {3, 10, 25};
    // Each row breaks one cap and keeps the other two. "entries" has 4 against 3, the folder
    // counted too; "one entry" has 11 bytes in b against 10; "all bytes" reaches 20 after b and 30
    // at c against 25, so c is the entry named. Its entries of exactly 10 bytes also show that a
    // size equal to the cap passes.
    const struct
    {
        const char* what;
        std::vector<zeq::test::RawZipEntry> entries;
        const char* error;
    } rows[] = {
        {"entries", {{"a", "1"}, {"b/", ""}, {"c", "3"}, {"d", "4"}}, "holds more than 3 entries"},
        {"one entry", {{"a", "1"}, {"b", "0123456789x"}, {"c", "3"}}, "'b': it is larger than the limit"},
        {"all bytes",
         {{"a", "0123456789"}, {"b", "0123456789"}, {"c", "0123456789"}},
         "'c': the archive's entries"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const wxString out = dir.File(row.what);
        WriteFileBytes(zip, zeq::test::RawZip(row.entries));
        zeq::test::LogCapture log;
        const zeq::misc::ZipExtractResult result = zeq::misc::ExtractZip(zip, out, options);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.Find(row.error), wxNOT_FOUND) << result.error;
        // The check called on its own has to give the very message the extraction gives.
        EXPECT_EQ(zeq::misc::ZipDirectoryOverLimits(zip, options.limits), result.error);
        EXPECT_TRUE(result.written.empty());
        // The test never makes this folder, so its absence shows that the caps are checked before
        // the destination is created.
        EXPECT_FALSE(wxFileName::Exists(out, wxFILE_EXISTS_ANY))
            << "the refused archive wrote into its destination";
    }
    // Within the caps the same archives are written whole.
    options.limits = {4, 11, 30};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        WriteFileBytes(zip, zeq::test::RawZip(row.entries));
        // The new caps equal the largest values in the rows (4 entries, 11 bytes, 30 bytes), so
        // reaching a cap is allowed and only passing it is refused.
        EXPECT_TRUE(zeq::misc::ZipDirectoryOverLimits(zip, options.limits).empty());
        EXPECT_TRUE(zeq::misc::ExtractZip(zip, dir.File(row.what), options).ok);
    }
}

// A declared size that lies is caught as the bytes are read: the entry is not written.
TEST(ZipExtract, CapsCountTheBytesReadWhateverTheDirectoryDeclares)
{
    zeq::test::TempFolder dir;
    const wxString zip = dir.File("lying.zip");
    {
        // The inner block destroys both streams, which completes the archive before its bytes are
        // read back and patched.
        wxFFileOutputStream file(zip);
        wxZipOutputStream out(file);
        out.PutNextEntry("small.txt");
        out.Write("small", 5);
        out.PutNextEntry("big.txt");
        const std::string big(4000, 'a');
        out.Write(big.data(), big.size());
    }
    // Every header of the deflated entries claims 5 bytes.
    std::string bytes = ReadFileBytes(zip);
    // Overwrites the four-byte little-endian size at the given distance from each place the
    // signature occurs. The strings are built with explicit lengths because a plain literal would
    // end at its first zero byte.
    const auto claimFive = [&bytes](const std::string& signature, std::size_t sizeField) {
        for (std::size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1))
            bytes.replace(at + sizeField, 4, std::string("\x05\0\0\0", 4));
    };
    // The uncompressed size stands 22 bytes into a local header and 24 bytes into a directory
    // record, so both copies have to be changed for the headers to agree.
    claimFive(std::string("PK\x03\x04", 4), 22);
    claimFive(std::string("PK\x01\x02", 4), 24);
    WriteFileBytes(zip, bytes);
    zeq::misc::ZipExtractOptions options;
    // The directory now declares 5 + 5 bytes and passes. Of the real sizes, 5 and 4000, only the
    // second is over the 1000 allowed for one entry, and the sum stays far below 100000.
    options.limits = {10, 1000, 100000};
    EXPECT_TRUE(zeq::misc::ZipDirectoryOverLimits(zip, options.limits).empty());
    zeq::test::LogCapture log;
    const zeq::misc::ZipExtractResult result = zeq::misc::ExtractZip(zip, dir.File("out"), options);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.Find("big.txt"), wxNOT_FOUND) << result.error;
    // The entry written before the failure stays, although the result as a whole is a failure.
    EXPECT_EQ(ReadFileBytes(dir.File("out/small.txt")), "small");
    EXPECT_FALSE(wxFileName::Exists(dir.File("out/big.txt"), wxFILE_EXISTS_ANY));
}

TEST(ZipExtract, AsksBeforeReplacing)
{
    zeq::test::TempFolder dir;
    const wxString zip = dir.File("in.zip");
    // Each run starts with a and c already in the destination and b and d absent, so only a and c
    // can raise a question.
    WriteFileBytes(zip, zeq::test::RawZip({{"a", "new a"}, {"b", "new b"}, {"c", "new c"}, {"d", "new d"}}));
    // A skipped file still counts as success. Stop ends the run at c: b was written before that
    // question, while d never is and reads as empty, hence the trailing comma in "new a,new b,old
    // c,".
    const struct
    {
        const char* what;
        std::vector<zeq::misc::ZipReplace> answers;
        std::string expected; // the contents of a to d after the run
        bool ok;
        int questions;
    } rows[] = {
        {"each",
         {zeq::misc::ZipReplace::Replace, zeq::misc::ZipReplace::Replace},
         "new a,new b,new c,new d",
         true,
         2},
        {"all", {zeq::misc::ZipReplace::ReplaceAll}, "new a,new b,new c,new d", true, 1},
        {"skip",
         {zeq::misc::ZipReplace::Skip, zeq::misc::ZipReplace::Replace},
         "old a,new b,new c,new d",
         true,
         2},
        {"stop",
         {zeq::misc::ZipReplace::Replace, zeq::misc::ZipReplace::Stop},
         "new a,new b,old c,",
         false,
         2},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        const wxString out = dir.File(row.what);
        ASSERT_TRUE(wxFileName::Mkdir(out, 0777));
        WriteFileBytes(out + "/a", "old a");
        WriteFileBytes(out + "/c", "old c");
        zeq::misc::ZipExtractOptions options;
        std::vector<wxString> asked;
        options.askReplace = [&](const wxString& target)
        {
            asked.push_back(target);
            // The nth question gets the nth answer, and the last answer repeats if there are more
            // questions. The target is pushed first, so the index starts at 0: with one answer, a
            // second question gives min(2, 1) - 1 = 0. An unexpected question thus shows in the
            // count rather than as a read past the end.
            return row.answers[std::min(asked.size(), row.answers.size()) - 1];
        };
        const zeq::misc::ZipExtractResult result = zeq::misc::ExtractZip(zip, out, options);
        EXPECT_EQ(result.ok, row.ok);
        EXPECT_EQ(result.stopped, !row.ok);
        EXPECT_EQ(static_cast<int>(asked.size()), row.questions);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], out + "/a");
        EXPECT_EQ(ReadFileBytes(out + "/a") + "," + ReadFileBytes(out + "/b") + "," +
                      ReadFileBytes(out + "/c") + "," + ReadFileBytes(out + "/d"),
                  row.expected);
    }
}

TEST(ZipWrite, CopyFileIntoZipOncePerName)
{
    zeq::test::TempFolder dir;
    WriteFileBytes(dir.File("a.png"), std::string(100000, 'a'));
    WriteFileBytes(dir.File("b.png"), "bee");
    const wxString zip = dir.File("out.zip");
    std::vector<bool> results;
    // The caller owns the set of names used, and it has to be the same one for every copy into the
    // archive, since that is how a repeat is noticed.
    std::set<wxString> names;
    ASSERT_TRUE(zeq::misc::WriteZipAtomically(
        zip,
        [&](wxZipOutputStream& out)
        {
            // In turn: a first copy, a second source under a taken name, a missing source, a
            // readable source under the name the missing one took, a folder as source, and a good
            // copy after all the refusals.
            for (const auto& [source, name] :
                 std::vector<std::pair<wxString, wxString>>{{dir.File("a.png"), "x/a.png"},
                                                            {dir.File("b.png"), "x/a.png"},
                                                            {dir.File("missing.png"), "x/m.png"},
                                                            {dir.File("a.png"), "x/m.png"},
                                                            {dir.Path(), "x/folder"},
                                                            {dir.File("b.png"), "x/b.png"}})
                results.push_back(zeq::misc::CopyFileIntoZip(out, source, name, names));
            return true;
        }));
    // A repeated name and an unreadable source give false and write nothing; the refused name
    // stays taken.
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(names, (std::set<wxString>{"x/a.png", "x/m.png", "x/folder", "x/b.png"}));
    const auto entries = ZipEntries(zip);
    // Six calls leave two entries, in the order they were copied; the refused ones leave not even
    // an empty entry.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "x/a.png");
    EXPECT_EQ(entries[0].second, std::string(100000, 'a'));
    EXPECT_EQ(entries[1].first, "x/b.png");
    EXPECT_EQ(entries[1].second, "bee");
}

TEST(ZipWrite, AFailedWriteKeepsTheOldArchive)
{
    zeq::test::TempFolder dir;
    const wxString zip = dir.File("old.zip");
    WriteFileBytes(zip, "old archive");
    std::string error;
    // Giving up, or a target that cannot be replaced, leaves the old bytes.
    EXPECT_FALSE(zeq::misc::WriteZipAtomically(
        zip, [](wxZipOutputStream&) { return false; }, &error));
    // The reason is handed back through an optional pointer, which the calls below leave out.
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFileBytes(zip), "old archive");
    // A folder stands where the archive should go, so the finished file cannot take its place even
    // though the callback succeeds.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("folder.zip"), 0777));
    EXPECT_FALSE(
        zeq::misc::WriteZipAtomically(dir.File("folder.zip"), [](wxZipOutputStream&) { return true; }));
    // Here the parent folder "none" does not exist.
    EXPECT_FALSE(
        zeq::misc::WriteZipAtomically(dir.File("none/x.zip"), [](wxZipOutputStream&) { return true; }));
    // A callback that adds nothing but returns true is a success: the old bytes give way to a
    // valid archive with no entries.
    EXPECT_TRUE(zeq::misc::WriteZipAtomically(zip, [](wxZipOutputStream&) { return true; }));
    EXPECT_TRUE(ZipEntries(zip).empty());
}
} // namespace zipfiles_test
