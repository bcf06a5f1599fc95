// The print-layout page in the real main window under Xvfb: wheel zoom gestures and their undo
// step, the scale limits, the page-view lock, the selection square, picking labels, arrow nodes,
// text boxes and their handles, tool switches that are refused, notes, the drags and the typing
// that playback's start ends, the grid cache, and pages drawn into memory and PDF contexts.
#include <cmath>
#include <set>

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>

#include "drill/FieldGeometry.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "foundation/Bezier.h"
#include "foundation/GlobalSettings.h"
#include "widgets/HighlightTextCtrl.h"
#include "platform/KeyState.h"
#include "platform/PdfDocument.h"
#include "frame/PumpUntil.h"
#include "support/PdfProbe.h"
#include "tools/ToolFixture.h"
#include "tools/performers/ToolPerformerLabel.h"
#include "print/DrillPanel.h"
#include "print/PageTextBoxEditor.h"
#include "tools/print/ToolPrintArrow.h"
#include "tools/print/ToolPrintTxtCtrl.h"
#include "undo/UASubsetChange.h"
#include "view/Gui.h"

namespace drillpanel_guitest
{
using zeq::test::PumpUntil;
using zeq::test::RunPending;
using zeq::test::ToolFixture;

// A tool whose panel refuses to close, so that every switch away from it fails.
class StubbornPanel : public ToolPanel
{
public:
    explicit StubbornPanel(wxWindow* parent) : ToolPanel(parent, false, false)
    {
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            if (refuse && event.CanVeto())
                event.Veto();
            else
                event.Skip();
        });
    }
    void UpdateToolDisplay() override {}
    static inline bool refuse = true;
};

class StubbornTool : public Tool
{
public:
    static constexpr int kId = 899 - 1;
    ToolPanel* CreateToolPanel(wxWindow* parent) override
    {
        auto* created = new StubbornPanel(parent);
        SetPanel(created);
        return created;
    }
};

class DrillPanelPage : public zeq::test::ToolFixture
{
public:
    static void SetUpTestSuite()
    {
        ToolFixture::SetUpTestSuite();
        ToolSingleton::RegisterTool(ToolPerformerLabel::kToolId, [](const ToolSingleton::Creation&) {
            return new ToolPerformerLabel();
        });
        ToolSingleton::RegisterTool(ToolPrintTxtCtrl::kToolId, [](const ToolSingleton::Creation& c) {
            return new ToolPrintTxtCtrl(c.printPage);
        });
        ToolSingleton::RegisterTool(ToolPrintArrow::kToolId, [](const ToolSingleton::Creation& c) {
            return new ToolPrintArrow(c.printPage);
        });
        ToolSingleton::RegisterTool(StubbornTool::kId, [](const ToolSingleton::Creation&) { return new StubbornTool(); });
    }

    void SetUp() override
    {
        ToolFixture::SetUp();
        Frame()->GetPanelMain()->SetViewMode(700);
        Frame()->GetPanelMain()->SwitchView(700);
        Frame()->GetPanelMain()->Layout();
        ASSERT_TRUE(zeq::test::WaitUntilOnScreen(Page()));
        Page()->SetPageViewLocked(false);
        Page()->SetPrinting(false);
        Page()->SetDrawingForPdf(false);
        // A zoom gesture of an earlier test ends.
        wxTimerEvent fired(Page()->GetRedrawTimer());
        Page()->OnRedrawTimer(fired);
        Page()->ResetPageView();
        Page()->PositionTextBoxes();
        RunPending();
        Undo().ClearAll();
    }
    void TearDown() override
    {
        StubbornPanel::refuse = false;
        ToolFixture::TearDown();
        StubbornPanel::refuse = true;
        Page()->GetRedrawTimer().Stop();
        Frame()->GetPanelMain()->SetViewMode(702);
        Frame()->GetPanelMain()->SwitchView(702);
        RunPending();
    }

    static DrillPanel* Page() { return Frame()->GetPanelMain()->GetDrillPanel(); }
    static ToolSingleton* Tools() { return ToolSingleton::Instance(); }

