// Damaged-input runs over the archive readers that make fonts as they read (the drill set's text
// boxes, the roster's label font): these need a display today, so they run with the display and in
// the test process, since a child process must not share the parent's display connection.
#include "platform/Archive.h"

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerTestSupport.h"
#include "ensemble/PerformerListSingleton.h"
#include "support/ArchiveSamples.h"
#include "support/MutationRuns.h"
#include "support/TestSupport.h"

namespace archive_mutation_gui_test
{
using namespace zeq::test;

class ArchiveMutationWithDisplay : public ::testing::Test
{
protected:
    void SetUp() override { ResetSetList({8, 12, 8}); }
    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::Instance()->ClearSetList();
    }
    LogCapture log; // the readers' messages stay out of the test output
};

TEST_F(ArchiveMutationWithDisplay, DrillSetAndSubsetRecord)
{
    DrillSet set;
    FillDrillSet(set);
    const DrillSet* pointer = &set;
    RunTextMutations(
        WritePointer(pointer),
        [](const std::string& text) {
            if (const auto read = ReadPointer<DrillSet>(text))
                UseDrillSet(*read);
        },
        2000, 404, "DrillSet", Isolation::kInProcess);
}

TEST_F(ArchiveMutationWithDisplay, RosterRecord)
{
    BuildRoster();
    const PerformerListSingleton& roster = *PerformerListSingleton::Instance();
    RunTextMutations(
        WriteObject(roster),
        [](const std::string& variant) {
            std::istringstream in(variant);
            auto ar = zeq::archive::OpenForReading(in);
            PerformerListSingleton::Instance()->ResetAndLoad(*ar);
            for (const auto& performer : PerformerListSingleton::GetPerformers())
                UsePerformer(*performer);
        },
        1200, 707, "roster", Isolation::kInProcess);
}
} // namespace archive_mutation_gui_test
