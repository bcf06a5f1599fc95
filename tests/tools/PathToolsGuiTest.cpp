// The paths, follow-the-leader and cascade tools driven through the main window's commands, the
// field view's input and their panels' controls.
#include <memory>
#include <string>
#include <vector>

#include <wx/combobox.h>

#include "drill/DrillLocation.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "ensemble/PlaybackRange.h"
#include "foundation/Bezier.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolFixture.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"
#include "tools/paths/ToolCascade.h"
#include "tools/paths/ToolCascadePanel.h"
#include "tools/paths/ToolFTLPanel.h"
#include "tools/paths/ToolFollowLeader.h"
#include "tools/paths/ToolPPanel.h"
#include "tools/paths/ToolPaths.h"

namespace pathtoolsgui_test
{
using zeq::test::PumpUntil;
using zeq::test::RunPending;

// Builds a small drill of known positions and drives three tools over it: paths, follow the leader
// and cascade. Commands open the tools, input goes to the field or the panel's controls, and the
// results are read from the performers, the panel labels and the undo history. The current set,
// the selection and the timeline's playback range are shared state that the tools read, so tests
// put them in place and refresh the tool before checking the panel. BuildDrill comes first in each
// test, as it replaces the performers and empties the undo history.
class PathToolsGui : public zeq::test::ToolFixture
{
protected:
    // Sets of the given counts with every performer standing at (i, 0) in set 1 and 2 units
    // further up in each later set; the location is set 1, count 0.
    void BuildDrill(const std::vector<int>& setCounts)
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        sets->ClearSetList();
        for (int counts : setCounts)
            sets->AddNewSet(counts, -1, false, true);
        sets->SetCurrentSetAndCount(1, 0);
        PerformerListSingleton::Instance()->Reset();
        // Both lists still name the performers that Reset has just dropped, so they are emptied
        // and filled again in step.
        performers.clear();
        performerIds.clear();
        for (int i = 0; i < 4; ++i)
        {
            auto p = PerformerListSingleton::Instance()->CreatePerformer(static_cast<float>(i), 0.0f, "James");
            p->SetTag("P" + std::to_string(i));
            // Set 1 keeps the position given at creation. Later sets stand at y = 2 * (set - 1),
            // so performer 1 is at (1, 2) in set 2 and (1, 4) in set 3.
            for (int set = 2; set <= static_cast<int>(setCounts.size()); ++set)
                p->SetPositionFromVector(VECTOR3(static_cast<float>(i), 2.0f * static_cast<float>(set - 1), 0), set, 0);
            performers.push_back(p);
            performerIds.push_back(p->GetName());
        }
        // Comes last, so that building the drill leaves no steps behind and tests can expect
        // absolute counts such as 1.
        Undo().ClearAll();
    }
    static void Select(const std::vector<std::shared_ptr<Performer>>& chosen)
    {
        PerformerListSingleton::Instance()->ClearSelection();
        for (const auto& p : chosen)
            PerformerListSingleton::Instance()->AddToSelection(p->GetName(), false);
        RunPending();
    }
    // Needs a timeline on show, as the pointer is followed unchecked.
    static PlaybackRange& Range() { return PanelTimeline::GetShown()->GetPlaybackRange(); }

    std::vector<std::shared_ptr<Performer>> performers;
};

// ---- Paths ----

class PathsTool : public PathToolsGui
{
protected:
    // A pick of performer i's next path at the current location, as the field view delivers it.
    void PickNextPath(int i)
    {
        // The middle entry is the performer's index. The hits go to the performer list and not to
        // the tool, so the panel learns of the pick only through the refresh that follows.
        const int names[3] = {320, i, 0};
        PerformerListSingleton::Instance()->ProcessMouseHits(3, names);
        Harness().UpdateToolDisplay();
        RunPending();
    }
    ToolPPanel* Panel() { return PanelAs<ToolPPanel>(); }
};

