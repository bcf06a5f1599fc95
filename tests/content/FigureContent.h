// The figures' defaults in the user's folders, as start-up copies them there: the generated
// uniforms, drum sets and flags go from the content folder into the current user folders, and the
// drum-set and flag registries are made to read them afresh. A figure group loaded afterwards
// wears its default uniform, and a guard figure carries the default flag.
#pragma once

#include <filesystem>

#include "content/ContentFolder.h"
#include "foundation/MiscFiles.h"
#include "models/DrumSetSingleton.h"
#include "models/FlagSingleton.h"

namespace zeq::test
{
inline void InstallFigureContent()
{
    namespace fs = std::filesystem;
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(ContentFolder::Path() + "/Uniforms", zeq::misc::GetUniformsDir(false).utf8_string(), options);
    for (const char* folder : {"Drums", "Flags"})
        fs::copy(ContentFolder::Path() + "/" + folder, zeq::misc::GetDocumentsSubDir(folder, false).utf8_string(),
                 options);
    FlagSingleton::DestroyInstance();
    DrumSetSingleton::DestroyInstance();
}
} // namespace zeq::test
