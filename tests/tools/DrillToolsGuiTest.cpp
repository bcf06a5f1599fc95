// The set-properties, revert, switch-performers and rotate-path tools, opened through the main
// window's commands and driven through their panels' controls.
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <wx/textctrl.h>

#include "drill/DrillLocation.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "ensemble/MORotate.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PlaybackRange.h"
#include "frame/InfoPanel.h"
#include "timeline/PanelTimeline.h"
#include "view/Camera.h"
#include "tools/ToolFixture.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "tools/show/ToolCanvasUsageMapping.h"
#include "tools/show/ToolDisplayOptions.h"
#include "tools/show/ToolOptions.h"
#include "tools/show/ToolRPPanel.h"
#include "tools/show/ToolRPanel.h"
#include "tools/show/ToolRender.h"
#include "tools/show/ToolRevert.h"
#include "tools/show/ToolRotatePath.h"
#include "tools/show/ToolSPPanel.h"
#include "tools/show/ToolSetProperties.h"
#include "tools/show/ToolSwPPanel.h"
#include "tools/show/ToolSwitchPerformer.h"

namespace drilltoolsgui_test
{
using zeq::test::PumpUntil;
using zeq::test::RunPending;

// Base fixture for the tool tests. It rebuilds the set list and the roster, which are singletons
// shared by every test, so BuildDrill has to run before the selection, location or positions mean
// anything. A test then selects performers, goes to a location, sends a main window command to
// open a tool, works the panel's controls and compares positions and undo counts with values that
// follow from the regular layout.
class DrillToolsGui : public zeq::test::ToolFixture
{
protected:
    // Sets of the given counts; performer i stands at (i, 2 (set - 1)) in every set. The location
    // is set 1, count 0 and nobody is selected.
    void BuildDrill(const std::vector<int>& setCounts, int performerCount = 4)
    {
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        sets->ClearSetList();
        for (int counts : setCounts)
            sets->AddNewSet(counts, -1, false, true);
        sets->SetCurrentSetAndCount(1, 0);
        PerformerListSingleton::Instance()->Reset();
        performers.clear();
        performerIds.clear();
        for (int i = 0; i < performerCount; ++i)
        {
            auto p = PerformerListSingleton::Instance()->CreatePerformer(static_cast<float>(i), 0.0f, "James");
            // Set 1 needs no entry because creation already puts performer i at (i, 0). In a drill
            // of three sets performer 1 therefore stands at (1, 0), (1, 2) and (1, 4).
            for (int set = 2; set <= static_cast<int>(setCounts.size()); ++set)
                p->SetPositionFromVector(VECTOR3(static_cast<float>(i), 2.0f * static_cast<float>(set - 1), 0), set, 0);
            performers.push_back(p);
            performerIds.push_back(p->GetName());
        }
        // Emptied last, after the sets and positions are in place, so that the undo counts the
        // tests expect start from zero.
        Undo().ClearAll();
    }
    // Replaces the selection rather than adding to it. The open tool is then told to refresh and
    // pending events are run, so a panel has caught up before the next expectation reads it.
    static void Select(const std::vector<std::shared_ptr<Performer>>& chosen)
    {
        PerformerListSingleton::Instance()->ClearSelection();
        for (const auto& p : chosen)
            PerformerListSingleton::Instance()->AddToSelection(p->GetName(), false);
        Harness().UpdateToolDisplay();
        RunPending();
    }
    // Moves to count 0 of the subset and refreshes the open tool in the same way as Select, so it
    // works both before a tool opens and while one is open.
    static void GoTo(int set, int subset)
    {
        DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(set, subset, 0);
        Harness().UpdateToolDisplay();
        RunPending();
    }
    // Looked up on each call and dereferenced directly, so a timeline must be shown whenever a
    // test uses it.
    static PlaybackRange& Range() { return PanelTimeline::GetShown()->GetPlaybackRange(); }
    // The position at the start of the set, in its subset 0. The performer number is the index
    // used by BuildDrill, which is also the x coordinate at which that performer was built.
    VECTOR3 At(int performer, int set) const
    {
        return performers[static_cast<std::size_t>(performer)]->GetPositionAtSubset(set, 0);
    }
    // Compares x and y only. The tolerance absorbs float rounding, for instance from turning
    // positions through an angle.
    static void ExpectNear(const VECTOR3& actual, float x, float y)
    {
        EXPECT_NEAR(actual.v[0], x, 1e-3f);
        EXPECT_NEAR(actual.v[1], y, 1e-3f);
    }
    // Waits for the default tool that a finishing tool asks for.
    static bool DefaultToolIsBack(int toolId)
    {
        // Any other current tool ends the wait. A tool that finishes does not close within the
        // click itself, so tests assert this before they look at the result.
        return PumpUntil([toolId] { return Harness().CurrentId() != toolId; });
    }
    static int NumberOfSets() { return DrillSetListSingleton::Instance()->GetNumberOfSets(); }

