// Damaged drill files opened as the Open command opens them: the fixtures beside this test (each
// named for what is wrong with it) end in the error box naming the file and a new drill.
#include "DocumentTestSupport.h"

#include <string>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "document/DrlxReader.h"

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
        // What the error box says is wrong.
        const char* reason;
    };
    const Case cases[] = {
        // A plain file and a zip entry stored as a link to a folder after it: the archive is
        // refused whole, the link never read or followed.
        {"entry-linked-to-a-folder.drlx", "Refusing archive entry 'Music': the entry is a link"},
        // Forms whose dots are 1e38 paces apart: the circle's dots stop at its ring (they were
        // looked up before its first vertex), and the dots the others place are refused.
        {"circle-form-dot-spacing-1e38.drlx", "far outside any field"},
        // Values the formats hold but no drill uses: refused once read, saying what and where.
        {"performer-path-at-1e38.drlx", "The path of performer 2 in set 2 lies at (5e+36, "},
        {"performer-path-at-1e38.drl", "far outside any field"},
        {"sets-of-two-billion-counts.drlx", "The drill's sets hold more than 100000 counts"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        BuildRichDrill();
        const wxString path = folder.File(c.fixture);
        zeq::test::WriteFileBytes(path, zeq::test::ReadFileBytes(zeq::test::FixturePath(std::string("document/damaged/") + c.fixture)));
        const int before = ErrorBoxes();
        document.OpenFile(path);
        EXPECT_EQ(prompts.OpenProgressWindows(), 0);
        ASSERT_EQ(ErrorBoxes(), before + 1);
        const wxString message = prompts.Messages().back().message;
        EXPECT_TRUE(message.Contains(path)) << message;
        EXPECT_TRUE(message.Contains(c.reason)) << message;
        EXPECT_TRUE(IsNewDrill());
        EXPECT_FALSE(document.HasFile());
    }
}

// The memory a .drlx load plans for is what the entry's stored bytes can hold, whatever size its
// header declares.
TEST(DrlxEntryLength, TheDeclaredSizeIsTrustedUpToWhatTheStoredBytesHold)
{
    EXPECT_EQ(DrlxReader::PlannedEntryLength(50000, 6000, true), 50000);
    EXPECT_EQ(DrlxReader::PlannedEntryLength(4294967280ll, 6000, true), 6000 * 1032);
    EXPECT_EQ(DrlxReader::PlannedEntryLength(4294967280ll, 6000, false), 6000);
    EXPECT_EQ(DrlxReader::PlannedEntryLength(-1, 6000, false), 6000);
    EXPECT_EQ(DrlxReader::PlannedEntryLength(50000, -1, true), 50000);
}
} // namespace damagedfiles_test
