// The performance detail tool driven through the main window: its panel's controls, the rotate
// handle's drag and what opening and closing the tool do to the member range and the selection.
#include <wx/filefn.h>
#include <wx/listbox.h>

#include "app/Tremolan.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "drill/PerformerSetData.h"
#include "drill/SetCommands.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEAnimation.h"
#include "ensemble/CEEquipmentChange.h"
#include "ensemble/CEEquipmentTexture.h"
#include "ensemble/CEInstrumentPose.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "ensemble/TimelineModel.h"
#include "foundation/MiscFiles.h"
#include "foundation/WindowServices.h"
#include "models/DrumSet.h"
#include "models/DrumSetSingleton.h"
#include "models/FlagSingleton.h"
#include "models/ModelAnimation.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "tools/ToolFixture.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"
#include "tools/performers/ToolPDPanel.h"
#include "tools/performers/ToolPerformanceDetail.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace performancedetail_test
{
// Drives the performance detail panel with clicks, typed values and simulated picks, then checks
// the count events and motion settings it leaves on the performers. A test usually selects
// performers, opens the tool with Open, works a control and reads the result through EventAt or
// EventAs. The order matters: the panel fills its lists from the first selected performer, and
// opening it collapses the member range, so models are set before and ranges widened after. Undo
// counts tell the changes that are recorded as steps from those that are not.
class PerformanceDetailTool : public zeq::test::ToolFixture
{
protected:
    void TearDown() override
    {
        // One test switches this setting on, and the configuration is shared, so it is put back
        // for whichever test runs next.
        Tremolan::SetConfigValue(ToolPDPanel::kCascadeKey, "false");
        ToolFixture::TearDown();
        // Tests copy drum and flag files into the user folders. Dropping both singletons makes the
        // next user load its profiles anew.
        DrumSetSingleton::DestroyInstance();
        FlagSingleton::DestroyInstance();
    }

    // The index is the 0-based place in the fixture's roster. The performer is looked up by id on
    // each call, so no pointer is kept between steps.
    std::shared_ptr<Performer> PerformerAt(int i)
    {
        return PerformerListSingleton::Instance()->GetPerformerByName(performerIds[static_cast<size_t>(i)]);
    }
    // Selects the first n performers of the roster, in order; the models given replace theirs.
    void Select(int n, const std::vector<wxString>& models = {})
    {
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->ClearSelection();
        for (int i = 0; i < n; ++i)
        {
            // The model list may be shorter than n; performers past its end keep the model they
            // have.
            if (static_cast<size_t>(i) < models.size())
                PerformerAt(i)->SetModelName(models[static_cast<size_t>(i)]);
            roster->AddToSelection(performerIds[static_cast<size_t>(i)], false);
        }
    }
    ToolPDPanel* Open()
    {
        FrameCommand(ToolPerformanceDetail::kToolId);
        // EXPECT and not ASSERT, because a fatal check needs a function that returns nothing.
        // Tests that depend on the panel assert the pointer themselves.
        EXPECT_EQ(Harness().CurrentId(), ToolPerformanceDetail::kToolId);
        return PanelAs<ToolPDPanel>();
    }
    // A reference to the live range the tool works on, so setting it from a test acts like a
    // change made by the user.
    static PlaybackRange& Range() { return DrillSetListSingleton::Instance()->GetTimelineModel().GetPlaybackRange(); }

    // Gives null when there is no count object to read or when it holds no event of that type.
    // Tests use the null to show that a performer was left alone. Performers count from 0, sets
    // from 1.
    const CountEvent* EventAt(int performer, int set, int count, int type)
    {
        const CountObject* object =
            PerformerAt(performer)->GetSetData(set)->GetMotionControl()->GetCountControl().GetCountObject(count);
        return object != nullptr ? object->GetEvent(type) : nullptr;
    }
    // A missing event and an event of another class both give null, so one ASSERT_NE covers the
    // two.
    template <class Event> const Event* EventAs(int performer, int set, int count, int type)
    {
        return dynamic_cast<const Event*>(EventAt(performer, set, count, type));
    }
    static void DoubleClick(wxListBox* list, int index)
    {
        ASSERT_NE(list, nullptr);
        // SetSelection changes the list without sending an event, so the double click is built by
        // hand and given to the list's own handler. The pending work is run before returning,
        // which lets callers check the result straight away.
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX_DCLICK, list->GetId());
        event.SetEventObject(list);
        event.SetInt(index);
        list->GetEventHandler()->ProcessEvent(event);
        zeq::test::RunPending();
    }
    // Takes the common base of list boxes and choices, so one helper reads both kinds.
    static std::vector<wxString> Items(const wxItemContainerImmutable* box)
    {
        std::vector<wxString> items;
        for (unsigned i = 0; i < box->GetCount(); ++i)
            items.push_back(box->GetString(i));
        return items;
    }
    // Copies a content file into a user folder.
    static void CopyContent(const wxString& from, const wxString& folder, const wxString& name)
    {
        // Creates the missing parent folders as well.
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The folder and the name are joined as they are, so the folder has to end with a
        // separator. A failed copy ends only this helper and marks the test as failed; the caller
        // goes on.
        ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(zeq::test::ContentFolder::Path()) + "/" + from, folder + name));
    }
};