    // Entry i matches entry i of performerIds. The shared pointers keep a performer alive here
    // even after a test deletes it from the roster, so the indices stay valid.
    std::vector<std::shared_ptr<Performer>> performers;
};

// ---- Every tool opens from its command ----

struct OpenCase
{
    int command;
    int tool;
};

class ToolCommands : public DrillToolsGui, public ::testing::WithParamInterface<OpenCase>
{
};

// Set 2 of three has a neighbour on both sides and two performers are selected, so the tools open
// with a selection and with sets before and after the location.
TEST_P(ToolCommands, TheCommandDocksTheToolAndTheDefaultToolClosesIt)
{
    BuildDrill({8, 8, 8});
    Select({performers[0], performers[1]});
    GoTo(2, 0);
    FrameCommand(GetParam().command);
    ASSERT_EQ(Harness().CurrentId(), GetParam().tool);
    ASSERT_NE(CurrentTool(), nullptr);
    EXPECT_NE(CurrentTool()->GetPanel(), nullptr);
    EXPECT_TRUE(Frame()->GetAuiManager().GetPane("ToolPane").IsOk());
    Harness().Close();
    EXPECT_NE(Harness().CurrentId(), GetParam().tool);
}

// Each pair ties a main window command number to the id of the tool it must open. A new pair here
// gets the whole open, dock and close check without further code.
INSTANTIATE_TEST_SUITE_P(ShowTools, ToolCommands,
                         ::testing::Values(OpenCase {804, ToolSetProperties::kToolId}, OpenCase {1009, ToolRevert::kToolId},
                                           OpenCase {824, ToolSwitchPerformer::kToolId},
                                           OpenCase {831, ToolRotatePath::kToolId},
                                           OpenCase {839, ToolCanvasUsageMapping::kToolId},
                                           OpenCase {860, ToolOptions::kToolId},
                                           OpenCase {861, ToolDisplayOptions::kToolId},
                                           OpenCase {99, ToolRender::kToolId}));

// ---- Set properties ----

class SetProperties : public DrillToolsGui
{
protected:
    ToolSPPanel* Panel() { return PanelAs<ToolSPPanel>(); }
    // Cuts a set at the given count. Cuts are made in rising order: 4 and then 6 in a set of 8
    // counts leave three subsets.
    static void Split(int set, int count) { DrillSetListSingleton::InsertSubsetAt(set, 0, count); }
};

TEST_F(SetProperties, TheFirstAndTheLastSetDisableWhatCannotApply)
{
    // With one set the first set is also the last, with three it has others after it. The
    // expectations in the loop hold for set 1 in both cases, as there is nothing before it to go
    // to or to join.
    for (int sets : {1, 3})
    {
        SCOPED_TRACE(sets);
        BuildDrill(std::vector<int>(static_cast<std::size_t>(sets), 8));
        FrameCommand(804);
        ASSERT_NE(Panel(), nullptr);
        EXPECT_FALSE(Panel()->GetControls().previous->IsEnabled());
        EXPECT_TRUE(Panel()->GetControls().setRadio->GetValue());
        EXPECT_FALSE(Panel()->GetControls().setRadio->GetControl()->IsEnabled());
        EXPECT_FALSE(Panel()->GetControls().subsetRadio->GetControl()->IsEnabled());
        Harness().Close();
    }

    BuildDrill({8, 8, 8});
    GoTo(2, 0);
    FrameCommand(804);
    EXPECT_TRUE(Panel()->GetControls().counts->IsEnabled());
    EXPECT_TRUE(Panel()->GetControls().subsetRadio->GetControl()->IsEnabled());
    // The button moves the drill's own current set, not just the panel's display, so no GoTo is
    // needed before the last set is checked.
    ClickOn(Panel()->GetControls().next);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetCurrentSet(), 3);
    EXPECT_EQ(Panel()->GetControls().readout->GetLabel(), "3");
    EXPECT_FALSE(Panel()->GetControls().counts->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().tempo->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().next->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().setRadio->GetControl()->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().subsetRadio->GetControl()->IsEnabled());
    EXPECT_TRUE(Panel()->GetControls().previous->IsEnabled());
}

