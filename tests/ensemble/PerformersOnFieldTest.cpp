// The performers on the field without a display: the figure's pose arithmetic, what the roster
// draws under which pick name (through a recording GL layer), clicks and drags on performers, and
// the three selection gestures.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/defs.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerPose.h"
#include "drill/SelectionBez.h"
#include "drill/SelectionDot.h"
#include "drill/SelectionRect.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/Bezier.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "platform/GlCalls.h"
#include "platform/GlRecorder.h"
#include "platform/KeyState.h"
#include "support/DrillBuilder.h"
#include "support/FakeServices.h"
#include "undo/UAChangePath.h"
#include "undo/UndoAction.h"
#include "undo/UndoSingleton.h"

namespace performers_on_field_test
{
// ---- The pose of a figure ----

TEST(PerformerPoseTable, FacingTwistAndWalkCodes)
{
    // One row gives the input pose, the angles and walk code expected of it, and a text that names
    // the row when a check fails.
    struct Case
    {
        const char* what;
        PerformerPose::Input in;
        float upper;
        float twist;
        int code;
    };
    // Gives the from and to side of each pair the same value, so a blend between the two ends
    // yields that value at whatever count fraction; a row then tests the angle rules and not the
    // turning between counts.
    auto make = [](float lower, float upper, int facing, int technique, int code, bool moving)
    {
        PerformerPose::Input in;
        in.lowerFrom = in.lowerTo = lower;
        in.upperFrom = in.upperTo = upper;
        in.facingFrom = in.facingTo = facing;
        in.movingFrom = in.movingTo = moving;
        in.technique = technique;
        in.code = code;
        return in;
    };
    // In these rows the twist is the lower angle minus the resulting upper angle, brought into 0
    // to 360: facing 21 turns the upper body to 90, and 0 - 90 becomes 270; facing 20 turns it to
    // -90, and 0 + 90 is 90. Technique 1720 keeps code 1611 at twist 270, while 1721 swaps it for
    // 1614. The last row has the same facing as the first but does not move, so its upper angle
    // stays 0.
    const Case cases[] = {
        {"facing 21 on heading 0", make(0, 0, 21, 1720, 1611, true), 90, 270, 1611},
        {"crab, twist 270", make(0, 0, 21, 1721, 1611, true), 90, 270, 1614},
        {"crab, twist 90", make(0, 0, 20, 1721, 1610, true), -90, 90, 1616},
        {"twist 180 marches backwards (1610)", make(0, 180, 0, 1720, 1610, true), 180, 180, 1620},
        {"twist 180 marches backwards (1612)", make(0, 180, 0, 1720, 1612, true), 180, 180, 1622},
        {"holding keeps the event's angle", make(0, 0, 21, 1720, 1611, false), 0, 0, 1611},
    };
    for (const Case& c : cases)
    {
        const PerformerPose::Result r = PerformerPose::Compute(c.in);
        EXPECT_FLOAT_EQ(r.upper, c.upper) << c.what;
        EXPECT_FLOAT_EQ(r.twist, c.twist) << c.what;
        EXPECT_EQ(r.code, c.code) << c.what;
    }
    // Twist 180 also turns the lower body round.
    EXPECT_FLOAT_EQ(PerformerPose::Compute(make(0, 180, 0, 1720, 1611, true)).lower, -180.0f);
}

TEST(PerformerPoseTable, TurnsTheShorterWayAndShortPathsHold)
{
    PerformerPose::Input in;
    in.upperFrom = 350.0f;
    in.upperTo = 10.0f;
    in.countFraction = 0.5f;
    const float upper = PerformerPose::Compute(in).upper;
    // From 350 to 10 the shorter way is 20 degrees through north, so halfway is 0 or 360, and fmod
    // accepts either. The long way round would give 180.
    EXPECT_FLOAT_EQ(std::fmod(upper, 360.0f), 0.0f);
    EXPECT_FALSE(PerformerPose::IsMoving(0.0f));
    // The limit itself counts as moving: 0.009 is still below it, 0.01 is on it.
    EXPECT_FALSE(PerformerPose::IsMoving(0.009f));
    EXPECT_TRUE(PerformerPose::IsMoving(0.01f));
}

// ---- The roster on the field ----

// Window services that draw each performer marker as a point, so a recorded pass shows it.
class MarkerWindows : public zeq::test::FakeWindowServices
{
public:
    void DrawPerformerMarker(const wxString&) override
    {
        // The current layer is asked for at each call, so a recorder that a test creates after
        // this object still receives the point.
        GlCalls& gl = GlCalls::Current();
        gl.Begin(GlCalls::Primitive::Points);
        gl.Vertex3f(0.0f, 0.0f, 0.0f);
        gl.End();
    }
};

// Counts the calls and ignores their arguments, so a test can tell how often the drawing code sent
// something to a figure but not what it sent. Tests create it after Build and before the first
// drawing they count.
class BlendFigures : public zeq::test::FakeFigureServices
{
public:
    int blends = 0;
    int equipment = 0;
    int textures = 0;
    int animations = 0;
    int currentFigure = 0;
    void SetFigureMotionBlend(int, float, float, float) override { ++blends; }
    void SetFigureEquipment(const wxString&, int, int) override { ++equipment; }
    void SetFigureEquipmentTexture(const wxString&, int, const wxString&) override { ++textures; }
    void SetFigureAnimationLower(const wxString&, float) override { ++animations; }
    void SetCurrentFigure(const wxString&, int) override { ++currentFigure; }
};

// Shares one small drill among the tests. A test calls Build first, since the set list, the roster
// and the performers are not there before it; TearDown then empties the singletons, which would
// otherwise carry their state into the next test.
class OnField : public ::testing::Test
{
protected:
    MarkerWindows windows;
    DrillSetListSingleton* sets = nullptr;
    PerformerListSingleton* roster = nullptr;
    std::vector<std::shared_ptr<Performer>> performers;

