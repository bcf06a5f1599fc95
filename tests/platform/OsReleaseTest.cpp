// The system's name and release read from the kernel are the text and numbers the toolkit gets by
// running the "uname" command, which the log's banner and the update request used before.
#include <gtest/gtest.h>
#include <wx/utils.h>

#include "platform/OsRelease.h"

TEST(OsRelease, DescriptionAndVersionMatchTheUnameCommand)
{
    const wxString description = zeq::platform::OsDescription();
    EXPECT_FALSE(description.empty());
    EXPECT_EQ(description, wxGetOsDescription());

    int major = 0;
    int minor = 0;
    zeq::platform::OsVersion(major, minor);
    int toolkitMajor = 0;
    int toolkitMinor = 0;
    wxGetOsVersion(&toolkitMajor, &toolkitMinor);
    EXPECT_EQ(major, toolkitMajor);
    EXPECT_EQ(minor, toolkitMinor);
    EXPECT_GE(major, 1);
}
