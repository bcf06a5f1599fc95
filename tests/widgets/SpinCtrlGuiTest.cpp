// The skinned spin controls: arrows, wheel, typed text taken on Enter or after the delay (the
// delay timer fired directly), bounds, wrapping and events; the select-all text field.
#include <wx/spinctrl.h>

#include "widgets/ZeqTextCtrl.h"
#include "support/TestSupport.h"
#include "widgets/ControlsTestSupport.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/wxSkinButton.h"

using zeq::test::Click;
using zeq::test::EventCounter;
using zeq::test::WaitUntil;
using zeq::test::Wheel;

namespace
{
// Relative to the arrow that is clicked; the same point serves the up and down arrows of both
// kinds of control.
const wxPoint kButtonMiddle(10, 4);

// Replaces the text as typing does (a text-changed event restarts the delay).
template <typename Spin> void Type(Spin* spin, const wxString& text)
{
    // SetValue on a text control sends a text-changed event, which ChangeValue would not do.
    // Without that event the control would not notice the text as typed.
    spin->GetTextCtrl()->SetValue(text);
}

// Imitates the event that a text field sends for Enter, with its id, its sender and its current
// text, and has it handled before returning. Both kinds of control can be passed.
template <typename Spin> void PressEnter(Spin* spin)
{
    wxCommandEvent enter(wxEVT_TEXT_ENTER, spin->GetTextCtrl()->GetId());
    enter.SetEventObject(spin->GetTextCtrl());
    enter.SetString(spin->GetTextCtrl()->GetValue());
    spin->GetTextCtrl()->GetEventHandler()->ProcessEvent(enter);
}

// The delay ends: the control's timer event, delivered at once.
void EndDelay(wxWindow* spin)
{
    // This timer is never started. It only lends its owner and id to the event, and the id must be
    // the one the control listens for. The float control is driven through the same id.
    wxTimer timer(spin, mySpinCtrl::kTimerId);
    wxTimerEvent event(timer);
    spin->GetEventHandler()->ProcessEvent(event);
}
} // namespace

using SpinCtrl = zeq::test::ControlsTest;

TEST_F(SpinCtrl, ArrowsStopAtTheBoundsOrWrap)
{
    struct Case
    {
        long style;
        int start;
        bool up;
        int value;
        int events;
    };
    // The bounds are 1 and 10. Stopping at a bound is silent even when the number changes: from 50
    // an up click gives 10 with no event, and from -7 a down click gives 1 with none. With
    // wxSP_WRAP, 50 goes on to 1 and sends an event.
    const Case cases[] = {
        {0, 10, true, 10, 0},         {wxSP_WRAP, 10, true, 1, 1}, {0, 1, false, 1, 0},
        {wxSP_WRAP, 1, false, 10, 1}, {0, 5, true, 6, 1},          {0, 5, false, 4, 1},
        {0, 50, true, 10, 0},         {wxSP_WRAP, 50, true, 1, 1}, {0, -7, false, 1, 0},
    };
    for (const Case& c : cases)
    {
        auto* spin = new mySpinCtrl(host, 600, "", wxDefaultPosition, wxSize(80, 19), c.style, 1, 10, 5);
        // Set before the counter exists, and not limited to the bounds, which is how the cases
        // starting at 50 and -7 become possible.
        spin->SetValue(c.start);
        EventCounter spins(host, wxEVT_SPINCTRL);
        Click(c.up ? spin->GetUpButton() : spin->GetDownButton(), kButtonMiddle);
        EXPECT_EQ(spin->GetValue(), c.value) << c.style << " " << c.start << " " << c.up;
        EXPECT_EQ(spins.Count(), c.events) << c.style << " " << c.start << " " << c.up;
        EXPECT_EQ(spin->GetTextCtrl()->GetValue(), wxString::Format("%d", c.value));
        for (int id : spins.Ids())
            EXPECT_EQ(id, 600);
        // Each case gets a fresh control with the same id, so the old one is removed before the
        // next is made.
        spin->Destroy();
    }
}