    // Lays the performers out so that a place can be read off the indices: performer i stands at x
    // = i, and at y = s - 1 in set s. Performer 2 is at (2, 0) in set 1 and at (2, 1) in set 2.
    // Later tests count on these numbers.
    void Build(int setCount, int performerCount)
    {
        zeq::test::DrillBuilder builder;
        builder.Sets(setCount).Performers(performerCount);
        sets = builder.Build();
        roster = GetPLS();
        performers = builder.GetPerformers();
        for (size_t i = 0; i < performers.size(); ++i)
            for (int s = 1; s <= setCount; ++s)
                performers[i]->SetPositionFromVector(VECTOR3(static_cast<float>(i), static_cast<float>(s - 1), 0.0f), s, 0);
        // Comes after the places are written, so that each test starts from set 1, count 0 of the
        // finished layout.
        sets->SetCurrentSetAndCount(1, 0);
        // These settings are global and may hold what an earlier test chose. The marker style
        // sends the drawing through MarkerWindows, and with groups and paths off a recorded pass
        // holds little besides the performers.
        DisplaySettings& display = GetCurrentDisplaySettings();
        display.SetPerformerStyle(PERFORMER_STYLE_MARQUEE_2D);
        display.SetShowGroups(false);
        display.SetShowAllPaths(false);
        display.SetShowPathsTo(false);
        display.SetShowPathsFrom(false);
        // Empties the history last, so that the undo counts in the tests start from zero whatever
        // was pushed before.
        UndoSingleton::Instance()->ClearAll();
    }

    // Releases the held keys and the modifier override first, as both are global. The fixture's
    // own shared pointers go before the roster does, so they do not keep performers alive beyond
    // it.
    void TearDown() override
    {
        zeq::keystate::ReleaseAll();
        zeq::keystate::ClearModifiersOverride();
        performers.clear();
        PerformerListSingleton::DestroyInstance();
        UndoSingleton::Instance()->ClearAll();
        // Still null when a test ends without having called Build.
        if (sets)
            sets->ClearSetList();
    }

