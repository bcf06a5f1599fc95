// Places a member known only by its id, as a group read back without its performers holds it.
#pragma once

#include <string>

#include "drill/PerformerGroup.h"
#include "drill/PerformerRef.h"

struct PerformerGroupProbe
{
    static void AddIdOnly(PerformerGroup& group, const std::string& id)
    {
        PerformerRef ref;
        ref.name = id;
        group.members.push_back(ref);
    }
};
