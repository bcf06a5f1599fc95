// The display-options, canvas-usage, options and render-to-video tools, opened through the main
// window's commands and driven through their panels' controls.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <wx/aui/framemanager.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/gdicmn.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "drill/FieldGeometry.h"
#include "drill/PerformerSetData.h"
#include "ensemble/MOBezier.h"
#include "ensemble/MOMulti.h"
#include "ensemble/MotionControl.h"
#include "foundation/AdministrationSettings.h"
#include "foundation/Bezier.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "platform/ConfigStore.h"
#include "platform/GlRecorder.h"
#include "tools/ToolFixture.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "tools/show/ToolCanvasUsageMapping.h"
#include "tools/show/ToolDOPanel.h"
#include "tools/show/ToolDisplayOptions.h"
#include "tools/show/ToolOpPanel.h"
#include "tools/show/ToolOptions.h"
#include "tools/show/ToolRender.h"
#include "tools/show/ToolRenderPanel.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace viewtoolsgui_test
{
using zeq::test::PumpUntil;
using zeq::test::RunPending;

// The settings file's bytes; empty when there is none.
wxString SettingsFileBytes()
{
    wxString bytes;
    wxFFile file;
    // wxFFile logs an error when it opens a missing file, so existence is checked first. ISO
    // 8859-1 gives one character for each byte, so two reads compare byte for byte, whatever
    // encoding the file has.
    if (wxFileName::FileExists(GlobalSettings::GetSettingsFilePath()) && file.Open(GlobalSettings::GetSettingsFilePath(), "rb"))
        file.ReadAll(&bytes, wxConvISO8859_1);
    return bytes;
}

// ---- Display options ----

class DisplayOptions : public zeq::test::ToolFixture
{
protected:
    // Both views start from the field texture, so a click on Paper is a real change whatever the
    // stored settings were. The old values are copied out before that, and the tool opens after
    // it.
    void SetUp() override
    {
        ToolFixture::SetUp();
        GlobalSettings& settings = *GlobalSettings::Instance();
        for (int view = 0; view < 2; ++view)
        {
            saved[view] = settings.GetDisplaySettings(view);
            settings.GetDisplaySettings(view).SetCanvasTexture(CANVAS_TEXTURE_FIELD);
        }
        savedScenery = settings.GetSceneryType();
        savedAnimation = settings.GetAnimationEnabled();
        FrameCommand(ToolDisplayOptions::kToolId);
        ASSERT_NE(Panel(), nullptr);
    }
    void TearDown() override
    {
        // The saved values go back after the base class has torn down, so nothing it does to these
        // settings can outlast the test.
        ToolFixture::TearDown();
        GlobalSettings& settings = *GlobalSettings::Instance();
        for (int view = 0; view < 2; ++view)
            settings.GetDisplaySettings(view) = saved[view];
        settings.SetSceneryType(savedScenery);
        settings.SetAnimationEnabled(savedAnimation);
    }
    ToolDOPanel* Panel() { return PanelAs<ToolDOPanel>(); }
    // Returns a reference into the live singleton, so a setter called through it changes what the
    // panel and the views read. Index 0 is the 2D section and 1 is the 3D section.
    static DisplaySettings& View(int n) { return GlobalSettings::Instance()->GetDisplaySettings(n); }

    // Full copies rather than references: the live settings they came from are overwritten during
    // the test.
    DisplaySettings saved[2];
    int savedScenery = 2;
    bool savedAnimation = true;
};

TEST_F(DisplayOptions, PaperInTheTwoDSectionIsStoredForThatViewOnlyAndNotSaved)
{
    // Taken before the click and compared at the end, which shows that the choice stayed in
    // memory.
    const wxString before = SettingsFileBytes();
    ClickOn(Panel()->GetView(0).texture[1]->GetControl());
    EXPECT_EQ(View(0).GetCanvasTexture(), CANVAS_TEXTURE_PAPER);
    EXPECT_EQ(View(1).GetCanvasTexture(), CANVAS_TEXTURE_FIELD);
    EXPECT_TRUE(Panel()->GetView(0).texture[1]->GetValue());
    EXPECT_FALSE(Panel()->GetView(0).texture[0]->GetValue());
    EXPECT_TRUE(Panel()->GetView(1).texture[0]->GetValue());
    // A display choice is not an edit of the drill, so it leaves no step to undo.
    EXPECT_EQ(Undo().GetUndoCount(), 0);
    EXPECT_EQ(SettingsFileBytes(), before);
}

TEST_F(DisplayOptions, EachSwitchWritesItsOwnSetting)
{
    // The 3D section's grid, the performance section's animation, the scenery and a style.
    const bool grid = View(1).GetShowGrid();
    ClickOn(Panel()->GetView(1).layers[0]->GetControl());
    EXPECT_EQ(View(1).GetShowGrid(), !grid);
    EXPECT_EQ(Panel()->GetView(1).layers[0]->GetValue(), !grid);
    View(1).SetShowGrid(grid);

    const bool animation = GlobalSettings::Instance()->GetAnimationEnabled();
    ClickOn(Panel()->GetPerformanceChecks()[0]->GetControl());
    EXPECT_EQ(GlobalSettings::Instance()->GetAnimationEnabled(), !animation);

    // The scenery is changed behind the panel's back, so the display update has to run before the
    // Stadium button can show it. Here 2 goes with Stadium and 1 with Stands.
    GlobalSettings::Instance()->SetSceneryType(2);
    Harness().UpdateToolDisplay();
    EXPECT_TRUE(Panel()->GetStadium()->GetValue());
    ClickOn(Panel()->GetStands()->GetControl());
    EXPECT_EQ(GlobalSettings::Instance()->GetSceneryType(), 1);

    ClickOn(Panel()->GetView(0).style[1]->GetControl());
    EXPECT_EQ(View(0).GetPerformerStyle(), PERFORMER_STYLE_SIMPLE_3D);
}

// ---- Canvas usage ----

class CanvasUsage : public zeq::test::ToolFixture
{
protected:
    // Makes a drill of that many sets with three performers walking straight up in y. Performer i
    // stands at x = i and, in set s, at y = 2 * (s - 1): performer 2 is at (2, 0) in set 1 and at
    // (2, 4) in set 3. Each set but the last therefore starts a move for every performer.
    void BuildDrill(int sets)
    {
        DrillSetListSingleton* list = DrillSetListSingleton::Instance();
        list->ClearSetList();
        for (int i = 0; i < sets; ++i)
            list->AddNewSet(8, -1, false, true);
        list->SetCurrentSetAndCount(1, 0);
        PerformerListSingleton::Instance()->Reset();
        // A test may build a second drill, and PathOf indexes this list, so performers of the
        // earlier drill must not stay in it.
        performers.clear();
        for (int i = 0; i < 3; ++i)
        {
            auto p = PerformerListSingleton::Instance()->CreatePerformer(static_cast<float>(i), 0.0f, "James");
            // Set 1 already has its position from the creation above, so the loop starts at 2 and
            // does nothing for a drill of one set.
            for (int set = 2; set <= sets; ++set)
                p->SetPositionFromVector(VECTOR3(static_cast<float>(i), 2.0f * static_cast<float>(set - 1), 0), set, 0);
            performers.push_back(p);
        }
    }
    // The paths the overlay draws at that location, by the set list index of the paths' colours.
    static std::size_t DrawnAt(int set)
    {
        // The overlay depends on the current location, so the location is moved before drawing. It
        // stays there afterwards, and later draws in the same test start from it.
        DrillSetListSingleton::Instance()->SetCurrentSetAndCount(set, 0);
        GlRecorder recorder;
        CurrentTool()->Draw(GlCalls::kRenderMode);
        return recorder.GetDrawn().size();
    }
    // The performer counts from 0 and the set from 1. The result is null when the first motion
    // object is not a single Bezier path. The pointer is not owned and lasts as long as that
    // motion object does.
    Bezier* PathOf(int performer, int set) const
    {
        MotionControl* motion = performers[static_cast<std::size_t>(performer)]->GetSetData(set)->GetMotionControl();
        auto* bezier = dynamic_cast<MOBezier*>(motion->GetMotionObjects().front().get());
        return bezier != nullptr ? bezier->GetBezier().get() : nullptr;
    }

    std::vector<std::shared_ptr<Performer>> performers;
};

TEST_F(CanvasUsage, TheOverlayDrawsTheSetsBeforeTheCurrentOneAndLeavesColoursAlone)
{
    BuildDrill(3);
    FrameCommand(ToolCanvasUsageMapping::kToolId);
    ASSERT_EQ(Harness().CurrentId(), ToolCanvasUsageMapping::kToolId);
    ASSERT_NE(PathOf(0, 1), nullptr);
    // A colour unlike the overlay's own, so that a draw which stored its colour in the path would
    // show up in the checks below.
    PathOf(0, 1)->SetColour(VECTOR4(0.1f, 0.2f, 0.3f, 1.0f));

    // At set 2 one move lies behind the current location, one path for each of the three
    // performers. This count is the unit for the checks that follow: set 3 has two moves behind
    // it, so twice as many.
    const std::size_t oneSet = DrawnAt(2);
    EXPECT_GT(oneSet, 0u);
    EXPECT_EQ(DrawnAt(3), 2 * oneSet);
    // At the first subset the walk never meets the current location: every subset but the last,
    // the whole drill's map.
    EXPECT_EQ(DrawnAt(1), 2 * oneSet);
    const VECTOR4 kept = PathOf(0, 1)->GetColour();
    EXPECT_FLOAT_EQ(kept.v[0], 0.1f);
    EXPECT_FLOAT_EQ(kept.v[2], 0.3f);

    // Select mode is the picking pass. Drawing nothing there keeps the overlay's paths from being
    // picked in place of what lies under them.
    GlRecorder picking;
    CurrentTool()->Draw(GlCalls::kSelectMode);
    EXPECT_TRUE(picking.GetDrawn().empty());
    EXPECT_EQ(Undo().GetUndoCount(), 0);

    // A drill of a single subset has travelled nowhere.
    BuildDrill(1);
    EXPECT_EQ(DrawnAt(1), 0u);
}

// A multi-part move draws its parts in their own colours, before and after paths in the overlay
// colour; the overlay changes no colour of its own parts.
TEST_F(CanvasUsage, AMultiPartMoveKeepsItsOwnColours)
{
    BuildDrill(2);
    auto multi = std::make_shared<MOMulti>();
    Bezier* legs[2] = {nullptr, nullptr};
    // The two legs together cover the walk that BuildDrill gave performer 1: (1, 0) to (1, 1) with
    // a share of 0.5, then (1, 1) to (1, 2) with a share of 1.
    for (int i = 0; i < 2; ++i)
    {
        auto leg = std::make_unique<MOBezier>();
        leg->SetStartPoint(VECTOR3(1.0f, static_cast<float>(i), 0.0f));
        leg->SetEndPoint(VECTOR3(1.0f, static_cast<float>(i + 1), 0.0f));
        leg->SetPercentOfSet(0.5f * static_cast<float>(i + 1));
        // The raw pointer is taken before the leg is moved into the multi-part move. Moving the
        // owner does not move the object, so the pointer stays good while the multi-part move
        // lives.
        legs[i] = leg->GetBezier().get();
        legs[i]->SetColour(VECTOR4(0.25f, 0.5f, 0.75f, 1.0f));
        multi->AddPath(std::move(leg));
    }
    // The middle performer gets the multi-part move, so that plain paths are drawn both before and
    // after it and a colour left over from its legs would be seen.
    performers[1]->GetSetData(1)->GetMotionControl()->GetMotionObjects().front() = multi;
    FrameCommand(ToolCanvasUsageMapping::kToolId);
    ASSERT_EQ(Harness().CurrentId(), ToolCanvasUsageMapping::kToolId);

    DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 0);
    GlRecorder recorder;
    CurrentTool()->Draw(GlCalls::kRenderMode);
    // One path each for performers 0 and 2 and two legs for performer 1 make four.
    EXPECT_EQ(recorder.GetDrawn().size(), 4u);
    std::vector<std::string> colours;
    for (const std::string& call : recorder.GetCalls())
        if (call.rfind("Color4f", 0) == 0)
            colours.push_back(call);
    // The order matters as well as the values: the overlay colour has to be set again after the
    // legs, or the last performer's path would come out in the legs' colour.
    EXPECT_EQ(colours, (std::vector<std::string>{"Color4f(40, 40, 40, 0.5)", "Color4f(0.25, 0.5, 0.75, 1)",
                                                 "Color4f(0.25, 0.5, 0.75, 1)", "Color4f(40, 40, 40, 0.5)"}));
    for (Bezier* leg : legs)
        EXPECT_FLOAT_EQ(leg->GetColour().v[1], 0.5f);
    // The overlay draws this path with an alpha of 0.5, yet the path's own alpha is still 1: the
    // overlay colour was not stored in it.
    EXPECT_FLOAT_EQ(PathOf(0, 1)->GetColour().v[3], 1.0f);
}

