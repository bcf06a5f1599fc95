/*
 * Keeps pointer and name in step: Set refreshes or clears both, while Resolve fills in a missing
 * pointer by name and leaves the reference unchanged when the roster or performer is absent.
 */
#include "drill/PerformerRef.h"

#include "drill/Performer.h"
#include "ensemble/PerformerListSingleton.h"

bool PerformerRef::Set(std::shared_ptr<Performer> member)
{
    performer = std::move(member);
    if (!performer)
    {
        name.clear();
        return false;
    }
    name = performer->GetName();
    return true;
}

bool PerformerRef::Resolve()
{
    if (!performer && !name.empty())
    {
        if (PerformerListSingleton* roster = PerformerListSingleton::Instance())
        {
            if (std::shared_ptr<Performer> found = roster->GetPerformerByName(name))
                performer = std::move(found);
        }
    }
    return IsValid();
}
