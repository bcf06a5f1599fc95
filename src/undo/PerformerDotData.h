// One performer's recorded place in a subset: where it stands, the form and dot it is on, its
// label, and the form and dot of the other side of the edit.
#pragma once

#include <string>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

class PerformerDotData
{
public:
    VECTOR3 position;
    std::string formName;
    int dotIndex = -1;
    VECTOR2 labelDirection {0.0f, 1.0f};
    float labelLength = 40.0f;
    std::string _newFormName;
    int newDotIndex = -1;
    // The label as the live side was left by the edit, its undo or its redo: a label found
    // otherwise was changed since and stays.
    VECTOR2 leftLabelDirection {0.0f, 1.0f};
    float leftLabelLength = 40.0f;
};
