/*
 * Keeps a test process away from the user's real folders, the network and modal dialogs, and
 * offers helpers for files, logs and windows. InstallToolkitHooks sets the process-wide state:
 * base folder, log target, assert handler, services and local addresses. ScopedUserFolders and
 * LogCapture replace parts of that state for their own lifetime, the first falling back to the
 * run's folders and the second to whichever log target it displaced. Scopes of the same kind
 * therefore have to end in the reverse order of their creation.
 */
#include "support/TestSupport.h"

#include <wx/checkbox.h>

#include "app/Tremolan.h"
#include "app/TremolanServices.h"
#include "foundation/GlobalSettings.h"

#include <csignal>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/filename.h>

#include "foundation/MiscFiles.h"
#include "platform/Folders.h"
#include "platform/ScriptedPromptService.h"

namespace zeq::test
{
namespace
{
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    // Records a non-fatal failure at the place of the assert, so the test body carries on after
    // it.
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}
// The user's folders of the whole run, so that no test reaches the real home.
std::unique_ptr<TempFolder>& RunFolders()
{
    // Being a function-local static, the folder lasts until the process exits, when its destructor
    // removes it from disk.
    static std::unique_ptr<TempFolder> folders;
    return folders;
}

void UseRunFolders()
{
    // Created once and then reused: later calls only point the base folder back at it.
    if (!RunFolders())
        RunFolders() = std::make_unique<TempFolder>();
    zeq::folders::SetBaseFolder(RunFolders()->Path());
    zeq::misc::ResetDocumentsDirCache();
}
} // namespace

void InstallToolkitHooks()
{
    UseRunFolders();
    // SetActiveTarget hands back the target it replaces, which the caller then owns, hence the
    // delete.
    delete wxLog::SetActiveTarget(new wxLogStderr());
    wxLog::SetLogLevel(wxLOG_Max);
    wxLog::SetVerbose(true);
    wxSetAssertHandler(FailOnAssert);
    // No prompt may open a dialog in a test: unless a test scripts its own replies, every message
    // box is cancelled and every file chooser returns no path.
    static ScriptedPromptService unscriptedPrompts;
    // The main windows the tests build ask the application's services, as in the program.
    ApplicationServices::Install(&TremolanServices::Get());
    UseLocalWebService();
}

void UseLocalWebService()
{
    // No test reaches the network: the web service, the log server and its page are a closed port
    // of this machine unless a test starts a server of its own.
    const wxString closed = "http://127.0.0.1:9";
    Tremolan::SetConfigValue("Vyk_API_URL", closed);
    Tremolan::SetConfigValue("LOG_FTP_HOST", "127.0.0.1:9");
    Tremolan::SetConfigValue("LOG_NOTIFY_URL", closed + "/downloads/emailOnLog.php");
}

void SkipReleaseNotes()
{
    GlobalSettings::Instance()->SetReleaseNotesVersion(Tremolan::GetVersionString());
}

::testing::AssertionResult ShownAtSize(const wxSize& shown, const wxSize& made)
{
    // Pixels allowed in either direction on each axis: a window made at 800x600 passes when shown
    // at 790x580, but not at 775x600.
    constexpr int kFrameSlack = 24;
    if (std::abs(shown.x - made.x) <= kFrameSlack && std::abs(shown.y - made.y) <= kFrameSlack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown at " << shown.x << "x" << shown.y << ", made at " << made.x << "x"
                                         << made.y;
}

bool ToggleCheckBoxOf(wxWindow& window)
{
    wxCheckBox* check = nullptr;
    for (wxWindow* child : window.GetChildren())
        if (auto* box = dynamic_cast<wxCheckBox*>(child))
            check = box;
    if (check == nullptr)
        return false;
    // SetValue changes the box without sending an event, so the event is built by hand, after the
    // change, for handlers to see the new state.
    check->SetValue(!check->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
    event.SetEventObject(check);
    event.SetInt(check->GetValue() ? 1 : 0);
    check->HandleWindowEvent(event);
    return true;
}

std::string FixturePath(const std::string& relative)
{
    std::string path(TREMOLAN_TEST_DIR);
    path += '/';
    path += relative;
    return path;
}

TempFolder::TempFolder()
{
    const std::string pattern = (std::filesystem::temp_directory_path() / "tremolan-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path = wxString::FromUTF8(name.data());
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(path.utf8_string()), ec);
}

wxString TempFolder::File(const wxString& name) const
{
    return path + wxFILE_SEP_PATH + name;
}

std::string ReadFileBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool WithFileSizeLimit(long maxBytes, const std::function<bool()>& save)
{
    rlimit saved {};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return save();
    // By default SIGXFSZ ends the process; ignored, it lets the oversized write fail with an error
    // that save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, since an unprivileged process could not raise a reduced hard
    // limit again. It covers the whole process, other threads included.
    small.rlim_cur = static_cast<rlim_t>(maxBytes);
    setrlimit(RLIMIT_FSIZE, &small);
    const bool answer = save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    return answer;
}

void WriteFileBytes(const wxString& path, const std::string& bytes)
{
    const std::filesystem::path file(path.utf8_string());
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary) << bytes;
}

ScopedUserFolders::ScopedUserFolders()
{
    zeq::folders::SetBaseFolder(base.Path());
    zeq::misc::ResetDocumentsDirCache();
}

ScopedUserFolders::~ScopedUserFolders()
{
    // Runs before the member base is destroyed, so the folders already point elsewhere when the
    // temporary one is deleted.
    UseRunFolders();
}

LogCapture::LogCapture() : previous(wxLog::SetActiveTarget(this)) {}

LogCapture::~LogCapture()
{
    wxLog::SetActiveTarget(previous);
}

int LogCapture::Count(wxLogLevel level) const
{
    // Levels of 16 and up, such as wxLOG_User (100), have no counter and give 0, though their text
    // is still collected.
    return level < 16 ? counts[level] : 0;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info)
{
    const std::string line = msg.utf8_string();
    text += line + "\n";
    if (level < 16)
        ++counts[level];
    std::fprintf(stderr, "[log %lu] %s (%s:%d)\n", static_cast<unsigned long>(level), line.c_str(),
                 info.filename ? info.filename : "?", info.line);
}
} // namespace zeq::test
