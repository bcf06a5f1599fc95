// The undo actions of the timeline and the set times: each is built before (or after) its edit as
// its window does, then undone and redone.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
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
#include "ensemble/TimelineTestSupport.h"

namespace timeline_undo_test
{
using Times = std::vector<int>;
const Times kBefore {1000, 5000, 9000};
const Times kAfter {1000, 4000, 9000};
const Times kNeither {1000, 2000, 3000};

class TimelineUndo : public timeline_test::TimelineDrill
{
protected:
    zeq::test::FakeWindowServices windows;

    void SetUp() override
    {
        TimelineDrill::SetUp();
        Build({8, 8, 8}, {100.0f, 110.0f, 120.0f});
    }

    void InForce(Times times)
    {
        model.SetSetTimes(std::move(times));
        model.SetUseMusicTempo(true);
    }

    float Tempo(int set) { return dls->GetTempoForSet(set); }

    // Where the performer's motion for the subset starts within the set.
    static int MotionStart(const Performer& performer, int set, int subset)
    {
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

TEST_F(TimelineUndo, EveryActionUndoesAndRedoes)
{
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
             InForce(kAfter);
             return new UAAddSetTime(&model, kBefore, kAfter);
         },
         [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }, [&] { EXPECT_EQ(model.GetSetTimes(), kAfter); }},
        {"set times at the list before go to the list after",
         [&] {
             InForce(kBefore);
             return new UAAddSetTime(&model, kBefore, kAfter);
         },
         [&] { EXPECT_EQ(model.GetSetTimes(), kAfter); }, [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }},
        {"set times at neither list go to the list before",
         [&] {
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
             EXPECT_EQ(model.GetSetTimes(), (Times {1000, 5000, 7000}));
             EXPECT_FLOAT_EQ(Tempo(1), 120.0f);
         },
         [&] {
             // The layout times the third set from set 2's tempo (8 counts over 2000 ms).
             EXPECT_EQ(model.GetSetTimes(), (Times {1000, 7000, 9000}));
             EXPECT_FLOAT_EQ(Tempo(1), 80.0f);
         }},
        {"a crunch never given the pushed times stays at the times before it",
         [&] {
             auto* crunch = new UACrunchTime(&model, kBefore);
             InForce(kNeither);
             return crunch;
         },
         [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }, [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }},
        {"a crunch given the pushed times redoes them",
         [&] {
             auto* crunch = new UACrunchTime(&model, kBefore);
             InForce(kNeither);
             crunch->SetTimesAfter(kNeither);
             return crunch;
         },
         [&] { EXPECT_EQ(model.GetSetTimes(), kBefore); }, [&] { EXPECT_EQ(model.GetSetTimes(), kNeither); }},
        {"de-syncing brings back the set times and both flags, and clears them again",
         [&] {
             InForce(kBefore);
             model.SetRecordingSetTimes(true);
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
             EXPECT_EQ(dls->GetCountsForSet(1), 6);
             EXPECT_EQ(model.GetScale(), 2.0);
             EXPECT_EQ(model.GetSetTimes(), kAfter);
         }},
        {"a dragged subset boundary returns in the set list and in every performer's motion",
         [&] {
             performer = GetPLS()->CreatePerformer(0.0f, 0.0f, wxS("James"));
             dls->SplitSubsetAt(1, 4);
             GetPLS()->ShiftSubsetNumbers(1, 1, 1);
             PerformerGroup group(std::string(), false, true);
             group.AddMember(performer);
             GetPLS()->AddGroupToSubset(1, 1, 4, &group);
             auto* action = new UAMoveSubset(&model, 1, 1, 4);
             dls->MoveSubsetStart(6, 1, 1);
             GetPLS()->SetSubsetCountForAll(6, 1, 1);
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
        TearDown();
        SetUp();
        std::unique_ptr<UndoAction> action(c.edit());
        action->HandleUndo();
        c.afterUndo();
        action->HandleUndo();
        c.afterRedo();
        performer.reset();
    }
}

TEST_F(TimelineUndo, TypesAndAMissingTimeline)
{
    EXPECT_EQ(UARemoveSetTime(&model, {}, {}).GetType(), wxS("UARemoveSetTime"));
    EXPECT_EQ(UAAddSetTime(&model, {}, {}).GetType(), wxS("UndoAction"));
    // Built without a timeline they change nothing.
    InForce(kBefore);
    UAAddSetTime(nullptr, kAfter, kNeither).HandleUndo();
    UADeSyncMusic(nullptr).HandleUndo();
    UAMoveMusic(nullptr, 5).HandleUndo();
    UAMoveSetFlag(nullptr, 1).HandleUndo();
    EXPECT_EQ(model.GetSetTimes(), kBefore);
    EXPECT_FLOAT_EQ(Tempo(1), 100.0f);
}
} // namespace timeline_undo_test