TEST_F(PerformanceDetailTool, OpeningCollapsesTheRangeAndClosingGivesItBack)
{
    Select(2);
    AddSet();
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 3);
    // A range across two sets with follow-sets on differs from what the open tool uses, so both
    // the collapse and the return of the flag can be seen.
    Range().SetStart(DrillLocation(1, 0, 0));
    Range().SetEnd(DrillLocation(2, 4, 0));
    Range().SetFollowSets(true);
    ToolPDPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Both ends land on the current location, set 1 count 3, and not on an end of the old range.
    EXPECT_EQ(Range().GetStart(), DrillLocation(1, 3, 0));
    EXPECT_EQ(Range().GetEnd(), DrillLocation(1, 3, 0));
    EXPECT_FALSE(Range().GetFollowSets());
    EXPECT_FALSE(Range().GetAllowReversed());
    EXPECT_FALSE(PerformerListSingleton::Instance()->GetShowSelectionWidgets());

    // Moving the current count collapses a widened range onto the new count.
    Range().SetEnd(DrillLocation(2, 2, 0));
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 5);
    // The count was moved directly on the set list, so the tool learns of it through this refresh.
    Harness().UpdateToolDisplay();
    EXPECT_EQ(Range().GetStart(), DrillLocation(1, 5, 0));
    EXPECT_EQ(Range().GetEnd(), DrillLocation(1, 5, 0));

    Harness().Close();
    EXPECT_TRUE(Range().GetFollowSets());
    EXPECT_TRUE(Range().GetAllowReversed());
    EXPECT_TRUE(PerformerListSingleton::Instance()->GetShowSelectionWidgets());
}

TEST_F(PerformanceDetailTool, BothArrowGridsGiveTheTableAngles)
{
    Select(3);
    ToolPDPanel* panel = Open();
    // Indexed by an arrow's distance from the first id of its grid. Both grids use the same table:
    // the fourth arrow, place 3, gives 270 in either.
    const int angles[8] = {225, 180, 135, 270, 90, 315, 0, 45};
    for (int place = 0; place < 8; ++place)
    {
        for (int first : {ToolPDPanel::kFirstUpperArrow, ToolPDPanel::kFirstLowerArrow})
        {
            const int id = first + place;
            SCOPED_TRACE(id);
            // Steps pile up over the 16 clicks, so each click is compared with the count just
            // before it.
            const int steps = Undo().GetUndoCount();
            ClickOn(panel->GetArrow(id));
            EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
            for (int i = 0; i < 3; ++i)
            {
                if (first == ToolPDPanel::kFirstUpperArrow)
                {
                    const auto* upper = EventAs<CEAngleUpperBody>(i, 1, 0, CountEvent::kAngleUpperBody);
                    ASSERT_NE(upper, nullptr);
                    EXPECT_FLOAT_EQ(upper->GetAngle(), static_cast<float>(angles[place]));
                }
                else
                {
                    const auto* lower = EventAs<CEAngleLowerBody>(i, 1, 0, CountEvent::kAngleLowerBody);
                    ASSERT_NE(lower, nullptr);
                    EXPECT_FLOAT_EQ(lower->GetAngle(), static_cast<float>(angles[place]));
                }
            }
        }
        // Checked after both grids have been clicked at this place, since only then do the upper
        // and lower values agree.
        EXPECT_EQ(panel->GetControls().upperRotation->GetValue(), angles[place]);
        EXPECT_EQ(panel->GetControls().lowerRotation->GetValue(), angles[place]);
        // The handle in the view has to follow the buttons too, not just the spins.
        EXPECT_DOUBLE_EQ(ToolAs<ToolPerformanceDetail>()->GetRotateWidget().GetAngle(), angles[place]);
    }
}

