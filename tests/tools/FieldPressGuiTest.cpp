// Presses on the field view delivered as the toolkit delivers them (mouse events on the view, a real
// GL pick of what is drawn under the cursor) with tools opened through the registry: a press picks
// the performer under the cursor, a busy tool keeps clicks on performers and on empty ground from
// reaching the selection, empty ground in performer mode clears the selection unless Ctrl or
// Shift is held, while the drill plays neither a press nor Delete or Backspace edits anything, and a
// drag under way when playback starts ends there.
#include "tools/ToolFixture.h"

#include <wx/aui/framemanager.h>
#include <wx/tglbtn.h>

#include <cmath>
#include <functional>

#include "forms/FormBlock.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "foundation/CommandIds.h"
#include "foundation/HeldGestures.h"
#include "frame/InfoPanel.h"
#include "frame/MainToolbar.h"
#include "frame/ToggleToolbar.h"
#include "drill/Subset.h"
#include "timeline/PanelTimeline.h"
#include "timeline/TimelineIds.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/wxSkinButton.h"
#include "widgets/myStaticText.h"
#include "tools/forms/FormToolPanel.h"
#include "platform/KeyState.h"
#include "platform/ScriptedPromptService.h"
#include "support/RealInput.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"

namespace field_press_test
{
// A tool that is busy (say, in the middle of a drag of its own) for the whole test.
class BusyTool : public Tool
{
public:
    bool IsBusy() override { return true; }
};

constexpr int kBusyToolId = 7990;

// A tool that takes every press on the field and counts the releases it is given.
class PressTool : public Tool
{
public:
    PressTool() : Tool(true) {}
    bool LeftMouseDown(const VECTOR3&) override
    {
        ++presses;
        return true;
    }
    void OnMouseUp(const VECTOR3&) override { ++releases; }
    static inline int presses = 0;
    static inline int releases = 0;
};

constexpr int kPressToolId = 7991;

class FieldPress : public zeq::test::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        ToolSingleton::RegisterTool(kBusyToolId, [](const ToolSingleton::Creation&) { return new BusyTool(); });
        ToolSingleton::RegisterTool(kPressToolId,
                                    [](const ToolSingleton::Creation&) { return new PressTool(); });
        ToolSingleton::Instance()->SetToolMode(ToolSingleton::kPerformerMode);
        View()->SetViewType(Camera::kTopView);
        View()->display();
        const wxSize size = View()->GetClientSize();
        performerAt = wxPoint(size.x / 2 + 60, size.y / 2);
        groundAt = wxPoint(size.x / 2 - 90, size.y / 2 + 70);
        // One performer under performerAt, the rest far from both points, on their dots of set 1.
        PerformerListSingleton* list = PerformerListSingleton::Instance();
        const VECTOR3 under = View()->GetFieldPointAt(performerAt.x, performerAt.y);
        const VECTOR3 away = View()->GetFieldPointAt(size.x / 2, size.y - 20);
        for (std::size_t i = 0; i < performerIds.size(); ++i)
            list->GetPerformerByName(performerIds[i])->SetPositionFromVector(i == 0 ? under : away, 1, 0);
        // Set data alone does not move what is drawn: the performers go to the current count as the
        // timeline puts them after an edit.
        list->UpdatePropsThenPerformers();
        list->ClearSelection();
        View()->display();
        zeq::test::RunPending();
    }
    void TearDown() override
    {
        zeq::keystate::ClearModifiersOverride();
        ToolFixture::TearDown();
        ToolSingleton::RegisterTool(kBusyToolId, nullptr);
        ToolSingleton::RegisterTool(kPressToolId, nullptr);
        ToolSingleton::RegisterStandardTools();
    }

    // A left click on the view at a pixel, its events made with the modifiers held.
    void ClickView(wxPoint at, int modifiers = wxMOD_NONE)
    {
        zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, at, true, false, modifiers);
        zeq::test::Mouse(View(), wxEVT_LEFT_UP, at, false, false, modifiers);
        zeq::test::RunPending();
    }
    static int Selected() { return PerformerListSingleton::Instance()->GetSelectedCount(); }
    Performer* First() { return PerformerListSingleton::Instance()->GetPerformerByName(performerIds[0]).get(); }

    wxPoint performerAt, groundAt;
};

TEST_F(FieldPress, APressOnAPerformerSelectsItAndEmptyGroundClearsUnlessCtrlOrShiftIsHeld)
{
    ASSERT_TRUE(OpenTool(0));
    // The pick under the cursor names the performer: its category, the performer name, its index.
    wxMouseEvent at = zeq::test::MouseEvent(wxEVT_LEFT_DOWN, View(), performerAt, true);
    std::vector<unsigned> buffer(GL_Window::kPickBufferSize, 0);
    ASSERT_TRUE(View()->SetCurrentContext());
    ASSERT_EQ(View()->PickAt(at, buffer.data(), GL_Window::kPickBufferSize), 1);
    EXPECT_EQ(std::vector<unsigned>(buffer.begin() + 3, buffer.begin() + 3 + buffer[0]),
              (std::vector<unsigned>{GL_Window::kPerformers, 200, 0}));

    ClickView(performerAt);
    ASSERT_EQ(Selected(), 1);
    EXPECT_TRUE(First()->IsSelected());

    const struct
    {
        int modifiers;
        int selectedAfter;
    } cases[] = {{wxMOD_CONTROL, 1}, {wxMOD_SHIFT, 1}, {wxMOD_NONE, 0}};
    for (const auto& c : cases)
    {
        ClickView(groundAt, c.modifiers);
        EXPECT_EQ(Selected(), c.selectedAfter) << c.modifiers;
    }
}