TEST_F(SpinCtrl, AnyWheelNotchMovesOneStep)
{
    auto* spin = new mySpinCtrl(host, 601, "", wxDefaultPosition, wxSize(80, 19), 0, 1, 10, 5);
    EventCounter spins(host, wxEVT_SPINCTRL);
    // Only the direction of the turn counts: 480, four notches' worth, moves one step from 5 to 6,
    // and then -1 and -120 move one step each, down to 4.
    Wheel(spin, 480);
    EXPECT_EQ(spin->GetValue(), 6);
    Wheel(spin, -1);
    Wheel(spin, -120);
    EXPECT_EQ(spin->GetValue(), 4);
    EXPECT_EQ(spins.Count(), 3);
    spin->SetValue(10);
    Wheel(spin, 120);
    EXPECT_EQ(spin->GetValue(), 10);
    EXPECT_EQ(spins.Count(), 3) << "stopped at the maximum without an event";

    auto* wrapping = new mySpinCtrl(host, 602, "", wxDefaultPosition, wxSize(80, 19), wxSP_WRAP, 1, 10, 1);
    // From the minimum of 1, a downward turn wraps to 10 and is reported, unlike the stop at the
    // maximum above.
    Wheel(wrapping, -360);
    EXPECT_EQ(wrapping->GetValue(), 10);
    EXPECT_EQ(spins.Count(), 4);
}

TEST_F(SpinCtrl, TypedNumbersAreTakenOnEnterOrAfterTheDelayWithinTheBounds)
{
    auto* spin = new mySpinCtrl(host, 603, "ignored", wxDefaultPosition, wxSize(80, 19), 0, 1, 10, 4);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "4") << "the text comes from the initial value";
    EventCounter spins(host, wxEVT_SPINCTRL);

    // 25 lies above the maximum, so Enter takes it as 10, rewrites the text to match and sends one
    // event. The delay further down does the same.
    Type(spin, "25");
    EXPECT_TRUE(spin->IsDelayRunning());
    PressEnter(spin);
    EXPECT_EQ(spin->GetValue(), 10);
    EXPECT_EQ(spins.Count(), 1);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "10");

    spin->SetValue(4);
    Type(spin, "25");
    EndDelay(spin);
    EXPECT_EQ(spin->GetValue(), 10);
    EXPECT_EQ(spins.Count(), 2);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "10");

    Type(spin, "-3");
    EndDelay(spin);
    EXPECT_EQ(spin->GetValue(), 1);
    EXPECT_EQ(spins.Count(), 3);

    // Text that is no number is refused on both paths: the value stays 1, no event is sent and the
    // text is not put back.
    Type(spin, "abc");
    EndDelay(spin);
    PressEnter(spin);
    EXPECT_EQ(spin->GetValue(), 1);
    EXPECT_EQ(spins.Count(), 3);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "abc") << "left as typed";

    Type(spin, "1");
    PressEnter(spin);
    EndDelay(spin);
    EXPECT_EQ(spins.Count(), 3) << "the text equals the value";

    // SetValue does not apply the bounds of 1 and 10, and the text it writes does not count as
    // typed. Otherwise the end of the delay would read 50 back and cut it to 10.
    spin->SetValue(50);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "50");
    EXPECT_EQ(spin->GetValue(), 50);
    EndDelay(spin);
    EXPECT_EQ(spins.Count(), 3) << "SetValue is silent, also after the delay";

    spin->SetMax(40);
    EXPECT_EQ(spin->GetValue(), 50) << "new bounds do not clamp";
    spin->Enable(false);
    EXPECT_FALSE(spin->GetTextCtrl()->IsEnabled());
    spin->Enable(true);
    EXPECT_TRUE(spin->GetTextCtrl()->IsEnabled());
}

