// The loaded flag profiles (.flag files) and the default one.
#pragma once

class Flag;

class FlagSingleton
{
public:
    // The one instance, created on first use.
    static FlagSingleton* GetInstance();
    // The default profile; null when there is none.
    Flag* GetDefaultFlagProfile();
};
