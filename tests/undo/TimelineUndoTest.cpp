// The undo actions of the timeline and the set times: each is built before (or after) its edit as
// its window does, then undone and redone.
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "drill/SetListStatusTexts.h"
#include "drill/SetTimes.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "support/FakeServices.h"
#include "undo/UAAddSetTime.h"
#include "undo/UACrunchTime.h"
#include "undo/UADeSyncMusic.h"
#include "undo/UAMoveMusic.h"
#include "undo/UAMoveSetFlag.h"
#include "undo/UAMoveSubset.h"
#include "undo/UARemoveSetTime.h"
#include "undo/UASubsetChange.h"
#include "ensemble/TimelineTestSupport.h"

namespace timeline_undo_test
{
using Times = std::vector<int>;
// Set 1 runs from the first time to the second. With 8 counts, kBefore gives it 4000 ms, or 500 ms
// a count and tempo 120; kAfter gives it 3000 ms.
const Times kBefore {1000, 5000, 9000};
const Times kAfter {1000, 4000, 9000};
// Matches neither list an action is given, so it shows what happens when the times in force are
// unknown to the action.
const Times kNeither {1000, 2000, 3000};

// Fixture with a three-set drill whose sets differ in tempo, so a value restored to the wrong set
// shows up in the checks.
class TimelineUndo : public timeline_test::TimelineDrill
{
protected:
    // A member, so it stays in place while the tests below call TearDown and SetUp themselves
    // between rows.
    zeq::test::FakeWindowServices windows;

    void SetUp() override
    {
        TimelineDrill::SetUp();
        Build({8, 8, 8}, {100.0f, 110.0f, 120.0f});
    }

    // Stores the times and turns music tempo on, but does not work out the tempos again: set 1
    // still reads 100 after InForce(kBefore), not 120, until something lays the timeline out.
    void InForce(Times times)
    {
        model.SetSetTimes(std::move(times));
        model.SetUseMusicTempo(true);
    }

    float Tempo(int set) { return dls->GetTempoForSet(set); }

