// The selection gestures of the field view: a press on empty ground in the performers-and-forms
// mode begins one, every mouse move updates it, the release ends it and it is drawn every frame.
// The field view holds the current one (a rectangle, a freehand lasso or a paint brush). A gesture
// selects among the performers of the first set that were not selected when it began; the
// performers selected before it stay selected whatever it does.
#pragma once

#include <memory>
#include <vector>

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

class Performer;
class PerformerListSingleton;

class Selection
{
public:
    Selection();
    virtual ~Selection();
    // Starts a gesture at the point: the candidates are taken.
    virtual void Begin(const VECTOR2& point);
    virtual void Draw(int renderMode) = 0;
    virtual void End() = 0;
    // Stores the point; the kinds then test which performers it covers.
    virtual void Update(const VECTOR2& point);

    bool IsActive() const { return _active; }
    int GetCandidateCount() const { return static_cast<int>(_candidates.size()); }
    int GetPickedCount() const { return static_cast<int>(_picked.size()); }

protected:
    using Members = std::vector<std::weak_ptr<Performer>>;

    // The member's performer when it still exists and is visible; null otherwise.
    static std::shared_ptr<Performer> Usable(const std::weak_ptr<Performer>& member);
    static void RemoveByName(Members& members, const std::shared_ptr<Performer>& performer);

    PerformerListSingleton* _pls;
    bool _active = false;
    Members _picked;
    Members _candidates;
    VECTOR2 _point;
};