TEST_F(SpinCtrl, TheFloatControlShowsTwoDecimalsAndTakesDecimalsOnlyOnEnter)
{
    auto* spin = new mySpinCtrlFloat(host, 604, "", wxDefaultPosition, wxSize(80, 19), 0, 0.0f, 10.0f, 2.5f);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "2.50");
    EventCounter spins(host, wxEVT_SPINCTRL);

    // The step is 1.0, so one click turns 2.5 into 3.5.
    Click(spin->GetUpButton(), kButtonMiddle);
    EXPECT_FLOAT_EQ(spin->GetValue(), 3.5f);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "3.50");
    EXPECT_EQ(spins.Count(), 1);
    EndDelay(spin);
    EXPECT_EQ(spins.Count(), 1) << "its own text is not read back";

    // A whole number is taken at the end of the delay and then rewritten with two decimals.
    Type(spin, "7");
    EndDelay(spin);
    EXPECT_FLOAT_EQ(spin->GetValue(), 7.0f);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "7.00");
    EXPECT_EQ(spins.Count(), 2);

    // A text with a decimal point is left alone when the delay ends, so the value stays 7.0 until
    // Enter takes 2.5.
    Type(spin, "2.5");
    EndDelay(spin);
    EXPECT_FLOAT_EQ(spin->GetValue(), 7.0f);
    EXPECT_EQ(spins.Count(), 2);
    PressEnter(spin);
    EXPECT_FLOAT_EQ(spin->GetValue(), 2.5f);
    EXPECT_EQ(spins.Count(), 3);

    // Besides plain letters, the list holds texts that a number parser may accept: nan, inf, and
    // 1e999, which is too large for a double. None may become the value. The count of 4 further
    // down, one more than before the loop, shows that none sent an event either.
    for (const char* text : {"abc", "nan", "inf", "1e999"})
    {
        Type(spin, text);
        PressEnter(spin);
        EXPECT_FLOAT_EQ(spin->GetValue(), 2.5f) << text;
    }
    Type(spin, "12.75");
    PressEnter(spin);
    EXPECT_FLOAT_EQ(spin->GetValue(), 10.0f);
    EXPECT_EQ(spins.Count(), 4);

    // The text is rounded to 1.23 while the value keeps 1.234. Reading the control's own text back
    // when the delay ends would lose the third decimal.
    spin->SetValue(1.234f);
    EXPECT_EQ(spin->GetTextCtrl()->GetValue(), "1.23");
    EndDelay(spin);
    EXPECT_FLOAT_EQ(spin->GetValue(), 1.234f);
    EXPECT_EQ(spins.Count(), 4);

    Click(spin->GetDownButton(), kButtonMiddle);
    EXPECT_FLOAT_EQ(spin->GetValue(), 0.234f);
    Click(spin->GetDownButton(), kButtonMiddle);
    EXPECT_FLOAT_EQ(spin->GetValue(), 0.0f) << "stopped at the minimum";
    Wheel(spin, 5);
    EXPECT_FLOAT_EQ(spin->GetValue(), 1.0f);
    // Four events came before. The first down click adds one and the wheel another. The second
    // click, which stops at 0.0 instead of reaching -0.766, adds none, although the value changed
    // from 0.234.
    EXPECT_EQ(spins.Count(), 6);
}

TEST_F(SpinCtrl, TheEventsTravelToTheParent)
{
    // The whole-number control's event passes through its own handler first; the float
    // control's goes straight to the parent.
    auto* whole = new mySpinCtrl(host, 605, "", wxDefaultPosition, wxSize(80, 19), 0, 0, 10, 0);
    auto* decimal = new mySpinCtrlFloat(host, 606, "", wxDefaultPosition, wxSize(80, 19), 0, 0, 10, 0);
    EventCounter own(whole, wxEVT_SPINCTRL);
    EventCounter ownFloat(decimal, wxEVT_SPINCTRL);
    EventCounter parent(host, wxEVT_SPINCTRL);
    EventCounter headers(host, wxEVT_BUTTON);
    Click(whole->GetUpButton(), kButtonMiddle);
    Click(decimal->GetUpButton(), kButtonMiddle);
    EXPECT_EQ(own.Count(), 1);
    EXPECT_EQ(ownFloat.Count(), 0);
    EXPECT_EQ(parent.Ids(), (std::vector<int>{605, 606}));
    // An arrow is a button, and its button event would normally travel on to the host. The panel's
    // section headers use that same event type, so a stray one could be mistaken for a header
    // click.
    EXPECT_EQ(headers.Count(), 0) << "arrow clicks end at the arrows";
}