TEST_F(SetProperties, EverySetShowsItsOwnCountsAndTempoTheLastOneToo)
{
    // A drill of one set (as the wizard makes it) opens on its last set.
    BuildDrill({8});
    FrameCommand(804);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->GetControls().counts->GetValue(), 8);
    // Nothing has given this set a tempo, so 160 is what a newly added set is expected to carry.
    EXPECT_EQ(Panel()->GetControls().tempo->GetValue(), 160);
    Harness().Close();

    BuildDrill({8, 12, 16});
    DrillSetListSingleton::Instance()->SetTempoForSet(132.0f, 2);
    DrillSetListSingleton::Instance()->SetTempoForSet(144.0f, 3);
    GoTo(2, 0);
    FrameCommand(804);
    EXPECT_EQ(Panel()->GetControls().counts->GetValue(), 12);
    EXPECT_EQ(Panel()->GetControls().tempo->GetValue(), 132);
    ClickOn(Panel()->GetControls().next);
    ASSERT_EQ(DrillSetListSingleton::Instance()->GetCurrentSet(), 3);
    EXPECT_EQ(Panel()->GetControls().counts->GetValue(), 16);
    EXPECT_EQ(Panel()->GetControls().tempo->GetValue(), 144);
    // The last set's values are shown but cannot be edited: reading them and being allowed to
    // change them are separate rules.
    EXPECT_FALSE(Panel()->GetControls().counts->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().tempo->IsEnabled());
}

TEST_F(SetProperties, SetAndSubsetConversionsAreOneUndoStepEach)
{
    BuildDrill({8, 8, 8, 8, 8});
    Split(3, 4);
    Split(3, 6);
    ASSERT_EQ(DrillSetListSingleton::Instance()->GetDrillSetAt(3)->GetNumberOfSubsets(), 3);
    // Subset 2 is the last of the three. A subset after the first can become a set of its own, and
    // its tempo is not editable there.
    GoTo(3, 2);
    FrameCommand(804);
    EXPECT_TRUE(Panel()->GetControls().subsetRadio->GetValue());
    EXPECT_TRUE(Panel()->GetControls().halt->GetControl()->IsEnabled());
    EXPECT_FALSE(Panel()->GetControls().tempo->IsEnabled());

    // Turning subset 2 into a set splits set 3 in front of it: subsets 0 and 1 stay behind, and
    // the drill grows from five sets to six.
    ClickOn(Panel()->GetControls().setRadio->GetControl());
    EXPECT_EQ(NumberOfSets(), 6);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetDrillSetAt(3)->GetNumberOfSubsets(), 2);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    Undo().Undo();
    EXPECT_EQ(NumberOfSets(), 5);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetDrillSetAt(3)->GetNumberOfSubsets(), 3);

    // Cleared so that the count expected below is that of the second conversion alone.
    Undo().ClearAll();
    GoTo(3, 0);
    // The reverse conversion joins set 3 to the set before it. Set 2 had one subset and takes over
    // three, which gives four, and the drill shrinks from five sets to four.
    ClickOn(Panel()->GetControls().subsetRadio->GetControl());
    EXPECT_EQ(NumberOfSets(), 4);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetDrillSetAt(2)->GetNumberOfSubsets(), 4);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    Undo().Undo();
    EXPECT_EQ(NumberOfSets(), 5);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetDrillSetAt(2)->GetNumberOfSubsets(), 1);
}

TEST_F(SetProperties, CountsAndTempoChangesUndoToTheirFormerValues)
{
    BuildDrill({8, 16, 8});
    Split(2, 4);
    Split(2, 8);
    GoTo(2, 0);
    FrameCommand(804);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    // The field shows the counts of the whole set, 16, although the cuts at 4 and 8 divide it into
    // subsets.
    ASSERT_EQ(Panel()->GetControls().counts->GetValue(), 16);
    // Both cuts lie below 12, so the shortened set still has room for them, and the edit is
    // expected to be a single undo step.
    TypeInt(ToolSPPanel::kCounts, 12);
    EXPECT_EQ(sets->GetCountsForSet(2), 12);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    Undo().Undo();
    EXPECT_EQ(sets->GetCountsForSet(2), 16);

    // Read before the edit, so the undo is compared with the tempo the set really had and not with
    // an assumed default.
    const float tempo = sets->GetTempoForSet(2);
    TypeInt(ToolSPPanel::kTempo, 200);
    EXPECT_FLOAT_EQ(sets->GetTempoForSet(2), 200.0f);
    // The information panel shows the new tempo with the edit, at count 0 as at every other count.
    const wxString shown = Frame()->GetInfoPanel()->GetReadout(5)->GetLabel();
    EXPECT_TRUE(shown.EndsWith("Tempo: 200.0")) << shown;
    Undo().Undo();
    EXPECT_FLOAT_EQ(sets->GetTempoForSet(2), tempo);
}