    // Counts the performer moves on the undo side of the history by their type name, so steps of
    // other kinds do not disturb the number. A step that was undone is not counted.
    int MoveActions() const
    {
        UndoSingleton* undo = UndoSingleton::Instance();
        int moves = 0;
        for (int i = 0; i < undo->GetUndoCount(); ++i)
            moves += undo->GetUndo(i)->GetType() == wxS("UAMovePerformer") ? 1 : 0;
        return moves;
    }
};

TEST_F(OnField, PerformersAreDrawnUnderTheirRosterIndexAndStepAsideWhileSIsHeld)
{
    Build(2, 3);
    GlRecorder recorder;
    roster->DrawAllPerformers(GlCalls::kSelectMode, -2, -1);
    // Each performer is hit under a pair of names, 200 and then its roster index; ProcessMouseHits
    // takes the same pair in the click tests below.
    const std::vector<std::vector<unsigned>> expected = {{200, 0}, {200, 1}, {200, 2}};
    EXPECT_EQ(recorder.GetHitNames(), expected);
    // A depth of zero shows that each pushed name was popped again. One left behind would stand in
    // front of the names of whatever is drawn next.
    EXPECT_EQ(recorder.GetNameDepth(), 0u);

    // Forgets the first pass, whose three hits would otherwise still be in the list.
    recorder.Reset();
    zeq::keystate::KeyDown('S');
    roster->DrawAllPerformers(GlCalls::kSelectMode, -2, -1);
    EXPECT_TRUE(recorder.GetHitNames().empty());
    // The names must balance on the path that draws nobody, too.
    EXPECT_EQ(recorder.GetNameDepth(), 0u);
}

TEST_F(OnField, HandlesShowForTwoSelectedInPerformerModeOnly)
{
    Build(2, 3);
    roster->AddToSelection(performers[0]->GetName(), true);
    GlRecorder recorder;
    // Counts the hits whose outermost name is 902 or 909. The test for an empty list comes first
    // because a hit drawn outside any name has no names[0].
    auto widgetNames = [&]
    {
        int widgets = 0;
        for (const auto& names : recorder.GetHitNames())
            widgets += !names.empty() && (names[0] == 902 || names[0] == 909) ? 1 : 0;
        return widgets;
    };
    roster->DrawAllPerformers(GlCalls::kSelectMode, -2, -1);
    EXPECT_EQ(widgetNames(), 0);
    roster->AddToSelection(performers[1]->GetName(), false);
    roster->UpdateSelectionWidgets(true, true);
    recorder.Reset();
    roster->DrawAllPerformers(GlCalls::kSelectMode, -2, -1);
    EXPECT_GT(widgetNames(), 0);
    // The same two performers stay selected, so the tool mode alone makes the handles go.
    windows.toolMode = 1102;
    recorder.Reset();
    roster->DrawAllPerformers(GlCalls::kSelectMode, -2, -1);
    EXPECT_EQ(widgetNames(), 0);
}

TEST_F(OnField, AllPathsDrawTheSubsetsBeforeTheCurrentOne)
{
    Build(3, 1);
    GetCurrentDisplaySettings().SetShowAllPaths(true);
    // The performer walks along y: set 1's path from 0 to 1, set 2's from 1 to 2.
    auto drawnYs = [&]
    {
        // A fresh recorder for each call keeps the vertices of one pass apart from those of the
        // next.
        GlRecorder recorder;
        roster->DrawAllPaths(GlCalls::kRenderMode);
        std::vector<float> ys;
        for (const std::string& call : recorder.GetCalls())
        {
            float x = 0, y = 0, z = 0;
            // The recorder keeps calls as text. Three numbers are read only from a Vertex3f line,
            // so the other calls drop out here; a change to the recorder's text format would leave
            // the list empty, which the ASSERT_FALSE checks catch.
            if (std::sscanf(call.c_str(), "Vertex3f(%f, %f, %f)", &x, &y, &z) == 3)
                ys.push_back(y);
        }
        return ys;
    };
    // At set 3 both earlier paths are drawn, so y runs from 0 to 2, and some vertex must lie
    // beyond 1 to prove that set 2's path is there. The 0.001 allows for rounding.
    sets->SetCurrentSetAndCount(3, 0);
    std::vector<float> ys = drawnYs();
    ASSERT_FALSE(ys.empty());
    EXPECT_GE(*std::min_element(ys.begin(), ys.end()), -0.001f);
    EXPECT_LE(*std::max_element(ys.begin(), ys.end()), 2.001f);
    EXPECT_TRUE(std::any_of(ys.begin(), ys.end(), [](float y) { return y > 1.001f; }));

    // One set earlier set 2's path is the current one and no longer drawn, so nothing may pass y =
    // 1.
    sets->SetCurrentSetAndCount(2, 0);
    ys = drawnYs();
    ASSERT_FALSE(ys.empty());
    EXPECT_LE(*std::max_element(ys.begin(), ys.end()), 1.001f);
}

TEST_F(OnField, TheLargestStepTextCarriesItsPrefixOnce)
{
    Build(2, 2);
    // The first performer stands still from set 1 to set 2; the second moves 6 feet.
    performers[0]->SetPositionFromVector(VECTOR3(0.0f, 0.0f, 0.0f), 2, 0);
    // Build put this performer at (1, 0) in set 1 and at (1, 1) in set 2. This line gives it its
    // set 1 place in set 2 as well, so neither performer takes a step and the largest step is a
    // halt.
    performers[1]->SetPositionFromVector(VECTOR3(1.0f, 0.0f, 0.0f), 2, 0);
    sets->SetCurrentSetAndCount(2, 0);
    GlRecorder recorder;
    roster->DrawPaths(GlCalls::kRenderMode);
    // Compares the whole text, so a prefix added a second time fails as well as a missing one.
    EXPECT_EQ(sets->GetStatusTexts().GetText(SetListStatusTexts::kLargestStep), wxS("Largest Step: Halt"));
}

TEST_F(OnField, EachClickWithHitsPushesOneMoveAndADragMovesBySnappedDelta)
{
    Build(2, 3);
    // With snapping on, the dragged place could be rounded and would not come out as exactly (1.5,
    // 0.5).
    sets->GetFieldGeometry().SetSnapEnabled(false);
    const int names[] = {200, 1};
    roster->ProcessMouseHits(2, names);
    // The step is pushed by the press itself, before anything has moved.
    EXPECT_EQ(MoveActions(), 1);
    EXPECT_EQ(roster->GetSelectedCount(), 1);
    roster->MouseInput(1.5, 0.5);
    EXPECT_FLOAT_EQ(performers[1]->GetPositionAtSubset(1, 0).v[0], 1.5f);
    EXPECT_FLOAT_EQ(performers[1]->GetPositionAtSubset(1, 0).v[1], 0.5f);
    EXPECT_FLOAT_EQ(performers[0]->GetPositionAtSubset(1, 0).v[0], 0.0f);
    roster->EndMouseDrag();
    // The release empties the list of names to drag, so later mouse movement has nobody to move.
    EXPECT_TRUE(roster->GetSelectionNames().empty());

    // A second click pushes a second step even when nothing moves.
    roster->ProcessMouseHits(2, names);
    // Counted before a release. The next test shows that a release without a movement takes such a
    // step back.
    EXPECT_EQ(MoveActions(), 2);

    // Away from a subset's first count a drag moves nothing.
    sets->SetCurrentSetAndCount(1, 3);
    roster->ProcessMouseHits(2, names);
    roster->MouseInput(4.0, 4.0);
    // Still the x of the first drag: the attempt to reach (4, 4) from count 3 changed nothing at
    // the subset's start.
    EXPECT_FLOAT_EQ(performers[1]->GetPositionAtSubset(1, 0).v[0], 1.5f);
}

TEST_F(OnField, APressAndReleaseThatMoveNothingLeaveNoStepTheSavedStateAndTheRedo)
{
    Build(2, 3);
    sets->GetFieldGeometry().SetSnapEnabled(false);
    UndoSingleton* undo = UndoSingleton::Instance();
    const int names[] = {200, 1};
    // One step done and undone after a save: the history has a redo and is saved.
    roster->ProcessMouseHits(2, names);
    roster->MouseInput(1.5, 0.5);
    roster->EndMouseDrag();
    undo->Undo();
    ASSERT_EQ(undo->GetRedoCount(), 1);
    // Marked as saved only after the undo, so the saved state is the one with no undo step and one
    // redo step. Each case below must return to exactly that.
    undo->SetSaved(true);

    struct Case
    {
        const char* gesture;
        int set;
        int count;
        bool drag;
    };
    // A click; a drag back onto the performer's own place; a click at a later count; a click on a
    // later subset that the performer has no place in yet.
    const Case cases[] = {{"click", 1, 0, false},
                          {"drag onto its own place", 1, 0, true},
                          {"click at count 3", 1, 3, false},
                          {"click in subset 1A", 1, 4, false}};
    // After the split, count 4 is the first count of subset 1 while count 3 still belongs to
    // subset 0; that is what sets the last two cases apart. The performers' own subset numbers are
    // then shifted to match the set list, which leaves them without a place in the new subset.
    ASSERT_EQ(sets->SplitSubsetAt(1, 4), 1);
    roster->ShiftSubsetNumbers(1, 1, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gesture);
        sets->SetCurrentSetAndCount(c.set, c.count);
        // Without this the performer would still be selected from the case before, and the
        // selected count of 1 would prove nothing about this press.
        roster->ClearSelection();
        const VECTOR3 before = performers[1]->GetPositionAtSubset(1, 0);
        // A press in a subset where the performer has no place could give it one. The value is
        // noted beforehand so that the check after the release finds a place left behind.
        const bool hadSubset = performers[1]->HasSubset(1, 1);
        roster->ProcessMouseHits(2, names);
        // Goes through the drag code but ends on the same coordinates, so the release has to judge
        // by the place reached and not by whether a drag took place.
        if (c.drag)
            roster->MouseInput(before.v[0], before.v[1]);
        roster->EndMouseDrag();
        EXPECT_EQ(roster->GetSelectedCount(), 1);
        // The cases share one history, so a step left behind by one of them would also fail those
        // after it.
        EXPECT_EQ(undo->GetUndoCount(), 0);
        EXPECT_EQ(undo->GetRedoCount(), 1);
        EXPECT_TRUE(undo->IsSaved());
        EXPECT_EQ(performers[1]->GetPositionAtSubset(1, 0), before);
        EXPECT_EQ(performers[1]->HasSubset(1, 1), hadSubset);
    }