TEST_F(PerformanceDetailTool, AFacingTypeWritesTheSpinsAngleWithIt)
{
    Select(3);
    ToolPDPanel* panel = Open();
    // An angle other than 0 is needed: if the facing type were written with a default angle, the
    // 120 expected below would be lost.
    TypeInt(ToolPDPanel::kUpperRotation, 120);
    ASSERT_EQ(Undo().GetUndoCount(), 1);

    // The type already shown sends nothing; another one writes the spin's angle with it.
    ClickOn(panel->GetRadio(ToolPDPanel::kDirectional)->GetControl());
    // Clicking the type already shown must not add a step that changes nothing.
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    ClickOn(panel->GetRadio(ToolPDPanel::kFollowPathForward)->GetControl());
    EXPECT_EQ(Undo().GetUndoCount(), 2);
    for (int i = 0; i < 3; ++i)
    {
        const auto* upper = EventAs<CEAngleUpperBody>(i, 1, 0, CountEvent::kAngleUpperBody);
        ASSERT_NE(upper, nullptr);
        EXPECT_FLOAT_EQ(upper->GetAngle(), 120.0f);
        EXPECT_EQ(upper->GetFacingType(), ToolPDPanel::kFollowPathForward);
    }
    EXPECT_EQ(panel->GetFacingType(), ToolPDPanel::kFollowPathForward);
    EXPECT_TRUE(panel->GetRadio(ToolPDPanel::kFollowPathForward)->GetValue());
    EXPECT_FALSE(panel->GetRadio(ToolPDPanel::kDirectional)->GetValue());

    // Undo brings the directional facing back.
    Undo().Undo();
    // Undo changes the performers; the radios show it after the panel is refreshed.
    Harness().UpdateToolDisplay();
    EXPECT_TRUE(panel->GetRadio(ToolPDPanel::kDirectional)->GetValue());
}

TEST_F(PerformanceDetailTool, RotationValuesRoundHalvesAwayAndReadTheNearestCountObject)
{
    Select(1);
    ToolPDPanel* panel = Open();
    // The negative half is the telling case: adding 0.5 and rounding down would turn -37.5 into
    // -37, while rounding away from zero gives -38. The 12.4 shows that values are not simply
    // rounded up.
    for (auto [stored, shown] : {std::pair {37.5f, 38}, {-37.5f, -38}, {12.4f, 12}})
    {
        PerformerAt(0)->AddCountEvent(1, 0, new CEAngleUpperBody(stored));
        Harness().UpdateToolDisplay();
        EXPECT_EQ(panel->GetControls().upperRotation->GetValue(), shown) << stored;
    }

    // Upper 90 at count 0 and a lower event at count 4: at count 6 the count object at 4 holds no
    // upper-body facing, so the spin shows 0 while the radio keeps the set's starting type.
    AddSet();
    PerformerAt(0)->AddCountEvent(1, 0, new CEAngleUpperBody(90.0f, ToolPDPanel::kPerpendicularLeft));
    PerformerAt(0)->AddCountEvent(1, 4, new CEAngleLowerBody(30.0f));
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 6);
    Harness().UpdateToolDisplay();
    // The 90 from count 0 is not carried forward into the spin: the nearer count object decides,
    // even though it has no upper-body angle to give. The lower spin reads its 30 from that same
    // object.
    EXPECT_EQ(panel->GetControls().upperRotation->GetValue(), 0);
    EXPECT_EQ(panel->GetControls().lowerRotation->GetValue(), 30);
    EXPECT_TRUE(panel->GetRadio(ToolPDPanel::kPerpendicularLeft)->GetValue());
}