TEST_F(SetProperties, TypedTextStaysAsTypedAndMarksTheDrillChanged)
{
    BuildDrill({8, 8});
    FrameCommand(804);
    // Sets the baseline: without it the later check that the drill is no longer saved would prove
    // nothing about the typing.
    Undo().SetSaved(true);
    wxTextCtrl* measures = Panel()->GetControls().measures;
    // Added one character at a time, so that a panel rewriting its own field on each change would
    // show up as altered text or an insertion point away from the end, which is 3 after "12A".
    for (const char* key : {"1", "2", "A"})
        measures->AppendText(key);
    RunPending();
    EXPECT_EQ(measures->GetValue(), "12A");
    EXPECT_EQ(measures->GetInsertionPoint(), 3);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetSubset(1, 0)->GetMusicalMeasures(), "12A");
    EXPECT_FALSE(Undo().IsSaved());
    // Typed text marks the drill as changed without adding an undo step, so the saved state cannot
    // be worked out from the undo count alone.
    EXPECT_EQ(Undo().GetUndoCount(), 0);

    // A rehearsal mark's override shows only while the mark is on, and is kept while it is off.
    ClickOn(Panel()->GetControls().rehearsalMark->GetControl());
    ASSERT_TRUE(DrillSetListSingleton::Instance()->GetSubset(1, 0)->HasRehearsalMark());
    Panel()->GetControls().overrideText->AppendText("Go");
    // The second click switches the mark off again. The control is emptied and disabled, while the
    // subset keeps "Go" for the next time the mark is on.
    ClickOn(Panel()->GetControls().rehearsalMark->GetControl());
    EXPECT_FALSE(Panel()->GetControls().overrideText->IsEnabled());
    EXPECT_EQ(Panel()->GetControls().overrideText->GetValue(), "");
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetSubset(1, 0)->GetRehearsalMarkOverride().value_or(""), "Go");
    EXPECT_EQ(
        Panel()->GetControls().primaryFocus->GetString(Panel()->GetControls().primaryFocus->GetCount() - 1),
        "None");
}

// The field view's frame as the 2D view draws it, read back (RGB rows from the bottom).
struct FieldFrame
{
    int width = 0;
    int height = 0;
    // Three bytes per pixel with no padding between rows, so the pixel in column x of row y starts
    // at (y * width + x) * 3.
    std::vector<unsigned char> rgb;
};

// Needs the view's context to be current already, as the pixel calls act on whichever context that
// is. The size is taken after drawing and fixes both the buffer and the area read.
FieldFrame DrawField(GL_Window* view)
{
    FieldFrame out;
    EXPECT_TRUE(view->RenderWithoutShowing());
    const wxSize size = view->GetClientSize();
    out.width = size.x;
    out.height = size.y;
    out.rgb.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 3);
    // OpenGL pads rows to four bytes by default. A view 101 pixels wide has rows of 303 bytes,
    // which would be written as 304, shifting the columns and running past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The frame is drawn but not shown, so it is read from the back buffer.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, out.rgb.data());
    return out;
}

// Where two frames differ: how many pixels, their columns and their mean colour there.
struct FrameChange
{
    int pixels = 0;
    // Starts beyond any real column, as right starts before the first one. Frames without a
    // difference thus give a hugely negative width, which cannot pass a check for a minimum span.
    int left = 1 << 30;
    int right = -1;
    // The three colours hold sums during the scan and become means, from 0 to 255, at its end.
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};

// The colours are taken from the second frame only. Swapping the arguments finds the same pixels
// but gives the colour they had in the other frame. Both frames must have the same width, or the
// columns mean nothing.
FrameChange ChangeBetween(const FieldFrame& before, const FieldFrame& after)
{
    FrameChange change;
    for (std::size_t i = 0; i + 2 < after.rgb.size() && i + 2 < before.rgb.size(); i += 3)
    {
        if (before.rgb[i] == after.rgb[i] && before.rgb[i + 1] == after.rgb[i + 1] &&
            before.rgb[i + 2] == after.rgb[i + 2])
            continue;
        // Dividing by 3 turns the byte index into a pixel index, and the remainder by the width is
        // the column. At width 200, byte 1230 is pixel 410, in column 10.
        const int x = static_cast<int>((i / 3) % static_cast<std::size_t>(after.width));
        ++change.pixels;
        change.left = std::min(change.left, x);
        change.right = std::max(change.right, x);
        change.red += after.rgb[i];
        change.green += after.rgb[i + 1];
        change.blue += after.rgb[i + 2];
    }
    // With no changed pixel the means stay 0 instead of becoming 0 divided by 0.
    if (change.pixels > 0)
    {
        change.red /= change.pixels;
        change.green /= change.pixels;
        change.blue /= change.pixels;
    }
    return change;
}

