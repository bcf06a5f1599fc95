// The skin layer: shaped hit testing, the command, check-box, radio and slider events, group
// bounds, disabled looks and missing images.
#include <wx/radiobut.h>

#include "support/TestSupport.h"
#include "widgets/ControlsTestSupport.h"
#include "widgets/wxSkinButton.h"
#include "widgets/wxSkinCheckBox.h"
#include "widgets/wxSkinRadiobutton.h"
#include "widgets/wxSkinSlider.h"

using zeq::test::Click;
using zeq::test::EventCounter;
using zeq::test::Mouse;

namespace
{
// 20 x 10, the left half transparent (mask colour), the right half opaque.
wxImage HalfShape()
{
    wxImage image(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            if (x < 10)
                image.SetRGB(x, y, 255, 0, 255);
            else
                image.SetRGB(x, y, 40, 80, 120);
    // Only this call makes the magenta pixels transparent; without it they would be an ordinary
    // colour and the whole shape would be opaque.
    image.SetMaskColour(255, 0, 255);
    return image;
}

// An image of one grey without a mask, so all of it is opaque. Different greys tell the images of
// one control apart.
wxImage Solid(int width, int height, unsigned char grey)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), grey, grey, grey);
    return image;
}
} // namespace

using SkinLayer = zeq::test::ControlsTest;

TEST_F(SkinLayer, AShapedButtonSendsOnlyForPressesOnItsOpaquePixels)
{
    auto* button = new wxSkinButton(host, 77, "", wxPoint(10, 10), wxSize(20, 10));
    button->SetNormalImage(HalfShape());
    button->SetShape(HalfShape());
    // The counter disconnects in its destructor at the end of the test body, while the host lives
    // on until TearDown.
    EventCounter clicks(host, wxEVT_BUTTON);
    int parentPresses = 0;
    // The button stands at (10, 10), so the press at (3, 5) inside it must reach the parent as
    // (13, 15).
    host->Bind(wxEVT_LEFT_DOWN,
               [&](wxMouseEvent& event)
               {
                   ++parentPresses;
                   EXPECT_EQ(event.GetPosition(), wxPoint(13, 15)) << "in the parent's coordinates";
               });

    Click(button, wxPoint(3, 5));
    EXPECT_EQ(clicks.Count(), 0);
    EXPECT_EQ(parentPresses, 1) << "a press on a transparent pixel goes to the parent";
    EXPECT_FALSE(button->HasCapture());

    Click(button, wxPoint(15, 5));
    ASSERT_EQ(clicks.Count(), 1);
    EXPECT_EQ(clicks.Ids()[0], 77);
    EXPECT_EQ(parentPresses, 1);
    EXPECT_FALSE(button->HasCapture());

    // Pressed on the button, released off it: no click.
    Mouse(button, wxEVT_LEFT_DOWN, wxPoint(15, 5), true);
    EXPECT_TRUE(button->HasCapture());
    // x = 60 is outside the 20 pixel wide button. The capture taken on the press is what lets a
    // real release out there reach the button, and it must end the press without a click.
    Mouse(button, wxEVT_LEFT_UP, wxPoint(60, 5));
    EXPECT_EQ(clicks.Count(), 1);
    EXPECT_FALSE(button->IsPressing());

    // A stretched shape follows the window: twice as wide, the transparent half is 20 pixels.
    button->SetSize(40, 10);
    // At double width, window x = 19 falls on image x = 9, the last transparent column, and x = 21
    // on image x = 10, the first opaque one.
    EXPECT_FALSE(button->IsOpaqueAt(wxPoint(19, 5)));
    EXPECT_TRUE(button->IsOpaqueAt(wxPoint(21, 5)));
    // Unstretched, the shape keeps its own 20 pixels: x = 15 is opaque again, and x = 25 lies
    // beyond the image though still inside the window.
    button->SetStretched(false);
    EXPECT_TRUE(button->IsOpaqueAt(wxPoint(15, 5)));
    EXPECT_FALSE(button->IsOpaqueAt(wxPoint(25, 5))) << "outside an unstretched shape";
}

