// A stadium around a football field: two sides, two ends and six light towers.
#pragma once

#include "models/props/Prop.h"
#include "models/props/PropSet.h"

class PropStadium : public PropSet
{
public:
    PropStadium();
    void Draw(int renderMode) override;

private:
    Prop side;
    Prop end;
    Prop lights;
};