TEST_F(SetProperties, FocusChosenHereShowsOnTheFieldIn2D)
{
    // Performers 0 and 1 form "Front", 2 and 3 "Back", along the x axis.
    BuildDrill({8, 8});
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (const auto& [name, first] : {std::pair<const char*, int> {"Front", 0}, {"Back", 2}})
    {
        auto* group = new PerformerGroup(name);
        group->AddMember(performers[static_cast<std::size_t>(first)]);
        group->AddMember(performers[static_cast<std::size_t>(first + 1)]);
        roster->GetPerformerGroups().AddGroup(group);
    }
    // Everybody stands on the dot of the current set.
    GoTo(1, 0);
    Frame()->SetViewMode(702, false);
    FrameCommand(804);
    // Some 100 pixels per field unit: the four performers and their markers fit the view.
    constexpr float kUnitsPerPixel = 0.01f;
    ASSERT_NE(Panel(), nullptr);
    GL_Window* view = View();
    ASSERT_TRUE(view->SetCurrentContext());
    Camera& camera = view->GetCamera();
    camera.SetOrthoZoom(kUnitsPerPixel);
    // Performers stand at x 0 to 3, so 1.5 is the middle of the row. Zoom and centre are set
    // before the projection is applied, so that the frames are drawn with both.
    camera.CenterOn(VECTOR3(1.5f, 0.0f, 0.0f));
    camera.ApplyProjection(false);

    // Finds the entry by its name, so the order of the list does not matter. A failed assertion in
    // here leaves only the lambda, not the test, which then goes on with the focus unchanged.
    const auto choose = [this](wxChoice* choice, const char* name)
    {
        const int index = choice->FindString(name);
        ASSERT_NE(index, wxNOT_FOUND) << name;
        Choose(choice, index, wxEVT_CHOICE);
    };
    // Drawn with the panel already open and no focus chosen, so that the focus is the only thing
    // that differs in the later frames.
    const FieldFrame plain = DrawField(view);
    choose(Panel()->GetControls().primaryFocus, "Front");
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetSubset(1, 0)->GetPerformerFocus().GetFocus1(), "Front");
    const FieldFrame primary = DrawField(view);
    // The primary focus is cleared before the secondary is chosen; otherwise the second frame
    // would hold both pairs of markers and the comparison of left and right would fail.
    choose(Panel()->GetControls().primaryFocus, "None");
    choose(Panel()->GetControls().secondaryFocus, "Back");
    const FieldFrame secondary = DrawField(view);
    choose(Panel()->GetControls().secondaryFocus, "None");
    const FieldFrame none = DrawField(view);

    // The primary focus marks the left pair in magenta, the secondary the right pair in yellow.
    const FrameChange front = ChangeBetween(plain, primary);
    const FrameChange back = ChangeBetween(plain, secondary);
    // Enough changed pixels are required first, since the edges and mean colours of a few stray
    // ones would say little.
    ASSERT_GT(front.pixels, 100);
    ASSERT_GT(back.pixels, 100);
    EXPECT_LT(front.right, back.left);
    // Magenta is strong in red and blue and weak in green, yellow strong in red and green and weak
    // in blue. The margin of 60 allows for edge pixels blended with the field.
    EXPECT_GT(front.red, front.green + 60.0);
    EXPECT_GT(front.blue, front.green + 60.0);
    EXPECT_GT(back.red, back.blue + 60.0);
    EXPECT_GT(back.green, back.blue + 60.0);
    // Both markers of a pair show: the change spans the field unit between the two performers.
    const float pixelsPerUnit = 1.0f / kUnitsPerPixel;
    // One unit is 100 pixels here. The outer edges of two markers centred one unit apart lie
    // further apart than that, so a single small marker would not be enough.
    EXPECT_GT(front.right - front.left, static_cast<int>(pixelsPerUnit));
    EXPECT_GT(back.right - back.left, static_cast<int>(pixelsPerUnit));
    // "None" leaves the field as it was.
    EXPECT_EQ(ChangeBetween(plain, none).pixels, 0);
    camera.CenterOnField();
}

// ---- Canvas usage, as the 2D view shows it ----

