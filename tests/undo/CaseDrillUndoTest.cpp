// Undo and redo of set-structure steps on drills built by hand through the program's windows and
// saved by it: the guard's facing events (a list of group names a tally of count events left on
// each guard member), a subset deleted from inside it, and edits made between a step and its undo.
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include "document/DocumentTestSupport.h"
#include "drill/DrillSet.h"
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
    void TearDown() override { UndoSingleton::Instance()->ClearAll(); }
    std::string Saved() { return document_test::SavedArchive(document); }
    DrillSetListSingleton* dls = DrillSetListSingleton::Instance();
};

// Prepend and Delete at set 1 and their undo give back every group name the guard members had
// (Delete at set 3 did before).
TEST_F(CaseDrill, SetOneStepsUndoToTheGuardAsSaved)
{
    Open("guard.drl");
    struct Step
    {
        const char* what;
        int set;
        bool (*run)();
    };
    for (const Step& step : {Step {"Prepend", 4, &SetCommands::PrependSet}, Step {"Delete at set 1", 1, &SetCommands::DeleteSet},
                             Step {"Delete at set 3", 3, &SetCommands::DeleteSet}})
    {
        SCOPED_TRACE(step.what);
        const std::string saved = Saved();
        dls->SetCurrentSetAndCount(step.set, 0);
        ASSERT_TRUE(step.run());
        const std::string stepped = Saved();
        UndoSingleton::Instance()->Undo();
        EXPECT_TRUE(document_test::SameDrill(saved, Saved()));
        UndoSingleton::Instance()->Redo();
        EXPECT_TRUE(document_test::SameDrill(stepped, Saved()));
        UndoSingleton::Instance()->Undo();
        EXPECT_TRUE(document_test::SameDrill(saved, Saved()));
        UndoSingleton::Instance()->ClearAll();
    }
}

// Delete at any count of subset 3A (counts 4 to 7 of set 3) takes the subset away; undo makes it
// again from its first count, and the drill is the one saved.
TEST_F(CaseDrill, ASubsetDeletedFromAnyOfItsCountsComesBackWhereItStarted)
{
    Open("hand.drl");
    ASSERT_EQ(dls->GetDrillSetAt(3)->GetNumberOfSubsets(), 2);
    const std::string saved = Saved();
    for (int count = 4; count < 8; ++count)
    {
        SCOPED_TRACE(count);
        dls->SetCurrentSetAndCount(3, count);
        int subset = 0;
        dls->GetCurrentSet(&subset);
        ASSERT_EQ(subset, 1);
        ASSERT_TRUE(SetCommands::DeleteSet());
        ASSERT_EQ(dls->GetDrillSetAt(3)->GetNumberOfSubsets(), 1);
        const std::string deleted = Saved();
        UndoSingleton::Instance()->Undo();
        EXPECT_EQ(dls->GetSetCountForSubset(3, 1, 0), 4);
        EXPECT_EQ(dls->GetCountsForSet(3), 8);
        EXPECT_TRUE(document_test::SameDrill(saved, Saved()));
        UndoSingleton::Instance()->Redo();
        EXPECT_TRUE(document_test::SameDrill(deleted, Saved()));
        UndoSingleton::Instance()->Undo();
        EXPECT_TRUE(document_test::SameDrill(saved, Saved()));
        UndoSingleton::Instance()->ClearAll();
    }
}
} // namespace case_drill_undo
