#include "app/Tremolan.h"
#include "app/WindowMap.h"
#include "app/TremolanServices.h"

#include <map>

#include <wx/bitmap.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/splash.h>
#include <wx/stdstream.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/wfstream.h>

#include "foundation/ConfigurationValues.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Header.h"
#include "foundation/wxTranslationHelper.h"
#include "frame/ApplicationServices.h"
#include "frame/DrillFrame.h"
#include "platform/ConfigStore.h"
#include "platform/Folders.h"
#include "platform/GlDriverPreload.h"
#include "platform/InstanceLock.h"
#include "platform/Log.h"
#include "platform/PdfDocument.h"
#include "frame/PanelMain.h"
#include "view/Camera.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace tremolan_detail
{
// The web service's address unless the setting "Vyk_API_URL" of the configuration store names
// another.
const char* const kDefaultApiUrl = "https://api.tremolan.com/api/v1/tremolan";
const char* const kSettingsStore = "Tremolan";
// Where the log upload goes: the FTP server, its account, the folder, and the page told of each
// upload. Each can be changed in the configuration store under its key.
const std::pair<const char*, const char*> kLogUploadDefaults[] = {
    {"LOG_FTP_HOST", "ftp.tremolan.com"},
    {"LOG_FTP_USER", "logs@tremolan.com"},
    {"LOG_FTP_PASSWORD", "BrassFieldDrillTempo24"},
    {"LOG_FTP_FOLDER", "tremolan.com/html/TremolanLogs"},
    {"LOG_NOTIFY_URL", "http://www.tremolan.com/downloads/emailOnLog.php"},
};

enum class ChineseState
{
    Unknown,
    No,
    Yes
};

ChineseState chinese = ChineseState::Unknown;
int loadedFileVersion = 0;

// The configuration values, with the defaults of the keys that are not set yet on first use.
std::map<std::string, wxString>& ConfigurationMap()
{
    static const bool defaultsApplied = [] {
        std::map<std::string, wxString>& values = zeq::configvalues::Values();
        values.emplace("Vyk_API_URL", kDefaultApiUrl);
        values.emplace("ENABLE_CASCADE_TOOL", "false");
        for (const auto& [key, value] : kLogUploadDefaults)
            values.emplace(key, value);
        return true;
    }();
    (void)defaultsApplied;
    return zeq::configvalues::Values();
}

// The GL driver's loading on a thread of its own, from the toolkit's start until the program ends.
std::unique_ptr<zeq::platform::GlDriverPreload>& DriverPreload()
{
    static std::unique_ptr<zeq::platform::GlDriverPreload> preload;
    return preload;
}

std::unique_ptr<zeq::instance::InstanceLock>& InstanceChecker()
{
    static std::unique_ptr<zeq::instance::InstanceLock> checker;
    return checker;
}

void CreateInstanceChecker()
{
    if (!InstanceChecker())
        InstanceChecker() = std::make_unique<zeq::instance::InstanceLock>(
            "Tremolan-" + wxGetUserId() + ".lock", zeq::instance::InstanceLock::Kind::Exclusive);
}
} // namespace tremolan_detail

using namespace tremolan_detail;

Tremolan::Tremolan()
{
    // The settings load on first use; the log files are rotated only once the command line was
    // accepted and no other instance runs (OpenLogFile).
    GlobalSettings::Instance();
    InitConfigMap();
    previousServices = ApplicationServices::Install(&TremolanServices::Get());
    Bind(wxEVT_BUTTON, &Tremolan::prv_OnInitDrillFrame, this, kInitFrameEventId);
}

Tremolan::~Tremolan()
{
    if (&ApplicationServices::Instance() == &TremolanServices::Get())
        ApplicationServices::Install(previousServices);
}

Tremolan* Tremolan::Get()
{
    return dynamic_cast<Tremolan*>(wxTheApp);
}

void Tremolan::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const
{
    if (handler == _drillFrame && _drillFrame != nullptr)
        _drillFrame->NoteCommand(event);
    wxApp::CallEventHandler(handler, functor, event);
}