// ---- Options ----

class Options : public zeq::test::ToolFixture
{
protected:
    void SetUp() override
    {
        ToolFixture::SetUp();
        // Operate has to be off before the panel opens, because it is switching it on that asks
        // for the code; switching it off shows no dialog.
        Admin().SetOperative(false);
        FrameCommand(ToolOptions::kToolId);
        ASSERT_NE(Panel(), nullptr);
    }
    void TearDown() override
    {
        ToolFixture::TearDown();
        // These tests write to the settings file and the configuration store, so restoring memory
        // is not enough. The save comes after the status is cleared, so that the file holds the
        // cleared status too.
        Admin().SetOperative(false);
        zeq::config::DeleteValue(ToolOpPanel::kStore, ToolOpPanel::kAccessCodeKey);
        GlobalSettings::Instance()->Save();
    }
    ToolOpPanel* Panel() { return PanelAs<ToolOpPanel>(); }
    static AdministrationSettings& Admin() { return GlobalSettings::Instance()->GetAdministrationSettings(); }
    // Clicks Operate and answers the password dialog with the entry.
    void EnterCode(ScriptedPromptService& prompts, const wxString& entry)
    {
        // The answer is queued before the click, because the dialog is modal: the click does not
        // return until the dialog has been dismissed.
        prompts.ExpectDialog(DialogScript()
                                 .Run([this, entry](wxDialog& dialog) {
                                     // A cast to a reference throws if some other kind of dialog
                                     // opens, so the entry cannot end up in the wrong one.
                                     auto& entryDialog = dynamic_cast<wxTextEntryDialog&>(dialog);
                                     entryDialog.SetValue(entry);
                                     for (wxWindow* child : dialog.GetChildren())
                                         if (auto* text = dynamic_cast<wxTextCtrl*>(child))
                                             masked = text->HasFlag(wxTE_PASSWORD);
                                 })
                                 .Press("OK"));
        ClickOn(Panel()->GetControls().operate->GetControl());
    }