    // Where the performer's motion for the subset starts within the set.
    static int MotionStart(const Performer& performer, int set, int subset)
    {
        // Adds up the counts of the motion objects that come before the subset's own. If the first
        // object has 6 counts and the second belongs to the subset, the result is 6; with no
        // object for the subset it is -1.
        int before = 0;
        for (const auto& object : performer.GetSetData(set)->GetMotionControl()->GetMotionObjects())
        {
            if (object->GetSubset() == subset)
                return before;
            before += object->GetCounts();
        }
        return -1;
    }
};

// Each row makes its edit and hands back the action; the loop then calls HandleUndo twice, once to
// undo and once to redo, with the row's checks after each call.
TEST_F(TimelineUndo, EveryActionUndoesAndRedoes)
{
    // Declared outside the table because the last row's edit creates it and that row's later
    // checks read it through their reference captures.
    std::shared_ptr<Performer> performer;
    const struct
    {
        const char* name;
        // Builds the action around its edit.
        std::function<UndoAction*()> edit;
        std::function<void()> afterUndo;
        std::function<void()> afterRedo;
    } cases[] = {
        {"set times at the list after go to the list before",
         [&] {
             // The action is built after the edit here, so the times in force equal its second
             // list and the first HandleUndo goes to the first list.
             InForce(kAfter);
             return new UAAddSetTime(&model, kBefore, kAfter);
         },
         [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }, [&] { EXPECT_EQ(model.GetSetTimes(), kAfter); }},
        {"set times at the list before go to the list after",
         [&] {
             // With the first list already in force the same action runs the other way: the times
             // in force decide the direction, not the number of calls.
             InForce(kBefore);
             return new UAAddSetTime(&model, kBefore, kAfter);
         },
         [&] { EXPECT_EQ(model.GetSetTimes(), kAfter); }, [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }},
        {"set times at neither list go to the list before",
         [&] {
             // When the times in force match neither list, the first list wins, and the next call
             // then finds it in force and goes on to the second.
             InForce(kNeither);
             return new UAAddSetTime(&model, kBefore, kAfter);
         },
         [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }, [&] { EXPECT_EQ(model.GetSetTimes(), kAfter); }},
        {"removed set times come back in force with their tempos",
         [&] {
             InForce({1000, 7000});
             return new UARemoveSetTime(&model, {1000, 5000, 7000}, {1000, 7000});
         },
         [&] {
             // Set 1 spans 1000 to 5000 again: 4000 ms over 8 counts is 500 ms a count, hence
             // tempo 120.
             EXPECT_EQ(model.GetSetTimes(), (Times {1000, 5000, 7000}));
             EXPECT_FLOAT_EQ(Tempo(1), 120.0f);
         },
         [&] {
             // The layout times the third set from set 2's tempo (8 counts over 2000 ms).
             EXPECT_EQ(model.GetSetTimes(), (Times {1000, 7000, 9000}));
             // Without the time at 5000, set 1 lasts from 1000 to 7000: 6000 ms over 8 counts is
             // 750 ms a count, and 60000 / 750 is 80.
             EXPECT_FLOAT_EQ(Tempo(1), 80.0f);
         }},
        {"a crunch never given the pushed times stays at the times before it",
         [&] {
             // Built before the times are pushed and told only the old list. Until SetTimesAfter
             // is called it has no other list to redo, so both calls end at kBefore.
             auto* crunch = new UACrunchTime(&model, kBefore);
             InForce(kNeither);
             return crunch;
         },
         [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }, [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }},
        {"a crunch given the pushed times redoes them",
         [&] {
             auto* crunch = new UACrunchTime(&model, kBefore);
             InForce(kNeither);
             // Must come before the redo, which takes its list from here.
             crunch->SetTimesAfter(kNeither);
             return crunch;
         },
         [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }, [&] { EXPECT_EQ(model.GetSetTimes(), kNeither); }},
        {"de-syncing brings back the set times and both flags, and clears them again",
         [&] {
             InForce(kBefore);
             model.SetRecordingSetTimes(true);
             // Has to be built before the three calls below clear the times and flags, since it is
             // given only the model and must take the old state from there.
             auto* action = new UADeSyncMusic(&model);
             model.SetSetTimes({});
             model.SetUseMusicTempo(false);
             model.SetRecordingSetTimes(false);
             return action;
         },
         [&] {
             EXPECT_EQ(model.GetSetTimes(), kBefore);
             EXPECT_TRUE(model.IsUsingMusicTempo());
             EXPECT_TRUE(model.IsRecordingSetTimes());
         },
         [&] {
             EXPECT_TRUE(model.GetSetTimes().empty());
             EXPECT_FALSE(dls->GetSetTimes().GetUseMusicTempo());
             EXPECT_FALSE(model.IsRecordingSetTimes());
         }},
        {"the music moved back takes the set times with it",
         [&] {
             InForce(kBefore);
             // The 500 is the music start that the first HandleUndo goes to, while the music still
             // stands at 0. Set times shift the opposite way by the same amount, so 1000 becomes
             // 500 and 5000 becomes 4500.
             return new UAMoveMusic(&model, 500);
         },
         [&] {
             EXPECT_EQ(model.GetMusicStart(), 500);
             EXPECT_EQ(model.GetSetTimes(), (Times {500, 4500, 8500}));
         },
         [&] {
             EXPECT_EQ(model.GetMusicStart(), 0);
             EXPECT_EQ(model.GetSetTimes(), kBefore);
         }},
        {"the last set's flag touches that set only",
         [&] {
             // Takes set 3's tempo and counts before the edit. All three sets then get tempo 150,
             // so that set 2 keeping 150 after the undo proves the action left it alone.
             auto* action = new UAMoveSetFlag(&model, 3);
             for (int set = 1; set <= 3; ++set)
                 dls->SetTempoForSet(150.0f, set);
             dls->SetCountsForSet(3, 4);
             return action;
         },
         [&] {
             EXPECT_FLOAT_EQ(Tempo(3), 120.0f);
             EXPECT_EQ(dls->GetCountsForSet(3), 8);
             EXPECT_FLOAT_EQ(Tempo(2), 150.0f);
         },
         [&] {
             EXPECT_FLOAT_EQ(Tempo(3), 150.0f);
             EXPECT_EQ(dls->GetCountsForSet(3), 4);
         }},
        {"the flag of set 1 (set number 0) touches set 1 only, and the scale and set times",
         [&] {
             InForce(kBefore);
             // Number 0 stands for the flag at the start of set 1. Set 2 is changed as well, to
             // show that its tempo stays at 150 through the undo.
             auto* action = new UAMoveSetFlag(&model, 0);
             dls->SetTempoForSet(150.0f, 1);
             dls->SetTempoForSet(150.0f, 2);
             dls->SetCountsForSet(1, 6);
             model.SetScale(2.0);
             model.SetSetTimes(kAfter);
             return action;
         },
         [&] {
             // With music set times in force set 1's tempo follows them: 4000 ms over 8 counts.
             EXPECT_FLOAT_EQ(Tempo(1), 120.0f);
             EXPECT_EQ(dls->GetCountsForSet(1), 8);
             EXPECT_FLOAT_EQ(Tempo(2), 150.0f);
             EXPECT_EQ(model.GetScale(), 0.5);
             EXPECT_EQ(model.GetSetTimes(), kBefore);
         },
         [&] {
             // 3000 ms over 6 counts.
             EXPECT_FLOAT_EQ(Tempo(1), 120.0f);
             // Tempo 120 holds both after the undo and after the redo, as either way a count lasts
             // 500 ms, so the counts, scale and set times are what tell the two states apart.
             EXPECT_EQ(dls->GetCountsForSet(1), 6);
             EXPECT_EQ(model.GetScale(), 2.0);
             EXPECT_EQ(model.GetSetTimes(), kAfter);
         }},
        {"a dragged subset boundary returns in the set list and in every performer's motion",
         [&] {
             performer = GetPLS()->CreatePerformer(0.0f, 0.0f, wxS("James"));
             // Splits set 1 at count 4, making a subset 1 that starts there. The set list and the
             // performers' motion are separate records, so the calls on GetPLS() bring the second
             // in line with the first.
             dls->SplitSubsetAt(1, 4);
             GetPLS()->ShiftSubsetNumbers(1, 1, 1);
             PerformerGroup group(std::string(), false, true);
             group.AddMember(performer);
             GetPLS()->AddGroupToSubset(1, 1, 4, &group);
             // Given the old start, count 4, before the boundary moves to 6.
             auto* action = new UAMoveSubset(&model, 1, 1, 4);
             // The drag has to be made in both records: this call moves the boundary in the set
             // list, the next one in the performers' motion.
             dls->MoveSubsetStart(6, 1, 1);
             GetPLS()->SetSubsetCountForAll(6, 1, 1);
             // Confirms that the edit reached the motion, without which the check after the undo
             // could pass on an unchanged 4.
             EXPECT_EQ(MotionStart(*performer, 1, 1), 6);
             return action;
         },
         [&] {
             EXPECT_EQ(dls->GetSetCountForSubset(1, 1, 0), 4);
             EXPECT_EQ(MotionStart(*performer, 1, 1), 4);
         },
         [&] {
             EXPECT_EQ(dls->GetSetCountForSubset(1, 1, 0), 6);
             EXPECT_EQ(MotionStart(*performer, 1, 1), 6);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The test framework has already called SetUp once, so each row first ends that drill and
        // then starts a fresh one. The framework's own TearDown ends the last row's drill.
        TearDown();
        SetUp();
        std::unique_ptr<UndoAction> action(c.edit());
        action->HandleUndo();
        c.afterUndo();
        action->HandleUndo();
        c.afterRedo();
        // Lets go of the row's performer before the next TearDown, so that it is not held over
        // into another row's drill.
        performer.reset();
    }
}

// The information panel's location readouts (set and count with the set's total; the count's time
// and the set's tempo) show every change of the current set's counts, of the counts before it, of
// the tempos and of the set times as the edit, its undo and its redo are made, not only when the
// location moves.
TEST_F(TimelineUndo, TheLocationReadoutsShowEachEditOfTheCountsAndTimesItsUndoAndItsRedo)
{
    // The texts as they are stored at this moment, without asking for a refresh, so a stale text
    // is caught. They become std::string pairs that can be compared directly.
    const auto readouts = [&]
    {
        const SetListStatusTexts& texts = dls->GetStatusTexts();
        return std::make_pair(texts.GetText(SetListStatusTexts::kSetCount).utf8_string(),
                              texts.GetText(SetListStatusTexts::kTime).utf8_string());
    };
    // What the readouts say of the current location as the drill stands.
    const auto truth = [&]
    {
        int subset = 0;
        const int set = dls->GetCurrentSet(&subset);
        const int count = dls->GetCurrentCount();
        const long long ms = model.GetTimeOfCount(set, count);
        const wxString setCount = wxString::Format("Set: %s         Count: %i/%i", dls->GetSetLabel(set, subset), count,
                                                   dls->GetCountsForSet(set));
        // The sign is written once in front and each part is taken from the absolute value: -61500
        // ms gives -01:01:500.
        const wxString time = wxString::Format("%s%02lld:%02lld:%03lld   Tempo: %3.1f", ms < 0 ? "-" : "",
                                               std::llabs(ms) / 60000, std::llabs(ms) / 1000 % 60, std::llabs(ms) % 1000,
                                               static_cast<double>(dls->GetTempoForSet(set)));
        return std::make_pair(setCount.utf8_string(), time.utf8_string());
    };
    const struct
    {
        const char* name;
        // The edit made at set 2, count 2, as its window makes it; returns its undo step.
        std::function<UndoAction*()> edit;
    } cases[] = {
        {"Set Properties: the current set from 4 to 6 counts",
         [&]
         {
             // Built before the counts change, so that it holds the subset with 4 counts. The -1
             // in the next call means the current set, here set 2.
             auto* action = new UASubsetChange(dls->GetSubset(2, 0), 2, 0);
             dls->SetCountsForSet(-1, 6);
             return action;
         }},
        {"Set Properties: the current set from 4 to 6 counts, undone at count 5",
         [&]
         {
             auto* action = new UASubsetChange(dls->GetSubset(2, 0), 2, 0);
             dls->SetCountsForSet(-1, 6);
             // Count 5 exists only while the set has 6 counts. Undoing back to 4 leaves counts 0
             // to 3, so the location has to move as well.
             dls->SetCurrentSetAndCount(2, 5);
             return action;
         }},
        {"a flag drag: set 1 from 8 to 12 counts, which moves the current count's time",
         [&]
         {
             // Set 1's tempo of 100 means 600 ms a count, so its 4 extra counts push set 2 back by
             // 2400 ms although set 2 itself is untouched.
             auto* action = new UAMoveSetFlag(&model, 1);
             dls->SetCountsForSet(1, 12);
             return action;
         }},
        {"Set Properties: the current set's tempo",
         [&]
         {
             auto* action = new UAMoveSetFlag(&model, 2);
             dls->SetTempoForSet(90.0f, -1);
             return action;
         }},
        {"a set time added",
         [&]
         {
             InForce(kBefore);
             // Lays the timeline out with the old times first, so that the change to kAfter starts
             // from a drill that already follows set times.
             dls->RefreshTimeline();
             model.SetSetTimes(kAfter);
             model.CalculateSetAndCount();
             return new UAAddSetTime(&model, kBefore, kAfter);
         }},
        {"a set time removed",
         [&]
         {
             InForce({1000, 5000, 9000});
             dls->RefreshTimeline();
             // Dropping 5000 leaves set 1 running from 1000 to 9000, so set 2, where the location
             // stands, starts 4000 ms later.
             model.SetSetTimes({1000, 9000});
             model.ApplySetTimes();
             return new UARemoveSetTime(&model, {1000, 5000, 9000}, {1000, 9000});
         }},
        {"the music moved",
         [&]
         {
             InForce(kBefore);
             dls->RefreshTimeline();
             // Nothing moves the music before the action is built; the readouts change at this
             // point because the set times came into force. The first HandleUndo makes the move,
             // to a start of 700.
             return new UAMoveMusic(&model, 700);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Replaces the fixture's sets with ones where set 2 has only 4 counts, which the rows
        // above rely on.
        Build({8, 4, 8}, {100.0f, 110.0f, 120.0f});
        dls->SetCurrentSetAndCount(2, 2);
        // The readouts must be right before the edit, or a later mismatch could not be blamed on
        // the edit or its action.
        ASSERT_EQ(readouts(), truth());
        const auto before = readouts();
        std::unique_ptr<UndoAction> action(c.edit());
        EXPECT_EQ(readouts(), truth()) << "after the edit";
        // Guards against a row that proves nothing: if the edit left the texts as they were,
        // readouts that are never refreshed would pass too.
        EXPECT_NE(readouts(), before) << "the edit changed nothing the readouts show";
        action->HandleUndo();
        EXPECT_EQ(readouts(), truth()) << "after its undo";
        // The location stands on a count its set has.
        EXPECT_LT(dls->GetCurrentCount(), dls->GetCountsForSet(dls->GetCurrentSet())) << "after its undo";
        action->HandleUndo();
        EXPECT_EQ(readouts(), truth()) << "after its redo";
    }
}

TEST_F(TimelineUndo, TypesAndAMissingTimeline)
{
    // UARemoveSetTime reports its own type name, while UAAddSetTime reports the base class's name.
    EXPECT_EQ(UARemoveSetTime(&model, {}, {}).GetType(), wxS("UARemoveSetTime"));
    EXPECT_EQ(UAAddSetTime(&model, {}, {}).GetType(), wxS("UndoAction"));
    // Built without a timeline they change nothing.
    InForce(kBefore);
    // Neither list equals the times in force, so any change to them would show in the check below.
    UAAddSetTime(nullptr, kAfter, kNeither).HandleUndo();
    UADeSyncMusic(nullptr).HandleUndo();
    UAMoveMusic(nullptr, 5).HandleUndo();
    UAMoveSetFlag(nullptr, 1).HandleUndo();
    EXPECT_EQ(model.GetSetTimes(), kBefore);
    // Still the tempo given to Build. Laying the timeline out from kBefore would have made it 120,
    // so this also shows that no layout ran.
    EXPECT_FLOAT_EQ(Tempo(1), 100.0f);
}
} // namespace timeline_undo_test
