// The transform handles of the performer selection, through the field view's own mouse path (mouse
// events on the view, a real GL pick of what is drawn under the cursor): after a rubber band that
// follows another selection, and after an undo, the pivot and its handle stand at the selection's
// middle, so that a flip mirrors the performers about their own middle and the handle drawn there
// turns them. The flips need something to flip; the stretch read-out belongs to the selection it
// stretched.
#include "tools/ToolFixture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <GL/gl.h>

#include "drill/SetListStatusTexts.h"
#include "forms/FormLine.h"
#include "foundation/CommandIds.h"
#include "foundation/PickNames.h"
#include "foundation/ToolModeIds.h"
#include "platform/KeyState.h"
#include "undo/UAChangeForm.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"
#include "view/PriorityHitList.h"

namespace selection_handles_test
{
constexpr int kRow = 8;
// One pace in field units: the grid the handles' pivot snaps to.
constexpr float kPace = 0.1875f;

class SelectionHandles : public zeq::test::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        ASSERT_TRUE(OpenTool(0));
        ToolSingleton::Instance()->SetToolMode(ToolSingleton::kPerformerMode);
        View()->SetViewType(Camera::kTopView);
        View()->display();
        const wxSize size = View()->GetClientSize();
        centre = wxPoint(size.x / 2, size.y / 2);
        // The field's mapping of the top view, for the points the test presses at.
        origin = View()->GetFieldPointAt(0, 0);
        const VECTOR3 right = View()->GetFieldPointAt(100, 0);
        const VECTOR3 down = View()->GetFieldPointAt(0, 100);
        perPixelX = (right.v[0] - origin.v[0]) / 100.0f;
        perPixelY = (down.v[1] - origin.v[1]) / 100.0f;
        // A front row of eight, the first performers, and the rest in a block further back.
        PerformerListSingleton* list = PerformerListSingleton::Instance();
        for (int i = 0; i < kPerformers; ++i)
        {
            const wxPoint at = i < kRow ? wxPoint(centre.x - 210 + 60 * i, centre.y + 150)
                                        : wxPoint(centre.x - 230 + 50 * ((i - kRow) % 2),
                                                  centre.y - 170 + 50 * ((i - kRow) / 2));
            const VECTOR3 p = View()->GetFieldPointAt(at.x, at.y);
            Performer(i)->SetPositionFromVector(Snapped(p.v[0], p.v[1]), 1, 0);
        }
        list->UpdatePropsThenPerformers();
        list->ClearSelection();
        Undo().ClearAll();
        View()->display();
        zeq::test::RunPending();
    }
    void TearDown() override
    {
        zeq::keystate::ClearModifiersOverride();
        ToolFixture::TearDown();
    }

    ::Performer* Performer(int i)
    {
        return PerformerListSingleton::Instance()->GetPerformerByName(performerIds[i]).get();
    }
    VECTOR3 At(int i) { return Performer(i)->GetPositionAtSubset(1, 0); }
    std::vector<VECTOR3> RowPositions()
    {
        std::vector<VECTOR3> out;
        for (int i = 0; i < kRow; ++i)
            out.push_back(At(i));
        return out;
    }
    // The view's pixel of a field point.
    wxPoint PixelOf(float x, float y) const
    {
        return wxPoint(static_cast<int>(std::lround((x - origin.v[0]) / perPixelX)),
                       static_cast<int>(std::lround((y - origin.v[1]) / perPixelY)));
    }
    wxPoint PixelOf(const VECTOR2& p) const { return PixelOf(p.v[0], p.v[1]); }
    wxPoint PixelOfPerformer(int i) { return PixelOf(At(i).v[0], At(i).v[1]); }

    // A press, moves in steps and a release on the view, with the modifiers held throughout.
    void DragView(wxPoint from, wxPoint to, int modifiers = wxMOD_NONE, int steps = 6)
    {
        zeq::test::Mouse(View(), wxEVT_LEFT_DOWN, from, true, false, modifiers);
        for (int s = 1; s <= steps; ++s)
            zeq::test::Mouse(
                View(), wxEVT_MOTION,
                wxPoint(from.x + (to.x - from.x) * s / steps, from.y + (to.y - from.y) * s / steps), true,
                false, modifiers);
        zeq::test::Mouse(View(), wxEVT_LEFT_UP, to, false, false, modifiers);
        zeq::test::RunPending();
    }
    void ClickView(wxPoint at, int modifiers = wxMOD_NONE) { DragView(at, at, modifiers, 0); }
    // A rubber band around the front row, pressed on empty ground below it.
    void RubberBandTheRow()
    {
        const wxPoint first = PixelOfPerformer(0);
        const wxPoint last = PixelOfPerformer(kRow - 1);
        DragView(wxPoint(first.x - 30, first.y + 40), wxPoint(last.x + 30, last.y - 25));
    }

    // What the view draws around the pixel: how many pixels within 6 of it are the pivot's blue.
    int PivotBlueAround(wxPoint at)
    {
        EXPECT_TRUE(View()->RenderWithoutShowing());
        constexpr int kSide = 13;
        std::array<unsigned char, kSide * kSide * 3> rgb{};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(at.x - kSide / 2, View()->GetClientSize().y - 1 - at.y - kSide / 2, kSide, kSide, GL_RGB,
                     GL_UNSIGNED_BYTE, rgb.data());
        int blue = 0;
        for (std::size_t i = 0; i < rgb.size(); i += 3)
            blue += rgb[i + 2] > rgb[i] + 40 && rgb[i + 2] > rgb[i + 1] + 20 ? 1 : 0;
        return blue;
    }
    // The names of what a press there acts on: the hit the view's priorities choose.
    std::vector<unsigned> PickedAt(wxPoint at)
    {
        wxMouseEvent event = zeq::test::MouseEvent(wxEVT_LEFT_DOWN, View(), at, true);
        std::vector<unsigned> buffer(GL_Window::kPickBufferSize, 0);
        EXPECT_TRUE(View()->SetCurrentContext());
        const int hits = View()->PickAt(event, buffer.data(), GL_Window::kPickBufferSize);
        if (hits < 1)
            return {};
        const std::vector<int> names =
            PriorityHitList(hits, buffer.data(), GL_Window::kPickBufferSize).GetHighestPriorityHit();
        return std::vector<unsigned>(names.begin(), names.end());
    }

    // The middle of the points' bounds.
    static VECTOR2 MiddleOf(const std::vector<VECTOR3>& points)
    {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const VECTOR3& p : points)
        {
            x0 = std::min(x0, p.v[0]);
            x1 = std::max(x1, p.v[0]);
            y0 = std::min(y0, p.v[1]);
            y1 = std::max(y1, p.v[1]);
        }
        return VECTOR2((x0 + x1) / 2.0f, (y0 + y1) / 2.0f);
    }

    // A form drawn with its tool by a drag at the back of the field, right of the middle.
    void DrawForm(int tool)
    {
        FrameCommand(tool);
        ASSERT_EQ(Harness().CurrentId(), tool);
        const int before = FormCount();
        DragView(wxPoint(centre.x + 100, centre.y - 60), wxPoint(centre.x + 250, centre.y - 20));
        ASSERT_EQ(FormCount(), before + 1);
        ASSERT_TRUE(FormAt(before)->IsSelected());
    }
    // The row dragged by its third performer onto the form's second dot.
    void DropTheRowOnto(Form& form)
    {
        ASSERT_GT(form.GetDotCount(), 1);
        const VECTOR3 dot = form.GetDot(1)->GetPositionVector();
        DragView(PixelOfPerformer(2), PixelOf(dot.v[0], dot.v[1]), wxMOD_NONE, 20);
    }

    // The handles as the view shows them: the pivot drawn at the row's middle, where a press picks it.
    void ExpectThePivotAtTheMiddleOf(const std::vector<VECTOR3>& points)
    {
        const wxPoint pivot = PixelOf(MiddleOf(points));
        EXPECT_GT(PivotBlueAround(pivot), 20) << "no pivot drawn at " << pivot.x << ", " << pivot.y;
        EXPECT_EQ(PickedAt(pivot),
                  (std::vector<unsigned>{zeq::pick_name::kPerformers, zeq::pick_name::kRotateWidget,
                                         zeq::pick_name::kRotateCentre}));
    }

    wxPoint centre;
    VECTOR3 origin;
    float perPixelX = 1.0f;
    float perPixelY = 1.0f;
};

