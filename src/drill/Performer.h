// One member of the ensemble on the field. Its id is its groupable-object name.
#pragma once

#include <memory>

#include "drill/GroupableObject.h"
#include "foundation/FieldPosition.h"

class Performer : public GroupableObject, public std::enable_shared_from_this<Performer>
{
public:
    Performer();

    // The performer's current position on the field.
    VECTOR3& GetPosition() { return position.GetVector(); }

private:
    FieldPosition position;
};