    // A press that moves the performer keeps its one step, and the redo goes.
    sets->SetCurrentSetAndCount(1, 0);
    // The counterpart to the cases: performer 1 really goes from x = 1 to x = 2.5, so the step
    // stays, the redo is discarded and the history no longer counts as saved.
    roster->ProcessMouseHits(2, names);
    roster->MouseInput(2.5, 0.5);
    roster->EndMouseDrag();
    EXPECT_EQ(MoveActions(), 1);
    EXPECT_EQ(undo->GetRedoCount(), 0);
    EXPECT_FALSE(undo->IsSaved());
}

TEST_F(OnField, CtrlClickTogglesAndLeavesNothingToDrag)
{
    Build(2, 3);
    // Stands in for the real keyboard until TearDown clears it.
    zeq::keystate::SetModifiersOverride(wxMOD_CONTROL);
    const int first[] = {200, 0};
    const int second[] = {200, 1};
    roster->ProcessMouseHits(2, first);
    roster->ProcessMouseHits(2, second);
    EXPECT_EQ(roster->GetSelectedCount(), 2);
    // Performers 0 and 1 are selected by now; a second click on 0 takes it out and leaves 1.
    roster->ProcessMouseHits(2, first);
    EXPECT_EQ(roster->GetSelectedCount(), 1);
    // The selection and the names to drag are separate: one performer is still selected, yet a
    // drag would move nobody.
    EXPECT_TRUE(roster->GetSelectionNames().empty());
}