// Opening the tool picks nobody, so the segment choice stays off until a performer's path is
// picked. An unsplit path then offers a single segment.
TEST_F(PathsTool, AFreshPanelShowsNoPerformerAndAPickShowsItsPath)
{
    BuildDrill({8, 8, 8});
    FrameCommand(ToolSingleton::kPathMode);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->GetControls().setText->GetLabel(), "Set: 1");
    EXPECT_EQ(Panel()->GetControls().performerText->GetLabel(), "Performer: None");
    EXPECT_FALSE(Panel()->GetControls().segmentChoice->IsEnabled());

    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 0);
    PickNextPath(1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->GetControls().performerText->GetLabel(), "Performer: P1");
    EXPECT_EQ(Panel()->GetControls().setText->GetLabel(), "Set: 2");
    EXPECT_TRUE(Panel()->GetControls().segmentChoice->IsEnabled());
    EXPECT_EQ(Panel()->GetControls().segmentChoice->GetCount(), 1u);
    // The pick records the path as it was.
    EXPECT_EQ(Undo().GetUndoCount(), 1);
}

// The paths tool stays open in path mode through File > New: it keeps no performer of the drill
// before, whose path it would show and edit.
TEST_F(PathsTool, ANewDrillLeavesThePanelWithoutThePerformerOfTheDrillBefore)
{
    BuildDrill({8, 8, 8});
    FrameCommand(ToolSingleton::kPathMode);
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 0);
    PickNextPath(1);
    ASSERT_NE(Panel(), nullptr);
    ASSERT_EQ(Panel()->GetControls().performerText->GetLabel(), "Performer: P1");

    // The pick is an edit of the drill: File > New asks whether to save it first.
    ScriptedPromptService prompts;
    // The one reply answers the question about saving, and the count of messages below makes sure
    // that nothing else was asked.
    prompts.ReplyToMessage(wxNO);
    FrameCommand(wxID_NEW);
    EXPECT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), 0);
    ASSERT_NE(Panel(), nullptr);
    // The labels alone would not prove it: the panel could show "None" and still hold the old path
    // to edit.
    EXPECT_EQ(Panel()->GetPerformer(), nullptr);
    EXPECT_EQ(Panel()->GetPath(), nullptr);
    EXPECT_EQ(Panel()->GetControls().performerText->GetLabel(), "Performer: None");
    EXPECT_EQ(Panel()->GetControls().setText->GetLabel(), "Set: 1");
    EXPECT_FALSE(Panel()->GetControls().segmentChoice->IsEnabled());
}