    // Mouse events as the toolkit delivers them to the page.
    static void Mouse(wxEventType type, const wxPoint& at, bool left = false, bool right = false, bool ctrl = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(Page());
        event.SetPosition(at);
        event.m_leftDown = left;
        event.m_rightDown = right;
        event.m_controlDown = ctrl;
        Page()->GetEventHandler()->ProcessEvent(event);
    }
    static void Wheel(int notches, bool ctrl = false)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetEventObject(Page());
        event.m_wheelRotation = 120 * notches;
        event.m_wheelDelta = 120;
        event.m_controlDown = ctrl;
        Page()->GetEventHandler()->ProcessEvent(event);
    }
    static wxPoint At(float x, float y) { return Page()->FieldToDevicePoint(x, y); }
    static void Click(const wxPoint& at, bool ctrl = false)
    {
        Mouse(wxEVT_LEFT_DOWN, at, true, false, ctrl);
        Mouse(wxEVT_LEFT_UP, at);
    }

    std::shared_ptr<Performer> PerformerAt(int index, float x, float y)
    {
        auto performer = PerformerListSingleton::Instance()->GetPerformerByName(performerIds[static_cast<size_t>(index)]);
        performer->SetPositionFromVector(VECTOR3(x, y, 0.0f), 1, 0);
        performer->GetPosition() = VECTOR3(x, y, 0.0f);
        // The label half a unit in front of the dot, clear of presses on the dot itself.
        performer->SetLabel(VECTOR2(0.0f, 1.0f), 50.0f, 1, 0);
        return performer;
    }
    // Moves every performer out of the way, far to the back-right.
    void ClearPlayfield()
    {
        for (int i = 0; i < kPerformers; ++i)
            PerformerAt(i, 15.0f, 6.0f - 0.5f * i);
    }

    // A text box of the current subset spanning the field rectangle, with its on-page control.
    static DrillTextCtrlObj& AddBox(float x1, float y1, float x2, float y2)
    {
        DrillTextCtrlObj box(true);
        box.GetExpandWidget().SetFirstCorner(x1, y1);
        box.GetExpandWidget().SetSecondCorner(x2, y2);
        box.CenterRotateWidget();
        wxFont font = box.GetFont();
        font.SetPixelSize(wxSize(0, 14));
        box.SetFont(font);
        DrillTextCtrlObj& stored = CurrentSet()->GetSubset(-1)->AddTextCtrl(box);
        stored.CreateTextCtrl();
        return stored;
    }

    static wxImage DrawToMemory(const wxSize& size)
    {
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            Page()->SetPrinting(true);
            Page()->DrawDrillPage(dc, nullptr);
            Page()->SetPrinting(false);
        }
        return bitmap.ConvertToImage();
    }
    // The page printed to a one-page PDF file at path; false when the file could not be written.
    static bool DrawToPdf(const wxString& path, const wxSize& size)
    {
        PdfDocument document(path);
        if (!document.StartPage(size.x / PdfDocument::kPixelsPerPoint, size.y / PdfDocument::kPixelsPerPoint))
            return false;
        Page()->SetPrinting(true);
        Page()->DrawDrillPage(*document.GetDC(), nullptr);
        Page()->SetPrinting(false);
        return document.Close();
    }
    // A paint of the screen page, drawn as the paint handler draws it (a page not yet laid out has
    // no size to draw into).
    static void Paint()
    {
        ASSERT_FALSE(Page()->GetClientSize().x < 1 || Page()->GetClientSize().y < 1) << "the page has no size yet";
        wxBitmap bitmap(Page()->GetClientSize());
        wxMemoryDC memory(bitmap);
        wxGCDC dc(memory);
        Page()->DrawDrillPage(dc, nullptr);
    }
};

TEST_F(DrillPanelPage, TenNotchesAreOneUndoStepAndMoveTheControlsAtStartAndEnd)
{
    DrillTextCtrlObj& box = AddBox(2.0f, 2.0f, -2.0f, -1.0f);
    const wxRealPoint before = CurrentSet()->GetPrintScale();
    const VECTOR2 originBefore = CurrentSet()->GetPrintOrigin();
    Wheel(1);
    const wxRect afterFirst = TextBoxControl(box)->GetRect();
    for (int i = 0; i < 9; ++i)
        Wheel(1);
    EXPECT_TRUE(Page()->IsZoomGestureActive());
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_EQ(TextBoxControl(box)->GetRect(), afterFirst);
    EXPECT_NEAR(CurrentSet()->GetPrintScale().x, before.x * std::pow(1.0 + 1.0 / 15.0, 10), 1e-6);

    // The timer's end of the gesture places the controls at the final zoom.
    wxTimerEvent fired(Page()->GetRedrawTimer());
    Page()->OnRedrawTimer(fired);
    EXPECT_FALSE(Page()->IsZoomGestureActive());
    EXPECT_NE(TextBoxControl(box)->GetRect(), afterFirst);
    Wheel(-1, true);
    EXPECT_EQ(Undo().GetUndoCount(), 2);

    Undo().Undo();
    Undo().Undo();
    EXPECT_EQ(CurrentSet()->GetPrintScale(), before);
    EXPECT_FLOAT_EQ(CurrentSet()->GetPrintOrigin().v[0], originBefore.v[0]);
    EXPECT_FLOAT_EQ(CurrentSet()->GetPrintOrigin().v[1], originBefore.v[1]);
}

