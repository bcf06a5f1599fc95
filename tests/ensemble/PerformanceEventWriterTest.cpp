// Where a performer tool's events land across the member range, and how the writer records them:
// one step per write that gives back, on undo, the events it replaced.
#include <gtest/gtest.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "ensemble/CEAngleLowerBody.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CEEquipmentChange.h"
#include "ensemble/CEMarchingTechnique.h"
#include "ensemble/CEUniformChange.h"
#include "ensemble/CountControl.h"
#include "ensemble/CountObject.h"
#include "ensemble/EventState.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformanceEventWriter.h"
#include "ensemble/PerformanceSpread.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "support/DrillBuilder.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

namespace performanceeventwriter_test
{
// Spreads performer events over a stretch of the drill, writes them and checks what undo and redo
// leave behind. Build makes the sets and the selected performers; a PerformanceSpread turns two
// locations and that selection into one placement per performer, and PerformanceEventWriter::Write
// puts the events at the placements and returns an undo step. A test either owns that step itself
// or passes it to the UndoSingleton and runs Undo and Redo. EventAt and UpperAngleAt read the
// results back from the performers' count objects. Sets, roster and undo history are singletons,
// so SetUp and TearDown clear them between tests.
class PerformanceWrites : public ::testing::Test
{
protected:
    void SetUp() override { UndoSingleton::DestroyInstance(); }
    void TearDown() override
    {
        UndoSingleton::DestroyInstance();
        PerformerListSingleton::DestroyInstance();
        GetDLS()->ClearSetList();
    }

    // A drill of that many 8-count sets and performers of the models given, all selected in order.
    PerformerGroup* Build(int sets, const std::vector<wxString>& models)
    {
        zeq::test::DrillBuilder().Sets(sets).FreshRoster().Build();
        PerformerListSingleton* roster = GetPLS();
        // One test may call Build several times, as the placement cases do; without this,
        // performers of an earlier drill would shift the indices.
        performers.clear();
        for (const wxString& model : models)
            performers.push_back(roster->CreatePerformer(0.0f, 0.0f, model));
        // Passing false adds to the selection instead of starting it over. The order of these
        // calls is the order of the selection, which makes performers[i] the member that placement
        // i belongs to.
        for (const auto& performer : performers)
            roster->AddToSelection(performer->GetName(), false);
        // Null when no models were given, since nothing is selected then.
        return roster->GetSelection(false);
    }
    PerformerGroup* Build(int sets, int count) { return Build(sets, std::vector<wxString>(count, wxS("James"))); }

    // Null means either that the count has no object or that its object holds no event of this
    // type; a test that must tell the two apart asks the count control itself. The tests look the
    // event up again after an undo or redo, because those swap the stored events.
    static const CountEvent* EventAt(const std::shared_ptr<Performer>& performer, int set, int count, int type)
    {
        const CountObject* object =
            performer->GetSetData(set)->GetMotionControl()->GetCountControl().GetCountObject(count);
        return object != nullptr ? object->GetEvent(type) : nullptr;
    }
    // Answers -1 where the count has no upper-body angle. The tests write angles of 0 or more, so
    // -1 cannot be taken for a written value.
    static float UpperAngleAt(const std::shared_ptr<Performer>& performer, int set, int count)
    {
        const auto* event =
            dynamic_cast<const CEAngleUpperBody*>(EventAt(performer, set, count, CountEvent::kAngleUpperBody));
        return event != nullptr ? event->GetAngle() : -1.0f;
    }

