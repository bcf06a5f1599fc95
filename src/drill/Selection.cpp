/*
 * Common ground of the selection gestures: Begin gathers the performers a gesture may pick, and
 * Update records the latest point for the derived kinds to test. Members are weak pointers, so a
 * gesture does not keep a deleted performer alive.
 */
#include "drill/Selection.h"

#include <algorithm>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"

Selection::Selection() : _pls(PerformerListSingleton::Instance()) {}

Selection::~Selection() = default;

void Selection::Begin(const VECTOR2& point)
{
    _active = true;
    _point = point;
    _pls = PerformerListSingleton::Instance();
    // A gesture never works on what an earlier one left: with nobody in the first set it has
    // nothing to pick.
    _candidates.clear();
    _picked.clear();
    PerformerGroup* selected = _pls->GetSelection(false);
    for (const std::shared_ptr<Performer>& performer : PerformerListSingleton::GetPerformers())
    {
        if (!performer || !performer->HasSubset(1, 0))
            continue;
        // Leaving these out is what protects them: the gestures deselect only performers they
        // picked from the candidates.
        if (selected && selected->HasMember(performer->GetName()))
            continue;
        _candidates.push_back(performer);
    }
}

void Selection::Update(const VECTOR2& point)
{
    _point = point;
}

std::shared_ptr<Performer> Selection::Usable(const std::weak_ptr<Performer>& member)
{
    // The returned pointer shares ownership, so the performer cannot vanish while the caller uses
    // it.
    std::shared_ptr<Performer> performer = member.lock();
    return performer && performer->IsVisible() ? performer : nullptr;
}

void Selection::RemoveByName(Members& members, const std::shared_ptr<Performer>& performer)
{
    // Expired entries go too, as they have no name left to compare. The performer passed in must
    // not be null.
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const std::weak_ptr<Performer>& member)
                                 {
                                     const std::shared_ptr<Performer> other = member.lock();
                                     return !other || other->GetName() == performer->GetName();
                                 }),
                  members.end());
}
