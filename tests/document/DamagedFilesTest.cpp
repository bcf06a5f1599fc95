// Damaged drill files opened as the Open command opens them: the fixtures beside this test (each
// named for what is wrong with it) end in the error box naming the file and a new drill.
#include "DocumentTestSupport.h"

#include <string>

#include <gtest/gtest.h>
#include <wx/filename.h>

namespace damagedfiles_test
{
using document_test::DocumentFixture;

class DamagedFixtures : public ::testing::Test, public DocumentFixture
{
protected:
    zeq::test::LogCapture log; // the readers' messages stay out of the test output
};

TEST_F(DamagedFixtures, EachEndsInTheErrorBoxNamingTheFileAndANewDrill)
{
    struct Case
    {
        const char* fixture;
        const char* reason;
    };
    const Case cases[] = {
        // A plain file and a zip entry stored as a link to a folder after it: the archive is
        // refused whole, the link never read or followed.
        {"entry-linked-to-a-folder.drlx", "Refusing archive entry 'Music': the entry is a link"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        BuildRichDrill();
        const wxString path = folder.File(c.fixture);
        zeq::test::WriteFileBytes(path, zeq::test::ReadFileBytes(zeq::test::FixturePath(std::string("document/damaged/") + c.fixture)));
        const int before = ErrorBoxes();
        document.OpenFile(path);
        ASSERT_EQ(ErrorBoxes(), before + 1);
        const wxString message = prompts.Messages().back().message;
        EXPECT_TRUE(message.Contains(path)) << message;
        EXPECT_TRUE(message.Contains(c.reason)) << message;
        EXPECT_TRUE(IsNewDrill());
        EXPECT_FALSE(document.HasFile());
        EXPECT_EQ(prompts.OpenProgressWindows(), 0);
    }
}
} // namespace damagedfiles_test
