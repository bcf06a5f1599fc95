// The family of skinned controls: label layout, labelled check boxes and radio buttons, the
// selected looks of the panel buttons, the arrows, the two-state toggle and the small buttons.
#include <memory>

#include <wx/dcmemory.h>

#include "foundation/InterfaceBitmaps.h"
#include "widgets/ControlsTestSupport.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myFocusButton.h"
#include "widgets/myLockCheck.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/myStaticText.h"
#include "widgets/myToggleButton2State.h"
#include "widgets/myTremolanButton.h"

using zeq::test::Click;
using zeq::test::EventCounter;
using zeq::test::Mouse;

namespace
{
// Every character 6 pixels wide and 10 high.
wxSize Measure(const wxString& text)
{
    // The height stays 10 even for an empty text, while the width is 6 per character, so "abcd"
    // measures 24 by 10. The x and y positions expected from LayoutLines below are worked out from
    // these two numbers, not from a real font.
    return wxSize(int(text.length()) * 6, 10);
}

// Stands apart from any window so that it can be the event sink argument of Connect. It keeps the
// id of each event it gets, which shows both that the handler ran and which control the event
// named.
struct CheckSink : wxEvtHandler
{
    void OnCheck(wxCommandEvent& event) { ids.push_back(event.GetId()); }
    std::vector<int> ids;
};

// The same size, the same transparent pixels and the same colours elsewhere.
bool SamePicture(const wxImage& a, const wxImage& b)
{
    // The sizes must be compared first, because the loops below read b at coordinates taken from
    // a.
    if (a.GetSize() != b.GetSize())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
        {
            // A pixel that is transparent in both pictures counts as equal whatever colour lies
            // beneath it, since that colour is not shown. A pixel transparent in just one of them
            // makes the pictures differ.
            const bool clearA = a.IsTransparent(x, y);
            if (clearA != b.IsTransparent(x, y))
                return false;
            if (!clearA && (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                            a.GetBlue(x, y) != b.GetBlue(x, y)))
                return false;
        }
    return true;
}

bool Shows(const wxSkinWindow* window, wxSkinWindow::State state, const wxImage& image)
{
    // IsSameAs on a wxImage compares the shared data, not the pixels. The check passes when the
    // window holds the very image in question, and an equal copy loaded a second time would fail
    // it. Use SamePicture where the image has been through a bitmap.
    return window->GetImage(state).IsSameAs(image);
}

// A key going down in the window, as the toolkit hands it over (with Ctrl held when asked).
void PressKey(wxWindow* window, int code, int modifiers = wxMOD_NONE)
{
    // The event is built by hand and processed before the call returns, so the window needs no
    // keyboard focus. Of the modifiers only Ctrl is carried over; any other bit passed in has no
    // effect.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    window->GetEventHandler()->ProcessEvent(key);
}
} // namespace

TEST(myStaticTextLayout, LinesAlignmentAndColour)
{
    // A style of 0 leaves the lines at the left edge. The empty middle line still takes up its
    // height: the lines lie at y 0, 10 and 20.
    const auto lines = myStaticText::LayoutLines("a\n\nbb", 0, 100, Measure);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].text, " ") << "an empty line is a single space";
    EXPECT_EQ(lines[2].text, "bb");
    EXPECT_EQ(lines[2].y, 20) << "two line heights below the first";
    EXPECT_EQ(lines[0].x, 0);

    struct Case
    {
        wxString text;
        long style;
        int width;
        std::vector<int> xs;
    };
    // With 6 pixels a character, "abcd" is 24 wide: centred in 100 it starts at (100 - 24) / 2 =
    // 38, right-aligned at 76. "abcdef" is 36 wide: in 25 it gives -11 on the right and -11 / 2,
    // cut toward zero to -5, in the centre. The vertical centring flag centres a line horizontally
    // as well.
    const Case cases[] = {
        {"abcd", wxALIGN_CENTRE_HORIZONTAL, 100, {38}},
        {"abcd", wxALIGN_CENTRE_VERTICAL, 100, {38}},
        {"abcd", wxALIGN_RIGHT, 100, {76}},
        {"abcdef", wxALIGN_CENTRE_HORIZONTAL, 25, {-5}}, // wider than the label: clipped both sides
        {"abcdef", wxALIGN_RIGHT, 25, {-11}},
        {"ab\nabcd\n", wxALIGN_CENTRE_HORIZONTAL, 30, {9, 3}}, // nothing after a final line feed
        {"\nab", 0, 30, {0, 0}},                               // a leading line feed: an empty line
        {"", 0, 30, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> xs;
        for (const auto& line : myStaticText::LayoutLines(c.text, c.style, c.width, Measure))
            xs.push_back(line.x);
        EXPECT_EQ(xs, c.xs) << c.text << " " << c.style;
    }

    // With false the colour passed in is ignored and a fixed light grey comes back; with true the
    // caller's colour is returned unchanged.
    EXPECT_EQ(myStaticText::TextColour(false, *wxRED), wxColour(192, 192, 192));
    EXPECT_EQ(myStaticText::TextColour(true, *wxRED), *wxRED);
}

