// The main window's start-up (OnInit), its close (OnClose, OnExit) and the program's shutdown
// order (ShutDown), with the small services used on the way.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/scopeguard.h>
#include <wx/timer.h>

#include "frame/DialogAskToSendLog.h"
#include "frame/DialogVersionUpdate.h"
#include "drill/DrillSetListSingleton.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/CommandIds.h"
#include "foundation/ConfigurationValues.h"
#include "foundation/FileFormatVersion.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Header.h"
#include "foundation/InterfaceBitmaps.h"
#include "foundation/KeyHintRegistry.h"
#include "foundation/MiscFiles.h"
#include "foundation/ViewModeIds.h"
#include "frame/ApplicationServices.h"
#include "frame/DrillFrame.h"
#include "frame/PlaybackWorkers.h"
#include "frame/ToggleToolbar.h"
#include "models/DrumSetSingleton.h"
#include "models/FlagSingleton.h"
#include "platform/CloseRequestWatch.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/ModalDialogs.h"
#include "platform/Power.h"
#include "platform/PromptService.h"
#include "timeline/AudioEngine.h"
#include "frame/PanelMain.h"
#include "tools/ToolSingleton.h"
#include "frame/wizard/Wizard.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

#include "foundation/ToolModeIds.h"

namespace
{
using zeq::tool_id::kPerformerMode;
constexpr int kRectangleSelection = zeq::command_id::kRectangleSelection;
constexpr int kSettlePasses = 50;

// Commands that replace or close the drill: they wait while a loaded drill's camera settles.
bool WaitsForCamera(const wxEvent& event)
{
    if (event.GetEventType() != wxEVT_MENU && event.GetEventType() != wxEVT_BUTTON)
        return false;
    const int id = event.GetId();
    return id == wxID_OPEN || id == wxID_NEW || id == DrillFrame::kWizardCommand ||
           (id >= 16002 && id <= 16011) || id == 16018;
}
} // namespace

void DrillFrame::OnInit(wxCommandEvent&)
{
    // A window closed before its start-up command arrived has nothing left to start.
    if (IsShutdownDone())
        return;
    ZLOG_STATUS("DrillFrame::OnInit", "DrillFrame::OnInit: start");
    GlobalSettings* settings = GlobalSettings::Instance();
    AdministrationSettings& administration = settings->GetAdministrationSettings();
    if (administration.GetCleanExit() || ApplicationServices::Instance().IsAnotherInstanceRunning())
    {
        ZLOG_STATUS("DrillFrame::OnInit", "DrillFrame::OnInit: Tremolan closed properly last time");
        administration.SetCleanExit(false);
        settings->Save();
    }
    else
    {
        ZLOG_STATUS("DrillFrame::OnInit", "Tremolan didn't close properly last time! Asking to send log");
        if (administration.GetAskToSendLogs())
        {
            DialogAskToSendLog dialog(this, true, wxID_ANY, _("Tremolan"), wxDefaultPosition, wxSize(522, 240),
                                      wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP | wxTAB_TRAVERSAL);
            const int answer = PromptService::Instance().ShowDialog(dialog);
            administration.SetSendLogs(answer == 0);
            // The box starts ticked: a user who leaves it so has answered too, not only one who
            // toggles it.
            administration.SetAskToSendLogs(!dialog.DoNotAskAgain());
            settings->Save();
        }
        else
        {
            ZLOG_STATUS("DrillFrame::OnInit", "User does not want to be asked if the logs should be sent or not");
        }
        if (administration.GetSendLogs())
        {
            if (!ApplicationServices::Instance().SendLogToServer())
                ZLOG_ERROR("DrillFrame::OnInit", "DrillFrame::OnInit Logs could not be sent to server.");
        }
        else
        {
            ZLOG_STATUS("DrillFrame::OnInit", "User does not want logs to be sent");
        }
    }
    // A close pressed under the question about the log goes first.
    if (prv_StopStartUpForTheClose())
        return;

    ApplicationServices& application = ApplicationServices::Instance();
    application.CheckForNewVersion();
    application.CheckForNotifications();
    const wxString version = zeq::version::kProgramVersion;
    if (settings->IsNewReleaseNotesVersion(version))
        // The callback holds no window: the one shown over is the main window of the moment.
        application.FetchVersionUpdates(
            version, [version](const wxString& html, const wxString& text) { OnReleaseNotes(version, html, text); });

    InitWindow();

    // A close pressed under the question about the automatically saved drill goes first: the
    // latest drill is not read, nor the wizard opened.
    const bool recovered = OfferRecoveredFile();
    if (prv_StopStartUpForTheClose())
        return;
    if (!recovered && !OpenLatestDrill())
        WhenNoDialogIsOpen([this] { GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, kWizardCommand)); });

    ApplyStartModes();
}

