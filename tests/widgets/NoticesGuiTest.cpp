// The toast (its countdown fired tick by tick) and the clipboard notice (copy, text, placement,
// its timer fired directly).
#include <wx/clipbrd.h>
#include <wx/generic/stattextg.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "widgets/ClipboardNotice.h"
#include "widgets/ControlsTestSupport.h"
#include "widgets/CopyToClipboardWithNotice.h"
#include "widgets/Toast.h"

using zeq::test::RunPending;

namespace
{
// Runs one countdown step at once by handing the toast an event of its own timer, so no test has
// to wait for real time. The const_cast is needed because the event's constructor takes a
// non-const timer.
void Tick(Toast* toast)
{
    wxTimerEvent event(const_cast<wxTimer&>(toast->GetTimer()));
    toast->GetEventHandler()->ProcessEvent(event);
}

// Looks at direct children only, in the order they were added, so a newer notice comes after an
// older one. A hidden notice is still a child and is counted too.
std::vector<ClipboardNotice*> Notices(wxWindow* anchor)
{
    std::vector<ClipboardNotice*> notices;
    for (wxWindow* child : anchor->GetChildren())
        if (auto* notice = dynamic_cast<ClipboardNotice*>(child))
            notices.push_back(notice);
    return notices;
}

wxString ClipboardText()
{
    wxString text;
    // The marker text tells a clipboard that could not be opened from one without text, which
    // gives an empty string.
    if (!wxTheClipboard->Open())
        return "(not opened)";
    wxTextDataObject data;
    if (wxTheClipboard->GetData(data))
        text = data.GetText();
    wxTheClipboard->Close();
    return text;
}

void PutOnClipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}
} // namespace

using ClipboardAndToast = zeq::test::ControlsTest;

TEST_F(ClipboardAndToast, AToastStandsInTheCornerAndLives186Ticks)
{
    auto* parent = new wxPanel(host, wxID_ANY, wxPoint(0, 0), wxSize(1000, 600));
    wxWeakRef<Toast> toast = new Toast(parent, "Music has been de-synced.");
    // The bottom-right corner with a margin of 24: 1000 - 300 - 24 = 676 and 600 - 80 - 24 = 496.
    EXPECT_EQ(toast->GetPosition(), wxPoint(676, 496));
    EXPECT_EQ(toast->GetSize(), wxSize(300, 80));
    EXPECT_EQ(toast->GetBackgroundColour(), wxColour(40, 40, 40));
    EXPECT_TRUE(toast->IsShown());
    EXPECT_TRUE(toast->GetTimer().IsRunning());
    EXPECT_EQ(toast->GetTimer().GetInterval(), 30);
    EXPECT_EQ(toast->GetFade(), 230);

    // A message that needs more room breaks into lines and the toast grows upward to show it all.
    auto* tall = new Toast(parent, "Music has been de-synced from the drill.\n"
                                   "Press the Undo button to restore the original state.");
    wxStaticText* text = nullptr;
    // The message is found by elimination: it is the static text among the children that is not
    // the close mark.
    for (wxWindow* child : tall->GetChildren())
        if (child != tall->GetCloseMark())
            text = dynamic_cast<wxStaticText*>(child);
    ASSERT_NE(text, nullptr);
    EXPECT_LE(text->GetPosition().x + text->GetSize().x, Toast::kWidth);
    EXPECT_LE(text->GetPosition().y + text->GetSize().y, tall->GetSize().y);
    EXPECT_GE(text->GetSize().y, text->GetBestSize().y);
    EXPECT_EQ(tall->GetSize().x, Toast::kWidth);
    // The bottom edge stays 24 above the parent's, so added height moves the top edge up.
    EXPECT_EQ(tall->GetPosition(), wxPoint(676, 600 - 24 - tall->GetSize().y));

    int ticks = 0;
    // The event loop does not run in here, so the real 30 ms timer adds no ticks of its own. The
    // limit of 1000 ends the loop if the toast never closes.
    while (toast && !toast->IsClosing() && ticks < 1000)
    {
        Tick(toast);
        ++ticks;
        // Full strength lasts through tick 166, then each tick takes 12: 230 - 12 = 218 at 167,
        // and 230 - 19 * 12 = 2 at 185. The next step would fall below zero, and tick 186 closes
        // the toast.
        if (ticks == 166)
            EXPECT_EQ(toast->GetFade(), 230);
        if (ticks == 167)
            EXPECT_EQ(toast->GetFade(), 218);
        if (ticks == 185)
            EXPECT_EQ(toast->GetFade(), 2);
    }
    EXPECT_EQ(ticks, 186);
    ASSERT_TRUE(toast) << "destroyed later, not inside its own timer event";
    EXPECT_FALSE(toast->GetTimer().IsRunning());
    // A timer event can still arrive after the timer has stopped; it must not count as a tick.
    Tick(toast);
    EXPECT_EQ(toast->GetTicks(), 186) << "nothing after the end";
    // The queued destruction happens here, and the weak reference becomes null with it.
    RunPending();
    EXPECT_FALSE(toast);
}