TEST_F(FieldPress, AClickOnAPerformerKeepsTheDrillSavedAndADragMakesOneStep)
{
    ASSERT_TRUE(OpenTool(0));
    UndoSingleton* history = UndoSingleton::Instance();
    history->ClearAll();
    const VECTOR3 before = First()->GetPositionAtSubset(1, 0);
    // A click that selects, and one on the performer already selected.
    for (int click = 0; click < 2; ++click)
    {
        ClickView(performerAt);
        EXPECT_EQ(Selected(), 1);
        EXPECT_EQ(history->GetUndoCount(), 0) << click;
        EXPECT_TRUE(history->IsSaved()) << click;
        EXPECT_EQ(First()->GetPositionAtSubset(1, 0), before);
    }

    const wxPoint to(performerAt.x + 80, performerAt.y);
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, performerAt, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, wxPoint(performerAt.x + 40, performerAt.y), true);
    zeq::test::Mouse(View(), wxEVT_MOTION, to, true);
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, to, false);
    zeq::test::RunPending();
    EXPECT_EQ(history->GetUndoCount(), 1);
    EXPECT_FALSE(history->IsSaved());
    EXPECT_NE(First()->GetPositionAtSubset(1, 0), before);
    history->Undo();
    EXPECT_EQ(First()->GetPositionAtSubset(1, 0), before);
}

// The information panel's two position lines follow a performer's drag and every undo and redo of
// it, given by the menu item (and its key) or by the toolbar's button: after each they read the dot
// the performer stands on, also when the pointer has crossed the field since. Once a click on
// empty ground has let go of the performer, a step that moves it elsewhere leaves them.
TEST_F(FieldPress, ThePositionLinesFollowEveryUndoAndRedoOfAMove)
{
    ASSERT_TRUE(OpenTool(0));
    InfoPanel* info = Frame()->GetInfoPanel();
    ASSERT_NE(info, nullptr);
    using Lines = std::pair<std::string, std::string>;
    const auto shown = [&]
    { return Lines {info->GetReadout(0)->GetLabel().ToStdString(), info->GetReadout(1)->GetLabel().ToStdString()}; };
    const auto linesOf = [](const VECTOR3& point)
    {
        wxString frontBack;
        const wxString sideToSide =
            DrillSetListSingleton::Instance()->GetFieldGeometry().GetHumanReadablePosition(point, frontBack, false);
        return Lines {sideToSide.ToStdString(), frontBack.ToStdString()};
    };
    const VECTOR3 start = First()->GetPositionAtSubset(1, 0);
    const wxPoint to(performerAt.x + 80, performerAt.y - 60);
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, performerAt, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, wxPoint(performerAt.x + 40, performerAt.y - 30), true);
    zeq::test::Mouse(View(), wxEVT_MOTION, to, true);
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, to, false);
    zeq::test::RunPending();
    const VECTOR3 moved = First()->GetPositionAtSubset(1, 0);
    ASSERT_NE(moved, start);
    // The pointer's place, where the performer was let go.
    ASSERT_EQ(shown(), linesOf(View()->GetFieldPointAt(to.x, to.y)));
    ASSERT_NE(linesOf(start), linesOf(moved));

    wxWindow* toolbar = Frame()->GetMainToolbar();
    ASSERT_NE(toolbar, nullptr);
    struct Step
    {
        bool byButton;
        int id;
        VECTOR3 at;
    };
    for (const Step& step : {Step {false, wxID_UNDO, start}, Step {true, wxID_REDO, moved}, Step {false, wxID_UNDO, start},
                             Step {false, wxID_REDO, moved}, Step {true, wxID_UNDO, start}})
    {
        const char* what = step.id == wxID_UNDO ? "undo" : "redo";
        if (step.byButton)
        {
            wxWindow* button = toolbar->FindWindow(step.id);
            ASSERT_NE(button, nullptr) << what;
            wxCommandEvent click(wxEVT_BUTTON, step.id);
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
        }
        else
        {
            wxCommandEvent command(wxEVT_MENU, step.id);
            Frame()->ProcessWindowEvent(command);
        }
        zeq::test::RunPending();
        ASSERT_EQ(First()->GetPositionAtSubset(1, 0), step.at) << what;
        EXPECT_EQ(shown(), linesOf(step.at)) << what << (step.byButton ? " by the toolbar" : " by the menu");
    }

    // The pointer crossing the field on its way to the menu or the toolbar writes its place; the
    // redo still gives the lines the dot of the performer the press took hold of.
    zeq::test::Mouse(View(), wxEVT_MOTION, groundAt, false);
    ASSERT_EQ(shown(), linesOf(View()->GetFieldPointAt(groundAt.x, groundAt.y)));
    wxCommandEvent redo(wxEVT_MENU, wxID_REDO);
    Frame()->ProcessWindowEvent(redo);
    zeq::test::RunPending();
    ASSERT_EQ(First()->GetPositionAtSubset(1, 0), moved);
    EXPECT_EQ(shown(), linesOf(moved)) << "redo after the pointer crossed the field";

    // A click on empty ground lets go of the performer: the undo of its move leaves the lines on the
    // ground the pointer reads.
    zeq::test::Mouse(View(), wxEVT_MOTION, groundAt, false);
    ClickView(groundAt);
    ASSERT_EQ(Selected(), 0);
    const Lines ground = shown();
    ASSERT_EQ(ground, linesOf(View()->GetFieldPointAt(groundAt.x, groundAt.y)));
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    Frame()->ProcessWindowEvent(undo);
    zeq::test::RunPending();
    ASSERT_EQ(First()->GetPositionAtSubset(1, 0), start);
    EXPECT_EQ(shown(), ground);
}