void DrillFrame::InitWindow()
{
    // Each main window (a language change builds a new one) marks the run as not yet closed
    // cleanly and starts its own autosave and sleep blocker.
    GlobalSettings* settings = GlobalSettings::Instance();
    settings->GetAdministrationSettings().SetCleanExit(false);
    settings->Save();

    document->SetAutoSavePath(zeq::misc::GetAutoSavePath());
    delete autoSaveTimer;
    autoSaveTimer = new wxTimer(this, kAutoSaveTimerId);
    autoSaveTimer->Start(AutoSaveInterval(), wxTIMER_CONTINUOUS);

    sleepBlocker = std::make_unique<zeq::power::SleepBlocker>("Tremolan audio recovery");
    resumeSubscription = zeq::power::SubscribeToResume(
        [this] { GetEventHandler()->QueueEvent(new wxCommandEvent(EVT_POWER_RESUME)); });
}

int DrillFrame::AutoSaveInterval()
{
    // The configuration value "AUTOSAVE_INTERVAL_MS" may give another period, of a second or more.
    long ms = 0;
    if (zeq::configvalues::Get(kAutoSaveIntervalKey).ToLong(&ms) && ms >= kMinAutoSaveMs && ms <= kAutoSaveMs)
        return static_cast<int>(ms);
    return kAutoSaveMs;
}

void DrillFrame::ApplyStartModes()
{
    UpdateUndoRedoButtons();
    UpdateToggleToolbar();
    SetModeToggle(kPerformerMode);
    if (toggleToolbar)
        toggleToolbar->SetSelectionToggle(kRectangleSelection);
    SetViewMode(zeq::view_id::k2D, true);
    RefreshDrillView();
    Refresh(true);
}

bool DrillFrame::IsModalDialogOpen()
{
    // The toolkit's own dialogs (message boxes, file choosers) run modally without saying so.
    if (zeq::modal::Depth() > 0)
        return true;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog->IsModal())
            return true;
    return false;
}

bool DrillFrame::prv_IsDialogOpenBesidesTheWizard() const
{
    const bool wizardRuns = wizard != nullptr && wizard->IsModal();
    if (zeq::modal::Depth() > (wizardRuns ? 1 : 0))
        return true;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog != nullptr && dialog != wizard && dialog->IsModal())
            return true;
    return false;
}

bool DrillFrame::IsUserInputHeldBack()
{
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return loop != nullptr && loop->IsYielding() && !loop->IsEventAllowedInsideYield(wxEVT_CATEGORY_USER_INPUT);
}

bool DrillFrame::IsFreeOfDialogs()
{
    return !IsModalDialogOpen() && !IsUserInputHeldBack();
}

bool DrillFrame::CanOpenDialogNow()
{
    const DrillFrame* frame = GetFrame();
    return IsFreeOfDialogs() && (frame == nullptr || (!frame->IsCloseHeld() && !frame->IsDocumentWorkRunning()));
}

bool DrillFrame::IsCloseRequestPending() const
{
    return closeWatch != nullptr && closeWatch->IsRequestPending();
}

bool DrillFrame::IsCloseHeld() const
{
    return deferredClose || IsCloseRequestPending() || closing || IsShutdownBegun() || IsShutdownDone();
}

bool DrillFrame::prv_StopStartUpForTheClose()
{
    if (!IsCloseHeld())
        return false;
    ZLOG_STATUS("DrillFrame::OnInit", "DrillFrame::OnInit: start-up ends here, the main window closes");
    return true;
}

