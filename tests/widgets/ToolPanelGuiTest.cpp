// The tool panel base: scrolling by ScrollBy, wheel, drag and slider; sections collapsing,
// hiding and showing; drop shadows; layout resets; drags over labels.
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "foundation/Header.h"
#include "widgets/ControlsTestSupport.h"
#include "widgets/ToolPanel.h"
#include "widgets/myStaticText.h"
#include "widgets/wxSkinButton.h"
#include "widgets/wxSkinSlider.h"
#include "support/RealInput.h"

using zeq::test::Mouse;
using zeq::test::WaitUntil;
using zeq::test::Wheel;

namespace
{
// A panel of the given client height whose sections hold spacers of the given heights (a zero
// height makes no section).
class SectionPanel : public ToolPanel
{
public:
    // The index in the list is the section's number, so a zero leaves a gap: {300, 0, 100} makes
    // sections 0 and 2. Lists of up to four entries fit, as there are four functions to create
    // sections.
    SectionPanel(wxWindow* parent, int height, std::vector<int> sections, bool withScrollBar = true)
        : ToolPanel(parent, false, withScrollBar)
    {
        SetSize(kWidth, height);
        for (std::size_t i = 0; i < sections.size(); ++i)
        {
            if (sections[i] == 0)
                continue;
            if (i == 0)
                CreateSection0(wxString::Format("Section %zu", i));
            else if (i == 1)
                CreateSection1(wxString::Format("Section %zu", i));
            else if (i == 2)
                CreateSection2(wxString::Format("Section %zu", i));
            else
                CreateSection3(wxString::Format("Section %zu", i));
            // The section must have been created by now, as that is what provides the sizer. The
            // panel inside is a child of the tool panel itself, so it moves when the children are
            // scrolled.
            sectionSizer[i]->Add(new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(100, sections[i])));
        }
        // The layout runs once at the end, after the sections have their contents, so the
        // positions the tests read are the final ones.
        LayoutSections();
    }
    // The height the contents ask for, not the visible height. The difference between the two is
    // how far the panel can scroll.
    int ContentHeight() const { return mainSizer->GetMinSize().y; }
};

// Content height = headers (18 each) + section heights.
int Content(const std::vector<int>& sections)
{
    // For {300, 0, 100} this is 18 + 300 + 18 + 100 = 436. A zero adds no header, so a test for a
    // collapsed section, whose header stays, has to add one header height itself.
    int height = 0;
    for (int s : sections)
        if (s != 0)
            height += ToolPanel::kHeaderHeight + s;
    return height;
}
} // namespace

using ToolPanelTest = zeq::test::ControlsTest;

TEST_F(ToolPanelTest, ScrollByKeepsTheOffsetWithinTheContentAndMovesTheSlider)
{
    struct Case
    {
        int extra; // content height minus client height
        int delta;
        int offset;
        int slider;
    };
    // The offset stays between -extra and 0, or at 0 when the content fits. The slider shows the
    // scrolled share in percent, cut to a whole number: 30 of 300 gives 10, and 299 of 300 gives
    // 99, so 100 appears only at the very end.
    const Case cases[] = {
        {-100, 50, 0, 0},       {-100, -50, 0, 0},      {-100, -500, 0, 0},
        {300, 10, 0, 0},        {300, -30, -30, 10},    {300, -299, -299, 99},
        {300, -300, -300, 100}, {300, -301, -300, 100}, {300, -1000, -300, 100},
    };
    for (const Case& c : cases)
    {
        // One header of 18 and 382 of content make exactly the 400 of the client area, so extra is
        // the difference between the two heights.
        auto* panel = new SectionPanel(host, 400, {382 + c.extra});
        ASSERT_EQ(panel->ContentHeight() - panel->GetClientSize().y, c.extra);
        panel->ScrollBy(c.delta);
        EXPECT_EQ(panel->GetScrollOffset(), c.offset) << c.extra << " " << c.delta;
        EXPECT_EQ(panel->GetScrollSlider()->GetValue(), c.slider) << c.extra << " " << c.delta;
        // The slider is a child window too, but it must stay in place while the other children
        // move with the content.
        EXPECT_EQ(panel->GetScrollSlider()->GetPosition(), wxPoint(142, 0));
        panel->Destroy();
    }

    auto* panel = new SectionPanel(host, 400, {682});
    wxWindow* header = panel->GetSectionHeader(0);
    panel->ScrollBy(-120);
    EXPECT_EQ(header->GetPosition().y, -120) << "the children move with the content";
    panel->ScrollBy(200);
    EXPECT_EQ(panel->GetScrollOffset(), 0);
    EXPECT_EQ(header->GetPosition().y, 0);
}