TEST_F(DrillPanelPage, TheScaleStopsOnItsLimits)
{
    struct Case
    {
        double start;
        int notches;
        double limit;
    };
    for (const Case& c : {Case{0.0105, -3, DrillPanel::kMinPrintScale}, Case{0.48, 3, DrillPanel::kMaxPrintScale}})
    {
        CurrentSet()->SetPrintScale(c.start, c.start);
        Undo().ClearAll();
        for (int i = 0; i < std::abs(c.notches); ++i)
        {
            Wheel(c.notches > 0 ? 1 : -1);
            wxTimerEvent fired(Page()->GetRedrawTimer());
            Page()->OnRedrawTimer(fired);
        }
        EXPECT_EQ(CurrentSet()->GetPrintScale(), wxRealPoint(c.limit, c.limit)) << c.start;
        // At the limit every notch records a step and changes nothing.
        EXPECT_EQ(Undo().GetUndoCount(), std::abs(c.notches)) << c.start;
        EXPECT_FALSE(Page()->IsZoomGestureActive());
    }
}

TEST_F(DrillPanelPage, ALockedPageIgnoresWheelAndRightDrags)
{
    Page()->SetPageViewLocked(true);
    const wxRealPoint scale = CurrentSet()->GetPrintScale();
    const VECTOR2 origin = CurrentSet()->GetPrintOrigin();
    Wheel(2);
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    Mouse(wxEVT_RIGHT_DOWN, wxPoint(300, 300), false, true);
    Mouse(wxEVT_MOTION, wxPoint(360, 340), false, true);
    Mouse(wxEVT_RIGHT_UP, wxPoint(360, 340));
    EXPECT_EQ(CurrentSet()->GetPrintScale(), scale);
    EXPECT_EQ(CurrentSet()->GetPrintOrigin().v[0], origin.v[0]);
    // The press still records its step.
    EXPECT_EQ(Undo().GetUndoCount(), 1);

    Page()->SetPageViewLocked(false);
    Mouse(wxEVT_RIGHT_DOWN, wxPoint(300, 300), false, true);
    Mouse(wxEVT_MOTION, wxPoint(360, 340), false, true);
    EXPECT_NEAR(CurrentSet()->GetPrintOrigin().v[0], origin.v[0] + 60.0 / Page()->GetZoom(), 1e-3);
    // The pan ends where the button is released, beyond the last move handled (a busy machine
    // delivers moves late or merged).
    Mouse(wxEVT_RIGHT_UP, wxPoint(400, 340));
    EXPECT_NEAR(CurrentSet()->GetPrintOrigin().v[0], origin.v[0] + 100.0 / Page()->GetZoom(), 1e-3)
        << "the pan stopped at its last move";
}

TEST_F(DrillPanelPage, TheLockTogglesOnlyOnPressAndReleaseInsideTheIcon)
{
    Paint();
    ASSERT_TRUE(PumpUntil([] { return !Page()->GetLockIconRect().IsEmpty(); }));
    const wxRect icon = Page()->GetLockIconRect();
    const wxPoint inside(icon.x + icon.width / 2, icon.y + icon.height / 2);
    const wxPoint outside(icon.GetRight() + 40, icon.GetBottom() + 40);
    struct Case
    {
        wxPoint press;
        wxPoint release;
        bool toggles;
    };
    for (const Case& c : {Case{inside, outside, false}, Case{outside, inside, false}, Case{inside, inside, true}})
    {
        const bool before = Page()->IsPageViewLocked();
        Mouse(wxEVT_LEFT_DOWN, c.press, true);
        Mouse(wxEVT_LEFT_UP, c.release);
        EXPECT_EQ(Page()->IsPageViewLocked(), c.toggles ? !before : before);
    }
}

TEST_F(DrillPanelPage, TheSquareSelectsStrictlyInsideAndCtrlKeeps)
{
    ClearPlayfield();
    auto a = PerformerAt(0, -3.0f, 0.0f);
    auto b = PerformerAt(1, -1.0f, 0.0f);
    auto c = PerformerAt(2, 1.0f, 0.0f);
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    auto selected = [roster](const std::shared_ptr<Performer>& p) { return roster->GetSelection(true)->HasMember(p->GetName()); };

    Mouse(wxEVT_LEFT_DOWN, At(-4.0f, -2.0f), true);
    Mouse(wxEVT_MOTION, At(0.0f, 2.0f), true);
    EXPECT_TRUE(selected(a) && selected(b));
    EXPECT_FALSE(selected(c));
    // Back over a only: b is no longer covered.
    Mouse(wxEVT_MOTION, At(-2.0f, 2.0f), true);
    EXPECT_TRUE(selected(a));
    EXPECT_FALSE(selected(b));
    Mouse(wxEVT_LEFT_UP, At(-2.0f, 2.0f));
    EXPECT_TRUE(selected(a));
    EXPECT_EQ(roster->GetPerformerGroups().GetGroupByName(DrillPanel::kSquareSelection), nullptr);

    // With Ctrl the earlier selection stays; the square adds c.
    Mouse(wxEVT_LEFT_DOWN, At(0.0f, -2.0f), true, false, true);
    Mouse(wxEVT_MOTION, At(2.0f, 2.0f), true);
    Mouse(wxEVT_LEFT_UP, At(2.0f, 2.0f));
    EXPECT_TRUE(selected(a) && selected(c));
    // A plain press on empty page clears it.
    Click(At(-8.0f, 5.0f));
    EXPECT_EQ(roster->GetSelection(true)->GetSize(), 0);
}

