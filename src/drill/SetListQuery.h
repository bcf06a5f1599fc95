// The two questions a performer's set data asks about the drill's sets. It holds no state: every
// answer comes from the set list, which owns the one instance and hands it to the set data.
#pragma once

class SetListQuery
{
public:
    // Whether set is 1..number of sets and subset is one of that set's subsets.
    bool IsValidSubset(int set, int subset) const;
    // The count within the set at which the subset starts.
    int GetSetCountForSubset(int set, int subset) const;
};