TEST_F(PathsTool, EachSegmentControlIsOneUndoStepAndActsOnThePerformersOwnPath)
{
    BuildDrill({8, 8, 8});
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 0);
    FrameCommand(ToolSingleton::kPathMode);
    PickNextPath(0);
    ASSERT_NE(Panel()->GetPath(), nullptr);
    // Each split adds a node: a path of one segment and two nodes ends with three segments and
    // four nodes. The path is changed directly, so the refresh after it lets the panel offer the
    // new segments.
    Panel()->GetPath()->SplitSegment(0);
    Panel()->GetPath()->SplitSegment(0);
    Harness().UpdateToolDisplay();
    ASSERT_EQ(Panel()->GetPath()->GetNodeCount(), 4);

    // A label for the failure message, the action, and the number of undo steps it has to add.
    struct Step
    {
        const char* what;
        std::function<void()> act;
        int steps;
    };
    // The order counts. Choosing segment 2, the last one, changes no path and records nothing, but
    // the later actions work on it; the curve comes before the line so that the line has something
    // to turn back.
    const Step steps[] = {
        {"segment choice", [] { ChooseSegment(2); }, 0},
        // Through the buttons themselves: id 2 is also the third section's header.
        {"curve", [this] { ClickOn(Panel()->GetControls().curveRadio->GetControl()); }, 1},
        {"line", [this] { ClickOn(Panel()->GetControls().lineRadio->GetControl()); }, 1},
        {"set to all", [] { ClickControl(ToolPPanel::kSetToAllSegments); }, 1},
        {"auto adjust", [] { ClickControl(ToolPPanel::kAutoAdjust); }, 1},
    };
    for (const Step& step : steps)
    {
        const int before = Undo().GetUndoCount();
        step.act();
        EXPECT_EQ(Undo().GetUndoCount(), before + step.steps) << step.what;
    }

    // "Delete Segment" on the last of four nodes leaves three, still ending at the next dot.
    ChooseSegment(2);
    ClickControl(ToolPPanel::kDeleteSegment);
    std::shared_ptr<Bezier> path = Panel()->GetPath();
    ASSERT_EQ(path->GetNodeCount(), 3);
    // The current segment was 2, which no longer exists with three nodes, so it moves to 1, now
    // the last.
    EXPECT_EQ(path->GetCurrentSegment(), 1);
    const VECTOR3 end = *path->GetNodePosition(2);
    EXPECT_FLOAT_EQ(end.v[0], 0.0f);
    // Performer 0 stands at (0, 4) in set 3, where the path out of set 2 has to end.
    EXPECT_FLOAT_EQ(end.v[1], 4.0f);

    // After an undo the panel edits the performer's path, not the copy the undo put aside.
    Undo().Undo();
    Harness().UpdateToolDisplay();
    RunPending();
    // Counted after the undo, as the base for the split below.
    const int nodes = Panel()->GetPath()->GetNodeCount();
    ClickControl(ToolPPanel::kSplitSegment);
    std::shared_ptr<MotionObject> motion;
    // Takes the path from the performer's own data and not from the panel. Had the split gone to a
    // path the performer no longer uses, this one would still have the old number of nodes instead
    // of, say, 5 after 4.
    performers[0]->GetSetData(2)->GetMotionControl()->FindMOForSubset(0, &motion, nullptr);
    auto* live = dynamic_cast<MOBezier*>(motion.get());
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->GetBezier()->GetNodeCount(), nodes + 1);
}

TEST_F(PathsTool, ARotationHidesTheSegmentSectionAndAPathBringsItBack)
{
    BuildDrill({8, 8, 8});
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 0);
    FrameCommand(ToolSingleton::kPathMode);
    PickNextPath(0);
    // Swapped in behind the panel's back, hence the refresh. A rotation has no segments to edit,
    // so the panel hides that section and shows no performer.
    performers[0]->SetMotionObjectForSubset(2, MotionObject::Create(MotionObject::kTypeRotate), 0);
    Harness().UpdateToolDisplay();
    RunPending();
    EXPECT_TRUE(Panel()->IsSegmentSectionHidden());
    EXPECT_FALSE(Panel()->GetSectionHeader(1)->IsShown());
    EXPECT_EQ(Panel()->GetControls().performerText->GetLabel(), "Performer: None");
    // Steps back to set 1, where the motion was not replaced, and the section has to return
    // without another refresh from the test.
    ClickControl(ToolPPanel::kPreviousSubset);
    EXPECT_EQ(Panel()->GetControls().setText->GetLabel(), "Set: 1");
    EXPECT_FALSE(Panel()->IsSegmentSectionHidden());
    EXPECT_TRUE(Panel()->GetSectionHeader(1)->IsShown());
}

TEST_F(PathsTool, SmoothPathsActsOnTheSelectionOverThePlaybackRange)
{
    BuildDrill({8, 8, 8, 8});
    // Pushes the dot of set 2 off the straight way from (0, 0) in set 1 to (0, 4) in set 3, so
    // that smoothing has something to correct.
    performers[0]->SetPositionFromVector(VECTOR3(9, 9, 0), 2, 0);
    Select({performers[0]});
    FrameCommand(ToolSingleton::kPathMode);
    // The range takes in sets 1 to 3, which leaves the dot of set 2 as the one between the ends.
    Range().SetStart(DrillLocation(1, 0, 0));
    Range().SetEnd(DrillLocation(3, 0, 0));
    ClickControl(ToolPPanel::kSmoothPaths);
    const VECTOR3 dot = performers[0]->GetPositionAtSubset(2, 0);
    // Set 2 lies 8 of 16 counts along the way from y = 0 to y = 4, so the smoothed dot is halfway,
    // at (0, 2).
    EXPECT_FLOAT_EQ(dot.v[0], 0.0f);
    EXPECT_FLOAT_EQ(dot.v[1], 2.0f);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
}

