// One drum of a drum set: its Cal3D material in the figure "James".
#pragma once

class Drum
{
public:
    int GetCoreMaterialId() const;
};
