#include "models/Drum.h"

#include "platform/NotBuiltYet.h"

int Drum::GetCoreMaterialId() const
{
    NOT_BUILT_YET("Drum::GetCoreMaterialId");
}