TEST_F(PerformanceDetailTool, StepTimingChangesTheMotionWithoutAnUndoStep)
{
    Select(2);
    AddSet();
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    ToolPDPanel* panel = Open();
    // Marked as saved first, so that the later check shows the timing change making the document
    // unsaved even with no step in the history.
    Undo().SetSaved(true);
    ClickOn(panel->GetRadio(ToolPDPanel::kThreeOverFour)->GetControl());
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    EXPECT_FALSE(Undo().IsSaved());
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(PerformerAt(i)->GetStepMultiplier(1, 0), 0.75f);
    EXPECT_TRUE(panel->GetRadio(ToolPDPanel::kThreeOverFour)->GetValue());
    EXPECT_FLOAT_EQ(panel->GetControls().multiplierSpin->GetValue(), 0.75f);

    TypeFloat(ToolPDPanel::kStepMultiplier, 1.25f);
    EXPECT_FLOAT_EQ(PerformerAt(1)->GetStepMultiplier(1, 0), 1.25f);
    // 1.25 matches none of the fixed timings, so the radio for other values has to take over.
    EXPECT_TRUE(panel->GetRadio(ToolPDPanel::kOtherTime)->GetValue());
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

// Inside a subset (3A 4/8: count 12 of a set of 16 whose second subset starts at count 8) the step
// timing chosen is that of the motion each selected performer walks there, shown at once and after
// the panel is shown again: a performer with a part of its own in the subset changes that part only;
// one placed before the subset was cut walks one move through both subsets, and that move changes.
TEST_F(PerformanceDetailTool, StepTimingInsideASubsetIsTheTimingOfTheMotionWalkedThere)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    AddSet();
    // The set list and the performers are extended by separate calls. Set 3 needs its 16 counts so
    // that it can be cut at count 8.
    sets->AddNewSet(16, -1, false, true);
    PerformerListSingleton::Instance()->InsertSetForAll(16, 3);
    AddSet();
    sets->SetCurrentSetAndCount(3, 8);
    // Cuts the set at the current count, 8. The performers do not get parts of their own from
    // this, as the asserts below confirm.
    ASSERT_TRUE(SetCommands::InsertSubset());
    // The first performer alone gets a part in the second subset, which gives the test one
    // performer of each kind.
    PerformerAt(0)->InsertSubset(3, 1, 8);
    ASSERT_TRUE(PerformerAt(0)->HasSubset(3, 1));
    ASSERT_FALSE(PerformerAt(1)->HasSubset(3, 1));
    // Count 12 lies 4 counts into the second subset, so the current location is inside it and not
    // on its first count.
    sets->SetCurrentSetAndCount(3, 12);
    int subset = 0;
    ASSERT_EQ(sets->GetCurrentSet(&subset), 3);
    ASSERT_EQ(subset, 1);
    Select(2);
    ToolPDPanel* panel = Open();
    // Taken after the setup, because cutting the set may already have left steps in the history.
    const int steps = Undo().GetUndoCount();
    ClickOn(panel->GetRadio(ToolPDPanel::kDoubleTime)->GetControl());
    EXPECT_FLOAT_EQ(PerformerAt(0)->GetStepMultiplier(3, 1), 2.0f) << "its own part of 3A";
    EXPECT_FLOAT_EQ(PerformerAt(0)->GetStepMultiplier(3, 0), 1.0f) << "its part before 3A";
    EXPECT_FLOAT_EQ(PerformerAt(1)->GetStepMultiplier(3, 1), 2.0f) << "the move it walks through 3A";
    // Without a part in the subset, asking for subset 1 or subset 0 reaches the same move, so both
    // read 2.0.
    EXPECT_FLOAT_EQ(PerformerAt(1)->GetStepMultiplier(3, 0), 2.0f) << "the same move";
    EXPECT_FALSE(PerformerAt(1)->HasSubset(3, 1)) << "the timing gives the performer no part of its own";
    EXPECT_FLOAT_EQ(PerformerAt(2)->GetStepMultiplier(3, 1), 1.0f) << "not selected";
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    EXPECT_TRUE(panel->GetRadio(ToolPDPanel::kDoubleTime)->GetValue());
    EXPECT_FLOAT_EQ(panel->GetControls().multiplierSpin->GetValue(), 2.0f);
    // The second refresh reads everything from the performers again. A panel that looked at subset
    // 0 would fall back to the first performer's 1.0 here.
    GetWindowServices().UpdateToolDisplay();
    zeq::test::RunPending();
    EXPECT_TRUE(panel->GetRadio(ToolPDPanel::kDoubleTime)->GetValue()) << "shown again";
    EXPECT_FLOAT_EQ(panel->GetControls().multiplierSpin->GetValue(), 2.0f);
}