// A right or middle button pressed and released while the left one holds a performer belongs to no
// gesture of the left button: the press keeps its step, a move after it goes on dragging (and logs
// nothing), and only the left release ends the gesture: one step for a drag, none for a press that
// moved nothing.
TEST_F(FieldPress, AnotherButtonsReleaseLeavesTheLeftDragToTheLeftRelease)
{
    ASSERT_TRUE(OpenTool(0));
    UndoSingleton* history = UndoSingleton::Instance();
    const VECTOR3 before = First()->GetPositionAtSubset(1, 0);
    const wxPoint to(performerAt.x + 80, performerAt.y);
    const struct
    {
        wxEventType down, up;
        bool drag;
    } cases[] = {{wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, false},
                 {wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, false},
                 {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, true},
                 {wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.up << (c.drag ? " then a drag" : " then the release"));
        history->ClearAll();
        zeq::test::LogCapture log;
        zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, performerAt, true);
        ASSERT_EQ(history->GetUndoCount(), 1);
        zeq::test::Mouse(View(), c.down, performerAt, true);
        zeq::test::Mouse(View(), c.up, performerAt, true);
        EXPECT_EQ(history->GetUndoCount(), 1);
        EXPECT_EQ(View()->GetPressMove(), history->GetUndo(0))
            << "the other button's release ended the press";
        if (c.drag)
        {
            zeq::test::Mouse(View(), wxEVT_MOTION, wxPoint(performerAt.x + 40, performerAt.y), true);
            zeq::test::Mouse(View(), wxEVT_MOTION, to, true);
        }
        zeq::test::Mouse(View(), wxEVT_LEFT_UP, c.drag ? to : performerAt, false);
        zeq::test::RunPending();
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
        EXPECT_EQ(View()->GetPressMove(), nullptr);
        EXPECT_EQ(history->GetUndoCount(), c.drag ? 1 : 0);
        EXPECT_EQ(history->IsSaved(), !c.drag);
        EXPECT_EQ(First()->GetPositionAtSubset(1, 0) != before, c.drag) << "the drag after the other button";
        if (c.drag)
        {
            history->Undo();
            EXPECT_EQ(First()->GetPositionAtSubset(1, 0), before);
        }
    }
}

// A rubber band keeps the corner it was pressed at through another button's release (a form-mode
// band spans from it).
TEST_F(FieldPress, ARubberBandKeepsItsCornerThroughAnotherButtonsRelease)
{
    ASSERT_TRUE(OpenTool(0));
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, groundAt, true);
    const VECTOR3 corner = list->mouseDownPoint;
    EXPECT_EQ(corner, View()->GetFieldPointAt(groundAt.x, groundAt.y));
    zeq::test::Mouse(View(), wxEVT_RIGHT_DOWN, performerAt, true);
    zeq::test::Mouse(View(), wxEVT_RIGHT_UP, performerAt, true);
    EXPECT_EQ(list->mouseDownPoint, corner);
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, groundAt, false);
}

// A tool that keeps a press on the field to itself is told of the release of the left button only.
TEST_F(FieldPress, AToolsPressEndsAtTheLeftReleaseOnly)
{
    ASSERT_TRUE(OpenTool(kPressToolId));
    ASSERT_EQ(Harness().CurrentId(), kPressToolId);
    for (const auto& [down, up] :
         {std::pair{wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP}, {wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP}})
    {
        SCOPED_TRACE(up);
        PressTool::releases = 0;
        zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, groundAt, true);
        zeq::test::Mouse(View(), down, groundAt, true);
        zeq::test::Mouse(View(), up, groundAt, true);
        EXPECT_EQ(PressTool::releases, 0) << "the other button's release ended the tool's press";
        zeq::test::Mouse(View(), wxEVT_LEFT_UP, groundAt, false);
        EXPECT_EQ(PressTool::releases, 1);
    }
}

// A click counts the modifiers of its own events, not those the keyboard holds when they are
// handled: on a busy machine a Ctrl may be let go before its Ctrl+click is handled, or pressed after
// a plain click.
TEST_F(FieldPress, AClickReadsTheModifiersOfItsOwnEvents)
{
    ASSERT_TRUE(OpenTool(0));
    const wxSize size = View()->GetClientSize();
    const wxPoint otherAt(size.x / 2, size.y - 20);
    ClickView(performerAt);
    ASSERT_EQ(Selected(), 1);
    zeq::keystate::SetModifiersOverride(wxMOD_NONE);
    ClickView(otherAt, wxMOD_CONTROL);
    EXPECT_EQ(Selected(), 2) << "the Ctrl+click on a performer replaced the selection";
    EXPECT_TRUE(First()->IsSelected());
    ClickView(groundAt, wxMOD_CONTROL);
    EXPECT_EQ(Selected(), 2) << "the Ctrl+click on the ground cleared the selection";
    zeq::keystate::SetModifiersOverride(wxMOD_CONTROL);
    ClickView(groundAt);
    EXPECT_EQ(Selected(), 0) << "the plain click on the ground kept the selection";
    zeq::keystate::ClearModifiersOverride();
}