TEST_F(DrillToolsGui, CanvasUsageDrawsTheWholeDrillsPathsAtTheFirstSetInLightLines)
{
    // Performer i walks up the field by 2 units in each of sets 1 and 2.
    BuildDrill({8, 8, 8}, 3);
    // The location stays at set 1 throughout, so lines that reach the later sets can only come
    // from the whole drill's paths and not from the current position.
    GoTo(1, 0);
    Frame()->SetViewMode(702, false);
    constexpr float kUnitsPerPixel = 0.01f;
    GL_Window* view = View();
    ASSERT_TRUE(view->SetCurrentContext());
    Camera& camera = view->GetCamera();
    camera.SetOrthoZoom(kUnitsPerPixel);
    camera.CenterOn(VECTOR3(1.0f, 2.0f, 0.0f));
    camera.ApplyProjection(false);
    const FieldFrame plain = DrawField(view);
    FrameCommand(ToolCanvasUsageMapping::kToolId);
    ASSERT_EQ(Harness().CurrentId(), ToolCanvasUsageMapping::kToolId);
    // Has to be drawn before the tool is closed, while its lines are part of the view.
    const FieldFrame mapped = DrawField(view);
    Harness().Close();

    // Lighter lines over the field (white at half strength), from each performer's first place to
    // its last.
    const FrameChange change = ChangeBetween(plain, mapped);
    // The same pixels with the colours they had without the lines, which gives the brightness the
    // lines are measured against.
    const FrameChange under = ChangeBetween(mapped, plain);
    EXPECT_GT(change.pixels, 300);
    // The outer paths run at x 0 and 2, some 200 pixels apart. Asking for more than 150 means that
    // one or two neighbouring paths do not pass.
    EXPECT_GT(change.right - change.left, static_cast<int>(1.5f / kUnitsPerPixel));
    EXPECT_GT(change.red, under.red + 20.0);
    EXPECT_GT(change.green, under.green + 20.0);
    EXPECT_GT(change.blue, under.blue + 20.0);
    camera.CenterOnField();
}

// ---- Revert ----

class Revert : public DrillToolsGui
{
protected:
    ToolRPanel* Panel() { return PanelAs<ToolRPanel>(); }
};

TEST_F(Revert, AtTheFirstSubsetPerformWaitsForATargetAhead)
{
    BuildDrill({8, 8, 8});
    Select({performers[0]});
    FrameCommand(1009);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Range().IsEndLocked());
    // At the first subset nothing lies behind to return to, so no target is offered and the button
    // stays off until one is picked.
    EXPECT_FALSE(Panel()->GetControls().perform->IsEnabled());
    ClickControl(ToolRPanel::kNextSubset);
    EXPECT_EQ(Panel()->GetTargetSet(), 2);
    EXPECT_EQ(Panel()->GetTargetText(), "Set 2");
    EXPECT_TRUE(Panel()->GetControls().perform->IsEnabled());
    // The end follows the current location and keeps the target.
    GoTo(3, 0);
    EXPECT_EQ(Range().GetEnd().GetSet(), 3);
    EXPECT_EQ(Panel()->GetTargetSet(), 2);
    EXPECT_TRUE(Panel()->GetControls().perform->IsEnabled());
    // The target, set 2, is now the current location itself. There is nothing to revert between
    // the two, so the button goes off although the target is kept.
    GoTo(2, 0);
    EXPECT_FALSE(Panel()->GetControls().perform->IsEnabled());
}

TEST_F(Revert, SkipOverAndStepThroughThenOneUndoRestores)
{
    for (bool step : {false, true})
    {
        SCOPED_TRACE(step);
        BuildDrill({8, 8, 8});
        Select({performers[1], performers[2]});
        GoTo(3, 0);
        FrameCommand(1009);
        ASSERT_NE(Panel(), nullptr);
        // From set 3 the target starts at the set before it. One step back makes it set 1, which
        // leaves set 2 in between, where the two modes differ.
        EXPECT_EQ(Panel()->GetTargetSet(), 2);
        ClickControl(ToolRPanel::kPreviousSubset);
        EXPECT_EQ(Panel()->GetTargetSet(), 1);
        ClickOn((step ? Panel()->GetControls().stepThrough : Panel()->GetControls().skipOver)->GetControl());
        ClickControl(ToolRPanel::kPerform);
        ASSERT_TRUE(DefaultToolIsBack(ToolRevert::kToolId));
        EXPECT_FALSE(Range().IsEndLocked());

        // Performers 1 and 2 take their set 1 places, (1, 0) and (2, 0), in set 3, where they were
        // built at y 4.
        ExpectNear(At(1, 3), 1.0f, 0.0f);
        ExpectNear(At(2, 3), 2.0f, 0.0f);
        // Skip Over walks away during set 2; Step Through holds the target there.
        ExpectNear(At(1, 2), 1.0f, step ? 0.0f : 2.0f);
        // Performer 0 was not selected and keeps its own place in set 3.
        ExpectNear(At(0, 3), 0.0f, 4.0f);
        EXPECT_EQ(Undo().GetUndoCount(), 1);
        Undo().Undo();
        ExpectNear(At(1, 3), 1.0f, 4.0f);
        ExpectNear(At(1, 2), 1.0f, 2.0f);
    }
}

// ---- Switch performers ----