using SkinnedControls = zeq::test::ControlsTest;

TEST_F(SkinnedControls, TheLabelledCheckBoxEnablesItsLabelWithItAndForwardsConnect)
{
    // The parent gets a font of 20 pixels before the check box is made, so the 10 pixels found on
    // the label can't have been inherited. The blue foreground is the opposite case: the label is
    // expected to take it from the parent.
    wxFont big = host->GetFont();
    big.SetPixelSize(wxSize(0, 20));
    host->SetFont(big);
    host->SetForegroundColour(*wxBLUE);
    // The labelled controls are sizers that no window holds here: the test frees them.
    const std::unique_ptr<mySkinCheckBox> owned(new mySkinCheckBox(host, 701, "Lock spacing", wxPoint(10, 10)));
    mySkinCheckBox* check = owned.get();
    EXPECT_EQ(check->GetLabelText()->GetFont().GetPixelSize().GetHeight(), 10)
        << "labels use a 10-pixel font";
    EXPECT_EQ(check->GetLabelText()->GetForegroundColour(), *wxBLUE);
    EXPECT_EQ(check->GetLabelText()->GetLabel(), "Lock spacing");
    // No size was passed, so the box keeps its picture's natural size and does not stretch it.
    EXPECT_FALSE(check->GetControl()->IsStretched());
    EXPECT_EQ(check->GetControl()->GetSize(), InterfaceBitmaps::Instance().selectorImages[0].GetSize())
        << "created without a size: the image's";
    EXPECT_EQ(check->GetItemCount(), 3u) << "box, gap and label";

    CheckSink sink;
    // The check box object is a sizer, which has no events of its own. Connect has to reach the
    // box inside it, and the recorded id 701 shows that the event came from there.
    check->Connect(wxEVT_CHECKBOX, wxCommandEventHandler(CheckSink::OnCheck), nullptr, &sink);
    Click(check->GetControl(), wxPoint(4, 4));
    EXPECT_TRUE(check->GetValue());
    EXPECT_EQ(sink.ids, std::vector<int>{701});
    // Disconnect finds a handler by the same event type, function, data and sink that were given
    // to Connect, and returns true when it removed one. The next click still unticks the box, but
    // the sink's count stays at 1.
    EXPECT_TRUE(check->Disconnect(wxEVT_CHECKBOX, wxCommandEventHandler(CheckSink::OnCheck), nullptr, &sink));
    Click(check->GetControl(), wxPoint(4, 4));
    EXPECT_FALSE(check->GetValue());
    EXPECT_EQ(sink.ids.size(), 1u);

    check->Enable(false);
    EXPECT_FALSE(check->GetLabelText()->IsEnabled()) << "the label greys with the box";
    EXPECT_FALSE(check->GetControl()->IsEnabled());
    EXPECT_EQ(check->GetControl()->GetDrawnState(), wxSkinWindow::StateDisabled);
    // The labelled box has a picture of its own for the disabled state, selectorImages[2]. The
    // lock further down uses selectorImages[0] for that state instead.
    EXPECT_TRUE(Shows(check->GetControl(), wxSkinWindow::StateDisabled,
                      InterfaceBitmaps::Instance().selectorImages[2]));
    check->Enable(true);
    EXPECT_TRUE(check->GetLabelText()->IsEnabled());

    check->SetLabel("Other");
    EXPECT_EQ(check->GetLabelText()->GetLabel(), "Other");
    check->SetValue(false);
    EXPECT_FALSE(check->GetValue());

    // Unlike the labelled check box, the lock is itself a window and a child of the host, so the
    // host deletes it and the test must not.
    auto* lock = new myLockCheck(host, 702);
    EXPECT_TRUE(lock->IsStretched());
    EXPECT_TRUE(Shows(lock, wxSkinWindow::StateDisabled, InterfaceBitmaps::Instance().selectorImages[0]))
        << "a disabled lock looks unchecked";
}