// A Shift+drag from the ground adds the performers it passes over to the selection: the left
// button held is the motion event's, however the real pointer stands when the motion is handled.
TEST_F(FieldPress, AShiftDragTakesThePerformersItPassesOverByItsOwnEvents)
{
    ASSERT_TRUE(OpenTool(0));
    ASSERT_EQ(Selected(), 0);
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, groundAt, true, false, wxMOD_SHIFT);
    zeq::test::Mouse(View(), wxEVT_MOTION, performerAt + wxSize(2, 0), true, false, wxMOD_SHIFT);
    zeq::test::Mouse(View(), wxEVT_MOTION, performerAt, true, false, wxMOD_SHIFT);
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, performerAt, false, false, wxMOD_SHIFT);
    zeq::test::RunPending();
    EXPECT_TRUE(First()->IsSelected()) << "the performer passed over with Shift and the button held was not taken";
}

// A right-button drag of the camera ends where the button is released too: the perspective view's
// orbit, as the uniform editor's preview turns.
TEST_F(FieldPress, ACameraDragEndsWhereTheButtonIsReleased)
{
    Camera& camera = View()->GetCamera();
    const CameraState before = camera.GetState();
    View()->SetViewType(Camera::kPerspective);
    camera.SetPanMode(false);
    const float azimuth = camera.GetAzimuth();
    const wxPoint press(300, 300);
    zeq::test::Mouse(View(), wxEVT_RIGHT_DOWN, press, false, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, press + wxSize(20, 0), false, true);
    zeq::test::Mouse(View(), wxEVT_RIGHT_UP, press + wxSize(60, 0));
    zeq::test::RunPending();
    EXPECT_FLOAT_EQ(camera.GetAzimuth(), azimuth - 30.0f) << "the camera stopped at the drag's last move";
    camera.RestoreState(before);
}

// Every left gesture ends where the button is released, though the last move handled stops short
// of it (a busy machine delivers moves late or merged): the release's own point is the gesture's
// last. Each drag here moves to a point, then is released well beyond it.
TEST_F(FieldPress, EveryDragEndsWhereTheButtonIsReleased)
{
    const wxSize size = View()->GetClientSize();
    const auto fieldAt = [](wxPoint at) { return View()->GetFieldPointAt(at.x, at.y); };
    // The point lies within a grid step of the field point under the release, far from the one
    // under the last move.
    const auto endsAtRelease = [&](const VECTOR3& end, wxPoint moved, wxPoint released)
    {
        const auto distance = [&](wxPoint at)
        { return std::hypot(end.v[0] - fieldAt(at).v[0], end.v[1] - fieldAt(at).v[1]); };
        return distance(released) < 0.6f && distance(moved) > 1.5f;
    };
    const auto drag = [](wxPoint press, wxPoint moved, wxPoint released)
    {
        zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, press, true);
        zeq::test::Mouse(View(), wxEVT_MOTION, moved, true);
        zeq::test::Mouse(View(), wxEVT_LEFT_UP, released, false);
        zeq::test::RunPending();
    };
    const wxPoint centre(size.x / 2, size.y / 2);

    // A rubber band from empty ground: the move's band holds nobody, the release's the performer.
    ASSERT_TRUE(OpenTool(0));
    drag(groundAt, centre + wxSize(0, -20), performerAt + wxSize(40, -20));
    EXPECT_EQ(Selected(), 1) << "the band ended at its last move";

    // The selected performer dragged by its marker.
    {
        const wxPoint moved = performerAt + wxSize(40, 0), released = performerAt + wxSize(100, 30);
        drag(performerAt, moved, released);
        EXPECT_TRUE(endsAtRelease(First()->GetPositionAtSubset(1, 0), moved, released))
            << "the performer stopped at the drag's last move";
        EXPECT_EQ(Undo().GetUndoCount(), 1);
    }

    // A line drawn by the line tool drags its end, as a form's point, to the release.
    ASSERT_TRUE(OpenTool(811));
    const wxPoint lineStart = groundAt + wxSize(0, 60);
    const wxPoint moved = lineStart + wxSize(40, 0), lineEnd = lineStart + wxSize(160, 0);
    drag(lineStart, moved, lineEnd);
    ASSERT_EQ(FormCount(), 1);
    auto line = std::dynamic_pointer_cast<FormLine>(FormAt(0));
    ASSERT_NE(line, nullptr);
    const auto point = [&](int i) { return VECTOR3(line->GetPoint(i).v[0], line->GetPoint(i).v[1], 0.0f); };
    EXPECT_TRUE(endsAtRelease(point(1), moved, lineEnd)) << "the line ends at the drag's last move";

    // In form mode, the line's end picked and dragged.
    FrameCommand(ToolSingleton::kFormMode);
    ASSERT_EQ(ToolSingleton::Instance()->GetToolMode(), ToolSingleton::kFormMode);
    {
        const wxPoint endMoved = lineEnd + wxSize(0, -40), released = lineEnd + wxSize(0, -120);
        drag(lineEnd, endMoved, released);
        EXPECT_TRUE(endsAtRelease(point(1), endMoved, released)) << "the form's point stopped at the last move";
        EXPECT_TRUE(endsAtRelease(point(0), moved, lineStart)) << "the form's other end moved";
    }

    // A tool's own drag: the block tool's new block spans from the press to the release.
    ASSERT_TRUE(OpenTool(813));
    ClickControl(FormToolPanel::kCreateNewForm);
    const int forms = FormCount();
    {
        const wxPoint corner = centre + wxSize(-150, -150);
        const wxPoint blockMoved = corner + wxSize(40, 40), released = corner + wxSize(120, 100);
        drag(corner, blockMoved, released);
        ASSERT_EQ(FormCount(), forms + 1);
        auto block = std::dynamic_pointer_cast<FormBlock>(FormAt(forms));
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(endsAtRelease(*block->GetOutline()->GetNodePosition(2), blockMoved, released))
            << "the block stopped at the drag's last move";
    }
}

