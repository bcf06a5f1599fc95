#include "drill/Performer.h"

#include "platform/NotBuiltYet.h"

Performer::Performer()
{
    NOT_BUILT_YET_VOID("Performer::Performer");
}