    // In selection order. The shared pointers keep the performers alive past the roster's
    // destruction in TearDown, as the fixture itself goes later.
    std::vector<std::shared_ptr<Performer>> performers;
};

// The range is cut into one gap fewer than there are performers. Three over counts 2 to 7 have
// gaps of 2.5 and stand at 2, 4.5 and 7; the half count becomes count 4 with a delay of 0.5. Four
// from set 1 count 6 to set 2 count 4 have gaps of 2, and the place at count 8 of set 1 is given
// as count 0 of set 2.
TEST_F(PerformanceWrites, PlacementsSpreadOverTheRange)
{
    struct Case
    {
        const char* what;
        int performers;
        DrillLocation start, end;
        std::vector<PerformanceSpread::Placement> expected;
    } cases[] = {
        {"three over counts 2 to 7", 3, {1, 2, 0}, {1, 7, 0}, {{1, 2, 0.0f}, {1, 4, 0.5f}, {1, 7, 0.0f}}},
        {"four into the next set", 4, {1, 6, 0}, {2, 4, 0}, {{1, 6, 0.0f}, {2, 0, 0.0f}, {2, 2, 0.0f}, {2, 4, 0.0f}}},
        {"one performer takes the start", 1, {1, 3, 0}, {3, 5, 0}, {{1, 3, 0.0f}}},
        {"a collapsed range", 3, {2, 5, 0}, {2, 5, 0}, {{2, 5, 0.0f}, {2, 5, 0.0f}, {2, 5, 0.0f}}},
        {"up to the drill's end", 3, {3, 0, 0}, {3, 8, 0}, {{3, 0, 0.0f}, {3, 4, 0.0f}, {3, 8, 0.0f}}},
        // The end lies past the last set: the walk stops there, on its last count.
        {"past the drill's end", 3, {2, 4, 0}, {3, 20, 0}, {{2, 4, 0.0f}, {3, 8, 0.0f}, {3, 8, 0.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PerformerGroup* selection = Build(3, c.performers);
        const PerformanceSpread spread(c.start, c.end, selection);
        // In the last case the range is measured to the end as asked: from set 2 count 4 to set 3
        // count 20 is 24 counts, so the middle performer is 12 counts on, at set 3 count 8. A
        // range cut short first would be 12 counts long and put that performer at set 3 count 2.
        for (int i = 0; i < c.performers; ++i)
        {
            const PerformanceSpread::Placement at = spread.GetPlacement(i);
            EXPECT_EQ(at.set, c.expected[static_cast<size_t>(i)].set) << i;
            EXPECT_EQ(at.count, c.expected[static_cast<size_t>(i)].count) << i;
            EXPECT_FLOAT_EQ(at.delay, c.expected[static_cast<size_t>(i)].delay) << i;
        }
    }
}

TEST_F(PerformanceWrites, AFacingForThreeIsOneStepThatGivesBackWhatItReplaced)
{
    PerformerGroup* selection = Build(2, 3);
    // Performer 1 already faces 45 at count 3; the others have nothing there.
    performers[1]->AddCountEvent(1, 3, new CEAngleUpperBody(45.0f));
    // Has to come before the range is set, because both its ends are copied from the current
    // location. A range of no length puts the three performers on count 3 without a delay.
    GetDLS()->SetCurrentSetAndCount(1, 3);
    // The spread runs over the time model's member range: here, the current count only.
    PlaybackRange& range = GetDLS()->GetTimelineModel().GetPlaybackRange();
    range.SetStart(GetDLS()->GetCurrentLocation());
    range.SetEnd(GetDLS()->GetCurrentLocation());
    UndoSingleton* history = UndoSingleton::Instance();

    ASSERT_TRUE(PerformanceEventWriter::WriteToSelection(CEAngleUpperBody(90.0f, 1703),
                                                         PerformanceEventWriter::Reach::AllPerformers,
                                                         PerformanceEventWriter::Delay::Placement));
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(history->GetUndoCount(), 1);
    for (const auto& performer : performers)
        EXPECT_FLOAT_EQ(UpperAngleAt(performer, 1, 3), 90.0f);

    history->Undo();
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[0], 1, 3), -1.0f);
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[1], 1, 3), 45.0f);
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[2], 1, 3), -1.0f);

    history->Redo();
    for (const auto& performer : performers)
        EXPECT_FLOAT_EQ(UpperAngleAt(performer, 1, 3), 90.0f);
    // Looked up again after the redo, and checked for its facing type as well as its angle: a redo
    // that brought back the angle alone would pass the loop above and fail here.
    const auto* written = dynamic_cast<const CEAngleUpperBody*>(EventAt(performers[1], 1, 3, CountEvent::kAngleUpperBody));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->GetFacingType(), 1703);
}

// A write with nobody to write to reports false and must leave no empty step in the history, where
// it would cost the user an undo that changes nothing.
TEST_F(PerformanceWrites, WithoutASelectionNothingIsWrittenOrRecorded)
{
    Build(1, 0);
    EXPECT_FALSE(PerformanceEventWriter::WriteToSelection(CEAngleUpperBody(90.0f),
                                                          PerformanceEventWriter::Reach::AllPerformers,
                                                          PerformanceEventWriter::Delay::Placement));
    EXPECT_EQ(UndoSingleton::Instance()->GetUndoCount(), 0);
}

