#include "frame/DrillFrame.h"

#include <algorithm>

#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/icon.h>
#include <wx/timer.h>

#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/KeyHintRegistry.h"
#include "foundation/ToolModeIds.h"
#include "frame/FrameInputFilter.h"
#include "frame/FrameWindowServices.h"
#include "frame/InfoPanel.h"
#include "frame/MainToolbar.h"
#include "frame/ToggleToolbar.h"
#include "frame/myAuiDockArt.h"
#include "models/CalPropModelLoader.h"
#include "platform/CloseRequestWatch.h"
#include "platform/DialogDefaults.h"
#include "platform/Log.h"
#include "platform/ModalDialogs.h"
#include "platform/Power.h"
#include "platform/PromptService.h"
#include "frame/PanelMain.h"
#include "timeline/PanelTimeline.h"
#include "tools/ToolSingleton.h"
#include "print/DrillPanel.h"
#include "view/GL_Window.h"
#include "view/GuiFigureServices.h"

wxDEFINE_EVENT(EVT_FRAME_SET_TOOL, wxCommandEvent);
wxDEFINE_EVENT(EVT_POWER_RESUME, wxCommandEvent);

namespace
{
DrillFrame* theFrame = nullptr;
bool shutdownDone = false;
bool shutdownBegun = false;

constexpr int kWelcomeTool = zeq::tool_id::kWelcomeTool;

FrameWindowServices& WindowServicesOfFrame()
{
    static FrameWindowServices services;
    return services;
}

GuiFigureServices& FigureServicesOfFrame()
{
    static GuiFigureServices services;
    return services;
}

void Flip(wxAuiPaneInfo& pane)
{
    if (pane.IsOk())
        pane.Show(!pane.IsShown());
}
} // namespace

DrillFrame::DrillFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
    : wxMDIParentFrame(parent, id, title, position, size, style, "frame"),
      auiManager(nullptr, wxAUI_MGR_DEFAULT)
{
    ForgetShutdown();
    ZLOG_STATUS("DrillFrame::DrillFrame", "DrillFrame::DrillFrame");
    inputFilter = std::make_unique<FrameInputFilter>();
    mainToolbar = nullptr;
    autoSaveTimer = nullptr;
    sleepBlocker.reset();
    theFrame = this;
    ToolHost::Install(this);
    WindowServices::Install(&WindowServicesOfFrame());
    FigureServices::Install(&FigureServicesOfFrame());
    static CalPropModelLoader propModels;
    PropModelLoader::Install(&propModels);

    auiManager.SetManagedWindow(this);
    // The pane manager takes the window's size events first and, in a frame like this one, lets
    // none go on: the size is watched on its way in.
    madeSize = size;
    auiManager.Bind(wxEVT_SIZE, &DrillFrame::prv_OnSizeKeepRestoredSize, this);
    Bind(wxEVT_ACTIVATE, &DrillFrame::prv_OnActivate, this);
    if (wxFileExists("bitmaps/icon1.ico"))
    {
        wxLogNull quiet;
        wxIcon icon("bitmaps/icon1.ico", wxBITMAP_TYPE_ICO);
        if (icon.IsOk())
            SetIcon(icon);
    }
    auiManager.SetArtProvider(new myAuiDockArt());
    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 10));
    SetFont(font);

    setList = DrillSetListSingleton::Instance();
    performerList = PerformerListSingleton::Instance();
    keyHints = KeyHintRegistry::Instance();
    prv_CreateDocument();

    CreateMenuBar();
    InitPageSetup();
    CreatePanes();
    CreateAcceleratorTable();

    tools = ToolSingleton::Instance();
    if (tools)
    {
        tools->SetAuiManager(&auiManager);
        tools->SetFrame(this);
        tools->SetTool(kWelcomeTool);
    }
    auiManager.Update();
    // A close never runs under an open modal dialog's run, the toolkit's message boxes and file
    // choosers included: they are followed from now on.
    zeq::modal::Follow();
    // Message boxes and dialogs show their default button and the keyboard focus as they open.
    zeq::platform::ShowDialogDefaults();
    // The close box pressed while a modal dialog runs (the wizard, a message box, the release
    // notes) or while a progress window holds this window disabled reaches no close handler: the
    // close waits for the dialog (and for the work beneath it) and then runs. One pressed while this
    // close asks about unsaved changes is this same close; one pressed while a command's file is
    // chosen (before its work) gives way to the choice, whose command then opens or writes the file
    // and leaves the program running.
    closeWatch = std::make_unique<zeq::platform::CloseRequestWatch>(*this, [this] {
        if (!closing && !IsShutdownDone() && (documentWork > 0 || !PromptService::IsChoosingFile()))
            prv_HoldClose(false);
    });
}