TEST_F(ToolPanelTest, WheelAndSliderScroll)
{
    auto* panel = new SectionPanel(host, 400, {682});
    Wheel(panel, -120);
    EXPECT_EQ(panel->GetScrollOffset(), -30) << "a notch of 120 scrolls by a quarter";
    // Only a turn of 120 is divided by four. A turn of -100 scrolls the full 100, taking the
    // offset from -30 to -130.
    Wheel(panel, -100);
    EXPECT_EQ(panel->GetScrollOffset(), -130);
    Wheel(panel, 120);
    EXPECT_EQ(panel->GetScrollOffset(), -100) << "away from the user: toward the top";
    // 100 of the 300 that can be scrolled is 33 percent, cut to a whole number.
    EXPECT_EQ(panel->GetScrollSlider()->GetValue(), 33);

    // The position travels in the event's number, here 50 percent of the 300 that can be scrolled,
    // which gives an offset of -150.
    wxCommandEvent slide(wxEVT_SLIDER, panel->GetScrollSlider()->GetId());
    slide.SetInt(50);
    slide.SetEventObject(panel->GetScrollSlider());
    panel->GetScrollSlider()->GetEventHandler()->ProcessEvent(slide);
    EXPECT_EQ(panel->GetScrollOffset(), -150);
    EXPECT_EQ(panel->GetLastSliderPosition(), 50);

    auto* bare = new SectionPanel(host, 400, {682}, false);
    EXPECT_EQ(bare->GetScrollSlider(), nullptr);
    Wheel(bare, -120);
    EXPECT_EQ(bare->GetScrollOffset(), -30) << "no scroll bar still scrolls by wheel";
}

TEST_F(ToolPanelTest, CollapsingSectionZeroGoesToTheTopSectionOneKeepsTheOffset)
{
    auto* panel = new SectionPanel(host, 400, {300, 300, 100});
    EXPECT_EQ(panel->ContentHeight(), Content({300, 300, 100}));
    panel->ScrollBy(-200);
    ASSERT_EQ(panel->GetScrollOffset(), -200);

    // The event's id is the section's number, which tells the panel which section to fold. Sending
    // the same event again unfolds it.
    wxCommandEvent header1(wxEVT_BUTTON, 1);
    panel->GetSectionHeader(1)->GetEventHandler()->ProcessEvent(header1);
    // The full content is 754 high. Folded, section 1 keeps its header of 18 but loses its 300,
    // which leaves 454. Only 54 can then be scrolled in a pane of 400, so the offset goes from
    // -200 to -54.
    EXPECT_EQ(panel->ContentHeight(), Content({300, 0, 100}) + ToolPanel::kHeaderHeight);
    EXPECT_EQ(panel->GetScrollOffset(), -(panel->ContentHeight() - 400))
        << "as far as the shorter content allows";
    EXPECT_FALSE(panel->GetSectionSizer(1)->GetChildren()[0]->IsShown());

    panel->GetSectionHeader(1)->GetEventHandler()->ProcessEvent(header1);
    EXPECT_EQ(panel->ContentHeight(), Content({300, 300, 100}));
    EXPECT_EQ(panel->GetScrollOffset(), -(Content({300, 0, 100}) + ToolPanel::kHeaderHeight - 400))
        << "expanding keeps the view where it was";
    // Moves from -54 to -154, which puts the header at -154 + 18 + 300 = 164. It also makes sure
    // the view is away from the top before section 0 is folded.
    panel->ScrollBy(-100);
    EXPECT_EQ(panel->GetSectionHeader(1)->GetPosition().y, panel->GetScrollOffset() + 18 + 300);

    // Folding section 0 returns to the top whatever the offset was, and the header of section 1
    // then lies directly below that of section 0.
    wxCommandEvent header0(wxEVT_BUTTON, 0);
    panel->GetSectionHeader(0)->GetEventHandler()->ProcessEvent(header0);
    EXPECT_EQ(panel->GetScrollOffset(), 0);
    EXPECT_EQ(panel->GetSectionHeader(0)->GetPosition().y, 0);
    EXPECT_EQ(panel->GetSectionHeader(1)->GetPosition().y, ToolPanel::kHeaderHeight);
}

