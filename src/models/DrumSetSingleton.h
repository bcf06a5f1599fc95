// The loaded drum-set profiles (.drum files) and the default one.
#pragma once

class DrumSet;

class DrumSetSingleton
{
public:
    // The one instance, created on first use.
    static DrumSetSingleton* GetInstance();
    // The default profile; null when there is none.
    DrumSet* GetDefaultDrumSetProfile();
};
