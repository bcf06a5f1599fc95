// The main window's two toolbars and its information panel under Xvfb: the buttons and their
// order, the open tool's highlight, Undo and Redo, the toggles after start-up, across view changes
// and through their handlers, and the seven readouts the set list writes.
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include "app/Tremolan.h"
#include "content/ContentFolder.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "frame/DrillFrame.h"
#include "frame/FrameFixture.h"
#include "frame/InfoPanel.h"
#include "frame/MainToolbar.h"
#include "frame/PumpUntil.h"
#include "frame/ToggleToolbar.h"
#include "platform/ScriptedPromptService.h"
#include "tools/ToolSingleton.h"
#include "support/TestSupport.h"
#include "frame/PanelMain.h"
#include "tools/LabelReading.h"
#include "widgets/myStaticText.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"
#include "view/GL_Window.h"

namespace toolbars_test
{
using zeq::test::PumpUntil;

// Records the button and toggle commands that reach the main window.
class ButtonSpy : public wxEvtHandler
{
public:
    // Ids are kept in order of arrival, and the test compares the whole list, so a button event
    // that arrives twice or not at all fails as well as a wrong id.
    std::vector<int> buttons;
    // Once pushed onto the window, this handler sees an event before the window does. It notes the
    // id of a button event and then hands the event on through the base class, so the window's own
    // handler still runs. Returning without that call would swallow the command.
    bool ProcessEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_BUTTON)
            buttons.push_back(event.GetId());
        return wxEvtHandler::ProcessEvent(event);
    }
};

class Toolbars : public zeq::test::FrameFixture
{
protected:
    void TearDown() override
    {
        // The history is a singleton and outlives the test. A step left in it would show up as an
        // enabled Undo in a later test.
        UndoSingleton::Instance()->ClearAll();
        FrameFixture::TearDown();
    }
    // A click on a toggle: the toolkit flips the button, then its event reaches the window.
    void ClickToggle(int id)
    {
        // The cast gives null both for an id the bar lacks and for a control of another class. The
        // assertion after it returns from this helper but not from the calling test, which runs on
        // with the failure recorded.
        auto* button = dynamic_cast<wxBitmapToggleButton*>(frame->GetToggleToolbar()->FindWindow(id));
        ASSERT_NE(button, nullptr) << id;
        // SetValue changes the button without sending an event, so the event has to be built and
        // sent by hand below. The flip must come first, because the handler is meant to find the
        // button already in its new state.
        button->SetValue(!button->GetValue());
        wxCommandEvent click(wxEVT_TOGGLEBUTTON, id);
        click.SetEventObject(button);
        // A real toggle event carries the new state in its integer, which is also what IsChecked
        // reads, so a handler may take the state from the event or from the button.
        click.SetInt(button->GetValue());
        // The event starts at the button and, being a command event, climbs through the parents to
        // the window. This tests the same route a mouse click takes, not a direct call of the
        // handler.
        button->GetEventHandler()->ProcessEvent(click);
    }
    // Compares what a button shows with a picture, pixel by pixel. A picture that failed to load
    // never counts as shown, so a check that expects false also passes when the picture is
    // missing. Callers must first assert that it loaded.
    static bool Shows(const wxBitmap& shown, const wxImage& expected)
    {
        if (!shown.IsOk() || !expected.IsOk())
            return false;
        // Both through the same conversion, so that masks and alpha compare alike.
        const wxImage image = shown.ConvertToImage();
        const wxImage wanted = wxBitmap(expected).ConvertToImage();
        // The sizes are compared first because the pixel comparison reads the same number of bytes
        // from both buffers. There are three colour bytes for each pixel, so a 2 by 2 picture
        // compares 12 bytes. Alpha lies in a buffer of its own and is not compared.
        return image.GetSize() == wanted.GetSize() &&
               std::equal(image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3,
                          wanted.GetData());
    }

};

// The ids of the bar's buttons in order, with 0 for each divider.
std::vector<int> Layout(wxWindow* bar)
{
    std::vector<int> ids;
    // Reads the order from the sizer and not from the bar's own button map, so it reports what is
    // laid out. An item whose window is no bitmap button, or that has no window at all, fails the
    // cast and becomes 0.
    for (wxSizerItem* item : bar->GetSizer()->GetChildren())
        ids.push_back(dynamic_cast<wxBitmapButton*>(item->GetWindow()) ? item->GetWindow()->GetId() : 0);
    return ids;
}

