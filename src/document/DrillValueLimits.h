// Values a drill file may hold but the program cannot use sensibly: a performer's path, or a dot of
// a form, that is no number or lies far outside any field (FieldPosition::kFarthest), and more
// counts than any drill has. The formats leave room for them (any float, counts that the readers
// only cap per subset), so the drill is checked once it has been read, and a drill holding one is
// refused as a whole with a message saying what and where.
#pragma once

#include <wx/string.h>

class DrillValueLimits
{
public:
    // More counts than this in all sets together (over nine hours at 180 beats a minute) are more
    // than any drill has.
    static constexpr long long kMostCounts = 100000;

    // The first unusable value of the drill that is open, as a sentence for the user; empty when
    // every value can be used.
    static wxString FirstUnusableValue();
};
