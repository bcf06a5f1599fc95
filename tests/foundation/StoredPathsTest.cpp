/*
 * Checks how a file's path is stored relative to its document and resolved again, and how Windows
 * spellings, bare names and links are treated. MakePathRelative and MakePathAbsolute are tested as
 * a pair, since a path shortened against a document must resolve against the same document. Most
 * cases are about the text of paths that need not exist. The last test makes real folders and a
 * symbolic link, because whether a path stays under a folder depends on where its links lead.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "foundation/StoredPaths.h"
#include "support/TestSupport.h"

TEST(StoredPaths, RelativeAndAbsoluteAgainstTheDocument)
{
    struct Case
    {
        const char* path;
        const char* reference;
        const char* relative;
    };
    // The reference is the document file, not its folder, so its last part is dropped before the
    // comparison: from /shows/fall the path /shows/spring/a.mp3 becomes "../spring/a.mp3". "NONE"
    // and the empty path pass through unchanged, and without a reference the path stays absolute.
    for (const Case& c : {Case{"/shows/fall/music/a.mp3", "/shows/fall/show.drl", "music/a.mp3"},
                          Case{"/shows/spring/a.mp3", "/shows/fall/show.drl", "../spring/a.mp3"},
                          Case{"/shows/fall/x/../a.mp3", "/shows/fall/./show.drl", "a.mp3"},
                          Case{"NONE", "/shows/fall/show.drl", "NONE"}, Case{"/a/b.mp3", "", "/a/b.mp3"},
                          Case{"", "/shows/fall/show.drl", ""}})
    {
        EXPECT_EQ(MakePathRelative(c.path, c.reference), c.relative) << c.path;
        // The way back is compared with the resolved relative form and not with the path given,
        // because a path such as "/shows/fall/x/../a.mp3" returns without its "x/..".
        const wxString back = MakePathAbsolute(MakePathRelative(c.path, c.reference), c.reference);
        if (wxString(c.path) != "NONE" && *c.reference && *c.path)
            EXPECT_EQ(back, MakePathAbsolute(c.relative, c.reference)) << c.path;
    }
    EXPECT_EQ(MakePathAbsolute("../spring/a.mp3", "/shows/fall/show.drl"), "/shows/spring/a.mp3");
    EXPECT_EQ(MakePathAbsolute("/abs/a.mp3", "/shows/fall/show.drl"), "/abs/a.mp3");
    EXPECT_EQ(MakePathAbsolute("a.mp3", ""), "a.mp3");
    EXPECT_EQ(MakePathAbsolute("NONE", "/shows/fall/show.drl"), "NONE");

    // Whatever the working directory, a relative reference resolves the same way.
    const wxString cwd = wxGetCwd();
    const wxString relative = MakePathRelative("/tmp/x/a.mp3", "/tmp/y/show.drl");
    // The working directory belongs to the whole process, so it is put back afterwards for the
    // tests that follow.
    wxSetWorkingDirectory("/");
    EXPECT_EQ(MakePathAbsolute(relative, "/tmp/y/show.drl"), "/tmp/x/a.mp3");
    wxSetWorkingDirectory(cwd);

    // An empty path counts as relative.
    EXPECT_TRUE(IsRelativePath(""));
    EXPECT_TRUE(IsRelativePath("a/b"));
    EXPECT_FALSE(IsRelativePath("/a/b"));
}

// Stored paths are taken literally: nothing is expanded, and a Windows path is absolute, never
// joined onto the document's folder.
TEST(StoredPaths, NothingIsExpandedAndWindowsPathsStayAbsolute)
{
    const wxString reference = "/shows/fall/show.drl";
    for (const char* path : {"NONE", "", "$HOME/x", "~/x", "C:\\x\\y.wav", "C:/x/y.wav", "\\\\server\\share\\y.wav"})
    {
        EXPECT_EQ(MakePathRelative(path, reference), path) << path;
        // "$HOME/x" and "~/x" are ordinary relative names here, so making them absolute does
        // change them. Their results are checked after the loop.
        if (*path != '$' && *path != '~')
            EXPECT_EQ(MakePathAbsolute(path, reference), path) << path;
    }
    EXPECT_EQ(MakePathAbsolute("$HOME/x", reference), "/shows/fall/$HOME/x");
    EXPECT_EQ(MakePathAbsolute("~/x", reference), "/shows/fall/~/x");
    EXPECT_EQ(MakePathRelative("/shows/spring/a.mp3", reference), "../spring/a.mp3");
    // A drive letter is enough to make a path absolute, even without a separator after it, and so
    // is a single leading backslash. In the list below "1:y.wav" stays relative because a digit is
    // not a drive.
    for (const char* path : {"C:\\x\\y.wav", "c:y.wav", "\\\\server\\share\\y.wav", "\\x\\y.wav", "/x/y.wav"})
        EXPECT_FALSE(IsRelativePath(path)) << path;
    for (const char* path : {"y.wav", "music\\y.wav", "$HOME/x", "~/x", "1:y.wav"})
        EXPECT_TRUE(IsRelativePath(path)) << path;
}

TEST(StoredPaths, FileNamesOfStoredPaths)
{
    struct Case
    {
        const char* stored;
        const char* name;
    };
    // "." and ".." name folders, so they give an empty name, also behind a drive prefix as in
    // "C:..". The prefix is removed after the folders are split off too, which turns "a\C:b.png"
    // into "b.png".
    for (const Case& c : {Case{"C:\\Users\\me\\Star.png", "Star.png"}, Case{"D:song.wav", "song.wav"},
                          Case{"../../secret/Star", "Star"}, Case{"a\\C:b.png", "b.png"}, Case{"plain", "plain"},
                          Case{"..", ""}, Case{"x/.", ""}, Case{"C:..", ""}, Case{"", ""}, Case{"dir/", ""}})
        EXPECT_EQ(zeq::misc::FileNameFromStoredPath(c.stored), c.name) << c.stored;
}

// Staying under a folder means after normalising and resolving links: a link inside the folder
// that points elsewhere leads out of it.
TEST(StoredPaths, StaysUnderResolvesLinks)
{
    zeq::test::ScopedUserFolders folders;
    zeq::test::TempFolder base;
    ASSERT_TRUE(wxFileName::Mkdir(base.File("doc"), 0777, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(base.File("elsewhere"), 0777, wxPATH_MKDIR_FULL));
    // An assertion rather than an expectation, because the checks of the link below mean nothing
    // if it could not be made.
    ASSERT_EQ(symlink(base.File("elsewhere").fn_str(), base.File("doc/link").fn_str()), 0);
    const wxString doc = base.File("doc");
    EXPECT_TRUE(zeq::misc::StaysUnder(doc + "/a.mp3", doc));
    // Neither a trailing separator on the folder nor a step into a subfolder that does not exist
    // changes the answer, as long as the normalised path ends up inside. The folder also counts as
    // being under itself.
    EXPECT_TRUE(zeq::misc::StaysUnder(doc + "/sub/../a.mp3", doc + "/"));
    EXPECT_TRUE(zeq::misc::StaysUnder(doc, doc));
    EXPECT_FALSE(zeq::misc::StaysUnder(doc + "/../a.mp3", doc));
    EXPECT_FALSE(zeq::misc::StaysUnder(doc + "/link/a.mp3", doc));
    // This names a file in a neighbouring folder called "docx". Comparing only the beginning of
    // the text would wrongly accept it.
    EXPECT_FALSE(zeq::misc::StaysUnder(doc + "x/a.mp3", doc));
    // No path counts as being under an empty folder name.
    EXPECT_FALSE(zeq::misc::StaysUnder(doc + "/a.mp3", ""));

    // A document's path through the link is outside its folder: only the name is kept.
    const wxString reference = doc + "/show.drl";
    EXPECT_EQ(zeq::misc::ResolveStoredPath("music/a.mp3", reference, wxString(), false), doc + "/music/a.mp3");
    EXPECT_EQ(zeq::misc::ResolveStoredPath("link/a.mp3", reference, wxString(), false), doc + "/a.mp3");
    EXPECT_EQ(zeq::misc::ResolveStoredPath("C:\\music\\a.mp3", reference, wxString(), false), doc + "/a.mp3");
    // Without a document the folder given as the third argument takes its place, and the file name
    // from the server path is joined to that.
    EXPECT_EQ(zeq::misc::ResolveStoredPath("\\\\server\\music\\a.mp3", "", doc, false), doc + "/a.mp3");
}