TEST_F(Toolbars, MainToolbarHoldsItsButtonsInOrderAndCascadeOnlyWhenEnabled)
{
    // 32 entries, of which five are dividers, which leaves the 27 buttons counted below. A button
    // added to the bar changes this list, that count and the one in the test with missing
    // pictures.
    const std::vector<int> withoutCascade = {5003, 5000, 5007, 5008, 808, 0,   311, 821, 802, 809, 804,
                                             1009, 824,  0,    811,  810, 814, 813, 812, 815, 0,   831,
                                             830,  0,    820,  805,  850, 851, 823, 0,   806, 861};
    MainToolbar* bar = frame->GetMainToolbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetId(), 910);
    EXPECT_EQ(bar->GetButtonCount(), 27);
    EXPECT_EQ(Layout(bar), withoutCascade);

    // The option has to be on while the second bar is constructed. It goes back to false right
    // afterwards, before the checks, so they also show that a bar keeps the buttons it was built
    // with.
    Tremolan::SetConfigValue("ENABLE_CASCADE_TOOL", "true");
    auto* withCascade = new MainToolbar(frame);
    Tremolan::SetConfigValue("ENABLE_CASCADE_TOOL", "false");
    EXPECT_EQ(withCascade->GetButtonCount(), 28);
    std::vector<int> expected = withoutCascade;
    // The extra button belongs directly after 830 and before the divider that follows it, hence
    // the + 1. Stepping past the found position is valid because 830 is in the list.
    expected.insert(std::find(expected.begin(), expected.end(), 830) + 1, 832);
    EXPECT_EQ(Layout(withCascade), expected);
    withCascade->Destroy();
}

TEST_F(Toolbars, TheOpenToolsButtonShowsItsClickPictureAndUnknownIdsAreLogged)
{
    MainToolbar* bar = frame->GetMainToolbar();
    const MainToolbar::ToolButtonEntry* arc = bar->FindButton(814);
    const MainToolbar::ToolButtonEntry* line = bar->FindButton(811);
    ASSERT_TRUE(arc && line);
    // Without this the two checks for a missing click picture would pass for the wrong reason,
    // since Shows answers false for a picture that did not load.
    ASSERT_TRUE(arc->images[ToolbarArt::kClick].IsOk());
    // Together these two checks prove that the off and click pictures differ. If they were alike,
    // none of the checks below could tell a lit button from a dark one.
    EXPECT_TRUE(Shows(arc->button->GetBitmapLabel(), arc->images[ToolbarArt::kOff]));
    EXPECT_FALSE(Shows(arc->button->GetBitmapLabel(), arc->images[ToolbarArt::kClick]));

    // The arc tool open, then the line tool: the switch turns the old button off before the new
    // one lights.
    frame->HighlightTool(814, true);
    EXPECT_TRUE(Shows(arc->button->GetBitmapLabel(), arc->images[ToolbarArt::kClick]));
    frame->HighlightTool(814, false);
    EXPECT_TRUE(Shows(arc->button->GetBitmapLabel(), arc->images[ToolbarArt::kOff]));
    // Turning the arc button off must not light another one by itself. Between the two calls of a
    // switch no highlight is left on either button.
    EXPECT_TRUE(Shows(line->button->GetBitmapLabel(), line->images[ToolbarArt::kOff]));
    frame->HighlightTool(811, true);
    EXPECT_TRUE(Shows(line->button->GetBitmapLabel(), line->images[ToolbarArt::kClick]));
    EXPECT_TRUE(Shows(arc->button->GetBitmapLabel(), arc->images[ToolbarArt::kOff]));

    // An id without a button is the caller's mistake: the bar logs it and changes nothing.
    zeq::test::LogCapture log;
    bar->HighlightTool(899, true);
    EXPECT_TRUE(log.Contains("MainToolbar::HighlightTool Button map does not contain key"));
    // One call must give one warning, so a second message about the same id would fail here even
    // though the text above is found.
    EXPECT_EQ(log.Count(wxLOG_Warning), 1);
}