// The information panel's "# Selected: " readout follows every selection made on the page: clicks,
// Ctrl-clicks that add and take away, and a square that grows over performers and shrinks off them.
TEST_F(DrillPanelPage, TheSelectedReadoutFollowsTheSelectionsOfThePage)
{
    ClearPlayfield();
    PerformerAt(0, -3.0f, 0.0f);
    PerformerAt(1, -1.0f, 0.0f);
    const auto readout = []
    {
        return DrillSetListSingleton::Instance()
            ->GetStatusTexts()
            .GetText(SetListStatusTexts::kSelection)
            .ToStdString();
    };
    // Ctrl in the click's events, none on the keyboard when they are handled (a busy machine
    // handles them after the key is let go).
    const auto ctrlClick = [](const wxPoint& at)
    {
        zeq::keystate::SetModifiersOverride(wxMOD_NONE);
        Click(at, true);
        zeq::keystate::ClearModifiersOverride();
    };
    const struct
    {
        const char* step;
        std::function<void()> act;
        const char* shown;
    } steps[] = {
        {"a clicked", [] { Click(At(-3.0f, 0.0f)); }, "# Selected: 1"},
        {"b added", [&] { ctrlClick(At(-1.0f, 0.0f)); }, "# Selected: 2"},
        {"b taken away", [&] { ctrlClick(At(-1.0f, 0.0f)); }, "# Selected: 1"},
        {"empty page clicked", [] { Click(At(-8.0f, 5.0f)); }, "# Selected: 0"},
        {"square pressed",
         []
         {
             Mouse(wxEVT_LEFT_DOWN, At(-4.0f, -2.0f), true);
             Mouse(wxEVT_MOTION, At(0.0f, 2.0f), true);
         },
         "# Selected: 2"},
        {"square shrunk off both", [] { Mouse(wxEVT_MOTION, At(-3.5f, -1.0f), true); }, "# Selected: 0"},
        {"square released", [] { Mouse(wxEVT_LEFT_UP, At(-3.5f, -1.0f)); }, "# Selected: 0"},
    };
    for (const auto& step : steps)
    {
        step.act();
        EXPECT_EQ(readout(), step.shown) << step.step;
        EXPECT_EQ(readout(),
                  "# Selected: " + std::to_string(PerformerListSingleton::Instance()->GetSelectedCount()))
            << step.step;
    }
}

// A click on a performer of the page selects it and moves nothing: it leaves no step, and a saved
// drill stays saved.
TEST_F(DrillPanelPage, AClickOnAPerformerLeavesTheDrillSavedAndNoStep)
{
    ClearPlayfield();
    auto target = PerformerAt(0, -2.0f, 1.0f);
    const VECTOR3 before = target->GetPositionAtSubset(1, 0);
    Undo().SetSaved(true);
    // A click that selects, and one on the performer already selected.
    for (int click = 0; click < 2; ++click)
    {
        Click(At(-2.0f, 1.0f));
        EXPECT_TRUE(PerformerListSingleton::Instance()->GetSelection(true)->HasMember(target->GetName()))
            << click;
        EXPECT_EQ(Undo().GetUndoCount(), 0) << click;
        EXPECT_TRUE(Undo().IsSaved()) << click;
        EXPECT_EQ(target->GetPositionAtSubset(1, 0), before) << click;
    }
}

TEST_F(DrillPanelPage, ALabelPointOpensTheLabelToolAndPicksNobody)
{
    ClearPlayfield();
    auto owner = PerformerAt(0, 0.0f, 0.0f);
    owner->SetLabel(VECTOR2(-1.0f, 0.0f), 300.0f, 1, 0);
    auto other = PerformerAt(1, 3.0f, 0.0f);
    Click(At(3.0f, 0.0f));
    EXPECT_EQ(Tools()->GetCurrentToolId(), ToolPerformerLabel::kToolId);
    EXPECT_FALSE(PerformerListSingleton::Instance()->GetSelection(true)->HasMember(other->GetName()));
    // Away from the label the performer itself is picked.
    Tools()->SetTool(0);
    ClearPlayfield();
    auto alone = PerformerAt(2, -2.0f, -2.0f);
    Click(At(-2.0f, -2.0f));
    EXPECT_TRUE(PerformerListSingleton::Instance()->GetSelection(true)->HasMember(alone->GetName()));
}