TEST_F(PerformanceDetailTool, AMarchingStyleOverAWidenedRangeHasNoDelay)
{
    Select(3);
    ToolPDPanel* panel = Open();
    // Widened after opening, because opening the tool collapses the range onto the current count.
    Range().SetStart(DrillLocation(1, 2, 0));
    Range().SetEnd(DrillLocation(1, 7, 0));
    ClickOn(panel->GetRadio(ToolPDPanel::kCrabbing)->GetControl());
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    // Three performers spread over counts 2 to 7 lie (7 - 2) / 2 = 2.5 apart: 2, 4.5 and 7, with
    // the middle one written at count 4.
    const int counts[3] = {2, 4, 7};
    for (int i = 0; i < 3; ++i)
    {
        const auto* style = EventAs<CEMarchingTechnique>(i, 1, counts[i], CountEvent::kMarchingTechnique);
        ASSERT_NE(style, nullptr) << i;
        EXPECT_EQ(style->GetStyle(), ToolPDPanel::kCrabbing);
        // The spread is already in the counts themselves, so a delay on top would shift each
        // performer twice.
        EXPECT_FLOAT_EQ(style->GetDelay(), 0.0f);
    }
    // A style written at count 2 is not the set's starting technique: the radios keep glide step.
    EXPECT_TRUE(panel->GetRadio(ToolPDPanel::kGlideStep)->GetValue());
}

TEST_F(PerformanceDetailTool, AStepoffCutsTheEndingHoldToLeaveOneCountOfMotion)
{
    // Has to be set before the panel opens: the step-off spin is made with the panel, and the
    // assert below confirms that it is there.
    Tremolan::SetConfigValue(ToolPDPanel::kCascadeKey, "true");
    AddSet();
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 0);
    Select(1);
    PerformerAt(0)->SetEndSubholdCounts(1, 0, 4);
    ToolPDPanel* panel = Open();
    ASSERT_NE(panel->GetControls().stepoffSpin, nullptr);
    EXPECT_EQ(panel->GetControls().endingHoldSpin->GetValue(), 4);
    TypeInt(ToolPDPanel::kStepoffCount, 5);
    EXPECT_EQ(PerformerAt(0)->GetStartSubholdCounts(1, 0), 5);
    // A start hold of 5 and one count of motion leave 2 for the end, so the 4 set earlier is cut
    // to 2. The typed value wins and the ending hold gives way.
    EXPECT_EQ(PerformerAt(0)->GetEndSubholdCounts(1, 0), 2);
    EXPECT_EQ(panel->GetControls().endingHoldSpin->GetValue(), 2);
    // Like the step timing, holds set from this panel leave no step in the history.
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(PerformanceDetailTool, ActionListsWritePosesAndAnimations)
{
    // The middle performer has another model, so the test can tell actions limited to a model from
    // those given to everyone.
    Select(3, {wxS("James"), wxS("Sally"), wxS("James")});
    ToolPDPanel* panel = Open();
    // The upper list belongs to the first selected performer's model.
    EXPECT_EQ(Items(panel->GetControls().upperList), (std::vector<wxString>{"Attention", "Playing", "Pop"}));

    // "Apply" with no entry chosen writes nothing.
    ClickOn(panel->GetControls().upperApply);
    ClickOn(panel->GetControls().lowerApply);
    EXPECT_EQ(Undo().GetUndoCount(), 0);

    DoubleClick(panel->GetControls().upperList, 1);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    const auto* pose = EventAs<CEInstrumentPose>(0, 1, 0, CountEvent::kInstrumentPose);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->GetPoseType(), CEInstrumentPose::kPosePlaying);
    // A pose carries its type alone; the animation name stays empty.
    EXPECT_TRUE(pose->GetAnimationName().empty());
    EXPECT_NE(EventAt(2, 1, 0, CountEvent::kInstrumentPose), nullptr);
    // The pose goes only to the performers with the first one's model, so the middle performer
    // gets none.
    EXPECT_EQ(EventAt(1, 1, 0, CountEvent::kInstrumentPose), nullptr);
    // The entry stays chosen across the refresh.
    EXPECT_EQ(panel->GetControls().upperList->GetStringSelection(), "Playing");

    // An animation that does not repeat is written not to propagate, to every performer.
    const std::vector<wxString> lower = Items(panel->GetControls().lowerList);
    // Found by name because its place depends on the animations loaded. The assert that follows
    // guards the use of the iterator.
    const auto kneel = std::find(lower.begin(), lower.end(), wxString("Kneel"));
    ASSERT_NE(kneel, lower.end());
    DoubleClick(panel->GetControls().lowerList, static_cast<int>(kneel - lower.begin()));
    // Lower-body animations are not limited to a model: the middle performer gets this one as
    // well.
    for (int i = 0; i < 3; ++i)
    {
        const auto* animation = EventAs<CEAnimation>(i, 1, 0, CountEvent::kAnimation);
        ASSERT_NE(animation, nullptr) << i;
        EXPECT_EQ(animation->GetAnimationName(), "Kneel");
        EXPECT_FALSE(animation->GetPropagate());
    }
}