TEST_F(ToolPanelTest, HiddenSectionsDropTheirHeaderAndShadow)
{
    auto* panel = new SectionPanel(host, 400, {50, 60, 70});
    // A shadow starts at the lower edge of each visible header: 18, then 86, then 164.
    EXPECT_EQ(panel->GetShadowRows(), (std::vector<int>{18, 18 + 50 + 18, 18 + 50 + 18 + 60 + 18}));

    // With true the header goes as well as the contents, so section 2 moves up to 68 and its
    // shadow begins at 86.
    panel->HideSection1(true);
    EXPECT_FALSE(panel->GetSectionHeader(1)->IsShown());
    EXPECT_EQ(panel->GetShadowRows(), (std::vector<int>{18, 18 + 50 + 18}));
    EXPECT_EQ(panel->GetSectionHeader(2)->GetPosition().y, 18 + 50);

    panel->ShowSection1();
    EXPECT_TRUE(panel->GetSectionHeader(1)->IsShown());
    EXPECT_EQ(panel->GetShadowRows(), (std::vector<int>{18, 18 + 50 + 18, 18 + 50 + 18 + 60 + 18}));
    // Section 0 has not been folded and serves as the model for the expanded picture. The
    // comparison is for shared image data, so both headers must hold the same image.
    EXPECT_TRUE(panel->GetSectionHeader(1)
                    ->GetImage(wxSkinWindow::StateNormal)
                    .IsSameAs(panel->GetSectionHeader(0)->GetImage(wxSkinWindow::StateNormal)))
        << "the expanded look";

    // With false only the contents are hidden. The header remains, and so does its shadow, which
    // is why there are still three rows.
    panel->HideSection2(false);
    EXPECT_TRUE(panel->GetSectionHeader(2)->IsShown()) << "the header stays, collapsed";
    EXPECT_FALSE(panel->GetSectionHeader(2)
                     ->GetImage(wxSkinWindow::StateNormal)
                     .IsSameAs(panel->GetSectionHeader(0)->GetImage(wxSkinWindow::StateNormal)));
    EXPECT_EQ(panel->GetShadowRows().size(), 3u);

    // Disabling reaches the section's contents but not its header, so the header can still be
    // clicked.
    panel->EnableSection(0, false);
    EXPECT_FALSE(panel->GetSectionSizer(0)->GetChildren()[0]->GetWindow()->IsEnabled());
    EXPECT_TRUE(panel->GetSectionHeader(0)->IsEnabled());
    // There is no section 7. The call passes if the number is turned away before it is used as an
    // index.
    panel->EnableSection(7, false); // ignored

    auto* empty = new SectionPanel(host, 400, {});
    EXPECT_EQ(empty->GetShadowRows(), std::vector<int>{0}) << "one shadow at the top";
    // Makes the panel without sections paint at once. No result is checked; this covers the
    // drawing itself.
    empty->Refresh();
    empty->Update();
    EXPECT_TRUE(ToolPanel::GetFadedStrip().IsOk());
    EXPECT_EQ(ToolPanel::GetFadedStrip().GetWidth(), ToolPanel::kWidth);
    EXPECT_EQ(ToolPanel::GetFadedStrip().GetHeight(), ToolPanel::GetTallestDisplayHeight());
}

TEST_F(ToolPanelTest, TheStripRepeatsTheTopRowOfTheFadeImage)
{
    auto* panel = new SectionPanel(host, 100, {});
    ASSERT_NE(panel, nullptr);
    // The picture is loaded separately, so the expected colours do not come from the strip under
    // test.
    wxImage source("bitmaps/Interface/BGFade.gif", wxBITMAP_TYPE_GIF);
    ASSERT_TRUE(source.IsOk());
    const wxImage strip = ToolPanel::GetFadedStrip().ConvertToImage();
    // The third row lies below the source picture's own height and the last one at the strip's
    // end. They are compared with row 0 of the source, so a strip that merely copied or tiled the
    // whole picture could be told apart wherever its rows differ.
    for (int y : {0, 1, source.GetHeight() + 3, strip.GetHeight() - 1})
        for (int x : {0, 77, ToolPanel::kWidth - 1})
        {
            // Columns beyond the source picture's width have no colour to compare with.
            if (x >= source.GetWidth())
                continue;
            EXPECT_EQ(strip.GetRed(x, y), source.GetRed(x, 0)) << x << "," << y;
            EXPECT_EQ(strip.GetBlue(x, y), source.GetBlue(x, 0)) << x << "," << y;
        }
}