TEST_F(OnField, APathHandleOpensThePathsToolAndPushesAChangePath)
{
    Build(2, 1);
    const int names[] = {320, 0, 0};
    roster->ProcessMouseHits(3, names);
    ASSERT_EQ(windows.toolsSet.size(), 1u);
    EXPECT_EQ(windows.toolsSet[0], 1103);
    UndoSingleton* undo = UndoSingleton::Instance();
    ASSERT_EQ(undo->GetUndoCount(), 1);
    EXPECT_NE(dynamic_cast<UAChangePath*>(undo->GetUndo(0)), nullptr);

    // Puts the tool id back, so the second click has to ask for the paths tool again, and this
    // time the windows refuse. The undo count then stays at the one step from the first click.
    windows.toolId = 0;
    windows.toolRefusesToClose = true;
    roster->ProcessMouseHits(3, names);
    EXPECT_EQ(undo->GetUndoCount(), 1) << "a paths tool that does not open ends the click";
}

TEST_F(OnField, ABlendGoesToTheFigureOnlyWhenItChanges)
{
    Build(2, 1);
    BlendFigures figures;
    // Replaces the marker style that Build chose, under which no figure of the performer's own is
    // drawn.
    GetCurrentDisplaySettings().SetPerformerStyle(PERFORMER_STYLE_FULL);
    roster->SetPlaying(true);
    performers[0]->DrawFigure(GlCalls::kRenderMode, 1, 0, 0, 0.0f);
    // Only the fraction differs from the call before. The performer walks the same way, so the
    // blend is unchanged and is not sent a second time.
    performers[0]->DrawFigure(GlCalls::kRenderMode, 1, 0, 0, 0.2f);
    EXPECT_EQ(figures.blends, 1);
    // Makes the performer forget which blend it sent last, so the next drawing sends it although
    // the walk is the same.
    performers[0]->ResetMotionBlendCache();
    performers[0]->DrawFigure(GlCalls::kRenderMode, 1, 0, 0, 0.4f);
    EXPECT_EQ(figures.blends, 2);
    roster->SetPlaying(false);
}