TEST(PerformanceDetailLowerList, NoneComesFirstThenTheNamesInCharacterOrder)
{
    std::map<wxString, ModelAnimation> animations;
    // The map sorts by character code, which puts capitals before small letters, so "ankle"
    // follows "Mark Time". By that order alone "None" would stand third; it has to be moved to the
    // front.
    for (const char* name : {"kneel", "None", "Mark Time", "Lunge", "ankle"})
        animations[name].NAME = name;
    std::vector<wxString> shown;
    for (const ModelAnimation* animation : ToolPDPanel::OrderLowerAnimations(animations))
        shown.push_back(animation->NAME);
    EXPECT_EQ(shown, (std::vector<wxString> {"None", "Lunge", "Mark Time", "ankle", "kneel"}));
}

TEST_F(PerformanceDetailTool, AGuardFirstListsGuardEquipmentAndWritesFlagsToGuardsOnly)
{
    const wxString flags = zeq::misc::GetFlagsDir(true);
    CopyContent("Flags/Flag1.flag", flags, "Flag1.flag");
    CopyContent("bitmaps/Equipment/DefaultFlag.flag", flags, "Default.flag");
    // Dropped after the files are copied, so the next use builds a new instance that can find
    // them.
    FlagSingleton::DestroyInstance();
    // A guard stands first and decides what the panel lists, while the musician in the middle
    // shows who is left out of the changes.
    Select(3, {wxS("Sally"), wxS("James"), wxS("Sally")});
    ToolPDPanel* panel = Open();

    EXPECT_EQ(panel->GetControls().textureLabel->GetLabel(), "Change Flag:");
    ASSERT_GT(panel->GetControls().equipmentChoice->GetCount(), 0u);
    for (EquipmentTexture* entry : GetGui()->GetEquipmentTexturesForModel("Sally"))
        EXPECT_GT(entry->GetId(), 2000);
    // Equal counts show that every texture of the model reached the choice, with none dropped and
    // none added.
    EXPECT_EQ(panel->GetControls().equipmentChoice->GetCount(),
              GetGui()->GetEquipmentTexturesForModel("Sally").size());
    const std::vector<wxString> flagNames = Items(panel->GetControls().textureChoice);
    // One entry for each of the two copied flags. The names are read from the panel, so the test
    // does not depend on their order.
    ASSERT_EQ(flagNames.size(), 2u);

    Choose(panel->GetControls().textureChoice, 0, wxEVT_CHOICE);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    for (int i : {0, 2})
    {
        const auto* texture = EventAs<CEEquipmentTexture>(i, 1, 0, CountEvent::kEquipmentTexture);
        ASSERT_NE(texture, nullptr) << i;
        EXPECT_EQ(texture->GetEqType(), CEEquipmentTexture::kFlag);
        EXPECT_EQ(texture->GetName(), flagNames[0]);
    }
    EXPECT_EQ(EventAt(1, 1, 0, CountEvent::kEquipmentTexture), nullptr);
    // The refresh after the change must leave the chosen flag showing.
    EXPECT_EQ(panel->GetControls().textureChoice->GetStringSelection(), flagNames[0]);

    // The guard's equipment gives the upper list its animations.
    Choose(panel->GetControls().equipmentChoice, 0, wxEVT_CHOICE);
    const auto* equipment = EventAs<CEEquipmentChange>(0, 1, 0, CountEvent::kEquipmentChange);
    ASSERT_NE(equipment, nullptr);
    EXPECT_GT(equipment->GetEquipment(), 2000);
    EXPECT_EQ(EventAt(1, 1, 0, CountEvent::kEquipmentChange), nullptr);
    // Checked after the equipment is written, because that choice is what fills the list.
    EXPECT_GT(panel->GetControls().upperList->GetCount(), 0u);
}