// A click in the view's bottom edge zone toggles the timeline; a drag that starts there (a hand
// reaching for the border between the view and the timeline) leaves it shown and edits nothing,
// whatever the last press left to drag.
TEST_F(FieldPress, AnEdgeClickTogglesTheTimelineAndADragFromTheEdgeLeavesIt)
{
    wxAuiPaneInfo& timeline = Frame()->GetAuiManager().GetPane("PanelTimeline");
    ASSERT_TRUE(timeline.IsOk());
    ASSERT_TRUE(timeline.IsShown());
    ASSERT_TRUE(OpenTool(0));
    ClickView(performerAt);
    ASSERT_EQ(Selected(), 1);
    const VECTOR3 before = First()->GetPositionAtSubset(1, 0);
    const wxSize size = View()->GetClientSize();
    const wxPoint edge(performerAt.x, size.y - 3);
    for (int step = 0; step <= 15; ++step)
    {
        const wxPoint at(edge.x, edge.y - 270 * step / 15);
        zeq::test::Mouse(View(), step == 0 ? wxEVT_LEFT_DOWN : wxEVT_MOTION, at, true);
    }
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, wxPoint(edge.x, edge.y - 270), false);
    zeq::test::RunPending();
    EXPECT_TRUE(timeline.IsShown()) << "a drag from the edge hid the timeline";
    EXPECT_EQ(First()->GetPositionAtSubset(1, 0), before) << "a drag from the edge moved the performer";
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    // Down from the edge onto the timeline, out of the view.
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, edge, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, wxPoint(edge.x, size.y + 40), true);
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, wxPoint(edge.x, size.y + 60), false);
    zeq::test::RunPending();
    EXPECT_TRUE(timeline.IsShown()) << "a drag from the edge onto the timeline hid it";

    for (const bool shownAfter : {false, true})
    {
        ClickView(wxPoint(edge.x, View()->GetClientSize().y - 3));
        EXPECT_EQ(timeline.IsShown(), shownAfter);
    }
}

// While the drill plays the field view takes no edit: a tool that takes presses is given neither
// the press nor its release, a press on a performer records no step, and Backspace and Delete
// delete no selected performer or form. Once playback has stopped the press reaches the tool again
// and Delete deletes the form.
TEST_F(FieldPress, WhileTheDrillPlaysItsPressesAndKeysEditNothing)
{
    ScriptedPromptService prompts;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->AddNewSet(8, -1, false, true);
    sets->SetCurrentSetAndCount(1, 0);
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(-20.0f, -20.0f), 0);
    line->SetPoint(VECTOR2(-18.0f, -20.0f), 1);
    line->SetEndPointPlaced(true);
    CurrentSet()->AddForm(line, false);
    ASSERT_EQ(FormCount(), 1);
    ASSERT_TRUE(OpenTool(kPressToolId));
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    const auto key = [](int code)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = code;
        event.SetEventObject(View());
        View()->GetEventHandler()->ProcessEvent(event);
        zeq::test::RunPending();
    };

    list->StartPlayback();
    ASSERT_TRUE(list->IsPlaying());
    PressTool::presses = PressTool::releases = 0;
    ClickView(groundAt);
    EXPECT_EQ(PressTool::presses, 0) << "the tool took a press while the drill plays";
    EXPECT_EQ(PressTool::releases, 0);
    ASSERT_TRUE(OpenTool(0));
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, performerAt, true);
    EXPECT_EQ(Undo().GetUndoCount(), 0) << "a press on a performer recorded a step";
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, performerAt, false);
    list->AddToSelection(performerIds[0], false);
    key(WXK_BACK);
    EXPECT_TRUE(prompts.Messages().empty()) << "Backspace asked to delete the performers";
    Harness().SetToolMode(ToolSingleton::kFormMode);
    sets->SelectAllFormsOfSubset(-1, -1);
    key(WXK_DELETE);
    EXPECT_EQ(FormCount(), 1) << "Delete deleted the form while the drill plays";
    EXPECT_TRUE(list->IsPlaying());
    EXPECT_EQ(Undo().GetUndoCount(), 0);

    list->StopPlayback();
    sets->SelectAllFormsOfSubset(-1, -1);
    key(WXK_DELETE);
    EXPECT_EQ(FormCount(), 0) << "Delete deletes no form after playback";
    Harness().SetToolMode(ToolSingleton::kPerformerMode);
    ASSERT_TRUE(OpenTool(kPressToolId));
    ClickView(groundAt);
    EXPECT_EQ(PressTool::presses, 1) << "the press does not reach the tool after playback";
    EXPECT_EQ(PressTool::releases, 1);
}