TEST_F(OnField, TheFigureGetsItsStateOnlyOnChangeAndNothingWhileItIsNotShown)
{
    Build(2, 1);
    BlendFigures figures;
    Performer& performer = *performers[0];
    // Markers and the shared simple figure show nothing of the performer's own figure.
    for (const PerformerStyle style : {PERFORMER_STYLE_MARQUEE_2D, PERFORMER_STYLE_SIMPLE_3D})
    {
        GetCurrentDisplaySettings().SetPerformerStyle(style);
        // Both ways to the figure are tried under each style: a plain drawing while stopped, and
        // an update during playback.
        roster->SetPlaying(false);
        performer.Draw(GlCalls::kRenderMode, -1, -1);
        roster->SetPlaying(true);
        performer.UpdateForPlayback(0.5f, 0.5f);
        roster->SetPlaying(false);
    }
    EXPECT_EQ(figures.currentFigure + figures.equipment + figures.textures + figures.animations + figures.blends, 0);

    GetCurrentDisplaySettings().SetPerformerStyle(PERFORMER_STYLE_FULL);
    // Three drawings with nothing changed in between: the first sends equipment, texture and
    // animation, the other two send none of them.
    for (int frame = 0; frame < 3; ++frame)
        performer.Draw(GlCalls::kRenderMode, -1, -1);
    EXPECT_EQ(figures.equipment, 1);
    EXPECT_EQ(figures.textures, 1);
    EXPECT_EQ(figures.animations, 1);
    EXPECT_GT(figures.currentFigure, 0) << "every drawing makes its figure current";

    // A new equipment goes out once; a walk blend replaces the lower-body animation, so it is
    // sent again after one.
    performer.AddEquipmentChange(1, 0, 3);
    // Going to the location again makes the performer take up the equipment change just stored for
    // set 1, count 0.
    performer.SetCurrentSetAndCount(1, 0, false);
    performer.Draw(GlCalls::kRenderMode, -1, -1);
    performer.Draw(GlCalls::kRenderMode, -1, -1);
    EXPECT_EQ(figures.equipment, 2);
    EXPECT_EQ(figures.textures, 1);
    EXPECT_EQ(figures.animations, 1);
    // Clears the same memory that a walk blend affects, so the animation goes out once more, from
    // 1 to 2, though it has not changed itself.
    performer.ResetMotionBlendCache();
    performer.Draw(GlCalls::kRenderMode, -1, -1);
    EXPECT_EQ(figures.animations, 2);
}

