// The benchmarks' own user folders: a fresh temporary base folder, so that nothing a benchmark does
// reaches the real user's home, holding the figures' default uniforms, drum sets and flags as
// start-up copies them. Made once for the program, before the first figure group loads, and
// removed at exit.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include <wx/string.h>

#include "content/FigureContent.h"
#include "foundation/MiscFiles.h"
#include "platform/Folders.h"

namespace bench
{
inline void UseBenchUserFolders()
{
    struct Folders
    {
        std::filesystem::path base;
        Folders()
        {
            const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
            base = std::filesystem::temp_directory_path() / ("tremolan-bench-" + std::to_string(stamp));
            std::filesystem::create_directories(base);
            zeq::folders::SetBaseFolder(wxString::FromUTF8(base.string()));
            zeq::misc::ResetDocumentsDirCache();
            zeq::test::InstallFigureContent();
        }
        ~Folders()
        {
            std::error_code ignored;
            std::filesystem::remove_all(base, ignored);
        }
    };
    static Folders folders;
}
} // namespace bench