// A label dragged on the page follows the pointer from the press: the point where an earlier drag
// ended (or the field's origin, before the first) plays no part.
TEST_F(DrillPanelPage, ADraggedLabelFollowsThePointerFromThePress)
{
    ClearPlayfield();
    auto owner = PerformerAt(0, 0.0f, 0.0f);
    for (const VECTOR3 endOfLastDrag : {VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(-6.0f, 4.0f, 0.0f)})
    {
        // The label three units to the right of the performer, dragged one unit up.
        owner->SetLabel(VECTOR2(-1.0f, 0.0f), 300.0f, 1, 0);
        PerformerListSingleton::Instance()->lastDragPoint = endOfLastDrag;
        Mouse(wxEVT_LEFT_DOWN, At(3.0f, 0.0f), true);
        ASSERT_EQ(Tools()->GetCurrentToolId(), ToolPerformerLabel::kToolId);
        Mouse(wxEVT_MOTION, At(3.0f, 1.0f), true);
        Mouse(wxEVT_LEFT_UP, At(3.0f, 1.0f));
        const VECTOR2 offset = owner->GetLabelOffset(1, 0);
        EXPECT_NEAR(offset.v[0], -300.0f, 5.0f) << endOfLastDrag.v[0];
        EXPECT_NEAR(offset.v[1], -100.0f, 5.0f) << endOfLastDrag.v[0];
        Tools()->SetTool(0);
    }
}

// A drag of the page under way when playback starts ends there, as its release would have ended it
// at the last point handled: the label stays where the last move put it, in the set the drag began
// in, and the moves and the release after it, while the drill plays or once it has stopped in
// another set, move no label.
TEST_F(DrillPanelPage, ADragUnderWayWhenPlaybackStartsEndsThere)
{
    ClearPlayfield();
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    AddSet();
    sets->SetCurrentSetAndCount(1, 0);
    auto owner = PerformerAt(0, 0.0f, 0.0f);
    for (const int set : {1, 2})
        owner->SetLabel(VECTOR2(-1.0f, 0.0f), 300.0f, set, 0);
    Mouse(wxEVT_LEFT_DOWN, At(3.0f, 0.0f), true);
    ASSERT_EQ(Tools()->GetCurrentToolId(), ToolPerformerLabel::kToolId);
    Mouse(wxEVT_MOTION, At(3.0f, 1.0f), true);
    const VECTOR2 whenPlayed = owner->GetLabelOffset(1, 0);
    ASSERT_NE(whenPlayed, VECTOR2(-300.0f, 0.0f));

    list->StartPlayback();
    ASSERT_TRUE(list->IsPlaying());
    Mouse(wxEVT_MOTION, At(3.0f, 2.0f), true);
    Mouse(wxEVT_MOTION, At(4.0f, 2.0f), true);
    sets->SetCurrentSetAndCount(2, 0);
    list->StopPlayback();
    Mouse(wxEVT_MOTION, At(3.0f, 3.0f), true);
    Mouse(wxEVT_LEFT_UP, At(2.0f, 3.0f));
    EXPECT_EQ(owner->GetLabelOffset(1, 0), whenPlayed) << "the moves after playback began moved the label";
    EXPECT_EQ(owner->GetLabelOffset(2, 0), VECTOR2(-300.0f, 0.0f)) << "the moves after the stop moved set 2's label";
    sets->SetCurrentSetAndCount(1, 0);
    Tools()->SetTool(0);
}

// A command that comes while the page holds a drag or a pan (here Edit > Undo, as its menu item or
// its key sends it) ends the gesture first, as its release would: a label stays where the drag had
// put it (its drag records no step), the undo takes back the pan's own step, and the moves and the
// releases after the command change nothing.
TEST_F(DrillPanelPage, ACommandUnderAHeldDragOrPanEndsItFirst)
{
    ClearPlayfield();
    auto owner = PerformerAt(0, 0.0f, 0.0f);
    owner->SetLabel(VECTOR2(-1.0f, 0.0f), 300.0f, 1, 0);
    Mouse(wxEVT_LEFT_DOWN, At(3.0f, 0.0f), true);
    ASSERT_EQ(Tools()->GetCurrentToolId(), ToolPerformerLabel::kToolId);
    Mouse(wxEVT_MOTION, At(3.0f, 1.0f), true);
    const VECTOR2 dragged = owner->GetLabelOffset(1, 0);
    ASSERT_NE(dragged, VECTOR2(-300.0f, 0.0f));
    FrameCommand(wxID_UNDO);
    Mouse(wxEVT_MOTION, At(3.0f, 2.0f), true);
    Mouse(wxEVT_LEFT_UP, At(4.0f, 2.0f));
    EXPECT_EQ(owner->GetLabelOffset(1, 0), dragged) << "the moves after the command moved the label";
    Tools()->SetTool(0);

    Page()->SetPageViewLocked(false);
    Undo().ClearAll();
    const VECTOR2 origin = CurrentSet()->GetPrintOrigin();
    Mouse(wxEVT_RIGHT_DOWN, wxPoint(300, 300), false, true);
    Mouse(wxEVT_MOTION, wxPoint(360, 340), false, true);
    ASSERT_NE(CurrentSet()->GetPrintOrigin().v[0], origin.v[0]);
    FrameCommand(wxID_UNDO);
    EXPECT_EQ(CurrentSet()->GetPrintOrigin().v[0], origin.v[0]) << "the undo did not take back the pan";
    Mouse(wxEVT_MOTION, wxPoint(420, 340), false, true);
    Mouse(wxEVT_RIGHT_UP, wxPoint(440, 340));
    EXPECT_EQ(CurrentSet()->GetPrintOrigin().v[0], origin.v[0]) << "the page panned on after the command";
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    Page()->SetPageViewLocked(true);
}