// ---- The selection gestures ----

TEST_F(OnField, ARectanglePicksStrictlyInsideAlikeBothWaysAndDropsOnShrink)
{
    Build(2, 4);
    // Performers at x = 0, 1, 2, 3 on y = 0.
    auto drag = [&](VECTOR2 from, VECTOR2 to)
    {
        roster->ClearSelection();
        SelectionRect rect;
        // No mouse press runs in this test, so the press point is set by hand to the corner given
        // to Begin.
        roster->mouseDownPoint = VECTOR3(from.v[0], from.v[1], 0.0f);
        rect.Begin(from);
        rect.Update(to);
        // Read before End, as the rectangle selects while it is being dragged.
        const int picked = roster->GetSelectedCount();
        rect.End();
        return picked;
    };
    // From x = -0.5 to 1.5 the rectangle holds performers 0 and 1, and the next line drags the
    // same area from the opposite corner. From 0 to 2 performers 0 and 2 lie on the edges, so
    // performer 1 alone is picked.
    EXPECT_EQ(drag(VECTOR2(-0.5f, -1.0f), VECTOR2(1.5f, 1.0f)), 2);
    EXPECT_EQ(drag(VECTOR2(1.5f, 1.0f), VECTOR2(-0.5f, -1.0f)), 2);
    EXPECT_EQ(drag(VECTOR2(0.0f, -1.0f), VECTOR2(2.0f, 1.0f)), 1) << "edges pick nothing";

    roster->ClearSelection();
    // Selected before Begin and outside both rectangles below, so it has to survive the whole
    // gesture.
    roster->AddToSelection(performers[3]->GetName(), true);
    SelectionRect rect;
    roster->mouseDownPoint = VECTOR3(-0.5f, -1.0f, 0.0f);
    rect.Begin(VECTOR2(-0.5f, -1.0f));
    rect.Update(VECTOR2(2.5f, 1.0f));
    // Performers 0, 1 and 2 are covered and 3 was selected before, which makes 4. Shrunk to x =
    // 0.5 the rectangle covers performer 0 alone, and with 3 that leaves 2.
    EXPECT_EQ(roster->GetSelectedCount(), 4);
    rect.Update(VECTOR2(0.5f, 1.0f));
    EXPECT_EQ(roster->GetSelectedCount(), 2) << "shrinking drops what it no longer covers, not what was selected";
}

TEST_F(OnField, AGestureWithNobodyInTheFirstSetPicksNothingOfAnEarlierOne)
{
    Build(2, 2);
    SelectionDot brush;
    // Starts far from both performers: they become candidates without being picked.
    brush.Begin(VECTOR2(5.0f, 5.0f));
    EXPECT_EQ(brush.GetCandidateCount(), 2);
    brush.End();
    performers.clear();
    roster->ClearAll();
    // The same brush is used again on an empty roster, so Begin has to drop the two candidates it
    // collected before.
    brush.Begin(VECTOR2(0.0f, 0.0f));
    EXPECT_EQ(brush.GetCandidateCount(), 0);
    EXPECT_EQ(roster->GetSelectedCount(), 0);
}

