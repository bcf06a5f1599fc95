// One performer's data for one set: its dot, its motion through the set, its starting event state
// and its data per subset.
#pragma once

class PerformerSubsetData;

class PerformerSetData
{
public:
    // The entry of that subset, created when missing.
    PerformerSubsetData* InsertSubset(int subset);
};
