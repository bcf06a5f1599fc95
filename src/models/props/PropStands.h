// The grandstands along both sidelines of a football field.
#pragma once

#include "models/props/PropSet.h"

class PropStands : public PropSet
{
public:
    PropStands() = default;
};