bool Tremolan::OnInit()
{
    // The toolkit's own command line: help and verbose only; anything else shows the usage.
    if (!wxApp::OnInit())
        return false;
    // The toolkit has started: the GL driver loads while the main window is built.
    if (!DriverPreload())
        DriverPreload() = std::make_unique<zeq::platform::GlDriverPreload>();
    CreateInstanceChecker();
    OpenLogFile();
    InitLogging();
    CreateInstanceMutex();
    wxInitAllImageHandlers();

    const wxString resources = zeq::folders::ExecutableDir() + "/";
    wxSetWorkingDirectory(resources);
    translationHelper = std::make_unique<wxTranslationHelper>(this);
    IsChineseLocale();

    const wxString fontPath = resources + "Fonts";
    ZLOG_DEBUG("Tremolan::OnInit", "fontPath=%s", fontPath);
    PdfDocument::AddFontFolder(fontPath);

    wxWeakRef<wxSplashScreen> splash;
    {
        wxLogNull quiet;
        wxBitmap bitmap;
        if (bitmap.LoadFile("bitmaps/Tremolan_Splash_Screen.jpg", wxBITMAP_TYPE_JPEG) && bitmap.IsOk())
            splash = new wxSplashScreen(bitmap, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 100, nullptr, wxID_ANY,
                                        wxDefaultPosition, wxDefaultSize,
                                        wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
    }

    MoveContentDirectories();

    _drillFrame = prv_DoCreateFrame();
    if (_drillFrame == nullptr)
    {
        ZLOG_ERROR("Tremolan::OnInit", "_drillFrame failed to create");
        if (splash)
            splash->Destroy();
        OnExit();
        return false;
    }
    ZLOG_STATUS("Tremolan::OnInit", "delete splash screen.");
    if (splash)
        splash->Destroy();
    ZLOG_STATUS("Tremolan::OnInit", "Done");
    WindowMap::StartIfAsked();
    QueueEvent(new wxCommandEvent(wxEVT_BUTTON, kInitFrameEventId));
    return true;
}

int Tremolan::OnExit()
{
    DriverPreload().reset();
    WindowMap::Stop();
    firstFrameTimer.reset();
    // The helper stores the chosen language as it goes.
    translationHelper.reset();
    wxLog::FlushActive();
    return wxApp::OnExit();
}

// ---- The main window ----

DrillFrame* Tremolan::prv_DoCreateFrame()
{
    if (auto* old = dynamic_cast<DrillFrame*>(GetTopWindow()))
    {
        if (!old->Close(false))
            return nullptr;
        if (!old->Destroy())
            return nullptr;
        SetTopWindow(nullptr);
    }
    auto* frame = new DrillFrame(nullptr, wxID_ANY, _("Tremolan"), wxPoint(0, 0), wxSize(980, 750),
                                 wxDEFAULT_FRAME_STYLE | wxMAXIMIZE | wxFRAME_NO_WINDOW_MENU);
    frame->Maximize(true);
    SetTopWindow(frame);
    frame->Bind(wxEVT_DESTROY, &Tremolan::prv_OnFrameDestroyed, this);
    ParseCommandLineArgs();
    if (Gui* gui = GetGui())
        if (Camera* camera = gui->GetCamera())
            camera->SetLocationAndFocus(VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(0.0f, 0.0f, 0.0f));
    ZLOG_STATUS("Tremolan::prv_DoCreateFrame", "Show the frame.");
    frame->Show(true);
    ZLOG_STATUS("Tremolan::prv_DoCreateFrame", "Initialize PanelMain.");
    if (PanelMain* main = frame->GetPanelMain())
        main->Initialize();
    ZLOG_STATUS("Tremolan::prv_DoCreateFrame", "OnFirstSet.");
    return frame;
}

void Tremolan::prv_OnFrameDestroyed(wxWindowDestroyEvent& event)
{
    // A web answer arriving late must not reach a window that is gone.
    if (event.GetEventObject() == _drillFrame)
        _drillFrame = nullptr;
    event.Skip();
}

void Tremolan::prv_OnInitDrillFrame(wxCommandEvent&)
{
    if (_drillFrame == nullptr)
    {
        ZLOG_ERROR("Tremolan::prv_OnInitDrillFrame", "DrillFrame is NULL");
        return;
    }
    // The field comes on screen before the dialogs that the start-up command opens (the new drill
    // wizard, the log question): the command waits for the field view's first frame, or for a
    // while at most when the view does not draw (its pane closed, no GL).
    if (!waitedForFirstFrame)
    {
        waitedForFirstFrame = true;
        PanelMain* main = _drillFrame->GetPanelMain();
        GL_Window* view = main != nullptr ? main->GetGLWindow() : nullptr;
        if (view != nullptr && !view->HasShownFrame())
        {
            view->WhenFrameShown([this] { CallAfter(&Tremolan::prv_QueueInitCommand); });
            firstFrameTimer = std::make_unique<wxTimer>();
            firstFrameTimer->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { prv_QueueInitCommand(); });
            firstFrameTimer->StartOnce(kFirstFrameWaitMs);
            return;
        }
    }
    prv_QueueInitCommand();
}

void Tremolan::prv_QueueInitCommand()
{
    if (initCommandQueued)
        return;
    initCommandQueued = true;
    if (firstFrameTimer)
        firstFrameTimer->Stop();
    // Closed before the event loop came round to this: the window is shut down and awaits deletion.
    if (_drillFrame == nullptr || DrillFrame::IsShutdownDone() || _drillFrame->IsBeingDeleted())
        return;
    ZLOG_STATUS("Tremolan::prv_OnInitDrillFrame", "");
    if (wxEvtHandler* handler = _drillFrame->GetEventHandler())
        handler->QueueEvent(new wxCommandEvent(wxEVT_MENU, DrillFrame::kInitCommand));
}