// ---- Follow the leader ----

TEST_F(PathToolsGui, FollowTheLeaderIsDrawnOnTheFieldAndAcceptedOrCancelledFromItsPanel)
{
    BuildDrill({8, 8, 8});
    Select({performers[0], performers[1]});
    // Not at set 1's first subset: nothing leads into it.
    FrameCommand(ToolFollowLeader::kToolId);
    EXPECT_NE(Harness().CurrentId(), ToolFollowLeader::kToolId);

    // Cancelling comes first because it must leave the drill and the history as they were, so the
    // second pass starts from the same state. After an accepted pass the count of steps and the
    // starting positions would differ.
    for (const bool accept : {false, true})
    {
        DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 0);
        FrameCommand(ToolFollowLeader::kToolId);
        ASSERT_EQ(Harness().CurrentId(), ToolFollowLeader::kToolId);
        auto* panel = PanelAs<ToolFTLPanel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->GetControls().finishButton->IsEnabled());
        EXPECT_TRUE(panel->GetControls().reverseButton->IsEnabled());
        // One click on the field is enough to allow finishing. The leader's dot moves at once,
        // before anything is accepted, so cancelling has a real change to take back.
        ClickField(1.0f, 6.0f);
        EXPECT_TRUE(panel->GetControls().finishButton->IsEnabled());
        const VECTOR3 leaderEnd = performers[1]->GetPositionAtSubset(2, 0);
        EXPECT_FLOAT_EQ(leaderEnd.v[1], Snapped(1.0f, 6.0f).v[1]);
        // The first click ends the drawing and turns the same button into "Accept Path"; only a
        // second click on it accepts.
        ClickOn(panel->GetControls().finishButton);
        EXPECT_EQ(panel->GetControls().finishButton->GetLabel(), "Accept Path");
        EXPECT_TRUE(panel->GetControls().segmentChoice->IsEnabled());
        // The two branches have different pointer types, so one is cast to give the conditional a
        // common type.
        ClickOn(accept ? static_cast<wxWindow*>(panel->GetControls().finishButton)
                       : Control<wxSkinWindow>(ToolFTLPanel::kCancel));
        // The tool closes by itself some time after the click, so events are pumped until another
        // tool is current. The panel pointer must not be used after this.
        ASSERT_TRUE(PumpUntil([] { return Harness().CurrentId() != ToolFollowLeader::kToolId; }));
        EXPECT_EQ(Undo().GetUndoCount(), accept ? 1 : 0);
        const VECTOR3 after = performers[1]->GetPositionAtSubset(2, 0);
        // Cancelling has to bring performer 1 back to y = 2, its place in set 2 as built.
        EXPECT_FLOAT_EQ(after.v[1], accept ? Snapped(1.0f, 6.0f).v[1] : 2.0f) << accept;
    }
}

// ---- Cascade ----

class CascadeTool : public PathToolsGui
{
protected:
    ToolCascadePanel* Panel() { return PanelAs<ToolCascadePanel>(); }
    // Asks for the panel each time, so the value is that of the panel now open. The id must belong
    // to one of its spin controls.
    int Spin(int id) { return Panel()->GetSpin(id)->GetValue(); }
};