TEST_F(SkinnedControls, LabelledRadioButtonsFormGroupsAcrossTheirLabels)
{
    // Only the first button carries wxRB_GROUP. The later ones have no group flag and so join the
    // group it opens, although each sits in a sizer of its own with a label between the buttons.
    std::unique_ptr<mySkinRadioButton> radios[3];
    for (int i = 0; i < 3; ++i)
        radios[i].reset(new mySkinRadioButton(host, 710 + i, wxString::Format("Option %d", i),
                                              wxPoint(10, 10 + 20 * i), wxDefaultSize, i == 0 ? wxRB_GROUP : 0));
    radios[0]->SetValue(true);
    // The counter starts after the first SetValue, so it covers the click and the later SetValue.
    // The click gives one event, from the button that became selected and none from the one that
    // lost the selection; SetValue(true) on the third button clears the second without adding an
    // event.
    EventCounter events(host, wxEVT_RADIOBUTTON);
    Click(radios[1]->GetControl(), wxPoint(4, 4));
    EXPECT_EQ(events.Ids(), std::vector<int>{711});
    EXPECT_FALSE(radios[0]->GetValue());
    EXPECT_TRUE(radios[1]->GetValue());
    radios[2]->SetValue(true);
    EXPECT_FALSE(radios[1]->GetValue());
    EXPECT_EQ(events.Count(), 1);
}

TEST_F(SkinnedControls, SelectedLooksComeAndGoAndTheDisabledImageStays)
{
    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    auto* button = new myPropertiesButton(host, 720, "Reverse All", wxPoint(10, 10));
    EXPECT_EQ(button->GetSize(), wxSize(132, 18));
    EXPECT_EQ(button->GetMinSize(), wxSize(132, 18));
    // Disabling comes first, so that the checks below show a change of look neither enabling the
    // button nor replacing its disabled picture.
    button->Enable(false);

    myPropertiesButton::SetSelected(button, true);
    // Three pictures are swapped for the selected set: normal, pressed and hover, at indices 0, 1
    // and 2. The disabled state keeps index 3 of the ordinary set.
    EXPECT_TRUE(Shows(button, wxSkinWindow::StateNormal, bitmaps.buttonSelectedImages[0]));
    EXPECT_TRUE(Shows(button, wxSkinWindow::StatePressed, bitmaps.buttonSelectedImages[1]));
    EXPECT_TRUE(Shows(button, wxSkinWindow::StateHover, bitmaps.buttonSelectedImages[2]));
    EXPECT_TRUE(Shows(button, wxSkinWindow::StateDisabled, bitmaps.buttonImages[3]));
    EXPECT_EQ(button->GetDrawnState(), wxSkinWindow::StateDisabled);
    myPropertiesButton::SetSelected(button, false);
    // The loop uses the state's number as the picture's index. It relies on the State values 0 to
    // 3 being in the same order as the entries of buttonImages.
    for (int state = 0; state < 4; ++state)
        EXPECT_TRUE(Shows(button, wxSkinWindow::State(state), bitmaps.buttonImages[state])) << state;
    // No expectation follows this call: it passes if a window of another class gets through
    // without a failed cast or a crash.
    myPropertiesButton::SetSelected(host, true); // not a skin button: ignored

    auto* half = new myPropertiesButtonHalf(host, 721, "Flip", wxPoint(10, 40));
    EXPECT_EQ(half->GetSize(), wxSize(66, 18));
    half->SetSelected(true);
    EXPECT_TRUE(Shows(half, wxSkinWindow::StateNormal, bitmaps.button68SelectedImages[0]));
    EXPECT_TRUE(Shows(half, wxSkinWindow::StateDisabled, bitmaps.button68Images[3]));
    half->SetSelected(false);
    EXPECT_TRUE(Shows(half, wxSkinWindow::StateNormal, bitmaps.button68Images[0]));

    EventCounter clicks(host, wxEVT_BUTTON);
    Click(half, wxPoint(33, 9));
    EXPECT_EQ(clicks.Ids(), std::vector<int>{721});
}