// Typing on the page ends as playback starts: the text box open for typing closes as Confirm
// closes it, and the notes field gives up the keys and writes nothing into the playing drill; once
// playback stops, the notes take typing again.
TEST_F(DrillPanelPage, TypingOnThePageEndsWhenPlaybackStarts)
{
    ClearPlayfield();
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    PerformerListSingleton* list = PerformerListSingleton::Instance();
    AddSet();
    sets->SetCurrentSetAndCount(1, 0);
    DrillTextCtrlObj& box = AddBox(2.0f, 2.0f, -2.0f, -2.0f);
    Click(At(-1.0f, 1.0f));
    ASSERT_EQ(Tools()->GetCurrentToolId(), ToolPrintTxtCtrl::kToolId);
    wxTextCtrl* control = TextBoxControl(box);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->IsShown());
    list->StartPlayback();
    ASSERT_TRUE(list->IsPlaying());
    EXPECT_FALSE(control->IsShown()) << "the text box is still open for typing while the drill plays";
    EXPECT_FALSE(ToolAs<ToolPrintTxtCtrl>()->HasSelection());
    EXPECT_EQ(wxWindow::FindFocus(), Page());
    list->StopPlayback();
    Tools()->SetTool(0);

    Paint();
    HighlightTextCtrl* notes = Page()->GetNotesTextCtrl();
    ASSERT_TRUE(PumpUntil([notes] { return notes->IsShown(); }));
    notes->SetValue("Horns up on 5");
    notes->SetFocus();
    ASSERT_TRUE(PumpUntil([notes] { return wxWindow::FindFocus() == notes; }));
    list->StartPlayback();
    ASSERT_TRUE(list->IsPlaying());
    EXPECT_EQ(wxWindow::FindFocus(), Page()) << "the page did not take the keys from the notes";
    EXPECT_FALSE(notes->IsEnabled()) << "the notes take typing while the drill plays";
    notes->SetValue("Typed while playing");
    EXPECT_EQ(CurrentSet()->GetSubset(-1)->GetNotes(), "Horns up on 5") << "typing wrote the playing set's notes";
    RunPending();
    EXPECT_FALSE(notes->IsEnabled());
    sets->SetCurrentSetAndCount(2, 0);
    list->StopPlayback();
    EXPECT_TRUE(PumpUntil([notes] { return notes->IsEnabled(); })) << "the notes stay disabled after playback";
    notes->SetValue("Set 2");
    EXPECT_EQ(CurrentSet()->GetSubset(-1)->GetNotes(), "Set 2");
    sets->SetCurrentSetAndCount(1, 0);
}

TEST_F(DrillPanelPage, BoxesArrowsAndHandlesAreSelectedByClicks)
{
    ClearPlayfield();
    DrillTextCtrlObj& box = AddBox(2.0f, 2.0f, -2.0f, -2.0f);
    auto arrow = std::make_shared<Bezier>();
    arrow->AddNode(VECTOR3(0.0f, 0.0f, 0.0f));
    arrow->AddNode(VECTOR3(5.0f, 5.0f, 0.0f));
    CurrentSet()->GetPrintArrows().push_back(arrow);

    // An arrow node inside a box wins over the box.
    Click(At(0.0f, 0.0f));
    EXPECT_EQ(Tools()->GetCurrentToolId(), ToolPrintArrow::kToolId);
    EXPECT_EQ(Undo().GetUndoCount(), 1);
    EXPECT_NE(dynamic_cast<UASubsetChange*>(Undo().GetUndo(0)), nullptr);

    // A press inside the box selects it for typing and places its control.
    Click(At(-1.0f, 1.0f));
    EXPECT_EQ(Tools()->GetCurrentToolId(), ToolPrintTxtCtrl::kToolId);
    EXPECT_EQ(TextBoxControl(box)->GetRect(), Page()->FieldToDeviceRect(2.0f, 2.0f, -2.0f, -2.0f));

    // The corner squares: 905 sits just left of the first corner, 907 just below the second.
    struct Case
    {
        float x;
        float y;
        int handle;
    };
    for (const Case& c : {Case{2.0f - 0.2f, 2.0f - 0.2f, 905}, Case{-2.0f + 0.2f, -2.0f + 0.2f, 907}})
    {
        Tools()->SetTool(0);
        Mouse(wxEVT_LEFT_DOWN, At(c.x, c.y), true);
        EXPECT_EQ(Tools()->GetCurrentToolId(), ToolPrintTxtCtrl::kToolId) << c.handle;
        EXPECT_EQ(Page()->GetDragTextBoxIndex(), 0) << c.handle;
        EXPECT_EQ(Page()->GetDragHandle(), c.handle);
        Mouse(wxEVT_LEFT_UP, At(c.x, c.y));
        EXPECT_EQ(Page()->GetDragTextBoxIndex(), -1);
    }
}