// A left drag under way when playback starts ends there, as its release would have ended it at the
// last point the view handled, in the set it began in: a performer's drag is one step, done, and a
// tool's drag makes what its release makes. The moves and the release after it, while the drill
// plays or once it has stopped in another set, belong to no gesture and change nothing; one undo
// takes the drag back whole.
TEST_F(FieldPress, ADragUnderWayWhenPlaybackStartsEndsThere)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    AddSet();
    sets->SetCurrentSetAndCount(1, 0);
    // Playback starts while the drag holds its last move; the drag goes on through it: a move while
    // the drill plays, a stop in set 2, a move and the release there.
    const auto playThrough = [&](wxPoint last, const std::function<void()>& whenStarted)
    {
        list->StartPlayback();
        ASSERT_TRUE(list->IsPlaying());
        whenStarted();
        zeq::test::Mouse(View(), wxEVT_MOTION, last + wxSize(40, 40), true);
        sets->SetCurrentSetAndCount(2, 0);
        list->StopPlayback();
        zeq::test::Mouse(View(), wxEVT_MOTION, last + wxSize(90, -50), true);
        zeq::test::Mouse(View(), wxEVT_LEFT_UP, last + wxSize(90, -50), false);
        zeq::test::RunPending();
        sets->SetCurrentSetAndCount(1, 0);
    };

    // A performer dragged by its marker.
    ASSERT_TRUE(OpenTool(0));
    Undo().ClearAll();
    const auto at = [&](int set) { return First()->GetPositionAtSubset(set, 0); };
    const VECTOR3 before1 = at(1), before2 = at(2);
    const wxPoint moved = performerAt + wxSize(60, 0);
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, performerAt, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, moved, true);
    const VECTOR3 whenPlayed = at(1);
    ASSERT_NE(whenPlayed, before1);
    ASSERT_NO_FATAL_FAILURE(playThrough(moved,
                                        [&]
                                        {
                                            EXPECT_EQ(View()->GetPressMove(), nullptr)
                                                << "the drag goes on under the playing drill";
                                            EXPECT_EQ(Undo().GetUndoCount(), 1);
                                        }));
    EXPECT_EQ(at(1), whenPlayed) << "the moves after playback began dragged the performer";
    EXPECT_EQ(at(2), before2) << "the moves after the stop dragged the performer in set 2";
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    Undo().Undo();
    EXPECT_EQ(at(1), before1);
    EXPECT_EQ(at(2), before2);

    // A new block drawn by the block tool: made at playback's start, in set 1, to the last move.
    ASSERT_TRUE(OpenTool(813));
    ClickControl(FormToolPanel::kCreateNewForm);
    const int forms1 = FormCount();
    sets->SetCurrentSetAndCount(2, 0);
    const int forms2 = FormCount();
    sets->SetCurrentSetAndCount(1, 0);
    const wxPoint corner = groundAt + wxSize(-100, -100), blockMoved = corner + wxSize(80, 60);
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, corner, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, blockMoved, true);
    ASSERT_NO_FATAL_FAILURE(playThrough(blockMoved, [] {}));
    ASSERT_EQ(FormCount(), forms1 + 1) << "no block in the set the drag began in";
    auto block = std::dynamic_pointer_cast<FormBlock>(FormAt(forms1));
    ASSERT_NE(block, nullptr);
    const VECTOR3 end = *block->GetOutline()->GetNodePosition(2);
    const VECTOR3 last = View()->GetFieldPointAt(blockMoved.x, blockMoved.y);
    EXPECT_LT(std::hypot(end.v[0] - last.v[0], end.v[1] - last.v[1]), 0.6f) << "the block is not drawn to the last move";
    sets->SetCurrentSetAndCount(2, 0);
    EXPECT_EQ(FormCount(), forms2) << "the release after the stop made a block in set 2";
}

// A command that comes while a drag of the view is held ends the drag first, as its release would,
// whatever route it takes: a key typed on the keyboard (real X input, the view holding the focus),
// a menu item chosen, a tool panel's button. The drag's step is recorded before the command's own;
// the moves and the release after it change nothing. An undo then takes back the drag itself, and
// a redo gives it back whole.
TEST_F(FieldPress, ACommandThatComesUnderAHeldDragEndsTheDragFirst)
{
    zeq::test::RealInput input;
    ASSERT_TRUE(input.Ok());
    ScriptedPromptService prompts;
    ASSERT_TRUE(OpenTool(0));
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    const auto at = [&] { return First()->GetPositionAtSubset(1, 0); };
    const VECTOR3 before = at();
    const wxPoint moved = performerAt + wxSize(60, 0);
    const auto focusView = [&]
    {
        Frame()->Raise();
        View()->SetFocus();
        return zeq::test::PumpUntil([&] { return Frame()->IsActive() && wxWindow::FindFocus() == View(); });
    };
    // Undo's key, its menu item and (once Ctrl+Z is gone) the nudge's key, each under a drag.
    const struct
    {
        const char* name;
        std::function<void()> command;
        int stepsAfter;
    } cases[] = {
        {"Ctrl+Z", [&] { input.Key("ctrl+z"); }, 0},
        {"Edit > Undo", [&] { FrameCommand(wxID_UNDO); }, 0},
        {"the Right key's nudge", [&] { input.Key("Right"); }, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Undo().ClearAll();
        ASSERT_TRUE(focusView()) << "the keyboard is with \"" << input.FocusedTitle() << "\"";
        zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, performerAt, true);
        zeq::test::Mouse(View(), wxEVT_MOTION, moved, true);
        const VECTOR3 dragged = at();
        ASSERT_NE(dragged, before);
        c.command();
        ASSERT_TRUE(zeq::test::PumpUntil([&] { return !zeq::gestures::IsAnyHeld(); }, std::chrono::seconds(15)))
            << "the command left the drag held";
        ASSERT_TRUE(zeq::test::PumpUntil([&] { return Undo().GetUndoCount() == c.stepsAfter; }, std::chrono::seconds(15)))
            << Undo().GetUndoCount() << " steps";
        const VECTOR3 afterCommand = at();
        EXPECT_EQ(afterCommand == before, c.stepsAfter == 0) << "the drag's step came after the command";
        // The drag goes on to its release: nothing of it changes the drill any more.
        zeq::test::Mouse(View(), wxEVT_MOTION, moved + wxSize(50, 40), true);
        zeq::test::Mouse(View(), wxEVT_LEFT_UP, moved + wxSize(50, 40), false);
        zeq::test::RunPending();
        EXPECT_EQ(at(), afterCommand) << "the moves after the command dragged the performer";
        EXPECT_EQ(Undo().GetUndoCount(), c.stepsAfter);
        while (Undo().GetUndoCount() > 0)
            Undo().Undo();
        EXPECT_EQ(at(), before) << "undoing everything did not give the performer back";
        if (c.stepsAfter == 0)
        {
            Undo().Redo();
            EXPECT_EQ(at(), dragged) << "the redo did not give the drag back whole";
            Undo().Undo();
        }
        list->ClearSelection();
    }

    // A tool panel's button pressed under a rubber band: the band ends first and selects what it
    // covers, then the button acts.
    ASSERT_TRUE(focusView());
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, groundAt, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, performerAt + wxSize(20, -20), true);
    ASSERT_TRUE(zeq::gestures::IsAnyHeld());
    wxCommandEvent button(wxEVT_BUTTON, wxID_ANY);
    button.SetEventObject(View());
    Frame()->GetEventHandler()->ProcessEvent(button);
    EXPECT_FALSE(zeq::gestures::IsAnyHeld()) << "a button left the band held";
    EXPECT_EQ(Selected(), 1) << "the band did not end as its release would";
    zeq::test::Mouse(View(), wxEVT_MOTION, groundAt, true);
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, groundAt, false);
    zeq::test::RunPending();
    EXPECT_EQ(Selected(), 1) << "the release after the button ended a band";
    list->ClearSelection();

    // A camera drag: a key ends it where the camera stands.
    View()->SetViewType(Camera::kPerspective);
    Camera& camera = View()->GetCamera();
    const CameraState view = camera.GetState();
    camera.SetPanMode(false);
    const wxPoint press(300, 300);
    zeq::test::Mouse(View(), wxEVT_RIGHT_DOWN, press, false, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, press + wxSize(20, 0), false, true);
    const float azimuth = camera.GetAzimuth();
    ASSERT_TRUE(focusView());
    input.Key("ctrl+z");
    ASSERT_TRUE(zeq::test::PumpUntil([&] { return !zeq::gestures::IsAnyHeld(); }, std::chrono::seconds(15)));
    zeq::test::Mouse(View(), wxEVT_MOTION, press + wxSize(60, 0), false, true);
    zeq::test::Mouse(View(), wxEVT_RIGHT_UP, press + wxSize(60, 0));
    zeq::test::RunPending();
    EXPECT_FLOAT_EQ(camera.GetAzimuth(), azimuth) << "the camera moved on after the key";
    camera.RestoreState(view);
    View()->SetViewType(Camera::kTopView);
}

