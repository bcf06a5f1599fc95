#include "foundation/HeldGestures.h"

#include <utility>
#include <vector>

namespace
{
struct HeldGesture
{
    const void* owner = nullptr;
    std::function<void()> end;
};

std::vector<HeldGesture>& HeldGestureList()
{
    static std::vector<HeldGesture> held;
    return held;
}

std::vector<HeldGesture>::iterator FindHeldGesture(const void* owner)
{
    std::vector<HeldGesture>& held = HeldGestureList();
    for (auto it = held.begin(); it != held.end(); ++it)
        if (it->owner == owner)
            return it;
    return held.end();
}
} // namespace

namespace zeq::gestures
{
void Hold(const void* owner, std::function<void()> end)
{
    Release(owner);
    HeldGestureList().push_back(HeldGesture {owner, std::move(end)});
}

void Release(const void* owner)
{
    if (auto it = FindHeldGesture(owner); it != HeldGestureList().end())
        HeldGestureList().erase(it);
}

bool IsHeld(const void* owner)
{
    return FindHeldGesture(owner) != HeldGestureList().end();
}

bool IsAnyHeld()
{
    return !HeldGestureList().empty();
}

void Begin(bool& live, std::function<void()> end)
{
    live = true;
    Hold(&live, std::move(end));
}

bool Finish(bool& live)
{
    Release(&live);
    return std::exchange(live, false);
}

bool EndAll()
{
    // The list is taken whole first: an ending releases its own entry, may end another window's
    // gesture through it, and may even begin a new one, which then stays held.
    std::vector<HeldGesture> ending = std::exchange(HeldGestureList(), {});
    for (auto it = ending.rbegin(); it != ending.rend(); ++it)
        if (it->end)
            it->end();
    return !ending.empty();
}
} // namespace zeq::gestures
