// Damaged drill files opened as the Open command opens them: the fixtures beside this test (each
// named for what is wrong with it) end in the error box naming the file and a new drill, or open
// into a drill that can be drawn.
#include "DocumentTestSupport.h"

#include <string>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "platform/GlCalls.h"
#include "platform/GlRecorder.h"

namespace damagedfiles_test
{
using document_test::DocumentFixture;

class DamagedFixtures : public ::testing::Test, public DocumentFixture
{
protected:
    zeq::test::LogCapture log; // the readers' messages stay out of the test output
};

TEST_F(DamagedFixtures, EachEndsInTheErrorBoxNamingTheFileOrOpensIntoADrillThatDraws)
{
    struct Case
    {
        const char* fixture;
        // The reason the error box gives; null for a file that opens.
        const char* reason;
    };
    const Case cases[] = {
        // A plain file and a zip entry stored as a link to a folder after it: the archive is
        // refused whole, the link never read or followed.
        {"entry-linked-to-a-folder.drlx", "Refusing archive entry 'Music': the entry is a link"},
        // A circle form whose dots are 1e38 paces apart: its dots stop at the ring.
        {"circle-form-dot-spacing-1e38.drlx", nullptr},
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
        const wxString message = prompts.Messages().back().message;
        if (c.reason == nullptr)
        {
            EXPECT_EQ(prompts.Messages().back().caption, "Import Complete") << message;
            DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
            for (int set = 1; set <= sets->GetNumberOfSets(); ++set)
            {
                sets->SetCurrentSetAndCount(set, 0);
                GlRecorder gl;
                sets->DrawForms(GlCalls::kRenderMode);
                EXPECT_EQ(gl.GetNameDepth(), 0u);
            }
            continue;
        }
        ASSERT_EQ(ErrorBoxes(), before + 1);
        EXPECT_TRUE(message.Contains(path)) << message;
        EXPECT_TRUE(message.Contains(c.reason)) << message;
        EXPECT_TRUE(IsNewDrill());
        EXPECT_FALSE(document.HasFile());
    }
}
} // namespace damagedfiles_test