// What ends a rubber band held in the view, and what does not: the timeline's focus pop-up that
// closes itself as it loses the keyboard leaves the band going on to its release; the text typed
// into a spin box that the box takes 650 ms later ends the band first, as its release would, before
// the box's value acts. A skinned button held down ends as a release off it would, unclicked, when a
// command comes.
TEST_F(FieldPress, AControlsChangeEndsAHeldGestureAndAPopUpClosingItselfDoesNot)
{
    ASSERT_TRUE(OpenTool(0));
    PerformerListSingleton::Instance()->ClearSelection();
    const wxPoint nearGround = groundAt + wxSize(20, -20);
    const wxPoint over = performerAt + wxSize(20, -20);

    // The pop-up of set 1's secondary focus row, closing itself under a band begun after it opened.
    PanelTimeline* timeline = PanelTimeline::GetShown();
    ASSERT_NE(timeline, nullptr);
    wxCommandEvent focusRow(wxEVT_BUTTON, zeq::timeline_id::kSecondaryFocusList);
    focusRow.SetClientData(&DrillSetListSingleton::Instance()->GetSubset(1, 0)->GetPerformerFocus());
    timeline->OnFocus1(focusRow);
    wxWindow* popUpList = wxWindow::FindWindowById(zeq::timeline_id::kSecondaryFocusList);
    ASSERT_NE(popUpList, nullptr);
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, groundAt, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, nearGround, true);
    ASSERT_TRUE(zeq::gestures::IsAnyHeld());
    wxFocusEvent lost(wxEVT_KILL_FOCUS, popUpList->GetId());
    lost.SetEventObject(popUpList);
    popUpList->GetEventHandler()->ProcessEvent(lost);
    EXPECT_TRUE(zeq::test::PumpUntil(
        [] { return wxWindow::FindWindowById(zeq::timeline_id::kSecondaryFocusList) == nullptr; }))
        << "the pop-up did not close as it lost the keyboard";
    EXPECT_TRUE(zeq::gestures::IsAnyHeld()) << "the pop-up's own close ended the band";
    zeq::test::Mouse(View(), wxEVT_MOTION, over, true);
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, over, false);
    zeq::test::RunPending();
    EXPECT_EQ(Selected(), 1) << "the band did not go on to its release";
    PerformerListSingleton::Instance()->ClearSelection();

    // A spin box's typed text, taken by the box once its delay has run, under a band.
    auto* spin = new mySpinCtrl(Frame(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(66, 20), 0, 0, 100, 5,
                                "spin");
    bool heldAsTheBoxActed = true;
    spin->Bind(wxEVT_SPINCTRL, [&](wxSpinEvent&) { heldAsTheBoxActed = zeq::gestures::IsAnyHeld(); });
    zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, groundAt, true);
    zeq::test::Mouse(View(), wxEVT_MOTION, nearGround, true);
    spin->GetTextCtrl()->SetValue("7");
    ASSERT_TRUE(spin->IsDelayRunning());
    EXPECT_TRUE(zeq::gestures::IsAnyHeld()) << "the text's change ended the band before the box took it";
    EXPECT_TRUE(zeq::test::PumpUntil([&] { return spin->GetValue() == 7 && !spin->IsDelayRunning(); }));
    EXPECT_FALSE(heldAsTheBoxActed) << "the box's value acted under the held band";
    EXPECT_FALSE(zeq::gestures::IsAnyHeld()) << "the box's value left the band held";
    zeq::test::Mouse(View(), wxEVT_MOTION, over, true);
    zeq::test::Mouse(View(), wxEVT_LEFT_UP, over, false);
    zeq::test::RunPending();
    EXPECT_EQ(Selected(), 0) << "the band went on after the box's value";
    spin->Destroy();

    // A skinned button held down, then a menu item: the button is not clicked, then or at its
    // release.
    auto* button = new wxSkinButton(Frame(), wxID_ANY, "held", wxDefaultPosition, wxSize(60, 20), 0, "wxSkinButton");
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++clicks; });
    const wxPoint middle(30, 10);
    zeq::test::Mouse(button, wxEVT_LEFT_DOWN, middle, true);
    ASSERT_TRUE(button->IsPressing());
    ASSERT_TRUE(zeq::gestures::IsAnyHeld());
    FrameCommand(wxID_UNDO);
    EXPECT_FALSE(button->IsPressing()) << "the command left the button held down";
    EXPECT_FALSE(button->HasCapture());
    zeq::test::Mouse(button, wxEVT_LEFT_UP, middle, false);
    zeq::test::RunPending();
    EXPECT_EQ(clicks, 0) << "the release after the command clicked the button";
    // Pressed and released with no command between: one click.
    zeq::test::Mouse(button, wxEVT_LEFT_DOWN, middle, true);
    zeq::test::Mouse(button, wxEVT_LEFT_UP, middle, false);
    zeq::test::RunPending();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(zeq::gestures::IsAnyHeld());
    button->Destroy();
}

