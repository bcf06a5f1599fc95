#include <gtest/gtest.h>
#include <wx/filefn.h>

#include "foundation/StoredPaths.h"

TEST(StoredPaths, RelativeAndAbsoluteAgainstTheDocument)
{
    struct Case
    {
        const char* path;
        const char* reference;
        const char* relative;
    };
    for (const Case& c : {Case{"/shows/fall/music/a.mp3", "/shows/fall/show.drl", "music/a.mp3"},
                          Case{"/shows/spring/a.mp3", "/shows/fall/show.drl", "../spring/a.mp3"},
                          Case{"/shows/fall/x/../a.mp3", "/shows/fall/./show.drl", "a.mp3"},
                          Case{"NONE", "/shows/fall/show.drl", "NONE"}, Case{"/a/b.mp3", "", "/a/b.mp3"},
                          Case{"", "/shows/fall/show.drl", ""}})
    {
        EXPECT_EQ(MakePathRelative(c.path, c.reference), c.relative) << c.path;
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
    wxSetWorkingDirectory("/");
    EXPECT_EQ(MakePathAbsolute(relative, "/tmp/y/show.drl"), "/tmp/x/a.mp3");
    wxSetWorkingDirectory(cwd);

    EXPECT_TRUE(IsRelativePath(""));
    EXPECT_TRUE(IsRelativePath("a/b"));
    EXPECT_FALSE(IsRelativePath("/a/b"));
}