// Every switch of tools leaves exactly the open tool's button lit: the revert tool's button carries
// the command that opens it (1009, not the tool's 822), and the tools without a button (welcome,
// options, performer editor, canvas usage, paths) light none and ask the bar for none.
TEST_F(Toolbars, EveryToolSwitchLightsExactlyTheOpenToolsButton)
{
    MainToolbar* bar = frame->GetMainToolbar();
    ToolSingleton* tools = ToolSingleton::Instance();
    // Collects the ids of the buttons that now show their click picture, in the bar's order. Each
    // sizer item must hold a window, because its id is read before the lookup. An id without an
    // entry, or an entry without a click picture, is passed over.
    const auto lit = [&]
    {
        std::vector<int> ids;
        for (wxSizerItem* item : bar->GetSizer()->GetChildren())
            if (const MainToolbar::ToolButtonEntry* entry = bar->FindButton(item->GetWindow()->GetId());
                entry != nullptr && entry->images[ToolbarArt::kClick].IsOk() &&
                Shows(entry->button->GetBitmapLabel(), entry->images[ToolbarArt::kClick]))
                ids.push_back(item->GetWindow()->GetId());
        return ids;
    };
    // The rows run in sequence and each starts from what the one before left lit. Going from 814
    // to 822 must darken 814 and light 1009, and the following 860 must darken 1009 although it
    // lights nothing itself. The order is therefore part of the test.
    const struct
    {
        int tool;
        std::vector<int> lit;
    } switches[] = {{814, {814}}, {822, {1009}}, {860, {}},    {811, {811}}, {825, {}},
                    {839, {}},    {1103, {}},    {821, {821}}, {0, {}}};
    zeq::test::LogCapture log;
    for (const auto& to : switches)
    {
        SCOPED_TRACE(to.tool);
        tools->SetTool(to.tool);
        EXPECT_EQ(lit(), to.lit);
    }
    // The capture spans the whole loop, so one lookup of a missing button during any of the
    // switches is enough to fail.
    EXPECT_FALSE(log.Contains("Button map does not contain key")) << log.Text();
}

TEST_F(Toolbars, UndoAndRedoFollowTheDrillsHistory)
{
    UndoSingleton* history = UndoSingleton::Instance();
    // Both directions must start empty, whatever the start of the window or an earlier step has
    // put into the shared history.
    history->ClearAll();
    MainToolbar* bar = frame->GetMainToolbar();
    wxWindow* undo = bar->FindWindow(5007);
    wxWindow* redo = bar->FindWindow(5008);
    ASSERT_TRUE(undo && redo);

    // The buttons are refreshed by hand after each change of the history, so the test covers how
    // they read its state and not who triggers the refresh.
    frame->UpdateUndoRedoButtons();
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
    history->AddUndo(new UAMultipleUndos());
    frame->UpdateUndoRedoButtons();
    EXPECT_TRUE(undo->IsEnabled());
    EXPECT_FALSE(redo->IsEnabled());
    // The single step moves from one side to the other: before this call it can be undone,
    // afterwards it can be redone. Both buttons must swap.
    history->Undo();
    frame->UpdateUndoRedoButtons();
    EXPECT_FALSE(undo->IsEnabled());
    EXPECT_TRUE(redo->IsEnabled());
}

