// The bull pen as an undo step finds it: its rows (with the performers on their dots) and where
// each of those performers stands at the start of every set, with its label there. Taking performers out of the bull pen
// changes their membership in every set, so every action that can take them out keeps one of these.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

class FormLine;

class BullPenRecord
{
public:
    // Records the live bull pen.
    void Capture();
    // Puts the recorded bull pen back and records the live one in its place.
    void Swap();
    // Puts the recorded bull pen back (nothing when none was recorded).
    void Restore() const;
    bool IsCaptured() const { return captured; }

private:
    bool captured = false;
    std::vector<std::shared_ptr<FormLine>> rows;
    struct Place
    {
        VECTOR3 position;
        VECTOR2 labelDirection;
        float labelLength = 0.0f;
    };
    // The performers on the rows: their places at subset 0 of sets 1, 2, ...
    std::map<std::string, std::vector<Place>> places;
};