void DrillFrame::prv_OnActivate(wxActivateEvent& event)
{
    event.Skip();
    // Looked at once the toolkit has given the keyboard back to the control that had it.
    if (event.GetActive())
        CallAfter(&DrillFrame::prv_GiveKeyboardToMainView);
}

void DrillFrame::prv_GiveKeyboardToMainView()
{
    // A dialog, a preview or a window of the program's own that closes leaves the keyboard with
    // the control of this window that had it, unless that one was disabled meanwhile (a preview
    // disables the other windows while it is up) or none had it (as after the wizard of a first
    // start): then no control has it, and the field view (the print page in its place) takes it,
    // as a desktop program's main view does.
    if (IsShutdownDone() || IsBeingDeleted() || !IsActive() || !IsEnabled() || IsModalDialogOpen())
        return;
    if (wxWindow* focus = FindFocus(); focus != nullptr && wxGetTopLevelParent(focus) == this)
        return;
    if (panelMain == nullptr)
        return;
    for (wxWindow* view : {static_cast<wxWindow*>(panelMain->GetGLWindow()),
                           static_cast<wxWindow*>(panelMain->GetDrillPanel())})
        if (view != nullptr && view->IsShownOnScreen() && view->IsEnabled())
        {
            view->SetFocus();
            return;
        }
}

void DrillFrame::prv_OnSizeKeepRestoredSize(wxSizeEvent& event)
{
    event.Skip();
    const bool maximized = IsMaximized();
    const bool restored = wasMaximized && !maximized && !IsIconized() && !IsFullScreen();
    wasMaximized = maximized;
    if (!restored || madeSize.x <= 0 || madeSize.y <= 0)
        return;
    // Sized once the window manager's restore has run its course: a size asked for inside it is
    // lost.
    CallAfter(
        [this]
        {
            if (IsMaximized() || IsIconized() || IsFullScreen())
                return;
            const wxRect area = wxDisplay(this).GetClientArea();
            const wxSize now = GetSize();
            const wxSize wanted(std::min(std::max(now.x, madeSize.x), area.width),
                                std::min(std::max(now.y, madeSize.y), area.height));
            if (wanted.x <= now.x && wanted.y <= now.y)
                return;
            ZLOG_STATUS("DrillFrame::prv_OnSizeKeepRestoredSize", "restored at %i x %i, sized %i x %i", now.x, now.y,
                        wanted.x, wanted.y);
            SetSize(wanted);
        });
}

DrillFrame::~DrillFrame()
{
    delete pageSetup;
    pageSetup = nullptr;
    if (autoSaveTimer)
    {
        autoSaveTimer->Stop();
        delete autoSaveTimer;
        autoSaveTimer = nullptr;
    }
    resumeSubscription.reset();
    sleepBlocker.reset();
    // A frame torn down without a completed close still lets go of its panes.
    if (auiManager.GetManagedWindow())
        auiManager.UnInit();
    if (theFrame == this)
    {
        WindowServices::Install(nullptr);
        if (ToolSingleton* registry = ToolSingleton::Existing())
            registry->ForgetFrame(this);
        // Nothing may reach a window that is gone through the frame pointer.
        // The shutdown stays begun: an answer handled after the window has gone opens no window
        // in its place.
        theFrame = nullptr;
        ToolHost::Install(nullptr);
    }
}

DrillFrame* DrillFrame::GetFrame()
{
    return theFrame;
}

bool DrillFrame::IsShutdownDone()
{
    return shutdownDone;
}