TEST_F(OnField, PaintPicksAtMostOneWithinAPaceAndNeverTheHidden)
{
    Build(2, 3);
    performers[1]->SetPositionFromVector(VECTOR3(0.1f, 0.0f, 0.0f), 1, 0);
    // The line before writes the stored place in the set; this one moves the performer there,
    // where the brush is to find it.
    performers[1]->MoveToSubsetStart(1, 0);
    performers[2]->SetPositionFromVector(VECTOR3(0.05f, 0.05f, 0.0f), 1, 0);
    performers[2]->MoveToSubsetStart(1, 0);
    performers[0]->SetVisible(false);
    SelectionDot brush;
    // Begin already paints once. Performers 1 and 2 are both in reach, 0.1 and about 0.07 away,
    // yet one call picks one of them and the next Update on the same spot picks the other.
    brush.Begin(VECTOR2(0.0f, 0.0f));
    EXPECT_EQ(roster->GetSelectedCount(), 1);
    brush.Update(VECTOR2(0.0f, 0.0f));
    EXPECT_EQ(roster->GetSelectedCount(), 2);
    brush.Update(VECTOR2(0.0f, 0.0f));
    EXPECT_EQ(roster->GetSelectedCount(), 2) << "the hidden performer is never picked";
    // The two picked performers are now about 0.4 and 0.45 away. Unlike the rectangle, the brush
    // keeps what it has picked when it moves on.
    brush.Update(VECTOR2(0.5f, 0.0f));
    EXPECT_EQ(roster->GetSelectedCount(), 2) << "nobody within a pace";
}

TEST(LassoInsideTest, CrossingPairs)
{
    // A square from (0, 0) to (2, 2), closed.
    Bezier lasso;
    lasso.BuildFromPoints(1, {new VECTOR3(0.0f, 0.0f, 0.0f)});
    // The last point repeats the first, which closes the outline with a fourth side.
    for (const VECTOR3& p : {VECTOR3(2, 0, 0), VECTOR3(2, 2, 0), VECTOR3(0, 2, 0), VECTOR3(0, 0, 0)})
        lasso.AddNode(p);
    struct Case
    {
        float x, y;
        bool inside;
    };
    // One point in the middle, then one beyond each side: below, above, left and right.
    for (const Case c : {Case {1.0f, 1.0f, true}, Case {1.0f, -0.5f, false}, Case {1.0f, 2.5f, false},
                         Case {-1.0f, 1.0f, false}, Case {3.0f, 1.0f, false}})
        EXPECT_EQ(SelectionBez::IsInside(lasso, c.x, c.y), c.inside) << c.x << ", " << c.y;

    // Two nodes enclose no area, so even a point on the line between them is not inside.
    Bezier two;
    two.BuildFromPoints(1, {new VECTOR3(0.0f, 0.0f, 0.0f)});
    two.AddNode(VECTOR3(2.0f, 2.0f, 0.0f));
    EXPECT_FALSE(SelectionBez::IsInside(two, 1.0f, 1.0f));
}

TEST_F(OnField, ALassoSelectsWhatItEnclosesAndAddsNoRepeatedNode)
{
    Build(2, 4);
    SelectionBez lasso;
    // The corners run round x from -0.5 to 1.5 and y from -0.5 to 0.5, which takes in performers 0
    // and 1 and leaves out 2 and 3. The last corner is not the first one again, so the selection
    // does not wait for the user to close the outline.
    lasso.Begin(VECTOR2(-0.5f, -0.5f));
    lasso.Update(VECTOR2(1.5f, -0.5f));
    lasso.Update(VECTOR2(1.5f, 0.5f));
    lasso.Update(VECTOR2(-0.5f, 0.5f));
    EXPECT_EQ(roster->GetSelectedCount(), 2);
    const int nodes = lasso.GetLasso().GetNodeCount();
    // The mouse reports the same point again, and the node count must not grow.
    lasso.Update(VECTOR2(-0.5f, 0.5f));
    EXPECT_EQ(lasso.GetLasso().GetNodeCount(), nodes);
    lasso.End();
}
} // namespace performers_on_field_test