// The move out of set 1 lasts 2 counts, so a first arrival just after its end shows as 3. Set 1 is
// also the first, which leaves the previous button off.
TEST_F(CascadeTool, ANewToolOnATwoCountMoveShowsTheFirstArrivalAfterItsEnd)
{
    BuildDrill({2, 8});
    Select({performers[0], performers[1]});
    ASSERT_TRUE(OpenTool(ToolCascade::kToolId));
    EXPECT_EQ(Spin(ToolCascade::kChangedFirstArrival), 3);
    EXPECT_FALSE(Panel()->GetControls().previousButton->IsEnabled());
    EXPECT_EQ(Panel()->GetControls().selectionText->GetLabel(), "2");
    EXPECT_EQ(Panel()->GetControls().countsText->GetLabel(), "2");
}

TEST_F(CascadeTool, TheRangeAndTheSelectionFeedTheValues)
{
    BuildDrill({16, 8});
    Select({performers[0], performers[1], performers[2]});
    ASSERT_TRUE(OpenTool(ToolCascade::kToolId));
    TypeInt(ToolCascade::kChangedDepartureGroups, 3);
    EXPECT_EQ(Spin(ToolCascade::kChangedDepartureGroups), 3);
    // Three performers in three groups leave one in each.
    EXPECT_EQ(Spin(ToolCascade::kChangedDepartureSize), 1);

    // The range's start feeds the first departure: count 4 of set 1 shows as 4, once the tool is
    // refreshed.
    Range().SetStart(DrillLocation::FromSetSubsetCount(1, 4, 0));
    Harness().UpdateToolDisplay();
    EXPECT_EQ(Spin(ToolCascade::kChangedFirstDeparture), 4);

    // Another selection: one group on each side again.
    Select({performers[0], performers[1]});
    Harness().UpdateToolDisplay();
    EXPECT_EQ(Spin(ToolCascade::kChangedDepartureGroups), 1);
    EXPECT_EQ(Spin(ToolCascade::kChangedDepartureSize), 2);
    EXPECT_EQ(Spin(ToolCascade::kChangedArrivalGroups), 1);

    EXPECT_FALSE(Panel()->GetControls().clearButton->IsEnabled());
    ClickOn(Panel()->GetControls().createButton);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    // The first departure is at count 4, so the performer holds for the 3 counts before it. That
    // hold is what the clear button removes, which is why it was off until now.
    EXPECT_EQ(performers[0]->GetStartSubholdCounts(1, 0), 3);
    EXPECT_TRUE(Panel()->GetControls().clearButton->IsEnabled());
    ClickOn(Panel()->GetControls().clearButton);
    EXPECT_EQ(Undo().GetUndoCount(), 2);
    EXPECT_FALSE(performers[0]->SubsetHasSubhold(1, 0));

    // Once the tool is closed, the playback range must follow the sets and allow reversed ranges,
    // whatever was done to it while the tool was open.
    Harness().Close();
    RunPending();
    EXPECT_TRUE(Range().GetFollowSets());
    EXPECT_TRUE(Range().GetAllowReversed());
}

// Set 2 is the last, so no move leads out of it: the panel shows dashes, and everything that would
// edit or create a cascade is off.
TEST_F(CascadeTool, AtTheLastSubsetTheMoveAndItsCommandsAreOff)
{
    BuildDrill({8, 8});
    Select({performers[0]});
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 0);
    ASSERT_TRUE(OpenTool(ToolCascade::kToolId));
    EXPECT_EQ(Panel()->GetControls().endingSetText->GetLabel(), "-");
    EXPECT_EQ(Panel()->GetControls().countsText->GetLabel(), "-");
    EXPECT_FALSE(Panel()->GetControls().nextButton->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().createButton->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().clearButton->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().departureCheck->GetControl()->IsEnabled());
    EXPECT_FALSE(Panel()->GetSpin(ToolCascade::kChangedFirstDeparture)->IsEnabled());
    // The way back still works. In set 1 there is a move again, so creating is possible, while the
    // previous button goes off because no set comes before.
    ClickOn(Panel()->GetControls().previousButton);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetCurrentSet(), 1);
    EXPECT_TRUE(Panel()->GetControls().createButton->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().previousButton->IsEnabled());
}
} // namespace pathtoolsgui_test