namespace
{
// A panel button drawn into a picture of its size.
class DrawnButton : public myPropertiesButtonHalf
{
public:
    using myPropertiesButtonHalf::myPropertiesButtonHalf;
    // Calls Draw directly on a memory bitmap, so the picture depends on neither a paint event nor
    // the window being visible on the screen.
    wxImage Picture()
    {
        wxBitmap bitmap(GetSize());
        {
            // The inner block ends the DC's life before the conversion. A bitmap should not be
            // read while it is still selected into a wxMemoryDC.
            wxMemoryDC dc(bitmap);
            // A new bitmap's contents are undefined. Filling it with white first gives a fixed
            // colour to any pixel that Draw leaves alone, so two pictures can be compared.
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            Draw(dc);
        }
        return bitmap.ConvertToImage();
    }
};

// How far the label stands out from the face: the largest difference in brightness from the face
// (read at the left end, clear of the label) across the label's band.
int LabelContrast(const wxImage& picture)
{
    // The three weights add up to 1000, so the result stays within 0 to 255: white gives 255 and
    // black 0. Dividing once, after the sum, loses less than dividing each part.
    const auto brightness = [&](int x, int y) {
        return (picture.GetRed(x, y) * 299 + picture.GetGreen(x, y) * 587 + picture.GetBlue(x, y) * 114) /
               1000;
    };
    const int face = brightness(4, picture.GetHeight() / 2);
    int most = 0;
    // The band is the middle half in both directions. For a button of 66 by 18 it covers x from 16
    // to 48 and y from 4 to 12, which leaves out the borders, whose edges would otherwise count as
    // contrast.
    for (int y = picture.GetHeight() / 4; y < picture.GetHeight() * 3 / 4; ++y)
        for (int x = picture.GetWidth() / 4; x < picture.GetWidth() * 3 / 4; ++x)
            most = std::max(most, std::abs(brightness(x, y) - face));
    return most;
}
} // namespace

// A disabled button reads as one: its label is greyed, and stands out from its face far less than
// an enabled button's does.
TEST_F(SkinnedControls, ADisabledButtonsLabelIsGreyed)
{
    host->SetForegroundColour(*wxBLACK);
    auto* button = new DrawnButton(host, 722, "Save", wxPoint(10, 10));
    const int enabled = LabelContrast(button->Picture());
    button->Enable(false);
    const int disabled = LabelContrast(button->Picture());
    // The lower limit gives the next comparison a meaning: without it, a faint enabled label could
    // pass merely by being twice as strong as a fainter disabled one. With an enabled contrast of
    // 100, the disabled one may be at most 49.
    EXPECT_GT(enabled, 80) << "the enabled label is hard to read";
    EXPECT_LT(disabled * 2, enabled) << "the disabled label stands out as much as an enabled one";
}

TEST_F(SkinnedControls, ArrowButtonsTakeTheirDirectionsImages)
{
    const InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    for (int arrow = 0; arrow <= 4; ++arrow)
    {
        // The size asked for is 10 by 10, yet the minimum size checked below is 20 by 18 for each
        // of the five arrow values, so it does not follow the constructor's size.
        auto* button = new myButtonArrow(host, 730 + arrow, "", wxPoint(10, 10), wxSize(10, 10), 0, arrow);
        for (int state = 0; state < 4; ++state)
            EXPECT_TRUE(Shows(button, wxSkinWindow::State(state), bitmaps.arrowImages[arrow][state]))
                << arrow;
        EXPECT_EQ(button->GetMinSize(), wxSize(20, 18));
        // Each button is removed before the next is made, as they share one position in the host.
        button->Destroy();
    }
}