class SwitchPerformers : public DrillToolsGui
{
protected:
    ToolSwPPanel* Panel() { return PanelAs<ToolSwPPanel>(); }
    std::vector<VECTOR3> Positions(int set) const
    {
        std::vector<VECTOR3> out;
        for (std::size_t i = 0; i < performers.size(); ++i)
            out.push_back(At(static_cast<int>(i), set));
        return out;
    }
    void ExpectPositions(const std::vector<VECTOR3>& expected, int set) const
    {
        const std::vector<VECTOR3> actual = Positions(set);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ExpectNear(actual[i], expected[i].v[0], expected[i].v[1]);
    }
};

TEST_F(SwitchPerformers, RotatingByOneThenByTwoRestoresAndUndoRedoRepeats)
{
    BuildDrill({8, 8, 8}, 3);
    Select(performers);
    FrameCommand(824);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Range().IsStartLocked());
    // With three performers a rotation by three would bring everybody back to their own place, so
    // 2 is the largest useful amount.
    EXPECT_EQ(Panel()->GetControls().rotateBy->GetMax(), 2);
    ClickControl(ToolSwPPanel::kNextSubset);
    EXPECT_EQ(Panel()->GetUntilSet(), 2);
    EXPECT_EQ(Panel()->GetUntilText(), "Set 2");
    const std::vector<VECTOR3> set1 = Positions(1);
    const std::vector<VECTOR3> set2 = Positions(2);

    ClickControl(ToolSwPPanel::kPerform);
    // Rotating by one gives performer 0 the place of performer 1, and the last performer wraps
    // round to the place of performer 0. The range reaches from set 1 to set 2, so both sets
    // change.
    ExpectNear(At(0, 1), 1.0f, 0.0f);
    ExpectNear(At(0, 2), 1.0f, 2.0f);
    ExpectNear(At(2, 2), 0.0f, 2.0f);
    const std::vector<VECTOR3> switched = Positions(2);

    // The tool stays open after performing. One step and then two make three, a full cycle for
    // three performers, so both sets must be back where they began.
    TypeInt(ToolSwPPanel::kRotateBy, 2);
    ClickControl(ToolSwPPanel::kPerform);
    ExpectPositions(set1, 1);
    ExpectPositions(set2, 2);

    // Each perform is its own undo step: the first undo returns to the state after rotating by
    // one, the second to the drill as built.
    Undo().Undo();
    ExpectPositions(switched, 2);
    Undo().Undo();
    ExpectPositions(set2, 2);
    Undo().Redo();
    ExpectPositions(switched, 2);
}

TEST_F(SwitchPerformers, UntilAtFromSwapsOnlyThatSubsetAndAStaleAmountIsClamped)
{
    BuildDrill({8, 8, 8}, 3);
    Select(performers);
    GoTo(2, 0);
    FrameCommand(824);
    ASSERT_NE(Panel(), nullptr);
    TypeInt(ToolSwPPanel::kRotateBy, 2);
    // The selection shrinks to two: the stale amount 2 becomes 1.
    Select({performers[0], performers[1]});
    EXPECT_EQ(Panel()->GetControls().rotateBy->GetMax(), 1);
    // Until was never moved, so the range is set 2 alone. Rotating two performers by one swaps
    // them; an unclamped 2 would be a full cycle and leave both in place.
    ClickControl(ToolSwPPanel::kPerform);
    ExpectNear(At(0, 2), 1.0f, 2.0f);
    ExpectNear(At(1, 2), 0.0f, 2.0f);
    ExpectNear(At(2, 2), 2.0f, 2.0f);
    ExpectNear(At(0, 1), 0.0f, 0.0f);
    ExpectNear(At(0, 3), 0.0f, 4.0f);

    // A single performer has nobody to change places with.
    Select({performers[0]});
    EXPECT_FALSE(Panel()->GetControls().rotateBy->IsEnabled());
}

// ---- Rotate path ----

class RotatePath : public DrillToolsGui
{
protected:
    ToolRotatePath* RotateTool() { return ToolAs<ToolRotatePath>(); }
    void Open()
    {
        BuildDrill({8, 8, 8});
        Select(performers);
        GoTo(2, 0);
        // Count 3 lies inside the set, so a tool that begins at the start of the subset has to
        // move the location visibly.
        DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 3);
        FrameCommand(ToolRotatePath::kToolId);
        ASSERT_NE(RotateTool(), nullptr);
    }
    // The quarter turn of (i, 0) about the centre (1.5, 0) of the four start positions.
    void ExpectQuarterTurn()
    {
        // A performer's distance from the centre along x becomes the same distance along y.
        // Performer 3 is at +1.5 and goes to (1.5, 1.5); performer 0 is at -1.5 and goes to (1.5,
        // -1.5).
        for (int i = 0; i < 4; ++i)
            ExpectNear(At(i, 2), 1.5f, static_cast<float>(i) - 1.5f);
    }
    void ExpectSet2AsBuilt()
    {
        for (int i = 0; i < 4; ++i)
            ExpectNear(At(i, 2), static_cast<float>(i), 2.0f);
    }
    // The move that ends at set 2 is stored with set 1, where it begins, and its last motion
    // object is the one that arrives. The pointer is not owning and is fetched anew after each
    // undo or redo, which may replace the object.
    MotionObject* IncomingMove(int i) const
    {
        return performers[static_cast<std::size_t>(i)]->GetSetData(1)->GetMotionControl()->GetMotionObjects().back().get();
    }
};

