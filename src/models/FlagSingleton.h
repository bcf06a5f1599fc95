// The loaded flag profiles (.flag files) and the default one.
#pragma once

#include <wx/string.h>

class Flag;

class FlagSingleton
{
public:
    // The one instance, created on first use.
    static FlagSingleton* GetInstance();
    // The default profile; null when there is none.
    Flag* GetDefaultFlagProfile();
    // The default flag, fully loaded; null when there is none.
    Flag* GetDefaultFlag();
    // The flag of that name, fully loaded; null when there is none.
    Flag* GetFlag(const wxString& name);
};
