#include "FuzzTarget.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "drill/PerformerTestSupport.h"
#include "forms/Form.h"
#include "platform/Folders.h"
#include "platform/ScriptedPromptService.h"

namespace zeq::fuzz
{
namespace
{
// The user's folders point below this one while the target runs, so that nothing it does (the
// settings file included) reaches the real home folder.
std::filesystem::path userFolders;

void RemoveUserFolders()
{
    std::error_code ignored;
    std::filesystem::remove_all(userFolders, ignored);
}

// A failed toolkit assert is a fault like any other: it ends the run with the input that caused it.
void OnAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
              const wxString& message)
{
    std::fprintf(stderr, "toolkit assert at %s:%d in %s: %s %s\n", file.utf8_string().c_str(), line,
                 function.utf8_string().c_str(), condition.utf8_string().c_str(), message.utf8_string().c_str());
    std::abort();
}

// With the display when there is one: the roster's and the drill set's readers make fonts, which
// needs one today.
void StartToolkit()
{
    static int argc = 1;
    static char name[] = "tremolan_fuzz";
    static char* argv[] = {name, nullptr};
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0')
    {
        wxApp::SetInstance(new wxApp());
        if (!wxEntryStart(argc, argv))
        {
            std::fprintf(stderr, "the toolkit could not open the display %s\n", display);
            std::exit(1);
        }
    }
    else if (!wxInitialize(argc, argv))
        std::exit(1);
    wxLog::EnableLogging(false);
    wxSetAssertHandler(OnAssert);
}

void WriteSeeds(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const std::string& seed : Seeds())
        std::ofstream(std::filesystem::path(folder) / ("seed-" + std::to_string(++n)), std::ios::binary) << seed;
    std::printf("%d seeds written to %s\n", n, folder.c_str());
}
} // namespace

void ResetDrill()
{
    zeq::test::ResetSetList({8, 12, 8});
}

void KeepFormPointsAsPlaced()
{
    Form::SetSnapFunction([](const VECTOR3& p) { return p; });
}

const std::filesystem::path& ScratchFolder()
{
    static const std::filesystem::path folder = []
    {
        const std::filesystem::path path = userFolders / "scratch";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}
} // namespace zeq::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    using namespace zeq::fuzz;
    std::setlocale(LC_ALL, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
    userFolders = std::filesystem::temp_directory_path() / ("tremolan-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(userFolders);
    std::atexit(RemoveUserFolders);
    StartToolkit();
    // Nobody answers questions a reader asks (a missing file to find, say): each is closed as a
    // user closing it would, instead of waiting on a real dialog.
    static ScriptedPromptService unanswered;
    zeq::folders::SetBaseFolder(wxString::FromUTF8(userFolders.string()));
    ResetDrill();
    const std::string flag = "-write_seeds=";
    for (int i = 1; i < *argc; ++i)
    {
        const std::string argument = (*argv)[i];
        if (argument.rfind(flag, 0) == 0)
        {
            WriteSeeds(argument.substr(flag.size()));
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try
    {
        zeq::fuzz::Read(std::string(reinterpret_cast<const char*>(data), size));
    }
    catch (const std::exception& error)
    {
        // An archive error or a reader's refusal: the outcome a damaged file should have. Shown on
        // request, to name a finding's fixture for what is wrong with it.
        if (std::getenv("TREMOLAN_FUZZ_SHOW_ERRORS") != nullptr)
            std::fprintf(stderr, "refused: %s\n", error.what());
    }
    return 0;
}