TEST_F(PerformanceWrites, SameModelWritesSkipTheOtherFigure)
{
    PerformerGroup* selection = Build(1, {wxS("James"), wxS("Sally"), wxS("James")});
    const PerformanceSpread spread(DrillLocation(1, 2, 0), DrillLocation(1, 2, 0), selection);
    // Write hands back a step that the caller owns. It is not given to the history here, so the
    // unique_ptr frees it. James, Sally, James are selected, and the step holds one entry for each
    // performer written to, hence two.
    std::unique_ptr<UAMultipleUndos> step(PerformanceEventWriter::Write(
        spread, CEEquipmentChange(1901), PerformanceEventWriter::Reach::SameModel, PerformanceEventWriter::Delay::Placement));
    EXPECT_EQ(step->GetCount(), 2);
    EXPECT_NE(EventAt(performers[0], 1, 2, CountEvent::kEquipmentChange), nullptr);
    EXPECT_EQ(EventAt(performers[1], 1, 2, CountEvent::kEquipmentChange), nullptr);
    EXPECT_NE(EventAt(performers[2], 1, 2, CountEvent::kEquipmentChange), nullptr);

    // The same spread serves a second write. An angle is another type of event than the equipment
    // change, so both can stand on count 2 of the same performer.
    std::unique_ptr<UAMultipleUndos> all(PerformanceEventWriter::Write(
        spread, CEAngleUpperBody(10.0f), PerformanceEventWriter::Reach::AllPerformers, PerformanceEventWriter::Delay::Placement));
    EXPECT_EQ(all->GetCount(), 3);
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[1], 1, 2), 10.0f);
}

// Three performers over counts 2 to 7 stand at 2, 4.5 and 7. The angle keeps the half count as a
// delay of 0.5 on count 4, while the write with Delay::None goes to the same counts and drops the
// fraction.
TEST_F(PerformanceWrites, DelaysFollowThePlacementUnlessTheWriteTakesNone)
{
    PerformerGroup* selection = Build(1, 3);
    const PerformanceSpread spread(DrillLocation(1, 2, 0), DrillLocation(1, 7, 0), selection);
    std::unique_ptr<UAMultipleUndos> angles(PerformanceEventWriter::Write(
        spread, CEAngleUpperBody(30.0f), PerformanceEventWriter::Reach::AllPerformers, PerformanceEventWriter::Delay::Placement));
    std::unique_ptr<UAMultipleUndos> styles(PerformanceEventWriter::Write(
        spread, CEMarchingTechnique(1721), PerformanceEventWriter::Reach::AllPerformers, PerformanceEventWriter::Delay::None));
    EXPECT_FLOAT_EQ(EventAt(performers[1], 1, 4, CountEvent::kAngleUpperBody)->GetDelay(), 0.5f);
    const int counts[] = {2, 4, 7};
    for (int i = 0; i < 3; ++i)
    {
        // The middle performer is the telling one; the places at counts 2 and 7 have no fraction
        // to drop.
        const CountEvent* style = EventAt(performers[static_cast<size_t>(i)], 1, counts[i], CountEvent::kMarchingTechnique);
        ASSERT_NE(style, nullptr) << i;
        EXPECT_FLOAT_EQ(style->GetDelay(), 0.0f) << i;
    }
}