    // Starts false and is set from the text field of the dialog answered last, so it is true only
    // after a dialog whose field hides its input.
    bool masked = false;
};

TEST_F(Options, EachSwitchIsSavedAtOnce)
{
    const bool autoScroll = GlobalSettings::Instance()->GetAutoScroll();
    const bool sendLogs = Admin().GetSendLogs();
    ClickOn(Panel()->GetControls().autoScroll->GetControl());
    ClickOn(Panel()->GetControls().sendLogs->GetControl());
    {
        // A second settings object, separate from the singleton, shows what was stored and not
        // what is merely held in memory. It keeps the values it was built with, so the check after
        // the second pair of clicks needs a new one.
        GlobalSettings stored;
        EXPECT_EQ(stored.GetAutoScroll(), !autoScroll);
        EXPECT_EQ(stored.GetAdministrationSettings().GetSendLogs(), !sendLogs);
    }
    EXPECT_EQ(Panel()->GetControls().autoScroll->GetValue(), !autoScroll);
    // Clicking again puts both switches back and shows that the change in the other direction is
    // saved as well.
    ClickOn(Panel()->GetControls().autoScroll->GetControl());
    ClickOn(Panel()->GetControls().sendLogs->GetControl());
    GlobalSettings stored;
    EXPECT_EQ(stored.GetAutoScroll(), autoScroll);
    EXPECT_EQ(stored.GetAdministrationSettings().GetSendLogs(), sendLogs);
}