TEST_F(PerformanceDetailTool, AMusicianFirstListsDrumSetsWithoutGaps)
{
    const wxString drums = zeq::misc::GetDrumsDir(true);
    CopyContent("Drums/Orlo Blue.drum", drums, "Orlo Blue.drum");
    CopyContent("bitmaps/Equipment/DefaultDrumSet.drum", drums, "Default.drum");
    // As with the flags, the profiles have to be loaded after the copies are in place.
    DrumSetSingleton::DestroyInstance();
    Select(2);
    ToolPDPanel* panel = Open();
    EXPECT_EQ(panel->GetControls().textureLabel->GetLabel(), "Change Drum:");
    for (EquipmentTexture* entry : GetGui()->GetEquipmentTexturesForModel("James"))
        EXPECT_LT(entry->GetId(), 2000);
    ASSERT_EQ(panel->GetControls().textureChoice->GetCount(), 2u);

    // A profile that is not loaded leaves no gap, and one warning.
    DrumSet* first = DrumSetSingleton::GetInstance()->GetDrumSetProfile(0);
    ASSERT_NE(first, nullptr);
    // The name is taken before Init clears the profile, and is used below to show that the entry
    // left in the list is the other one.
    const wxString missing = first->GetName();
    first->Init();
    // Captures from here on, so only warnings from the next refresh are counted.
    zeq::test::LogCapture log;
    Harness().UpdateToolDisplay();
    EXPECT_EQ(Items(panel->GetControls().textureChoice).size(), 1u);
    EXPECT_NE(panel->GetControls().textureChoice->GetString(0), missing);
    EXPECT_EQ(log.Count(wxLOG_Warning), 1);

    // Index 0 of the list is now the second profile, as the emptied one is left out. The choice
    // still has to write a drum set event.
    Choose(panel->GetControls().textureChoice, 0, wxEVT_CHOICE);
    const auto* texture = EventAs<CEEquipmentTexture>(1, 1, 0, CountEvent::kEquipmentTexture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetEqType(), CEEquipmentTexture::kDrumSet);
}

TEST_F(PerformanceDetailTool, AUniformThatDoesNotLoadShowsTheMessageAndMakesNoStep)
{
    // Ends with a slash because the file name is added to it directly, here and at the removal
    // below.
    const wxString folder = zeq::misc::GetUniformsDir(true) + "James/";
    CopyContent("Uniforms/James/Tremolan.uni", folder, "Tremolan.uni");
    ModelGroup* group = GetGui()->GetModelControl()->GetModelGroup("James");
    ASSERT_NE(group, nullptr);
    // The group reads its uniforms again, so the file just copied appears in the choice.
    group->LoadUniformProfiles();
    Select(2);
    ToolPDPanel* panel = Open();
    ASSERT_EQ(panel->GetControls().uniformChoice->GetCount(), 1u);

    // The profile's file goes before it is chosen: loading it fails.
    ASSERT_TRUE(wxRemoveFile(folder + "Tremolan.uni"));
    // The answer is queued before the choice is made, since the message comes up while the choice
    // is being handled.
    ScriptedPromptService prompts;
    prompts.ReplyToMessage(wxOK);
    Choose(panel->GetControls().uniformChoice, 0, wxEVT_CHOICE);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].message, "The Uniform you have selected could not be found");
    // The load fails before anything is written, so there is neither a step nor a uniform event.
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    EXPECT_EQ(EventAt(0, 1, 0, CountEvent::kUniformChange), nullptr);
    // Reads the folder once more so that the group does not keep a profile whose file is gone.
    group->LoadUniformProfiles();
}

