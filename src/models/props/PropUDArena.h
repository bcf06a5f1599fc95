// An indoor arena around a custom canvas.
#pragma once

#include "models/props/PropSet.h"

class PropUDArena : public PropSet
{
public:
    PropUDArena() = default;
};