TEST_F(SkinLayer, RadioButtonsSetThemselvesAndClearTheirGroupOnly)
{
    // Two groups, with other windows between the buttons as labels stand between them in panels.
    wxSkinRadiobutton* first[3];
    wxSkinRadiobutton* second[2];
    for (int i = 0; i < 3; ++i)
    {
        // wxRB_GROUP on the first button opens a group, and the buttons after it without the style
        // join it, up to the next button that has it.
        first[i] = new wxSkinRadiobutton(host, 10 + i, "", wxPoint(10, 10 + 20 * i), wxSize(12, 12),
                                         i == 0 ? wxRB_GROUP : 0);
        // A sibling that is no radio button must neither end the group nor be counted in it.
        new wxPanel(host, wxID_ANY, wxPoint(30, 10 + 20 * i), wxSize(5, 5));
    }
    for (int i = 0; i < 2; ++i)
        second[i] = new wxSkinRadiobutton(host, 20 + i, "", wxPoint(60, 10 + 20 * i), wxSize(12, 12),
                                          i == 0 ? wxRB_GROUP : 0);
    EXPECT_EQ(first[1]->GetGroup().size(), 3u);
    EXPECT_EQ(second[1]->GetGroup().size(), 2u);

    // Both groups get a set button before the counter exists. The one in the second group shows
    // later whether a change in the first group leaks over.
    second[0]->SetValue(true);
    first[0]->SetValue(true);
    EventCounter radios(host, wxEVT_RADIOBUTTON);

    Click(first[2], wxPoint(5, 5));
    ASSERT_EQ(radios.Count(), 1);
    EXPECT_EQ(radios.Ids()[0], 12);
    EXPECT_FALSE(first[0]->GetValue());
    EXPECT_FALSE(first[1]->GetValue());
    EXPECT_TRUE(first[2]->GetValue());
    EXPECT_TRUE(second[0]->GetValue()) << "another group is left alone";

    Click(first[2], wxPoint(5, 5));
    EXPECT_EQ(radios.Count(), 1) << "a set button sends nothing";
    EXPECT_TRUE(first[2]->GetValue());

    // Setting a button from code clears the rest of its group just as a click does, but sends no
    // event.
    first[1]->SetValue(true);
    EXPECT_EQ(radios.Count(), 1) << "SetValue is silent";
    EXPECT_TRUE(first[1]->GetValue());
    EXPECT_FALSE(first[2]->GetValue());
    EXPECT_TRUE(second[0]->GetValue());

    first[0]->Enable(false);
    // The events go straight to the window's handler, so the toolkit does not hold them back from
    // a disabled window; the button itself has to refuse them.
    Click(first[0], wxPoint(5, 5));
    EXPECT_EQ(radios.Count(), 1) << "a disabled button ignores clicks";
    EXPECT_FALSE(first[0]->GetValue());
}

TEST_F(SkinLayer, ACheckBoxTogglesWhileEnabledAndShowsItsDisabledImage)
{
    auto* box = new wxSkinCheckBox(host, 31, "", wxPoint(10, 10), wxSize(12, 12));
    box->SetNormalImage(Solid(12, 12, 10));
    box->SetPressedImage(Solid(12, 12, 20));
    box->SetDisabledImage(Solid(12, 12, 30));
    EventCounter checks(host, wxEVT_CHECKBOX);

    Click(box, wxPoint(5, 5));
    ASSERT_EQ(checks.Count(), 1);
    EXPECT_EQ(checks.Ids()[0], 31);
    // The event's int carries the new state: 1 for checked, 0 for unchecked.
    EXPECT_EQ(checks.Ints()[0], 1);
    EXPECT_TRUE(box->GetValue());
    EXPECT_EQ(box->GetDrawnState(), wxSkinWindow::StatePressed);
    Click(box, wxPoint(5, 5));
    EXPECT_EQ(checks.Count(), 2);
    EXPECT_EQ(checks.Ints()[1], 0);
    EXPECT_FALSE(box->GetValue());

    box->Enable(false);
    Click(box, wxPoint(5, 5));
    EXPECT_EQ(checks.Count(), 2);
    EXPECT_FALSE(box->GetValue());
    EXPECT_EQ(box->GetDrawnState(), wxSkinWindow::StateDisabled);
    // The disabled look wins over the checked one, and setting the value still sends nothing.
    box->SetValue(true);
    EXPECT_EQ(box->GetDrawnState(), wxSkinWindow::StateDisabled) << "checked or not";
    EXPECT_EQ(checks.Count(), 2);
}