TEST_F(ClipboardAndToast, ClickingTheCloseMarkStopsTheToastBeforeItIsDestroyed)
{
    auto* parent = new wxPanel(host, wxID_ANY, wxPoint(0, 0), wxSize(1000, 600));
    wxWeakRef<Toast> first = new Toast(parent, "first");
    wxWeakRef<Toast> second = new Toast(parent, "second");
    EXPECT_EQ(second->GetPosition(), first->GetPosition()) << "toasts stand on each other";
    for (int i = 0; i < 10; ++i)
        Tick(first);
    EXPECT_EQ(first->GetCloseMark()->GetLabel(), "X");

    zeq::test::Mouse(first->GetCloseMark(), wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
    ASSERT_TRUE(first) << "never destroyed inside the click";
    EXPECT_TRUE(first->IsClosing());
    EXPECT_FALSE(first->GetTimer().IsRunning());
    Tick(first); // a timer event already on its way
    EXPECT_EQ(first->GetTicks(), 10);
    EXPECT_EQ(first->GetFade(), 230);
    RunPending();
    EXPECT_FALSE(first);
    ASSERT_TRUE(second) << "the other toast is independent";
    EXPECT_FALSE(second->IsClosing());

    // A toast goes with its parent; its queued destruction is dropped with it.
    zeq::test::Mouse(second->GetCloseMark(), wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
    // Destroying a child window deletes it and its children at once, so the toast is gone before
    // the queue is run below.
    parent->Destroy();
    EXPECT_FALSE(second);
    RunPending();
}

TEST(ClipboardNoticePlacement, AboveBelowInsideTheDisplayOrCentred)
{
    const wxSize notice(100, 40);
    const wxSize display(1280, 1024);
    struct Case
    {
        wxRect window;
        wxPoint expected;
    };
    // With room above, x is 400 + (200 - 100) / 2 = 450 and y is 300 - 40 - 10 = 250. In the third
    // case y would be 20 - 50 = -30, so the notice goes below: 20 + 50 + 10 = 80. x is kept
    // between 0 and 1280 - 100 = 1180.
    const Case cases[] = {
        {{400, 300, 200, 50}, {450, 250}},  // centred, 10 pixels above
        {{400, 300, 201, 50}, {450, 250}},  // the halving truncates
        {{400, 20, 200, 50}, {450, 80}},    // too near the top: below the window
        {{-80, 300, 50, 50}, {0, 250}},     // left of the display: at 0
        {{1250, 300, 60, 50}, {1180, 250}}, // past the right edge: ends at it
        {{1200, 0, 200, 30}, {1180, 40}},   // top-right corner: below and moved left
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardNotice::Placement(notice, display, &c.window), c.expected)
            << c.window.x << "," << c.window.y;
    // Without a window the notice is centred on the display: (1280 - 100) / 2 = 590 and (1024 -
    // 40) / 2 = 492.
    EXPECT_EQ(ClipboardNotice::Placement(notice, display, nullptr), wxPoint(590, 492));
}

TEST_F(ClipboardAndToast, CopyingPutsTheTextOnTheClipboardAndConfirmsIt)
{
    // A known text goes in first, so that a refused copy shows as the old text still being there.
    PutOnClipboard("before");
    zeq::misc::CopyToClipboardWithNotice(nullptr, "text", "Copied", host);
    zeq::misc::CopyToClipboardWithNotice(host, "", "Copied", host);
    EXPECT_TRUE(Notices(host).empty());
    EXPECT_EQ(ClipboardText(), "before") << "nothing copied without an anchor or a text";

    zeq::misc::CopyToClipboardWithNotice(host, "Set 4, count 2", "", host);
    EXPECT_EQ(ClipboardText(), "Set 4, count 2");
    ASSERT_EQ(Notices(host).size(), 1u);
    ClipboardNotice* notice = Notices(host)[0];
    EXPECT_EQ(notice->GetText(), "Set 4, count 2") << "an empty message shows the text";
    EXPECT_TRUE(notice->IsShown());
    EXPECT_TRUE(notice->GetTimer().IsRunning());
    EXPECT_EQ(notice->GetTimer().GetInterval(), 2000);

    // The timer event is delivered by hand instead of waiting two seconds for it.
    wxTimerEvent fired(const_cast<wxTimer&>(notice->GetTimer()));
    notice->GetEventHandler()->ProcessEvent(fired);
    EXPECT_FALSE(notice->IsShown()) << "hidden when the timer fires";

    zeq::misc::CopyToClipboardWithNotice(host, "12.5", "Copied to the clipboard", nullptr);
    EXPECT_EQ(ClipboardText(), "12.5");
    // The hidden first notice is still a child of the anchor, so the new one stands at index 1.
    ASSERT_EQ(Notices(host).size(), 2u);
    EXPECT_EQ(Notices(host)[1]->GetText(), "Copied to the clipboard");
    Notices(host)[1]->Dismiss();
}