// Rewrite changes the events of an existing step and must not take its own earlier values for the
// state to go back to. After 60, 75 and 80 an undo has to give 45 to the first performer and
// nothing to the second, not 75 or 60.
TEST_F(PerformanceWrites, RewritingKeepsTheEventsThatStoodBeforeTheFirstWrite)
{
    PerformerGroup* selection = Build(1, 2);
    performers[0]->AddCountEvent(1, 0, new CEAngleUpperBody(45.0f));
    const PerformanceSpread spread(DrillLocation(1, 0, 0), DrillLocation(1, 0, 0), selection);
    auto* step = PerformanceEventWriter::Write(spread, CEAngleUpperBody(60.0f), PerformanceEventWriter::Reach::AllPerformers,
                                               PerformanceEventWriter::Delay::Placement);
    PerformanceEventWriter::Rewrite(*step, CEAngleUpperBody(75.0f));
    PerformanceEventWriter::Rewrite(*step, CEAngleUpperBody(80.0f));
    UndoSingleton* history = UndoSingleton::Instance();
    // Recorded after the rewrites, so the history has a single step for the three values. The step
    // is a plain pointer until here because the history takes it over.
    history->AddUndo(step);
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[0], 1, 0), 80.0f);
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[1], 1, 0), 80.0f);

    history->Undo();
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[0], 1, 0), 45.0f);
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[1], 1, 0), -1.0f);
    history->Redo();
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[0], 1, 0), 80.0f);
    EXPECT_FLOAT_EQ(UpperAngleAt(performers[1], 1, 0), 80.0f);
}
// The drill's start holds the lower-body angle, then the upper-body one; a facing written there
// replaces the first in its place, and its undo puts the replaced event back in that place (the
// saved drill lists a count's events in their order).
TEST_F(PerformanceWrites, AnUndoneWriteGivesTheReplacedEventBackInItsPlace)
{
    PerformerGroup* selection = Build(2, 1);
    performers[0]->AddCountEvent(1, 0, new CEAngleUpperBody(45.0f));
    // Reads the list afresh on each call, in stored order. It follows the count object without a
    // null check, which holds because count 0 of set 1 has events throughout this test.
    const auto types = [this]
    {
        std::vector<int> found;
        for (const CountEvent* event :
             performers[0]->GetSetData(1)->GetMotionControl()->GetCountControl().GetCountObject(0)->GetEvents())
            found.push_back(event->GetType());
        return found;
    };
    const std::vector<int> before = types();
    // The lower-body angle was not added by this test; the performer has it from its creation, and
    // the added upper-body angle comes after it. Were this order different, the comparisons below
    // would prove nothing.
    ASSERT_EQ(before, (std::vector<int> {CountEvent::kAngleLowerBody, CountEvent::kAngleUpperBody}));
    const PerformanceSpread spread(DrillLocation(1, 0, 0), DrillLocation(1, 0, 0), selection);
    UndoSingleton* history = UndoSingleton::Instance();
    history->AddUndo(PerformanceEventWriter::Write(spread, CEAngleLowerBody(90.0f),
                                                   PerformanceEventWriter::Reach::AllPerformers,
                                                   PerformanceEventWriter::Delay::Placement));
    history->Undo();
    // A replaced event that was put back at the end of the list would give upper body before lower
    // body here.
    EXPECT_EQ(types(), before);
    history->Redo();
    EXPECT_EQ(types(), before);
    history->Undo();
    EXPECT_EQ(types(), before);
}
// A set made by a set command starts with an empty count object at its count 0; a facing written
// there and undone leaves that object as it was (the saved drill holds it).
TEST_F(PerformanceWrites, AnUndoneWriteLeavesTheCountsEmptyObject)
{
    PerformerGroup* selection = Build(2, 1);
    // The control is held by reference over undo and redo, while the count object in it is fetched
    // anew each time, since the steps may exchange it.
    CountControl& events = performers[0]->GetSetData(2)->GetMotionControl()->GetCountControl();
    events.StoreObject(0, std::make_unique<CountObject>(0));
    const PerformanceSpread spread(DrillLocation(2, 0, 0), DrillLocation(2, 0, 0), selection);
    UndoSingleton* history = UndoSingleton::Instance();
    history->AddUndo(PerformanceEventWriter::Write(spread, CEAngleUpperBody(90.0f),
                                                   PerformanceEventWriter::Reach::AllPerformers,
                                                   PerformanceEventWriter::Delay::Placement));
    ASSERT_FLOAT_EQ(UpperAngleAt(performers[0], 2, 0), 90.0f);
    // The second round undoes a redone write: the step must still know then that an empty object
    // stood here, not merely that there was no event.
    for (int round = 0; round < 2; ++round)
    {
        history->Undo();
        ASSERT_NE(events.GetCountObject(0), nullptr) << round;
        EXPECT_FALSE(events.GetCountObject(0)->HasEvents()) << round;
        history->Redo();
        EXPECT_FLOAT_EQ(UpperAngleAt(performers[0], 2, 0), 90.0f) << round;
    }
}
// The write carries the event into the starts of the sets after it; its undo gives each of those
// sets the start it had, also where that was not what the sets before it end with (a set made by
// Add Set starts as it was made), and leaves the starts of the sets before the write alone.
TEST_F(PerformanceWrites, AnUndoneWriteGivesTheSetsItReachedTheStartsTheyHad)
{
    struct Case
    {
        const char* what;
        DrillLocation at;
        bool lower;
        // A set that starts with an upper-body angle of its own before the write (0: none).
        int setOfItsOwn;
    } cases[] = {
        {"a lower-body angle after the drill's start", {1, 3, 0}, true, 0},
        {"a lower-body angle at the drill's start, a set starting otherwise after it", {1, 0, 0}, true, 3},
        {"an upper-body angle at the drill's start, a set starting otherwise after it", {1, 0, 0}, false, 3},
        {"an upper-body angle after a set starting otherwise", {3, 2, 0}, false, 2},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.what);
        PerformerGroup* selection = Build(4, 1);
        const std::shared_ptr<Performer>& performer = performers[0];
        // Gives the drill's start an upper-body angle that differs from the 270 written later, so
        // a start left unrestored shows.
        performer->AddCountEvent(1, 0, new CEAngleUpperBody(45.0f));
        if (each.setOfItsOwn > 0)
        {
            // Sets the start of this one set without any event in the set before it that would
            // lead there. Both angles are given, so the case works for either type of written
            // event.
            performer->GetSetData(each.setOfItsOwn)->SetStartingEvent(CEAngleUpperBody(135.0f));
            performer->GetSetData(each.setOfItsOwn)->SetStartingEvent(CEAngleLowerBody(225.0f));
        }
        // Copies of the start states, taken before the write, since the states in the sets change
        // with it. Set n is at index n - 1.
        std::vector<EventState> before;
        for (int set = 1; set <= 4; ++set)
            before.push_back(performer->GetSetData(set)->GetStartState());
        const PerformanceSpread spread(each.at, each.at, selection);
        UndoSingleton* history = UndoSingleton::Instance();
        // The casts give both branches of the conditional the common type CountEvent*, which two
        // sibling classes do not have by themselves.
        std::unique_ptr<CountEvent> event(each.lower ? static_cast<CountEvent*>(new CEAngleLowerBody(270.0f))
                                                     : static_cast<CountEvent*>(new CEAngleUpperBody(270.0f)));
        history->AddUndo(PerformanceEventWriter::Write(spread, *event, PerformanceEventWriter::Reach::AllPerformers,
                                                       PerformanceEventWriter::Delay::Placement));
        // Proves that the write got as far as the start of set 4, even past a set 3 with a start
        // of its own. Without it, the undo checks could pass on a write that reached nothing.
        ASSERT_TRUE(EventState::SameValues(*performer->GetSetData(4)->GetStartState().GetEvent(event->GetType()),
                                           *event));
        for (int round = 0; round < 2; ++round)
        {
            history->Undo();
            for (int set = 1; set <= 4; ++set)
                EXPECT_TRUE(performer->GetSetData(set)->GetStartState().HasSameEvents(before[static_cast<size_t>(set - 1)]))
                    << "set " << set << ", round " << round;
            history->Redo();
        }
        // Clears history, roster and sets by hand, because the test framework does so only between
        // tests and not between the cases of this loop.
        TearDown();
        SetUp();
    }
}