void DrillFrame::MarkShutdownDone()
{
    shutdownDone = true;
}

bool DrillFrame::IsShutdownBegun()
{
    return shutdownBegun;
}

void DrillFrame::MarkShutdownBegun()
{
    shutdownBegun = true;
}

void DrillFrame::ForgetShutdown()
{
    shutdownDone = false;
    shutdownBegun = false;
}

ProductionInfo* DrillFrame::GetProductionInfo()
{
    return DrillSetListSingleton::Instance()->GetProductionInfo();
}

// ---- Construction steps ----

PanelMain* DrillFrame::CreatePanelMain()
{
    ZLOG_STATUS("DrillFrame::CreatePanelMain", "DrillFrame::CreatePanelMain");
    panelMain = new PanelMain(this);
    return panelMain;
}

MainToolbar* DrillFrame::CreateMainToolbar()
{
    mainToolbar = new MainToolbar(this);
    return mainToolbar;
}

ToggleToolbar* DrillFrame::CreateToggleToolbar()
{
    toggleToolbar = new ToggleToolbar(this);
    return toggleToolbar;
}

InfoPanel* DrillFrame::CreateInfoPanel()
{
    infoPanel = new InfoPanel(this);
    infoPanel->SetSize(wxSize(130, 170));
    return infoPanel;
}

PanelTimeline* DrillFrame::CreatePanelTimeline()
{
    panelTimeline = new PanelTimeline(this);
    PanelTimeline::SetShown(panelTimeline);
    return panelTimeline;
}

void DrillFrame::CreatePanes()
{
    ZLOG_STATUS("DrillFrame::CreatePanes", "DrillFrame::CreatePanes");
    auiManager.AddPane(CreatePanelMain(), wxAuiPaneInfo().Name("panelMain").CenterPane().PaneBorder(false));
    auiManager.AddPane(CreatePanelTimeline(), wxAuiPaneInfo()
                                                  .Name("PanelTimeline")
                                                  .CaptionVisible(false)
                                                  .Bottom()
                                                  .MinSize(800, 76)
                                                  .CloseButton(false)
                                                  .PaneBorder(false)
                                                  .Floatable(false)
                                                  .Fixed());
    const auto toolbarPane = [](const char* name, const wxString& caption, int row, int minHeight) {
        return wxAuiPaneInfo()
            .Name(name)
            .Caption(caption)
            .CaptionVisible(false)
            .Top()
            .Row(row)
            .Position(0)
            .MinSize(30, minHeight)
            .CloseButton(false)
            .LeftDockable(false)
            .RightDockable(false)
            .BottomDockable(false)
            .Fixed()
            .Movable(false)
            .PaneBorder(false);
    };
    auiManager.AddPane(CreateMainToolbar(), toolbarPane("tb", _("Toolbar"), 0, 39));
    auiManager.AddPane(CreateToggleToolbar(), toolbarPane("tbt", _("Toggle Toolbar"), 1, 23));
    auiManager.AddPane(CreateInfoPanel(), wxAuiPaneInfo()
                                              .Name("Information")
                                              .CaptionVisible(false)
                                              .Left()
                                              .Row(0)
                                              .Position(1)
                                              .BestSize(150, 110)
                                              .CloseButton(false)
                                              .Floatable(false)
                                              .Fixed());

    // The panes cover the whole client area; the MDI client window under them stays hidden.
    if (wxWindow* client = GetClientWindow())
        client->Hide();
    wxAuiPaneInfoArray& panes = auiManager.GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (!panes[i].IsToolbar())
            panes[i].Hide();
    for (const char* name : {"PanelTimeline", "panelMain", "Information", "tb", "tbt"})
        auiManager.GetPane(name).Show();
}

void DrillFrame::InitPageSetup()
{
    GlobalSettings* settings = GlobalSettings::Instance();
    pageSetup = new wxPageSetupDialogData(settings->GetPrintData());
    pageSetup->SetMarginTopLeft(wxPoint(10, 10));
    pageSetup->SetMarginBottomRight(wxPoint(10, 10));
    settings->SetPrintData(pageSetup->GetPrintData(), false);
}

// ---- Frame-level operations ----