TEST_F(ToolPanelTest, AResizeResetsTheOffsetAndTheSlider)
{
    auto* panel = new SectionPanel(host, 400, {682});
    panel->ScrollBy(-150);
    ASSERT_EQ(panel->GetScrollSlider()->GetValue(), 50);
    panel->SetSize(ToolPanel::kWidth, 450);
    // The size event may be handled after SetSize returns, so the test waits for the offset
    // instead of reading it at once.
    ASSERT_TRUE(WaitUntil([panel] { return panel->GetScrollOffset() == 0; }));
    EXPECT_EQ(panel->GetScrollSlider()->GetValue(), 0);
    EXPECT_EQ(panel->GetSectionHeader(0)->GetPosition().y, 0);
    EXPECT_EQ(panel->GetScrollSlider()->GetSize(), wxSize(13, 450));
}

TEST_F(ToolPanelTest, DragsScrollUntilTheButtonIsReleasedEvenOutsideThePanel)
{
    auto* panel = new SectionPanel(host, 400, {682});
    // The drag is measured from this press at y 200: a move to 150 gives -50, a move back to 170
    // gives -30, and the release at 190 gives -10.
    Mouse(panel, wxEVT_LEFT_DOWN, wxPoint(50, 200), true);
    EXPECT_TRUE(panel->IsDragging());
    EXPECT_TRUE(panel->HasCapture());
    Mouse(panel, wxEVT_MOTION, wxPoint(50, 150), true);
    EXPECT_EQ(panel->GetScrollOffset(), -50) << "the content follows the mouse";
    Mouse(panel, wxEVT_MOTION, wxPoint(50, 170), true);
    EXPECT_EQ(panel->GetScrollOffset(), -30);
    // The release outside the panel, lower than the last move handled (a busy machine delivers
    // moves late or merged): the drag ends at the release.
    Mouse(panel, wxEVT_LEFT_UP, wxPoint(-300, 190));
    EXPECT_FALSE(panel->IsDragging());
    EXPECT_FALSE(panel->HasCapture());
    EXPECT_EQ(panel->GetScrollOffset(), -10) << "the drag stopped at its last move";
    // The button is reported as held here, so the panel has to rely on its own record that the
    // drag is over and not on the state of the mouse.
    Mouse(panel, wxEVT_MOTION, wxPoint(50, 100), true);
    EXPECT_EQ(panel->GetScrollOffset(), -10) << "no drag after the release";

    // The right button starts a drag as the left one does. The state is read after both the lost
    // capture and the lost focus have been handled.
    Mouse(panel, wxEVT_RIGHT_DOWN, wxPoint(50, 200), false, true);
    EXPECT_TRUE(panel->IsDragging());
    wxMouseCaptureLostEvent lost(panel->GetId());
    panel->GetEventHandler()->ProcessEvent(lost);
    wxFocusEvent focus(wxEVT_KILL_FOCUS, panel->GetId());
    panel->GetEventHandler()->ProcessEvent(focus);
    EXPECT_FALSE(panel->IsDragging()) << "a change of focus ends the drag";
    EXPECT_FALSE(panel->HasCapture());
}

TEST_F(ToolPanelTest, ARightDragOverALabelScrollsThePanel)
{
    auto* panel = new SectionPanel(host, 400, {682});
    auto* label = new myStaticText(panel, wxID_ANY, "Label", wxPoint(10, 100), wxSize(100, 14));
    Mouse(label, wxEVT_RIGHT_DOWN, wxPoint(5, 5), false, true);
    // Lets any event that the label queued for the panel arrive before the state is read.
    zeq::test::RunPending();
    EXPECT_TRUE(panel->IsDragging());
    // The label sits at (10, 100), so its point (5, -35) is y 65 in the panel. The press was at y
    // 105, which makes a move of -40.
    Mouse(label, wxEVT_MOTION, wxPoint(5, -35), false, true);
    zeq::test::RunPending();
    EXPECT_EQ(panel->GetScrollOffset(), -40);
    // The panel took the capture at the press: the release where the pointer stopped comes to it.
    ASSERT_TRUE(panel->HasCapture());
    // Given in the panel's coordinates, (15, 65) is the spot where the pointer stopped. The
    // release therefore adds no movement and the offset stays at -40.
    Mouse(panel, wxEVT_RIGHT_UP, wxPoint(15, 65));
    zeq::test::RunPending();
    EXPECT_FALSE(panel->IsDragging());
    EXPECT_EQ(panel->GetScrollOffset(), -40);

    Wheel(label, -100);
    zeq::test::RunPending();
    EXPECT_EQ(panel->GetScrollOffset(), -140) << "the wheel over a label scrolls too";
}