TEST_F(DrillPanelPage, ARefusedToolSwitchIsHarmless)
{
    ClearPlayfield();
    AddBox(2.0f, 2.0f, -2.0f, -2.0f);
    auto arrow = std::make_shared<Bezier>();
    arrow->AddNode(VECTOR3(4.0f, 4.0f, 0.0f));
    arrow->AddNode(VECTOR3(5.0f, 5.0f, 0.0f));
    CurrentSet()->GetPrintArrows().push_back(arrow);
    ASSERT_TRUE(Tools()->SetTool(StubbornTool::kId));

    zeq::test::LogCapture log;
    Click(At(4.0f, 4.0f));
    EXPECT_TRUE(log.Contains("DrillPanel::LeftMouseDown - setting tool print arrow failed."));
    Click(At(-1.0f, -1.0f));
    EXPECT_EQ(Tools()->GetCurrentToolId(), StubbornTool::kId);
    EXPECT_EQ(Undo().GetUndoCount(), 1) << Undo().GetLatestActionType() << " " << log.Text();
}

TEST_F(DrillPanelPage, TypingNotesWritesThroughAndMarksTheDrillChanged)
{
    Paint();
    Undo().SetSaved(true);
    HighlightTextCtrl* notes = Page()->GetNotesTextCtrl();
    ASSERT_TRUE(PumpUntil([notes] { return notes->IsShown(); }));
    notes->SetValue("Horns up on 5");
    EXPECT_EQ(CurrentSet()->GetSubset(-1)->GetNotes(), "Horns up on 5");
    EXPECT_FALSE(Undo().IsSaved());
    EXPECT_EQ(Undo().GetUndoCount(), 0);
}

TEST_F(DrillPanelPage, TheGridCacheIsReusedWhileItsKeysHold)
{
    GetCurrentDisplaySettings().SetShowGrid(true);
    Page()->InvalidateGridCache();
    Paint();
    const int first = Page()->GetGridCacheRenders();
    ASSERT_TRUE(Page()->IsGridCacheValid());
    Paint();
    Mouse(wxEVT_MOTION, wxPoint(400, 400));
    EXPECT_EQ(Page()->GetGridCacheRenders(), first);

    Wheel(1);
    Paint();
    EXPECT_EQ(Page()->GetGridCacheRenders(), first + 1);
    Gui::GetInstance()->SetCanvasColour(FieldGeometry::kPrintColourMajor, wxColour(10, 20, 30));
    Paint();
    EXPECT_EQ(Page()->GetGridCacheRenders(), first + 2);
    Gui::GetInstance()->ResetPrintColours();
    Paint();
    const int beforeField = Page()->GetGridCacheRenders();
    Gui::GetInstance()->SetFieldSize(300.0f, 160.0f);
    Paint();
    EXPECT_EQ(Page()->GetGridCacheRenders(), beforeField + 1);
    Gui::GetInstance()->SetFieldSize(360.0f, 160.0f);
}

TEST_F(DrillPanelPage, WithTheGridOffAClickHitsTheDrawnPerformer)
{
    GetCurrentDisplaySettings().SetShowGrid(false);
    Gui::GetInstance()->SetFieldSize(300.0f, 200.0f);
    ClearPlayfield();
    auto target = PerformerAt(0, -4.0f, 2.0f);
    const wxImage page = DrawToMemory(Page()->GetClientSize());
    // Something is drawn where the page maps the performer.
    const wxPoint at = At(-4.0f, 2.0f);
    int inked = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (page.GetRed(at.x + dx, at.y + dy) < 200)
                ++inked;
    EXPECT_GT(inked, 10);
    Click(at);
    EXPECT_TRUE(PerformerListSingleton::Instance()->GetSelection(true)->HasMember(target->GetName()));
    GetCurrentDisplaySettings().SetShowGrid(true);
    Gui::GetInstance()->SetFieldSize(360.0f, 160.0f);
}