TEST_F(SkinnedControls, TheTwoStateToggleFlipsValueAndImagesPerClick)
{
    // The one-pixel bitmap only satisfies the constructor. The pictures that count are set by the
    // next call.
    auto* toggle = new myToggleButton2State(host, 740, wxBitmap(1, 1), wxPoint(10, 10), wxSize(40, 40));
    myToggleButton2State::SetBitmapNames(toggle, "bitmaps/Playback/PlayOff", "bitmaps/Playback/PlayOn");
    // Stops the test here if a picture did not load, since converting or comparing an invalid
    // image later would fail less clearly.
    for (int i = 0; i < myToggleButton2State::ImageCount; ++i)
        ASSERT_TRUE(toggle->GetImage(myToggleButton2State::Image(i)).IsOk()) << i;
    // The button's bitmap is converted back into a new image that shares no data with the stored
    // one, so the pixels have to be compared; Shows would not do here.
    const auto shows = [toggle](myToggleButton2State::Image first)
    { return SamePicture(toggle->GetBitmapLabel().ConvertToImage(), toggle->GetImage(first)); };
    EXPECT_FALSE(toggle->GetValue());
    EXPECT_TRUE(shows(myToggleButton2State::FalseNormal)) << "the second set after SetBitmapNames";

    EventCounter toggles(host, wxEVT_TOGGLEBUTTON);
    // The toggle starts at false, so three clicks give true, false and true. The event is made by
    // hand and the native button is not pressed, so the change of value must come from the
    // control's own handler.
    for (bool expected : {true, false, true})
    {
        wxCommandEvent click(wxEVT_TOGGLEBUTTON, 740);
        click.SetEventObject(toggle);
        toggle->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(toggle->GetValue(), expected);
        EXPECT_TRUE(shows(expected ? myToggleButton2State::TrueNormal : myToggleButton2State::FalseNormal));
    }
    EXPECT_EQ(toggles.Count(), 3) << "the event goes on to the parent";
    // The false picture no longer matches while the value is true. This also proves that the two
    // pictures differ, without which the checks in the loop would say little.
    EXPECT_FALSE(shows(myToggleButton2State::FalseNormal));
}

TEST_F(SkinnedControls, SmallButtonsAndTheHorizontalSlider)
{
    auto* focus = new myFocusButton(host, 750, "", wxPoint(10, 10), wxSize(12, 12));
    int keys = 0;
    host->Bind(wxEVT_KEY_DOWN, [&keys](wxKeyEvent&) { ++keys; });
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_LEFT;
    // A key event is not a command event and does not travel up to the parent by itself. The count
    // of 1 on the host therefore means that the button passed it on.
    focus->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(keys, 1) << "keys go to the parent at once";

    auto* large = new myTremolanButton(host, 751, "", wxPoint(40, 10), wxSize(32, 32));
    EXPECT_FALSE(large->IsStretched());
    Mouse(large, wxEVT_ENTER_WINDOW, wxPoint(5, 5));
    EXPECT_TRUE(large->IsHover());
    Mouse(large, wxEVT_LEAVE_WINDOW, wxPoint(50, 50));
    EXPECT_FALSE(large->IsHover());
    // Refresh marks the window for painting and Update asks for that painting at once. Nothing is
    // checked afterwards; the step passes if drawing does not fail.
    large->Refresh();
    large->Update();

    // The two numbers after the id are the starting value and the maximum; the minimum is 0
    // without being given.
    auto* slider = new mySkinSliderHorz(host, 752, 30, 40, wxPoint(10, 60), wxSize(120, 12));
    EXPECT_EQ(slider->GetValue(), 30);
    EXPECT_EQ(slider->GetMin(), 0);
    EXPECT_EQ(slider->GetMax(), 40);
    EXPECT_FALSE(slider->IsVertical());
}

