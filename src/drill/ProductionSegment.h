// One production of a show: its drill, music, writer, and the first set number and rehearsal
// letter shown for it.
#pragma once

class ProductionSegment
{
public:
    void SetStartingSet(int set);
    int GetStartingRehearsalMarkLetter() const;
};
