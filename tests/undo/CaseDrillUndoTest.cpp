#include "platform/Archive.h"

#include <fstream>

#include <gtest/gtest.h>

#include "document/DocumentTestSupport.h"
#include "drill/SetCommands.h"
#include "support/BuildPaths.h"
#include "undo/UndoSingleton.h"

namespace case_drill_undo
{
class CaseDrill : public ::testing::Test, public document_test::DocumentFixture
{
protected:
    void Open(const char* name)
    {
        ASSERT_TRUE(document.Load(wxString(TREMOLAN_TEST_DIR) + "/undo/drills/" + name, false));
        UndoSingleton::Instance()->ClearAll();
    }
    std::string Saved() { return document_test::SavedArchive(document); }
};

TEST_F(CaseDrill, Explore)
{
    Open("guard.drl");
    const std::string before = Saved();
    ASSERT_TRUE(SetCommands::PrependSet());
    UndoSingleton::Instance()->Undo();
    const std::string after = Saved();
    std::ofstream("/tmp/guard-before.txt") << before;
    std::ofstream("/tmp/guard-after.txt") << after;
    EXPECT_TRUE(document_test::SameDrill(before, after));
}
} // namespace case_drill_undo