TEST_F(RotatePath, OpeningStartsFromTheSubsetStartAndClosingRestores)
{
    Open();
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetCurrentCount(), 0);
    EXPECT_TRUE(RotateTool()->IsBusy());
    EXPECT_FALSE(PanelTimeline::GetShown()->IsEnabled());
    // While the tool is open the dots of set 2 lie on the places of set 1, y 0 instead of 2: the
    // preview turns the start positions and not the old destinations.
    for (int i = 0; i < 4; ++i)
        ExpectNear(At(i, 2), static_cast<float>(i), 0.0f);

    TypeInt(ToolRPPanel::kAngle, 90);
    ExpectQuarterTurn();
    // The current set and count stay while the tool is busy.
    FrameCommand(100);
    EXPECT_EQ(DrillSetListSingleton::Instance()->GetCurrentSet(), 2);

    // Closing without performing discards the preview: places, incoming moves and the timeline
    // return to their former state and no undo step is left.
    Harness().Close();
    ExpectSet2AsBuilt();
    EXPECT_EQ(dynamic_cast<MORotate*>(IncomingMove(0)), nullptr);
    EXPECT_TRUE(PanelTimeline::GetShown()->IsEnabled());
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(RotatePath, PerformInstallsTheArcsAsOneUndoStep)
{
    Open();
    TypeInt(ToolRPPanel::kAngle, 90);
    ClickControl(ToolRPPanel::kPerform);
    ASSERT_TRUE(DefaultToolIsBack(ToolRotatePath::kToolId));
    ExpectQuarterTurn();
    auto* arc = dynamic_cast<MORotate*>(IncomingMove(3));
    ASSERT_NE(arc, nullptr);
    EXPECT_FLOAT_EQ(arc->GetAngle(), 90.0f);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    // The dots and the arcs ending at them come back together, both ways, twice over.
    for (int round = 0; round < 2; ++round)
    {
        Undo().Undo();
        ExpectSet2AsBuilt();
        EXPECT_EQ(dynamic_cast<MORotate*>(IncomingMove(3)), nullptr);
        Undo().Redo();
        ExpectQuarterTurn();
        const auto* again = dynamic_cast<MORotate*>(IncomingMove(3));
        ASSERT_NE(again, nullptr);
        EXPECT_FLOAT_EQ(again->GetAngle(), 90.0f);
    }
}

TEST_F(RotatePath, ASecondCommandRestartsThePreview)
{
    Open();
    TypeInt(ToolRPPanel::kAngle, 90);
    // Sent while the preview already stands at 90 degrees. The tool must start again with four
    // rotations, not add four more, and with the handle back at 0.
    FrameCommand(ToolRotatePath::kToolId);
    ASSERT_EQ(Harness().CurrentId(), ToolRotatePath::kToolId);
    EXPECT_EQ(RotateTool()->GetRotations().size(), 4u);
    EXPECT_EQ(RotateTool()->GetHandle().GetAngle(), 0.0);
    for (int i = 0; i < 4; ++i)
        ExpectNear(At(i, 2), static_cast<float>(i), 0.0f);
    Harness().Close();
    // Shows that the restart did not take the previewed places for the original ones: closing
    // still brings back y 2.
    ExpectSet2AsBuilt();
}

TEST_F(RotatePath, ALostMemberIsSkippedWhenPerforming)
{
    Open();
    TypeInt(ToolRPPanel::kAngle, 90);
    // Deleted after the preview was set up for four, so the tool still holds a rotation for a
    // performer that the roster no longer has.
    PerformerListSingleton::Instance()->DeletePerformerByName(wxString::FromUTF8(performerIds[0]));
    ClickControl(ToolRPPanel::kPerform);
    ASSERT_TRUE(DefaultToolIsBack(ToolRotatePath::kToolId));
    // The centre remains that of the original four. Worked out again from the remaining three it
    // would be (2, 0), and performer 3 would end at (2, 1) instead.
    ExpectNear(At(3, 2), 1.5f, 1.5f);
    EXPECT_NE(dynamic_cast<MORotate*>(IncomingMove(3)), nullptr);
}
} // namespace drilltoolsgui_test