TEST_F(DrillPanelPage, MemoryPagesLeaveOutTheScreenDecorations)
{
    // No performer in this subset: the screen shows a note, a printed page does not.
    for (int i = 0; i < kPerformers; ++i)
        PerformerListSingleton::Instance()->GetPerformerByName(performerIds[static_cast<size_t>(i)])->SetShown(false);
    Page()->SetPageViewLocked(true);
    Page()->ShowNotesTextCtrl(false);
    const wxImage page = DrawToMemory(wxSize(1500, 1000));
    ASSERT_TRUE(page.IsOk());
    int red = 0;
    int desk = 0;
    for (int y = 0; y < page.GetHeight(); y += 2)
        for (int x = 0; x < page.GetWidth(); x += 2)
        {
            const bool white = page.GetRed(x, y) == 255 && page.GetGreen(x, y) == 255 && page.GetBlue(x, y) == 255;
            if (page.GetRed(x, y) > 200 && page.GetGreen(x, y) < 80 && page.GetBlue(x, y) < 80)
                ++red;
            if (x > 1300 && !white)
                ++desk;
        }
    EXPECT_EQ(red, 0);
    EXPECT_EQ(desk, 0);
    EXPECT_FALSE(Page()->GetNotesTextCtrl()->IsShown());
    for (int i = 0; i < kPerformers; ++i)
        PerformerListSingleton::Instance()->GetPerformerByName(performerIds[static_cast<size_t>(i)])->SetShown(true);
}

// The selection is the screen's: a page drawn for a printer or into a PDF file shows the selected
// performer without its red ring, which the screen's page shows.
TEST_F(DrillPanelPage, PrintedAndExportedPagesShowNoSelectionRing)
{
    ClearPlayfield();
    auto target = PerformerAt(0, -4.0f, 2.0f);
    ASSERT_TRUE(PerformerListSingleton::Instance()->AddToSelection(target->GetName(), true));
    const wxSize size(1291, 1000);
    const auto redAround = [](const wxImage& page, const wxPoint& at)
    {
        int red = 0;
        for (int y = std::max(at.y - 40, 0); y < std::min(at.y + 40, page.GetHeight()); ++y)
            for (int x = std::max(at.x - 40, 0); x < std::min(at.x + 40, page.GetWidth()); ++x)
                red += page.GetRed(x, y) > 180 && page.GetGreen(x, y) < 90 && page.GetBlue(x, y) < 90 ? 1 : 0;
        return red;
    };

    wxBitmap screen(Page()->GetClientSize());
    {
        wxMemoryDC dc(screen);
        Page()->DrawDrillPage(dc, nullptr);
    }
    const wxPoint at = At(-4.0f, 2.0f);
    ASSERT_GT(redAround(screen.ConvertToImage(), at), 10) << "the screen's page shows no ring to look for";

    EXPECT_EQ(redAround(DrawToMemory(size), At(-4.0f, 2.0f)), 0) << "the printed page shows the selection";

    zeq::test::TempFolder folder;
    const wxString path = folder.Path() + "/page.pdf";
    ASSERT_TRUE(DrawToPdf(path, size));
    const wxImage exported = zeq::test::PdfPageImage(path, 1);
    ASSERT_TRUE(exported.IsOk());
    EXPECT_EQ(redAround(exported, At(-4.0f, 2.0f)), 0) << "the exported page shows the selection";
    EXPECT_TRUE(PerformerListSingleton::Instance()->GetSelection(true)->HasMember(target->GetName()));
}

TEST_F(DrillPanelPage, APdfPageHoldsTheHeaderWhereTheMemoryPagePutsIt)
{
    if (Frame()->GetProductionInfo() == nullptr)
        DrillSetListSingleton::Instance()->SetProductionInfo(std::make_unique<ProductionInfo>());
    ProductionInfo* production = Frame()->GetProductionInfo();
    production->SetName("Autumn Winds");
    if (production->GetNumberOfSegments() == 0)
        production->SetNumberOfSegments(1);
    production->GetSegment(-1)->SetTitle("Opener");
    production->GetSegment(-1)->SetWriter("Pat Quill");
    CurrentSet()->GetSubset(-1)->SetMusicalMeasures("12-16");
    const wxSize size(1291, 1000);
    DrawToMemory(size);
    const auto memory = Page()->GetHeaderTexts();

    zeq::test::TempFolder folder;
    const wxString path = folder.Path() + "/page.pdf";
    ASSERT_TRUE(DrawToPdf(path, size));
    const std::string text = zeq::test::PdfText(path);
    for (const char* expected : {"Autumn Winds", "Opener", "Pat Quill", "Printed on:", "mm. 12-16"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    // Each header text's first word starts where the memory page put that text.
    const std::string boxes = zeq::test::RunPoppler("pdftotext", "-bbox", path, "-");
    for (const auto& [shown, rect] : memory)
    {
        const std::string first = std::string(shown.BeforeFirst(' ').utf8_str());
        zeq::test::PdfWord word;
        ASSERT_TRUE(zeq::test::FindPdfWord(boxes, first, word)) << first;
        EXPECT_NEAR(word.xMin, rect.x / PdfDocument::kPixelsPerPoint, 1.0) << first;
        EXPECT_NEAR(word.yMin, rect.y / PdfDocument::kPixelsPerPoint, 1.0) << first;
    }
}
} // namespace drillpanel_guitest