TEST_F(Options, AWrongCodeIsRefusedAndTheRightOneSwitchesOperateOn)
{
    ScriptedPromptService prompts;
    // Wrong case, a leading space, a trailing space and nothing at all: the comparison is exact
    // and the entry is not trimmed.
    for (const char* wrong : {"quartzpilgrim", " QuartzPilgrim", "QuartzPilgrim ", ""})
    {
        SCOPED_TRACE(wrong);
        EnterCode(prompts, wrong);
        ASSERT_FALSE(prompts.Messages().empty());
        EXPECT_EQ(prompts.Messages().back().caption, "Invalid password");
        EXPECT_FALSE(Admin().GetOperative());
        EXPECT_FALSE(Panel()->GetControls().operate->GetValue());
    }
    EXPECT_TRUE(masked);

    EnterCode(prompts, "QuartzPilgrim");
    EXPECT_EQ(prompts.Messages().back().caption, "Congratulations!");
    EXPECT_TRUE(Admin().GetOperative());
    EXPECT_TRUE(Panel()->GetControls().operate->GetValue());
    // Read through a fresh settings object: accepting the code also stores the status, with no
    // separate save.
    EXPECT_TRUE(GlobalSettings().GetAdministrationSettings().GetOperative());
    for (const ScriptedPromptService::ShownDialog& shown : prompts.Dialogs())
        for (const wxString& text : shown.texts)
            EXPECT_EQ(text.Find("QuartzPilgrim"), wxNOT_FOUND);

    // Off: no dialog, and the file keeps the status until the next save.
    const std::size_t dialogs = prompts.Dialogs().size();
    ClickOn(Panel()->GetControls().operate->GetControl());
    EXPECT_FALSE(Admin().GetOperative());
    EXPECT_EQ(prompts.Dialogs().size(), dialogs);
    EXPECT_TRUE(GlobalSettings().GetAdministrationSettings().GetOperative());
    EXPECT_TRUE(prompts.Failures().empty());
}

