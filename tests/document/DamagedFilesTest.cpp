// Damaged drill files opened as the Open command opens them: the fixtures beside this test (each
// named for what is wrong with it) end in the error box naming the file, over a new drill.
#include "DocumentTestSupport.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/filename.h>

#include "document/DrlxReader.h"
#include "drill/Performer.h"
#include "drill/PerformerTestSupport.h"
#include "support/ArchiveSamples.h"

namespace damagedfiles_test
{
using document_test::DocumentFixture;

class DamagedFixtures : public ::testing::Test, public DocumentFixture
{
protected:
    zeq::test::LogCapture log; // the readers' messages stay out of the test output
};

// Each fixture is opened over a drill that has a file of its own. The error box stands over the
// new drill, not over what the read left of the damaged one (no set at all, for one): titled as a
// new drill, with no file (neither the damaged one nor the drill's before) and nothing unsaved. The
// grid names, the user's settings that a drill read whole brings along, are as they were, and a
// Save then asks for a file and writes nowhere.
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
        // Set data that is no list: the read has reset the drill and read no set when the
        // performers' paths are refused.
        {"set-data-damaged-performer-path-at-1e38.drlx", "The path of performer 2 in set 2 lies at (5e+36, "},
    };
    struct Behind
    {
        bool newDrill = false;
        wxString title;
        bool hasFile = true;
        wxString drillPath;
        bool unsaved = true;
    };
    const std::string ownGridName = "Our own front sideline";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        BuildRichDrill();
        wxString& gridName = GlobalSettings::Instance()->gridNames[GlobalSettings::kSidelineFront];
        gridName = wxString::FromUTF8(ownGridName);
        const wxString own = folder.File("own.drlx");
        ASSERT_TRUE(DrlxWriter(document).Save(own));
        gridName = "Changed since";
        document.OpenFile(own);
        ASSERT_EQ(document.GetDrillPath(), own);
        ASSERT_EQ(gridName.utf8_string(), ownGridName) << "the drill read brings its grid names";
        const std::string ownBytes = zeq::test::ReadFileBytes(own);
        const wxString path = folder.File(c.fixture);
        const std::string damagedBytes =
            zeq::test::ReadFileBytes(zeq::test::FixturePath(std::string("document/damaged/") + c.fixture));
        zeq::test::WriteFileBytes(path, damagedBytes);

        std::optional<Behind> behind;
        prompts.OnMessage(
            [&](const ScriptedPromptService::Message& message)
            {
                if (message.caption != "Tremolan Error")
                    return;
                behind = Behind{IsNewDrill(), document.GetTitle(), document.HasFile(),
                                document.GetDrillPath(), document.HasUnsavedChanges()};
            });
        const int before = ErrorBoxes();
        document.OpenFile(path);
        prompts.OnMessage(nullptr);
        EXPECT_EQ(prompts.OpenProgressWindows(), 0);
        ASSERT_EQ(ErrorBoxes(), before + 1);
        const wxString message = prompts.Messages().back().message;
        EXPECT_TRUE(message.Contains(path)) << message;
        EXPECT_TRUE(message.Contains(c.reason)) << message;
        ASSERT_TRUE(behind.has_value());
        EXPECT_TRUE(behind->newDrill) << "the box stands over what the read left";
        EXPECT_EQ(behind->title.utf8_string(), "Tremolan ~ New Drill");
        EXPECT_FALSE(behind->hasFile);
        EXPECT_EQ(behind->drillPath.utf8_string(), "");
        EXPECT_FALSE(behind->unsaved);

        EXPECT_TRUE(IsNewDrill());
        EXPECT_FALSE(document.HasFile());
        EXPECT_EQ(document.GetDrillPath().utf8_string(), "");
        EXPECT_EQ(document.GetTitle().utf8_string(), "Tremolan ~ New Drill");
        EXPECT_EQ(gridName.utf8_string(), ownGridName);
        const size_t choosers = prompts.FileRequests().size();
        document.SaveCommand();
        ASSERT_EQ(prompts.FileRequests().size(), choosers + 1);
        EXPECT_EQ(prompts.FileRequests().back().title, "Save Drill As");
        EXPECT_EQ(zeq::test::ReadFileBytes(own), ownBytes);
        EXPECT_EQ(zeq::test::ReadFileBytes(path), damagedBytes);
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

// A performer's record whose prop faces name pictures by damaged paths (format directives, control
// characters, bytes that are not UTF-8, separators only, a 2,000-letter Windows path, a folder): the
// record reads, and each missing picture is asked about with its name shown as the text it is.
TEST(DamagedPaths, EachMissingPictureIsAskedAboutByItsNameAsText)
{
    zeq::test::ScopedUserFolders folders;
    zeq::test::LogCapture log;
    ScriptedPromptService prompts;
    zeq::test::ResetSetList({8, 12, 8});
    auto performer = std::make_shared<Performer>();
    zeq::test::ReadObject(
        zeq::test::ReadFileBytes(zeq::test::FixturePath("document/damaged/performer-prop-faces-at-damaged-paths.txt")),
        *performer);
    ASSERT_TRUE(performer->IsProp());
    std::vector<wxString> asked;
    for (const auto& message : prompts.Messages())
        if (message.message.Contains("cannot be found"))
            asked.push_back(message.message);
    ASSERT_EQ(asked.size(), 6u);
    const wxString names[] = {
        "\"%s%n%s%n%x%p.png\"",
        wxString::FromUTF8("\"\x01\x02\x7f bell\x1b[31m.png\""),
        wxString::FromUTF8("\"\xc3\xbf\xc3\xbe\xc3\x80\xc2\xaf\xe2\x82\xac\xc2\x81\xc2\x8d\xc2\x90.png\""),
        "\"\"",
        "\"" + wxString('x', 2000) + ".png\"",
        "\"\"",
    };
    for (size_t i = 0; i < asked.size(); ++i)
        EXPECT_TRUE(asked[i].Contains(wxString("The file ") + names[i] + " cannot be found")) << i << ": " << asked[i];
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::Instance()->ClearSetList();
}
} // namespace damagedfiles_test