void DrillFrame::WhenNoDialogIsOpen(std::function<void()> step)
{
    if (CanOpenDialogNow() && stepsAfterDialogs.empty())
    {
        step();
        return;
    }
    stepsAfterDialogs.push_back(std::move(step));
    prv_WatchDialogs();
}

void DrillFrame::prv_WatchDialogs()
{
    if (!dialogsClosedTimerBound)
    {
        dialogsClosedTimerBound = true;
        dialogsClosedTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { prv_OnDialogsWatch(); });
    }
    if (!dialogsClosedTimer.IsRunning())
        dialogsClosedTimer.Start(150);
}

void DrillFrame::prv_OnDialogsWatch()
{
    if (IsShutdownDone())
    {
        dialogsClosedTimer.Stop();
        return;
    }
    if (!IsFreeOfDialogs())
        return;
    if (deferredCloseDue)
    {
        // Nor under work that runs beneath a progress window holding this window disabled, or
        // beneath the work on the drill's files (whose end looks again).
        if (!IsEnabled() || documentWork > 0)
            return;
        // The close goes before the steps: their dialogs would open over it.
        const bool force = deferredCloseForce;
        deferredClose = false;
        deferredCloseForce = false;
        deferredCloseDue = false;
        if (stepsAfterDialogs.empty())
            dialogsClosedTimer.Stop();
        Close(force);
        return;
    }
    // A close that still waits for its work keeps the steps waiting; its work's end looks again.
    if (deferredClose || stepsAfterDialogs.empty())
    {
        dialogsClosedTimer.Stop();
        return;
    }
    // A close box pressed (under the dialog that just closed) whose request is not settled yet goes
    // first too: it is held, or runs, at the loop's next turns.
    if (documentWork > 0 || IsCloseRequestPending())
        return;
    // One step a time: the step may open a dialog of its own.
    std::function<void()> next = std::move(stepsAfterDialogs.front());
    stepsAfterDialogs.erase(stepsAfterDialogs.begin());
    if (stepsAfterDialogs.empty())
        dialogsClosedTimer.Stop();
    next();
}

void DrillFrame::OnReleaseNotes(const wxString& version, const wxString& html, const wxString& text)
{
    // Once the main window's shutdown has begun, or the window has gone, nothing is left to show
    // the notes over: they stay unseen for the next start.
    DrillFrame* frame = GetFrame();
    if (frame == nullptr || IsShutdownBegun() || IsShutdownDone() || frame->IsBeingDeleted())
    {
        ZLOG_STATUS("DrillFrame::OnReleaseNotes", "No main window to show the release notes over: they stay unseen");
        return;
    }
    // Over a dialog that start-up opened (the wizard), the notes wait until it has closed, until
    // the camera wait that follows the wizard has given user input back, and until a drill that
    // start-up reopens has been read. A close that waits (asked for while that drill loaded) goes
    // first: the notes stay unseen for the next start.
    if (!CanOpenDialogNow())
    {
        frame->WhenNoDialogIsOpen([version, html, text] { OnReleaseNotes(version, html, text); });
        return;
    }
    {
        DialogVersionUpdate dialog(frame, version, html, text, wxID_ANY, wxString(), wxDefaultPosition,
                                   wxSize(900, 700), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, false, wxString());
        PromptService::Instance().ShowDialog(dialog);
    }
    GlobalSettings::Instance()->SetReleaseNotesVersion(version);
    GlobalSettings::Instance()->Save();
}

void DrillFrame::OnExit(wxCommandEvent&)
{
    // An ordinary close request: Cancel in the unsaved-changes prompt keeps the program running.
    Close(false);
}