TEST_F(SelectionHandles, ARubberBandAfterAnotherSelectionPutsTheHandlesOnItsRowAndFlipsAndTurnsThatRow)
{
    // Two performers at the back, the second added with Ctrl: the handles stand between them.
    ClickView(PixelOfPerformer(kRow));
    ClickView(PixelOfPerformer(kRow + 3), wxMOD_CONTROL);
    ASSERT_EQ(PerformerListSingleton::Instance()->GetSelectedCount(), 2);

    RubberBandTheRow();
    ASSERT_EQ(PerformerListSingleton::Instance()->GetSelectedCount(), kRow);
    for (int i = 0; i < kRow; ++i)
        EXPECT_TRUE(Performer(i)->IsSelected()) << i;
    const std::vector<VECTOR3> before = RowPositions();
    ExpectThePivotAtTheMiddleOf(before);

    // Each flip mirrors the row about its own middle, which the pivot snaps to the grid: within a
    // pace of the exact mirror. The row stays where it stood.
    for (const int command : {zeq::command_id::kFlipVertically, zeq::command_id::kFlipHorizontally})
    {
        SCOPED_TRACE(command);
        const std::vector<VECTOR3> start = RowPositions();
        const VECTOR2 middle = MiddleOf(start);
        FrameCommand(command);
        const int axis = command == zeq::command_id::kFlipHorizontally ? 0 : 1;
        for (int i = 0; i < kRow; ++i)
        {
            const VECTOR3 now = At(i);
            EXPECT_NEAR(now.v[axis], 2.0f * middle.v[axis] - start[i].v[axis], kPace) << i;
            EXPECT_EQ(now.v[1 - axis], start[i].v[1 - axis]) << i;
            EXPECT_NEAR(now.v[1], before[0].v[1], kPace) << i;
            EXPECT_TRUE(before[0].v[0] - kPace <= now.v[0] && now.v[0] <= before[kRow - 1].v[0] + kPace) << i;
        }
        ExpectThePivotAtTheMiddleOf(RowPositions());
    }

    // The handle drawn below the pivot, dragged a quarter turn round it, turns the row upright; one
    // undo puts it back.
    const std::vector<VECTOR3> flipped = RowPositions();
    const VECTOR2 pivot = MiddleOf(flipped);
    const wxPoint pivotAt = PixelOf(pivot);
    const wxPoint handleAt = PixelOf(PerformerListSingleton::Instance()->GetRotateWidget().GetHandle());
    ASSERT_GT(handleAt.y - pivotAt.y, 10) << "the handle hangs below the pivot";
    ASSERT_EQ(PickedAt(handleAt),
              (std::vector<unsigned>{zeq::pick_name::kPerformers, zeq::pick_name::kRotateWidget,
                                     zeq::pick_name::kRotateTurn}));
    const int reach = handleAt.y - pivotAt.y;
    Undo().ClearAll();
    DragView(handleAt, wxPoint(pivotAt.x + reach, pivotAt.y), wxMOD_NONE, 12);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 0; i < kRow; ++i)
    {
        x0 = std::min(x0, At(i).v[0]);
        x1 = std::max(x1, At(i).v[0]);
        y0 = std::min(y0, At(i).v[1]);
        y1 = std::max(y1, At(i).v[1]);
    }
    EXPECT_LT(x1 - x0, 2 * kPace) << "the row did not turn upright";
    EXPECT_NEAR(y1 - y0, std::abs(flipped[kRow - 1].v[0] - flipped[0].v[0]), 2 * kPace);
    EXPECT_NEAR((x0 + x1) / 2.0f, pivot.v[0], 2 * kPace) << "the row turned about another point";
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    FrameCommand(wxID_UNDO);
    for (int i = 0; i < kRow; ++i)
        EXPECT_EQ(At(i), flipped[i]) << i;
}

