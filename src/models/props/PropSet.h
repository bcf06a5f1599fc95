// A set of model props drawn together as one piece of venue scenery around the field (stands, a
// stadium, an arena). The sets are not part of the drill and are never saved; their models come
// from fixed configuration files under "data/Extras". A model that does not load draws as a box.
#pragma once

#include "foundation/VECTOR3.h"

class Prop;

class PropSet
{
public:
    PropSet() = default;
    PropSet(const PropSet&) = delete;
    PropSet& operator=(const PropSet&) = delete;
    virtual ~PropSet();
    // Draws the set in the field's frame (origin at the field centre).
    virtual void Draw(int renderMode) = 0;

protected:
    // The prop showing the model configuration at that path.
    static void LoadScenery(Prop& prop, const char* configurationPath);
    // One placement: the prop drawn at (x, y, 0) turned by the angle about +z.
    static void Place(Prop& prop, int renderMode, float x, float y, float degrees);
};