TEST_F(ToolPanelTest, TheBaseOperationsAndScrollEventsDoNothing)
{
    auto* panel = new SectionPanel(host, 400, {682});
    EXPECT_FALSE(panel->CanUndo());
    EXPECT_FALSE(panel->CanRedo());
    EXPECT_FALSE(panel->HasOwnUndoList());
    EXPECT_FALSE(panel->Undo());
    EXPECT_FALSE(panel->Redo());
    panel->UpdateToolDisplay();
    EXPECT_EQ(panel->GetTool(), nullptr);

    // ProcessEvent returns true when a handler took the event without skipping it, so the
    // toolkit's own scrolling does not follow.
    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_LINEDOWN);
    EXPECT_TRUE(panel->GetEventHandler()->ProcessEvent(scroll)) << "consumed";
    EXPECT_EQ(panel->GetScrollOffset(), 0);

    // A second CreateSection for an existing section changes nothing.
    wxSkinButton* header = panel->GetSectionHeader(0);
    panel->CreateSection0("Again");
    // The same pointer and the old label show that the first header was neither replaced nor
    // renamed.
    EXPECT_EQ(panel->GetSectionHeader(0), header);
    EXPECT_EQ(header->GetLabel(), "Section 0");
}

// Real wheel notches, as a user's mouse gives them, over the native controls of a panel taller than
// its pane: the toolkit would change a drop-down's choice and keep the wheel in a list with nothing
// more to show. A drop-down and such a list scroll the panel instead (the choice stays); a list
// with rows to bring in scrolls them, and the panel stays.
TEST_F(ToolPanelTest, RealWheelNotchesOverDropDownsAndListsScrollATallPanel)
{
    auto* panel = new SectionPanel(host, 400, {});
    panel->CreateSection0("Controls");
    wxBoxSizer* section = panel->GetSectionSizer(0);
    const wxString choices[] = {"one", "two", "three"};
    auto* choice = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxSize(120, -1), 3, choices);
    // The middle entry is chosen so that a turn of the wheel in either direction would show as a
    // changed selection.
    choice->SetSelection(1);
    // The count of 2 takes only the first two texts. They fit into a height of 80, so this list
    // has nothing to scroll, while the 40 rows of the next one do not fit.
    auto* shortList = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(120, 80), 2, choices);
    auto* longList = new wxListBox(panel, wxID_ANY, wxDefaultPosition, wxSize(120, 80));
    for (int i = 0; i < 40; ++i)
        longList->Append(wxString::Format("row %d", i));
    // The controls stay within the pane while the panel scrolls.
    section->Add(new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(100, 100)));
    section->Add(choice, 0, wxALL, 5);
    section->Add(shortList, 0, wxALL, 5);
    section->Add(longList, 0, wxALL, 5);
    // This tall filler makes the content higher than the pane; without it the panel could not
    // scroll.
    section->Add(new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(100, 600)));
    panel->LayoutSections();
    ASSERT_GT(panel->ContentHeight(), panel->GetClientSize().y);
    // Real input goes to what is on the screen, so the list must be visible and have worked out
    // its page size before the wheel is turned.
    ASSERT_TRUE(WaitUntil([&] { return longList->GetCountPerPage() > 0 && longList->IsShownOnScreen(); }));
    zeq::test::RealInput input;
    ASSERT_TRUE(input.Ok());

    struct Case
    {
        const char* over;
        wxWindow* control;
        int notchesDown;
        // The cases build on one another, as the panel is not reset: one notch gives -30, two more
        // give -90, and one back up gives -60. Changing their order changes the expected offsets.
        int offset; // the panel's offset afterwards
    } cases[] = {{"the drop-down", choice, 1, -30},
                 {"the list with two rows", shortList, 2, -90},
                 {"the drop-down, back up", choice, -1, -60}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.over);
        // Read before the wheel turns, because the control moves with the content by 30 for each
        // notch.
        const int y = c.control->GetPosition().y;
        input.Wheel(c.control, c.notchesDown);
        EXPECT_TRUE(WaitUntil([&] { return panel->GetScrollOffset() == c.offset; })) << panel->GetScrollOffset();
        EXPECT_EQ(c.control->GetPosition().y, y - 30 * c.notchesDown) << "the control moves with the panel";
        EXPECT_EQ(choice->GetSelection(), 1) << "the choice stays";
    }

    ASSERT_EQ(longList->GetTopItem(), 0);
    // The list starts at its first row, so it has rows to bring in below. The panel must stay at
    // the -60 left by the last case.
    input.Wheel(longList, 2);
    EXPECT_TRUE(WaitUntil([&] { return longList->GetTopItem() > 0; })) << "the list scrolls its rows";
    EXPECT_EQ(panel->GetScrollOffset(), -60) << "and the panel stays";
}