TEST_F(SpinCtrl, AFirstClickInTheTextSelectsAllASecondPlacesTheCaret)
{
    auto* spin = new mySpinCtrl(host, 607, "", wxPoint(10, 10), wxSize(80, 19), 0, 0, 99999, 12345);
    ZeqTextCtrl* text = spin->GetTextCtrl();
    // An empty selection at position 2 makes the result clear: the range from 0 to 5 found later
    // covers the five digits and can only come from the click.
    text->SetSelection(2, 2);
    ASSERT_FALSE(text->HasFocus());

    wxMouseEvent first = zeq::test::MouseEvent(wxEVT_LEFT_DOWN, text, wxPoint(3, 3), true);
    text->GetEventHandler()->ProcessEvent(first);
    EXPECT_FALSE(first.GetSkipped()) << "the first click goes no further";
    long from = 0;
    long to = 0;
    text->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 5);

    // The second click behaves differently only once the field has the focus, which may arrive a
    // little after the first click, so the test waits for it.
    ASSERT_TRUE(WaitUntil([text] { return text->HasFocus(); }));
    wxMouseEvent second = zeq::test::MouseEvent(wxEVT_LEFT_DOWN, text, wxPoint(3, 3), true);
    text->GetEventHandler()->ProcessEvent(second);
    EXPECT_TRUE(second.GetSkipped()) << "the second click reaches the text field, which places the caret";
}

// A button that uses the value right after the typing (the wizard's Add, say) gets the number as
// typed, and so does leaving the box; the control's own writing is no typing.
TEST_F(SpinCtrl, TypedTextIsTakenWhenTheValueIsReadOrTheFocusLeaves)
{
    auto* spin = new mySpinCtrl(host, 605, "", wxDefaultPosition, wxSize(80, 20), 0, 1, 100, 1);
    EventCounter spins(host, wxEVT_SPINCTRL);
    Type(spin, "4");
    // Reading the value is not a passive step: it takes over typed text that is still waiting and
    // sends the event. The end of the delay then finds nothing new.
    EXPECT_EQ(spin->GetValue(), 4);
    EXPECT_EQ(spins.Count(), 1);
    EndDelay(spin);
    EXPECT_EQ(spins.Count(), 1) << "taken once";

    spin->SetValue(9);
    EXPECT_EQ(spin->GetValue(), 9);
    EXPECT_EQ(spins.Count(), 1);

    Type(spin, "6");
    wxFocusEvent leave(wxEVT_KILL_FOCUS, spin->GetTextCtrl()->GetId());
    leave.SetEventObject(spin->GetTextCtrl());
    spin->GetTextCtrl()->GetEventHandler()->ProcessEvent(leave);
    // The count is checked before GetValue is called, because GetValue would itself take the text
    // and hide a lost focus that did nothing.
    EXPECT_EQ(spins.Count(), 2);
    EXPECT_EQ(spin->GetValue(), 6);

    auto* decimals = new mySpinCtrlFloat(host, 606, "", wxDefaultPosition, wxSize(80, 19), 0, 0.0f, 10.0f, 1.234f);
    // The field shows 1.23, so a read that parsed the text without asking whether it was typed
    // would return 1.23.
    EXPECT_FLOAT_EQ(decimals->GetValue(), 1.234f) << "its own text is not read back";
    Type(decimals, "2.5");
    // Reading takes a decimal text at once, although the end of the delay leaves such a text
    // alone.
    EXPECT_FLOAT_EQ(decimals->GetValue(), 2.5f);
    EXPECT_EQ(spins.Count(), 3);
}