TEST_F(SkinLayer, DraggingASliderSendsEveryValueFromZeroToItsMaximum)
{
    // The knob is 10 wide in a window of 110, which leaves 100 pixels of travel for the values 0
    // to 10, so 10 pixels for each value.
    auto* slider = new wxSkinSlider(host, 41, 5, 0, 10, wxPoint(10, 10), wxSize(110, 12));
    slider->SetTrackImage(Solid(110, 4, 90));
    slider->SetKnobImage(Solid(10, 12, 200));
    EventCounter moves(host, wxEVT_SLIDER);

    // A press left of the window is held at the minimum, so the value goes from 5 to 0 before the
    // first move.
    Mouse(slider, wxEVT_LEFT_DOWN, wxPoint(-30, 5), true);
    EXPECT_TRUE(slider->IsDragging());
    slider->SetValue(7);
    EXPECT_EQ(slider->GetValue(), 0) << "a value given while dragging is ignored";
    // Steps of 3 pixels are smaller than the 10 pixels of one value, so no value is jumped over.
    // The 61 moves give far fewer events, because a move that leaves the value as it is sends
    // none.
    for (int x = -30; x <= 150; x += 3)
        Mouse(slider, wxEVT_MOTION, wxPoint(x, 5), true);
    Mouse(slider, wxEVT_LEFT_UP, wxPoint(150, 5));
    EXPECT_FALSE(slider->IsDragging());

    std::vector<int> expected;
    for (int v = 0; v <= 10; ++v)
        expected.push_back(v);
    EXPECT_EQ(moves.Ints(), expected);
    for (int id : moves.Ids())
        EXPECT_EQ(id, 41);
    EXPECT_EQ(slider->GetValue(), 10);
    // At the maximum the knob's left edge is at 110 - 10 = 100. The knob is as high as the window,
    // so y is 0.
    EXPECT_EQ(slider->KnobPosition(), wxPoint(100, 0));

    slider->SetValue(20);
    EXPECT_EQ(slider->GetValue(), 10) << "clamped to the range";
    slider->SetValue(3);
    EXPECT_EQ(slider->GetValue(), 3);
    EXPECT_EQ(moves.Count(), 11) << "SetValue is silent";

    // Upright, the travel is 210 - 10 = 200 pixels for 100 values, measured from the knob's
    // middle: y = 5 gives 0, y = 105 gives (105 - 5) / 2 = 50, and y = 500 is held at 100.
    auto* vertical = new wxSkinSlider(host, 42, 0, 0, 100, wxPoint(200, 10), wxSize(13, 210), wxSL_VERTICAL);
    vertical->SetKnobImage(Solid(13, 10, 200));
    EXPECT_EQ(vertical->ValueAt(wxPoint(6, 5)), 0);
    EXPECT_EQ(vertical->ValueAt(wxPoint(6, 105)), 50);
    EXPECT_EQ(vertical->ValueAt(wxPoint(6, 500)), 100);
}

// A drag of the knob ends where the button is released, though the last move handled stops short of
// it (a busy machine delivers moves late or merged): the release's value is sent and kept.
TEST_F(SkinLayer, ASliderDragEndsAtTheReleasesValue)
{
    // Again 10 pixels for each value, counted from half a knob in: x = 15 gives 1, x = 35 gives 3
    // and x = 85 gives 8.
    auto* slider = new wxSkinSlider(host, 43, 0, 0, 10, wxPoint(10, 10), wxSize(110, 12));
    slider->SetKnobImage(Solid(10, 12, 200));
    EventCounter moves(host, wxEVT_SLIDER);
    Mouse(slider, wxEVT_LEFT_DOWN, wxPoint(15, 5), true);
    Mouse(slider, wxEVT_MOTION, wxPoint(35, 5), true);
    // No move to x = 85 comes before this release, so the 8 can only come from the release itself.
    Mouse(slider, wxEVT_LEFT_UP, wxPoint(85, 5));
    EXPECT_EQ(slider->GetValue(), 8) << "the knob stopped at the drag's last move";
    EXPECT_EQ(moves.Ints(), (std::vector<int> {1, 3, 8}));
}

TEST_F(SkinLayer, MissingImagesDrawNothingAndReportNothing)
{
    // The capture starts before the controls are made, so messages from setting the empty images
    // are counted as well as those from painting.
    zeq::test::LogCapture log;
    auto* button = new wxSkinButton(host, 51, "label", wxPoint(10, 10), wxSize(40, 18));
    button->SetNormalImage(wxImage());
    button->SetShape(wxImage());
    auto* box = new wxSkinCheckBox(host, 52, "", wxPoint(10, 40), wxSize(12, 12));
    box->SetValue(true);
    auto* slider = new wxSkinSlider(host, 53, 0, 0, 10, wxPoint(10, 60), wxSize(100, 12));
    host->Refresh();
    // Update paints what Refresh has marked without waiting for the event loop, so the drawing
    // code runs while the log is being captured.
    host->Update();
    EventCounter clicks(host, wxEVT_BUTTON);
    Click(button, wxPoint(2, 2));
    EXPECT_EQ(clicks.Count(), 1) << "without a shape the whole window is the button";
    Mouse(slider, wxEVT_LEFT_DOWN, wxPoint(50, 5), true);
    Mouse(slider, wxEVT_LEFT_UP, wxPoint(50, 5));
    // Without a knob image no knob width is taken off the travel: 50 of 100 pixels is half of the
    // range, 5.
    EXPECT_EQ(slider->GetValue(), 5);
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    EXPECT_EQ(log.Count(wxLOG_Warning), 0) << log.Text();
}