TEST_F(PerformanceDetailTool, ADragOfTheHandleIsOneStepWithTheLastAngle)
{
    Select(3);
    // The panel shows "Follow Path Bk" (the first performer's type); a drag still writes type 0.
    PerformerAt(0)->AddCountEvent(1, 0, new CEAngleUpperBody(10.0f, ToolPDPanel::kFollowPathBackward));
    PerformerAt(1)->AddCountEvent(1, 0, new CEAngleUpperBody(45.0f, ToolPDPanel::kPerpendicularRight));
    ToolPDPanel* panel = Open();
    ASSERT_EQ(panel->GetFacingType(), ToolPDPanel::kFollowPathBackward);
    auto* tool = ToolAs<ToolPerformanceDetail>();

    // A press on the handle and a release without motion record nothing.
    std::vector<unsigned> hit(GL_Window::kPickBufferSize, 0);
    // One hit record in OpenGL's selection layout: the number of names, the nearest and farthest
    // depth, then the three names. The rest of the buffer stays zero.
    const unsigned handle[] = {3, 0, 0, 800, ToolPerformanceDetail::kPickName, 904};
    std::copy(std::begin(handle), std::end(handle), hit.begin());
    View()->processHits(1, hit.data());
    // Pressing alone must not record a step; it is the first motion that starts one.
    Release(0.0f, 0.0f);
    EXPECT_EQ(Undo().GetUndoCount(), 0);

    // The release ended the first press, so the handle has to be picked again before it can be
    // dragged.
    View()->processHits(1, hit.data());
    DragTo(1.0f, 0.0f);
    DragTo(0.0f, 1.0f);
    DragTo(-1.0f, 0.5f);
    // Read before the release, so the test also shows that letting go does not turn the handle any
    // further.
    const float last = static_cast<float>(tool->GetRotateWidget().GetAngle());
    Release(-1.0f, 0.5f);
    // Three motions and a release make one step, and it carries only the final angle.
    ASSERT_EQ(Undo().GetUndoCount(), 1);
    for (int i = 0; i < 3; ++i)
    {
        const auto* upper = EventAs<CEAngleUpperBody>(i, 1, 0, CountEvent::kAngleUpperBody);
        ASSERT_NE(upper, nullptr);
        EXPECT_FLOAT_EQ(upper->GetAngle(), last);
        EXPECT_EQ(upper->GetFacingType(), ToolPDPanel::kDirectional);
    }
    // Undo gives back what stood before the drag's first motion.
    Undo().Undo();
    const auto* before = EventAs<CEAngleUpperBody>(1, 1, 0, CountEvent::kAngleUpperBody);
    ASSERT_NE(before, nullptr);
    EXPECT_FLOAT_EQ(before->GetAngle(), 45.0f);
}
// A lower-body angle typed after the drill's start carries into the sets after it; its undo gives
// them back the starts they had, also a set that started otherwise than the set before it ended.
TEST_F(PerformanceDetailTool, AnUndoneLowerAngleGivesTheLaterSetsTheirStartsBack)
{
    AddSet();
    AddSet();
    Select(2);
    // Set 3 of the second performer starts at 90 although set 2 does not end there. This is the
    // value that cannot be worked out again from the sets before it.
    PerformerAt(1)->GetSetData(3)->SetStartingEvent(CEAngleLowerBody(90.0f));
    // Reads the lower-body angle a set starts with. The cast is unchecked, so every set asked for
    // has to hold such an event in its start state.
    const auto lowerStart = [this](int performer, int set)
    {
        return static_cast<const CEAngleLowerBody*>(
                   PerformerAt(performer)->GetSetData(set)->GetStartState().GetEvent(CountEvent::kAngleLowerBody))
            ->GetAngle();
    };
    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(1, 3);
    ASSERT_NE(Open(), nullptr);
    TypeInt(ToolPDPanel::kLowerRotation, 135);
    ASSERT_EQ(Undo().GetUndoCount(), 1);
    // The typed angle reaches every later set of both performers and also overwrites the 90, so
    // undo has to bring that back from what it stored.
    for (int performer = 0; performer < 2; ++performer)
        for (int set = 2; set <= 3; ++set)
            ASSERT_FLOAT_EQ(lowerStart(performer, set), 135.0f) << performer << " " << set;

    Undo().Undo();
    EXPECT_FLOAT_EQ(lowerStart(0, 2), 0.0f);
    EXPECT_FLOAT_EQ(lowerStart(0, 3), 0.0f);
    EXPECT_FLOAT_EQ(lowerStart(1, 2), 0.0f);
    // Passing set 1's old angle forward again would give 0 here. Only a start remembered for each
    // set gives 90.
    EXPECT_FLOAT_EQ(lowerStart(1, 3), 90.0f);
    Undo().Redo();
    // Redo has to carry the angle through the later sets once more, over the restored 90 as well.
    EXPECT_FLOAT_EQ(lowerStart(1, 3), 135.0f);
}
} // namespace performancedetail_test