TEST_F(Options, TheAccessCodeIsReadFromTheConfigurationStore)
{
    // With a code in the store, the one accepted in the test above is refused: the stored code
    // replaces it and does not add to it.
    ASSERT_TRUE(zeq::config::WriteString(ToolOpPanel::kStore, ToolOpPanel::kAccessCodeKey, "MarchOn"));
    ScriptedPromptService prompts;
    EnterCode(prompts, "QuartzPilgrim");
    EXPECT_FALSE(Admin().GetOperative());
    EnterCode(prompts, "MarchOn");
    EXPECT_TRUE(Admin().GetOperative());
    // Checking the code never writes it.
    EXPECT_EQ(zeq::config::ReadString(ToolOpPanel::kStore, ToolOpPanel::kAccessCodeKey, ""), "MarchOn");
}

// ---- Render to video ----

class RenderToVideo : public zeq::test::ToolFixture
{
protected:
    ToolRenderPanel* Panel() { return PanelAs<ToolRenderPanel>(); }
    static wxSize ViewSize() { return View()->GetClientSize(); }
};

TEST_F(RenderToVideo, TheWholeCanvasZoomFitsTheWiderSide)
{
    // The margin counts on both sides: 360 + 30 = 390 and 160 + 30 = 190. Each is divided by the
    // view's side, and a tenth of the larger ratio is the zoom. For 1000 x 400 the ratios are 0.39
    // and 0.475, giving 0.0475; for 390 x 1000 they are 1 and 0.19, giving 0.1.
    EXPECT_NEAR(ToolRenderPanel::WholeCanvasZoom(360.0f, 160.0f, 15.0f, 15.0f, wxSize(1000, 400)), 0.0475f, 1e-6f);
    EXPECT_NEAR(ToolRenderPanel::WholeCanvasZoom(360.0f, 160.0f, 15.0f, 15.0f, wxSize(390, 1000)), 0.1f, 1e-6f);
}