void DrillFrame::OnClose(wxCloseEvent& event)
{
    if (shutdownDoneFlag())
        return;
    if (closing)
    {
        // Asked again while this close asks about unsaved changes (and perhaps saves): the close
        // under way answers for both.
        if (event.CanVeto())
            event.Veto();
        return;
    }
    if (waitingForCamera || documentWork > 0 || IsUserInputHeldBack() || prv_IsDialogOpenBesidesTheWizard())
    {
        // The drill is still loading, or its file is being read or written, by code that runs
        // this close's event loop: the close runs once that has returned. A modal dialog's run
        // (the release notes, a message box) is open beneath this close: the shutdown would
        // destroy the dialog under its run, so the close runs once the dialog has closed. The
        // wizard alone is no reason to wait: the close ends it.
        prv_HoldClose(!event.CanVeto());
        if (event.CanVeto())
            event.Veto();
        return;
    }

    // A close that waited is this one now, also when its question is cancelled.
    deferredClose = false;
    deferredCloseForce = false;
    deferredCloseDue = false;
    CloseWizard();
    if (tools)
        tools->SetToolMode(kPerformerMode);
    SetViewMode(zeq::view_id::k2D, true);
    if (tools && !tools->SetTool(0) && event.CanVeto())
    {
        event.Veto();
        return;
    }
    bool answered = false;
    {
        // Cleared however the question ends, also by a save that throws.
        closing = true;
        wxON_BLOCK_EXIT_SET(closing, false);
        answered = PromptSaveChanges();
    }
    if (!answered && event.CanVeto())
    {
        event.Veto();
        return;
    }
    // Unsaved changes that were neither saved nor discarded stay recoverable.
    const SaveAnswer answer = GetLastSaveAnswer();
    const bool keepAutoSave = answer == SaveAnswer::Cancelled || answer == SaveAnswer::SaveFailed;

    if (performerList)
        performerList->ClearSelection();
    if (setList)
        setList->DeSelectAllFormsExcept("");
    UndoSingleton::Instance()->SetSaved(true);
    if (!keepAutoSave)
        document->RemoveAutoSaveFile();

    ShutDown();
    event.Skip();
    MarkShutdownDone();
}

bool DrillFrame::shutdownDoneFlag()
{
    return IsShutdownDone();
}

void DrillFrame::ShutDown()
{
    MarkShutdownBegun();
    // Nothing a worker reads may go before the worker: playback stops, the delayed music start,
    // the metronome and the delayed count events are stopped and joined first.
    PlaybackWorkers::StopAndJoin();
    // Web requests in flight end without delivering their answers to windows about to go.
    ApplicationServices::Instance().AbandonUpdateDownload();
    HttpClient::Instance().CancelAllAndJoin();
    if (autoSaveTimer)
        autoSaveTimer->Stop();
    resumeSubscription.reset();

    auiManager.UnInit();

    AudioEngine::DestroyInstance();
    ToolSingleton::DestroyInstance();
    tools = nullptr;
    UndoSingleton::Instance();
    UndoSingleton::DestroyInstance();
    if (performerList)
        performerList->ClearAll();
    if (setList)
        setList->ClearSetList();
    FlagSingleton::DestroyInstance();
    DrumSetSingleton::DestroyInstance();
    if (GetGui())
        Gui::DestroyInstance();
    PerformerListSingleton::DestroyInstance();
    DrillSetListSingleton::DestroyInstance();
    performerList = nullptr;
    setList = nullptr;
    DestroyChildren();
    panelMain = nullptr;
    panelTimeline = nullptr;
    mainToolbar = nullptr;
    toggleToolbar = nullptr;
    infoPanel = nullptr;
    KeyHintRegistry::DestroyInstance();
    keyHints = nullptr;
    InterfaceBitmaps::Instance();
    InterfaceBitmaps::DestroyInstance();

    GlobalSettings* settings = GlobalSettings::Instance();
    settings->GetAdministrationSettings().SetCleanExit(true);
    settings->Save();
    GlobalSettings::DestroyInstance();
    DebugStreamShutdown();
    ZLOG_STATUS("DrillFrame::ShutDown", "Shutdown completed successfully");
}

void DrillFrame::CloseWizard()
{
    if (wizard && wizard->IsShown())
    {
        ZLOG_DEBUG("DrillFrame::CloseWizard", "Closing the wizard externally.");
        wizard->Destroy();
        wizard = nullptr;
    }
    else
    {
        ZLOG_DEBUG("DrillFrame::CloseWizard", "Wizard is not open or already destroyed.");
    }
}

