// A closed stadium bowl around a football field.
#pragma once

#include "models/props/PropSet.h"

class PropStadium : public PropSet
{
public:
    PropStadium() = default;
};
