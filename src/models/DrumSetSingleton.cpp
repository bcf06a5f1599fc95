/*
 * Builds the single drum-set registry on first request and fills it from the user's drum folder.
 */
#include "models/DrumSetSingleton.h"

#include "foundation/MiscFiles.h"
#include "platform/Log.h"

DrumSetSingleton* DrumSetSingleton::_instance = nullptr;

DrumSetSingleton::DrumSetSingleton() : EquipmentRegistry("Orlo Blue")
{
    LoadDrumSetProfiles();
}

DrumSetSingleton::~DrumSetSingleton() = default;

DrumSetSingleton* DrumSetSingleton::GetInstance()
{
    if (_instance == nullptr)
        _instance = new DrumSetSingleton();
    return _instance;
}

void DrumSetSingleton::DestroyInstance()
{
    delete _instance;
    _instance = nullptr;
}

void DrumSetSingleton::LoadDrumSetProfiles()
{
    // The rejected paths also include profiles whose name a listed, fully loading set already
    // bears, so duplicates are logged as well.
    for (const wxString& path : ReadProfiles(zeq::misc::GetDrumsDir(true), "drum"))
        ZLOG_ERROR("DrumSetSingleton::LoadDrumSetProfiles", "DrumSet %s could not be loaded.", path);
}