TEST_F(Toolbars, ButtonsSendTheirMenuCommandsToTheWindow)
{
    ButtonSpy spy;
    // The spy goes in front of the window's own handler, where events that climb up from the
    // buttons arrive first.
    frame->PushEventHandler(&spy);
    for (int id : {5003, 811})
    {
        wxWindow* button = frame->GetMainToolbar()->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    // The spy lives on the stack, so it must leave the window's handler chain before the test
    // ends. Popping without an argument does not delete it.
    frame->PopEventHandler();
    EXPECT_EQ(spy.buttons, (std::vector<int>{5003, 811}));
}

TEST_F(Toolbars, MissingPicturesLeaveWorkingBarsWithoutPictures)
{
    zeq::test::TempFolder empty;
    const wxString previous = wxGetCwd();
    // The bars find their pictures relative to the working directory, so building them inside an
    // empty folder makes each load fail. The old directory comes back right after the three
    // constructors, before the temporary folder goes away.
    ASSERT_TRUE(wxSetWorkingDirectory(empty.Path()));
    auto* bar = new MainToolbar(frame);
    auto* toggles = new ToggleToolbar(frame);
    auto* info = new InfoPanel(frame);
    wxSetWorkingDirectory(previous);

    EXPECT_EQ(bar->GetButtonCount(), 27);
    const std::vector<int> layout = Layout(bar);
    EXPECT_EQ(std::count(layout.begin(), layout.end(), 0), 0) << "no divider without its picture";
    EXPECT_FALSE(bar->FindButton(5003)->images[ToolbarArt::kOff].IsOk());
    // Neither picture of this button loaded, and the highlight must still go through without one.
    // The toggle after it shows that the state is kept independently of any picture.
    bar->HighlightTool(5003, true);
    toggles->SetViewToggle(701);
    EXPECT_TRUE(toggles->GetToggle(701));
    // The list type is spelled out because the three pointers have different classes and no common
    // type would be deduced from them.
    for (wxWindow* window : std::initializer_list<wxWindow*>{bar, toggles, info})
    {
        // A window needs some area before it paints. Refresh marks that area as stale and Update
        // paints it at once, so the paint code runs without pictures before the window is
        // destroyed.
        window->SetSize(600, 40);
        window->Refresh();
        window->Update();
        window->Destroy();
    }
}

TEST_F(Toolbars, StartUpTurnsOnPerformersRectangleAnd2DAndMirrorsTheDisplaySettings)
{
    Init();
    ToggleToolbar* toggles = frame->GetToggleToolbar();
    // Three groups of three, each with one toggle on: 702, 1101 and 1150.
    const std::map<int, bool> radios = {{700, false}, {701, false},  {702, true},
                                        {1101, true}, {1102, false}, {1103, false},
                                        {1150, true}, {1151, false}, {1152, false}};
    for (const auto& [id, on] : radios)
        EXPECT_EQ(toggles->GetToggle(id), on) << id;

    const DisplaySettings& display = GetCurrentDisplaySettings();
    // Compares addresses, not values: the current settings must be the very object at index 0,
    // since a copy would miss later changes.
    EXPECT_EQ(&display, &GlobalSettings::Instance()->GetDisplaySettings(0));
    // The expected values are read from the settings instead of being written out, so the test
    // holds whatever the defaults are.
    EXPECT_EQ(toggles->GetToggle(400), display.GetShowGrid());
    EXPECT_EQ(toggles->GetToggle(321), display.GetShowPathsFrom());
    EXPECT_EQ(toggles->GetToggle(320), display.GetShowPathsTo());
    EXPECT_EQ(toggles->GetToggle(323), display.GetShowLabels());
    EXPECT_EQ(toggles->GetToggle(327), display.GetPerformerStyle() == PERFORMER_STYLE_FULL);
    EXPECT_EQ(toggles->GetToggle(350), display.GetCanvasTexture() == CANVAS_TEXTURE_PAPER);
    EXPECT_EQ(toggles->GetToggle(343), PerformerListSingleton::Instance()->GetDrawProps());
}

TEST_F(Toolbars, SwitchingTo3DRereadsTheTogglesAndAViewToggleStaysOnWhenClickedAgain)
{
    Init();
    GlobalSettings* settings = GlobalSettings::Instance();
    DisplaySettings& flat = settings->GetDisplaySettings(0);
    DisplaySettings& deep = settings->GetDisplaySettings(1);
    // The two views get opposite grid values, so the state of toggle 400 reveals which settings
    // the bar has read.
    flat.SetShowGrid(true);
    deep.SetShowGrid(false);
    ToggleToolbar* toggles = frame->GetToggleToolbar();
    frame->UpdateToggleToolbar();
    ASSERT_TRUE(toggles->GetToggle(400));

    ClickToggle(701);
    EXPECT_EQ(frame->GetViewMode(), 701);
    EXPECT_FALSE(toggles->GetToggle(400)) << "the 3-D view's own grid switch";
    EXPECT_TRUE(toggles->GetToggle(701));
    EXPECT_FALSE(toggles->GetToggle(702));

    // ClickToggle first flips 701 from on to off and then sends the event. The handler has to
    // switch it on again, or no view toggle would be left on.
    ClickToggle(701);
    EXPECT_TRUE(toggles->GetToggle(701));
    EXPECT_EQ(frame->GetViewMode(), 701);

    // A display toggle changes only the view now shown.
    ClickToggle(400);
    // The 3-D value went from false to true, while the flat one was true before and must still be.
    // A handler that flipped both would have turned the flat one off.
    EXPECT_TRUE(deep.GetShowGrid());
    EXPECT_TRUE(flat.GetShowGrid());
    EXPECT_TRUE(toggles->GetToggle(400));
    ClickToggle(702);
    EXPECT_TRUE(toggles->GetToggle(400));
}

TEST_F(Toolbars, PerformerDetailCyclesAndIsDownOnlyForTheFullPerformer)
{
    DisplaySettings& display = GetCurrentDisplaySettings();
    // A fixed start makes the visits below predictable. Beginning at another style would shift the
    // cycle by one or two steps.
    display.SetPerformerStyle(PERFORMER_STYLE_FULL);
    ToggleToolbar* toggles = frame->GetToggleToolbar();
    frame->UpdateToggleToolbar();
    EXPECT_TRUE(toggles->GetToggle(327));
    const std::pair<PerformerStyle, bool> visits[] = {{PERFORMER_STYLE_MARQUEE_2D, false},
                                                      {PERFORMER_STYLE_SIMPLE_3D, false},
                                                      {PERFORMER_STYLE_FULL, true}};
    for (const auto& [style, down] : visits)
    {
        // The second visit is the telling one. The first click takes the button from down to up,
        // which already suits the marquee style. The second flips it down again, and the handler
        // must lift it because the simple style is not the full one.
        ClickToggle(327);
        EXPECT_EQ(display.GetPerformerStyle(), style);
        EXPECT_EQ(toggles->GetToggle(327), down);
    }
    // Paper mode alternates between the field and paper.
    const bool paper = display.GetCanvasTexture() == CANVAS_TEXTURE_PAPER;
    // The start is not assumed: the mode found before the first click is kept, the first click
    // must invert it and the second must bring it back.
    ClickToggle(350);
    EXPECT_EQ(display.GetCanvasTexture() == CANVAS_TEXTURE_PAPER, !paper);
    EXPECT_EQ(toggles->GetToggle(350), !paper);
    ClickToggle(350);
    EXPECT_EQ(toggles->GetToggle(350), paper);
}

TEST_F(Toolbars, EachRadioSetterLeavesExactlyOneOfItsGroupOn)
{
    ToggleToolbar* toggles = frame->GetToggleToolbar();
    using Setter = void (ToggleToolbar::*)(int);
    // Pairs each setter with the ids of its group through member pointers, so one loop checks all
    // three groups, nine choices in total.
    const std::pair<Setter, std::vector<int>> groups[] = {
        {&ToggleToolbar::SetViewToggle, {700, 701, 702}},
        {&ToggleToolbar::SetModeToggle, {1101, 1102, 1103}},
        {&ToggleToolbar::SetSelectionToggle, {1150, 1151, 1152}}};
    for (const auto& [setter, ids] : groups)
        for (int chosen : ids)
        {
            // Turning the whole group on first forces the setter to switch the other two off. With
            // 701 chosen, 700 and 702 must go from on to off; from a fresh bar they might have
            // been off anyway.
            for (int id : ids)
                toggles->SetToggle(id, true);
            (toggles->*setter)(chosen);
            for (int id : ids)
                EXPECT_EQ(toggles->GetToggle(id), id == chosen) << "chosen " << chosen << ", id " << id;
        }

    // The same rule through the window's handler: choosing 1151 must release 1150.
    ClickToggle(1151);
    EXPECT_TRUE(toggles->GetToggle(1151));
    EXPECT_FALSE(toggles->GetToggle(1150));
}

TEST_F(Toolbars, InformationPanelStartsWithItsLabelsAndShowsWhatTheSetListWrites)
{
    // The new panel takes over the single observer slot of the set list's texts, so what is
    // written below reaches this panel.
    auto* info = new InfoPanel(frame);
    std::vector<wxString> labels;
    for (int i = 0; i < InfoPanel::kReadoutCount; ++i)
        labels.push_back(info->GetReadout(i)->GetLabel());
    // The trailing and inner spaces belong to the labels and are compared exactly.
    EXPECT_EQ(labels[0], "Horz Position          ");
    EXPECT_EQ(labels[1], "Vert Position          ");
    EXPECT_EQ(labels[2], "# Selected: ");
    EXPECT_EQ(labels[3], "Largest Pace: ");
    EXPECT_EQ(labels[4], "Angle: 0");
    EXPECT_EQ(labels[5], "00:00:00     Tempo:0");
    EXPECT_EQ(labels[6], "Set: 1           Count: 0");
    EXPECT_EQ(info->GetReadout(5)->GetPosition(), wxPoint(9, 77));
    EXPECT_EQ(info->GetReadout(6)->GetRect(), wxRect(9, 92, 100, 32));
    EXPECT_EQ(info->GetReadout(6)->GetForegroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(info->GetReadout(6)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);

    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->SetFieldPositionText("4 in 50", "On Front Hash");
    // This text gets a prefix on its way to the readout, while the position and performer texts
    // appear just as they were passed.
    sets->SetLargestStepText("Halt");
    sets->SetPerformerInfoText("Rotate: 12.50");
    EXPECT_EQ(info->GetReadout(0)->GetLabel(), "4 in 50");
    EXPECT_EQ(info->GetReadout(1)->GetLabel(), "On Front Hash");
    EXPECT_EQ(info->GetReadout(3)->GetLabel(), "Largest Step: Halt");
    EXPECT_EQ(info->GetReadout(4)->GetLabel(), "Rotate: 12.50");
    sets->SetCurrentSetAndCount(1, 0);
    // One call feeds both the time and the set readout. Their numbers depend on the drill, so the
    // checks keep to the fixed parts.
    EXPECT_TRUE(info->GetReadout(6)->GetLabel().StartsWith("Set: "));
    EXPECT_TRUE(info->GetReadout(5)->GetLabel().Contains("Tempo:"));

    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    for (int i = 0; i < 3; ++i)
        performers->CreatePerformer(float(i), 0.0f, wxS("James"));
    performers->SelectAllVisible();
    EXPECT_EQ(info->GetReadout(2)->GetLabel(), "# Selected: 3");

    // A panel that goes away stops observing the set list's texts.
    info->Destroy();
    // Destroying a child window deletes it at once, so the slot can be checked without running the
    // event loop. The write after it must cope with having no observer.
    EXPECT_EQ(sets->GetStatusTexts().GetObserver(), nullptr);
    sets->SetLargestStepText("Small");
}
// A panel that goes away leaves the set list's texts to another window that has taken them over
// since, and that window keeps being told of every change.
TEST_F(Toolbars, AnInformationPanelThatGoesLeavesTheTextsToTheWindowThatTookThemOver)
{
    struct SetCountLabel : SetListStatusTexts::Observer
    {
        wxString setCount;
        void OnStatusTextChanged(SetListStatusTexts::Kind kind, const wxString& text) override
        {
            // Keeps one kind of text and ignores the others, so the step text written later cannot
            // overwrite what the final check reads.
            if (kind == SetListStatusTexts::kSetCount)
                setCount = text;
        }
    } other;
    auto* info = new InfoPanel(frame);
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    SetListStatusTexts& texts = sets->GetStatusTexts();
    ASSERT_EQ(texts.GetObserver(), info);
    texts.SetObserver(&other);
    // The panel is no longer the registered observer at this point. Clearing the slot without
    // comparing would cut off the window that took over.
    info->Destroy();
    EXPECT_EQ(texts.GetObserver(), &other);
    sets->SetLargestStepText("Halt");
    sets->SetCurrentSetAndCount(1, 0);
    EXPECT_TRUE(other.setCount.StartsWith("Set: ")) << other.setCount;
    // The observer is a local object and the texts belong to a singleton, so it must be taken out
    // before the test returns.
    texts.SetObserver(nullptr);
}
TEST_F(Toolbars, InformationPanelReadoutsShowTheirWholeTextsLegibly)
{
    auto* info = new InfoPanel(frame);
    // Fixes the room the readouts get, since whether a text fits depends on the panel's size.
    info->SetSize(150, 170);
    info->Layout();
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->SetFieldPositionText("3.00 Outside -10 Stage Right", "8.75 Behind Back Sideline");
    sets->SetLargestStepText("4.7 to 5");
    sets->SetPerformerInfoText("x:  98.00%  y: 100.00%");
    // What playback writes into the time and set readouts.
    info->GetReadout(5)->SetLabel("00:02:625   Tempo: 160.0");
    info->GetReadout(6)->SetLabel("Set: 12         Count: 16/16");
    EXPECT_EQ(info->GetReadout(3)->GetLabel(), "Largest Step: 4.7 to 5");
    for (int i = 0; i < InfoPanel::kReadoutCount; ++i)
    {
        SCOPED_TRACE(i);
        // The readouts lie on the panel's own background, so its painting is handed over and
        // legibility is judged against what is really behind the text.
        zeq::test::ExpectLabelReads(info->GetReadout(i), [info](wxDC& dc) { info->DrawBackground(dc); });
    }
    info->Destroy();
}
} // namespace toolbars_test
