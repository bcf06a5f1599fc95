// The grandstands along both sidelines of a football field.
#pragma once

#include "models/props/Prop.h"
#include "models/props/PropSet.h"

class PropStands : public PropSet
{
public:
    PropStands();
    // One stand at y = -16 and one at y = 16, turned half a turn against each other.
    void Draw(int renderMode) override;

private:
    Prop stands;
};