bool Tremolan::SelectLanguage()
{
    if (!translationHelper)
        translationHelper = std::make_unique<wxTranslationHelper>(this);
    wxArrayString names;
    std::vector<int> identifiers;
    translationHelper->GetInstalledLanguages(names, identifiers);
    if (!translationHelper->AskUserForLanguage(names, identifiers))
        return false;
    ResetChineseLocale();
    IsChineseLocale();
    if (DrillFrame* frame = prv_DoCreateFrame())
    {
        _drillFrame = frame;
        // The window's own services start again; the start-up command does not run twice.
        frame->InitWindow();
        frame->ApplyStartModes();
    }
    return true;
}

// ---- Start-up steps ----

void Tremolan::InitConfigMap()
{
    ConfigurationMap()["Vyk_API_URL"] = zeq::config::ReadString(kSettingsStore, "Vyk_API_URL", kDefaultApiUrl);
    for (const auto& [key, value] : kLogUploadDefaults)
        ConfigurationMap()[key] = zeq::config::ReadString(kSettingsStore, key, value);
    ConfigurationMap()["HTTP_CA_FILE"] = zeq::config::ReadString(kSettingsStore, "HTTP_CA_FILE", wxString());
    ConfigurationMap()[DrillFrame::kAutoSaveIntervalKey] =
        zeq::config::ReadString(kSettingsStore, DrillFrame::kAutoSaveIntervalKey, wxString());
    ConfigurationMap()["ENABLE_CASCADE_TOOL"] = "false";
}

void Tremolan::CreateInstanceMutex()
{
    if (!instanceMutex)
        instanceMutex = std::make_unique<zeq::instance::InstanceLock>("Tremolan.exe.lock",
                                                                      zeq::instance::InstanceLock::Kind::Shared);
}

void Tremolan::ParseCommandLineArgs()
{
    ZLOG_STATUS("Tremolan::ParseCommandLineArgs", "");
    const wxArrayString arguments = argv.GetArguments();
    for (size_t i = 0; i < arguments.size(); ++i)
        DebugStream() << arguments[i] << " argv[" << i << "]\n";
    wxString appName = arguments.empty() ? wxString() : arguments[0];
    const int separator = appName.Find(wxFILE_SEP_PATH, true);
    if (separator != wxNOT_FOUND)
        appName = appName.Mid(separator + 1);
    ZLOG_STATUS("Tremolan::ParseCommandLineArgs", "AppName=%s", appName);
}

// ---- Services ----

bool Tremolan::IsAnotherInstanceRunning()
{
    // A lock this instance holds answers for the whole run; one it could not take is asked again
    // (the other instance may have ended since), as is one in a runtime folder no longer in use.
    std::unique_ptr<zeq::instance::InstanceLock>& checker = InstanceChecker();
    if (checker && (!checker->IsHeld() || wxFileName(checker->GetPath()).GetPath() != zeq::folders::RuntimeDir()))
        checker.reset();
    CreateInstanceChecker();
    return checker->IsHeldElsewhere();
}

wxString Tremolan::FormatVersion(int major, int minor, int revision)
{
    return wxString::Format("%d.%d.%s%d", major, minor, revision < 10 ? "0" : "", revision);
}

wxString Tremolan::GetVersionString()
{
    return FormatVersion(kMajor, kMinor, kRevision);
}

int Tremolan::GetLoadedFileVersion()
{
    return loadedFileVersion;
}

void Tremolan::SetLoadedFileVersion(int version)
{
    loadedFileVersion = version;
}

bool Tremolan::IsChineseLocale()
{
    if (chinese == ChineseState::Unknown)
    {
        const bool yes = wxGetTranslation("Set: ") == wxString::FromUTF8("\xE5\x9C\xBA\xE6\x99\xAF\xEF\xBC\x9A");
        chinese = yes ? ChineseState::Yes : ChineseState::No;
        ZLOG_DEBUG("Tremolan::IsChineseLocale", "(%s)", yes ? "true" : "false");
    }
    return chinese == ChineseState::Yes;
}

void Tremolan::ResetChineseLocale()
{
    chinese = ChineseState::Unknown;
}

bool Tremolan::GetConfigBool(const wxString& key)
{
    return GetConfigValue(key) == "true";
}

wxString Tremolan::GetConfigValue(const wxString& key)
{
    const auto found = ConfigurationMap().find(std::string(key.ToUTF8()));
    return found == ConfigurationMap().end() ? wxString() : found->second;
}

void Tremolan::SetConfigValue(const wxString& key, const wxString& value)
{
    ConfigurationMap()[std::string(key.ToUTF8())] = value;
}
