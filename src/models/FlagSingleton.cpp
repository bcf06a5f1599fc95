/*
 * Creates the shared flag registry on first use and fills it from the Flags folder. The
 * constructor already reads the profiles, so the first GetInstance does file work, while full
 * loading waits for a lookup.
 */
#include "models/FlagSingleton.h"

#include <wx/filename.h>

#include "foundation/MiscFiles.h"
#include "platform/Log.h"

namespace
{
constexpr std::size_t kReservedFlags = 17;
} // namespace

FlagSingleton* FlagSingleton::_instance = nullptr;

FlagSingleton::FlagSingleton() : EquipmentRegistry("Flag1")
{
    _list.reserve(kReservedFlags);
    LoadFlagProfiles();
}

FlagSingleton::~FlagSingleton() = default;

FlagSingleton* FlagSingleton::GetInstance()
{
    if (_instance == nullptr)
        _instance = new FlagSingleton();
    return _instance;
}

void FlagSingleton::DestroyInstance()
{
    delete _instance;
    _instance = nullptr;
}

void FlagSingleton::LoadFlagProfiles()
{
    _list.clear();
    const wxString folder = zeq::misc::GetFlagsDir(true);
    // The list is emptied before this check, so a missing folder leaves no flags rather than the
    // earlier ones.
    if (!wxFileName::DirExists(folder))
    {
        ZLOG_ERROR("FlagSingleton::LoadFlagProfiles", "FlagSingleton::LoadFlagProfiles: Flags directory doesn't exist");
        return;
    }
    ReadProfiles(folder, "flag");
}

void FlagSingleton::UnloadFlag(int index)
{
    if (Flag* flag = At(index))
        flag->Unload();
}

void FlagSingleton::UnloadFlag(const wxString& name)
{
    UnloadFlag(FindLast(name));
}