// Performers standing on a form, selected: a step undone that moves them with their form leaves
// the handles around them where they stand again.
TEST_F(SelectionHandles, AnUndoThatMovesTheSelectedPerformersPutsTheHandlesAroundThem)
{
    auto line = std::make_shared<FormLine>();
    const std::vector<VECTOR3> row = RowPositions();
    line->SetPoint(VECTOR2(row.front().v[0], row.front().v[1]), 0);
    line->SetPoint(VECTOR2(row.back().v[0], row.back().v[1]), 1);
    line->SetEndPointPlaced(true);
    line->SetNumDots(kRow);
    CurrentSet()->AddForm(line, false);
    PlacePerformers(*line, 0, kRow);
    DrillSetListSingleton::Instance()->DeSelectAllForms();
    const std::vector<VECTOR3> onTheLine = RowPositions();

    RubberBandTheRow();
    ASSERT_EQ(PerformerListSingleton::Instance()->GetSelectedCount(), kRow);
    // The line, moved towards the back as its tool moves it, takes its performers along; back in
    // performer mode the handles stand around them there.
    Undo().AddUndo(new UAChangeForm(line));
    line->MoveBy(VECTOR3(0.0f, 6.0f, 0.0f));
    line->MoveAllPerformers();
    FrameCommand(ToolSingleton::kPerformerMode);
    ExpectThePivotAtTheMiddleOf(RowPositions());

    FrameCommand(wxID_UNDO);
    ASSERT_EQ(RowPositions(), onTheLine);
    ExpectThePivotAtTheMiddleOf(onTheLine);
}

