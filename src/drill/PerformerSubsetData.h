// One performer's data for one subset of a set: the form it stands on, its groups and where its
// label is drawn.
#pragma once

#include "foundation/VECTOR2.h"

class PerformerSubsetData
{
public:
    // Sets the label direction and length at once.
    void SetLabel(const VECTOR2& direction, float length);
};