// A push button that has the keyboard presses on Space, Return and the keypad's Enter, as a
// desktop button does (not while disabled, nor with a modifier held); a button that hands its keys
// to its parent (the timeline's flow selector) keeps doing so, the space bar too.
TEST_F(SkinnedControls, AButtonWithTheKeyboardPressesOnSpaceAndReturn)
{
    auto* button = new myPropertiesButtonHalf(host, 760, "Go", wxPoint(10, 10));
    int clicks = 0;
    button->Bind(wxEVT_BUTTON, [&clicks](wxCommandEvent&) { ++clicks; });
    // The casts give the list one element type, which the loop needs to deduce it. Three of the
    // five keys press the button: A and Escape do not, and neither does Ctrl with Space below, so
    // the count ends at 3.
    for (int code : {int(WXK_SPACE), int(WXK_RETURN), int(WXK_NUMPAD_ENTER), int('A'), int(WXK_ESCAPE)})
        PressKey(button, code);
    PressKey(button, WXK_SPACE, wxMOD_CONTROL);
    EXPECT_EQ(clicks, 3);
    button->Enable(false);
    // PressKey hands the event straight to the handler, past the toolkit's own block on input to
    // disabled windows, so the button has to check its state itself.
    PressKey(button, WXK_SPACE);
    EXPECT_EQ(clicks, 3) << "a disabled button pressed";

    auto* selector = new myFocusButton(host, 761, "", wxPoint(10, 40), wxSize(12, 12));
    int selected = 0;
    selector->Bind(wxEVT_BUTTON, [&selected](wxCommandEvent&) { ++selected; });
    int keys = 0;
    // Both outcomes are counted, as passing the key on is not enough: the selector must also not
    // press itself.
    host->Bind(wxEVT_KEY_DOWN, [&keys](wxKeyEvent&) { ++keys; });
    PressKey(selector, WXK_SPACE);
    EXPECT_EQ(keys, 1) << "the space bar did not reach the parent";
    EXPECT_EQ(selected, 0);
}

// A check box or radio button that has the keyboard acts on the space bar as on a click (not on
// Return, which belongs to the dialog's default button, nor with a modifier or while disabled).
TEST_F(SkinnedControls, ACheckBoxOrRadioButtonWithTheKeyboardTogglesOnSpace)
{
    // The labelled controls are sizers that no window holds here: the test frees them.
    const std::unique_ptr<mySkinCheckBox> check(new mySkinCheckBox(host, 765, "Auto", wxPoint(10, 10)));
    const std::unique_ptr<mySkinRadioButton> first(
        new mySkinRadioButton(host, 766, "One", wxPoint(10, 30), wxDefaultSize, wxRB_GROUP));
    // Without wxRB_GROUP the second button belongs to the group opened by the first, so selecting
    // it later has to clear the first.
    const std::unique_ptr<mySkinRadioButton> second(new mySkinRadioButton(host, 767, "Two", wxPoint(10, 50)));
    first->SetValue(true);
    EventCounter checks(host, wxEVT_CHECKBOX);
    EventCounter radios(host, wxEVT_RADIOBUTTON);
    // The keys that must do nothing come first, while the box is unticked and the second radio
    // button unselected. Any reaction would show both in the values and in the counts.
    for (wxWindow* window :
         {static_cast<wxWindow*>(check->GetControl()), static_cast<wxWindow*>(second->GetControl())})
    {
        PressKey(window, WXK_RETURN);
        PressKey(window, WXK_SPACE, wxMOD_CONTROL);
    }
    EXPECT_FALSE(check->GetValue());
    EXPECT_FALSE(second->GetValue());
    EXPECT_EQ(checks.Count() + radios.Count(), 0);

    PressKey(check->GetControl(), WXK_SPACE);
    EXPECT_TRUE(check->GetValue());
    PressKey(check->GetControl(), WXK_SPACE);
    EXPECT_FALSE(check->GetValue());
    // One event for each press, both for ticking and for unticking. The radio button sends a
    // single event, and the first button, which loses the selection, sends none.
    EXPECT_EQ(checks.Ids(), (std::vector<int>{765, 765}));
    PressKey(second->GetControl(), WXK_SPACE);
    EXPECT_TRUE(second->GetValue());
    EXPECT_FALSE(first->GetValue());
    EXPECT_EQ(radios.Ids(), std::vector<int>{767});

    check->Enable(false);
    PressKey(check->GetControl(), WXK_SPACE);
    EXPECT_FALSE(check->GetValue()) << "a disabled check box toggled";
}