// The flips act on the selected performers, or in form mode on the selected forms: without such a
// selection their items are disabled, and given anyway they record nothing.
TEST_F(SelectionHandles, TheFlipsAreDisabledWithoutASelectionToFlipAndRecordNothing)
{
    const auto enabled = [](int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(Frame()->GetMenuBar());
        Frame()->ProcessWindowEvent(event);
        return !event.GetSetEnabled() || event.GetEnabled();
    };
    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(0.0f, 8.0f), 0);
    line->SetPoint(VECTOR2(4.0f, 8.0f), 1);
    line->SetEndPointPlaced(true);
    CurrentSet()->AddForm(line, false);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const struct
    {
        const char* state;
        int mode;
        bool performer;
        bool form;
        bool flips;
    } cases[] = {
        {"nothing selected", ToolSingleton::kPerformerMode, false, false, false},
        {"only a form selected", ToolSingleton::kPerformerMode, false, true, false},
        {"a performer selected", ToolSingleton::kPerformerMode, true, false, true},
        {"form mode, a performer selected", ToolSingleton::kFormMode, true, false, false},
        {"form mode, a form selected", ToolSingleton::kFormMode, false, true, true},
        {"path mode, a performer selected", ToolSingleton::kPathMode, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        FrameCommand(c.mode);
        PerformerListSingleton::Instance()->ClearSelection();
        sets->DeSelectAllForms();
        if (c.performer)
            PerformerListSingleton::Instance()->AddToSelection(performerIds[0], true);
        if (c.form)
            sets->SelectForm(line);
        Undo().ClearAll();
        for (const int flip : {zeq::command_id::kFlipHorizontally, zeq::command_id::kFlipVertically})
        {
            EXPECT_EQ(enabled(flip), c.flips) << flip;
            if (!c.flips)
            {
                FrameCommand(flip);
                EXPECT_EQ(Undo().GetUndoCount(), 0) << flip;
            }
        }
    }
    FrameCommand(ToolSingleton::kPerformerMode);
}