TEST_F(RenderToVideo, AFolderDeeperThanTwoShowsItsLastName)
{
    // Four folders deep, the text is cut to the last name; two deep, the path is shown whole and
    // gains a closing slash.
    EXPECT_EQ(ToolRenderPanel::ShortFolderText("/home/ann/Documents/Drills/"), "/.../Drills");
    EXPECT_EQ(ToolRenderPanel::ShortFolderText("/home/ann"), "/home/ann/");
}

TEST_F(RenderToVideo, OpeningChangesNothingAndViewPointsMoveTheCamera)
{
    const wxSize before = ViewSize();
    FrameCommand(ToolRender::kToolId);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(ViewSize(), before);
    EXPECT_EQ(Panel()->GetFileName()->GetValue(), "Best_Drill_Ever");
    // The panel shows the shortened text while GetLocation keeps the full folder, so the two are
    // compared through the same shortening.
    EXPECT_EQ(Panel()->GetLocationText(), ToolRenderPanel::ShortFolderText(Panel()->GetLocation()));

    ClickControl(ToolRenderPanel::kSize1280x720);
    EXPECT_EQ(Panel()->GetCaptureSizeChoice(), ToolRenderPanel::kSize1280x720);
    ClickControl(ToolRenderPanel::kCurrentFrame);
    EXPECT_EQ(Panel()->GetCaptureSizeChoice(), ToolRenderPanel::kCurrentFrame);

    ClickControl(ToolRenderPanel::kView2DWholeCanvas);
    EXPECT_GT(GetGui()->GetCamera()->GetOrthoZoom(), 0.0f);

    ClickControl(ToolRenderPanel::kWholeProduction);
    // The range ends at the number of the last set, which equals the number of sets because sets
    // count from 1.
    EXPECT_EQ(Panel()->GetCaptureRange().GetEnd().GetSet(), DrillSetListSingleton::Instance()->GetNumberOfSets());
    Harness().Close();
}

// The capture sizes need a screen larger than the main window: they run on a 2560 x 1440 screen
// of their own (tests/CMakeLists.txt), and skip on a smaller one.
class RenderVideoCaptureSize : public RenderToVideo
{
protected:
    void SetUp() override
    {
        // The skip returns before the base class opens anything, and the test's body is then not
        // run.
        if (wxGetDisplaySize().x < 2560 || wxGetDisplaySize().y < 1440)
            GTEST_SKIP() << "needs a 2560 x 1440 screen";
        RenderToVideo::SetUp();
    }
    // The view's size once the layout has settled on it (the window's own size arrives late).
    static bool ViewSettlesAt(const wxSize& size)
    {
        // Events are pumped while waiting, since the layout cannot settle unless they are handled.
        // After five seconds without a match the result is false.
        return PumpUntil([&size] { return ViewSize() == size; }, std::chrono::seconds(5));
    }
};