void DrillFrame::RefreshDrillView()
{
    if (!panelMain)
        return;
    if (DrillPanel* page = panelMain->GetDrillPanel())
        page->SetNeedsRedraw(true);
    panelMain->UpdateView();
}

int DrillFrame::GetViewMode()
{
    return panelMain ? panelMain->GetViewMode() : 0;
}

void DrillFrame::UpdateView()
{
    if (panelMain)
        panelMain->UpdateView();
}

void DrillFrame::TogglePanes(int mask)
{
    const bool welcome = tools && tools->IsCurrentTool(kWelcomeTool);
    const char* toolPane = welcome ? "Welcome" : "ToolPane";
    switch (mask)
    {
    case 16:
        Flip(auiManager.GetPane("Information"));
        Flip(auiManager.GetPane(toolPane));
        break;
    case 64:
        Flip(auiManager.GetPane("tb"));
        Flip(auiManager.GetPane("tbt"));
        break;
    case 128:
        Flip(auiManager.GetPane("PanelTimeline"));
        break;
    case 240: {
        const bool show = !auiManager.GetPane("PanelTimeline").IsShown();
        for (const char* name : {"PanelTimeline", "tb", "tbt", "Information", toolPane})
        {
            wxAuiPaneInfo& pane = auiManager.GetPane(name);
            if (pane.IsOk())
                pane.Show(show);
        }
        break;
    }
    default:
        break;
    }
    auiManager.Update();
    RefreshLayout();
}

void DrillFrame::SetViewMode(int view, bool closeEditors)
{
    const int current = tools ? tools->GetCurrentToolId() : 0;
    const auto isOneOf = [current](std::initializer_list<int> ids) {
        return std::find(ids.begin(), ids.end(), current) != ids.end();
    };
    if (closeEditors && tools && isOneOf({805, 823, 850, 851, 852}))
    {
        if (!tools->SetTool(0))
            return;
    }
    if (toggleToolbar)
        toggleToolbar->SetViewToggle(view == 703 ? 702 : view == 704 ? 701 : view);
    if (panelMain)
        panelMain->SwitchView(view);
    RefreshLayout();
    if (tools && isOneOf({700, 840, 841, 842}) && view != 700)
        tools->SetTool(0);
    if (view == 700)
    {
        if (tools)
            tools->SetTool(700);
        UpdateToggleToolbar();
    }
}

void DrillFrame::SetModeToggle(int mode)
{
    if (toggleToolbar)
        toggleToolbar->SetModeToggle(mode);
}

void DrillFrame::UpdateUndoRedoButtons()
{
    if (mainToolbar)
        mainToolbar->UpdateUndoRedoButtons();
}

void DrillFrame::UpdateToggleToolbar()
{
    if (toggleToolbar)
        toggleToolbar->UpdateFromSettings();
}

bool DrillFrame::SetDockedPaneHeight(wxWindow* pane, int height)
{
    if (pane == nullptr || pane->GetParent() != this)
        return false;
    wxAuiPaneInfo& info = auiManager.GetPane(pane);
    if (info.IsOk())
        info.MinSize(-1, height);
    auiManager.Update();
    RefreshLayout();
    return true;
}

void DrillFrame::SetViewToggle(int view)
{
    if (toggleToolbar)
        toggleToolbar->SetViewToggle(view);
}

void DrillFrame::QueueSetTool(int id)
{
    GetEventHandler()->QueueEvent(new wxCommandEvent(EVT_FRAME_SET_TOOL, id));
}

void DrillFrame::HighlightTool(int toolId, bool on)
{
    // A tool without a button of its own changes nothing on the bar.
    if (mainToolbar)
        if (const int button = mainToolbar->ButtonOfTool(toolId))
            mainToolbar->HighlightTool(button, on);
}

void DrillFrame::RefreshLayout()
{
    const wxSize size = GetSize();
    SetSize(size.GetWidth(), size.GetHeight());
}

void DrillFrame::OnPerformanceDetailTool(wxCommandEvent&)
{
    if (tools)
        tools->SetTool(820);
    if (panelMain)
        panelMain->UpdateView();
}
