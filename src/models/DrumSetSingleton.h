// The drum-set profiles of the user's Drums folder (".drum" files), in the order the folder listing
// gives them. Every profile is read at start; a set is loaded fully by its first full lookup.
// Lookups hand out plain pointers that stay valid until the set is deleted or the registry
// destroyed.
#pragma once

#include <wx/string.h>

#include "models/DrumSet.h"
#include "models/EquipmentRegistry.h"

class DrumSetSingleton : public EquipmentRegistry<DrumSet, &DrumSet::LoadDrumSet>
{
public:
    // The one instance, created on first use (reading the profiles).
    static DrumSetSingleton* GetInstance();
    // Deletes the instance (its sets are released, not unloaded); the next GetInstance reads again.
    static void DestroyInstance();

    // Reads the folder's profiles and appends those not listed yet.
    void LoadDrumSetProfiles();
    // The set at the index or of that name, fully loaded; null when there is none or it will not load.
    DrumSet* GetDrumSet(int index) { return Get(index); }
    DrumSet* GetDrumSet(const wxString& name) { return Get(name); }
    // The same without loading: the set while its profile is loaded, else null.
    DrumSet* GetDrumSetProfile(int index) { return GetProfile(index); }
    DrumSet* GetDrumSetProfile(const wxString& name) { return GetProfile(name); }
    // "Orlo Blue", else the first listed set.
    DrumSet* GetDefaultDrumSet() { return GetDefault(); }
    DrumSet* GetDefaultDrumSetProfile() { return GetDefaultProfile(); }
    // Whether a set of that name is listed and loads fully.
    bool DrumSetExists(const wxString& name) { return GetDrumSet(name) != nullptr; }
    // Unloads the set and removes it from the list (by name: the last of that name).
    void DeleteDrumSet(int index) { Delete(index); }
    void DeleteDrumSet(const wxString& name) { Delete(name); }

private:
    DrumSetSingleton();
    ~DrumSetSingleton();

    static DrumSetSingleton* _instance;
};
