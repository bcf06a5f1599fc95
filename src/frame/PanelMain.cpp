/*
 * Holds the GL field view and the print page in one sizer, with one of them hidden at a time, and
 * drives the redraws. UpdateView is the centre: it ticks the playback clock, redraws the view that
 * fits viewMode and arms the one-shot timer, whose handler calls UpdateView again, so the chain
 * ends by itself when playback stops. SwitchView changes which child is visible and then calls
 * SetViewMode, which prepares the field view, the tools and the Gui's graphics. The constructor
 * makes only the windows; Initialize has to follow before the pane is used.
 */
#include "frame/PanelMain.h"

#include <algorithm>
#include <chrono>

#include <wx/sizer.h>
#include <wx/time.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/DisplaySettings.h"
#include "foundation/GlobalSettings.h"
#include "foundation/ViewModeIds.h"
#include "frame/DrillFrame.h"
#include "platform/Log.h"
#include "timeline/DrillMediaCtrl.h"
#include "tools/ToolSingleton.h"
#include "print/DrillPanel.h"
#include "view/GL_Window.h"
#include "drill/FieldGeometry.h"
#include "view/Gui.h"

namespace
{
// The page of the main pane made last.
DrillPanel* shownPage = nullptr;

constexpr int kPrintLayout = zeq::view_id::kPrintLayout;
constexpr int k3D = zeq::view_id::k3D;
constexpr int k2D = zeq::view_id::k2D;
constexpr int kCanvasEditor2D = zeq::view_id::kCanvasEditor2D;
constexpr int kModelPreview = zeq::view_id::kModelPreview;
constexpr int kVideoCapture = zeq::view_id::kVideoCapture;
constexpr int kCustomField = FieldGeometry::kCustom;
constexpr int kMusicPlaying = 2;

bool CanvasTexturesEnabled()
{
    return GlobalSettings::GetCurrentDisplaySettings().GetCanvasTexturesEnabled();
}
} // namespace

PanelMain::PanelMain(wxWindow* parent)
    : wxPanel(parent, kWindowId, wxPoint(0, 0), wxDefaultSize, wxNO_BORDER, "panel")
{
    sizer = new wxBoxSizer(wxHORIZONTAL);

    wxGLAttributes attributes;
    // EndList closes the attribute list, so it stays last in the chain.
    attributes.PlatformDefaults().RGBA().MinRGBA(8, 8, 8, 8).DoubleBuffer().Depth(24).EndList();
    fieldView = new GL_Window(this, attributes, wxID_ANY, wxPoint(0, 0), wxSize(800, 600),
                              wxNO_BORDER | wxCLIP_CHILDREN, "myGLCanvas");

    page = new DrillPanel(this);
    shownPage = page;
    // Matches the 2-D mode set below. A sizer gives hidden windows no room, so the field view
    // fills the pane although both have proportion 1.
    page->Hide();

    sizer->Add(fieldView, 1, wxEXPAND, 0);
    sizer->Add(page, 1, wxEXPAND, 0);
    SetSizer(sizer);

    // Set directly, since SetViewMode also creates the grid and field graphics; Initialize passes
    // this value to it after InitGL.
    viewMode = k2D;
    performers = PerformerListSingleton::Instance();
    // A timer without an owner sends its events to itself, hence the Bind on the timer and not on
    // the panel.
    ticks.Bind(wxEVT_TIMER, &PanelMain::prv_OnTick, this);
}

PanelMain::~PanelMain()
{
    // A pane made later may have put its own page here already; that one must stay.
    if (shownPage == page)
        shownPage = nullptr;
}

DrillPanel* PanelMain::GetShownDrillPanel()
{
    return shownPage;
}

PanelMain::ClockSource PanelMain::ChooseClockSource(int viewMode, bool musicPlaying)
{
    return PlaybackClock::ChooseClockSource(viewMode == kVideoCapture, musicPlaying);
}

void PanelMain::UpdateView()
{
    // Taken before any work, so that the time spent covers both the tick and the redraw.
    const auto began = std::chrono::steady_clock::now();
    if (performers && performers->IsPlaying())
    {
        DrillMediaCtrl* music = DrillMediaCtrl::Instance();
        const bool musicPlaying = music && music->GetState() == kMusicPlaying;
        playbackClock.Tick(*performers, viewMode == kVideoCapture, musicPlaying,
                           [music] { return static_cast<std::int64_t>(music->Tell()); });
    }

    if (viewMode == kPrintLayout)
    {
        if (page)
            page->Refresh(true);
    }
    else if (fieldView)
    {
        // Refresh only marks the window; Update paints it at once, so the drawing time counts in
        // the delay worked out below.
        fieldView->Refresh(false);
        fieldView->Update();
    }

    // Asked again, in case playback ended during this update; then no further tick is set.
    if (performers && performers->IsPlaying())
    {
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
        // An update of 5 ms is followed by a wait of 11 ms, which makes a 16 ms frame. One of 30
        // ms would give -14, so the minimum of 4 ms applies.
        ticks.StartOnce(static_cast<int>(std::max<long long>(kTickGapMsAfterUpdate, kTickMs - spent)));
    }
}