void DrillFrame::OnPowerResume(wxCommandEvent& event)
{
    ZLOG_STATUS("DrillFrame::OnPowerResume", "System resume detected - checking audio device");
    // The engine that plays now, if any: a resume that arrives after the shutdown finds it gone and
    // makes none.
    if (AudioEngine* engine = AudioEngine::Existing())
        engine->RestartDeviceIfNeeded();
    event.Skip();
}

bool DrillFrame::WaitForCameraToSettle()
{
    GL_Window* view = panelMain ? panelMain->GetGLWindow() : nullptr;
    Camera* camera = GetGui() ? GetGui()->GetCamera() : nullptr;
    if (!view || !camera)
        return false;

    const bool flat = camera->GetViewType() == zeq::view_id::k2D;
    const auto zoomMeasure = [camera, flat] { return flat ? camera->GetOrthoZoom() : camera->GetDistance(); };
    float z0 = zoomMeasure();
    VECTOR3 f0 = camera->GetFocus();
    bool settled = false;
    waitingForCamera = true;
    for (int pass = 0; pass < kSettlePasses && !settled; ++pass)
    {
        view->UpdatePlaybackCamera();
        view->Refresh(false);
        view->Update();
        RefreshDrillView();
        // Timers, paints and web answers go on; user input waits until the camera has settled.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        const float z1 = zoomMeasure();
        const VECTOR3 f1 = camera->GetFocus();
        const float zoomLimit = flat ? 0.001f : 0.1f;
        if (std::fabs(z1 - z0) < zoomLimit && std::max(std::fabs(f1.GetX() - f0.GetX()), std::fabs(f1.GetY() - f0.GetY())) < 0.1f)
            settled = true;
        z0 = z1;
        f0 = f1;
    }
    waitingForCamera = false;
    prv_RunDeferredCommands();
    return settled;
}

bool DrillFrame::TryBefore(wxEvent& event)
{
    if (prv_RefuseAfterShutdown(event))
        return true;
    if (prv_RefuseWhilePlaying(event))
        return true;
    if (waitingForCamera && WaitsForCamera(event))
    {
        deferredCommands.emplace_back(*static_cast<wxCommandEvent*>(&event));
        return true;
    }
    return wxMDIParentFrame::TryBefore(event);
}

void DrillFrame::prv_RunDeferredCommands()
{
    for (const wxCommandEvent& command : deferredCommands)
        GetEventHandler()->QueueEvent(command.Clone());
    deferredCommands.clear();
    // Inside work on the drill's files the close waits for that work's end.
    if (documentWork == 0)
        prv_RunHeldClose();
}

void DrillFrame::BeginDocumentWork()
{
    ++documentWork;
}

void DrillFrame::EndDocumentWork()
{
    if (documentWork > 0)
        --documentWork;
    if (documentWork == 0 && !waitingForCamera)
        prv_RunHeldClose();
}

void DrillFrame::prv_HoldClose(bool force)
{
    if (!deferredClose && documentWork > 0)
        ZLOG_STATUS("DrillFrame::OnClose", "The close waits until the drill's file work has ended");
    else if (!deferredClose && waitingForCamera)
        ZLOG_STATUS("DrillFrame::OnClose", "The close waits until the camera has settled");
    else if (!deferredClose)
        ZLOG_STATUS("DrillFrame::OnClose", "The close waits until the open dialogs have closed");
    deferredClose = true;
    deferredCloseForce = deferredCloseForce || force;
    // Held for the dialogs only: nothing else ends to run it.
    if (documentWork == 0 && !waitingForCamera)
        prv_RunHeldClose();
}

void DrillFrame::prv_RunHeldClose()
{
    if (!deferredClose)
        return;
    // Not from inside the work that held it, nor inside a modal dialog's run (a wizard that
    // opened a drill, the release notes): the close waits, still counted as waiting, until no
    // modal dialog is open. Meanwhile no start-up dialog opens before it.
    deferredCloseDue = true;
    prv_WatchDialogs();
}