TEST_F(FieldPress, ABusyToolIgnoresPressesOnPerformersAndOnEmptyGround)
{
    ASSERT_TRUE(OpenTool(0));
    ClickView(performerAt);
    ASSERT_EQ(Selected(), 1);

    ASSERT_TRUE(OpenTool(kBusyToolId));
    ASSERT_EQ(Harness().CurrentId(), kBusyToolId);
    ClickView(groundAt);
    EXPECT_EQ(Selected(), 1) << "empty ground under a busy tool cleared the selection";
    PerformerListSingleton::Instance()->ClearSelection();
    ClickView(performerAt);
    EXPECT_EQ(Selected(), 0) << "a busy tool let a press pick a performer";
    EXPECT_FALSE(First()->IsSelected());
}
// A form tool puts the field in form mode while it is open; closed by its pane's close button, it
// gives the field back to the performers: a press picks one, Select All takes them all.
TEST_F(FieldPress, AFormToolClosedByItsPaneGivesTheFieldBackToThePerformers)
{
    for (const int id : {810, 811, 812, 813, 814, 815})
    {
        SCOPED_TRACE(id);
        FrameCommand(id);
        ASSERT_EQ(Harness().CurrentId(), id);
        ASSERT_EQ(ToolSingleton::Instance()->GetToolMode(), ToolSingleton::kFormMode);
        ClosePaneOfTool();
        ASSERT_NE(Harness().CurrentId(), id);
        EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), ToolSingleton::kPerformerMode);
        EXPECT_TRUE(Frame()->GetToggleToolbar()->GetToggle(ToolSingleton::kPerformerMode));

        PerformerListSingleton::Instance()->ClearSelection();
        ClickView(performerAt);
        EXPECT_EQ(Selected(), 1) << "a press on a performer picked nothing";
        FrameCommand(wxID_SELECTALL);
        EXPECT_EQ(Selected(), kPerformers) << "Select All took no performers";
    }
}

// The toggle bar's "Performer Selection Mode" button, clicked (real X input) while the field is in
// form mode after a form tool has come and gone, puts it in performer mode as the menu's item does.
TEST_F(FieldPress, ThePerformerModeToggleClickedGivesTheFieldBackToThePerformers)
{
    zeq::test::RealInput input;
    ASSERT_TRUE(input.Ok());
    Frame()->Raise();
    ASSERT_TRUE(zeq::test::WaitUntil([] { return Frame()->IsActive(); }));
    FrameCommand(811);
    ClosePaneOfTool();
    FrameCommand(ToolSingleton::kFormMode);
    ASSERT_EQ(ToolSingleton::Instance()->GetToolMode(), ToolSingleton::kFormMode);
    ClickView(performerAt);
    ASSERT_EQ(Selected(), 0);

    wxWindow* toggle = Frame()->GetToggleToolbar()->FindWindow(ToolSingleton::kPerformerMode);
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(zeq::test::WaitUntilOnScreen(toggle));
    const wxRect at = toggle->GetScreenRect();
    input.Click(at.x + at.width / 2, at.y + at.height / 2);
    EXPECT_TRUE(zeq::test::WaitUntil([] { return ToolSingleton::Instance()->GetToolMode() == ToolSingleton::kPerformerMode; }))
        << "the mode is " << ToolSingleton::Instance()->GetToolMode();
    EXPECT_TRUE(Frame()->GetToggleToolbar()->GetToggle(ToolSingleton::kPerformerMode));
    EXPECT_FALSE(Frame()->GetToggleToolbar()->GetToggle(ToolSingleton::kFormMode));
    ClickView(performerAt);
    EXPECT_EQ(Selected(), 1) << "a press on a performer picked nothing";
}
} // namespace field_press_test