void PanelMain::StartPlaybackTicks()
{
    // A tick that is already due is left alone, as starting the timer again would push it back.
    if (performers && performers->IsPlaying() && !ticks.IsRunning())
        ticks.StartOnce(kTickGapMsAfterUpdate);
}

void PanelMain::prv_OnTick(wxTimerEvent&)
{
    // Playback may have stopped since the tick was set; returning here ends the chain.
    if (performers && performers->IsPlaying())
        UpdateView();
}

void PanelMain::Initialize()
{
    ZLOG_STATUS("PanelMain::Initialize", "PanelMain::Initialize");
    Show();
    fieldView->Show();
    // The Gui's GL resources are set up by the view once it is on screen.
    fieldView->InitGL();
    ZLOG_STATUS("PanelMain::Initialize", "PanelMain::Initialize SetDisplayMode");
    SetViewMode(viewMode);

    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    sets->AddNewSet(8, -1, false, true);
    DrillSet* first = sets->GetDrillSetAt(sets->GetNumberOfSets());
    first->SetTempo(DrillSet::kDefaultTempo);
    first->SetCounts(8);
    sets->SetCurrentSetAndCount(1, 0);
    page->SetDrillSet(1);

    const double scale = GetGui()->GetFieldGeometry().GetFieldType() == kCustomField ? 0.1 : 0.07;
    sets->GetDrillSetAt(1)->GetSubset(-1)->SetPrintUserScale(wxRealPoint(scale, scale));
    page->SetPageSize(wxSize(800, 600));
    page->ResetPageView();
    ZLOG_STATUS("PanelMain::Initialize", "PanelMain::Initialize Done.");
}

void PanelMain::SwitchView(int view)
{
    // The keyboard focus inside the view that goes is given to the one shown: GTK leaves the window
    // without a focus when the focused control hides, and its keys then reach the menus' own
    // accelerators alone, past the main window's key handling and its accelerator table.
    wxWindow* focus = wxWindow::FindFocus();
    // When the focus is in neither view, for instance in a toolbar, shown stays null and the focus
    // is not moved.
    const auto holdsFocus = [focus](wxWindow* window)
    { return focus != nullptr && (focus == window || window->IsDescendant(focus)); };
    wxWindow* shown = nullptr;
    if (view == kPrintLayout)
    {
        if (holdsFocus(fieldView))
            shown = page;
        fieldView->Hide();
        page->Show();
    }
    else if (view == k3D || view == k2D || view == kCanvasEditor2D || view == kModelPreview)
    {
        if (holdsFocus(page))
            shown = fieldView;
        page->Hide();
        fieldView->Show();
    }
    // Only after Show, since a hidden window cannot take the focus. Video capture matches neither
    // branch above and leaves the visible view as it is.
    if (shown != nullptr)
        shown->SetFocus();
    SetViewMode(view);
    if (DrillFrame* frame = DrillFrame::GetFrame())
        frame->UpdateToggleToolbar();
    // The sizer has to share out the room again, as the view just shown had none while hidden.
    Layout();
    UpdateView();
}

void PanelMain::SetViewMode(int view)
{
    const int modeBefore = viewMode;
    const bool texturesBefore = CanvasTexturesEnabled();
    if (view == k3D || view == kModelPreview)
    {
        // The pane stores the model preview as 3-D, but the field view is told the view asked for:
        // 704 gives viewMode 701 and SetViewType(704).
        viewMode = k3D;
        fieldView->SetViewType(view);
        GetGui()->CreateGrid();
        GetGui()->CreateField();
    }
    else if (view == kVideoCapture || view == kPrintLayout)
    {
        // The field view keeps its type and graphics, so video capture goes on with the 2-D or 3-D
        // view set before.
        viewMode = view;
    }
    else
    {
        viewMode = view;
        // The canvas editor draws with the 2-D type while viewMode stays 703, so the tools can
        // still tell the two apart.
        fieldView->SetViewType(k2D);
        GetGui()->CreateGrid();
        GetGui()->CreateField();
    }
    if (ToolSingleton* tools = ToolSingleton::Instance())
        tools->SetViewMode(viewMode);
    // The setting is compared with its value before the mode change, and the skybox textures are
    // made again only when it differs.
    if (CanvasTexturesEnabled() != texturesBefore)
        GetGui()->CreateSkyboxTextures();
    // Printing takes the print-layout mode with the field view still on screen, which draws nothing
    // in that mode: what a dialog uncovered meanwhile (the print dialog, a file chooser) is drawn
    // again when the field view's mode comes back.
    if (modeBefore == kPrintLayout && viewMode != kPrintLayout && fieldView != nullptr &&
        fieldView->IsShown())
        fieldView->Refresh(false);
}

void PanelMain::Zoom(int step)
{
    // The canvas editor's mode (703) matches neither branch, so the step has no effect there. The
    // model preview zooms as 3-D, being stored as 701.
    if (viewMode == kPrintLayout)
        page->ZoomPage(static_cast<float>(step));
    else if (viewMode == k3D || viewMode == k2D || viewMode == kVideoCapture)
        fieldView->Zoom(static_cast<float>(step), -1, -1);
}

void PanelMain::ForgetPickedPerformers()
{
    fieldView->ResetPickState();
}