TEST_F(RenderVideoCaptureSize, AChosenSizeHoldsInTheLayoutUntilTheToolCloses)
{
    const wxSize before = ViewSize();
    const wxSize frameBefore = Frame()->GetSize();
    // The view has to start narrower than 1280, or reaching that size would not show that the
    // window grew.
    ASSERT_LT(before.x, 1280);
    FrameCommand(ToolRender::kToolId);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(ViewSize(), before);

    // Larger than the window's pane: the window grows to hold it.
    ClickControl(ToolRenderPanel::kSize1280x720);
    EXPECT_TRUE(ViewSettlesAt(wxSize(1280, 720))) << ViewSize().x << " x " << ViewSize().y;
    // Current Frame takes the view as it stands, so the size chosen before it stays at 1280 x 720
    // and only the choice changes.
    ClickControl(ToolRenderPanel::kCurrentFrame);
    EXPECT_TRUE(ViewSettlesAt(wxSize(1280, 720)));
    EXPECT_EQ(Panel()->GetCaptureSizeChoice(), ToolRenderPanel::kCurrentFrame);
    // The window's own layout keeps it: a new layout pass and a view point's view change.
    Frame()->GetAuiManager().Update();
    Frame()->GetPanelMain()->Layout();
    EXPECT_TRUE(ViewSettlesAt(wxSize(1280, 720)));
    // Nor can the window be made too small for it.
    Frame()->SetSize(frameBefore);
    // The layout pass comes after the window has been shrunk, so the view's size is tested against
    // the old, smaller frame.
    Frame()->GetAuiManager().Update();
    EXPECT_TRUE(ViewSettlesAt(wxSize(1280, 720)));
    ClickControl(ToolRenderPanel::kSize1920x1080);
    ClickControl(ToolRenderPanel::kView3DLowBox);
    EXPECT_TRUE(ViewSettlesAt(wxSize(1920, 1080))) << ViewSize().x << " x " << ViewSize().y;
    // Smaller than the pane: the view keeps exactly that size.
    ClickControl(ToolRenderPanel::kSize800x600);
    EXPECT_TRUE(ViewSettlesAt(wxSize(800, 600))) << ViewSize().x << " x " << ViewSize().y;
    ClickControl(ToolRenderPanel::kView2DWholeCanvas);
    EXPECT_TRUE(ViewSettlesAt(wxSize(800, 600)));

    Harness().Close();
    EXPECT_TRUE(ViewSettlesAt(before)) << ViewSize().x << " x " << ViewSize().y;
    EXPECT_TRUE(PumpUntil([&frameBefore] { return Frame()->GetSize() == frameBefore; }, std::chrono::seconds(5)));
    // Matching sizes alone could hide a leftover limit. Both the pane's minimum and the view's
    // maximum must be back at the default, which means unset, or later resizing would still be
    // held.
    const wxAuiPaneInfo& pane = Frame()->GetAuiManager().GetPane(Frame()->GetPanelMain());
    EXPECT_EQ(pane.min_size, wxDefaultSize);
    EXPECT_EQ(View()->GetMaxSize(), wxDefaultSize);
}

TEST_F(RenderVideoCaptureSize, ASizeWithinTheWindowLeavesTheWindowAsItWas)
{
    Frame()->SetSize(wxSize(1600, 1100));
    Frame()->GetAuiManager().Update();
    // Read back after the resize, because a window manager may grant a size other than the one
    // asked for.
    const wxSize frameBefore = Frame()->GetSize();
    FrameCommand(ToolRender::kToolId);
    const wxSize before = ViewSize();
    // The view must be larger than 800 x 600 in both directions; otherwise the window would have
    // to grow, which is the other test's case.
    ASSERT_GT(before.x, 800);
    ASSERT_GT(before.y, 600);

    ClickControl(ToolRenderPanel::kSize800x600);
    EXPECT_TRUE(ViewSettlesAt(wxSize(800, 600))) << ViewSize().x << " x " << ViewSize().y;
    EXPECT_EQ(Frame()->GetSize(), frameBefore);
    Harness().Close();
    // Once the tool is closed the view fills its pane again. The wait is for more than 800 x 600
    // in both directions, not for the exact earlier size.
    EXPECT_TRUE(PumpUntil([] { return ViewSize().x > 800 && ViewSize().y > 600; }, std::chrono::seconds(5)));
    EXPECT_EQ(Frame()->GetSize(), frameBefore);
}

} // namespace viewtoolsgui_test