// A set that started as the set before it ended starts so again after the undo: a base uniform
// set since the write reaches it.
TEST_F(PerformanceWrites, AnUndoneWriteLetsAChangedDrillStartReachTheSetsAfterIt)
{
    PerformerGroup* selection = Build(4, 1);
    const std::shared_ptr<Performer>& performer = performers[0];
    const PerformanceSpread spread(DrillLocation(2, 3, 0), DrillLocation(2, 3, 0), selection);
    UndoSingleton* history = UndoSingleton::Instance();
    history->AddUndo(PerformanceEventWriter::Write(spread, CEUniformChange("Gala"),
                                                   PerformanceEventWriter::Reach::AllPerformers,
                                                   PerformanceEventWriter::Delay::Placement));
    // Changed between the write and its undo, and not through the history, so the Undo below takes
    // back the write. If it put saved copies into the starts of sets 3 and 4, they would show the
    // uniform from before this change; they have to follow set 1 to Parade.
    performer->SetBaseUniform(wxS("Parade"));
    history->Undo();
    for (int set = 1; set <= 4; ++set)
    {
        const auto* uniform = dynamic_cast<const CEUniformChange*>(
            performer->GetSetData(set)->GetStartState().GetEvent(CountEvent::kUniformChange));
        ASSERT_NE(uniform, nullptr);
        EXPECT_EQ(uniform->GetUniform(), "Parade") << "set " << set;
    }
}
} // namespace performanceeventwriter_test
