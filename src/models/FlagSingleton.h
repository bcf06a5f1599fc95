// The flag profiles of the user's Flags folder (".flag" files), in the order the folder listing gives
// them. Every profile is read at start; a flag is loaded fully by its first full lookup. Lookups
// hand out plain pointers that stay valid until the flag is deleted, the list is read again or the
// registry destroyed.
#pragma once

#include <wx/string.h>

#include "models/EquipmentRegistry.h"
#include "models/Flag.h"

class FlagSingleton : public EquipmentRegistry<Flag, &Flag::LoadFlag>
{
public:
    // The one instance, created on first use (reading the profiles).
    static FlagSingleton* GetInstance();
    // Deletes the instance (its flags are released, not unloaded); the next GetInstance reads again.
    static void DestroyInstance();

    // Empties the list (the flags are released, not unloaded) and reads the folder's profiles.
    void LoadFlagProfiles();
    // The flag at the index or of that name, fully loaded; null when there is none or it will not load.
    Flag* GetFlag(int index) { return Get(index); }
    Flag* GetFlag(const wxString& name) { return Get(name); }
    // The same without loading: the flag while its profile is loaded, else null.
    Flag* GetFlagProfile(int index) { return GetProfile(index); }
    Flag* GetFlagProfile(const wxString& name) { return GetProfile(name); }
    // "Flag1", else the first listed flag.
    Flag* GetDefaultFlag() { return GetDefault(); }
    Flag* GetDefaultFlagProfile() { return GetDefaultProfile(); }
    // Whether a flag of that name is listed and loads fully.
    bool FlagExists(const wxString& name) { return GetFlag(name) != nullptr; }
    // Unloads the flag and removes it from the list (by name: the last of that name).
    void DeleteFlag(int index) { Delete(index); }
    void DeleteFlag(const wxString& name) { Delete(name); }
    // Unloads the flag and keeps it listed; its next full lookup loads it again from its file.
    void UnloadFlag(int index);
    void UnloadFlag(const wxString& name);

private:
    FlagSingleton();
    ~FlagSingleton();

    static FlagSingleton* _instance;
};