// The stretch read-out ("x: ... y: ...") stays while the stretched selection does, and goes with it.
TEST_F(SelectionHandles, TheStretchReadOutGoesWhenTheSelectionChanges)
{
    const SetListStatusTexts& texts = DrillSetListSingleton::Instance()->GetStatusTexts();
    // The back block, selected with a rubber band, stretched by the expand corner at its top right.
    const wxPoint topLeft = PixelOfPerformer(kRow);
    const wxPoint bottomRight = PixelOfPerformer(kPerformers - 1);
    DragView(wxPoint(topLeft.x - 20, topLeft.y - 20), wxPoint(bottomRight.x + 20, bottomRight.y + 20));
    ASSERT_EQ(PerformerListSingleton::Instance()->GetSelectedCount(), kPerformers - kRow);
    const WidgetExpand& box = PerformerListSingleton::Instance()->GetExpandWidget();
    const wxPoint corner = PixelOf(box.GetX1(), box.GetY1());
    ASSERT_EQ(PickedAt(corner).at(1), static_cast<unsigned>(zeq::pick_name::kExpandWidget));
    DragView(corner, wxPoint(corner.x + 40, corner.y - 40));
    const wxString stretched = texts.GetText(SetListStatusTexts::kPerformerInfo);
    EXPECT_TRUE(stretched.StartsWith("x: ")) << stretched;
    EXPECT_NE(stretched, "x: 100%  y: 100%");
    // The view drawn again keeps it; a click on a performer of the row selects another.
    View()->display();
    zeq::test::RunPending();
    EXPECT_EQ(texts.GetText(SetListStatusTexts::kPerformerInfo), stretched);
    ClickView(PixelOfPerformer(0));
    ASSERT_EQ(PerformerListSingleton::Instance()->GetSelectedCount(), 1);
    EXPECT_EQ(texts.GetText(SetListStatusTexts::kPerformerInfo), "");
}
// The selected row dropped onto a selected form stands on its dots; the form's tool, closed before,
// stays closed, and the field stays with the performers, after the drop and after its undo.
TEST_F(SelectionHandles, PerformersDroppedOntoASelectedFormOpenNoToolAndTheFieldStaysWithThem)
{
    for (const int tool : {zeq::tool_id::kLineTool, zeq::tool_id::kCircleTool, zeq::tool_id::kBlockTool})
    {
        SCOPED_TRACE(tool);
        RubberBandTheRow();
        ASSERT_NO_FATAL_FAILURE(DrawForm(tool));
        const std::shared_ptr<Form> form = FormAt(FormCount() - 1);
        ClosePaneOfTool();
        ASSERT_NE(Harness().CurrentId(), tool);
        ASSERT_EQ(PerformerListSingleton::Instance()->GetSelectedCount(), kRow);
        ASSERT_TRUE(form->IsSelected());

        DropTheRowOnto(*form);
        EXPECT_GT(form->GetNumPerformers(), 0) << "the row did not land on the form";
        // The handles stand around the row where the form's dots put it.
        ExpectThePivotAtTheMiddleOf(RowPositions());
        for (const int step : {0, static_cast<int>(wxID_UNDO)})
        {
            if (step != 0)
                FrameCommand(step);
            EXPECT_NE(Harness().CurrentId(), tool) << step;
            EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), ToolSingleton::kPerformerMode) << step;
        }
        // The field answers a click on a performer.
        ClickView(PixelOfPerformer(kRow));
        EXPECT_EQ(PerformerListSingleton::Instance()->GetSelectedCount(), 1);
        EXPECT_TRUE(Performer(kRow)->IsSelected());
    }
}

// With the form's tool open and the field in performer mode, a drop onto the tool's form leaves
// the tool showing the form and the field in performer mode.
TEST_F(SelectionHandles, ADropOntoTheOpenToolsFormKeepsThePerformerMode)
{
    RubberBandTheRow();
    ASSERT_NO_FATAL_FAILURE(DrawForm(zeq::tool_id::kBlockTool));
    const std::shared_ptr<Form> block = FormAt(FormCount() - 1);
    FrameCommand(ToolSingleton::kPerformerMode);
    ASSERT_TRUE(block->IsSelected());
    DropTheRowOnto(*block);
    EXPECT_GT(block->GetNumPerformers(), 0) << "the row did not land on the block";
    EXPECT_EQ(Harness().CurrentId(), zeq::tool_id::kBlockTool);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), ToolSingleton::kPerformerMode);
    ClickView(PixelOfPerformer(kRow));
    EXPECT_TRUE(Performer(kRow)->IsSelected());
}
// With a form tool open the field picks forms; a press on none of them that lands on a selected
// performer drags the selection (onto the tool's form here), while an unselected performer stays.
TEST_F(SelectionHandles, WithTheLineToolOpenADragOfASelectedPerformerMovesTheSelection)
{
    RubberBandTheRow();
    ASSERT_NO_FATAL_FAILURE(DrawForm(zeq::tool_id::kLineTool));
    const std::shared_ptr<Form> line = FormAt(FormCount() - 1);
    ASSERT_EQ(ToolSingleton::Instance()->GetToolMode(), ToolSingleton::kFormMode);
    const std::vector<VECTOR3> before = RowPositions();
    const VECTOR3 away = At(kRow);

    DragView(PixelOfPerformer(kRow), wxPoint(PixelOfPerformer(kRow).x + 40, PixelOfPerformer(kRow).y));
    EXPECT_EQ(At(kRow), away) << "an unselected performer moved in form mode";
    Undo().ClearAll();
    DropTheRowOnto(*line);
    EXPECT_EQ(line->GetNumPerformers(), kRow) << "the row did not land on the line";
    EXPECT_NE(RowPositions(), before);
    EXPECT_EQ(Harness().CurrentId(), zeq::tool_id::kLineTool);
    EXPECT_EQ(ToolSingleton::Instance()->GetToolMode(), ToolSingleton::kFormMode);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    FrameCommand(wxID_UNDO);
    EXPECT_EQ(RowPositions(), before);
}
} // namespace selection_handles_test
