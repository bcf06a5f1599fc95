/*
 * Checks the user's folder getters, the shortening and reading of stored paths, the search for a
 * missing file and the copying of files. Folders and files are real ones in temporary places, and
 * Write and Read set up and compare their contents. Questions to the user are scripted: a test
 * queues the replies first, makes the call, and then reads which messages and file choosers were
 * recorded. Tests of failures capture the log before the call, so that the errors can be looked
 * for afterwards.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include <cstring>

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filename.h>

#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/Folders.h"
#include "platform/ScriptedPromptService.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

namespace miscfiles_test
{
namespace fs = std::filesystem;

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string, the same
// as an empty file.
std::string Read(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed at the
// end of the statement and the next line can already use the file.
void Write(const wxString& path, const std::string& text)
{
    std::ofstream(path.utf8_string(), std::ios::binary) << text;
}

TEST(MiscFolders, DocumentsTreeAndCache)
{
    zeq::test::ScopedUserFolders folders;
    const wxString docs = zeq::folders::DocumentsDir();
    const wxString sep(wxFILE_SEP_PATH);
    // The argument decides about the trailing separator: true adds it, so that a file name can be
    // appended directly, and false leaves it off.
    EXPECT_EQ(zeq::misc::GetUserDocumentsDir(true), docs + sep);

    const wxString zeq = zeq::misc::GetZeqDocumentsDir(false);
    EXPECT_EQ(zeq, docs + sep + "Tremolan");
    EXPECT_TRUE(wxFileName::DirExists(zeq)) << "created with its parents";
    EXPECT_EQ(zeq::misc::GetDrillsDir(true), zeq + sep + "Drills" + sep);
    EXPECT_EQ(zeq::misc::GetDrillsDir(false), zeq + sep + "Drills");
    // Asking for the Drills folder only builds its path, unlike the Tremolan folder above it,
    // which the getter creates.
    EXPECT_FALSE(wxFileName::DirExists(zeq::misc::GetDrillsDir(false))) << "sub-folders are made at start-up";
    EXPECT_EQ(zeq::misc::GetPerformerMarkersDir(false), zeq + sep + "PerformerMarkers");
    EXPECT_EQ(zeq::misc::GetAutoSavePath(), zeq + sep + "Drills" + sep + "__autoSave.tmp");
    EXPECT_EQ(zeq::misc::GetUserDataDir(false), zeq::folders::UserDataDir());

    // Cached: deleting the folder does not make the next call recreate it.
    fs::remove_all(zeq.utf8_string());
    EXPECT_EQ(zeq::misc::GetZeqDocumentsDir(false), zeq);
    EXPECT_FALSE(wxFileName::DirExists(zeq));

    const wxString downloads = zeq::misc::GetDownloadsDir(false);
    EXPECT_EQ(downloads, zeq::folders::DownloadsDir());
    EXPECT_TRUE(wxFileName::DirExists(downloads));
}

TEST(MiscFolders, DocumentsFolderThatCannotBeMade)
{
    zeq::test::ScopedUserFolders folders;
    const wxString docs = zeq::folders::DocumentsDir();
    // The parent folder has to exist first, so that a plain file can take the name Tremolan in it
    // and make the creation of that folder fail.
    ASSERT_TRUE(wxFileName::Mkdir(docs, 0777, wxPATH_MKDIR_FULL));
    Write(docs + "/Tremolan", "a file in the way");
    zeq::test::LogCapture log;
    // When the folder cannot be made the documents folder itself takes its place, and Drills is
    // then named directly below that.
    EXPECT_EQ(zeq::misc::GetZeqDocumentsDir(true), docs + "/");
    EXPECT_EQ(zeq::misc::GetDrillsDir(false), docs + "/Drills");
    EXPECT_TRUE(log.Contains("Making directory")) << log.Text();
    // Not cached: once the way is clear the folder is made.
    wxRemoveFile(docs + "/Tremolan");
    EXPECT_EQ(zeq::misc::GetZeqDocumentsDir(false), docs + "/Tremolan");
}

TEST(MiscPaths, ShorteningAndStoredPaths)
{
    zeq::test::ScopedUserFolders folders;
    const wxString music = zeq::misc::GetMusicDir(true) + "a.mp3";
    EXPECT_EQ(zeq::misc::RemoveDocDir(music), "Music/a.mp3");
    EXPECT_EQ(zeq::misc::RemoveDocDir("/elsewhere/b.mp3"), "/elsewhere/b.mp3");
    // The path is normalised before it is compared: "x/.." cancels out, which leaves only y.txt
    // below the home folder.
    EXPECT_EQ(zeq::misc::RemoveHomeDir(folders.Base().File("x/../y.txt")), "y.txt");
    // A relative path is returned as it came, even when the parent is the working directory it
    // would resolve against.
    EXPECT_EQ(zeq::misc::RemoveParentDir("rel/c.txt", wxGetCwd()), "rel/c.txt");
    // A folder whose name merely begins like the parent's is not under it.
    EXPECT_EQ(zeq::misc::RemoveParentDir("/data/abc/d.txt", "/data/ab"), "/data/abc/d.txt");

    wxString path = "Drills\\show\\a.drl";
    zeq::misc::NormalizePathSeparators(path);
    EXPECT_EQ(path, "Drills/show/a.drl");
    // Stored paths may come from Windows, so a backslash separates folders here although it is an
    // ordinary file name character on this platform. A drive prefix without a separator, as in
    // "D:song.wav", is dropped as well.
    EXPECT_EQ(zeq::misc::FileNameFromStoredPath("C:\\Users\\me\\Documents\\Tremolan\\Music\\Song.MP3"), "Song.MP3");
    EXPECT_EQ(zeq::misc::FileNameFromStoredPath("D:song.wav"), "song.wav");
    EXPECT_EQ(zeq::misc::FileNameFromStoredPath("plain.wav"), "plain.wav");

    zeq::test::TempFolder dir;
    Write(dir.File("Song.mp3"), "x");
    // Only the last part of the stored path is looked for, and its case may differ. The result has
    // the spelling found on the disk, so "SONG.MP3" gives Song.mp3. The path with ".." parts comes
    // down to "passwd", which this folder does not hold, so the result is empty.
    EXPECT_EQ(zeq::misc::FindFileInFolder(dir.Path(), "C:\\Music\\Song.mp3"), dir.File("Song.mp3"));
    EXPECT_EQ(zeq::misc::FindFileInFolder(dir.Path(), "SONG.MP3"), dir.File("Song.mp3"));
    EXPECT_EQ(zeq::misc::FindFileInFolder(dir.Path(), "..\\..\\etc\\passwd"), "");
    EXPECT_EQ(zeq::misc::FindFileInFolder(dir.Path(), "other.mp3"), "");
}

// A missing file is looked for only when the user agrees; the chooser opens in its folder.
TEST(MiscLocateMissingFile, AsksThenLetsTheUserChoose)
{
    ScriptedPromptService prompts;
    wxString path = wxS("/music/old/Intro.mp3");
    prompts.ReplyToMessage(wxNO);
    EXPECT_FALSE(zeq::misc::LocateMissingFile(path));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_TRUE(prompts.Messages()[0].message.StartsWith(wxS("The file \"Intro.mp3\" cannot be found")));
    // After a No the chooser is never opened.
    EXPECT_TRUE(prompts.FileRequests().empty());

    // A Yes without a queued chooser reply counts as a cancelled chooser: the call returns false
    // and the path must stay as it was.
    prompts.ReplyToMessage(wxYES);
    EXPECT_FALSE(zeq::misc::LocateMissingFile(path)) << "the chooser was cancelled";
    ASSERT_EQ(prompts.FileRequests().size(), 1u);
    EXPECT_EQ(prompts.FileRequests()[0].folder, wxS("/music/old"));
    EXPECT_EQ(path, wxS("/music/old/Intro.mp3"));

    prompts.ReplyToMessage(wxYES);
    // Only a chosen file changes the path, and only then does the call return true.
    prompts.ReplyToFileChooser(wxS("/music/new/Intro.mp3"));
    EXPECT_TRUE(zeq::misc::LocateMissingFile(path));
    EXPECT_EQ(path, wxS("/music/new/Intro.mp3"));

    // The extension decides the wording: a .Zeq path is reported as a missing show file instead of
    // by its own name.
    wxString show = wxS("DoesNotExist.Zeq");
    prompts.ReplyToMessage(wxNO);
    EXPECT_FALSE(zeq::misc::LocateMissingFile(show));
    EXPECT_TRUE(prompts.Messages().back().message.StartsWith(wxS("No show file (.Zeq) can be found")));
}

// Once the main window's close waits for the work that looks for the file, nothing more is asked:
// no question while the close waits, and no chooser after a Yes given under the close.
TEST(MiscLocateMissingFile, AsksNothingMoreOnceTheMainWindowsCloseWaits)
{
    // Counts the calls to IsCloseHeld and answers false to the first waitsFrom of them, then true.
    // With 0 the first call already says that the close waits; with 1 the first call says no (1 >
    // 1) and the second says yes (2 > 1).
    class Closing : public WindowServices
    {
    public:
        bool IsCloseHeld() override { return ++asked > waitsFrom; }
        int asked = 0;
        int waitsFrom = 0;
    } windows;
    zeq::test::ScopedInstall<WindowServices> installed(&windows);
    ScriptedPromptService prompts;
    wxString path = wxS("DoesNotExist.Zeq");
    // Both replies are queued although the first call must use neither. The Yes is still there for
    // the second call, where it answers the one question that is asked.
    prompts.ReplyToMessage(wxYES);
    prompts.ReplyToFileChooser(wxS("/shows/Found.Zeq"));
    EXPECT_FALSE(zeq::misc::LocateMissingFile(path));
    EXPECT_TRUE(prompts.Messages().empty());

    // The close comes while the question is up.
    windows.asked = 0;
    // The check before the question now passes and the one after it finds the close waiting, so
    // the Yes leads to no chooser and the path is kept.
    windows.waitsFrom = 1;
    EXPECT_FALSE(zeq::misc::LocateMissingFile(path));
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_TRUE(prompts.FileRequests().empty());
    EXPECT_EQ(path, wxS("DoesNotExist.Zeq"));
}

TEST(MiscCopyFile, CopiesAndReportsFailures)
{
    zeq::test::TempFolder dir;
    const std::string hundred(100, 'z');
    Write(dir.File("a"), hundred);
    Write(dir.File("empty"), "");
    EXPECT_TRUE(zeq::misc::CopyFile(dir.File("a"), dir.File("b")));
    EXPECT_EQ(Read(dir.File("b")), hundred);
    // The target holds 100 bytes at this point, so an empty source must cut it down to nothing,
    // not merely write no bytes.
    EXPECT_TRUE(zeq::misc::CopyFile(dir.File("empty"), dir.File("b")));
    EXPECT_EQ(Read(dir.File("b")), "");

    // The same file under another name, spelling or through a link is never copied onto itself.
    ::symlink(dir.File("a").fn_str(), dir.File("link").fn_str());
    zeq::test::LogCapture log;
    // The contents are checked as well as the result: opening the target for writing would empty
    // the source before it was read, since both are one file.
    for (const wxString& other : {dir.File("a"), dir.Path() + "/./a", dir.File("link")})
    {
        EXPECT_FALSE(zeq::misc::CopyFile(dir.File("a"), other)) << other;
        EXPECT_EQ(Read(dir.File("a")), hundred) << other;
    }

    // A missing source or an unwritable target is a failure and leaves the target as it was.
    Write(dir.File("keep"), "keep me");
    // The source has to be found readable before the target is opened, otherwise the old contents
    // of "keep" would already be gone.
    EXPECT_FALSE(zeq::misc::CopyFile(dir.File("missing"), dir.File("keep")));
    EXPECT_EQ(Read(dir.File("keep")), "keep me");
    EXPECT_FALSE(zeq::misc::CopyFile(dir.File("a"), dir.File("no/such/folder/x")));
    EXPECT_FALSE(zeq::misc::CopyFile(dir.Path(), dir.File("keep"))) << "a folder is not readable as a file";
    EXPECT_EQ(Read(dir.File("keep")), "keep me");
    // The capture began before the self-copies, so it spans all six refused calls above.
    EXPECT_GE(log.Count(wxLOG_Error), 3);
}

} // namespace miscfiles_test
